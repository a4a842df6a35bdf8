#pragma once
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// The older file layout ("levels/..."): four "ids" per stick, stick after
// stick; within a group the first entry is the top slot, the fourth the bottom.
struct TempLevel {
  std::vector<int> ids;

  static constexpr int kGroup = 4;

  static std::optional<TempLevel> FromJson(const nlohmann::json& j, std::string& error);
  nlohmann::ordered_json ToJson() const;

  bool operator==(const TempLevel&) const = default;
};
