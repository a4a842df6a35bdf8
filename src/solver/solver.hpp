#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "rules/rules.hpp"

namespace solver {

using Move = std::pair<int, int>;  // (from stick, to stick)

// Limits of one search. Node counts keep results identical on every machine;
// the wall-clock limit is for interactive use only (0 = none). A search whose
// cancel flag is raised stops as if out of budget.
struct SolveBudget {
  long maxExpansions = 1'500'000;  // A* states expanded
  long maxDfsNodes = 2'000'000;    // depth-first states entered
  double maxSeconds = 0;
  const std::atomic<bool>* cancel = nullptr;
};

struct SolveResult {
  bool solvable = false;          // `moves` solve the board (replayed through the rules)
  bool provenUnsolvable = false;  // every reachable state was searched
  bool provenShortest = false;    // no shorter solution exists
  std::vector<Move> moves;
  int lowerBound = 0;  // no solution has fewer moves
  long expanded = 0;   // states expanded by all searches
  long stored = 0;         // Solve: states the shortest-path search kept
  size_t storedBytes = 0;  // Solve: bytes it held for them (keys, nodes, their index)
  std::string error;   // set when the board is outside what the solver handles

  bool Decided() const { return solvable || provenUnsolvable; }
};

// Solves boards with full knowledge of hidden hops. The searches move packed
// sticks exactly as the rules core does; every solution they return is
// replayed through the rules core. States are compared up to stick order.
class Solver {
 public:
  static constexpr int kMaxCapacity = 12;
  static constexpr int kMaxSticks = 32;

  // Shortest solution by A*; when the budget runs out, the best solution a
  // depth-first search finds, with provenShortest false.
  static SolveResult Solve(const RuleBoard& board, const SolveBudget& budget = {});
  // Any solution, fast (greedy depth-first); exhaustive when there is none.
  static SolveResult IsSolvable(const RuleBoard& board, const SolveBudget& budget = {});

  // Admissible and consistent: every block above a stick's bottom run must
  // move once, and so must every bottom run beyond what its colour can fill.
  static int LowerBound(const RuleBoard& board);
  // Sorted packed sticks: equal exactly when the boards differ only in stick order.
  static std::vector<std::uint64_t> CanonicalKey(const RuleBoard& board);
  // True when every move is legal and the board ends complete.
  static bool Replay(RuleBoard board, const std::vector<Move>& moves);
  // False (with the reason) for boards the packed state cannot hold.
  static bool Supports(const RuleBoard& board, std::string& why);
  // Colour counts that can never fill whole sticks make a board unsolvable.
  static bool ColorCountsFit(const RuleBoard& board);
};

}  // namespace solver
