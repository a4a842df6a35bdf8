/*
 * Answers whether a board can be solved, and in how few moves, by pairing an A* search with a
 * depth-first one. Solve and IsSolvable first let Prepare settle boards that need no search, then
 * run their searches under a Context made from the budget. A found move list goes through Accept,
 * which replays it before reporting it. Solve relies on A* and falls back to a depth-first
 * solution when the budget ends; IsSolvable goes the other way round.
 */
#include "solver/solver.hpp"

#include <algorithm>
#include <array>
#include <unordered_map>

#include "solver/astar.hpp"
#include "solver/dfs.hpp"
#include "solver/search_core.hpp"

namespace solver {
namespace {

using namespace detail;

// Cuts a solution short wherever a later state is one move away.
std::vector<Move> Shorten(const RuleBoard& start, const std::vector<Move>& moves) {
  // states[i] is the key after i moves, so n moves give n + 1 entries, with the start at 0.
  std::vector<std::vector<Word>> states;
  RuleBoard board = start;
  std::vector<Word> key;
  KeyInto(board, key);
  states.push_back(key);
  for (Move m : moves) {
    Rules::ApplyMove(board, m.first, m.second);
    KeyInto(board, key);
    states.push_back(key);
  }
  // Different states may share a hash, so a hit is only a candidate until the full keys are
  // compared.
  std::unordered_multimap<Word, size_t> index;
  for (size_t i = 0; i < states.size(); ++i)
    index.emplace(HashKey(states[i].data(), static_cast<int>(states[i].size())), i);

  std::vector<Move> out;
  board = start;
  size_t at = 0;
  // Greedy walk: take the child that appears latest in the old path. If a child of state 1 equals
  // state 4, one move replaces three and the walk goes on from 4.
  while (at + 1 < states.size()) {
    size_t best = at;
    Move bestMove{-1, -1};
    EachChild(board, key, [&](Move m, const std::vector<Word>& k) {
      auto range = index.equal_range(HashKey(k.data(), static_cast<int>(k.size())));
      for (auto it = range.first; it != range.second; ++it)
        if (it->second > best && states[it->second] == k) {
          best = it->second;
          bestMove = m;
        }
    });
    if (best == at) return moves;  // cannot happen for a valid solution
    // The move was generated on this board, not copied from the old list: states match up to stick
    // order, so after a jump the old stick numbers may no longer fit.
    Rules::ApplyMove(board, bestMove.first, bestMove.second);
    out.push_back(bestMove);
    at = best;
  }
  return out;
}

// A* expansions, then eight times as many depth-first states (each a
// fraction of an expansion's cost), in turns.
constexpr long kTurn = 512;
constexpr long kHelperTurn = 8 * kTurn;

// Runs A* with a plain depth-first search beside it until that finds any
// solution: on a board with none, the depth-first search enters every
// reachable state long before A* has expanded them. Sets
// provenUnsolvable when it does.
AStar::Outcome RunBeside(const RuleBoard& board, Context& ctx, AStar& search, SolveResult& r) {
  Dfs plain(board, ctx, Dfs::Ordering::Plain);
  bool plainLive = true;
  for (;;) {
    const AStar::Outcome outcome = search.Step(kTurn);
    // Only the helper's count is stored here; Solve adds the A* expansions itself.
    if (outcome != AStar::Outcome::Paused) return r.expanded = plain.Entered(), outcome;
    if (!plainLive) continue;
    const Dfs::Outcome o = plain.Step(kHelperTurn);
    // The helper's proof ends both searches. Both counts go in now, because Solve returns on
    // provenUnsolvable before adding its own.
    if (o == Dfs::Outcome::Exhausted) {
      r.provenUnsolvable = true;
      r.expanded = plain.Entered() + search.Expanded();
      return AStar::Outcome::Exhausted;
    }
    // A helper that stops for any other reason, such as finding a solution, is retired and A* goes
    // on alone: a depth-first solution need not be the shortest.
    plainLive = o == Dfs::Outcome::Paused;
  }
}

// Returns true only when a search is needed; otherwise r already holds the answer or the error.
// Supports must come first, since the later checks rely on its ranges. A complete board counts as
// solved in zero moves.
bool Prepare(const RuleBoard& board, SolveResult& r) {
  if (!Solver::Supports(board, r.error)) return false;
  if (!Solver::ColorCountsFit(board)) {
    r.provenUnsolvable = true;
    return false;
  }
  if (Rules::IsComplete(board)) {
    r.solvable = r.provenShortest = true;
    return false;
  }
  return true;
}

// Callers set provenShortest before this call, so a failed replay has to take it back.
void Accept(const RuleBoard& board, std::vector<Move> moves, SolveResult& r) {
  if (Solver::Replay(board, moves)) {
    r.solvable = true;
    r.moves = std::move(moves);
  } else {
    r.error = "internal: a found solution did not replay";
    r.provenShortest = false;
  }
}

}  // namespace

bool Solver::Supports(const RuleBoard& board, std::string& why) {
  if (board.capacity < 1 || board.capacity > kMaxCapacity) {
    why = "capacity " + std::to_string(board.capacity) + " outside 1.." + std::to_string(kMaxCapacity);
    return false;
  }
  if (board.sticks.empty() || static_cast<int>(board.sticks.size()) > kMaxSticks) {
    why = "stick count " + std::to_string(board.sticks.size()) + " outside 1.." + std::to_string(kMaxSticks);
    return false;
  }
  for (const RuleStack& s : board.sticks) {
    if (static_cast<int>(s.size()) > board.capacity) {
      why = "a stick holds more hops than the capacity";
      return false;
    }
    for (const RuleHop& h : s)
      if (h.color < 0 || h.color >= Rules::kColorCount) {
        why = "colour " + std::to_string(h.color) + " outside 0..11";
        return false;
      }
  }
  return true;
}

// With capacity 4, a colour with 8 hops fits and one with 6 does not (6 % 4 = 2); an absent colour
// passes. The capacity test runs before the modulo, so a zero capacity gives false instead of a
// division by zero.
bool Solver::ColorCountsFit(const RuleBoard& board) {
  std::array<int, Rules::kColorCount> total{};
  for (const RuleStack& s : board.sticks)
    for (const RuleHop& h : s)
      if (h.color >= 0 && h.color < Rules::kColorCount) ++total[h.color];
  return std::all_of(total.begin(), total.end(), [&](int t) { return board.capacity > 0 && t % board.capacity == 0; });
}

// An unsupported board gets 0, which says nothing about its solutions.
int Solver::LowerBound(const RuleBoard& board) {
  std::string why;
  if (!Supports(board, why)) return 0;
  Context ctx(board, {});
  return BoundOf(PackAll(board)).Value(ctx);
}

// Does not call Supports itself, so the board must already be within its limits.
std::vector<std::uint64_t> Solver::CanonicalKey(const RuleBoard& board) {
  std::vector<Word> key = PackAll(board);
  SortKey(key);
  return key;
}

// Works on its own copy of the board. ApplyMove returning 0 means the move was refused.
bool Solver::Replay(RuleBoard board, const std::vector<Move>& moves) {
  for (Move m : moves)
    if (Rules::ApplyMove(board, m.first, m.second) == 0) return false;
  return Rules::IsComplete(board);
}

SolveResult Solver::IsSolvable(const RuleBoard& board, const SolveBudget& budget) {
  SolveResult r;
  if (!Prepare(board, r)) return r;
  Context ctx(board, budget);
  r.lowerBound = BoundOf(PackAll(board)).Value(ctx);
  Dfs dfs(board, ctx);
  auto outcome = dfs.Run();
  r.expanded = dfs.Entered();
  if (outcome == Dfs::Outcome::Found) {
    Accept(board, dfs.Moves(), r);
    return r;
  }
  if (outcome == Dfs::Outcome::Exhausted) {
    // Every reachable state was entered (told apart by a 64-bit hash of the
    // stick multiset): searching them all again would only repeat the answer.
    r.provenUnsolvable = true;
    return r;
  }
  // The greedy search wandered off: the exact search may still decide it.
  Context exactCtx(board, budget);
  // Keeps the first search's start time, so a time limit covers both searches together.
  exactCtx.start = ctx.start;
  AStar exact(board, exactCtx);
  auto again = exact.Run();
  r.expanded += exact.Expanded();
  if (again == AStar::Outcome::Exhausted) r.provenUnsolvable = true;
  if (again == AStar::Outcome::Found) Accept(board, MovesAlong(board, exact.Path()), r);
  return r;
}

SolveResult Solver::Solve(const RuleBoard& board, const SolveBudget& budget) {
  SolveResult r;
  if (!Prepare(board, r)) return r;
  Context ctx(board, budget);
  AStar search(board, ctx);
  const AStar::Outcome outcome = RunBeside(board, ctx, search, r);
  r.stored = static_cast<long>(search.States());
  r.storedBytes = search.Bytes();
  // Leaves before the next addition, which would count the A* expansions twice.
  if (r.provenUnsolvable) return r;
  r.expanded += search.Expanded();
  // Also kept when the budget ran out, so a fallback solution can be measured against it.
  r.lowerBound = search.BestF();
  if (outcome == AStar::Outcome::Found) {
    r.provenShortest = true;
    Accept(board, MovesAlong(board, search.Path()), r);
    return r;
  }
  if (outcome == AStar::Outcome::Exhausted) {
    r.provenUnsolvable = true;
    return r;
  }
  // Out of budget: settle for a good solution.
  Context more(board, budget);
  // As in IsSolvable, the clock is not restarted for the second search.
  more.start = ctx.start;
  more.expired = false;
  Dfs dfs(board, more);
  if (dfs.Run() == Dfs::Outcome::Found) Accept(board, Shorten(board, dfs.Moves()), r);
  r.expanded += dfs.Entered();
  return r;
}

}  // namespace solver

