#pragma once
#include <vector>

#include "engine/math.hpp"
#include "engine/object.hpp"

class Button;

// The keyboard focus over buttons: a ring that Tab (or a gamepad's d-pad
// over a popup) moves over the buttons a tap could press now, in reading
// order. The ring is UI state only; pressing the focused button is a tap at
// its centre through the input path, so it cannot tell keys from a mouse.
class UIFocus {
 public:
  // Clickable buttons on screen: top to bottom by rows, each row left to right.
  static std::vector<Button*> Candidates();
  // The focused button while the ring shows (a gone or covered one gives way
  // to the first candidate); nullptr when hidden or nothing is clickable.
  static Button* Focused();
  static bool Shown();
  // Tab and Shift+Tab: next or previous in reading order (wrapping); the
  // first step only shows the ring.
  static void Step(int delta);
  // The nearest candidate in a direction (screen axes, y down); the first move only shows the ring.
  static void Move(Vec2 direction);
  static void Focus(Button* button);
  static bool PressFocused();
  // A tap at the button's centre; false when it is not clickable.
  static bool Press(Button* button);
  static void Hide();
  static void Clear();
};

// Draws the ring around the focused button; put it on a UI root above every
// screen.
class FocusRing : public Component {
 public:
  Color color{0.24f, 0.55f, 0.99f, 1};
  float width = 8;  // canvas units
  float gap = 6;    // canvas units between the button's edge and the ring
  bool RendersUI() const override { return true; }
  void OnRenderUI(RenderContext& ctx) override;
};
