/*
 * Runs the start screen, the HUD, the settings toggles and the floating messages of the game
 * scene. Start fills the HUD from the profile after Awake has taken the Database pointer. Later
 * handlers change the profile, SoundManager or GameManager first and then redraw the matching
 * widget from the stored value. Restart, replay and Home pass ShowWinInstead before they replace
 * the board, some of them after an advert's callback. ShowStartScreen and ButtonTapToStart swap
 * the two main screens and set isPlaying with them.
 */
#include "ui/UIManager.hpp"
#include "ui/ScreenHelpers.hpp"

#include "engine/prefs.hpp"

#include "ads/AdManager.hpp"
#include "ads/AdPlacements.hpp"
#include "analytics/AppEventTracker.hpp"
#include "analytics/Tracker.hpp"
#include "board/GameManager.hpp"
#include "engine/engine.hpp"
#include "engine/input.hpp"
#include "engine/tween.hpp"
#include "engine/ui/message_slot.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_raycaster.hpp"
#include "profile/Database.hpp"
#include "ui/BoardBlocker.hpp"
#include "ui/MessagePlacement.hpp"
#include "ui/SoundManager.hpp"

namespace {
using ScreenHelpers::Profile;
using ScreenHelpers::Show;
// A null object counts as not active, so unwired scene fields need no check at the call.
bool Active(GameObject* g) { return g && g->activeSelf(); }
constexpr float kTextRise = 200;  // canvas units a floating text rises, where the screen leaves room
}  // namespace

void UIManager::Awake() {
  // The first controller to wake keeps the slot; a second one leaves it alone, and OnDestroy
  // clears it only for its owner.
  if (!instance) instance = this;
  database = Database::instance;
}

void UIManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void UIManager::Start() {
  // Without a database the whole setup is skipped, so Database::instance has to be set before this
  // object's Awake copies it.
  if (!database) return;
  SetTextDiamond();
  // The board keeps the number the player sees (past 1000 it keeps counting
  // while the files loop).
  if (GameManager::instance) GameManager::instance->currentLevelID = Profile().GetLevelShow();
  // The 0 is unused here: with isSelectLevel false the label takes its number from the profile.
  SetTextLevel(false, 0);
  SetUISoundOnOff();
  SetUIHapticOnOff();
  SetupButtonAddStick();
  SetupButtonHint();
  SetupButtonRollBack();
  ResetRewardIngame();
  ApplyColorBlindSymbols();
}

// Sets the level label and opens HUD items as the saved level grows. The item thresholds read the
// profile's level even when an older level was picked from the list, so replaying level 2 at saved
// level 20 keeps the boosters. Only the label and the progress bar follow `selectlevel`.
void UIManager::SetTextLevel(bool isSelectLevel, int selectlevel) {
  GameManager* gm = GameManager::instance;
  const GameData& d = Profile();
  const bool special = gm && gm->isSpecialLevel;
  if (textLevel) {
    if (special) {
      textLevel->text = "LEVEL SPECIAL";
      textLevel->color = Color{0.65882355f, 0.08235294f, 0.52156866f, 1};
    } else {
      textLevel->color = Color{0.29803923f, 0.29803923f, 0.29803923f, 1};
      // The prefix is the name of the label's scene object: an object named "LEVEL" showing 12
      // reads "LEVEL 12", so renaming the object changes what the player sees.
      textLevel->text = textLevel->gameObject->name + " " + std::to_string(isSelectLevel ? selectlevel : d.GetLevelShow());
    }
  }
  const int L = d.level;
  Show(uiTextTapToStart, L > 0);
  Show(uiTextGuide, L == 1);
  Show(btnFreeGem, L > 1);
  Show(goItemAddStick, L > 3);
  Show(goItemRollBack, L > 3);
  Show(goReplay, L > 3);
  Show(goItemShuffle, L > 3);  // the shuffle booster comes with the others
  Show(goRewardStick, L > 3);
  // A picked level is tested by its own number (5 is the first with the bar), otherwise the saved
  // level decides (4 is the first). Special levels hide the bar in both cases.
  Show(levelProgress, !special && (isSelectLevel ? selectlevel > 4 : L > 3));
  const bool hard = gm && gm->isHardLevel;
  Show(goLevelHardCurrent, hard);
  Show(goLevelEasyComplete, hard);
}

void UIManager::CheckTutorial() {
  if (Profile().level == 0) Show(guideHand1, true);
}

// Steps the two-hand guide: the first tap swaps hand 1 for hand 2, the next one hides hand 2. With
// no guide running it just hides hand 2 again, which changes nothing.
void UIManager::ButtonGuide() {
  if (Active(guideHand1)) {
    Show(guideHand1, false);
    Show(guideHand2, true);
  } else {
    Show(guideHand2, false);
  }
}

void UIManager::ButtonTapToStart() {
  isPlaying = true;
  Show(uiStart, false);
  Show(uiPlaying, true);
  if (GameManager::instance) GameManager::instance->TapToStart();
  ResetRewardIngame();
  Tracker::LogEvent_ScreenView("Playing Screen");
}

bool UIManager::CanClickHop() const { return !BoardBlocker::AnyBlocking(); }

bool UIManager::IsMouseOverUI() const { return UIRaycaster::IsPointerOverUI(Input::mousePosition); }

void UIManager::SetTextDiamond() {
  if (textDiamond) textDiamond->text = std::to_string(Profile().diamond);
}

// Adds to the profile and redraws at once, but saves only when the new total is a multiple of 10:
// 38 plus 2 is written, 38 plus 5 stays in memory until another save. This spares a write for each
// small gain.
void UIManager::ApplyDiamondGain(int gem) {
  Profile().diamond += gem;
  SetTextDiamond();
  if (Profile().diamond % 10 == 0) database->SaveData();
}

void UIManager::SetTextDiamondEffect(int gem) { ApplyDiamondGain(gem); }
void UIManager::SetTextAddDiamondEffect(int gem) { ApplyDiamondGain(gem); }

Vec3 UIManager::MessageAnchor() const {
  // The centre of the message area, in canvas units.
  auto* rect = tfText ? RectTransform::Of(tfText->gameObject) : nullptr;
  // Fixed canvas point for a scene without a message area.
  if (!rect) return Vec3{540, 800, 0};
  Rect r = rect->GetCanvasRect();
  // Canvas y grows downwards, so 0.42 lies a little above the middle: an area of 1080 by 1920 at
  // the origin gives (540, 806.4).
  return Vec3{r.x + r.w * 0.5f, r.y + r.h * 0.42f, 0};
}

// Takes a text object from the pool, resets it, claims the single message slot and animates it: a
// quick pop in scale, a rise of one second, and a fade of half a second that begins after
// `timeDelay`. The end of the fade frees the slot and returns the object, so a delay of 1 keeps
// the message for about 1.5 seconds.
void UIManager::ShowText(const std::string& st, Vec3 pos, float timeDelay) {
  // `pos` is a canvas point (x, y); tfText spans the canvas.
  GameObject* obj = Pool::Spawn(prefabTextShow, Vec3{});
  if (!obj) return;
  if (tfText) obj->transform.SetParent(tfText);
  obj->transform.SetAsLastSibling();
  obj->transform.localEulerAngles = {};
  obj->transform.localScale = Vec3::One();
  auto* text = obj->GetComponent<Text>();
  auto* rect = obj->GetComponent<RectTransform>();
  if (!text) return;
  if (rect) rect->anchoredPosition = {pos.x, pos.y};
  // A pooled object may still have tweens from its last use; left running, they would move or fade
  // the new message.
  Tweens::KillTweensOf(text);
  Tweens::KillTweensOf(&obj->transform);
  text->color = Color{1, 1, 1, 1};
  text->outlineColor = Color{0, 0, 0, 1};
  text->text = st;
  // One message at a time: the one on screen gives way to this one, which
  // goes where it covers nothing the player needs.
  auto token = std::make_shared<MessageSlot::Token>(0);
  *token = MessageSlot::Claim([obj, text] {
    // Runs when a newer message takes the slot. The tweens stop before the object goes back to the
    // pool, so none of them writes to it afterwards.
    Tweens::KillTweensOf(text);
    Tweens::KillTweensOf(&obj->transform);
    Pool::Despawn(obj);
  });
  // Place has to run before the start position is read below, since it may move the object; it
  // returns how far the text can rise from there.
  const float rise = MessagePlacement::Place(obj, kTextRise);
  DOScale(obj->transform, Vec3{1.1f, 1.1f, 1}, 0.05f).SetEase(Ease::InCubic).OnComplete([obj] {
    DOScale(obj->transform, 1.f, 0.2f);
  });
  if (rect) {
    Vec2 start = rect->anchoredPosition;
    // Rising means a smaller y: from 800 with a rise of 200 the text ends at 600. The tween is
    // tied to `text`, so KillTweensOf(text) stops it together with the fades.
    Tweens::To<Vec2>([rect] { return rect->anchoredPosition; }, [rect](Vec2 v) { rect->anchoredPosition = v; },
                     Vec2{start.x, start.y - rise}, 1.f)
        .SetEase(Ease::InCubic)
        .SetTarget(text);
  }
  Tweens::To<Color>([text] { return text->color; }, [text](Color c) { text->color = c; }, Color{1, 1, 1, 0}, 0.5f)
      .SetDelay(timeDelay)
      .SetTarget(text);
  // The outline has its own colour and must fade with the face. Both fades share delay and length,
  // so the cleanup hangs on this one alone.
  Tweens::To<Color>([text] { return text->outlineColor; }, [text](Color c) { text->outlineColor = c; }, Color{1, 1, 1, 0}, 0.5f)
      .SetDelay(timeDelay)
      .SetTarget(text)
      .OnComplete([obj, token] {
        MessageSlot::Release(*token);
        Pool::Despawn(obj);
      });
}

std::vector<std::string> UIManager::FloatingTexts() const {
  std::vector<std::string> out;
  if (!tfText) return out;
  // Hidden children are passed over, so only messages now on screen are listed.
  for (auto* c : tfText->children())
    if (c->gameObject->activeSelf())
      if (auto* t = c->gameObject->GetComponent<Text>()) out.push_back(t->text);
  return out;
}

void UIManager::SetupButtonRollBack() {
  if (textBtnRollBack) textBtnRollBack->text = std::to_string(Profile().itemRollBack);
  // The advert icon replaces nothing but marks an empty stock: it shows at exactly 0, when a tap
  // leads to the offer popup.
  Show(iconAdBtnRollBack, Profile().itemRollBack == 0);
}

void UIManager::SetupButtonAddStick() {
  if (textBtnAddStick) textBtnAddStick->text = std::to_string(Profile().itemAddStick);
  Show(iconAdBtnAddStick, Profile().itemAddStick == 0);
}

void UIManager::SetupButtonHint() {
  if (textBtnHint) textBtnHint->text = std::to_string(Profile().itemHint);
  Show(iconAdBtnHint, Profile().itemHint == 0);
}

void UIManager::ShowStartScreen() {
  isPlaying = false;
  Show(uiStart, true);
  Show(uiPlaying, false);
}

void UIManager::BackToStartScreen() { ShowStartScreen(); }

// Every level put on the board from a screen waits on the start screen for
// the tap that starts its clock, as the next level does.
void UIManager::PlayLevel(int levelID, bool isSelect) {
  ShowStartScreen();
  if (GameManager::instance) GameManager::instance->LoadSelectLevel(levelID, isSelect);
}

// What replay and restart do once their advert is over.
void UIManager::ReplayLevel() {
  if (ShowWinInstead()) return;
  ShowStartScreen();
  if (GameManager::instance) GameManager::instance->Restart();
  Tracker::LogEvent("show_full_ad_replay");
  Tracker::LogEvent_ScreenView("Main Screen");
  AppEventTracker::PushEvent_ClickButton("ingame_replay");
}

// The advert's end is checked again: the win screen may come while it plays.
void UIManager::ButtonRestart() {
  if (ShowWinInstead()) return;
  AdManager::Instance()->ShowInterstitialAd([this] { ReplayLevel(); }, AdPlacements::FULL_RESTART);
}

void UIManager::ButtonReplay() {
  if (ShowWinInstead()) return;  // no advert watched for a replay that would not come
  AdManager::Instance()->ShowRewardedAd([this] { ReplayLevel(); }, AdPlacements::RA_REPLAY, [] {});
}

// Returns false and touches nothing unless the board is won. On a win it first hides the popups
// the request may have come from, so they do not stay over the win screen.
bool UIManager::ShowWinInstead() {
  GameManager* gm = GameManager::instance;
  if (!gm || gm->gameState != GameState::WIN) return false;
  for (GameObject* over : {uiSetting, popupListLevel, popupSpecialLevelQuit}) Show(over, false);
  gm->EndGameShow();  // nothing more when it is up already
  return true;
}

// Every second press shows an advert: isShowAds starts false, so the first press goes straight
// home, the second asks for an advert, the third does not. The flag flips as soon as the advert is
// requested, without waiting for its end.
void UIManager::ButtonHome() {
  if (isShowAds) {
    Tracker::LogEvent("show_full_ad_replay");
    AdManager::Instance()->ShowInterstitialAd([this] { RestartGame(); }, AdPlacements::FULL_RESTART);
  } else {
    RestartGame();
  }
  isShowAds = !isShowAds;
}

void UIManager::RestartGame() {
  if (ShowWinInstead()) {
    AppEventTracker::PushEvent_ClickButton("pause_home");
    return;
  }
  // currentLevelID holds the number the player sees, while the loader is passed one less: level 12
  // on screen is reloaded with 11.
  if (GameManager::instance) PlayLevel(GameManager::instance->currentLevelID - 1, true);
  Tracker::LogEvent_ScreenView("Main Screen");
  AppEventTracker::PushEvent_ClickButton("pause_home");
}

void UIManager::ButtonSetting() {
  // In a special level the settings button opens the quit popup instead, and isQuitToSetting
  // records that the request came from here.
  if (GameManager::instance && GameManager::instance->isSpecialLevel) {
    Show(popupSpecialLevelQuit, true);
    isQuitToSetting = true;
    return;
  }
  Show(uiSetting, true);
}

void UIManager::ButtonContinue() { AppEventTracker::PushEvent_ClickButton("pause_home"); }

void UIManager::ButtonSoundOnOff() {
  if (SoundManager::instance) SoundManager::instance->SoundOnOff(!Profile().sound);
  // The picture is redrawn from the profile, so it shows the value SoundOnOff left there, not the
  // one requested.
  SetUISoundOnOff();
}

void UIManager::ButtonMusicOnOff() {
  if (SoundManager::instance) SoundManager::instance->MusicOnOff(!Profile().music);
  AppEventTracker::PushEvent_ClickButton("pause_sound");
}

void UIManager::ButtonHapticOnOff() {
  if (SoundManager::instance) SoundManager::instance->HapticOnOff(!Profile().haptic);
  SetUIHapticOnOff();
  AppEventTracker::PushEvent_ClickButton("pause_haptic");
}

namespace {
// Child 0 is the "on" picture and child 1 the "off" one, so their order in the scene matters. With
// fewer than two children nothing changes.
void ShowToggle(Transform* t, bool on) {
  if (!t || t->children().size() < 2) return;
  t->children()[0]->gameObject->SetActive(on);
  t->children()[1]->gameObject->SetActive(!on);
}
}  // namespace

void UIManager::SetUISoundOnOff() { ShowToggle(uiSoundOnOff, Profile().sound); }
void UIManager::SetUIHapticOnOff() { ShowToggle(uiHapticOnOff, Profile().haptic); }

// Colour-blind symbols are a setting of this device, kept outside the
// profile so the stored profile format stays as it is.
bool UIManager::ColorBlindSymbolsOn() { return PlayerPrefs::GetInt(kColorBlindKey, 0) != 0; }

// Copies the stored setting to the board and to the toggle. Start calls it too, so a new run
// begins with the player's last choice.
void UIManager::ApplyColorBlindSymbols() {
  const bool on = ColorBlindSymbolsOn();
  if (GameManager::instance) GameManager::instance->colorBlindSymbols = on;
  ShowToggle(uiColorBlindOnOff, on);
}

void UIManager::ButtonColorBlindOnOff() {
  PlayerPrefs::SetInt(kColorBlindKey, ColorBlindSymbolsOn() ? 0 : 1);
  ApplyColorBlindSymbols();
}

// The shop covers the screen it was opened from; its Back button restores it.
void UIManager::OnClickShopInMain() {
  AppEventTracker::PushEvent_ClickButton("ingame_shop");
  Show(uiStart, false);
  Show(uiPlaying, false);
}

void UIManager::OnClickShopInSetting() {
  Show(uiSetting, false);
  Show(uiStart, false);
  Show(uiPlaying, false);
}
