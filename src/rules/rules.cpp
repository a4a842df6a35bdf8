/*
 * Decides which moves the puzzle allows and carries them out on plain data. CanMove is the gate
 * the others rely on: LegalMoves tries it on each pair, and MoveCount limits a legal move to the
 * smaller of TopRun and Room, which ApplyMove then carries over. Stacks are stored bottom first,
 * so back() is the hop on top. FromLevel makes such a board from a level's numbers.
 */
#include "rules/rules.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "engine/log.hpp"

namespace Rules {

namespace {
bool ValidIndex(const RuleBoard& board, int i) {
  return i >= 0 && i < static_cast<int>(board.sticks.size());
}
}  // namespace

int TopRun(const RuleStack& stack) {
  if (stack.empty() || stack.back().hidden) return 0;
  const int color = stack.back().color;
  int run = 0;
  for (auto it = stack.rbegin(); it != stack.rend() && it->color == color && !it->hidden; ++it) ++run;
  return run;
}

int Room(const RuleBoard& board, int i) {
  if (!ValidIndex(board, i)) return 0;
  // A stick holding more hops than the capacity gives 0, not a negative room.
  return std::max(0, board.capacity - static_cast<int>(board.sticks[i].size()));
}

bool IsFinished(const RuleStack& stack, int capacity) {
  // With a capacity above 0 and an equal size the stack cannot be empty, so front() below is
  // valid.
  if (capacity <= 0 || static_cast<int>(stack.size()) != capacity) return false;
  const int color = stack.front().color;
  // Hidden flags are not looked at: a full stick of one colour is finished even while some of its
  // hops are still covered.
  return std::all_of(stack.begin(), stack.end(), [color](const RuleHop& h) { return h.color == color; });
}

bool IsFinished(const RuleBoard& board, int i) {
  return ValidIndex(board, i) && IsFinished(board.sticks[i], board.capacity);
}

bool CanMove(const RuleBoard& board, int from, int to) {
  if (from == to || !ValidIndex(board, from) || !ValidIndex(board, to)) return false;
  const RuleStack& a = board.sticks[from];
  const RuleStack& b = board.sticks[to];
  if (a.empty() || a.back().hidden) return false;
  if (static_cast<int>(b.size()) >= board.capacity) return false;  // also covers a finished target
  if (!b.empty() && b.back().color != a.back().color) return false;
  // A finished stick is never a source, so a completed colour cannot be taken apart again.
  return !IsFinished(a, board.capacity);
}

std::vector<std::pair<int, int>> LegalMoves(const RuleBoard& board) {
  std::vector<std::pair<int, int>> moves;
  const int n = static_cast<int>(board.sticks.size());
  for (int from = 0; from < n; ++from)
    for (int to = 0; to < n; ++to)
      if (CanMove(board, from, to)) moves.push_back({from, to});
  return moves;
}

int MoveCount(const RuleBoard& board, int from, int to) {
  if (!CanMove(board, from, to)) return 0;
  // With a run of 3 and room for 2, two hops move and the third stays behind.
  return std::min(TopRun(board.sticks[from]), Room(board, to));
}

int ApplyMove(RuleBoard& board, int from, int to) {
  const int count = MoveCount(board, from, to);
  RuleStack& a = board.sticks[from];
  RuleStack& b = board.sticks[to];
  for (int k = 0; k < count; ++k) {
    // Hops move one at a time from the top. None of them is hidden, since TopRun stops at the
    // first hidden hop.
    b.push_back(a.back());
    a.pop_back();
  }
  // Without this the stick would be stuck, as CanMove refuses a hidden top.
  if (count > 0 && !a.empty()) a.back().hidden = false;
  return count;
}

// An empty stick passes too, and so does a board with no sticks at all.
bool IsComplete(const RuleBoard& board) {
  return std::all_of(board.sticks.begin(), board.sticks.end(), [&](const RuleStack& s) {
    return s.empty() || IsFinished(s, board.capacity);
  });
}

// Goes by top colours and room alone, without the hidden and finished checks of CanMove.
bool HasAnyMove(const RuleBoard& board) {
  // Per colour: how many sticks it tops, and whether one of them has room.
  std::array<int, kColorCount> tops{};
  std::array<bool, kColorCount> room{};
  int otherTops = 0;  // colours outside the table, compared pairwise below
  for (const RuleStack& s : board.sticks) {
    if (s.empty()) return true;
    const int c = s.back().color;
    if (c < 0 || c >= kColorCount) {
      ++otherTops;
      continue;
    }
    ++tops[c];
    // Room is remembered per colour, so the order of the sticks does not matter: at capacity 4, a
    // full stick and one of 3 hops with the same top give true either way round.
    room[c] = room[c] || static_cast<int>(s.size()) < board.capacity;
    if (tops[c] >= 2 && room[c]) return true;
  }
  if (otherTops == 0) return false;
  // No stick is empty here, since the loop above returned on the first empty one; back() is valid
  // for each.
  const int n = static_cast<int>(board.sticks.size());
  for (int a = 0; a < n; ++a)
    for (int b = 0; b < n; ++b)
      if (a != b && board.sticks[a].back().color == board.sticks[b].back().color &&
          static_cast<int>(board.sticks[b].size()) < board.capacity)
        return true;
  return false;
}

std::optional<RuleBoard> FromLevel(const Level& level) {
  RuleBoard board;
  board.capacity = level.Capacity();
  board.sticks.resize(level.data.size());
  for (size_t s = 0; s < level.data.size(); ++s) {
    const Data& d = level.data[s];
    const int n = d.CountHops();
    RuleStack& stack = board.sticks[s];
    stack.reserve(std::max(board.capacity, n));
    for (int j = 0; j < n; ++j) {
      const int c = d.stick[j];
      if (c < 1 || c > kColorCount) {
        Debug::LogError("Level: stick " + std::to_string(s) + " holds colour " + std::to_string(c) +
                        " outside 1.." + std::to_string(kColorCount));
        return std::nullopt;
      }
      // Hop n - 1 is the top and starts visible. On a hidden level the numbers 4, 4, 7 become
      // colours 3 and 3, both hidden, and 6, shown.
      stack.push_back({c - 1, level.IsHidden() && j != n - 1});
    }
  }
  return board;
}

}  // namespace Rules
