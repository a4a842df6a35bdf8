/*
 * Shows a one-time message at Start: the kind of notice held by the database picks one of three
 * texts, and the level number is put into it. The notice is cleared only after the popup is
 * activated, so it stays pending when the text is empty or no popup object is set.
 */
#include "ui/PopupProfileNotice.hpp"

#include "engine/log.hpp"
#include "engine/ui/ui.hpp"
#include "profile/Database.hpp"

std::string PopupProfileNotice::Message() const {
  auto* db = Database::instance;
  if (!db) return "";
  std::string text;
  switch (db->profileNotice) {
    case Database::ProfileNotice::None: return "";
    case Database::ProfileNotice::FromBackup: text = textFromBackup; break;
    case Database::ProfileNotice::Salvaged: text = textSalvaged; break;
    case Database::ProfileNotice::Reset: text = textReset; break;
  }
  const std::string token = "{level}";
  // Replaces the first token only; a text without one is used as it is.
  if (auto at = text.find(token); at != std::string::npos)
    text.replace(at, token.size(), std::to_string(db->database.GetLevelShow()));
  return text;
}

void PopupProfileNotice::Awake() { instance = this; }

void PopupProfileNotice::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void PopupProfileNotice::Start() {
  const std::string message = Message();
  if (message.empty() || !popupProfileNotice) return;
  if (textMessage) textMessage->text = message;
  popupProfileNotice->SetActive(true);
  Debug::Log("Database: the player was told the stored profile could not be used as it was");
  // The instance cannot be null here: without a database Message returns an empty string and Start
  // has already left.
  Database::instance->profileNotice = Database::ProfileNotice::None;  // once
}

void PopupProfileNotice::ButtonKeepPlaying() {
  if (popupProfileNotice) popupProfileNotice->SetActive(false);
}
