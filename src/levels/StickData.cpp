/*
 * Converts one stick between its JSON entry and an integer vector; parsing stops at the first
 * problem and names it in `error`, while colours and stick length go unchecked here.
 */
#include "levels/StickData.hpp"

std::optional<StickData> StickData::FromJson(const nlohmann::json& j, std::string& error) {
  if (!j.is_object()) {
    error = "a \"data\" entry is not an object";
    return std::nullopt;
  }
  auto it = j.find("stick");
  if (it == j.end()) {
    error = "a \"data\" entry has no \"stick\"";
    return std::nullopt;
  }
  StickData s;
  if (!LevelJson::ReadIntArray(*it, s.stick)) {
    error = "a \"stick\" is not an array of integers";
    return std::nullopt;
  }
  return s;
}

nlohmann::ordered_json StickData::ToJson() const {
  nlohmann::ordered_json j;
  j["stick"] = stick;
  return j;
}
