/*
 * Converts a level between its JSON file layout and LevelData. Reading stops at the first problem
 * and returns nullopt, so a caller does not get a half-filled level. A missing or null optional
 * key keeps its default, while "data" has to be an array.
 */
#include "levels/LevelData.hpp"

std::optional<LevelData> LevelData::FromJson(const nlohmann::json& j, std::string& error) {
  if (!j.is_object()) {
    error = "the level is not a JSON object";
    return std::nullopt;
  }
  LevelData level;
  if (auto it = j.find("no"); it != j.end() && !it->is_null() && !LevelJson::ReadInt(*it, level.no)) {
    error = "\"no\" is not an integer";
    return std::nullopt;
  }
  if (auto it = j.find("typeLevel");
      it != j.end() && !it->is_null() && !LevelJson::ReadInt(*it, level.typeLevel)) {
    error = "\"typeLevel\" is not an integer";
    return std::nullopt;
  }
  // An absent "rows" stays nullopt, which the decoder treats differently from an empty text.
  if (auto it = j.find("rows"); it != j.end() && !it->is_null()) {
    if (!it->is_string()) {
      error = "\"rows\" is not a text";
      return std::nullopt;
    }
    level.rows = it->get<std::string>();
  }
  auto data = j.find("data");
  if (data == j.end() || !data->is_array()) {
    error = "\"data\" is missing or not an array";
    return std::nullopt;
  }
  for (const auto& entry : *data) {
    auto stick = StickData::FromJson(entry, error);
    if (!stick) return std::nullopt;
    level.data.push_back(std::move(*stick));
  }
  return level;
}

// The ordered JSON type keeps keys in the order they are inserted here, so the order of these
// statements is the order in the file.
nlohmann::ordered_json LevelData::ToJson() const {
  nlohmann::ordered_json j;
  j["no"] = no;
  j["typeLevel"] = typeLevel;
  if (rows) j["rows"] = *rows;
  auto arr = nlohmann::ordered_json::array();
  for (const StickData& s : data) arr.push_back(s.ToJson());
  j["data"] = std::move(arr);
  return j;
}
