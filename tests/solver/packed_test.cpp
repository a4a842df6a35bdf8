#include <gtest/gtest.h>

#include "solver/packed.hpp"
#include "solver/search_core.hpp"
#include "levelgen/random.hpp"

namespace {

namespace packed = solver::packed;

// Sticks that exercise every branch of a move: empty, full, finished, one
// colour, hidden hops anywhere (also a hidden top), up to the largest capacity.
RuleStack RandomStick(levelgen::Rng& rng, int capacity) {
  RuleStack s;
  const int len = rng.Below(capacity + 1);
  const int colours = 1 + rng.Below(3);
  const int base = rng.Below(12);
  for (int i = 0; i < len; ++i) s.push_back({(base + rng.Below(colours)) % 12, rng.Below(4) == 0});
  return s;
}

TEST(PackedStick, PacksAndUnpacksEveryHop) {
  levelgen::Rng rng(41);
  for (int trial = 0; trial < 2000; ++trial) {
    const RuleStack s = RandomStick(rng, 1 + rng.Below(12));
    RuleStack back;
    packed::Unpack(packed::Pack(s), back);
    ASSERT_EQ(back, s) << "trial " << trial;
    EXPECT_EQ(packed::Length(packed::Pack(s)), static_cast<int>(s.size()));
  }
}

// Blocks above the bottom run counted hop by hop, as the bound defines them.
int BlocksAboveByHand(const RuleStack& s) {
  size_t i = 0;
  while (i < s.size() && s[i].color == s[0].color) ++i;
  int blocks = 0;
  for (; i < s.size(); ++i)
    if (blocks == 0 || s[i].color != s[i - 1].color || s[i - 1].hidden) ++blocks;
  return blocks;
}

TEST(PackedStick, CountsTheBlocksAboveTheBottomRun) {
  levelgen::Rng rng(7);
  for (int trial = 0; trial < 5000; ++trial) {
    const RuleStack s = RandomStick(rng, 1 + rng.Below(12));
    const packed::Word w = packed::Pack(s);
    ASSERT_EQ(packed::BlocksAbove(w, packed::Length(w)), BlocksAboveByHand(s)) << "trial " << trial;
  }
}

// The facts an expansion reads of every stick, worked out in one pass, are
// those of the separate functions (and so of the rules, checked above).
TEST(PackedStick, FactsInOnePassAgreeWithTheSeparateOnes) {
  levelgen::Rng rng(3);
  int hiddenTop = 0, finished = 0, above = 0;
  for (int trial = 0; trial < 20000; ++trial) {
    const int capacity = 1 + rng.Below(12);
    RuleStack s = RandomStick(rng, capacity);
    if (trial % 7 == 0) s.assign(capacity, {rng.Below(12), rng.Below(3) == 0});  // full of one colour
    const packed::Word w = packed::Pack(s);
    packed::StickInfo info;
    solver::detail::StickStat stat;
    solver::detail::Facts(w, capacity, info, stat);
    const packed::StickInfo want = packed::Describe(w, capacity);
    const solver::detail::StickStat wantStat = solver::detail::Stat(w);
    ASSERT_EQ(info.len, want.len) << "trial " << trial;
    ASSERT_EQ(info.run, want.run) << "trial " << trial;
    ASSERT_EQ(info.color, want.color) << "trial " << trial;
    ASSERT_EQ(info.finished, want.finished) << "trial " << trial;
    ASSERT_EQ(stat.above, wantStat.above) << "trial " << trial;
    ASSERT_EQ(stat.bottom, wantStat.bottom) << "trial " << trial;
    hiddenTop += !s.empty() && s.back().hidden ? 1 : 0;
    finished += want.finished ? 1 : 0;
    above += wantStat.above > 0 ? 1 : 0;
  }
  EXPECT_GT(hiddenTop, 500);
  EXPECT_GT(finished, 500);
  EXPECT_GT(above, 2000);
}

// The solver's inner loop moves packed sticks; a verdict of "unsolvable" is
// only as good as this agreeing with the rules core on every pair.
TEST(PackedStick, MovesExactlyAsTheRules) {
  levelgen::Rng rng(2026);
  int legal = 0, partial = 0, revealed = 0;
  for (int trial = 0; trial < 40000; ++trial) {
    const int capacity = 1 + rng.Below(12);
    RuleBoard board{capacity, {RandomStick(rng, capacity), RandomStick(rng, capacity)}};
    if (rng.Below(3) == 0 && !board.sticks[0].empty() && !board.sticks[1].empty())
      board.sticks[1].back().color = board.sticks[0].back().color;  // make more pairs legal
    const packed::Word a = packed::Pack(board.sticks[0]), b = packed::Pack(board.sticks[1]);
    const int len = static_cast<int>(board.sticks[0].size());
    EXPECT_EQ(packed::TopRun(a, len), Rules::TopRun(board.sticks[0])) << "trial " << trial;
    EXPECT_EQ(packed::Finished(a, len, capacity), Rules::IsFinished(board, 0)) << "trial " << trial;

    packed::Word na = a, nb = b;
    const int count = packed::Move(a, b, capacity, na, nb);
    const int run = Rules::TopRun(board.sticks[0]);
    const bool hiddenBelow = count > 0 && len > count && board.sticks[0][len - count - 1].hidden;
    ASSERT_EQ(count, Rules::ApplyMove(board, 0, 1)) << "trial " << trial;
    if (count == 0) continue;
    ++legal;
    partial += count < run ? 1 : 0;  // the target's room ran out
    revealed += hiddenBelow ? 1 : 0;
    EXPECT_EQ(na, packed::Pack(board.sticks[0])) << "trial " << trial;
    EXPECT_EQ(nb, packed::Pack(board.sticks[1])) << "trial " << trial;
  }
  // The table must reach the interesting cases, not only illegal pairs.
  EXPECT_GT(legal, 3000);
  EXPECT_GT(partial, 100);
  EXPECT_GT(revealed, 300);
}

}  // namespace
