#pragma once
#include <vector>

#include "levels/Data.hpp"

// A decoded level, the form the board is built from.
struct Level {
  int no = 0;         // not filled by the decoder
  int typeLevel = 0;  // 1 = hidden level, anything else = normal
  std::vector<Data> data;

  Level() = default;
  // Allocates every stick zero-filled at the given capacity.
  Level(int countStick, int capacity);

  static constexpr int kHiddenType = 1;
  bool IsHidden() const { return typeLevel == kHiddenType; }
  int CountStick() const { return static_cast<int>(data.size()); }
  // Length of the first stick array: the level's capacity (all arrays match).
  int Capacity() const;

  bool operator==(const Level&) const = default;
};
