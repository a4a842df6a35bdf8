#pragma once
#include <optional>
#include <string>
#include <vector>

#include "rules/rules.hpp"
#include "levelgen/generator.hpp"
#include "solver/solver.hpp"
#include "levels/Level.hpp"

namespace levelgen {

// What a level file holds and what is wrong with it.
struct LevelFacts {
  bool decoded = false;
  Level level;
  RuleBoard board;
  std::vector<int> rows;
  int colors = 0;
  int capacity = 0;
  int sticks = 0;
  int empties = 0;
  bool hidden = false;
  std::vector<std::string> problems;  // empty: the file obeys every rule

  bool Ok() const { return problems.empty(); }
};

// Decodes one file as the game does and checks the content rules: only the
// keys the game reads, "no" matching the file number, capacity at least 3, at
// most 14 sticks, colours 1..12 each used exactly capacity times, nothing
// after a stick's first 0, no stick full of one colour at the start, rows
// matching the stick count, and special levels distinctive. Solvability is
// checked separately (CheckSolvable), as it is the slow part.
LevelFacts CheckText(const std::string& text, bool older, int number, std::optional<LevelKind> kind);

// Adds a problem unless the quick solver proves the board solvable.
void CheckSolvable(LevelFacts& facts, const solver::SolveBudget& budget);

// A hard level must be harder than its normal twin in its make-up: more
// colours, fewer empty sticks or taller sticks. Returns the problem, if any.
std::optional<std::string> CheckHardTwin(const LevelFacts& normal, const LevelFacts& hard);

// Rules over a whole folder of one kind, given its checked files by number:
// level 1 of the normal and older series is a two-move tutorial and level 2 a
// gentle step (at most three colours); hidden levels start around level 15
// (none before 10) and then come regularly (never more than kHiddenGap
// levels apart). Only the numbers the folder holds are judged.
constexpr int kHiddenFrom = 10;
constexpr int kHiddenGap = 12;
std::vector<std::string> CheckCatalogue(LevelKind kind, const std::vector<std::pair<int, const LevelFacts*>>& files);

}  // namespace levelgen
