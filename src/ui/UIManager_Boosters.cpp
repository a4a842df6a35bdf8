// Booster buttons of the HUD and the lose popup.
#include "ads/AdManager.hpp"
#include "analytics/AppEventTracker.hpp"
#include "analytics/Tracker.hpp"
#include "board/GameManager.hpp"
#include "profile/Database.hpp"
#include "ui/UIManager.hpp"

void UIManager::ButtonItemRollBack() {
  if (Database::instance->database.itemRollBack > 0) {
    if (manager) manager->UndoHop();
    return;
  }
  ShowPopupAddItems(TypeHelp::roll_back);
}

void UIManager::ButtonItemAddStick() {
  if (Database::instance->database.itemAddStick > 0) {
    if (manager) manager->RewardStick(true);
    SetupButtonAddStick();
    return;
  }
  ShowPopupAddItems(TypeHelp::add_stick);
}

void UIManager::ShowPopupAddItems(TypeHelp type) {
  typePopupAddItems = type;
  if (popupAddItems) popupAddItems->SetActive(true);
  if (goDiamondTopup) goDiamondTopup->SetActive(true);
}

void UIManager::ButtonItemShuffleOne() {
  isItemShuffleSelecting = true;
  if (maskItemShuffle) maskItemShuffle->SetActive(true);
}

void UIManager::ButtonRewardSkipLevel() {
  AdManager::Instance()->ShowRewardedAd(
      [this] {
        if (manager) manager->SkipLevel();
        AppEventTracker::PushEvent_ClickButton("ingame_skiplevel");
      },
      "ra_skip_level", [] {});
}

void UIManager::OnClickRetry() {
  AdManager::Instance()->ShowInterstitialAd(
      [this] {
        if (popupNoMoreMoves) popupNoMoreMoves->SetActive(false);
        BackToStartScreen();
        if (manager) manager->Restart();
      },
      "full_retry");
}
