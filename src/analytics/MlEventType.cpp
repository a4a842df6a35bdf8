/*
 * Turns milestone values into names and back through one array expanded from ML_EVENT_TYPE_LIST,
 * in which a value's number is its index.
 */
#include "analytics/MlEventType.hpp"

#include <array>

namespace {
constexpr std::array<const char*, kMlEventTypeCount> kNames = {
#define ML_EVENT_TYPE_NAME(name) #name,
    ML_EVENT_TYPE_LIST(ML_EVENT_TYPE_NAME)
#undef ML_EVENT_TYPE_NAME
};
}  // namespace

const char* ToText(ML_EVENT_TYPE value) {
  auto i = static_cast<int>(value);
  if (i < 0 || i >= kMlEventTypeCount) return "";
  return kNames[static_cast<size_t>(i)];
}

std::optional<ML_EVENT_TYPE> MlEventTypeFromName(std::string_view name) {
  // Linear search; the comparison is exact and case-sensitive.
  for (int i = 0; i < kMlEventTypeCount; ++i)
    if (name == kNames[static_cast<size_t>(i)]) return static_cast<ML_EVENT_TYPE>(i);
  return std::nullopt;
}
