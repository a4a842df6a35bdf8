/*
 * Reads and writes the flat "ids" list as it stands, neither splitting it into sticks nor checking
 * that its length is a multiple of kGroup.
 */
#include "levels/TempLevel.hpp"

#include "levels/LevelJson.hpp"

std::optional<TempLevel> TempLevel::FromJson(const nlohmann::json& j, std::string& error) {
  if (!j.is_object()) {
    error = "the level is not a JSON object";
    return std::nullopt;
  }
  auto it = j.find("ids");
  TempLevel level;
  if (it == j.end() || !LevelJson::ReadIntArray(*it, level.ids)) {
    error = "\"ids\" is missing or not an array of integers";
    return std::nullopt;
  }
  return level;
}

nlohmann::ordered_json TempLevel::ToJson() const {
  nlohmann::ordered_json j;
  j["ids"] = ids;
  return j;
}
