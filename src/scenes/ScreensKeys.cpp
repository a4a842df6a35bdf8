// Keyboard and gamepad play: which buttons the keys press, the stick cursor
// and the focus ring.
#include "board/GameManager.hpp"
#include "engine/ui/ui.hpp"
#include "engine/ui/ui_focus.hpp"
#include "scenes/ScreenBuilders.hpp"
#include "scenes/ScreenKit.hpp"
#include "sdk/ad_network/LocalAdNetwork.hpp"
#include "sdk/consent.hpp"
#include "ui/KeyNavigation.hpp"
#include "ui/StickCursor.hpp"
#include "ui/UIManager.hpp"

namespace Scenes {
namespace {
constexpr int kFocusRingUiOrder = 31000;  // above every canvas, adverts included
const Color kCursorColor = Color::Hex(0x3D8BFD);
constexpr float kCursorInner = 0.86f;  // world units: just outside a stick's base (0.78)
constexpr float kCursorOuter = 1.f;
constexpr float kRingWidth = 8;  // canvas units
constexpr float kRingGap = 6;
constexpr float kControlsRowY = 1040;  // the settings' row under RESTART LEVEL
constexpr float kLineHeight = 58;

// A row of the controls popup: key names on the left, what they do on the right. Both are text to
// draw and bind nothing, so a key changed in BuildKeyNavigation has to be changed here by hand.
struct ControlLine {
  const char* keys;
  const char* action;
};
const ControlLine kKeyboard[] = {
    {"\u2190 \u2192 \u2191 \u2193", "Move between sticks"},
    {"Enter, Space", "Tap the highlighted stick"},
    {"1 \u2013 9, 0", "Tap stick 1 \u2013 10"},
    {"Z, Backspace", "Undo"},
    {"R", "Replay"},
    {"Tab, Shift+Tab", "Move between buttons"},
    {"Esc", "Close popup / settings"},
};
const ControlLine kGamepad[] = {
    {"D-pad, left stick", "Move"},
    {"A", "Tap"},
    {"B", "Close or go back"},
    {"X", "Undo"},
    {"Y", "Replay"},
    {"LB, RB", "Move between buttons"},
    {"Start", "Settings"},
};

// Draws a heading and its rows from `y` down and returns the y just below the last row, so a
// second list can follow. Taking the array by reference lets N be deduced, so a row added to a
// table needs no count. From 170 the keyboard's seven rows end at 170 + 76 + 7 * 58 = 652; the
// gamepad's list starts at 682 and ends at 1164, inside the 1300 high panel.
template <size_t N>
float ControlList(GameObject* panel, const char* heading, const ControlLine (&lines)[N], float y) {
  using namespace ScreenKit;
  UI::CreateText(panel, std::string(heading), heading, AnchorPreset::TopCenter, {0, y}, {780, 64}, 44, kInk, TextAlign::Left, true);
  y += 76;
  for (const auto& line : lines) {
    // The two columns sit 400 apart, and their half widths, 190 and 210, add up to the same 400:
    // they touch without overlapping, so widening one means moving the other.
    UI::CreateText(panel, "keys", line.keys, AnchorPreset::TopCenter, {-200, y}, {380, kLineHeight}, 36, kInk, TextAlign::Left, true);
    UI::CreateText(panel, "action", line.action, AnchorPreset::TopCenter, {200, y}, {420, kLineHeight}, 32, kSoftInk, TextAlign::Left);
    y += kLineHeight;
  }
  return y;
}

// The keys in a popup, opened from a row of the settings (the settings stay
// under it, so closing it goes back there).
void BuildControls(KeyNavigation& keys) {
  using namespace ScreenKit;
  UIManager* ui = UIManager::instance;
  GameObject* settings = ui && ui->uiSetting ? ui->uiSetting->FindChild("panel") : nullptr;
  // The popup is opened from a settings row and shares the settings' canvas. With no settings
  // panel nothing is built and keys.popupControls stays as it was, so the settings screen has to
  // exist first.
  if (!settings || !ui->uiSetting->transform.parent()) return;
  GameObject* canvas = ui->uiSetting->transform.parent()->gameObject;
  Popup p = MakePopup(canvas, "popupControls", "CONTROLS", {900, 1300}, BoardTaps::Kept);
  keys.popupControls = p.root;
  GameObject* root = p.root;
  float y = ControlList(p.panel, "Keyboard", kKeyboard, 170);
  ControlList(p.panel, "Gamepad", kGamepad, y + 30);
  UI::CreateButton(p.panel, "popupControlsClose", "\u2715", AnchorPreset::TopRight, {-24, 24}, {90, 90}, UI::SecondaryButton(),
                   [root] { root->SetActive(false); });
  GameObject* row = UI::CreateButton(settings, "ButtonControls", "", AnchorPreset::TopCenter, {0, kControlsRowY}, {640, 110},
                                     UI::SecondaryButton(), [root] { root->SetActive(true); });
  UI::CreateText(row, "label", "Controls", AnchorPreset::MiddleLeft, {40, 0}, {360, 80}, 44, kInk, TextAlign::Left, true);
  UI::CreateText(row, "icon", "\u2328", AnchorPreset::MiddleRight, {-40, 0}, {90, 80}, 48, kSoftInk, TextAlign::Center, true);
}
}  // namespace

// Sets up KeyNavigation, then the stick cursor and the controls popup when there is a board, then
// the focus ring. The game manager and the settings are looked up once, here, so both must be
// built by now to be wired.
void BuildKeyNavigation(bool withBoard) {
  GameObject* g = GameObject::Create("KeyNavigation");
  auto* keys = g->AddComponent<KeyNavigation>();
  // Buttons are named as text, matching the names their builders give them, such as
  // ButtonNextLevel. Renaming a button there and not here leaves the key without its target. A
  // name in both lists, as popupControlsClose is, answers to either kind of key.
  keys->mainButtons = {"ButtonContinue",       "ButtonNextLevel",        "OnClickClaimReward",
                       "OnClickRetry",         "OnClickWatchFreeItem",   "ButtonWatchAdFreeGem",
                       "OnClickBackToCurrentLevel", "OnClickPlaySpecialLevel", "ButtonKeepPlaying",
                       "btnBackShop",          "OnClickOK",              "Retry",
                       "popupControlsClose",
                       sdk::LocalConsent::kAcceptButton};
  keys->cancelButtons = {"ButtonContinue",       "OnClickClaimReward",     "ButtonNoThankPopupItem",
                         "popupFreeGemClose",    "popupListLevelClose",    "OnClickSkipSpecialLevel",
                         "ButtonKeepPlaying",    "popupSkinPickerClose",   "OnClickBack",
                         "btnBackShop",          "CheatManagerClose",      "ButtonCloseRating",
                         "popupControlsClose",
                         sdk::LocalAdNetwork::kCloseButtonName};
  keys->buttonKeys = {{"Z", "ButtonItemRollBack"}, {"Backspace", "ButtonItemRollBack"}, {"Pad X", "ButtonItemRollBack"},
                      {"R", "ButtonReplay"},       {"Pad Y", "ButtonReplay"},
                      {"H", "ButtonItemHint"},     {"Pad Back", "ButtonItemHint"}};
  if (withBoard) {
    GameObject* c = GameObject::Create("StickCursor");
    keys->cursor = c->AddComponent<StickCursor>();
    keys->cursor->color = kCursorColor;
    keys->cursor->innerRadius = kCursorInner;
    keys->cursor->outerRadius = kCursorOuter;
    // A new board's highlight starts on its first stick, not where the last board's was.
    if (GameManager* gm = GameManager::instance)
      gm->onBoardBuilt = [] {
        // Looked up when the board is built, not captured, so a cursor that is gone by then is
        // skipped.
        if (StickCursor::instance) StickCursor::instance->Select(0);
      };
    BuildControls(*keys);
  }
  GameObject* ring = GameObject::Create("FocusRing");
  ring->uiOrder = kFocusRingUiOrder;
  auto* focus = ring->AddComponent<FocusRing>();
  focus->color = kCursorColor;
  focus->width = kRingWidth;
  focus->gap = kRingGap;
}
}  // namespace Scenes
