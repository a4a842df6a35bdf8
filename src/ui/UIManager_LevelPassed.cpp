// Level-passed screen: the win, the reward offer and the way to the next level.
#include "ads/AdManager.hpp"
#include "analytics/AppEventTracker.hpp"
#include "analytics/Tracker.hpp"
#include "board/GameManager.hpp"
#include "engine/random.hpp"
#include "engine/ui/text.hpp"
#include "profile/Database.hpp"
#include "ui/UIManager.hpp"

namespace {
bool IsNewest() {
  auto* gm = GameManager::instance;
  return gm && Database::instance && gm->currentLevelID == Database::instance->database.level;
}
}  // namespace

void UIManager::CompletedLevel() {
  GameManager* gm = GameManager::instance;
  if (!gm) return;
  gm->isHardLevel = false;
  if (gm->isSpecialLevel && !gm->isSpecialDone) gm->isSpecialDone = true;
  if (goDiamondTopup) goDiamondTopup->SetActive(true);
  if (uiLevelPassed) uiLevelPassed->SetActive(true);
  if (uiPlaying) uiPlaying->SetActive(false);
  const bool newest = IsNewest();
  if (goLevelPassedReward) goLevelPassedReward->SetActive(newest);
  levelPassedReward = 10 * Random::Range(3, 6);
  if (textLevelPassedReward) textLevelPassedReward->text = std::to_string(levelPassedReward);
  if (newest) SetLevelChestProgress();
  gm->countRetryLevel = 0;
  Tracker::LogEvent_ScreenView("Popup Level Passed");
}

void UIManager::ButtonNextLevel() {
  AppEventTracker::PushEvent_ClickButton("win_next");
  if (levelPassedMask) levelPassedMask->SetActive(true);
  auto proceed = [this] {
    if (IsNewest()) {
      SetTextAddDiamondEffect(10);
    }
    ActionNextLevel();
  };
  canShowAds = true;
  AdManager::Instance()->ShowInterstitialAd(proceed, "full_next_level");
}

void UIManager::ActionNextLevel() { NextLevel(); }

void UIManager::NextLevel() {
  GameManager* gm = GameManager::instance;
  if (!gm) return;
  if (gm->isSpecialLevel && gm->isSpecialDone) gm->isSpecialLevel = false;
  isPlaying = false;
  for (GameObject* g : {levelPassedMask, uiLevelPassed, goDiamondTopup})
    if (g) g->SetActive(false);
  if (uiStart) uiStart->SetActive(true);
  gm->NewLevel();
  const bool s = Database::instance->database.level >= gm->currentLevelID;
  SetTextLevel(s, s ? gm->currentLevelID : 0);
  Tracker::LogEvent_ScreenView("Main Screen");
}

void UIManager::SetLevelChestProgress() {
  GameData& d = Database::instance->database;
  d.currentLevelChest += 1;
  if (textRewardProgress) textRewardProgress->text = std::to_string(d.currentLevelChest) + "/" + std::to_string(d.numLevelChestUnlock);
}
