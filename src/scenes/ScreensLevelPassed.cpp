// The level-passed screen with its chest, and the chest reward popup.
#include <memory>

#include "engine/tween.hpp"
#include "engine/ui/ui.hpp"
#include "scenes/RewardArt.hpp"
#include "scenes/ScreenBuilders.hpp"
#include "scenes/ScreenKit.hpp"
#include "ui/UIManager.hpp"

namespace Scenes {
namespace {
using namespace ScreenKit;

// Editor values of the chest.
constexpr float kChestShake = 0.6f;
constexpr float kChestOpenTime = 0.5f;
constexpr float kRaysTurnSeconds = 8.f;
// Frames a second each endless motif needs, a whole number to each of its
// loops: the chest breathes slowly (eight to a 0.8 s breath), the rays' soft
// edges turn two degrees a frame.
constexpr float kChestBreathFrames = 10;
constexpr float kRaysFrames = 24;


GameObject* Sprite(GameObject* parent, const std::string& name, AnchorPreset preset, Vec2 pos, Vec2 size, Image::SpriteFn fn) {
  return UI::CreateSprite(parent, name, preset, pos, size, std::move(fn));
}

// Each star pops in after the one before it.
class PopStar : public Component {
 public:
  // Seconds to wait before popping in. MakePopup has already switched the root off when the stars
  // are made, so setting this after AddComponent is in time for the first showing.
  float delay = 0;
  void OnEnable() override {
    // Shrunk to nothing at once, so the star stays unseen through its delay; being in OnEnable,
    // this replays each time the screen is shown.
    gameObject->transform.localScale = Vec3{0, 0, 1};
    DOScale(gameObject->transform, 1.f, 0.35f).SetDelay(delay).SetEase(Ease::OutBack);
  }
};

void BuildStars(GameObject* panel) {
  const struct {
    float x, y, size;
  } stars[] = {{-170, 175, 120}, {0, 150, 160}, {170, 175, 120}};
  int i = 0;
  for (auto s : stars) {
    GameObject* star = Sprite(panel, "star" + std::to_string(i++), AnchorPreset::TopCenter, {s.x, s.y}, {s.size, s.size},
                              RewardArt::Star(kGold));
    // `i` was already raised when the name was made, hence i - 1: the delays are 0.15, 0.30 and
    // 0.45 s, and the last star is full size at 0.45 + 0.35 = 0.80 s.
    star->AddComponent<PopStar>()->delay = 0.15f + 0.15f * (i - 1);
  }
}

// The chest and its rays are drawn from three shared numbers, `open`, `turn` and `glow`. The
// animator states write them and the sprites' draw functions read them, so no state has to touch
// the rays' object. Shared pointers keep the numbers alive in those functions after this one
// returns. The rays are made before the chest so that they lie behind it.
void BuildChest(UIManager& ui, GameObject* panel) {
  auto open = std::make_shared<float>(0.f);
  auto turn = std::make_shared<float>(0.f);
  auto glow = std::make_shared<float>(0.f);
  // The rays turn for as long as the screen shows, at their own frame rate.
  Sprite(panel, "chestRays", AnchorPreset::TopCenter, {0, 300}, {560, 440}, RewardArt::Rays(turn, glow));
  GameObject* chest = Sprite(panel, "chest", AnchorPreset::TopCenter, {0, 380}, {300, 270}, RewardArt::Chest(open));
  ui.tfChest = &chest->transform;
  auto* anim = chest->AddComponent<Animator>();
  Transform* tf = &chest->transform;
  // Idling is also the reset: `open`, `glow` and the scale go back to their start, so a chest
  // opened on an earlier level shows closed again. `turn` is left where it stopped. The breath
  // squashes to 1.03 by 0.97 and back, 0.8 s each way, without end.
  anim->AddState("ChestIdle", [tf, open, glow] {
    *open = 0;
    *glow = 0;
    tf->localScale = Vec3::One();
    return DOScale(*tf, Vec3{1.03f, 0.97f, 1}, 0.8f)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo)
        .SetFrameRate(kChestBreathFrames);
  });
  // Runs in three steps: the shake for 0.6 s, then `open` and `glow` rise together over 0.5 s, and
  // from 1.1 s the rays turn. The scale is set to one first because the breath may have been cut
  // off halfway, and the shake would start from that squashed shape.
  anim->AddState("ChestOpen", [anim, tf, open, turn, glow] {
    tf->localScale = Vec3::One();
    DOShakeScale(*tf, kChestShake, 0.25f, 12);
    // This tween is the one the animator gets back. The turning starts later, from its OnComplete,
    // so SetTarget(anim) is what ties that endless tween to the animator.
    return Tweens::Progress(kChestOpenTime,
                            [open, glow](float t) {
                              *open = t;
                              *glow = t;
                            })
        .SetDelay(kChestShake)
        .SetEase(Ease::OutBack)
        .OnComplete([anim, turn] {
          // Endless: the animator ends it when the screen goes or the chest idles again.
          Tweens::Progress(kRaysTurnSeconds, [turn](float t) { *turn = t; })
              .SetEase(Ease::Linear)
              .SetLoops(-1)
              .SetFrameRate(kRaysFrames)
              .SetTarget(anim);
        });
  });
  anim->defaultState = "ChestIdle";
  ui.animChest = anim;
}

void BuildChestProgress(UIManager& ui, GameObject* panel) {
  GameObject* bar = UI::CreatePanel(panel, "chestProgress", AnchorPreset::TopCenter, {0, 690}, {600, 60},
                                    Color::Hex(0xE6E9EF), 30);
  // Stretched over the bar but 12 smaller each way, so 6 of the bar shows all round; the radius
  // follows, 30 - 6 = 24.
  GameObject* fill = UI::CreatePanel(bar, "fillRewardProgress", AnchorPreset::StretchAll, {0, 0}, {-12, -12}, kGold, 24);
  if (auto* img = fill->GetComponent<Image>()) {
    img->SetGradient(Color::Hex(0xFFD86B), Color::Hex(0xF5A623), 24);
    img->fillMethod = FillMethod::Horizontal;
    img->fillAmount = 0;
    ui.fillRewardProgress = img;
  }
  ui.textRewardProgress = TextOf(UI::CreateText(bar, "textRewardProgress", "0/4", AnchorPreset::StretchAll, {0, 0}, {0, 0}, 36,
                                                kInk, TextAlign::Center, true));
  UI::CreateText(panel, "chestHint", "Pass levels to open the chest", AnchorPreset::TopCenter, {0, 640}, {700, 44}, 28, kSoftInk);
}

void BuildWinReward(UIManager& ui, GameObject* panel) {
  UI::ButtonStyle ad = UI::PrimaryButton();
  ad.fill = kOrange;
  ui.goLevelPassedReward = Named(UI::CreateRect(panel, "goLevelPassedReward", AnchorPreset::TopCenter, {0, 790}, {600, 130}));
  GameObject* button = UI::CreateButton(ui.goLevelPassedReward, "OnClickWatchAdsWinReward", "", AnchorPreset::StretchAll, {0, 0},
                                        {0, 0}, ad, [&ui] { ui.OnClickWatchAdsWinReward(); });
  UI::CreateText(button, "label", "GET", AnchorPreset::MiddleLeft, {60, -3}, {140, 80}, 48, kWhite, TextAlign::Left, true);
  Sprite(button, "diamond", AnchorPreset::MiddleCenter, {-10, -3}, {80, 80}, RewardArt::Diamond());
  ui.textLevelPassedReward = TextOf(UI::CreateText(button, "textLevelPassedReward", "30", AnchorPreset::MiddleCenter, {110, -3},
                                                   {160, 80}, 60, kWhite, TextAlign::Left, true));
  AdBadge(button, "winRewardAd");
}

// One reward slot: child 0 is the reward item (background, icon, amount, then the advert badge).
GameObject* RewardSlot(GameObject* panel, const std::string& name, float x, const std::string& caption, Image::SpriteFn icon,
                       bool withBadge, Text** amount) {
  GameObject* slot = Named(UI::CreateRect(panel, name, AnchorPreset::TopCenter, {x, 190}, {240, 330}));
  // Centred on its place (local position 0), so it grows from its middle.
  GameObject* item = UI::CreateRect(slot, name + "Item", AnchorPreset::MiddleCenter, {0, 0}, {230, 260});
  // Both anchors on one point keep the item's own size. 0.4 of the slot's 330 is 132 and half the
  // item is 130, so it spans 2 to 262 and leaves 68 below for the 44 high caption. Moving the
  // anchors and not the position keeps the local position at 0.
  if (auto* rt = RectTransform::Of(item)) {
    rt->anchorMin = {0.5f, 0.4f};
    rt->anchorMax = {0.5f, 0.4f};
  }
  GameObject* bg = UI::CreatePanel(item, "bg", AnchorPreset::StretchAll, {0, 0}, {0, 0}, Color::Hex(0xF2F5FA), 36);
  if (auto* img = bg->GetComponent<Image>()) img->SetOutline(4, Color::Hex(0xE1E6EE));
  Sprite(item, "icon", AnchorPreset::TopCenter, {0, 28}, {150, 150}, std::move(icon));
  *amount = TextOf(UI::CreateText(item, name + "Amount", "x1", AnchorPreset::BottomCenter, {0, -20}, {220, 70}, 52, kInk,
                                  TextAlign::Center, true));
  if (withBadge) {
    GameObject* badge = AdBadge(item, name + "Ad");
    if (auto* rt = RectTransform::Of(badge)) {
      rt->sizeDelta = {70, 70};
      rt->anchoredPosition = {-12, 12};
    }
  }
  // A child of the slot, not of the item, so it keeps its size while the item is scaled.
  UI::CreateText(slot, "caption", caption, AnchorPreset::BottomCenter, {0, 0}, {240, 44}, 28, kSoftInk);
  return slot;
}

// Three reward slots, then the button for all of them and the plain claim. The slots are 280 apart
// and 240 wide, so 40 lies between them and the row takes 800 of the panel's 920.
void BuildChestPopup(UIManager& ui, GameObject* canvas) {
  Popup p = MakePopup(canvas, "popupReward", "CHEST OPENED!", {920, 980}, BoardTaps::Kept);
  ui.popupReward = p.root;
  ui.goRewardDiamond = RewardSlot(p.panel, "goRewardDiamond", -280, "Diamonds", RewardArt::Diamond(), false, &ui.textRewardDiamond);
  ui.goRewardAddStick = RewardSlot(p.panel, "goRewardAddStick", 0, "Add stick", RewardArt::AddStickIcon(), true, &ui.textRewardAddStick);
  ui.goRewardRollback = RewardSlot(p.panel, "goRewardRollback", 280, "Roll back", RewardArt::RollBackIcon(), true, &ui.textRewardRollback);
  UI::ButtonStyle ad = UI::PrimaryButton();
  ad.fill = kOrange;
  ui.buttonGetAllReward = Named(UI::CreateButton(p.panel, "OnClickGetAllReward", "GET ALL", AnchorPreset::TopCenter, {0, 640},
                                                 {600, 130}, ad, [&ui] { ui.OnClickGetAllReward(); }));
  AdBadge(ui.buttonGetAllReward, "getAllAd");
  // Its line leaves with the button once the boosters are taken.
  UI::CreateText(ui.buttonGetAllReward, "hint", "Watch an ad to take the boosters too", AnchorPreset::TopCenter, {0, -80}, {800, 50},
                 32, kSoftInk);
  UI::CreateButton(p.panel, "OnClickClaimReward", "CLAIM", AnchorPreset::TopCenter, {0, 800}, {600, 120}, UI::PrimaryButton(),
                   [&ui] { ui.OnClickClaimReward(); });
}
}  // namespace

// Builds both popups and then the mask, in that order: later children of the canvas lie over
// earlier ones, so the chest popup covers the level-passed screen and the mask covers both. The
// buttons hold `ui` by reference, so the manager must outlive them.
void BuildLevelPassedScreens(UIManager& ui, GameObject* canvas) {
  Popup p = MakePopup(canvas, "uiLevelPassed", "LEVEL COMPLETE!", {880, 1260}, BoardTaps::Blocked);
  ui.uiLevelPassed = p.root;
  BuildStars(p.panel);
  BuildChest(ui, p.panel);
  BuildChestProgress(ui, p.panel);
  BuildWinReward(ui, p.panel);
  ui.textLevelPassedMoves = TextOf(Named(UI::CreateText(p.panel, "textLevelPassedMoves", "", AnchorPreset::BottomCenter,
                                                        {0, -232}, {700, 60}, 40, kSoftInk, TextAlign::Center, true)));
  UI::CreateButton(p.panel, "ButtonNextLevel", "NEXT", AnchorPreset::BottomCenter, {0, -70}, {600, 140}, UI::PrimaryButton(),
                   [&ui] { ui.ButtonNextLevel(); });
  BuildChestPopup(ui, canvas);
  // Over both: blocks taps while the chest opens or the next level is on its way.
  ui.levelPassedMask = Named(UI::CreateOverlay(canvas, "levelPassedMask", Color{0, 0, 0, 0}));
  // It is fully transparent, so left on it would swallow taps with nothing to see.
  ui.levelPassedMask->SetActive(false);
}
}  // namespace Scenes
