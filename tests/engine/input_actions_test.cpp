/*
 * Checks two steps of input handling: spelling names in one standard way, and turning key and pad
 * events into a shared set of navigation actions. Both tests are mostly tables of input and
 * expected result, so a new name or binding is covered by adding a row.
 */
#include <gtest/gtest.h>

#include "engine/input_actions.hpp"

namespace {
TEST(InputActions, NamesAreCanonical) {
  // Case is ignored, as in "ESC" to "Escape". An unknown name, an empty one and a modifier with no
  // key after it must each give an empty string.
  const std::pair<const char*, const char*> keys[] = {
      {"enter", "Return"}, {"ESC", "Escape"}, {"z", "Z"}, {"keypad 5", "Keypad 5"}, {"shift+tab", "Shift+Tab"},
      {"Left", "Left"},    {"f5", "F5"},      {"Nope", ""}, {"", ""},             {"Shift+", ""}};
  for (auto [in, want] : keys) EXPECT_EQ(InputActions::CanonicalKey(in), want) << in;
  EXPECT_EQ(InputActions::CanonicalPadButton("dpadup"), "DPadUp");
  EXPECT_EQ(InputActions::CanonicalPadButton("start"), "Start");
  // A valid key name is still no pad button: the two name sets stay apart.
  EXPECT_EQ(InputActions::CanonicalPadButton("Return"), "");
}

TEST(InputActions, KeysAndPadButtonsMeanTheSame) {
  struct Case {
    InputEvent ev;
    NavAction action;
    // Rows that leave this out expect -1, so a real 0, as from "Keypad 0", stays distinct from no
    // digit.
    int digit = -1;
  };
  using namespace InputActions;
  const Case cases[] = {
      {KeyEvent("Left"), NavAction::Left},         {PadEvent("DPadLeft"), NavAction::Left},
      {KeyEvent("Down"), NavAction::Down},         {PadEvent("DPadDown"), NavAction::Down},
      {KeyEvent("Return"), NavAction::Submit},     {KeyEvent("Keypad Enter"), NavAction::Submit},
      {PadEvent("A"), NavAction::Submit},          {KeyEvent("Escape"), NavAction::Cancel},
      {PadEvent("B"), NavAction::Cancel},          {PadEvent("Start"), NavAction::Menu},
      {KeyEvent("Tab"), NavAction::FocusNext},     {KeyEvent("Shift+Tab"), NavAction::FocusPrevious},
      {PadEvent("RightShoulder"), NavAction::FocusNext}, {KeyEvent("7"), NavAction::Digit, 7},
      {KeyEvent("Keypad 0"), NavAction::Digit, 0}, {KeyEvent("Space"), NavAction::None},
      {KeyEvent("Z"), NavAction::None},            {PadEvent("X"), NavAction::None},
  };
  for (const auto& c : cases) {
    NavInput got = Of(c.ev);
    EXPECT_EQ(got.action, c.action) << c.ev.key;
    EXPECT_EQ(got.digit, c.digit) << c.ev.key;
  }
}
}  // namespace
