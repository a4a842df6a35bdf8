/*
 * Translates between key or button names and navigation actions. Of turns an incoming event into
 * an action, matching names exactly. The Canonical functions accept loosely written names and
 * return the listed spelling, which KeyEvent and PadEvent then turn into events that Of
 * understands.
 */
#include "engine/input_actions.hpp"

#include <algorithm>
#include <cctype>
#include <vector>

namespace {
const std::string kShift = "Shift+";

// std::tolower needs a value in unsigned char range, hence the parameter type of the lambda.
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// Key names as the desktop front end reports them (SDL's names); the web
// front end maps its key codes onto the same names.
const std::vector<std::string>& KeyNames() {
  // Built on the first call and kept. A key missing from this list has no canonical name, even if
  // an event can carry it.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n = {"Return", "Escape", "Tab", "Backspace", "Space", "Left", "Right", "Up", "Down",
                                  "Delete", "Insert", "Home", "End", "PageUp", "PageDown", "Keypad Enter"};
    for (char c = 'A'; c <= 'Z'; ++c) n.push_back(std::string(1, c));
    for (char c = '0'; c <= '9'; ++c) {
      n.push_back(std::string(1, c));
      n.push_back(std::string("Keypad ") + c);
    }
    for (int i = 1; i <= 12; ++i) n.push_back("F" + std::to_string(i));
    return n;
  }();
  return names;
}

const std::vector<std::string>& PadNames() {
  using namespace PadButtons;
  // Wider than what FromPad acts on: X, Y, Back, Guide and the stick presses are valid names but
  // give no action.
  static const std::vector<std::string> names = {A,     B,     X,           Y,           Back,
                                                 Start, "Guide", LeftShoulder, RightShoulder, "LeftStick",
                                                 "RightStick", DPadUp, DPadDown, DPadLeft, DPadRight};
  return names;
}

// Ignores case in the comparison but returns the spelling from the list, or an empty string when
// nothing matches.
std::string Find(const std::vector<std::string>& names, const std::string& name) {
  const std::string want = Lower(name);
  for (const auto& n : names)
    if (Lower(n) == want) return n;
  return "";
}

NavInput FromKey(const InputEvent& ev) {
  const std::string& k = ev.key;
  if (k == "Left") return {NavAction::Left};
  if (k == "Right") return {NavAction::Right};
  if (k == "Up") return {NavAction::Up};
  if (k == "Down") return {NavAction::Down};
  if (k == "Return" || k == "Keypad Enter") return {NavAction::Submit};
  if (k == "Escape") return {NavAction::Cancel};
  // The only key here for which Shift changes the action.
  if (k == "Tab") return {ev.shift ? NavAction::FocusPrevious : NavAction::FocusNext};
  // "Keypad 7" is cut to "7", so both rows of digits share the test below. "Keypad Enter" has
  // already returned as Submit.
  std::string digit = k.rfind("Keypad ", 0) == 0 ? k.substr(7) : k;
  // The length test keeps out names such as "F1"; the character '7' minus '0' gives 7.
  if (digit.size() == 1 && std::isdigit(static_cast<unsigned char>(digit[0]))) return {NavAction::Digit, digit[0] - '0'};
  return {};
}

NavInput FromPad(const std::string& b) {
  using namespace PadButtons;
  if (b == DPadLeft) return {NavAction::Left};
  if (b == DPadRight) return {NavAction::Right};
  if (b == DPadUp) return {NavAction::Up};
  if (b == DPadDown) return {NavAction::Down};
  if (b == A) return {NavAction::Submit};
  if (b == B) return {NavAction::Cancel};
  if (b == Start) return {NavAction::Menu};
  if (b == RightShoulder) return {NavAction::FocusNext};
  if (b == LeftShoulder) return {NavAction::FocusPrevious};
  return {};
}
}  // namespace

namespace InputActions {
NavInput Of(const InputEvent& ev) {
  if (ev.kind == InputEvent::Kind::Key) return FromKey(ev);
  if (ev.kind == InputEvent::Kind::PadButton) return FromPad(ev.key);
  return {};
}

std::string CanonicalKey(const std::string& name) {
  std::string rest = name;
  std::string prefix;
  // The prefix matches in any case and is put back in its fixed spelling: "shift+esc" becomes
  // "Shift+Escape".
  if (Lower(rest).rfind(Lower(kShift), 0) == 0) {
    prefix = kShift;
    rest = rest.substr(kShift.size());
  }
  const std::string lower = Lower(rest);
  // Aliases are replaced before the lookup, since the list holds only "Return" and "Escape".
  if (lower == "enter") rest = "Return";
  else if (lower == "esc") rest = "Escape";
  std::string found = Find(KeyNames(), rest);
  // An unknown key must give an empty string even with a prefix, not a bare "Shift+".
  return found.empty() ? "" : prefix + found;
}

std::string CanonicalPadButton(const std::string& name) { return Find(PadNames(), name); }

InputEvent KeyEvent(const std::string& canonicalKey) {
  InputEvent e;
  e.kind = InputEvent::Kind::Key;
  e.key = canonicalKey;
  // Shift travels as a flag, not in the name: "Shift+Tab" becomes key "Tab" with shift set, which
  // Of reads as FocusPrevious. The match is case-sensitive, so the name should come from
  // CanonicalKey.
  if (e.key.rfind(kShift, 0) == 0) {
    e.shift = true;
    e.key = e.key.substr(kShift.size());
  }
  return e;
}

InputEvent PadEvent(const std::string& canonicalButton) {
  InputEvent e;
  e.kind = InputEvent::Kind::PadButton;
  e.key = canonicalButton;
  return e;
}
}  // namespace InputActions
