#pragma once
#include <cstdint>
#include <vector>

#include "levelgen/random.hpp"
#include "rules/rules.hpp"

// Sticks bottom first; on a hidden board every hop but each top is covered.
inline RuleBoard Board(int capacity, const std::vector<std::vector<int>>& sticks, bool hidden = false) {
  RuleBoard b{capacity, {}};
  for (const auto& s : sticks) {
    RuleStack stack;
    for (size_t i = 0; i < s.size(); ++i) stack.push_back({s[i], hidden && i + 1 != s.size()});
    b.sticks.push_back(stack);
  }
  return b;
}

// Twelve colours of eight over fourteen sticks, two empty: far more than a
// few states.
inline RuleBoard LargeBoard(std::uint64_t seed) {
  levelgen::Rng rng(seed);
  std::vector<int> hops;
  for (int c = 0; c < 12; ++c) hops.insert(hops.end(), 8, c);
  rng.Shuffle(hops);
  std::vector<std::vector<int>> sticks(14);
  for (size_t i = 0; i < hops.size(); ++i) sticks[i / 8].push_back(hops[i]);
  return Board(8, sticks);
}
