#pragma once
#include <functional>
#include <string>

#include "engine/ui/ui.hpp"

// Shared look of the game's screens: popups, HUD buttons, badges.
namespace ScreenKit {
constexpr float kBannerHeight = 150;  // the advert strip at the bottom of the canvas
// A popup: a full-screen dim (the returned root, inactive, named `field`)
// holding a white rounded panel (`panel`) that scales in from 0.9.
struct Popup {
  GameObject* root = nullptr;
  GameObject* panel = nullptr;
};
Popup MakePopup(GameObject* canvas, const std::string& field, const std::string& title, Vec2 panelSize);
// A round HUD button with an icon glyph; `name` is the handler it calls.
GameObject* RoundButton(GameObject* parent, const std::string& name, const std::string& glyph, AnchorPreset preset,
                        Vec2 pos, float size, Color fill, std::function<void()> onClick);
// A small count badge on a button; returns its Text.
Text* CountBadge(GameObject* button, const std::string& name);
// The play-triangle badge of advert buttons.
GameObject* AdBadge(GameObject* button, const std::string& name);
// Marks an object as one a game field names (listed by the console's state).
GameObject* Named(GameObject* g);
// Popups pop in when shown.
void PopIn(GameObject* root);
}  // namespace ScreenKit
