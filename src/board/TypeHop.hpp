#pragma once
#include <array>
#include <string>

// The twelve hop colours; the value is also the colour table index.
enum class TypeHop { BLACK = 0, BLUE1, BLUE2, BLUE3, BROWN, GREEN1, GREEN2, GREEN3, ORANGE, PINK, RED, YELLOW };

constexpr int kHopColorCount = 12;

inline const char* TypeHopName(TypeHop t) {
  static constexpr std::array<const char*, kHopColorCount> names = {
      "BLACK", "BLUE1", "BLUE2", "BLUE3", "BROWN", "GREEN1", "GREEN2", "GREEN3", "ORANGE", "PINK", "RED", "YELLOW"};
  int i = static_cast<int>(t);
  return (i >= 0 && i < kHopColorCount) ? names[i] : "BLACK";
}
