#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/input_actions.hpp"
#include "engine/object.hpp"

class Button;
class StickCursor;
class StickManager;

// Keyboard and gamepad play. Every press becomes what a player's tap would
// be: a tap on the highlighted stick, or a tap on a button's centre, through
// the same input path as the mouse, so the board and the screens cannot tell
// the difference. The cursor and the focus ring are UI state only.
class KeyNavigation : public Component {
 public:
  static inline KeyNavigation* instance = nullptr;
  StickCursor* cursor = nullptr;  // absent in a scene without a board
  GameObject* popupControls = nullptr;  // the keys, opened from the settings' Controls row
  // Editor data: which buttons the keys press. A popup's main button (Enter)
  // and its own close or "no thanks" button (Escape); only the top popup's
  // buttons can be clickable, so the first clickable one is the top popup's.
  std::vector<std::string> mainButtons;
  std::vector<std::string> cancelButtons;
  std::string settingsButton = "ButtonSetting";
  std::string submitKey = "Space";  // a second Enter, unless the developer keys take it
  // Key names ("Z") and gamepad buttons ("Pad X") to the button they press.
  std::map<std::string, std::string> buttonKeys;

  void OnEnable() override;
  void OnDisable() override;
  // One key or gamepad press; true when it did something.
  bool HandleKey(const InputEvent& ev);

  // The visible, clickable button of that name, if any.
  static Button* ClickableButton(const std::string& name);

 private:
  bool BoardOpen() const;
  bool Navigate(const NavInput& in, bool fromPad);
  bool Submit();
  bool Cancel(bool fromPad);
  bool Move(NavAction action);
  bool TapStick(StickManager* stick);
  bool PressFirst(const std::vector<std::string>& names);
};
