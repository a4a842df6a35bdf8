#pragma once
#include <string>

#include "engine/platform.hpp"

// Gamepad buttons by the names every platform reports (SDL's game-controller
// layout: A at the bottom of the face buttons, B on the right).
namespace PadButtons {
inline constexpr const char* A = "A";
inline constexpr const char* B = "B";
inline constexpr const char* X = "X";
inline constexpr const char* Y = "Y";
inline constexpr const char* Back = "Back";
inline constexpr const char* Start = "Start";
inline constexpr const char* LeftShoulder = "LeftShoulder";
inline constexpr const char* RightShoulder = "RightShoulder";
inline constexpr const char* DPadUp = "DPadUp";
inline constexpr const char* DPadDown = "DPadDown";
inline constexpr const char* DPadLeft = "DPadLeft";
inline constexpr const char* DPadRight = "DPadRight";
}  // namespace PadButtons

// What a key or gamepad press means to navigation, whatever platform sent it.
enum class NavAction { None, Left, Right, Up, Down, Submit, Cancel, Menu, FocusNext, FocusPrevious, Digit };

struct NavInput {
  NavAction action = NavAction::None;
  int digit = -1;  // 0..9 for Digit
};

namespace InputActions {
// Arrows and d-pad move, Enter and A submit, Escape and B cancel, Start is the
// menu, Tab and the shoulder buttons move the focus, 0-9 (top row or keypad)
// are digits.
NavInput Of(const InputEvent& ev);
// The canonical name of a keyboard key ("enter" -> "Return", "esc" ->
// "Escape", "z" -> "Z"), "" when no keyboard has it. A "Shift+" prefix is kept.
std::string CanonicalKey(const std::string& name);
// The canonical gamepad button name ("a" -> "A", "dpadleft" -> "DPadLeft"), "" if none.
std::string CanonicalPadButton(const std::string& name);
// A Key or PadButton event from a canonical name (with "Shift+" for keys).
InputEvent KeyEvent(const std::string& canonicalKey);
InputEvent PadEvent(const std::string& canonicalButton);
}  // namespace InputActions
