/*
 * Builds a level of equally long, empty sticks, treating negative sizes as zero.
 */
#include "levels/Level.hpp"

#include <algorithm>

Level::Level(int countStick, int capacity) {
  data.resize(std::max(0, countStick));
  for (Data& d : data) d.stick.assign(std::max(0, capacity), 0);
}

int Level::Capacity() const {
  return data.empty() ? 0 : static_cast<int>(data.front().stick.size());
}
