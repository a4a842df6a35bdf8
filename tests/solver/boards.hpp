#pragma once
#include <vector>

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
