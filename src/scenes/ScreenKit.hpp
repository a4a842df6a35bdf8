#pragma once
#include <functional>
#include <string>

#include "engine/ui/ui.hpp"

// Shared look of the game's screens: popups, HUD buttons, badges.
namespace ScreenKit {
// The palette of the screens.
inline const Color kInk = Color::Hex(0x2B2F3A);
inline const Color kSoftInk = Color::Hex(0x6B7283);
inline const Color kWhite{1, 1, 1, 1};
inline const Color kGreen = Color::Hex(0x34C46A);
inline const Color kBlue = Color::Hex(0x3D8BFD);
inline const Color kOrange = Color::Hex(0xFF9226);
inline const Color kGold = Color::Hex(0xFFC93B);
// The HUD's menu buttons (settings, level list): a colour of their own, so
// they never read as greyed out.
inline const Color kMenuButton = Color::Hex(0x5B6CD9);
// The diamond glyph of every diamond counter.
inline const Color kGemGlyph = Color::Hex(0x33D6F2);

inline Text* TextOf(GameObject* g) { return g ? g->GetComponent<Text>() : nullptr; }
constexpr float kBannerHeight = 150;  // the advert strip at the bottom of the canvas
// The band of toasts and hints: under the top-right column of buttons
// (which ends at 374), narrower than the gap between the side columns.
constexpr float kHintBandY = 470;
constexpr float kHintBandWidth = 760;
// The one look of short messages (floating texts, the service text, toasts):
// bold white words on a dark pill, one line that shrinks rather than wraps.
constexpr float kMessageFont = 40;
inline const Color kMessagePill{0.15f, 0.16f, 0.2f, 0.88f};
constexpr Vec2 kMessagePadding{36, 18};
constexpr float kMessageWidth = 900;  // the longest line before it shrinks
void StyleMessage(Text& t);
// A popup: a full-screen dim (the returned root, inactive, named `field`)
// holding a white rounded panel (`panel`) that scales in from 0.9.
struct Popup {
  GameObject* root = nullptr;
  GameObject* panel = nullptr;
};
// Whether the board ignores stick taps while a popup is shown.
enum class BoardTaps { Blocked, Kept };
Popup MakePopup(GameObject* canvas, const std::string& field, const std::string& title, Vec2 panelSize, BoardTaps board);
// A round HUD button with an icon glyph; `name` is the handler it calls.
GameObject* RoundButton(GameObject* parent, const std::string& name, const std::string& glyph, AnchorPreset preset,
                        Vec2 pos, float size, Color fill, std::function<void()> onClick);
// A small count badge on a button; returns its Text.
Text* CountBadge(GameObject* button, const std::string& name);
// The play-triangle badge of advert buttons; `outside` moves it off the
// button's corner (for a small button whose glyph fills it).
GameObject* AdBadge(GameObject* button, const std::string& name, bool outside = false);
// Marks an object as one a game field names (listed by the console's state).
GameObject* Named(GameObject* g);
// While `root` is up, a HUD control that `panel` covers only in part is
// hidden (MakePopup's popups have it; a popup on a canvas of its own asks).
void GuardHud(GameObject* root, GameObject* panel);
// Popups pop in when shown.
void PopIn(GameObject* root);
}  // namespace ScreenKit
