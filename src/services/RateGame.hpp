#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/math.hpp"
#include "engine/object.hpp"

class Image;
namespace sdk {
class ReviewManager;
}

// The store rating prompt: five stars; five lead to the store's in-app
// review (or the store page when that fails) and mark the player as rated.
// Lives for the run.
class RateGame : public Component {
 public:
  static inline RateGame* instance = nullptr;
  static constexpr const char* RATED = "rated";
  static constexpr const char* kStoreUrlPrefix = "market://details?id=";
  static constexpr const char* kThanks = "THANK YOU FOR RATING US!";

  std::array<Image*, 5> star{};  // star 1 to star 5
  Color starGold = Color::Hex(0xFFC933);
  Color starFail = Color::Hex(0xD9DCE2);
  GameObject* main = nullptr;  // the popup
  std::unique_ptr<sdk::ReviewManager> _reviewManager;

  // Editor values (set by the scene builder).
  float timeCloseAfterStar = 0.5f;
  float timeThanks = 1.f;
  // Shows the thanks after a review, wired from above (the UI's floating text).
  static inline std::function<void(const std::string&)> showThanks;

  RateGame();
  ~RateGame() override;
  void Awake() override;
  void OnDestroy() override;

  // Opens the popup (the level-passed screen's entry point); no-op without an instance.
  static void ShowRating();
  void ButtonStar(int index);  // 1 to 5
  void ButtonClosePopup();
  void ClosePopUp();
  void ShowStore();
  void RateAndReview();

  static bool IsRated();
  bool IsStarLit(int index) const;  // 1 to 5

 private:
  void SetStars(int lit);
  Routine CoStar(int index);
  Routine StartTheReview();
  uint64_t starRoutine_ = 0;
};
