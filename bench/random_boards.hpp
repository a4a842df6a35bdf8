#pragma once
// The random boards the solver and search benches share.
#include <algorithm>
#include <random>
#include <vector>

#include "rules/rules.hpp"

namespace bench {

// Twelve colours of eight shuffled over twelve sticks, two sticks empty:
// the hardest shape the game ships, drawn at random with a fixed seed.
inline std::vector<RuleBoard> RandomBoards(int count) {
  std::mt19937 rng(20261230);
  std::vector<RuleBoard> out;
  for (int n = 0; n < count; ++n) {
    std::vector<int> hops;
    for (int c = 0; c < Rules::kColorCount; ++c) hops.insert(hops.end(), 8, c);
    std::shuffle(hops.begin(), hops.end(), rng);
    RuleBoard b;
    b.capacity = 8;
    b.sticks.resize(14);
    for (size_t i = 0; i < hops.size(); ++i) b.sticks[i / 8].push_back(RuleHop{hops[i], false});
    out.push_back(std::move(b));
  }
  return out;
}

}  // namespace bench
