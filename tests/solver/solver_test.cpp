#include <gtest/gtest.h>

#include <filesystem>

#include "levelgen/checks.hpp"
#include "levelgen/generator.hpp"
#include "levelgen/level_files.hpp"
#include "levelgen/random.hpp"
#include "solver/solver.hpp"
#include "levels/LevelDecoder.hpp"
#include "boards.hpp"
#include "oracle.hpp"

namespace {

using solver::Move;
using solver::SolveBudget;
using solver::Solver;

constexpr int R = 10, B = 1, G = 5, Y = 11;


// Every move must be legal in the rules core and the board must end complete.
void ExpectReplays(const RuleBoard& start, const std::vector<Move>& moves) {
  RuleBoard b = start;
  for (size_t i = 0; i < moves.size(); ++i) {
    ASSERT_TRUE(Rules::CanMove(b, moves[i].first, moves[i].second)) << "move " << i;
    const int count = Rules::MoveCount(b, moves[i].first, moves[i].second);
    ASSERT_EQ(Rules::ApplyMove(b, moves[i].first, moves[i].second), count);
  }
  EXPECT_TRUE(Rules::IsComplete(b));
}

TEST(Solver, FindsKnownShortestSolutions) {
  struct Case {
    const char* name;
    RuleBoard board;
    int shortest;  // -1: unsolvable
  };
  const std::vector<Case> cases = {
      {"already complete", Board(3, {{R, R, R}, {}}), 0},
      {"tutorial", Board(3, {{R, R, B}, {B, B}, {R}}), 2},
      {"swap through an empty stick", Board(2, {{R, B}, {B, R}, {}}), 3},
      {"no move at all", Board(2, {{R, B}, {B, R}}), -1},
      {"three colours, no empty stick", Board(3, {{R, B, G}, {B, G, R}, {G, R, B}}), -1},
      {"colour counts that cannot fill sticks", Board(3, {{R, R, B}, {B, B}, {}}), -1},
      {"interleaved pair", Board(4, {{R, B, R, B}, {B, R, B, R}, {}}), 7},
      {"three colours", Board(4, {{R, B, G, R}, {B, G, R, B}, {G, R, B, G}, {}, {}}), 10},
      // The same visible tops (RED, BLUE1, GREEN1): the covered colours decide.
      {"hidden, covered pairs line up", Board(3, {{B, B, R}, {G, G, B}, {R, R, G}, {}, {}}, true), 4},
      {"hidden, covered colours mixed", Board(3, {{B, G, R}, {B, R, B}, {G, R, G}, {}, {}}, true), 7},
      // Covered hops break runs: the same colours need more moves hidden.
      {"plain runs", Board(4, {{B, R, R, R}, {R, B, B, B}, {}}), 3},
      {"hidden runs", Board(4, {{B, R, R, R}, {R, B, B, B}, {}}, true), 7},
  };
  for (const Case& c : cases) {
    auto r = Solver::Solve(c.board);
    EXPECT_TRUE(r.error.empty()) << c.name;
    if (c.shortest < 0) {
      EXPECT_FALSE(r.solvable) << c.name;
      EXPECT_TRUE(r.provenUnsolvable) << c.name;
      auto quick = Solver::IsSolvable(c.board);
      EXPECT_TRUE(quick.provenUnsolvable) << c.name;
      continue;
    }
    ASSERT_TRUE(r.solvable) << c.name;
    EXPECT_TRUE(r.provenShortest) << c.name;
    EXPECT_EQ(static_cast<int>(r.moves.size()), c.shortest) << c.name;
    EXPECT_LE(Solver::LowerBound(c.board), c.shortest) << c.name;
    ExpectReplays(c.board, r.moves);
    EXPECT_EQ(oracle::Shortest(c.board), c.shortest) << c.name;
  }
}

// Both searches against the shortest length breadth-first search found
// (negative: unsolvable); true when the board is solvable.
bool ExpectAgreesWithTruth(const RuleBoard& board, int truth, int trial) {
  const auto r = Solver::Solve(board);
  const auto quick = Solver::IsSolvable(board);
  if (truth < 0) {
    EXPECT_TRUE(r.provenUnsolvable) << "trial " << trial;
    EXPECT_TRUE(quick.provenUnsolvable) << "trial " << trial;
    return false;
  }
  EXPECT_TRUE(r.provenShortest) << "trial " << trial;
  EXPECT_EQ(static_cast<int>(r.moves.size()), truth) << "trial " << trial;
  EXPECT_LE(Solver::LowerBound(board), truth) << "trial " << trial;
  ExpectReplays(board, r.moves);
  EXPECT_TRUE(quick.solvable) << "trial " << trial;
  ExpectReplays(board, quick.moves);
  return true;
}

// Random small boards, open and hidden, against plain breadth-first search.
TEST(Solver, AgreesWithBreadthFirstSearch) {
  levelgen::Rng rng(12345);
  int solvable = 0, unsolvable = 0;
  for (int trial = 0; trial < 120; ++trial) {
    const int capacity = 3 + rng.Below(2);
    const int colors = 2 + rng.Below(2);
    const int empties = rng.Below(3);
    std::vector<int> hops;
    for (int c = 0; c < colors; ++c) hops.insert(hops.end(), capacity, c * 3);
    rng.Shuffle(hops);
    std::vector<std::vector<int>> sticks(colors);
    for (int i = 0; i < colors * capacity; ++i) sticks[i / capacity].push_back(hops[i]);
    for (int e = 0; e < empties; ++e) sticks.push_back({});
    const RuleBoard board = Board(capacity, sticks, rng.Below(2) == 1);
    const auto truth = oracle::Shortest(board);
    ASSERT_TRUE(truth) << "trial " << trial;
    (ExpectAgreesWithTruth(board, *truth, trial) ? solvable : unsolvable) += 1;
  }
  EXPECT_GT(solvable, 20);
  EXPECT_GT(unsolvable, 5);
}

// Taller sticks, colours that fill two sticks and hidden hops: runs that do
// not fit the target's room (partial moves) and the bound's per-colour part
// come into play, which the smallest boards above rarely reach.
TEST(Solver, AgreesWithBreadthFirstSearchOnTallerSticks) {
  levelgen::Rng rng(9001);
  int solvable = 0, unsolvable = 0, doubled = 0;
  for (int trial = 0; trial < 40; ++trial) {
    const int capacity = 5 + rng.Below(3);
    const int colors = 2 + rng.Below(2);
    const bool twice = colors == 2 && rng.Below(2) == 1;  // one colour fills two sticks
    std::vector<int> hops;
    for (int c = 0; c < colors; ++c) hops.insert(hops.end(), capacity * (twice && c == 0 ? 2 : 1), c * 4 + 1);
    rng.Shuffle(hops);
    const int full = static_cast<int>(hops.size()) / capacity;
    std::vector<std::vector<int>> sticks(full);
    for (size_t i = 0; i < hops.size(); ++i) sticks[i / capacity].push_back(hops[i]);
    for (int e = 0, empties = 1 + rng.Below(2); e < empties; ++e) sticks.push_back({});
    const RuleBoard board = Board(capacity, sticks, rng.Below(3) == 0);
    const auto truth = oracle::Shortest(board);
    if (!truth) continue;  // too big for plain breadth-first search
    doubled += twice ? 1 : 0;
    (ExpectAgreesWithTruth(board, *truth, trial) ? solvable : unsolvable) += 1;
  }
  EXPECT_GT(solvable, 15);
  EXPECT_GT(unsolvable, 3);
  EXPECT_GT(doubled, 3);
}

// Lost boards of twelve colours with thousands of states: A* would expand
// them all, but the depth-first search beside it enters them first and is the
// one that proves the board lost. Breadth-first search agrees.
TEST(Solver, ProvesLargerLostBoardsAsBreadthFirstSearchDoes) {
  for (std::uint64_t seed : {38u, 102u, 132u, 257u, 471u}) {
    const RuleBoard board = LargeBoard(seed);
    ASSERT_EQ(oracle::Shortest(board, 60'000), -1) << "seed " << seed;
    const auto r = Solver::Solve(board);
    EXPECT_TRUE(r.provenUnsolvable) << "seed " << seed;
    EXPECT_FALSE(r.solvable) << "seed " << seed;
    EXPECT_GT(r.expanded, 1000) << "seed " << seed;  // more than A*'s first turn
    EXPECT_TRUE(Solver::IsSolvable(board).provenUnsolvable) << "seed " << seed;
  }
}

// When the greedy search runs out, the check still decides what the exact
// search decides (the level tool's verify must not give up where solve proves).
TEST(Solver, IsSolvableDecidesWhenTheGreedySearchRunsOut) {
  levelgen::Rng rng(777);
  SolveBudget tiny;
  tiny.maxDfsNodes = 1;
  int decidedUnsolvable = 0;
  for (int trial = 0; trial < 60; ++trial) {
    const int capacity = 3, colors = 3, empties = rng.Below(2);
    std::vector<int> hops;
    for (int c = 0; c < colors; ++c) hops.insert(hops.end(), capacity, c * 2);
    rng.Shuffle(hops);
    std::vector<std::vector<int>> sticks(colors);
    for (int i = 0; i < colors * capacity; ++i) sticks[i / capacity].push_back(hops[i]);
    for (int e = 0; e < empties; ++e) sticks.push_back({});
    const RuleBoard board = Board(capacity, sticks, false);
    const auto exact = Solver::Solve(board);
    const auto quick = Solver::IsSolvable(board, tiny);
    ASSERT_TRUE(exact.Decided()) << "trial " << trial;
    EXPECT_EQ(quick.solvable, exact.solvable) << "trial " << trial;
    EXPECT_EQ(quick.provenUnsolvable, exact.provenUnsolvable) << "trial " << trial;
    if (quick.solvable) ExpectReplays(board, quick.moves);
    decidedUnsolvable += quick.provenUnsolvable ? 1 : 0;
  }
  EXPECT_GT(decidedUnsolvable, 3);
}

TEST(Solver, StickOrderDoesNotMatter) {
  const RuleBoard a = Board(4, {{R, B, G, R}, {B, G, R, B}, {G, R, B, G}, {}, {}});
  const RuleBoard b = Board(4, {{}, {G, R, B, G}, {R, B, G, R}, {}, {B, G, R, B}});
  EXPECT_EQ(Solver::CanonicalKey(a), Solver::CanonicalKey(b));
  EXPECT_NE(Solver::CanonicalKey(a), Solver::CanonicalKey(Board(4, {{R, B, G, R}, {B, G, R, B}, {G, R, B, G}, {}, {}}, true)));
  auto ra = Solver::Solve(a), rb = Solver::Solve(b);
  EXPECT_EQ(ra.moves.size(), rb.moves.size());
  ExpectReplays(b, rb.moves);
}

TEST(Solver, FallsBackToAGoodSolutionWhenTheBudgetRunsOut) {
  const RuleBoard board = Board(4, {{R, B, G, Y}, {Y, R, B, G}, {G, Y, R, B}, {B, G, Y, R}, {}, {}});
  SolveBudget tight;
  tight.maxExpansions = 3;
  auto r = Solver::Solve(board, tight);
  ASSERT_TRUE(r.solvable);
  EXPECT_FALSE(r.provenShortest);
  ExpectReplays(board, r.moves);
  auto best = Solver::Solve(board);
  ASSERT_TRUE(best.provenShortest);
  EXPECT_GE(r.moves.size(), best.moves.size());
  EXPECT_LE(r.lowerBound, static_cast<int>(best.moves.size()));
}

TEST(Solver, RefusesBoardsItCannotHold) {
  RuleBoard tall{13, {{}}};
  EXPECT_FALSE(Solver::Solve(tall).error.empty());
  RuleBoard badColour = Board(3, {{12, 12, 12}});
  EXPECT_FALSE(Solver::IsSolvable(badColour).error.empty());
}

// A shortest-path search keeps every state it meets, so the largest level's
// search is the game's memory peak. A state costs its key (4 bytes a stick
// where a stick's 5 bits a hop fit in 32 bits, else 8), a 12-byte node and
// at most four 16-byte index slots, plus a chunk of 1,024 states allocated
// ahead and the index's least size. Keys of full words, or storage that
// doubles as it grows, cost far more on the larger levels.
TEST(Solver, SearchMemoryFollowsTheStatesItKeeps) {
  namespace fs = std::filesystem;
  const fs::path root = fs::path(TINTLOOP_SOURCE_DIR) / "assets";
  constexpr size_t kNode = 12, kSlots = 4 * 16, kAhead = 1024, kLeastIndex = 256 * 16 * 16 + 256 * 64;
  int large = 0;
  for (levelgen::LevelKind kind : {levelgen::LevelKind::Normal, levelgen::LevelKind::Hard}) {
    for (const levelgen::LevelFile& f : levelgen::ListLevelFiles(root / levelgen::KindDir(kind))) {
      auto text = levelgen::ReadText(f.path);
      ASSERT_TRUE(text) << f.path;
      const levelgen::LevelFacts facts = levelgen::CheckText(*text, f.older, f.number, f.kind);
      if (!facts.decoded) continue;
      const auto r = Solver::Solve(facts.board);
      const size_t key = facts.board.sticks.size() * (facts.board.capacity * 5 <= 32 ? 4 : 8);
      const size_t states = static_cast<size_t>(r.stored);
      EXPECT_LE(r.storedBytes, states * (key + kNode + kSlots) + kAhead * (key + kNode) + kLeastIndex)
          << f.path << ", " << states << " states";
      if (states > 4 * kAhead) ++large;
    }
  }
  EXPECT_GT(large, 50) << "the bound only bites on searches much larger than a chunk";
}

TEST(Solver, TheBuiltInLevelIsSolvable) {
  auto board = Rules::FromLevel(LevelDecoder::BuiltIn());
  ASSERT_TRUE(board);
  auto r = Solver::Solve(*board);
  ASSERT_TRUE(r.solvable);
  EXPECT_EQ(r.moves.size(), 2u);
}

}  // namespace
