// The hint button of the HUD and the lost-cause banner.
#include "analytics/AppEventTracker.hpp"
#include "board/HintManager.hpp"
#include "ui/ScreenHelpers.hpp"
#include "ui/UIManager.hpp"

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
