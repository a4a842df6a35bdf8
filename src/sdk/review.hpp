#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/routine.hpp"

// The store's in-app review SDK: ask for a review flow, then launch it.
// Both steps answer asynchronously on the main thread.
namespace sdk {

struct ReviewInfo {
  std::string token;
};

struct ReviewFlowAnswer {
  bool ok = false;
  ReviewInfo info;
  std::string error;
};

struct ReviewLaunchAnswer {
  bool ok = false;
  std::string error;
};

class ReviewManager {
 public:
  virtual ~ReviewManager() = default;
  virtual Future<ReviewFlowAnswer> RequestReviewFlow() = 0;
  virtual Future<ReviewLaunchAnswer> LaunchReviewFlow(const ReviewInfo& info) = 0;
  // A new client; the local one unless a factory was installed.
  static std::unique_ptr<ReviewManager> Create();
};

// The desktop stand-in: the review sheet is a log line and a toast; each step
// answers on the next frame, or fails when told to.
class LocalReview : public ReviewManager {
 public:
  struct Controls {
    bool failRequest = false;
    bool failLaunch = false;
    int requests = 0;
    int launches = 0;  // review sheets shown
  };
  static Controls& Settings();

  Future<ReviewFlowAnswer> RequestReviewFlow() override;
  Future<ReviewLaunchAnswer> LaunchReviewFlow(const ReviewInfo& info) override;
};

class Review {
 public:
  using Factory = std::function<std::unique_ptr<ReviewManager>()>;
  static void SetFactory(Factory factory);  // empty = the local review
  static void ResetForTests();              // local review, controls cleared
};

}  // namespace sdk
