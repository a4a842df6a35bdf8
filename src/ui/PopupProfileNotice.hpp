#pragma once
#include <string>

#include "engine/object.hpp"

class Text;

// Tells the player once, at the start that found it, that the stored
// profile could not be used as it was and what the game did instead.
class PopupProfileNotice : public Component {
 public:
  static inline PopupProfileNotice* instance = nullptr;
  GameObject* popupProfileNotice = nullptr;  // the popup (inactive until needed)
  Text* textMessage = nullptr;
  // Editor texts, one per kind of notice.
  std::string textFromBackup;  // "{level}" stands for the level number kept
  std::string textSalvaged;
  std::string textReset;

  void Awake() override;
  void OnDestroy() override;
  void Start() override;
  void ButtonKeepPlaying();
  // The message for the current notice, empty when there is none.
  std::string Message() const;
};
