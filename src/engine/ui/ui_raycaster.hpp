#pragma once
#include "engine/math.hpp"
#include "engine/platform.hpp"

class Button;
class Component;
class GameObject;
class InputField;
class ScrollList;

// The UI's event system. Installed as Input::uiHandler (a Canvas installs it
// when enabled). Pointer-down picks the topmost raycast target under the
// pointer — later roots by uiOrder and later siblings are on top — and
// consumes the event when anything was hit, so a full-screen overlay keeps
// taps from the world. A press is tracked until pointer-up: a Button clicks
// when released over itself; a ScrollList takes drags and the wheel. A
// pointer-up is consumed when it ends a press the UI took.
class UIRaycaster {
 public:
  static void Install();
  static void EnsureInstalled();  // installs when no UI handler is set
  static bool HandleEvent(const InputEvent& ev);

  // Topmost active raycast target at a screen point (window pixels), or nullptr.
  static GameObject* Pick(Vec2 screen);
  static bool IsPointerOverUI(Vec2 screen);
  static bool IsPointerOverUI();  // at Input::mousePosition

  static Button* PressedButton();
  static ScrollList* DraggedList();
  // Drops any reference to `c` (components call this when disabled).
  static void Forget(const Component* c);
  static void Clear();
};
