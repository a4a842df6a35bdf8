#pragma once
#include <string>

#include "engine/object.hpp"
#include "engine/ui/ui_event.hpp"

class Text;

// A one-line text entry. A tap (down and up on it) focuses it; while focused,
// characters arrive through AppendText (an app forwarding the platform's text
// input) or, with typeFromKeyNames, from key events named "A".."Z" (typed in
// lower case), "0".."9", "Keypad 0".."Keypad 9" and "Space". The "Backspace"
// key removes the last character, "Return"/"Keypad Enter" ends the edit,
// "Escape" restores the text from before the edit and ends it. A tap anywhere
// else ends the edit too.
class InputField : public Component {
 public:
  UIEvent<const std::string&> onValueChanged;
  UIEvent<const std::string&> onEndEdit;
  int characterLimit = 0;  // in characters (code points); 0 = no limit
  bool interactable = true;
  Text* textComponent = nullptr;  // shows the text (and a caret while focused)
  Text* placeholder = nullptr;    // shown while the text is empty and not focused

  const std::string& text() const { return text_; }
  void SetText(const std::string& s);             // cut to the limit; notifies when changed
  void SetTextWithoutNotify(const std::string& s);
  void AppendText(const std::string& utf8);      // typed characters; ignored when not focused
  void Backspace();

  bool isFocused() const { return focused_ == this; }
  void ActivateInputField();
  void DeactivateInputField();  // ends the edit: onEndEdit with the text
  static InputField* Focused() { return focused_; }
  // An app that forwards real text input turns this off, so keys are not typed twice.
  static inline bool typeFromKeyNames = true;

  void Start() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Refresh();
  void TypeKeys();
  std::string Limited(const std::string& s) const;
  std::string text_;
  std::string beforeEdit_;
  static inline InputField* focused_ = nullptr;
};
