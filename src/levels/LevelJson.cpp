#include "levels/LevelJson.hpp"

#include <cstdint>
#include <limits>

namespace LevelJson {

bool ReadInt(const nlohmann::json& value, int& out) {
  if (value.is_number_unsigned()) {
    auto v = value.get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
    out = static_cast<int>(v);
    return true;
  }
  if (!value.is_number_integer()) return false;
  auto v = value.get<std::int64_t>();
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
  out = static_cast<int>(v);
  return true;
}

bool ReadIntArray(const nlohmann::json& value, std::vector<int>& out) {
  if (!value.is_array()) return false;
  out.clear();
  out.reserve(value.size());
  for (const auto& item : value) {
    int v = 0;
    if (!ReadInt(item, v)) return false;
    out.push_back(v);
  }
  return true;
}

}  // namespace LevelJson
