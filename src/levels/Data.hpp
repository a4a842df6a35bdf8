#pragma once
#include <vector>

// One stick of a decoded level: its slots, index 0 = bottom; a colour number
// counted from 1, or 0 for an empty slot. The first 0 ends the stick.
struct Data {
  std::vector<int> stick;

  // Number of hops the stick starts with (leading non-zero slots).
  int CountHops() const;

  bool operator==(const Data&) const = default;
};
