#pragma once
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "levels/LevelJson.hpp"

// One stick of the current file layout: {"stick": [colour, ...]}, bottom first.
struct StickData {
  std::vector<int> stick;

  // Reads one "data" entry; nullopt (and `error` set) when it is not an object
  // holding an integer array under "stick".
  static std::optional<StickData> FromJson(const nlohmann::json& j, std::string& error);
  nlohmann::ordered_json ToJson() const;

  bool operator==(const StickData&) const = default;
};
