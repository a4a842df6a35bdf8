/*
 * Checks the solver's board queries against plain breadth-first search, first by direct calls and
 * then through a runner that answers by callback. Random small boards are paired with their true
 * shortest length, and verdicts, moves and remaining counts are compared with it under default
 * limits, tiny budgets and sliced stepping. The runner tests run once on a worker thread and once
 * in time slices. Their answers wait on the dispatcher until it is drained, so a test asks, pumps
 * both queues and then looks at what its callbacks captured.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <optional>

#include "engine/background.hpp"
#include "engine/dispatcher.hpp"
#include "levelgen/random.hpp"
#include "boards.hpp"
#include "oracle.hpp"
#include "solver/query.hpp"
#include "solver/search_runner.hpp"

namespace {

using solver::Advice;
using solver::Query;
using solver::QueryLimits;
using solver::Verdict;


// Small random boards, open and hidden, with the breadth-first truth.
struct Truth {
  RuleBoard board;
  int shortest;  // -1: no solution
};

std::vector<Truth> SmallBoards(std::uint64_t seed, int count) {
  levelgen::Rng rng(seed);
  std::vector<Truth> out;
  while (static_cast<int>(out.size()) < count) {
    const int capacity = 3 + rng.Below(2), colors = 2 + rng.Below(2), empties = rng.Below(3);
    std::vector<int> hops;
    // Each colour gets exactly one stick's worth of hops; three colours give the ids 1, 4 and 7.
    for (int c = 0; c < colors; ++c) hops.insert(hops.end(), capacity, c * 3 + 1);
    rng.Shuffle(hops);
    std::vector<std::vector<int>> sticks(colors);
    // Deals the shuffled hops into full sticks: at capacity 3, hops 0 to 2 go to stick 0 and 3 to
    // 5 to stick 1.
    for (int i = 0; i < colors * capacity; ++i) sticks[i / capacity].push_back(hops[i]);
    for (int e = 0; e < empties; ++e) sticks.push_back({});
    RuleBoard board = Board(capacity, sticks, rng.Below(2) == 1);
    const auto truth = oracle::Shortest(board);
    // An optional holding -1 still counts as set, so lost boards are kept; only boards past the
    // oracle's state limit are dropped, and the loop draws another.
    if (truth) out.push_back({std::move(board), *truth});
  }
  return out;
}

// A verdict may be Unknown; when it is not, it is the truth.
void ExpectNeverWrong(const Advice& a, const Truth& t, int trial) {
  if (a.verdict == Verdict::Unknown) return;
  EXPECT_EQ(a.verdict, t.shortest < 0 ? Verdict::Lost : Verdict::Winnable) << "trial " << trial;
}

// The next move of a shortest solution: legal, one move closer, and the
// remaining count is the breadth-first length.
TEST(Query, NextMoveLiesOnAShortestSolution) {
  int winnable = 0, lost = 0;
  const auto boards = SmallBoards(4242, 120);
  for (size_t i = 0; i < boards.size(); ++i) {
    const Truth& t = boards[i];
    const Advice a = solver::ShortestNextMove(t.board);
    if (t.shortest < 0) {
      EXPECT_EQ(a.verdict, Verdict::Lost) << "trial " << i;
      EXPECT_EQ(a.move.first, -1) << "trial " << i;
      ++lost;
      continue;
    }
    ASSERT_EQ(a.verdict, Verdict::Winnable) << "trial " << i;
    EXPECT_EQ(a.remaining, t.shortest) << "trial " << i;
    // A complete board has no next move to check.
    if (t.shortest == 0) continue;
    ASSERT_TRUE(Rules::CanMove(t.board, a.move.first, a.move.second)) << "trial " << i;
    RuleBoard next = t.board;
    Rules::ApplyMove(next, a.move.first, a.move.second);
    // Several first moves can be equally short, so the test asks only that the distance drops by
    // one, say from 5 to 4, and not for one particular move.
    EXPECT_EQ(oracle::Shortest(next), t.shortest - 1) << "trial " << i;
    ++winnable;
  }
  // Guards against a random set so one-sided that one of the branches is barely tested.
  EXPECT_GT(winnable, 40);
  EXPECT_GT(lost, 10);
}

TEST(Query, CanStillWinAgreesWithBreadthFirstSearch) {
  const auto boards = SmallBoards(99, 120);
  for (size_t i = 0; i < boards.size(); ++i) {
    const Advice a = solver::CanStillWin(boards[i].board);
    // ExpectNeverWrong lets Unknown pass, so this line is what demands a decision under the
    // default limits.
    ASSERT_NE(a.verdict, Verdict::Unknown) << "trial " << i;
    ExpectNeverWrong(a, boards[i], static_cast<int>(i));
  }
}

TEST(Query, BoardsDecidedBeforeAnySearch) {
  const Advice done = solver::ShortestNextMove(Board(3, {{1, 1, 1}, {}}));
  EXPECT_EQ(done.verdict, Verdict::Winnable);
  EXPECT_EQ(done.remaining, 0);
  EXPECT_EQ(done.move.first, -1);
  // Colour 1 has two hops, which can never fill a stick of three.
  EXPECT_EQ(solver::CanStillWin(Board(3, {{1, 1, 2}, {2, 2}, {}})).verdict, Verdict::Lost);  // counts cannot fill sticks
  EXPECT_EQ(solver::CanStillWin(Board(3, {{1, 1, 1, 1}, {}})).verdict, Verdict::Unknown);  // more hops than room
}

// Out of budget the answer is Unknown, never a guess either way.
TEST(Query, ABudgetTooSmallSaysUnknownNeverWrong) {
  const auto boards = SmallBoards(7, 80);
  int unknown = 0;
  for (long budget : {1L, 3L, 20L, 200L}) {
    for (size_t i = 0; i < boards.size(); ++i) {
      QueryLimits limits;
      limits.maxStates = budget;
      const Advice next = solver::ShortestNextMove(boards[i].board, limits);
      const Advice win = solver::CanStillWin(boards[i].board, limits);
      ExpectNeverWrong(next, boards[i], static_cast<int>(i));
      ExpectNeverWrong(win, boards[i], static_cast<int>(i));
      // Even under a tight budget, a Winnable next move must carry the exact shortest length, not
      // that of some longer solution.
      if (next.verdict == Verdict::Winnable && boards[i].shortest > 0) {
        EXPECT_EQ(next.remaining, boards[i].shortest);
      }
      unknown += next.verdict == Verdict::Unknown ? 1 : 0;
      EXPECT_LE(next.states, budget);
      EXPECT_LE(win.states, budget);
    }
  }
  // Out of 320 next-move queries, enough must run out of budget to show that the limits bite.
  EXPECT_GT(unknown, 50);
}

TEST(Query, ARaisedCancelFlagEndsTheSearchAsUnknown) {
  std::atomic<bool> cancel{true};
  QueryLimits limits;
  limits.cancel = &cancel;
  for (Query::Kind kind : {Query::Kind::NextMove, Query::Kind::CanWin}) {
    Query q(kind, LargeBoard(3), limits);
    // The flag is up before the first step, so this single call must report the query as finished.
    EXPECT_TRUE(q.Step(1'000'000));
    EXPECT_EQ(q.Result().verdict, Verdict::Unknown);
    EXPECT_TRUE(q.Result().cancelled);
    // Some states may be entered before the flag is noticed, but far fewer than the step would
    // allow.
    EXPECT_LT(q.Result().states, 2000);
  }
}

// A query stepped in small slices ends where one blocking search does.
TEST(Query, SlicesGiveTheSameAnswerAsOneSearch) {
  const auto boards = SmallBoards(31, 30);
  for (size_t i = 0; i < boards.size(); ++i) {
    Query q(Query::Kind::NextMove, boards[i].board);
    int slices = 0;
    while (!q.Step(7)) ++slices;
    const Advice whole = solver::ShortestNextMove(boards[i].board);
    EXPECT_EQ(q.Result().verdict, whole.verdict) << "trial " << i;
    // Compares the move itself, so slicing may not even change which of several shortest solutions
    // is found.
    EXPECT_EQ(q.Result().move, whole.move) << "trial " << i;
    EXPECT_EQ(q.Result().remaining, whole.remaining) << "trial " << i;
  }
}

class SearchRunnerTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    // The dispatcher is shared by all tests, so callbacks left by an earlier one must not run
    // here.
    Dispatcher::Clear();
    if (GetParam()) {
      Background::UseThread();
    } else {
      Background::UseTimeSlices(0.002);
    }
  }
  void TearDown() override {
    // Background work stops before the dispatcher is cleared, so no late answer can be queued
    // after the clear. Threaded mode is left selected whichever parameter ran.
    Background::Shutdown();
    Background::UseThread();
    Dispatcher::Clear();
  }
  // What a frame loop does: answers arrive through the dispatcher.
  static void Settle() {
    // Finished work moves its answer to the dispatcher, so both must be empty. The round limit
    // turns a stuck search into a failed expectation instead of an endless loop.
    for (int i = 0; i < 200 && (Background::Pending() > 0 || Dispatcher::Pending() > 0); ++i) {
      Background::AwaitIdle(2000);
      Dispatcher::Drain();
    }
  }
};

TEST_P(SearchRunnerTest, AnswersArriveOnTheDispatcher) {
  solver::SearchRunner runner;
  const RuleBoard board = Board(4, {{1, 2, 3, 1}, {2, 3, 1, 2}, {3, 1, 2, 3}, {}, {}});
  std::optional<Advice> next, win;
  runner.Ask(Query::Kind::NextMove, board, [&](const Advice& a) { next = a; });
  runner.Ask(Query::Kind::CanWin, board, [&](const Advice& a) { win = a; });
  EXPECT_EQ(runner.Open(), 2);
  EXPECT_FALSE(next);  // never inside the call
  Settle();
  ASSERT_TRUE(next);
  ASSERT_TRUE(win);
  EXPECT_EQ(next->verdict, Verdict::Winnable);
  EXPECT_EQ(next->remaining, *oracle::Shortest(board));
  EXPECT_EQ(win->verdict, Verdict::Winnable);
  EXPECT_EQ(runner.Open(), 0);
}

TEST_P(SearchRunnerTest, ACancelledSearchNeverAnswers) {
  solver::SearchRunner runner;
  int answers = 0;
  runner.Ask(Query::Kind::NextMove, LargeBoard(11), [&](const Advice&) { ++answers; });
  runner.Ask(Query::Kind::CanWin, Board(3, {{1, 2, 1}, {2, 1, 2}, {}}), [&](const Advice&) { ++answers; });
  runner.Cancel();
  // Cancel closes both requests at once; settling afterwards gives a late answer its chance to
  // show up.
  EXPECT_EQ(runner.Open(), 0);
  Settle();
  EXPECT_EQ(answers, 0);
  // The runner goes on answering what is asked after the cancel.
  runner.Ask(Query::Kind::CanWin, Board(3, {{1, 2, 1}, {2, 1, 2}, {}}), [&](const Advice&) { ++answers; });
  Settle();
  EXPECT_EQ(answers, 1);
}

TEST_P(SearchRunnerTest, AnAnswerAlreadyQueuedIsDroppedByACancel) {
  solver::SearchRunner runner;
  int answers = 0;
  // The board is already complete, so the answer is ready without a long search.
  runner.Ask(Query::Kind::CanWin, Board(3, {{1, 1, 1}, {}}), [&](const Advice&) { ++answers; });
  Background::AwaitIdle(2000);  // finished, its answer waits on the dispatcher
  runner.Cancel();
  Dispatcher::Drain();
  Settle();
  EXPECT_EQ(answers, 0);
}

INSTANTIATE_TEST_SUITE_P(ThreadAndSlices, SearchRunnerTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Thread" : "TimeSlices"; });

}  // namespace
