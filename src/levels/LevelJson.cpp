/*
 * Turns JSON values into ints and int vectors, giving up on a whole array at the first element
 * that does not fit.
 */
#include "levels/LevelJson.hpp"

#include <cstdint>
#include <limits>

#include "engine/json_read.hpp"

namespace LevelJson {

bool ReadInt(const nlohmann::json& value, int& out) { return JsonRead::ToInt(value, out) == JsonRead::Fit::Ok; }

bool ReadIntArray(const nlohmann::json& value, std::vector<int>& out) {
  if (!value.is_array()) return false;
  out.clear();
  out.reserve(value.size());
  for (const auto& item : value) {
    int v = 0;
    // Elements read before the bad one stay in `out`.
    if (!ReadInt(item, v)) return false;
    out.push_back(v);
  }
  return true;
}

}  // namespace LevelJson
