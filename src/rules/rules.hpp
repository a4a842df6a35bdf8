#pragma once
#include <optional>
#include <utility>
#include <vector>

#include "levels/Level.hpp"

// The puzzle's rules over plain data. The board components and the level
// solver both ask these functions, so they can never disagree on a move.

struct RuleHop {
  int color = 0;        // TypeHop value 0..11 (the real colour, also when hidden)
  bool hidden = false;  // still drawn with the hidden look

  bool operator==(const RuleHop&) const = default;
};

using RuleStack = std::vector<RuleHop>;  // bottom first

struct RuleBoard {
  int capacity = 0;
  std::vector<RuleStack> sticks;

  bool operator==(const RuleBoard&) const = default;
};

namespace Rules {

constexpr int kColorCount = 12;

// Hops on top sharing the top's colour and not hidden; a covered hidden hop
// ends the run, a hidden top gives 0, an empty stack 0.
int TopRun(const RuleStack& stack);
// Free slots on stick i.
int Room(const RuleBoard& board, int i);
// Exactly `capacity` hops, all of the bottom hop's real colour.
bool IsFinished(const RuleStack& stack, int capacity);
bool IsFinished(const RuleBoard& board, int i);
// A tap on `from` then on `to` makes a move.
bool CanMove(const RuleBoard& board, int from, int to);
// Every (from, to) pair that CanMove allows, from first.
std::vector<std::pair<int, int>> LegalMoves(const RuleBoard& board);
// Hops such a move carries: min(run, room); 0 when the move is not legal.
int MoveCount(const RuleBoard& board, int from, int to);
// Performs the move and reveals the new top of `from`; returns the hops moved
// (0, and nothing changes, when the move is not legal).
int ApplyMove(RuleBoard& board, int from, int to);
// Every stick empty or finished.
bool IsComplete(const RuleBoard& board);
// The board's no-more-moves check, inverted: true when some stick is empty, or
// two sticks share a top colour and the second has room.
bool HasAnyMove(const RuleBoard& board);

// Level colour number c is TypeHop c - 1; on a hidden level every hop but the
// top of each stick starts hidden. nullopt (logged) for a colour outside 1..12.
std::optional<RuleBoard> FromLevel(const Level& level);

}  // namespace Rules
