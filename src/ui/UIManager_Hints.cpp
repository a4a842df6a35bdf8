// The hint button of the HUD and the lost-cause banner.
#include "ads/AdManager.hpp"
#include "ads/AdPlacements.hpp"
#include "analytics/AppEventTracker.hpp"
#include "analytics/Tracker.hpp"
#include "board/GameManager.hpp"
#include "board/HintManager.hpp"
#include "profile/Database.hpp"
#include "ui/ScreenHelpers.hpp"
#include "ui/UIManager.hpp"

using Analytics::BOOSTER_TYPE;
using Analytics::RECEIPT_TYPE;
using ScreenHelpers::Profile;
using ScreenHelpers::Show;

void UIManager::ButtonItemHint() {
  AppEventTracker::PushEvent_ClickButton("ingame_click_hint");
  if (Profile().itemHint <= 0) {
    ShowPopupAddItems(TypeHelp::hint);
    return;
  }
  // The count goes down when the hint is shown: a search that proves nothing costs nothing.
  if (HintManager::instance) HintManager::instance->RequestHint();
}

void UIManager::WatchForHints() {
  AdManager::Instance()->ShowRewardedAd(
      [this] {
        Show(popupAddItems, false);
        if (database) database->SetItemHint(rewardConfig.hintWatched);
        SetupButtonHint();
        Show(goDiamondTopup, false);
        Tracker::LogEvent("show_reward_ad_hint_x3");
        const bool hard = GameManager::instance && GameManager::instance->isHardLevel;
        AppEventTracker::PushEvent_Booster(true, BOOSTER_TYPE::hint, RECEIPT_TYPE::ads, "watch_more", rewardConfig.hintWatched, 0,
                                           hard);
      },
      AdPlacements::RA_HINT_X3, [] {});
}

void UIManager::ShowLostCause(bool show) {
  // The no-more-moves popup has the same three ways out: it speaks alone.
  Show(uiLostCause, show && !(popupNoMoreMoves && popupNoMoreMoves->activeSelf()));
}

void UIManager::ButtonLostCauseUndo() {
  AppEventTracker::PushEvent_ClickButton("lost_cause_undo");
  ButtonItemRollBack();
}

void UIManager::ButtonLostCauseAddStick() {
  AppEventTracker::PushEvent_ClickButton("lost_cause_add_stick");
  ButtonItemAddStick();
}

void UIManager::ButtonLostCauseRetry() {
  AppEventTracker::PushEvent_ClickButton("lost_cause_retry");
  Show(uiLostCause, false);
  ButtonRestart();
}
