// Booster buttons of the HUD, the booster offer and the no-more-moves popup.
#include "ads/AdManager.hpp"
#include "ads/AdPlacements.hpp"
#include "ui/ScreenHelpers.hpp"
#include "analytics/AppEventTracker.hpp"
#include "analytics/Tracker.hpp"
#include "board/GameManager.hpp"
#include "profile/Constants.hpp"
#include "profile/Database.hpp"
#include "ui/BoosterOffer.hpp"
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

// The booster offer table: a new booster is one row here plus its button's effect.
const BoosterOffer kOffers[] = {
    {TypeHelp::roll_back, &GameData::itemRollBack, &RewardConfig::rollBackBought, Constants::ITEM_BUY_COST,
     &RewardConfig::rollBackWatched, AdPlacements::RA_ROLL_BACK_X3, "show_reward_ad_roll_back_x3", BOOSTER_TYPE::rollback,
     "ingame_buy_booster_rollback", &UIManager::popupAddItems_itemRollBack, &UIManager::popupAddItems_itemRollBack_buy,
     &UIManager::SetupButtonRollBack, "popupAddItems_itemRollBack", "ROLL BACK", "Undo your last move"},
    {TypeHelp::add_stick, &GameData::itemAddStick, &RewardConfig::addStickBought, Constants::ITEM_BUY_COST,
     &RewardConfig::addStickWatched, AdPlacements::RA_ADD_STICK_X3, "show_reward_ad_add_stick_x3", BOOSTER_TYPE::pillar,
     "ingame_buy_booster_pillar", &UIManager::popupAddItems_itemAddStick, &UIManager::popupAddItems_itemAddStick_buy,
     &UIManager::SetupButtonAddStick, "popupAddItems_itemAddStick", "ADD STICK", "An extra empty stick to sort on"},
    {TypeHelp::hint, &GameData::itemHint, &RewardConfig::hintBought, Constants::ITEM_BUY_COST, &RewardConfig::hintWatched,
     AdPlacements::RA_HINT_X3, "show_reward_ad_hint_x3", BOOSTER_TYPE::hint, "ingame_buy_booster_hint",
     &UIManager::popupAddItems_itemHint, &UIManager::popupAddItems_itemHint_buy, &UIManager::SetupButtonHint,
     "popupAddItems_itemHint", "HINT", "Shows the next move of a shortest solution"},
};

}  // namespace

// The table is static, so the span and pointers to its rows stay valid for the whole run.
std::span<const BoosterOffer> BoosterOffers() { return kOffers; }

namespace {
// Null for a type the popup does not sell.
const BoosterOffer* OfferFor(TypeHelp type) {
  for (const BoosterOffer& o : kOffers)
    if (o.type == type) return &o;
  return nullptr;
}
}  // namespace

// With no undo left the tap opens the offer; otherwise the manager is asked to undo. The count and
// its label are not touched here. The click is reported in both cases.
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
    // This button passes true, while the advert paths pass false. The label is redrawn afterwards
    // to show the count as the manager left it.
    if (manager) manager->RewardStick(true);
    SetupButtonAddStick();
  }
  AppEventTracker::PushEvent_ClickButton("ingame_click_pillar");
}

// Opens the shared popup for one booster. The rows hold member pointers to their views, so the
// loop shows the matching pair and hides the others; a type without a row would leave them all
// hidden.
void UIManager::ShowPopupAddItems(TypeHelp type) {
  Show(popupAddItems, true);
  for (const BoosterOffer& o : kOffers) {
    Show(this->*o.offerView, o.type == type);
    Show(this->*o.buyView, o.type == type);
  }
  // OnClickBuyItem and OnClickWatchFreeItem look up their row by this value, so it must be set
  // before either can be tapped.
  typePopupAddItems = type;
  Show(goDiamondTopup, true);
}

// The pack is in the profile: the popup goes and the HUD button shows the new count.
void UIManager::CloseOfferPaid(const BoosterOffer& o) {
  Show(popupAddItems, false);
  (this->*o.refresh)();
  Show(goDiamondTopup, false);
}

// Buys the pack of the offer now open. Enough diamonds add the pack and close the popup; too few
// leave it open and bring up the free-diamond popup with a message. With no matching row only the
// click is reported.
void UIManager::OnClickBuyItem() {
  const BoosterOffer* o = OfferFor(typePopupAddItems);
  GameData& d = Profile();
  // A balance equal to the price is enough and leaves 0.
  if (o && d.diamond >= o->price) {
    const int amount = rewardConfig.*o->bought;
    Database::instance->AddItem(o->count, amount);
    CloseOfferPaid(*o);
    AppEventTracker::PushEvent_Booster(true, o->reported, RECEIPT_TYPE::gem, "buy_more", amount, o->price, HardLevel());
    AppEventTracker::PushEvent_Gem(false, o->price, o->gemReason);
    d.diamond -= o->price;
    SetTextDiamond();
  } else if (o) {
    // The ladder first, so the message finds the space it leaves free.
    Show(popupFreeGem, true);
    ShowText("Not enough diamonds", MessageAnchor(), rewardConfig.messageDelay);
  }
  AppEventTracker::PushEvent_ClickButton("moreitem_buy");
}

void UIManager::OnClickWatchFreeItem() {
  AppEventTracker::PushEvent_ClickButton("moreitem_watchads");
  const BoosterOffer* o = OfferFor(typePopupAddItems);
  if (!o) return;
  // The callback keeps the row found at the tap, so the reward matches that offer even if
  // typePopupAddItems changes while the advert plays. The pack, the closing of the popup and the
  // events all wait for this callback.
  AdManager::Instance()->ShowRewardedAd(
      [this, o] {
      const int amount = rewardConfig.*o->watched;
      if (database) database->AddItem(o->count, amount);
      CloseOfferPaid(*o);
      Tracker::LogEvent(o->watchedEvent);
      AppEventTracker::PushEvent_Booster(true, o->reported, RECEIPT_TYPE::ads, "watch_more", amount, 0, HardLevel());
      },
      o->placement, [] {});
}

void UIManager::ButtonNoThankPopupItem() {
  Show(popupAddItems, false);
  Show(goDiamondTopup, false);
}

// Only enters selection mode by raising the mask and the flag; no booster is spent by this tap.
void UIManager::ButtonItemShuffleOne() {
  Show(maskItemShuffle, true);
  isItemShuffleSelecting = true;
}

// A full board cannot take the stick: refuse before the player watches an
// advert for nothing (RewardStick shows "Container Limited").
bool UIManager::RefuseStickOnFullBoard() {
  // Without a manager this returns false, as there is no board to refuse for; WatchAdForStick
  // checks the manager again when the advert ends.
  if (!manager || !manager->IsStickLimitReached()) return false;
  manager->RewardStick(false);
  return true;
}

// Shared by the HUD button and the lose popup. The board is tested before the advert, and the
// result is tested again after it, because the board may have changed meanwhile.
void UIManager::WatchAdForStick(const char* placement, std::function<void()> added) {
  if (RefuseStickOnFullBoard()) return;
  AdManager::Instance()->ShowRewardedAd(
      [this, added = std::move(added)] {
      if (!manager) return;
      // The stick count before and after tells whether RewardStick really added one: 5 staying 5
      // ends here with no event and no `added`, while 5 becoming 6 goes on to both.
      const size_t before = manager->sticks.size();
      manager->RewardStick(false);
      if (manager->sticks.size() == before) return;
      Tracker::LogEvent("show_reward_ad_add_stick_lose");
      // ButtonRewardStick passes null, having nothing more to do once the stick stands.
      if (added) added();
      },
      placement, [] {});
}

void UIManager::ButtonRewardStick() { WatchAdForStick(AdPlacements::RA_ADD_STICK, nullptr); }

// The click is reported inside the reward callback, so it counts skips that were carried out, not
// taps on the button.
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
  WatchAdForStick(AdPlacements::RA_ADD_STICK_LOSE, [this] {
    // Runs only after a stick was added, so the lose popup closes when the board has a new move to
    // offer, and the choice is reported once.
    Show(popupNoMoreMoves, false);
    ReportLoseChoice(LOSE_ACTION::add_stick);
  });
}

// The lose popup stays up while the advert is requested and closes in the reward callback. Without
// the reward the player still has the popup and its other choices.
void UIManager::OnWatchAdsSkipLevel() {
  AdManager::Instance()->ShowRewardedAd(
      [this] {
      if (manager) manager->SkipLevel();
      Show(popupNoMoreMoves, false);
      ReportLoseChoice(LOSE_ACTION::skip);
      },
      AdPlacements::RA_SKIP_LEVEL_LOSE, [] {});
}

// Unlike the skip, this uses an interstitial, so no reward has to be earned; the restart runs from
// the advert's callback.
void UIManager::OnClickRetry() {
  AdManager::Instance()->ShowInterstitialAd(
      [this] {
      // The start screen comes back before the board restarts, the same order as in ReplayLevel,
      // so the fresh level waits for the player's tap.
      BackToStartScreen();
      if (manager) manager->Restart();
      Show(popupNoMoreMoves, false);
      Tracker::LogEvent("show_full_ad_replay_lose");
      Tracker::LogEvent_ScreenView("Main Screen");
      ReportLoseChoice(LOSE_ACTION::retry);
      },
      AdPlacements::FULL_RESTART_LOSE);
}
