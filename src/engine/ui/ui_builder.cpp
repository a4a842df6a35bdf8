/*
 * Builds ready-made UI objects by stacking small steps. CreateRect makes the object and its
 * RectTransform, CreatePanel adds an Image to that, and buttons, input fields and scroll lists
 * start from a panel and add their own component and any text children. Each function returns the
 * outermost object, so callers reach the parts through GetComponent.
 */
#include "engine/ui/ui_builder.hpp"

#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_scaler.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/scroll_list.hpp"
#include "engine/ui/text.hpp"

namespace UI {

ButtonStyle PrimaryButton() { return {}; }

// Starts from the ButtonStyle defaults and changes only colours and outline, so font size, radius
// and edge follow any change to those defaults.
ButtonStyle SecondaryButton() {
  ButtonStyle s;
  s.fill = Color{1, 1, 1, 1};
  s.label = Color::Hex(0x2B2F3A);
  s.outline = Color::Hex(0xD9DCE3);
  s.outlineWidth = 3;
  return s;
}

GameObject* CreateCanvas(const std::string& name, int uiOrder, float matchWidthOrHeight) {
  GameObject* g = GameObject::Create(name);
  g->uiOrder = uiOrder;
  auto* rt = g->AddComponent<RectTransform>();
  // Under StretchAll the size is added to the parent's own, so zero means an exact fill, not an
  // empty rectangle.
  rt->Set(AnchorPreset::StretchAll, {0, 0}, {0, 0});
  g->AddComponent<CanvasScaler>()->matchWidthOrHeight = matchWidthOrHeight;
  g->AddComponent<Canvas>();
  return g;
}

GameObject* CreateRect(GameObject* parent, const std::string& name, AnchorPreset preset, Vec2 pos, Vec2 size) {
  GameObject* g = GameObject::Create(name, parent);
  g->AddComponent<RectTransform>()->Set(preset, pos, size);
  return g;
}

GameObject* CreatePanel(GameObject* parent, const std::string& name, AnchorPreset preset, Vec2 pos, Vec2 size,
                        Color colour, float radius) {
  GameObject* g = CreateRect(parent, name, preset, pos, size);
  auto* img = g->AddComponent<Image>();
  img->color = colour;
  // At radius 0 the Image keeps its own default shape.
  if (radius > 0) img->SetRounded(radius);
  return g;
}

// Covers the parent's rectangle, so it spans the screen only when the parent does.
GameObject* CreateOverlay(GameObject* parent, const std::string& name, Color colour) {
  return CreatePanel(parent, name, AnchorPreset::StretchAll, {0, 0}, {0, 0}, colour);
}

// Word wrap stays on and shrinking off, as Text sets them by default; callers that need otherwise
// change the component afterwards, as the button and input field do.
GameObject* CreateText(GameObject* parent, const std::string& name, const std::string& text, AnchorPreset preset,
                       Vec2 pos, Vec2 size, float fontSize, Color colour, TextAlign align, bool bold) {
  GameObject* g = CreateRect(parent, name, preset, pos, size);
  auto* t = g->AddComponent<Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->color = colour;
  t->alignment = align;
  t->bold = bold;
  return g;
}

GameObject* CreateSprite(GameObject* parent, const std::string& name, AnchorPreset preset, Vec2 pos, Vec2 size,
                         Image::SpriteFn draw, bool raycastTarget) {
  GameObject* g = CreateRect(parent, name, preset, pos, size);
  auto* img = g->AddComponent<Image>();
  img->SetSprite(std::move(draw));
  // Set in both cases, so the argument decides and not the Image default.
  img->raycastTarget = raycastTarget;
  return g;
}

GameObject* CreateButton(GameObject* parent, const std::string& name, const std::string& label, AnchorPreset preset,
                         Vec2 pos, Vec2 size, const ButtonStyle& style, std::function<void()> onClick) {
  GameObject* g = CreatePanel(parent, name, preset, pos, size, style.fill, style.radius);
  auto* img = g->GetComponent<Image>();
  // The edge is a shadow shifted down by style.edge in a shade of the fill, so it follows the
  // button's colour.
  if (style.edge > 0) img->SetShadow({0, style.edge}, style.fill.Shade(-0.28f));
  if (style.outlineWidth > 0) img->SetOutline(style.outlineWidth, style.outline);
  auto* button = g->AddComponent<Button>();
  // An empty std::function tests false, so a button made without a handler gets no listener.
  if (onClick) button->AddListener(std::move(onClick));
  if (!label.empty()) {
    // The label is 24 units narrower than the button, 276 on a button of 300, which leaves a
    // margin beside the text.
    GameObject* t = CreateText(g, "Text", label, AnchorPreset::StretchAll, {0, 0}, {-24, 0}, style.fontSize,
                               style.label, TextAlign::Center, style.bold);
    // A long label or translation gets a smaller font instead of spilling out, down to the minimum
    // size in Text.
    t->GetComponent<Text>()->autoShrink = true;
  }
  return g;
}

GameObject* CreateInputField(GameObject* parent, const std::string& name, const std::string& placeholder,
                             AnchorPreset preset, Vec2 pos, Vec2 size, float fontSize, int characterLimit) {
  GameObject* g = CreatePanel(parent, name, preset, pos, size, Color{1, 1, 1, 1}, 20);
  g->GetComponent<Image>()->SetOutline(3, Color::Hex(0xC9CED8));
  auto* field = g->AddComponent<InputField>();
  field->characterLimit = characterLimit;
  // Both texts share one rectangle, 48 units narrower than the field, with the same font size and
  // alignment, so typed text starts where the placeholder did.
  GameObject* ph = CreateText(g, "Placeholder", placeholder, AnchorPreset::StretchAll, {0, 0}, {-48, 0}, fontSize,
                              Color::Hex(0x9AA0A8), TextAlign::Left);
  GameObject* tx = CreateText(g, "Text", "", AnchorPreset::StretchAll, {0, 0}, {-48, 0}, fontSize,
                              Color::Hex(0x2B2F3A), TextAlign::Left);
  // Without wrapping, long input stays on one line instead of breaking at spaces.
  for (GameObject* child : {ph, tx}) child->GetComponent<Text>()->wordWrap = false;
  // The field works on these two components, so the children must exist before it is wired up.
  field->placeholder = ph->GetComponent<Text>();
  field->textComponent = tx->GetComponent<Text>();
  return g;
}

// The panel's rectangle is the viewport, so its height decides how many rows are live. The list
// comes back empty: the caller still has to set createCell, fillCell and the item count on its
// ScrollList. Callbacks should be in place before the count, since SetItemCount lays out and fills
// at once.
GameObject* CreateScrollList(GameObject* parent, const std::string& name, AnchorPreset preset, Vec2 pos, Vec2 size,
                             float cellHeight, int columns, Color background) {
  GameObject* g = CreatePanel(parent, name, preset, pos, size, background);
  auto* list = g->AddComponent<ScrollList>();
  list->cellHeight = cellHeight;
  list->columns = columns;
  return g;
}

}  // namespace UI
