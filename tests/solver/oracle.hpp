#pragma once
// Plain breadth-first search over every legal move, with no pruning and no
// stick-order folding: slow, but an independent check of the solver.
#include <deque>
#include <optional>
#include <string>
#include <unordered_map>

#include "rules/rules.hpp"

namespace oracle {

inline std::string Key(const RuleBoard& b) {
  std::string k;
  for (const RuleStack& s : b.sticks) {
    for (const RuleHop& h : s) k += static_cast<char>('a' + h.color + (h.hidden ? 16 : 0));
    k += '|';
  }
  return k;
}

// Shortest number of moves, -1 when no solution exists, nullopt past maxStates.
inline std::optional<int> Shortest(const RuleBoard& start, size_t maxStates = 400000) {
  if (Rules::IsComplete(start)) return 0;
  std::unordered_map<std::string, int> dist{{Key(start), 0}};
  std::deque<RuleBoard> queue{start};
  const int n = static_cast<int>(start.sticks.size());
  while (!queue.empty()) {
    RuleBoard b = std::move(queue.front());
    queue.pop_front();
    const int d = dist[Key(b)];
    for (int from = 0; from < n; ++from)
      for (int to = 0; to < n; ++to) {
        if (!Rules::CanMove(b, from, to)) continue;
        RuleBoard next = b;
        Rules::ApplyMove(next, from, to);
        if (Rules::IsComplete(next)) return d + 1;
        if (dist.emplace(Key(next), d + 1).second) {
          if (dist.size() > maxStates) return std::nullopt;
          queue.push_back(std::move(next));
        }
      }
  }
  return -1;
}

}  // namespace oracle
