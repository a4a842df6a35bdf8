#include "solver/query.hpp"

#include <algorithm>
#include <chrono>
#include <string>

#include "solver/astar.hpp"
#include "solver/dfs.hpp"
#include "solver/search_core.hpp"

namespace solver {

using detail::AStar;
using detail::Context;
using detail::Dfs;

namespace {

// States one search goes through before the other gets its turn.
constexpr long kQuantum = 512;
// Most boards fall to the plain search within its first few thousand states;
// only then does the bound-ordered one join, for about 2 ms of one core.
constexpr long kPlainHead = 4'096;
constexpr long kGreedyStates = 8'192;

SolveBudget BudgetOf(const QueryLimits& limits) {
  SolveBudget b;
  // The query shares the count between both searches itself.
  b.maxExpansions = b.maxDfsNodes = limits.maxStates;
  b.cancel = limits.cancel;
  return b;
}

}  // namespace

struct Query::Impl {
  Kind kind;
  RuleBoard board;
  QueryLimits limits;
  Context ctx;
  AStar astar;
  // CanWin runs a plain depth-first search (move order) and, once that has
  // not answered quickly, one in the bound's order beside it for a few
  // thousand states: each leads
  // astray on boards where the other goes straight. The plain one alone
  // goes on to the end, so no board costs much more than it would.
  Dfs plain;
  Dfs dfs;
  bool astarLive;
  bool dfsLive;
  bool plainLive;
  bool done = false;
  Advice advice;
  double longestStep = 0;  // seconds, of one Step in StepFor

  Impl(Kind k, RuleBoard b, QueryLimits l)
      : kind(k), board(std::move(b)), limits(l), ctx(board, BudgetOf(l)), astar(board, ctx),
        plain(board, ctx, Dfs::Ordering::Plain), dfs(board, ctx, Dfs::Ordering::Bound),
        astarLive(k == Kind::NextMove), dfsLive(k == Kind::CanWin), plainLive(k == Kind::CanWin) {
    Settle();
  }

  long States() const { return astar.Expanded() + dfs.Entered() + plain.Entered(); }

  void Finish(Verdict v) {
    advice.verdict = v;
    done = true;
  }

  // Boards answered before any search.
  void Settle() {
    std::string why;
    if (!Solver::Supports(board, why)) return Finish(Verdict::Unknown);
    if (!Solver::ColorCountsFit(board)) return Finish(Verdict::Lost);
    if (Rules::IsComplete(board)) {
      advice.remaining = 0;
      return Finish(Verdict::Winnable);
    }
  }

  void Step(long states) {
    while (!done && states > 0) {
      const long left = limits.maxStates - States();
      if (left <= 0) return Finish(Verdict::Unknown);
      const long q = std::min({states, kQuantum, left});
      if (plainLive) StepDfs(plain, plainLive, q);
      if (dfsLive && !done && dfs.Entered() >= kGreedyStates) dfsLive = false;
      if (dfsLive && !done && plain.Entered() >= kPlainHead && States() < limits.maxStates)
        StepDfs(dfs, dfsLive, std::min(q, limits.maxStates - States()));
      if (astarLive && !done && States() < limits.maxStates) StepAStar(std::min(q, limits.maxStates - States()));
      states -= q;
      advice.states = States();
      if (done) return;
      if (ctx.expired) {
        advice.cancelled = true;
        return Finish(Verdict::Unknown);
      }
      if (!dfsLive && !plainLive && !astarLive) return Finish(Verdict::Unknown);
    }
  }

  void StepDfs(Dfs& search, bool& live, long q) {
    switch (search.Step(q)) {
      case Dfs::Outcome::Found:
        // A solution that does not replay proves nothing.
        if (Solver::Replay(board, search.Moves())) return Finish(Verdict::Winnable);
        live = false;
        return;
      case Dfs::Outcome::Exhausted:
        return Finish(Verdict::Lost);
      case Dfs::Outcome::OutOfBudget:
        live = false;
        return;
      case Dfs::Outcome::Paused:
        return;
    }
  }

  void StepAStar(long q) {
    switch (astar.Step(q)) {
      case AStar::Outcome::Found:
        return Found();
      case AStar::Outcome::Exhausted:
        return Finish(Verdict::Lost);
      case AStar::Outcome::OutOfBudget:
        astarLive = false;
        return;
      case AStar::Outcome::Paused:
        return;
    }
  }

  void Found() {
    const std::vector<Move> moves = detail::MovesAlong(board, astar.Path());
    if (moves.empty() || !Solver::Replay(board, moves)) {
      astarLive = false;  // cannot happen for a sound search; never hand out a wrong move
      return;
    }
    advice.move = moves.front();
    advice.remaining = static_cast<int>(moves.size());
    Finish(Verdict::Winnable);
  }
};

Query::Query(Kind kind, RuleBoard board, QueryLimits limits)
    : impl_(std::make_unique<Impl>(kind, std::move(board), limits)) {}

Query::~Query() = default;

bool Query::Step(long states) {
  impl_->Step(states);
  return impl_->done;
}

bool Query::StepFor(double seconds) {
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  // Stops before a step that may no longer fit, judged by the longest step
  // this search has taken; a tenth of the slice is left for the step that
  // answers, which also turns the found path into moves.
  double& longest = impl_->longestStep;
  for (auto before = start; !impl_->done;) {
    impl_->Step(kQuantum / 8);  // the clock is read often enough for 2 ms slices
    const auto now = Clock::now();
    longest = std::max(longest, std::chrono::duration<double>(now - before).count());
    if (std::chrono::duration<double>(now - start).count() + longest >= 0.9 * seconds) break;
    before = now;
  }
  return impl_->done;
}

bool Query::Done() const { return impl_->done; }
const Advice& Query::Result() const { return impl_->advice; }
Query::Kind Query::kind() const { return impl_->kind; }

Advice ShortestNextMove(const RuleBoard& board, const QueryLimits& limits) {
  Query q(Query::Kind::NextMove, board, limits);
  while (!q.Step(1 << 20)) {
  }
  return q.Result();
}

Advice CanStillWin(const RuleBoard& board, const QueryLimits& limits) {
  Query q(Query::Kind::CanWin, board, limits);
  while (!q.Step(1 << 20)) {
  }
  return q.Result();
}

}  // namespace solver
