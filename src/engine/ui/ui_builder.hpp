#pragma once
#include <functional>
#include <string>

#include "engine/math.hpp"
#include "engine/renderer.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"

class GameObject;

// Compact construction of screens. Every function returns the new object;
// positions and sizes are canvas units for the given anchor preset.
namespace UI {

struct ButtonStyle {
  Color fill = Color::Hex(0x34C46A);
  Color label{1, 1, 1, 1};
  float fontSize = 48;
  bool bold = true;
  float radius = 32;
  float edge = 6;  // height of the darker bottom edge (0 = flat); shortens while held
  Color outline{0, 0, 0, 0};
  float outlineWidth = 0;
};

ButtonStyle PrimaryButton();
ButtonStyle SecondaryButton();

// A root canvas (Canvas + CanvasScaler + a RectTransform filling the screen).
GameObject* CreateCanvas(const std::string& name, int uiOrder = 0, float matchWidthOrHeight = 0);
// An empty element.
GameObject* CreateRect(GameObject* parent, const std::string& name, AnchorPreset preset, Vec2 pos, Vec2 size);
// A solid (radius 0) or rounded panel.
GameObject* CreatePanel(GameObject* parent, const std::string& name, AnchorPreset preset, Vec2 pos, Vec2 size,
                        Color colour, float radius = 0);
// A full-screen dim that blocks everything below it.
GameObject* CreateOverlay(GameObject* parent, const std::string& name, Color colour = {0, 0, 0, 0.55f});
GameObject* CreateText(GameObject* parent, const std::string& name, const std::string& text, AnchorPreset preset,
                       Vec2 pos, Vec2 size, float fontSize = 36, Color colour = Color::Hex(0x2B2F3A),
                       TextAlign align = TextAlign::Center, bool bold = false);
// A procedurally drawn picture.
GameObject* CreateSprite(GameObject* parent, const std::string& name, AnchorPreset preset, Vec2 pos, Vec2 size,
                         Image::SpriteFn draw, bool raycastTarget = false);
// A rounded button with a centred label child named "Text".
GameObject* CreateButton(GameObject* parent, const std::string& name, const std::string& label, AnchorPreset preset,
                         Vec2 pos, Vec2 size, const ButtonStyle& style = {}, std::function<void()> onClick = {});
// A field with children "Placeholder" and "Text".
GameObject* CreateInputField(GameObject* parent, const std::string& name, const std::string& placeholder,
                             AnchorPreset preset, Vec2 pos, Vec2 size, float fontSize = 40, int characterLimit = 0);
// A recycling list (an Image viewport of `background`, transparent by default).
GameObject* CreateScrollList(GameObject* parent, const std::string& name, AnchorPreset preset, Vec2 pos, Vec2 size,
                             float cellHeight, int columns = 1, Color background = {1, 1, 1, 0});

}  // namespace UI
