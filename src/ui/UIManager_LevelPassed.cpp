// Level-passed screen: the win, the reward offer, the level chest and the way
// on to the next level.
#include <algorithm>
#include "ui/ScreenHelpers.hpp"

#include "ads/AdManager.hpp"
#include "ads/AdPlacements.hpp"
#include "analytics/AppEventTracker.hpp"
#include "analytics/Tracker.hpp"
#include "board/GameManager.hpp"
#include "board/HintManager.hpp"
#include "config/RemoteConfigControl.hpp"
#include "engine/log.hpp"
#include "engine/prefs.hpp"
#include "engine/random.hpp"
#include "engine/tween.hpp"
#include "engine/ui/animator.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_tweens.hpp"
#include "profile/Database.hpp"
#include "services/RateGame.hpp"
#include "ui/DiamondEffect.hpp"
#include "ui/UIManager.hpp"

using Analytics::BOOSTER_TYPE;
using Analytics::RECEIPT_TYPE;

namespace {
using ScreenHelpers::Profile;

using ScreenHelpers::Show;

// The finished level is the furthest the player has reached.
// Newest: the win just raised the profile's level. Comparing the board's
// number with the level would also pay a replay of the last passed level
// (and miss the win that wraps the counter at 1000).
bool IsNewest() {
  auto* gm = GameManager::instance;
  // With no board there is nothing to compare, so the callers pay no win bonus and leave the chest
  // alone.
  if (!gm) return false;
  // A special level raises no level: it is newest when offered after the
  // furthest level, as the board keeps that level's number.
  if (gm->isSpecialLevel) return gm->currentLevelID == Profile().LevelsPassed();
  return gm->isNewRecord;
}

bool HardLevel() { return GameManager::instance && GameManager::instance->isHardLevel; }

// The reward item of a slot: the parent of its amount text.
GameObject* ItemOf(Text* amount) {
  // Null when the text is missing or has no parent; BadgeOf and the item loop in ShowChestReward
  // rely on that to skip a slot.
  if (!amount || !amount->gameObject->transform.parent()) return nullptr;
  return amount->gameObject->transform.parent()->gameObject;
}

// The advert badge of a reward item is its last child.
Transform* BadgeOf(Text* amount) {
  GameObject* item = ItemOf(amount);
  // back() on an empty child list is undefined, so a childless item has no badge.
  if (!item || item->transform.children().empty()) return nullptr;
  return item->transform.children().back();
}

// Child 1 of the slot's child 0: the booster icon.
GameObject* IconOf(GameObject* slot) {
  if (!slot || slot->transform.children().empty()) return nullptr;
  Transform* item = slot->transform.children()[0];
  // Index 1 is read below, so two children are the least that will do.
  if (item->children().size() < 2) return nullptr;
  return item->children()[1]->gameObject;
}

// Centre of the element in canvas units, which makes points from different parents comparable;
// without a rect it is the zero point.
Vec2 CanvasCentre(const GameObject* g) {
  auto* rt = RectTransform::Of(g);
  if (!rt) return {};
  return rt->GetCanvasRect().Center();
}

// A chest needs 4 or 8 levels; anything else in a profile restarts the small chest.
int ChestNeeds(GameData& d, const RewardConfig& cfg) {
  // The repaired value is written back to the profile, so the next reader sees a valid size.
  // CompletedLevel and SetLevelChestProgress divide by the result, which is why a stray 0 in the
  // profile must not get through.
  if (d.numLevelChestUnlock != cfg.chestSmall.needs && d.numLevelChestUnlock != cfg.chestBig.needs) {
    Debug::LogWarning("UIManager: chest needs " + std::to_string(d.numLevelChestUnlock) + " levels; using " +
                      std::to_string(cfg.chestSmall.needs));
    d.numLevelChestUnlock = cfg.chestSmall.needs;
  }
  return d.numLevelChestUnlock;
}
}  // namespace

// "12 moves · best 9"; without the best (its search gave up) the count alone.
std::string UIManager::MovesLine(int moves, int best) {
  std::string line = std::to_string(moves) + (moves == 1 ? " move" : " moves");
  // Zero is still printed; just a negative best drops the second half. MovesLine(12, -1) gives "12
  // moves", and MovesLine(1, 1) gives "1 move · best 1".
  if (best >= 0) line += " \u00B7 best " + std::to_string(best);
  return line;
}

// Entry point of the win: swaps the playing HUD for the result screen and rolls the gem offer. The
// chest advances for a newest level and is merely redrawn for a replay.
void UIManager::CompletedLevel() {
  GameManager* gm = GameManager::instance;
  if (!gm) return;
  gm->isHardLevel = false;
  // NextLevel leaves special mode once this is set; without it the special flag would outlive the
  // win.
  if (gm->isSpecialLevel && !gm->isSpecialDone) gm->isSpecialDone = true;
  Show(goDiamondTopup, true);
  Show(uiLevelPassed, true);
  // Without a hint manager, -1 makes MovesLine leave out the best.
  if (textLevelPassedMoves) textLevelPassedMoves->text = MovesLine(gm->turnPlay, HintManager::instance ? HintManager::instance->bestMoves : -1);
  Show(uiPlaying, false);
  // Taken once, so the reward panel and the chest follow the same answer.
  const bool newest = IsNewest();
  Show(goLevelPassedReward, newest);
  // The upper bound of Range is exclusive, hence the + 1. Bounds of 2 and 5 would give 20, 30, 40
  // or 50. OnClickWatchAdsWinReward pays this stored amount, so the text and the payment agree.
  levelPassedReward = 10 * Random::Range(rewardConfig.winRewardMin, rewardConfig.winRewardMax + 1);
  if (textLevelPassedReward) textLevelPassedReward->text = std::to_string(levelPassedReward);
  if (newest) {
    SetLevelChestProgress();
  } else {
    // An older level leaves the chest where it was.
    GameData& d = Profile();
    const int needs = ChestNeeds(d, rewardConfig);
    // The cast keeps the fraction: 3 of 4 gives 0.75, where whole-number division would give 0.
    // The clamp covers a stored count outside the chest's range.
    if (fillRewardProgress) fillRewardProgress->fillAmount = std::clamp(static_cast<float>(d.currentLevelChest) / needs, 0.f, 1.f);
    if (textRewardProgress) textRewardProgress->text = std::to_string(d.currentLevelChest) + "/" + std::to_string(needs);
  }
  gm->countRetryLevel = 0;
  Tracker::LogEvent_ScreenView("Popup Level Passed");
}

// Counts one more level towards the chest and, when it is full, starts the opening that ends in
// ShowChestReward. Each call adds a level, so it must run once per newest win.
void UIManager::SetLevelChestProgress() {
  GameData& d = Profile();
  const int needs = ChestNeeds(d, rewardConfig);
  d.currentLevelChest += 1;
  const float p = static_cast<float>(d.currentLevelChest) / needs;
  if (fillRewardProgress) {
    // A fill still running from an earlier win would go on writing fillAmount against the new one.
    Tweens::KillTweensOf(fillRewardProgress);
    fillRewardProgress->fillAmount = 0;
    DOFillAmount(*fillRewardProgress, std::min(p, 1.f), rewardConfig.chestFillTime).SetDelay(rewardConfig.chestFillDelay);
  }
  if (textRewardProgress) textRewardProgress->text = std::to_string(d.currentLevelChest) + "/" + std::to_string(needs);
  // With 4 needed, a count of 3 gives 0.75 and stops here, while 4 gives 1 and opens. A count past
  // the need, such as 5, gives 1.25 and opens too. The count itself is reset in ShowChestReward.
  if (p < 1) return;

  // Cleared for each chest, or an advert watched for the last one would make this claim play the
  // booster flight.
  isGetAllReward = false;
  // Stays up through the opening delay; ShowChestReward takes it down once the popup is laid out.
  Show(levelPassedMask, true);
  Show(buttonGetAllReward, true);
  // OnClickGetAllReward shrinks these badges to nothing, so they get their size back before the
  // next popup.
  for (Text* t : {textRewardAddStick, textRewardRollback})
    if (Transform* badge = BadgeOf(t)) {
      Tweens::KillTweensOf(badge);
      badge->localScale = Vec3{rewardConfig.chestBadgeScale, rewardConfig.chestBadgeScale, 1};
    }
  if (animChest) animChest->Play("ChestOpen");
  StartCoroutine(CoDelay(rewardConfig.chestPopupDelay, [this] { ShowChestReward(); }));
}

// Rolls the chest's contents, sets up the next chest and lays out the popup. Nothing is paid here:
// boosters are handed over in OnClickGetAllReward, diamonds in OnClickClaimReward.
void UIManager::ShowChestReward() {
  GameData& d = Profile();
  const RewardConfig& cfg = rewardConfig;
  // Must be read before numLevelChestUnlock is overwritten below, or the amounts would come from
  // the next chest's range.
  const RewardConfig::Chest& chest = ChestNeeds(d, cfg) == cfg.chestBig.needs ? cfg.chestBig : cfg.chestSmall;
  rewardDiamond = 10 * Random::Range(chest.gemMin, chest.gemMax + 1);
  rewardRollback = Random::Range(cfg.boosterMin, cfg.boosterMax + 1);
  // Never both boosters at their top amount.
  rewardAddStick = rewardRollback == cfg.boosterMax ? cfg.boosterMin : Random::Range(cfg.boosterMin, cfg.boosterMax + 1);
  d.currentLevelChest = 0;
  d.numLevelChestUnlock = chest.nextNeeds;
  // Arms the claim button again; OnClickClaimReward pays once per reset.
  isRewardClaimed = false;

  if (textRewardDiamond) textRewardDiamond->text = std::to_string(rewardDiamond);
  if (textRewardAddStick) textRewardAddStick->text = "x" + std::to_string(rewardAddStick);
  if (textRewardRollback) textRewardRollback->text = "x" + std::to_string(rewardRollback);
  Show(popupReward, true);
  // A claim without the advert leaves both slots shrunk and inactive, so they are restored before
  // they are measured and shown.
  for (GameObject* slot : {goRewardAddStick, goRewardRollback}) {
    if (!slot) continue;
    Tweens::KillTweensOf(&slot->transform);
    slot->SetActive(true);
    slot->transform.localScale = Vec3::One();
  }

  // The items come out of the chest, one after the other.
  const Vec2 from = tfChest ? CanvasCentre(tfChest->gameObject) : Vec2{540, 900};
  const std::pair<Text*, float> items[] = {{textRewardDiamond, cfg.rewardDelayDiamond},
                                           {textRewardAddStick, cfg.rewardDelayAddStick},
                                           {textRewardRollback, cfg.rewardDelayRollback}};
  for (auto [text, delay] : items) {
    GameObject* item = ItemOf(text);
    auto* rt = RectTransform::Of(item);
    if (!rt) continue;
    Tweens::KillTweensOf(rt);
    Tweens::KillTweensOf(&item->transform);
    // Put at its resting place and full size first, since the canvas centre read next must be that
    // of the final layout and not of a half-run tween.
    rt->anchoredPosition = {};
    item->transform.localScale = Vec3::One();
    const Vec2 rest = rt->GetCanvasRect().Center();
    const Vec2 scale = rt->ParentRect() ? rt->ParentRect()->LossyScale() : Vec2{1, 1};
    // The gap is measured in canvas units, but anchoredPosition is in the parent's, hence the
    // division. From x 540 to a rest at 300 under a parent scaled 0.5, the offset is 240 / 0.5 =
    // 480. The floor of 0.01 avoids dividing by zero under a collapsed parent.
    rt->anchoredPosition = {(from.x - rest.x) / std::max(scale.x, 0.01f), (from.y - rest.y) / std::max(scale.y, 0.01f)};
    item->transform.localScale = Vec3{0, 0, 1};
    // The target is zero because the rest position was measured at zero.
    DOAnchorPos(*rt, Vec2{}, cfg.rewardItemTime).SetDelay(delay).SetEase(Ease::OutBack);
    DOScale(item->transform, 1.f, cfg.rewardItemTime).SetDelay(delay).SetEase(Ease::OutBack);
  }
  Show(levelPassedMask, false);
}

// Hands over the boosters as soon as the advert pays out, not at the claim. The claim button
// afterwards pays the diamonds and just animates the boosters.
void UIManager::OnClickGetAllReward() {
  AdManager::Instance()->ShowRewardedAd(
      [this] {
        database->SetItemAddStick(rewardAddStick);
        database->SetItemRollBack(rewardRollback);
        SetupButtonAddStick();
        SetupButtonRollBack();
        for (Text* t : {textRewardAddStick, textRewardRollback})
          if (Transform* badge = BadgeOf(t)) DOScale(*badge, 0.f, rewardConfig.badgeShrinkTime);
        // Takes the offer away, so the same chest cannot be bought twice.
        Show(buttonGetAllReward, false);
        // Tells OnClickClaimReward to fly the icons instead of shrinking the slots.
        isGetAllReward = true;
        Tracker::LogEvent("show_reward_get_all_chest_reward");
        const bool hard = HardLevel();
        AppEventTracker::PushEvent_Booster(true, BOOSTER_TYPE::pillar, RECEIPT_TYPE::ads, "watch_chest_reward",
                                           rewardAddStick, 0, hard);
        AppEventTracker::PushEvent_Booster(true, BOOSTER_TYPE::rollback, RECEIPT_TYPE::ads, "watch_chest_reward",
                                           rewardRollback, 0, hard);
        AppEventTracker::PushEvent_ClickButton("chest_watchads");
      },
      AdPlacements::RA_GET_ALL_CHEST, [] {});
}

namespace {
// A copy of a booster icon flies from the chest popup to its HUD button.
void FlyIcon(GameObject* icon, GameObject* target, Transform* layer, const RewardConfig& cfg) {
  auto* src = RectTransform::Of(icon);
  auto* img = icon ? icon->GetComponent<Image>() : nullptr;
  if (!src || !img || !layer || !target) return;
  const Rect r = src->GetCanvasRect();
  // The copy lives in its own layer, because the popup holding the original is hidden as soon as
  // the flight starts.
  GameObject* copy = GameObject::Create("flyingBooster", layer->gameObject);
  auto* rt = RectTransform::Ensure(copy);
  // Anchored to the top left, the copy can take canvas coordinates as its position directly; the
  // central pivot below makes that position its middle.
  rt->Set(AnchorPreset::TopLeft, r.Center(), {r.w, r.h});
  rt->pivot = {0.5f, 0.5f};
  auto* clone = copy->AddComponent<Image>();
  clone->type = img->type;
  clone->sprite = img->sprite;
  clone->color = img->color;
  clone->cornerRadius = img->cornerRadius;
  // The copy passes over live buttons and must not swallow their taps.
  clone->raycastTarget = false;
  const Vec2 to = CanvasCentre(target);
  // Both values are captured by copy because the callbacks run long after this function has
  // returned.
  DOAnchorPos(*rt, to, cfg.iconFlyTime).SetEase(Ease::InOutSine).OnComplete([copy, cfg] {
    DOScale(copy->transform, 0.f, cfg.iconShrinkTime).SetDelay(cfg.iconShrinkDelay).OnComplete([copy] {
      GameObject::Destroy(copy);
    });
  });
}
}  // namespace

// Pays the chest once. After the advert the popup closes at once and everything flies; without it
// the boosters shrink away and the diamonds follow after a delay.
void UIManager::OnClickClaimReward() {
  if (!isRewardClaimed) {
    // Set before any animation, so a second tap during the delay pays nothing more.
    isRewardClaimed = true;
    if (isGetAllReward) {
      StartFlyDiamond(rewardDiamond, false);
      FlyIcon(IconOf(goRewardAddStick), goItemAddStick, tfText, rewardConfig);
      FlyIcon(IconOf(goRewardRollback), goItemRollBack, tfText, rewardConfig);
      Show(popupReward, false);
    } else {
      for (GameObject* slot : {goRewardAddStick, goRewardRollback})
        if (slot) DOScale(slot->transform, 0.f, rewardConfig.slotShrinkTime).OnComplete([slot] { slot->SetActive(false); });
      // Copied for the delayed call, so it pays the amount of this claim even if the member
      // changes meanwhile.
      const int gem = rewardDiamond;
      StartCoroutine(CoDelay(rewardConfig.claimDiamondDelay, [this, gem] {
        StartFlyDiamond(gem, false);
        Show(popupReward, false);
      }));
    }
  }
  AppEventTracker::PushEvent_ClickButton("chest_claim");
}

// Leaves the win screen. A newest level goes through the diamond flight, which continues to
// ActionNextLevel; a replay goes there directly.
void UIManager::ButtonNextLevel() {
  Show(levelPassedMask, true);
  auto proceed = [this] {
    if (IsNewest())
      StartFlyDiamond(rewardConfig.nextLevelDiamonds, true);
    else
      ActionNextLevel();
  };
  // When the rating prompt is due, the interstitial is left out, so the player does not get both
  // on one transition.
  if (!IsRatingDue()) {
    canShowAds = true;
    AdManager::Instance()->ShowInterstitialAd(proceed, AdPlacements::FULL_NEXT_LEVEL);
  } else {
    canShowAds = false;
    proceed();
  }
  AppEventTracker::PushEvent_ClickButton("win_next");
}

bool UIManager::IsRatingDue() const {
  const auto* rc = RemoteConfigControl::instance;
  const int level = Profile().LevelsPassed();  // as the player sees it, also past 1000
  // ratingShownAtLevel keeps a rate level from prompting twice, as when it is replayed before the
  // next one is passed.
  if (!rc || PlayerPrefs::HasKey(RATED) || level == ratingShownAtLevel) return false;
  return std::find(rc->rateLevels.begin(), rc->rateLevels.end(), level) != rc->rateLevels.end();
}

// Pays the offered win reward after the advert and moves on to the next level, as the true passed
// to StartFlyDiamond asks.
void UIManager::OnClickWatchAdsWinReward() {
  AdManager::Instance()->ShowRewardedAd(
      [this] {
        Show(levelPassedMask, true);
        StartFlyDiamond(levelPassedReward, true);
        Tracker::LogEvent("show_reward_ad_win_reward");
        AppEventTracker::PushEvent_ClickButton("win_watchads_gem");
      },
      AdPlacements::RA_END_GAME, [] {});
}

void UIManager::ActionNextLevel() {
  GameManager* gm = GameManager::instance;
  if (!gm) return;
  GameData& d = Profile();
  const int id = gm->currentLevelID;
  // A special level is offered after every fifth level, once each. Level 10 with levelSpecial at 2
  // fits, since 10 / 5 is 2; the counter then becomes 3, so a replay of level 10 no longer
  // matches.
  if (id % 5 == 0 && id / 5 == d.levelSpecial && !gm->isSpecialLevel) {
    d.levelSpecial += 1;
    // The chain stops here until the player chooses: both the play and the skip button of the
    // offer call NextLevel.
    ShowPopupSpecialLevelPlay();
    return;
  }
  NextLevel();
}

void UIManager::NextLevel() {
  GameManager* gm = GameManager::instance;
  if (!gm) return;
  // A special level just accepted and not yet done keeps its flag into NewLevel.
  if (gm->isSpecialLevel && gm->isSpecialDone) gm->isSpecialLevel = false;
  // Also on the win-reward advert path, which leaves canShowAds as it was:
  // never after rating, at most once per rate level.
  if (IsRatingDue()) {
    // Noted first, so IsRatingDue answers no for this level from here on.
    ratingShownAtLevel = Profile().LevelsPassed();
    RateGame::ShowRating();
  }
  isPlaying = false;
  for (GameObject* g : {levelPassedMask, uiLevelPassed, goDiamondTopup, popupReward}) Show(g, false);
  Show(uiStart, true);
  gm->NewLevel();
  // Read after NewLevel, which may change the current level.
  const bool s = Profile().LevelsPassed() >= gm->currentLevelID;
  SetTextLevel(s, s ? gm->currentLevelID : 0);
  Tracker::LogEvent_ScreenView("Main Screen");
}

// Pays diamonds through the flying effect, or directly where there is none. With nextLevel set,
// the payment also leads on to ActionNextLevel.
void UIManager::StartFlyDiamond(int gem, bool nextLevel) {
  if (diamondEffect) {
    diamondEffect->StartFlyDiamond(gem, nextLevel);
    return;
  }
  // No effect in this scene: credit at once and go on as the effect would.
  if (nextLevel) {
    SetTextDiamondEffect(gem);
    StartCoroutine(CoDelay(rewardConfig.nextLevelDelay, [this] { ActionNextLevel(); }));
  } else {
    SetTextAddDiamondEffect(gem);
  }
}

// The action is taken by value so that it lives in the coroutine's frame; a reference to the
// caller's lambda would dangle after the wait.
Routine UIManager::CoDelay(float delay, std::function<void()> action) {
  co_await WaitForSeconds{delay};
  if (action) action();
}
