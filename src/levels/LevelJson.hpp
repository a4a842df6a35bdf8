#pragma once
#include <vector>

#include <nlohmann/json.hpp>

// Strict readers for level files: a wrong type is an error, never a silent 0.
namespace LevelJson {
// False when `value` is not an integer that fits an int.
bool ReadInt(const nlohmann::json& value, int& out);
// False when `value` is not an array of such integers.
bool ReadIntArray(const nlohmann::json& value, std::vector<int>& out);
}  // namespace LevelJson
