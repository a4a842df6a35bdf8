// Booster buttons of the HUD, the booster offer and the no-more-moves popup.
#include "ads/AdManager.hpp"
#include "ads/AdPlacements.hpp"
#include "ui/ScreenHelpers.hpp"
#include "analytics/AppEventTracker.hpp"
#include "analytics/Tracker.hpp"
#include "board/GameManager.hpp"
#include "profile/Constants.hpp"
#include "profile/Database.hpp"
#include "ui/UIManager.hpp"

using Analytics::BOOSTER_TYPE;
using Analytics::LOSE_ACTION;
using Analytics::RECEIPT_TYPE;

namespace {
using ScreenHelpers::Profile;

using ScreenHelpers::Show;

bool HardLevel() { return GameManager::instance && GameManager::instance->isHardLevel; }

// The lose popup's choice, with the level; time and moves stay empty.
void ReportLoseChoice(LOSE_ACTION action) {
  Analytics::Feature_LOSE_POPUP e;
  e.action_name = action;
  if (GameManager::instance) e.level = std::to_string(GameManager::instance->currentLevelID);
  Tracker::LogEvent(e);
}
}  // namespace

void UIManager::ButtonItemRollBack() {
  if (Profile().itemRollBack <= 0)
    ShowPopupAddItems(TypeHelp::roll_back);
  else if (manager)
    manager->UndoHop();
  AppEventTracker::PushEvent_ClickButton("ingame_click_rollback");
}

void UIManager::ButtonItemAddStick() {
  if (Profile().itemAddStick <= 0) {
    ShowPopupAddItems(TypeHelp::add_stick);
  } else {
    if (manager) manager->RewardStick(true);
    SetupButtonAddStick();
  }
  AppEventTracker::PushEvent_ClickButton("ingame_click_pillar");
}

void UIManager::ShowPopupAddItems(TypeHelp type) {
  Show(popupAddItems, true);
  const bool addStick = type == TypeHelp::add_stick;
  const bool rollBack = type == TypeHelp::roll_back;
  const bool hint = type == TypeHelp::hint;
  Show(popupAddItems_itemAddStick, addStick);
  Show(popupAddItems_itemAddStick_buy, addStick);
  Show(popupAddItems_itemRollBack, rollBack);
  Show(popupAddItems_itemRollBack_buy, rollBack);
  Show(popupAddItems_itemHint, hint);
  Show(popupAddItems_itemHint_buy, hint);
  typePopupAddItems = type;
  Show(goDiamondTopup, true);
}

void UIManager::OnClickBuyItem() {
  GameData& d = Profile();
  const int cost = Constants::ITEM_BUY_COST;
  const bool rollBack = typePopupAddItems == TypeHelp::roll_back;
  const bool addStick = typePopupAddItems == TypeHelp::add_stick;
  const bool hint = typePopupAddItems == TypeHelp::hint;
  if ((rollBack || addStick || hint) && d.diamond >= cost) {
    Show(popupAddItems, false);
    if (hint) {
      d.itemHint += rewardConfig.hintBought;
      SetupButtonHint();
      AppEventTracker::PushEvent_Booster(true, BOOSTER_TYPE::hint, RECEIPT_TYPE::gem, "buy_more", rewardConfig.hintBought, cost,
                                         HardLevel());
      AppEventTracker::PushEvent_Gem(false, cost, "ingame_buy_booster_hint");
    } else if (rollBack) {
      d.itemRollBack += rewardConfig.rollBackBought;
      SetupButtonRollBack();
      AppEventTracker::PushEvent_Booster(true, BOOSTER_TYPE::rollback, RECEIPT_TYPE::gem, "buy_more",
                                         rewardConfig.rollBackBought, cost, HardLevel());
      AppEventTracker::PushEvent_Gem(false, cost, "ingame_buy_booster_rollback");
    } else {
      d.itemAddStick += rewardConfig.addStickBought;
      SetupButtonAddStick();
      AppEventTracker::PushEvent_Booster(true, BOOSTER_TYPE::pillar, RECEIPT_TYPE::gem, "buy_more",
                                         rewardConfig.addStickBought, cost, HardLevel());
      AppEventTracker::PushEvent_Gem(false, cost, "ingame_buy_booster_pillar");
    }
    Show(goDiamondTopup, false);
    d.diamond -= cost;
    SetTextDiamond();
  } else if (rollBack || addStick || hint) {
    // The ladder first, so the message finds the space it leaves free.
    Show(popupFreeGem, true);
    ShowText("Not enough diamonds", MessageAnchor(), rewardConfig.messageDelay);
  }
  AppEventTracker::PushEvent_ClickButton("moreitem_buy");
}

void UIManager::OnClickWatchFreeItem() {
  AppEventTracker::PushEvent_ClickButton("moreitem_watchads");
  const TypeHelp type = typePopupAddItems;
  if (type == TypeHelp::hint) {
    WatchForHints();
    return;
  }
  if (type != TypeHelp::roll_back && type != TypeHelp::add_stick) return;
  const bool rollBack = type == TypeHelp::roll_back;
  AdManager::Instance()->ShowRewardedAd(
      [this, rollBack] {
        Show(popupAddItems, false);
        if (rollBack) {
          database->SetItemRollBack(rewardConfig.rollBackWatched);
          SetupButtonRollBack();
        } else {
          database->SetItemAddStick(rewardConfig.addStickWatched);
          SetupButtonAddStick();
        }
        Show(goDiamondTopup, false);
        Tracker::LogEvent(rollBack ? "show_reward_ad_roll_back_x3" : "show_reward_ad_add_stick_x3");
        AppEventTracker::PushEvent_Booster(true, rollBack ? BOOSTER_TYPE::rollback : BOOSTER_TYPE::pillar,
                                           RECEIPT_TYPE::ads, "watch_more",
                                           rollBack ? rewardConfig.rollBackWatched : rewardConfig.addStickWatched, 0,
                                           HardLevel());
      },
      rollBack ? AdPlacements::RA_ROLL_BACK_X3 : AdPlacements::RA_ADD_STICK_X3, [] {});
}

void UIManager::ButtonNoThankPopupItem() {
  Show(popupAddItems, false);
  Show(goDiamondTopup, false);
}

void UIManager::ButtonItemShuffleOne() {
  Show(maskItemShuffle, true);
  isItemShuffleSelecting = true;
}

// A full board cannot take the stick: refuse before the player watches an
// advert for nothing (RewardStick shows "Container Limited").
bool UIManager::RefuseStickOnFullBoard() {
  if (!manager || !manager->IsStickLimitReached()) return false;
  manager->RewardStick(false);
  return true;
}

void UIManager::ButtonRewardStick() {
  if (RefuseStickOnFullBoard()) return;
  AdManager::Instance()->ShowRewardedAd(
      [this] {
        if (!manager) return;
        const size_t before = manager->sticks.size();
        manager->RewardStick(false);
        if (manager->sticks.size() == before) return;
        Tracker::LogEvent("show_reward_ad_add_stick_lose");
      },
      AdPlacements::RA_ADD_STICK, [] {});
}

void UIManager::ButtonRewardSkipLevel() {
  AdManager::Instance()->ShowRewardedAd(
      [this] {
        if (manager) manager->SkipLevel();
        AppEventTracker::PushEvent_ClickButton("ingame_skiplevel");
      },
      AdPlacements::RA_SKIP_LEVEL, [] {});
}

void UIManager::OnWatchAdsAddExtraStick() {
  // Refused on a full board; the popup stays so the player can still skip or retry.
  if (RefuseStickOnFullBoard()) return;
  AdManager::Instance()->ShowRewardedAd(
      [this] {
        if (!manager) return;
        const size_t before = manager->sticks.size();
        manager->RewardStick(false);
        if (manager->sticks.size() == before) return;
        Show(popupNoMoreMoves, false);
        Tracker::LogEvent("show_reward_ad_add_stick_lose");
        ReportLoseChoice(LOSE_ACTION::add_stick);
      },
      AdPlacements::RA_ADD_STICK_LOSE, [] {});
}

void UIManager::OnWatchAdsSkipLevel() {
  AdManager::Instance()->ShowRewardedAd(
      [this] {
        if (manager) manager->SkipLevel();
        Show(popupNoMoreMoves, false);
        ReportLoseChoice(LOSE_ACTION::skip);
      },
      AdPlacements::RA_SKIP_LEVEL_LOSE, [] {});
}

void UIManager::OnClickRetry() {
  AdManager::Instance()->ShowInterstitialAd(
      [this] {
        BackToStartScreen();
        if (manager) manager->Restart();
        Show(popupNoMoreMoves, false);
        Tracker::LogEvent("show_full_ad_replay_lose");
        Tracker::LogEvent_ScreenView("Main Screen");
        ReportLoseChoice(LOSE_ACTION::retry);
      },
      AdPlacements::FULL_RESTART_LOSE);
}
