#include "services/NotificationData.hpp"

#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/json_read.hpp"
#include "engine/log.hpp"
#include "engine/prefs.hpp"

NotificationData NotificationData::FromJson(const std::string& text) {
  NotificationData data;
  if (text.empty()) return data;
  auto j = JsonRead::Parse(text, "NotificationData: stored \"notification_data\"");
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

namespace {
// The list's JSON text inside a stored copy of the wrong type: the value of a
// malformed store entry ({"t": ..., "v": ...}), or the value itself.
std::string ListTextOf(const std::string& raw) {
  auto j = nlohmann::json::parse(raw, nullptr, false);
  if (j.is_object() && j.contains("v") && !j.contains("notificationID")) j = j["v"];
  if (j.is_string()) return j.get<std::string>();
  return j.is_discarded() ? raw : j.dump();
}
}  // namespace

NotificationData NotificationData::Load() {
  const std::optional<std::string> raw = PlayerPrefs::GetRaw(kKey);
  if (!raw) return {};
  // A text reads back as itself; any other stored type does not.
  if (PlayerPrefs::HasKey(kKey) && PlayerPrefs::GetString(kKey) == *raw) return FromJson(*raw);
  // Warn, and keep whatever identifiers it still holds so the series they
  // name can be cancelled.
  Debug::LogWarning(std::string("NotificationData: stored \"") + kKey +
                    "\" is not a text; reading the identifiers it holds");
  return FromJson(ListTextOf(*raw));
}

void NotificationData::Save() const { PlayerPrefs::SetString(kKey, ToJson()); }
