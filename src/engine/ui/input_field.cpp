/*
 * Holds the text of a one-line entry and the single focus shared by all fields. Typed keys,
 * forwarded text and Backspace go through SetText, which cleans, limits, refreshes the display and
 * notifies, in that order.
 */
#include "engine/ui/input_field.hpp"

#include "engine/input.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_raycaster.hpp"

namespace {
// Byte length of the first `n` code points.
size_t PrefixBytes(const std::string& s, int n) {
  size_t i = 0;
  for (int count = 0; i < s.size(); ++i) {
    // Bytes of the form 10xxxxxx continue a UTF-8 character; any other byte starts one. For "éa"
    // and n = 1 the loop passes both bytes of "é" and stops at 2, so a cut never splits a
    // character.
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
      if (count == n) break;
      ++count;
    }
  }
  return i;
}

int CodePoints(const std::string& s) {
  int n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

// One line of text: control characters (new lines, tabs, ...) are dropped.
std::string Printable(const std::string& s) {
  std::string out;
  for (unsigned char c : s)
    if (c >= 0x20 && c != 0x7F) out.push_back(static_cast<char>(c));
  return out;
}
}  // namespace

// Control characters go first, so they don't use up the limit.
std::string InputField::Limited(const std::string& s) const {
  std::string clean = Printable(s);
  if (characterLimit <= 0 || CodePoints(clean) <= characterLimit) return clean;
  return clean.substr(0, PrefixBytes(clean, characterLimit));
}

void InputField::SetTextWithoutNotify(const std::string& s) {
  text_ = Limited(s);
  Refresh();
}

void InputField::SetText(const std::string& s) {
  std::string next = Limited(s);
  // Typing at the limit ends here, without an event.
  if (next == text_) return;
  text_ = std::move(next);
  Refresh();
  onValueChanged.Invoke(text_);
}

void InputField::AppendText(const std::string& utf8) {
  if (!isFocused() || !interactable) return;
  SetText(text_ + utf8);
}

void InputField::Backspace() {
  if (text_.empty()) return;
  // Steps back over continuation bytes to the start of the last character.
  size_t cut = text_.size() - 1;
  while (cut > 0 && (static_cast<unsigned char>(text_[cut]) & 0xC0) == 0x80) --cut;
  SetText(text_.substr(0, cut));
}

void InputField::ActivateInputField() {
  if (isFocused() || !interactable) return;
  // The other field's onEndEdit runs before this one takes the focus.
  if (focused_) focused_->DeactivateInputField();
  focused_ = this;
  beforeEdit_ = text_;
  Refresh();
}

void InputField::DeactivateInputField() {
  if (!isFocused()) return;
  // Cleared before the event, so a handler may focus a field without it being undone here.
  focused_ = nullptr;
  Refresh();
  onEndEdit.Invoke(text_);
}

void InputField::Start() {
  RectTransform::Ensure(gameObject);
  Refresh();
}

void InputField::TypeKeys() {
  std::string typed;
  for (char c = 'A'; c <= 'Z'; ++c)
    if (Input::GetKeyDown(std::string(1, c))) typed.push_back(static_cast<char>(c - 'A' + 'a'));
  for (char c = '0'; c <= '9'; ++c)
    if (Input::GetKeyDown(std::string(1, c)) || Input::GetKeyDown(std::string("Keypad ") + c)) typed.push_back(c);
  if (Input::GetKeyDown("Space")) typed.push_back(' ');
  // A frame's keys go in as one change, in the order tested, not the order pressed.
  if (!typed.empty()) AppendText(typed);
}

void InputField::Update() {
  if (!isFocused()) return;
  if (typeFromKeyNames) TypeKeys();
  if (Input::GetKeyDown("Backspace")) Backspace();
  if (Input::GetKeyDown("Escape")) {
    // Listeners hear the restored text as a change, if it differs, before the edit ends.
    SetText(beforeEdit_);
    DeactivateInputField();
  } else if (Input::GetKeyDown("Return") || Input::GetKeyDown("Keypad Enter")) {
    DeactivateInputField();
  }
}

void InputField::OnDisable() {
  // Hidden mid-edit: drop the focus quietly, the screen holding it is gone.
  if (isFocused()) focused_ = nullptr;
  UIRaycaster::Forget(this);
}

void InputField::OnEnable() { Refresh(); }

void InputField::OnDestroy() {
  // The static pointer would otherwise outlive the field.
  if (isFocused()) focused_ = nullptr;
}

void InputField::Refresh() {
  // The caret exists only in the display, never in text_.
  if (textComponent) textComponent->text = isFocused() ? text_ + "|" : text_;
  if (placeholder && placeholder->gameObject) placeholder->gameObject->SetActive(text_.empty() && !isFocused());
}
