/*
 * Runs the rating popup from star tap to review. A tap lights the stars and starts a short wait;
 * when it ends, five stars start the review flow and mark the player as rated, while fewer simply
 * close the popup. The review asks the store for a flow and launches it, falling back to the store
 * page if either step fails. One instance persists across scenes, and ShowRating reaches the popup
 * through it.
 */
#include "services/RateGame.hpp"

#include "analytics/AppEventTracker.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/prefs.hpp"
#include "engine/ui/image.hpp"
#include "sdk/DeviceServices.hpp"
#include "sdk/review.hpp"

RateGame::RateGame() = default;
RateGame::~RateGame() = default;

void RateGame::Awake() {
  if (instance && instance != this) {
    GameObject::Destroy(gameObject);
    return;
  }
  instance = this;
  GameObject::DontDestroyOnLoad(gameObject);
}

void RateGame::OnDestroy() {
  if (instance == this) instance = nullptr;
}

// The key's presence is what counts, not its value.
bool RateGame::IsRated() { return PlayerPrefs::HasKey(RATED); }

void RateGame::ShowRating() {
  if (!instance || !instance->main) {
    Debug::LogWarning("RateGame: no rating popup in this scene");
    return;
  }
  instance->SetStars(0);
  instance->main->SetActive(true);
}

void RateGame::SetStars(int lit) {
  for (int i = 0; i < static_cast<int>(star.size()); ++i)
    if (star[i]) star[i]->color = i < lit ? starGold : starFail;
}

bool RateGame::IsStarLit(int index) const {
  // Stars are numbered from 1 but stored from 0, so index 5 reads star[4].
  if (index < 1 || index > static_cast<int>(star.size()) || !star[index - 1]) return false;
  return star[index - 1]->color == starGold;
}

void RateGame::ButtonStar(int index) {
  if (index < 1 || index > 5) return;
  SetStars(index);
  AppEventTracker::PushEvent_ClickButton("rate_" + std::to_string(index));
  // A second tap before the popup closes replaces the first choice.
  if (starRoutine_) StopCoroutine(starRoutine_);
  starRoutine_ = StartCoroutine(CoStar(index));
}

Routine RateGame::CoStar(int index) {
  co_await WaitForSeconds{timeCloseAfterStar};
  // The wait is over, so a later tap must not try to stop this routine.
  starRoutine_ = 0;
  if (index == 5) {
    // Runs as a routine of its own, so the popup closes now without waiting for the store's
    // answer.
    StartCoroutine(StartTheReview());
    PlayerPrefs::SetInt(RATED, 1);
  }
  ClosePopUp();
}

void RateGame::RateAndReview() { StartCoroutine(StartTheReview()); }

Routine RateGame::StartTheReview() {
  // Held in a member so the manager outlives the waits below.
  _reviewManager = sdk::ReviewManager::Create();
  const sdk::ReviewFlowAnswer flow = co_await _reviewManager->RequestReviewFlow();
  if (!flow.ok) {
    Debug::Log("RateGame: review flow not available (" + flow.error + "); opening the store page");
    ShowStore();
    co_return;
  }
  const sdk::ReviewLaunchAnswer launch = co_await _reviewManager->LaunchReviewFlow(flow.info);
  if (!launch.ok) {
    Debug::Log("RateGame: review flow failed (" + launch.error + "); opening the store page");
    ShowStore();
    co_return;
  }
  co_await WaitForSeconds{timeThanks};
  if (showThanks) showThanks(kThanks);
  ClosePopUp();
}

void RateGame::ShowStore() {
  const std::string url = kStoreUrlPrefix + DeviceServices::packageName;
  if (!DeviceServices::OpenURL(url)) {
    Debug::LogWarning("RateGame: nothing on this device can open the store page");
    DeviceServices::ShowToast("The store could not be opened");
  }
  PlayerPrefs::SetInt(RATED, 1);
  ClosePopUp();
}

void RateGame::ButtonClosePopup() {
  ClosePopUp();
  AppEventTracker::PushEvent_ClickButton("rate_close");
}

void RateGame::ClosePopUp() {
  if (main) main->SetActive(false);
}
