/*
 * Checks the move rules on small boards built by hand, with no game running. A stack lists its
 * hops from bottom to top, so the last entry is the one a move lifts first, and each hop carries a
 * colour and a hidden flag. The tests go from the run on top, through legal and applied moves, to
 * finished sticks, stuck boards and the conversion from level data. Applying a move changes the
 * board in place, so later checks in a test build on the moves before them.
 */
#include <gtest/gtest.h>

#include "rules/rules.hpp"

namespace {

// Board colours are one less than the numbers in level data: 11 there is RED, 10, here. So 0 is a
// real colour on a board, while a 0 in level data ends the stick.
constexpr int RED = 10, BLUE1 = 1, GREEN1 = 5, YELLOW = 11;

RuleHop H(int c) { return {c, false}; }
RuleHop Hidden(int c) { return {c, true}; }

RuleBoard Board(int capacity, std::vector<RuleStack> sticks) { return {capacity, std::move(sticks)}; }

TEST(RulesTopRun, CountsTheVisibleRunOfTheTopColour) {
  struct Case {
    RuleStack stack;
    int run;
  };
  const std::vector<Case> cases = {
      {{H(RED), H(RED), H(BLUE1), H(BLUE1)}, 2},
      {{H(RED), H(BLUE1), H(BLUE1), H(BLUE1)}, 3},
      {{H(RED), H(RED), H(RED), H(RED)}, 4},
      {{Hidden(RED), H(RED), H(RED)}, 2},  // a covered hidden hop ends the run
      {{H(RED), Hidden(RED)}, 0},          // a hidden top gives 0
      {{}, 0},
  };
  for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(Rules::TopRun(cases[i].stack), cases[i].run) << "case " << i;
}

TEST(RulesMove, CarriesAsManyHopsAsFit) {
  // A run of 3 onto a stick with 2 free slots moves 2 and leaves 1.
  RuleBoard b = Board(4, {{H(RED), H(BLUE1), H(BLUE1), H(BLUE1)}, {H(GREEN1), H(BLUE1)}});
  // Room is the capacity less the height, 4 - 2 = 2, and the smaller of run and room moves: min(3,
  // 2) = 2.
  EXPECT_EQ(Rules::Room(b, 1), 2);
  EXPECT_EQ(Rules::MoveCount(b, 0, 1), 2);
  EXPECT_EQ(Rules::ApplyMove(b, 0, 1), 2);
  EXPECT_EQ(b.sticks[0], (RuleStack{H(RED), H(BLUE1)}));
  EXPECT_EQ(b.sticks[1], (RuleStack{H(GREEN1), H(BLUE1), H(BLUE1), H(BLUE1)}));

  // Onto a target with one free slot only one hop moves.
  RuleBoard c = Board(4, {{H(RED), H(BLUE1), H(BLUE1), H(BLUE1)}, {H(GREEN1), H(RED), H(BLUE1)}});
  EXPECT_EQ(Rules::ApplyMove(c, 0, 1), 1);
  EXPECT_EQ(c.sticks[0], (RuleStack{H(RED), H(BLUE1), H(BLUE1)}));

  // The whole run moves onto an empty stick.
  RuleBoard d = Board(4, {{H(RED), H(BLUE1), H(BLUE1), H(BLUE1)}, {}});
  EXPECT_EQ(Rules::ApplyMove(d, 0, 1), 3);
  EXPECT_EQ(d.sticks[0], (RuleStack{H(RED)}));
}

TEST(RulesMove, LegalityFollowsTheTapRules) {
  RuleBoard b = Board(4, {
                             {H(RED), H(BLUE1)},                        // 0
                             {H(GREEN1), H(BLUE1)},                     // 1: same top
                             {H(GREEN1), H(RED)},                       // 2: other top
                             {H(RED), H(GREEN1), H(RED), H(BLUE1)},     // 3: full, same top
                             {H(YELLOW), H(YELLOW), H(YELLOW), H(YELLOW)},  // 4: finished
                             {},                                        // 5: empty
                             {H(RED), Hidden(BLUE1)},                   // 6: hidden top
                         });
  struct Case {
    int from, to;
    bool legal;
  };
  const std::vector<Case> cases = {
      {0, 1, true},  {0, 5, true},  {0, 0, false}, {0, 2, false}, {0, 3, false}, {0, 4, false},
      {4, 5, false},  // a finished stick never moves
      {5, 0, false},  // nothing to lift
      {6, 5, false},  // a hidden top has no run
      {1, 6, true},   // the target's top counts by its real colour
      {0, 7, false},  {-1, 0, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Rules::CanMove(b, c.from, c.to), c.legal) << c.from << " -> " << c.to;
    // ApplyMove edits its argument, so each case works on a copy and the next one still sees the
    // starting board.
    RuleBoard copy = b;
    EXPECT_EQ(Rules::ApplyMove(copy, c.from, c.to) > 0, c.legal) << c.from << " -> " << c.to;
    if (!c.legal) {
      EXPECT_EQ(copy, b) << "an illegal move changed the board";
    }
  }
  // Every legal pair of the board, from first.
  const std::vector<std::pair<int, int>> all = {{0, 1}, {0, 5}, {0, 6}, {1, 0}, {1, 5}, {1, 6},
                                                {2, 5}, {3, 0}, {3, 1}, {3, 5}, {3, 6}};
  // The comparison includes the order. Sticks 4 and 6 give nothing, yet 6 takes from 0, 1 and 3
  // because its hidden top is BLUE1. Stick 3 is full, so it only gives.
  EXPECT_EQ(Rules::LegalMoves(b), all);
}

TEST(RulesMove, RevealsOnlyTheNewTopOfTheSource) {
  RuleBoard b = Board(4, {{Hidden(GREEN1), Hidden(RED), Hidden(RED), H(BLUE1)}, {}, {H(BLUE1)}});
  // Lifting BLUE1 uncovers the upper hidden RED, which loses its flag; the two hops below keep
  // theirs.
  ASSERT_EQ(Rules::ApplyMove(b, 0, 2), 1);
  EXPECT_EQ(b.sticks[0], (RuleStack{Hidden(GREEN1), Hidden(RED), H(RED)}));
  // The revealed RED is a run of one: the covered RED below it is still hidden.
  EXPECT_EQ(Rules::TopRun(b.sticks[0]), 1);
  ASSERT_EQ(Rules::ApplyMove(b, 0, 1), 1);
  EXPECT_EQ(b.sticks[0], (RuleStack{Hidden(GREEN1), H(RED)}));
}

TEST(RulesFinish, AStickIsFinishedWhenFullOfOneRealColour) {
  // Hidden hops count by their real colour here, unlike in TopRun, where they end the run.
  EXPECT_TRUE(Rules::IsFinished(RuleStack{Hidden(RED), Hidden(RED), H(RED), H(RED)}, 4));
  EXPECT_FALSE(Rules::IsFinished(RuleStack{H(RED), H(RED), H(RED)}, 4));
  EXPECT_FALSE(Rules::IsFinished(RuleStack{H(BLUE1), H(RED), H(RED), H(RED)}, 4));
  EXPECT_FALSE(Rules::IsFinished(RuleStack{}, 4));

  // Empty sticks do not keep a board from being complete, but a single partly filled one does.
  EXPECT_TRUE(Rules::IsComplete(Board(3, {{H(RED), H(RED), H(RED)}, {}, {Hidden(BLUE1), H(BLUE1), H(BLUE1)}})));
  EXPECT_FALSE(Rules::IsComplete(Board(3, {{H(RED), H(RED), H(RED)}, {H(BLUE1)}})));
}

TEST(RulesNoMove, MirrorsTheBoardCheck) {
  struct Case {
    const char* name;
    RuleBoard board;
    bool anyMove;
  };
  // This check is looser than LegalMoves: in the first case the only filled stick is finished and
  // cannot move, yet the empty stick alone makes the answer true.
  const std::vector<Case> cases = {
      {"an empty stick always counts as a move", Board(2, {{H(RED), H(RED)}, {}}), true},
      {"same tops, one with room", Board(3, {{H(RED), H(BLUE1)}, {H(GREEN1), H(RED), H(BLUE1)}}), true},
      {"same tops, both full", Board(2, {{H(RED), H(BLUE1)}, {H(GREEN1), H(BLUE1)}, {H(BLUE1), H(RED)}}), false},
      {"different tops, no empty", Board(3, {{H(RED)}, {H(BLUE1)}, {H(GREEN1)}}), false},
      {"a hidden top counts by its real colour", Board(3, {{H(RED), Hidden(BLUE1)}, {H(BLUE1)}}), true},
  };
  for (const Case& c : cases) EXPECT_EQ(Rules::HasAnyMove(c.board), c.anyMove) << c.name;
}

TEST(RulesFromLevel, MapsColourNumbersAndHidesCoveredHops) {
  Level level(3, 4);
  level.data[0].stick = {11, 2, 2, 0};
  level.data[1].stick = {1, 0, 12, 12};  // slots after the first 0 are ignored
  level.typeLevel = Level::kHiddenType;
  auto b = Rules::FromLevel(level);
  ASSERT_TRUE(b);
  EXPECT_EQ(b->capacity, 4);
  // Each number drops by one and the trailing 0 is no hop: 11, 2, 2, 0 becomes 10, 1, 1. The
  // hidden type covers all but the top, even a hop of the same colour as the top.
  EXPECT_EQ(b->sticks[0], (RuleStack{Hidden(RED), Hidden(BLUE1), H(BLUE1)}));
  EXPECT_EQ(b->sticks[1], (RuleStack{H(0)}));
  EXPECT_TRUE(b->sticks[2].empty());

  level.typeLevel = 0;
  b = Rules::FromLevel(level);
  ASSERT_TRUE(b);
  EXPECT_EQ(b->sticks[0], (RuleStack{H(RED), H(BLUE1), H(BLUE1)}));

  // One number that cannot be mapped makes the whole conversion return nothing, rather than a
  // board lacking that hop.
  level.data[2].stick = {13, 0, 0, 0};
  EXPECT_FALSE(Rules::FromLevel(level));
}

}  // namespace
