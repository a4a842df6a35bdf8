#include "ui/KeyNavigation.hpp"

#include "board/GameManager.hpp"
#include "board/StickManager.hpp"
#include "engine/camera.hpp"
#include "engine/engine.hpp"
#include "engine/input.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/ui_focus.hpp"
#include "engine/ui/ui_raycaster.hpp"
#include "ui/StickCursor.hpp"
#include "ui/UIManager.hpp"

namespace {
const std::string kPadPrefix = "Pad ";
}  // namespace

void KeyNavigation::OnEnable() {
  // The scene's newest one takes the keys (the splash's gives way to the game's).
  instance = this;
  Input::keyHandler = [](const InputEvent& ev) { return instance && instance->HandleKey(ev); };
}

void KeyNavigation::OnDisable() {
  if (instance != this) return;
  instance = nullptr;
  UIFocus::Clear();
}

Button* KeyNavigation::ClickableButton(const std::string& name) {
  for (auto& o : Engine::Objects()) {
    if (o->isDestroyed() || o->name != name || !o->activeInHierarchy()) continue;
    if (Button::IsClickable(o.get())) return o->GetComponent<Button>();
  }
  return nullptr;
}

bool KeyNavigation::HandleKey(const InputEvent& ev) {
  const bool fromPad = ev.kind == InputEvent::Kind::PadButton;
  // A focused text field takes the keyboard for itself (digits, Backspace, Enter, Escape).
  if (!fromPad && InputField::Focused()) return false;
  const std::string binding = fromPad ? kPadPrefix + ev.key : ev.key;
  if (auto it = buttonKeys.find(binding); it != buttonKeys.end()) return UIFocus::Press(ClickableButton(it->second));
  if (binding == submitKey) {
    // With the developer keys Space skips the level (the board reads it); players tap with it.
    if (GameManager::instance && GameManager::instance->devKeys) return false;
    return Navigate({NavAction::Submit}, false);
  }
  return Navigate(InputActions::Of(ev), fromPad);
}

bool KeyNavigation::BoardOpen() const {
  auto* gm = GameManager::instance;
  if (!cursor || !gm || gm->sticks.empty() || !Camera::main) return false;
  if (UIManager::instance && !UIManager::instance->CanClickHop()) return false;
  // A popup's dim (or an input blocker) over the board takes every stick's taps.
  for (StickManager* s : StickCursor::Order())
    if (!UIRaycaster::Pick(s->TapPoint(*Camera::main))) return true;
  return false;
}

bool KeyNavigation::Navigate(const NavInput& in, bool fromPad) {
  switch (in.action) {
    case NavAction::Left:
    case NavAction::Right:
    case NavAction::Up:
    case NavAction::Down: return Move(in.action);
    case NavAction::Submit: return Submit();
    case NavAction::Cancel: return Cancel(fromPad);
    case NavAction::Menu: return BoardOpen() ? UIFocus::Press(ClickableButton(settingsButton)) : Cancel(true);
    case NavAction::FocusNext:
    case NavAction::FocusPrevious:
      if (cursor) cursor->Hide();
      UIFocus::Step(in.action == NavAction::FocusNext ? 1 : -1);
      return true;
    case NavAction::Digit: {
      // 1-9 are the first nine sticks on screen, 0 the tenth.
      const int position = in.digit == 0 ? 9 : in.digit - 1;
      if (!BoardOpen() || position >= static_cast<int>(StickCursor::Order().size())) return false;
      UIFocus::Hide();
      cursor->Select(position);
      cursor->Show();
      return TapStick(cursor->Current());
    }
    case NavAction::None: return false;
  }
  return false;
}

bool KeyNavigation::Move(NavAction action) {
  static const std::map<NavAction, Vec2> directions = {
      {NavAction::Left, {-1, 0}}, {NavAction::Right, {1, 0}}, {NavAction::Up, {0, -1}}, {NavAction::Down, {0, 1}}};
  if (!BoardOpen()) {
    UIFocus::Move(directions.at(action));
    return true;
  }
  // On the board the arrows take the cursor back from the focus ring.
  UIFocus::Hide();
  if (!cursor->Shown()) {
    cursor->Show();  // the first press only shows where the cursor is
    return true;
  }
  if (action == NavAction::Left || action == NavAction::Right) cursor->Step(action == NavAction::Left ? -1 : 1);
  else cursor->StepRow(action == NavAction::Up ? -1 : 1);
  return true;
}

bool KeyNavigation::Submit() {
  if (UIFocus::Shown()) return UIFocus::PressFocused();
  if (!BoardOpen()) return PressFirst(mainButtons);
  // On the start screen too: a tap on the highlighted stick starts the level
  // and lifts its ring, as the mouse's tap on it does.
  if (!cursor->Shown()) {
    cursor->Show();
    return true;
  }
  return TapStick(cursor->Current());
}

bool KeyNavigation::Cancel(bool fromPad) {
  if (!BoardOpen()) return PressFirst(cancelButtons);
  if (!fromPad) return UIFocus::Press(ClickableButton(settingsButton));
  // B on the board goes back: a lifted ring drops onto its own stick.
  auto* gm = GameManager::instance;
  if (gm->cacheIndexTap1 < 0 || gm->cacheIndexTap1 >= static_cast<int>(gm->sticks.size())) return false;
  return TapStick(gm->sticks[static_cast<size_t>(gm->cacheIndexTap1)]);
}

bool KeyNavigation::TapStick(StickManager* stick) {
  if (!stick || !Camera::main) return false;
  // Where a HUD element lies over the stick a tap would press it instead; a key means the stick.
  const Vec2 p = stick->TapPoint(*Camera::main);
  if (UIRaycaster::Pick(p)) return false;
  Engine::HandleTap(p, true);
  return true;
}

bool KeyNavigation::PressFirst(const std::vector<std::string>& names) {
  for (const auto& name : names)
    if (Button* b = ClickableButton(name)) return UIFocus::Press(b);
  return false;
}
