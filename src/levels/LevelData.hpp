#pragma once
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "levels/StickData.hpp"

// The current file layout of a level ("Level2Step/..." and "SpecialLevel/...").
struct LevelData {
  int no = 0;
  int typeLevel = 0;
  std::optional<std::string> rows;  // "4,3": sticks per row, front row first
  std::vector<StickData> data;

  // Reads the parsed file; nullopt (and `error` set) on a missing or mistyped key.
  static std::optional<LevelData> FromJson(const nlohmann::json& j, std::string& error);
  // Only the keys the game reads, in file order: "no", "typeLevel", "rows", "data".
  nlohmann::ordered_json ToJson() const;

  bool operator==(const LevelData&) const = default;
};
