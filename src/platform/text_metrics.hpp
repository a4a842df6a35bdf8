#pragma once
#include <string>

#include "engine/math.hpp"

namespace TextMetrics {
// Code points in a UTF-8 string (continuation bytes are not counted).
inline int CodePoints(const std::string& utf8) {
  int n = 0;
  for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
  return n;
}

// The estimate used where no font is at hand: 0.55 em per code point, one em high.
inline Vec2 Approximate(const std::string& utf8, float size) {
  return {0.55f * size * static_cast<float>(CodePoints(utf8)), size};
}
}  // namespace TextMetrics
