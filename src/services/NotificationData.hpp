#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Identifiers of the notifications scheduled and not yet cancelled, kept in
// the settings store as {"notificationID":[17,42]}.
struct NotificationData {
  static constexpr const char* kKey = "notification_data";
  std::vector<int32_t> notificationID;

  // A missing or empty value is an empty list; so is a broken one (logged),
  // so a bad stored value never stops the start.
  static NotificationData Load();
  void Save() const;
  static NotificationData FromJson(const std::string& text);
  std::string ToJson() const;
};
