// Free-diamond ladder and the timed in-game reward button.
#include <algorithm>
#include "ui/ScreenHelpers.hpp"

#include "ads/AdManager.hpp"
#include "ads/AdPlacements.hpp"
#include "analytics/AppEventTracker.hpp"
#include "analytics/Tracker.hpp"
#include "board/GameManager.hpp"
#include "config/RemoteConfigControl.hpp"
#include "engine/log.hpp"
#include "engine/random.hpp"
#include "engine/ui/animator.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "profile/Database.hpp"
#include "ui/ItemFreeGem.hpp"
#include "ui/TypeReward.hpp"
#include "ui/UIManager.hpp"

using Analytics::BOOSTER_TYPE;
using Analytics::RECEIPT_TYPE;

namespace {
using ScreenHelpers::Profile;

using ScreenHelpers::Show;

// The amount of the ladder's current step; a step outside the ladder starts it again.
int FreeGemStep() {
  GameData& d = Profile();
  // The step indexes Free_Gem_Amount, so only 0 to 3 may pass. The correction goes back into the
  // profile, which means a bad value warns once and not on each read.
  if (d.freeGem < 0 || d.freeGem > 3) {
    Debug::LogWarning("UIManager: free-gem step " + std::to_string(d.freeGem) + " is outside the ladder; back to 0");
    d.freeGem = 0;
  }
  return d.freeGem;
}

int FreeGemAmount() {
  // Goes through the range check before the array is touched. Without a game manager the amount is
  // 0.
  const int step = FreeGemStep();
  return GameManager::instance ? GameManager::instance->Free_Gem_Amount[step] : 0;
}

// Takes a pointer to the member, so the show and hide delays share one lookup. The fallback serves
// when there is no remote config; a negative setting counts as 0 seconds.
float RemoteSeconds(int RemoteConfigControl::*field, int fallback) {
  const int v = RemoteConfigControl::instance ? RemoteConfigControl::instance->*field : fallback;
  return static_cast<float>(std::max(0, v));
}

Vec3 CanvasPointOf(const GameObject* g) {
  auto* rt = RectTransform::Of(g);
  // A missing target still gives the text somewhere to appear; ButtonRewardIngame passes null when
  // a booster label is absent.
  if (!rt) return Vec3{540, 900, 0};
  Vec2 c = rt->GetCanvasRect().Center();
  return Vec3{c.x, c.y, 0};
}
}  // namespace

// ---------------------------------------------------------------- free diamonds

void UIManager::ButtonFreeGem() {
  // The HUD's way into the ladder: the advert comes first, and the popup opens once the step has
  // been paid.
  AdManager::Instance()->ShowRewardedAd(
      [this] {
        // The amount is worked out before SetFreeGem, so the step on offer is the one paid.
        StartFlyDiamond(FreeGemAmount(), false);
        database->SetFreeGem(1);
        Show(popupFreeGem, true);
        // Drawn after SetFreeGem, so the cells show the step as it now stands.
        SetupPopupFreeGem();
        Tracker::LogEvent_ScreenView("Popup Free Gem");
        AppEventTracker::PushEvent_ClickButton("ingame_freegem");
      },
      AdPlacements::RA_FREE_GEM, [] {});
}

// The same payment from inside the popup, which is already open and just needs its cells redrawn.
// It has its own placement and click event.
void UIManager::ButtonWatchAdFreeGem() {
  AdManager::Instance()->ShowRewardedAd(
      [this] {
        StartFlyDiamond(FreeGemAmount(), false);
        database->SetFreeGem(1);
        SetupPopupFreeGem();
        AppEventTracker::PushEvent_ClickButton("freegem_watchads");
      },
      AdPlacements::RA_FREE_GEM_X2, [] {});
}

void UIManager::SetupPopupFreeGem() {
  const int step = FreeGemStep();
  for (int i = 0; i < static_cast<int>(listItemFreeGem.size()); ++i) {
    ItemFreeGem* cell = listItemFreeGem[static_cast<size_t>(i)];
    if (!cell) continue;
    // At step 2 of a four-cell ladder, cells 0 and 1 are claimed, cell 2 is selected and cell 3 is
    // normal.
    if (i == step)
      cell->Selected();
    else if (i > step)
      cell->Normal();
    else
      cell->Claimed();
  }
}

// ---------------------------------------------------------------- in-game reward button

void UIManager::ResetRewardIngame() {
  // Starts a fresh round: show timer, button, hide timer, then the show timer again, until a claim
  // ends it. Both flags must be cleared, since ShowButtonRewardIngame refuses to act while either
  // is set.
  freeRewarded_claimed = false;
  freeRewarded_showing = false;
  Show(buttonFreeRewarded, false);
  StartShowRewardTimer();
}

void UIManager::StartShowRewardTimer() {
  showFreeRewardedTimer.Start(*this,
                              RemoteSeconds(&RemoteConfigControl::time_show_button_reward_ingame,
                                            RemoteConfigControl::kTimeShowButtonRewardIngame),
                              [this] { ShowButtonRewardIngame(); });
}

void UIManager::StartHideRewardTimer() {
  hideFreeRewardedTimer.Start(*this,
                              RemoteSeconds(&RemoteConfigControl::time_hide_button_reward_ingame,
                                            RemoteConfigControl::kTimeHideButtonRewardIngame),
                              [this] { HideButtonRewardIngame(); });
}

// Pause and advert cover can overlap, so each holds the timers under its own bit and releases just
// that one.
void UIManager::OnApplicationPause(bool paused) { HoldRewardTimers(kHeldByPause, paused); }

void UIManager::OnAdCover(bool shown) { HoldRewardTimers(kHeldByCover, shown); }

void UIManager::HoldRewardTimers(RewardHold reason, bool held) {
  // If the two reasons were bits 1 and 2, both together make 3, and ending the first leaves 3 & ~1
  // = 2, so the timers stay held until the second ends too. Reporting the same reason twice
  // changes nothing.
  rewardTimerHolds = held ? rewardTimerHolds | reason : rewardTimerHolds & ~static_cast<unsigned>(reason);
  for (PausableTimer* t : {&showFreeRewardedTimer, &hideFreeRewardedTimer}) {
    if (rewardTimerHolds) t->Hold();
    else t->Release();
  }
}

void UIManager::ShowButtonRewardIngame() {
  // Also stops a show timer that fires after the claim. Returning here starts no new timer.
  if (freeRewarded_showing || freeRewarded_claimed || Profile().GetLevelShow() < 3) return;
  freeRewarded_showing = true;
  // The offer is rolled before the button appears, so the old one is not seen.
  SetupRewardIngame();
  Show(buttonFreeRewarded, true);
  StartHideRewardTimer();
}

// Runs when an offer times out. The flag drops at once, while the button object stays active for
// the exit animation and is switched off by the delayed call.
void UIManager::HideButtonRewardIngame() {
  if (!freeRewarded_showing || freeRewarded_claimed) return;
  freeRewarded_showing = false;
  if (freeRewarded_Anim) freeRewarded_Anim->Play(freeRewarded_Hide);
  StartCoroutine(CoDelay(rewardConfig.rewardButtonHideTime, [this] { Hide_ButtonRewardIngame(); }));
  // Started without waiting for the exit, so a short show delay can run out first;
  // Hide_ButtonRewardIngame checks the flag for that case.
  StartShowRewardTimer();
}

void UIManager::Hide_ButtonRewardIngame() {
  // A show timer that fired during the exit keeps the button up.
  if (!freeRewarded_showing) Show(buttonFreeRewarded, false);
}

void UIManager::SetupRewardIngame() {
  const RewardConfig& c = rewardConfig;
  // The upper bound is exclusive: 0, 1 or 2. The same number picks the icon below, so
  // freeRewarded_ListIcon must follow the order of TypeReward.
  typeRewardIngame = Random::Range(0, 3);
  switch (static_cast<TypeReward>(typeRewardIngame)) {
    // Diamonds come in tens, boosters in single units; each + 1 makes the configured maximum
    // reachable.
    case TypeReward::Gem: amountReward = 10 * Random::Range(c.rewardGemMin, c.rewardGemMax + 1); break;
    case TypeReward::Item_RollBack: amountReward = Random::Range(c.rewardRollBackMin, c.rewardRollBackMax + 1); break;
    case TypeReward::Item_AddStick: amountReward = Random::Range(c.rewardAddStickMin, c.rewardAddStickMax + 1); break;
  }
  // A list too short for the type leaves the previous icon in place instead of reading past its
  // end.
  if (freeRewarded_Item && typeRewardIngame < static_cast<int>(freeRewarded_ListIcon.size())) {
    const RewardIcon& icon = freeRewarded_ListIcon[static_cast<size_t>(typeRewardIngame)];
    freeRewarded_Item->SetSprite(icon.draw);
    if (auto* rt = RectTransform::Of(freeRewarded_Item->gameObject)) rt->sizeDelta = icon.size;
  }
  if (freeRewarded_Text) freeRewarded_Text->text = "+" + std::to_string(amountReward);
}

// Offers an advert for the reward on the button and pays it from the success callback. A claim
// ends the round until ResetRewardIngame.
void UIManager::ButtonRewardIngame() {
  if (freeRewarded_claimed) return;
  // The offer on the button when it is tapped is the one paid, whatever the
  // button shows by the time the advert ends.
  const TypeReward type = static_cast<TypeReward>(typeRewardIngame);
  const int amount = amountReward;
  AdManager::Instance()->ShowRewardedAd(
      [this, type, amount] {
        // Checked again because a claim may have gone through between the tap and this callback;
        // it keeps the round to one payment.
        if (freeRewarded_claimed) return;
        const bool hard = GameManager::instance && GameManager::instance->isHardLevel;
        if (type == TypeReward::Item_AddStick) {
          // Added to the profile before the button is set up again, so the HUD reads the new
          // count.
          Profile().itemAddStick += amount;
          ShowText("+" + std::to_string(amount), CanvasPointOf(textBtnAddStick ? textBtnAddStick->gameObject : nullptr),
                   rewardConfig.rewardTextDelay);
          SetupButtonAddStick();
          AppEventTracker::PushEvent_Booster(true, BOOSTER_TYPE::pillar, RECEIPT_TYPE::ads, "watch_ingame", amount, 0, hard);
        } else if (type == TypeReward::Item_RollBack) {
          Profile().itemRollBack += amount;
          ShowText("+" + std::to_string(amount), CanvasPointOf(textBtnRollBack ? textBtnRollBack->gameObject : nullptr),
                   rewardConfig.rewardTextDelay);
          SetupButtonRollBack();
          AppEventTracker::PushEvent_Booster(true, BOOSTER_TYPE::rollback, RECEIPT_TYPE::ads, "watch_ingame", amount, 0,
                                             hard);
        } else {
          StartFlyDiamond(amount, false);
        }
        // A show timer still running from an earlier timeout finds this flag set and does nothing.
        freeRewarded_claimed = true;
        freeRewarded_showing = false;
        if (freeRewarded_Anim) freeRewarded_Anim->Play(freeRewarded_Hide);
        // Works because the showing flag is already false; otherwise the delayed call would leave
        // the button up.
        StartCoroutine(CoDelay(rewardConfig.rewardButtonHideTime, [this] { Hide_ButtonRewardIngame(); }));
        hideFreeRewardedTimer.Stop();
        Tracker::LogEvent(std::string("show_reward_ad_ingame") + TypeRewardName(type));
      },
      AdPlacements::RA_REWARD_INGAME, [] {});
}
