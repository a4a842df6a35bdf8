/*
 * Counts hops up to the first zero, so {3, 3, 0, 5} gives 2.
 */
#include "levels/Data.hpp"

int Data::CountHops() const {
  int n = 0;
  while (n < static_cast<int>(stick.size()) && stick[n] != 0) ++n;
  return n;
}
