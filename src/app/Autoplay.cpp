#include "app/Autoplay.hpp"

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/AutoplayDriver.hpp"
#include "app/GameApp.hpp"
#include "board/GameManager.hpp"
#include "rules/rules.hpp"
#include "engine/camera.hpp"
#include "engine/engine.hpp"
#include "engine/time.hpp"
#include "solver/solver.hpp"
#include "profile/Database.hpp"

namespace Autoplay {
namespace {
constexpr float kMoveSettle = 0.05f;  // game seconds between taps of a move
constexpr float kLevelTimeout = 240.f;


// Which hop is where; a finished stick shows its hidden hops on its own time.
bool SameColours(const RuleBoard& a, const RuleBoard& b) {
  if (a.sticks.size() != b.sticks.size()) return false;
  for (size_t i = 0; i < a.sticks.size(); ++i) {
    if (a.sticks[i].size() != b.sticks[i].size()) return false;
    for (size_t j = 0; j < a.sticks[i].size(); ++j)
      if (a.sticks[i][j].color != b.sticks[i][j].color) return false;
  }
  return true;
}

std::string Kind(const GameManager& gm) {
  if (gm.isSpecialLevel) return "special";
  if (gm.isHardLevel) return "hard";
  return "normal";
}
}  // namespace

int Run(GameApp& app, int levels) {
  AutoplayDriver driver(app);
  int played = 0, totalMoves = 0, failures = 0;
  const float start = Time::time;
  // A level counts once the profile records it: a hard twin belongs to its
  // level, and special levels are played in between.
  int firstShown = -1;
  auto levelsDone = [&] {
    return (firstShown < 0 || !Database::instance) ? 0 : Database::instance->database.GetLevelShow() - firstShown;
  };
  while (levelsDone() < levels && !Engine::QuitRequested()) {
    if (!driver.WaitForBoard(30.f)) {
      std::cout << "autoplay: the board did not become ready" << std::endl;
      return 1;
    }
    GameManager& gm = *GameManager::instance;
    if (firstShown < 0) firstShown = Database::instance->database.GetLevelShow();
    const int number = Database::instance->database.GetLevelShow();
    const std::string kind = Kind(gm);
    const int boardLevel = gm.currentLevelID;
    const float levelStart = Time::time;
    solver::SolveResult plan = solver::Solver::Solve(gm.RulesBoard());
    if (!plan.solvable) {
      std::cout << "autoplay: level " << boardLevel << " (" << kind << ") has no solution: " << plan.error << std::endl;
      return 1;
    }
    // The first tap on a stick also starts the level, as a player's does.
    int moves = 0;
    for (auto [from, to] : plan.moves) {
      driver.WaitUntilMovable(5.f);
      RuleBoard expected = gm.RulesBoard();
      Rules::ApplyMove(expected, from, to);
      driver.TapStick(from);
      driver.Run(kMoveSettle);
      driver.TapStick(to);
      driver.Run(kMoveSettle);
      driver.WaitUntilMovable(5.f);
      ++moves;
      if (!SameColours(gm.RulesBoard(), expected)) {
        std::cout << "autoplay: level " << boardLevel << " (" << kind << "): move " << moves << " (stick " << from
                  << " to stick " << to << ") did not take effect" << std::endl;
        return 1;
      }
    }
    // Through the hard-level banner, the win screen and whatever is offered.
    if (!driver.FinishLevel(gm, kLevelTimeout)) {
      std::cout << "autoplay: level " << boardLevel << " did not finish" << std::endl;
      ++failures;
      return 1;
    }
    char line[160];
    std::snprintf(line, sizeof line, "level %5d  %-7s  moves %3d  %6.1f s", kind == "hard" || kind == "special" ? boardLevel : number,
                  kind.c_str(), moves, Time::time - levelStart);
    std::cout << line << std::endl;
    totalMoves += moves;
    ++played;
  }
  char total[160];
  std::snprintf(total, sizeof total, "total: %d levels, %d boards, %d moves, %.1f s of game time", levelsDone(), played, totalMoves, Time::time - start);
  std::cout << total << std::endl;
  return failures ? 1 : 0;
}
}  // namespace Autoplay
