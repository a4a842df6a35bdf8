#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "board/GameManager.hpp"
#include "levels/Level.hpp"
#include "support/TestWorld.hpp"

// Puts a hand-made level on the real board.
inline void PutLevel(GameManager& gm, std::vector<std::vector<int>> sticks, int capacity, int typeLevel = 0,
                     std::vector<int> rows = {}) {
  Level level(static_cast<int>(sticks.size()), capacity);
  level.typeLevel = typeLevel;
  for (size_t i = 0; i < sticks.size(); ++i)
    for (size_t j = 0; j < sticks[i].size(); ++j) level.data[i].stick[j] = sticks[i][j];
  gm.currentLevel = level;
  gm.rowSticks = rows;
  gm.StopAllCoroutines();
  gm.InitLevel();
}

// Colour numbers of the level files (TypeHop + 1).
enum LevelColor { kBlack = 1, kBlue1 = 2, kBlue2 = 3, kRed = 11, kYellow = 12, kGreen2 = 7 };

#include "rules/rules.hpp"
#include "solver/solver.hpp"

inline RuleBoard RulesOf(const GameManager& gm) { return gm.RulesBoard(); }

// Plays the solver's moves through taps; stops before the last move when
// `leaveLast` is set. Returns the number of moves made.
inline int PlaySolution(TestWorld& world, bool leaveLast = false) {
  GameManager& gm = world.gm();
  auto plan = solver::Solver::Solve(RulesOf(gm));
  EXPECT_TRUE(plan.solvable);
  int made = 0;
  for (size_t i = 0; i < plan.moves.size(); ++i) {
    if (leaveLast && i + 1 == plan.moves.size()) break;
    for (int guard = 0; guard < 500 && !(gm.isMoveDone && gm.cacheIndexTap1 < 0); ++guard) world.Frame();
    world.TapStick(plan.moves[i].first);
    world.Frame();
    world.TapStick(plan.moves[i].second);
    world.Frame();
    ++made;
  }
  return made;
}

inline std::pair<int, int> LastMove(TestWorld& world) {
  auto plan = solver::Solver::Solve(RulesOf(world.gm()));
  return plan.moves.back();
}
