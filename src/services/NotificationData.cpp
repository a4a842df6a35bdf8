#include "services/NotificationData.hpp"

#include <limits>

#include <nlohmann/json.hpp>

#include "engine/json_read.hpp"
#include "engine/log.hpp"
#include "engine/prefs.hpp"

NotificationData NotificationData::FromJson(const std::string& text) {
  NotificationData data;
  if (text.empty()) return data;
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    Debug::LogWarning("NotificationData: stored \"notification_data\" is not valid JSON; reading it as an empty list");
    return data;
  }
  if (!j.contains("notificationID")) return data;
  const auto& ids = j["notificationID"];
  if (!ids.is_array()) {
    Debug::LogWarning("NotificationData: \"notificationID\" is not a list; reading it as an empty list");
    return data;
  }
  for (const auto& id : ids) {
    int32_t value = 0;
    if (JsonRead::ToInt(id, value) == JsonRead::Fit::Ok)
      data.notificationID.push_back(value);
    else
      Debug::LogWarning("NotificationData: skipping an identifier that is not a 32-bit integer");
  }
  return data;
}

std::string NotificationData::ToJson() const {
  nlohmann::json j;
  j["notificationID"] = notificationID;
  return j.dump();
}

NotificationData NotificationData::Load() { return FromJson(PlayerPrefs::GetString(kKey)); }

void NotificationData::Save() const { PlayerPrefs::SetString(kKey, ToJson()); }
