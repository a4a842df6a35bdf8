/*
 * Hands out the review client and plays the review flow locally. ReviewManager::Create calls the
 * installed factory or, with none set, builds a LocalReview. The token from a successful
 * RequestReviewFlow has to be passed on to LaunchReviewFlow. Both steps read their failure
 * switches and keep their counts in one static Controls, which outlives the clients until
 * ResetForTests clears it.
 */
#include "sdk/review.hpp"

#include "engine/dispatcher.hpp"
#include "engine/log.hpp"
#include "sdk/DeviceServices.hpp"

namespace sdk {
namespace {
Review::Factory& TheFactory() {
  static Review::Factory factory;
  return factory;
}
}  // namespace

std::unique_ptr<ReviewManager> ReviewManager::Create() {
  if (auto& f = TheFactory()) return f();
  return std::make_unique<LocalReview>();
}

LocalReview::Controls& LocalReview::Settings() {
  static Controls controls;
  return controls;
}

Future<ReviewFlowAnswer> LocalReview::RequestReviewFlow() {
  Promise<ReviewFlowAnswer> promise;
  ++Settings().requests;
  ReviewFlowAnswer answer;
  // The counter has already gone up, so a first request yields "local-review-1"; a failed one
  // leaves the token empty, which LaunchReviewFlow refuses.
  if (Settings().failRequest) answer.error = "Review flow unavailable";
  else answer = {true, {"local-review-" + std::to_string(Settings().requests)}, ""};
  Dispatcher::Post([promise, answer]() mutable { promise.Resolve(answer); });
  return promise.GetFuture();
}

Future<ReviewLaunchAnswer> LocalReview::LaunchReviewFlow(const ReviewInfo& info) {
  Promise<ReviewLaunchAnswer> promise;
  ReviewLaunchAnswer answer;
  if (Settings().failLaunch || info.token.empty()) {
    answer.error = "Review flow could not be launched";
  } else {
    answer.ok = true;
    ++Settings().launches;
    Debug::Log("Review: the store's review sheet was shown");
    DeviceServices::ShowToast("Thanks! Your review helps Tintloop grow.");
  }
  Dispatcher::Post([promise, answer]() mutable { promise.Resolve(answer); });
  return promise.GetFuture();
}

void Review::SetFactory(Factory factory) { TheFactory() = std::move(factory); }

void Review::ResetForTests() {
  TheFactory() = nullptr;
  LocalReview::Settings() = {};
}

}  // namespace sdk
