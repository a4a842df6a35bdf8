/*
 * Builds the UI of the game scene in code: level label and counters, start prompt, booster bar,
 * lost-cause banner, settings popup, hard-level banner, flying diamonds and message texts.
 * BuildScreens makes one UIManager and passes it to a builder per area; the builders store the
 * objects they create in its fields and give the buttons callbacks that lead back into it. The
 * order of the calls matters, because a sibling made later covers one made earlier and because
 * BuildEffects needs the diamond counter that BuildHud has stored. Builders whose controls share
 * the screen with the board also append them to boardClearOf.
 */
#include "board/GameManager.hpp"
#include "engine/draw.hpp"
#include "engine/tween.hpp"
#include "engine/ui/centred_row.hpp"
#include "profile/Database.hpp"
#include "scenes/RewardArt.hpp"
#include "scenes/ScreenKit.hpp"
#include "scenes/Scenes.hpp"
#include "scenes/ScreenBuilders.hpp"
#include "scenes/ScreensServices.hpp"
#include "sdk/DeviceServices.hpp"
#include "ui/CanvasScalerMatch.hpp"
#include "ui/DeviReruvud.hpp"
#include "ui/DiamondEffect.hpp"
#include "ui/GuideHand.hpp"
#include "ui/HudScale.hpp"
#include "ui/MessagePlacement.hpp"
#include "ui/ToastView.hpp"
#include "ui/UIManager.hpp"

namespace Scenes {
namespace {
using namespace ScreenKit;


// Builds one settings row: a wide button with its caption on the left and an ON and an OFF pill
// stacked in the same place on the right. Both pills are active when this returns, so whoever
// receives `looks` has to show one and hide the other. `looks` may be null when the caller doesn't
// need the pills.
GameObject* Toggle(GameObject* parent, const std::string& name, const std::string& label, float y, std::function<void()> onClick,
                   Transform** looks) {
  UI::ButtonStyle style = UI::SecondaryButton();
  // The button's own label stays empty because the caption is a separate text, aligned left to
  // leave room for the pills.
  GameObject* row = UI::CreateButton(parent, name, "", AnchorPreset::TopCenter, {0, y}, {640, 110}, style, std::move(onClick));
  UI::CreateText(row, "label", label, AnchorPreset::MiddleLeft, {40, 0}, {430, 80}, 44, kInk, TextAlign::Left, true);
  GameObject* state = UI::CreateRect(row, name + "State", AnchorPreset::MiddleRight, {-30, 0}, {150, 70});
  // Child order is a contract: ON is made first and becomes child 0, OFF becomes child 1.
  // MusicLook in BuildSetting picks the pills by these indexes.
  GameObject* on = UI::CreatePanel(state, "on", AnchorPreset::StretchAll, {0, 0}, {0, 0}, kGreen, 35);
  UI::CreateText(on, "t", "ON", AnchorPreset::StretchAll, {0, 0}, {0, 0}, 34, kWhite, TextAlign::Center, true);
  GameObject* off = UI::CreatePanel(state, "off", AnchorPreset::StretchAll, {0, 0}, {0, 0}, Color::Hex(0xB8BDC6), 35);
  UI::CreateText(off, "t", "OFF", AnchorPreset::StretchAll, {0, 0}, {0, 0}, 34, kWhite, TextAlign::Center, true);
  if (looks) *looks = &state->transform;
  return row;
}

// "Skip to the end": two play triangles and a bar, drawn (no face has U+23ED).
void SkipIcon(GameObject* button) {
  GameObject* icon = UI::CreateSprite(button, "skipIcon", AnchorPreset::MiddleCenter, {0, -3}, {76, 56}, [](Renderer& r, Rect rc, float a) {
    const Color white{1, 1, 1, a};
    // Each triangle takes 0.36 of the width and the bar starts at 0.8. In the 76 wide icon the
    // triangles end at about 27.4 and 54.7, and the bar runs from 60.8 to about 74.5.
    const float w = rc.w * 0.36f, top = rc.y, bottom = rc.y + rc.h, mid = rc.y + rc.h * 0.5f;
    Draw::Triangle(r, {rc.x, top}, {rc.x, bottom}, {rc.x + w, mid}, white);
    Draw::Triangle(r, {rc.x + w, top}, {rc.x + w, bottom}, {rc.x + 2 * w, mid}, white);
    Draw::RoundedRect(r, {rc.x + rc.w * 0.8f, top, rc.w * 0.18f, rc.h}, rc.w * 0.04f, white);
  });
  // The icon lies over its button, so it must not be a raycast target or it would take the taps
  // meant for the button.
  if (auto* img = icon->GetComponent<Image>()) img->raycastTarget = false;
}

// The hint's light bulb, drawn (no face has U+1F4A1).
void BulbIcon(GameObject* button) {
  GameObject* icon = UI::CreateSprite(button, "bulbIcon", AnchorPreset::MiddleCenter, {0, -3}, {84, 84}, RewardArt::Bulb());
  // As with the skip icon, taps have to pass through to the button underneath.
  if (auto* img = icon->GetComponent<Image>()) img->raycastTarget = false;
}

// The callbacks below capture `ui` by reference, so the UIManager has to outlive the buttons made
// here.
void BuildHud(UIManager& ui, GameObject* canvas) {
  // Always on top of the board: level label, diamonds, settings.
  GameObject* hud = UI::CreateRect(canvas, "hud", AnchorPreset::StretchAll, {0, 0}, {0, 0});
  // Between the settings button and the diamond counter; long labels shrink.
  GameObject* label = UI::CreateText(hud, "LEVEL", "LEVEL 1", AnchorPreset::TopCenter, {0, 70}, {480, 90}, 64, kInk,
                                     TextAlign::Center, true);
  // Kept in a field because BuildScreens later finds the hud object as the parent of this text.
  // Moving the label under another parent would change what HudScale receives.
  ui.textLevel = TextOf(label);
  ui.textLevel->autoShrink = true;
  // Long labels shrink from the normal size of 64 down to 40 at the least.
  ui.textLevel->minFontSize = 40;
  ui.levelProgress = Named(UI::CreateRect(hud, "levelProgress", AnchorPreset::TopCenter, {0, 170}, {260, 44}));
  UI::CreatePanel(ui.levelProgress, "easy", AnchorPreset::MiddleLeft, {20, 0}, {100, 20}, Color::Hex(0xB5E05A), 10);
  UI::CreatePanel(ui.levelProgress, "hard", AnchorPreset::MiddleRight, {-20, 0}, {100, 20}, Color::Hex(0xD9DCE2), 10);
  ui.goLevelEasyComplete = Named(UI::CreateText(ui.levelProgress, "goLevelEasyComplete", "\u2714", AnchorPreset::MiddleLeft,
                                                {50, -30}, {40, 40}, 32, Color::Hex(0x34A853), TextAlign::Center, true));
  ui.goLevelHardCurrent = Named(UI::CreateText(ui.levelProgress, "goLevelHardCurrent", "HARD", AnchorPreset::MiddleRight,
                                               {-40, -30}, {120, 40}, 28, Color::Hex(0xE8403A), TextAlign::Center, true));

  // This panel has two roles: it shows the diamond count, and as goDiamondTopup it is the target
  // that BuildEffects gives to the flying diamonds.
  GameObject* gems = Named(UI::CreatePanel(hud, "goDiamond", AnchorPreset::TopRight, {-48, 60}, {230, 84}, Color{1, 1, 1, 0.92f}, 42));
  UI::CreateText(gems, "icon", "\u25C6", AnchorPreset::MiddleLeft, {22, 0}, {60, 60}, 48, kGemGlyph, TextAlign::Center, true);
  ui.textDiamond = TextOf(UI::CreateText(gems, "textDiamond", "0", AnchorPreset::MiddleRight, {-26, 0}, {140, 70}, 44, kInk,
                                         TextAlign::Right, true));
  GameObject* setting =
      RoundButton(hud, "ButtonSetting", "\u2699", AnchorPreset::TopLeft, {48, 50}, 110, kMenuButton, [&ui] { ui.ButtonSetting(); });
  // Below the settings and level-list buttons: an extra stick for an advert.
  ui.goRewardStick = Named(RoundButton(hud, "ButtonRewardStick", "\u2759+", AnchorPreset::TopLeft, {48, 318}, 110, kGreen,
                                       [&ui] { ui.ButtonRewardStick(); }));
  AdBadge(ui.goRewardStick, "rewardStickAd", true);  // the small button's "+" stays in sight
  ui.goDiamondTopup = gems;
  UI::ButtonStyle shop = UI::PrimaryButton();
  shop.fill = Color::Hex(0xFF6FB0);
  // popupShop is read when the button is pressed, not when it is built. That is why the callback
  // can refer to a popup that doesn't exist yet at this point, and why it checks for null.
  GameObject* shopButton = UI::CreateButton(hud, "OnClickShopInMain", "SHOP", AnchorPreset::TopRight, {-48, 290}, {150, 84}, shop, [&ui] {
    ui.OnClickShopInMain();
    if (ui.popupShop) ui.popupShop->SetActive(true);
  });
  ui.btnRemoveAds = Named(RoundButton(hud, "ButtonRemoveAds", "\u2298", AnchorPreset::TopRight, {-48, 400}, 96, kMenuButton,
                                      [&ui] { ui.ButtonRemoveAds(); }));
  // Where nothing can sell ad-free play the button would be a dead control.
  ui.btnRemoveAds->SetActive(DeviceServices::purchaseProvider);
  ui.btnFreeGem = Named(RoundButton(hud, "btnFreeGem", "\u271A", AnchorPreset::TopRight, {-48, 170}, 96, Color::Hex(0x33C2E0), {}));
  // Appended rather than assigned, since BuildStart and BuildPlaying add their own objects to the
  // same list.
  ui.boardClearOf.insert(ui.boardClearOf.end(),
                         {setting, label, ui.levelProgress, gems, shopButton, ui.btnRemoveAds, ui.btnFreeGem, ui.goRewardStick});
  ui.bannerStripHeight = kBannerHeight;
}

void BuildStart(UIManager& ui, GameObject* canvas) {
  ui.uiStart = Named(UI::CreateRect(canvas, "uiStart", AnchorPreset::StretchAll, {0, 0}, {0, 0}));
  // Vertical offsets grow downwards, so a negative one lifts the text from the bottom edge: 260
  // units above the banner strip.
  ui.uiTextTapToStart = Named(UI::CreateText(ui.uiStart, "uiTextTapToStart", "TAP TO START", AnchorPreset::BottomCenter,
                                             {0, -kBannerHeight - 260}, {800, 100}, 64, kInk, TextAlign::Center, true));
  if (auto* t = TextOf(ui.uiTextTapToStart)) {
    t->outlineColor = Color{1, 1, 1, 0.9f};
    t->outlineWidth = 4;
  }
  // Subtracting 55, half of the 110 height, centres the box on kHintBandY, the line on which the
  // toasts are centred too.
  ui.uiTextGuide = Named(UI::CreateText(ui.uiStart, "uiTextGuide", "Stack rings of one colour to close a stick",
                                        AnchorPreset::TopCenter, {0, kHintBandY - 55}, {kHintBandWidth, 110}, 36, kInk,
                                        TextAlign::Center, false));
  if (auto* t = TextOf(ui.uiTextGuide)) {
    t->wordWrap = true;
    t->autoShrink = true;
  }
  // Only the two texts are listed. uiStart itself stretches over the whole canvas and would leave
  // the board no room.
  ui.boardClearOf.insert(ui.boardClearOf.end(), {ui.uiTextTapToStart, ui.uiTextGuide});
  // The hand's bob reads smooth at this many frames a second.
  constexpr float kGuideHandFrames = 24;
  // The hands are children of the canvas, not of uiStart, so hiding the start screen doesn't hide
  // them. They have to be switched on and off by themselves, and both start hidden.
  ui.guideHand1 = Named(GuideHand::Create(canvas, "guideHand1", 0));
  ui.guideHand2 = Named(GuideHand::Create(canvas, "guideHand2", 1));
  for (GameObject* hand : {ui.guideHand1, ui.guideHand2}) hand->GetComponent<GuideHand>()->frameRate = kGuideHandFrames;
  ui.guideHand1->SetActive(false);
  ui.guideHand2->SetActive(false);
}

// The lost-cause banner: in the band of toasts, over the board's top, with
// the three ways out. Only its own panel takes taps; the board plays on.
// Built before the popups, which cover it.
void BuildLostCause(UIManager& ui, GameObject* canvas) {
  // The top edge matches that of the guide text, 55 above kHintBandY. Of the 200 units of height
  // the text takes 10 to 94 and the buttons 104 to 184.
  ui.uiLostCause = Named(UI::CreatePanel(canvas, "uiLostCause", AnchorPreset::TopCenter, {0, kHintBandY - 55},
                                         {kHintBandWidth, 200}, Color{0, 0, 0, 0.72f}, 36));
  GameObject* text = UI::CreateText(ui.uiLostCause, "text", "No way to win from here \u2014 undo, add a stick or retry",
                                    AnchorPreset::TopCenter, {0, 10}, {kHintBandWidth - 60, 84}, 32, kWhite, TextAlign::Center, true);
  if (auto* t = TextOf(text)) {
    t->wordWrap = true;
    t->autoShrink = true;
  }
  UI::ButtonStyle small = UI::PrimaryButton();
  small.fontSize = 34;
  // One row per button: object name, caption, colour and the UIManager method to call. Another way
  // out needs a row here and also a change to the loop's count and spacing.
  struct Way {
    const char* name;
    const char* label;
    Color fill;
    void (UIManager::*press)();
  };
  const Way ways[] = {{"ButtonLostCauseUndo", "UNDO", kOrange, &UIManager::ButtonLostCauseUndo},
                      {"ButtonLostCauseAddStick", "ADD STICK", kGreen, &UIManager::ButtonLostCauseAddStick},
                      {"ButtonLostCauseRetry", "RETRY", kBlue, &UIManager::ButtonLostCauseRetry}};
  for (int i = 0; i < 3; ++i) {
    small.fill = ways[i].fill;
    // The centres fall at -240, 0 and 240. With buttons 220 wide that leaves gaps of 20. `small`
    // is reused, with only its fill changed on each pass.
    UI::CreateButton(ui.uiLostCause, ways[i].name, ways[i].label, AnchorPreset::TopCenter, {(i - 1) * 240.f, 104}, {220, 80}, small,
                     [&ui, press = ways[i].press] { (ui.*press)(); });
  }
  // Built hidden, since the banner applies only once a level can no longer be won.
  ui.uiLostCause->SetActive(false);
}

// Builds the booster bar as a child of the canvas rather than of uiPlaying, so the two are shown
// and hidden independently. The name "boosterBar" must stay as it is, because BuildScreens looks
// the bar up by it.
void BuildPlaying(UIManager& ui, GameObject* canvas) {
  ui.uiPlaying = Named(UI::CreateRect(canvas, "uiPlaying", AnchorPreset::StretchAll, {0, 0}, {0, 0}));
  ui.uiPlaying->SetActive(false);
  GameObject* bar = UI::CreateRect(canvas, "boosterBar", AnchorPreset::BottomStretch, {0, -kBannerHeight - 40}, {0, 170});
  // Six places inside the safe margins; the row centres the ones a level shows.
  const float y = 0, size = 150, gap = 164;
  // Maps slots 0 to 5 to centres placed evenly around the middle: slot 0 gives -2.5 * 164 = -410
  // and slot 5 gives 410. Buttons of 150 then stand 14 apart.
  auto x = [gap](int slot) { return (static_cast<float>(slot) - 2.5f) * gap; };
  ui.goReplay = Named(RoundButton(bar, "ButtonReplay", "\u21BB", AnchorPreset::MiddleCenter, {x(0), y}, size, kBlue,
                                  [&ui] { ui.ButtonReplay(); }));
  AdBadge(ui.goReplay, "replayAd");
  ui.goItemRollBack = Named(RoundButton(bar, "ButtonItemRollBack", "\u21B6", AnchorPreset::MiddleCenter, {x(1), y}, size, kOrange,
                                        [&ui] { ui.ButtonItemRollBack(); }));
  // This button gets both a count badge and an advert badge. Their handles go to UIManager so that
  // they can be changed separately later.
  ui.textBtnRollBack = CountBadge(ui.goItemRollBack, "textBtnRollBack");
  ui.iconAdBtnRollBack = Named(AdBadge(ui.goItemRollBack, "iconAdBtnRollBack"));
  ui.goItemAddStick = Named(RoundButton(bar, "ButtonItemAddStick", "\u2759+", AnchorPreset::MiddleCenter, {x(2), y}, size, kGreen,
                                        [&ui] { ui.ButtonItemAddStick(); }));
  ui.textBtnAddStick = CountBadge(ui.goItemAddStick, "textBtnAddStick");
  ui.iconAdBtnAddStick = Named(AdBadge(ui.goItemAddStick, "iconAdBtnAddStick"));
  ui.goItemHint = Named(RoundButton(bar, "ButtonItemHint", "", AnchorPreset::MiddleCenter, {x(3), y}, size, kGold,
                                    [&ui] { ui.ButtonItemHint(); }));
  // The button was made with an empty caption because the bulb is drawn over it. The skip button
  // below does the same.
  BulbIcon(ui.goItemHint);
  ui.textBtnHint = CountBadge(ui.goItemHint, "textBtnHint");
  ui.iconAdBtnHint = Named(AdBadge(ui.goItemHint, "iconAdBtnHint"));
  ui.goItemShuffle = RoundButton(bar, "ButtonItemShuffleOne", "\u21C4", AnchorPreset::MiddleCenter, {x(4), y}, size, Color::Hex(0x9B6BE0),
              [&ui] { ui.ButtonItemShuffleOne(); });
  ui.gobuttonSkip = Named(RoundButton(bar, "ButtonRewardSkipLevel", "", AnchorPreset::MiddleCenter, {x(5), y}, size,
                                      Color::Hex(0xE8403A), [&ui] { ui.ButtonRewardSkipLevel(); }));
  SkipIcon(ui.gobuttonSkip);
  AdBadge(ui.gobuttonSkip, "skipAd");
  // The row stays centred whichever of its buttons the level shows.
  auto* row = bar->AddComponent<CentredRow>();
  // The row gets the same spacing and height as the slots above, and Adopt comes only after all
  // six buttons are in the bar.
  row->spacing = gap;
  row->y = y;
  row->Adopt();
  // Hidden after Adopt, so the skip button already belongs to the row and keeps its place at the
  // end when it is shown.
  ui.gobuttonSkip->SetActive(false);
  ui.boardClearOf.insert(ui.boardClearOf.end(), {ui.goReplay, ui.goItemRollBack, ui.goItemAddStick, ui.goItemHint, ui.goItemShuffle,
                                         ui.gobuttonSkip});
  BuildLostCause(ui, canvas);
}

// Builds the settings popup, which blocks taps on the board while it is open. Sound, haptic and
// colour symbols hand their pills to UIManager fields; the music row's pills are driven by the
// small component below.
void BuildSetting(UIManager& ui, GameObject* canvas) {
  Popup p = MakePopup(canvas, "uiSetting", "SETTINGS", {820, 1400}, BoardTaps::Blocked);
  ui.uiSetting = p.root;
  Toggle(p.panel, "ButtonSoundOnOff", "Sound", 200, [&ui] { ui.ButtonSoundOnOff(); }, &ui.uiSoundOnOff);
  // Toggle fills this in. It is only needed until MusicLook has taken the pointer.
  Transform* musicLooks = nullptr;
  Toggle(p.panel, "ButtonMusicOnOff", "Music", 340, [&ui] { ui.ButtonMusicOnOff(); }, &musicLooks);
  Toggle(p.panel, "ButtonHapticOnOff", "Haptic", 480, [&ui] { ui.ButtonHapticOnOff(); }, &ui.uiHapticOnOff);
  Toggle(p.panel, "ButtonColorBlindOnOff", "Colour symbols", 760, [&ui] { ui.ButtonColorBlindOnOff(); }, &ui.uiColorBlindOnOff);
  // The music row keeps its look in step with the profile itself.
  class MusicLook : public Component {
   public:
    Transform* looks = nullptr;
    void Update() override {
      // Does nothing until the pointer is set, both pills exist and the profile database is there,
      // so the component may start updating before the profile does.
      if (!looks || looks->children().size() < 2 || !Database::instance) return;
      // The setting is read afresh on every update, so a change made anywhere shows up without a
      // notification.
      bool on = Database::instance->database.music;
      looks->children()[0]->gameObject->SetActive(on);
      looks->children()[1]->gameObject->SetActive(!on);
    }
  };
  p.panel->AddComponent<MusicLook>()->looks = musicLooks;
  // The callbacks copy this pointer, because `p` is a local that is gone by the time a button is
  // pressed.
  GameObject* root = p.root;
  // A free restart of the level, behind the restart interstitial.
  UI::CreateButton(p.panel, "ButtonRestart", "RESTART LEVEL", AnchorPreset::TopCenter, {0, 900}, {640, 110}, UI::SecondaryButton(),
                   [&ui, root] {
                     // The popup closes first, so ButtonRestart and whatever it opens run with the
                     // settings already out of the way.
                     root->SetActive(false);
                     ui.ButtonRestart();
                   });
  UI::CreateButton(p.panel, "ButtonHome", "HOME", AnchorPreset::BottomCenter, {-190, -70}, {260, 120}, UI::SecondaryButton(),
                   [&ui, root] {
                     root->SetActive(false);
                     ui.ButtonHome();
                   });
  UI::CreateButton(p.panel, "ButtonContinue", "CONTINUE", AnchorPreset::BottomCenter, {140, -70}, {360, 120}, UI::PrimaryButton(),
                   [&ui, root] {
                     // Here the order is the reverse of Restart and Home: the handler runs while
                     // the popup is still active, and only then is it hidden.
                     ui.ButtonContinue();
                     root->SetActive(false);
                   });
}



void BuildBanner(UIManager& ui, GameObject* canvas) {
  // A band across the full width, 260 high and a little above the middle. It starts hidden.
  ui.panelHardLevel = Named(UI::CreatePanel(canvas, "panelHardLevel", AnchorPreset::MiddleStretch, {0, -120}, {0, 260},
                                            Color::Hex(0xE8403A)));  // opaque: nothing shows through
  // With StretchAll the size is added to the parent's, so the title is 60 shorter than the band.
  // It also sits 30 higher, which leaves room for the line below.
  UI::CreateText(ui.panelHardLevel, "title", "HARD LEVEL", AnchorPreset::StretchAll, {0, -30}, {0, -60}, 96, kWhite,
                 TextAlign::Center, true);
  UI::CreateText(ui.panelHardLevel, "sub", "Ready for a challenge?", AnchorPreset::BottomCenter, {0, -40}, {800, 60}, 36, kWhite);
  ui.panelHardLevel->SetActive(false);
}


// Editor values of the flying diamonds.
constexpr int kDiamondStars = 10;
// Creates all the diamonds once, hands their rects to DiamondEffect and makes the counter their
// destination. It must run after BuildHud, which sets goDiamondTopup, and after the popups so that
// the diamonds fly over them.
void BuildEffects(UIManager& ui, GameObject* canvas) {
  GameObject* layer = UI::CreateRect(canvas, "diamondEffect", AnchorPreset::StretchAll, {0, 0}, {0, 0});
  auto* fx = layer->AddComponent<DiamondEffect>();
  for (int i = 0; i < kDiamondStars; ++i) {
    GameObject* d = UI::CreateText(layer, "star", "\u25C6", AnchorPreset::TopLeft, {540, 900}, {90, 90}, 80,
                                   Color::Hex(0x33D6F2), TextAlign::Center, true);
    if (auto* t = TextOf(d)) {
      t->outlineColor = kWhite;
      t->outlineWidth = 3;
      // Diamonds in flight must not catch taps meant for the buttons under them.
      t->raycastTarget = false;
    }
    if (auto* rt = RectTransform::Of(d)) {
      // A pivot in the centre makes a diamond scale around its middle and puts that middle on the
      // position it is given.
      rt->pivot = {0.5f, 0.5f};
      fx->star.push_back(rt);
    }
  }
  fx->end = RectTransform::Of(ui.goDiamondTopup);
  if (ui.goDiamondTopup) {
    auto* anim = ui.goDiamondTopup->AddComponent<Animator>();
    GameObject* counter = ui.goDiamondTopup;
    anim->AddState("pop", [counter] {
      // The scale is reset first, so a pop that interrupts an earlier one starts from full size
      // instead of a half-shaken one.
      counter->transform.localScale = Vec3::One();
      return DOShakeScale(counter->transform, 0.2f, 0.15f, 6);
    });
    fx->animDiamond = anim;
  }
  fx->timeMove = 0.45f;
  fx->timeScale = 0.3f;
  fx->timeDelay = 0.06f;
  ui.diamondEffect = fx;
}

// Sets up two kinds of message: single texts made on demand from prefabTextShow, and toasts run by
// ToastView. Both use the same width and font constants so that they look alike.
void BuildFloatingTexts(UIManager& ui, GameObject* canvas) {
  GameObject* area = UI::CreateRect(canvas, "tfText", AnchorPreset::StretchAll, {0, 0}, {0, 0});
  ui.tfText = &area->transform;
  ui.prefabTextShow.name = "prefabTextShow";
  // Runs each time a text is wanted, not now. The new object has no parent and no words yet; the
  // code that asks for it supplies both.
  ui.prefabTextShow.build = [] {
    GameObject* holder = UI::CreateText(nullptr, "TextShow", "", AnchorPreset::TopLeft, {0, 0}, {kMessageWidth, 100},
                                        kMessageFont, Color{1, 1, 1, 1}, TextAlign::Center, true);
    if (auto* rt = RectTransform::Of(holder)) rt->pivot = {0.5f, 0.5f};
    if (auto* t = TextOf(holder)) {
      t->outlineWidth = 4;
      StyleMessage(*t);
    }
    return holder;
  };
  // The service text (the rating's thanks, the cheat panel's answers) looks the same.
  if (Text* service = DeviReruvud::Ensure()->tempText) StyleMessage(*service);
  GameObject* toasts = UI::CreateRect(canvas, "toasts", AnchorPreset::StretchAll, {0, 0}, {0, 0});
  // Toasts start in one band under the top buttons and move to free space from there.
  auto* view = toasts->AddComponent<ToastView>();
  // This is the centre of the band, not its top edge, and the same line on which the guide text is
  // centred.
  view->bandCenterY = kHintBandY;
  view->bandWidth = kMessageWidth;
  view->fontSize = kMessageFont;
  view->pillColor = kMessagePill;
  view->padding = kMessagePadding;
}
}  // namespace

// Builds the whole UI, from the back to the front. The HUD, start screen and booster bar come
// first, the popups cover them, and the diamonds and messages go last to stay visible over an open
// popup. A new screen belongs at the point that matches what it should cover.
void BuildScreens() {
  GameObject* uiObj = GameObject::Create("UIManager");
  auto* ui = uiObj->AddComponent<UIManager>();
  GameObject* canvas = UI::CreateCanvas("Canvas", 10, 0);
  BuildHud(*ui, canvas);
  BuildStart(*ui, canvas);
  BuildPlaying(*ui, canvas);
  BuildBanner(*ui, canvas);
  BuildLoseScreens(*ui, canvas);
  BuildLevelPassedScreens(*ui, canvas);
  BuildRewardScreens(*ui, canvas);
  BuildSetting(*ui, canvas);
  BuildShopScreens(*ui, canvas);
  BuildListScreens(*ui, canvas);
  BuildProfileNotice(canvas);
  BuildEffects(*ui, canvas);
  BuildFloatingTexts(*ui, canvas);
  BuildServiceScreens();
  CanvasScalerMatch::Attach(canvas);
  // BuildHud doesn't return its root, so it is reached through the level label, its direct child.
  // Without a label the hud entry is null.
  GameObject* hud = ui->textLevel ? ui->textLevel->gameObject->transform.parent()->gameObject : nullptr;
  // Called last because it needs the finished objects: the three full-screen layers go in one
  // list, the booster bar in the other.
  HudScale::Attach(canvas, {hud, ui->uiStart, ui->uiPlaying}, {canvas->FindChild("boosterBar")});
}
}  // namespace Scenes
