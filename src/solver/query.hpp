#pragma once
#include <atomic>
#include <memory>

#include "rules/rules.hpp"
#include "solver/solver.hpp"

namespace solver {

enum class Verdict { Unknown, Winnable, Lost };

// Limits of one question. Past `maxStates` searched states the answer is
// Unknown, never a guess; a raised cancel flag ends it the same way.
struct QueryLimits {
  long maxStates = 2'000'000;
  const std::atomic<bool>* cancel = nullptr;
};

struct Advice {
  Verdict verdict = Verdict::Unknown;
  Move move{-1, -1};   // NextMove: the first move of a shortest solution; (-1, -1) when none
  int remaining = -1;  // NextMove: moves of a shortest solution from here, when winnable
  long states = 0;     // states the searches went through
  bool cancelled = false;
};

// A question about one board, answered a slice at a time so that a caller
// can keep it off the frame. NextMove proves a shortest solution; CanWin only
// asks whether any solution exists, which is usually much cheaper.
class Query {
 public:
  enum class Kind { NextMove, CanWin };

  Query(Kind kind, RuleBoard board, QueryLimits limits = {});
  ~Query();
  Query(const Query&) = delete;
  Query& operator=(const Query&) = delete;

  // Searches about `states` more states; true once answered.
  bool Step(long states);
  // Searches for about `seconds` of wall time; true once answered.
  bool StepFor(double seconds);
  bool Done() const;
  const Advice& Result() const;
  Kind kind() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The blocking forms: the whole search on the calling thread.
Advice ShortestNextMove(const RuleBoard& board, const QueryLimits& limits = {});
Advice CanStillWin(const RuleBoard& board, const QueryLimits& limits = {});

}  // namespace solver
