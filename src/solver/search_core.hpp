#pragma once
// What the solver's searches share: the bound, move generation over packed
// sticks, canonical keys and the limits of one search.
#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <chrono>
#include <vector>

#include "solver/packed.hpp"
#include "solver/shards.hpp"
#include "solver/solver.hpp"

namespace solver::detail {

using packed::Word;
using packed::kColorMask;
using packed::Pack;

inline Word Mix(Word x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

// Blocks above the bottom run (each needs a move) and the bottom colour.
struct StickStat {
  int above = 0;
  int bottom = -1;
};

inline StickStat Stat(Word w) {
  if (w == 0) return {};
  return {packed::BlocksAbove(w, packed::Length(w)), static_cast<int>(w & kColorMask) - 1};
}

// Stat and packed::Describe of one stick at once, from the same field
// comparisons: what an expansion asks of every stick of its state.
inline void Facts(Word w, int capacity, packed::StickInfo& info, StickStat& stat) {
  using packed::kBits;
  const int len = packed::Length(w);
  info = {};
  stat = {};
  if (len == 0) return;
  const Word ones = packed::LowFields(~Word{0}, len) / packed::kField;
  const Word pairs = packed::LowFields(ones, len - 1);
  const Word colors = w & ones * kColorMask;
  const Word d = colors ^ (colors >> kBits);
  const Word changes = (d | d >> 1 | d >> 2 | d >> 3) & pairs;
  const Word breaks = changes | ((w >> 4) & pairs);  // a colour change, or a hidden hop below the next
  const Word top = packed::Field(w, len - 1);
  info.len = len;
  info.color = static_cast<int>(top & kColorMask) - 1;
  info.finished = len == capacity && changes == 0;
  info.run = (top & packed::kHiddenBit) ? 0 : breaks == 0 ? len : len - 1 - (std::bit_width(breaks) - 1) / kBits;
  stat.bottom = static_cast<int>(w & kColorMask) - 1;
  stat.above = changes == 0 ? 0 : packed::FieldCount(breaks & ~((changes & -changes) - 1));
}

using Clock = std::chrono::steady_clock;

// What every search of one board shares: limits and per-colour facts.
struct Context {
  int capacity = 0;
  int sticks = 0;
  std::array<int, Rules::kColorCount> keep{};  // sticks each colour fills when sorted
  SolveBudget budget;
  Clock::time_point start = Clock::now();
  long ticks = 0;
  bool expired = false;

  Context(const RuleBoard& board, const SolveBudget& b) : capacity(board.capacity), budget(b) {
    sticks = static_cast<int>(board.sticks.size());
    std::array<int, Rules::kColorCount> total{};
    for (const RuleStack& s : board.sticks)
      for (const RuleHop& h : s) ++total[h.color];
    for (int c = 0; c < Rules::kColorCount; ++c) keep[c] = std::max(1, total[c] / std::max(1, capacity));
  }

  bool TimeUp() {
    if (expired) return true;
    if (budget.cancel != nullptr && budget.cancel->load(std::memory_order_relaxed)) return expired = true;
    if (budget.maxSeconds > 0 && (++ticks & 255) == 0 &&
        std::chrono::duration<double>(Clock::now() - start).count() > budget.maxSeconds)
      expired = true;
    return expired;
  }
};

// The bound of Solver::LowerBound, kept as parts so a move updates it cheaply.
struct Bound {
  int above = 0;
  std::array<int, Rules::kColorCount> bottoms{};

  void Add(Word w, int sign) { Add(Stat(w), sign); }
  void Add(StickStat st, int sign) {
    above += sign * st.above;
    if (st.bottom >= 0) bottoms[st.bottom] += sign;
  }
  int Value(const Context& ctx) const {
    int h = above;
    for (int c = 0; c < Rules::kColorCount; ++c) h += std::max(0, bottoms[c] - ctx.keep[c]);
    return h;
  }
  // Value(ctx) once two sticks change from (outA, outB) to (inA, inB), given
  // the value now; the parts are left as they were.
  int After(int value, StickStat outA, StickStat outB, StickStat inA, StickStat inB, const Context& ctx) {
    value += inA.above + inB.above - outA.above - outB.above;
    const std::array<StickStat, 4> changes{outA, outB, inA, inB};
    for (int i = 0; i < 4; ++i) value += Shift(changes[i].bottom, i < 2 ? -1 : 1, ctx);
    for (int i = 3; i >= 0; --i) Shift(changes[i].bottom, i < 2 ? 1 : -1, ctx);
    return value;
  }

  // Moves one stick's bottom in or out of colour c; returns the value's change.
  int Shift(int c, int sign, const Context& ctx) {
    if (c < 0) return 0;
    const int before = std::max(0, bottoms[c] - ctx.keep[c]);
    bottoms[c] += sign;
    return std::max(0, bottoms[c] - ctx.keep[c]) - before;
  }
};

inline Bound BoundOf(const Word* words, size_t n) {
  Bound b;
  for (size_t i = 0; i < n; ++i) b.Add(words[i], 1);
  return b;
}

inline Bound BoundOf(const std::vector<Word>& words) { return BoundOf(words.data(), words.size()); }

// Candidate moves, as visit(from, to, new from, new to). Only the first empty
// stick is a target (empty sticks are alike), and a stick that is one visible
// run never moves onto an empty one (that only swaps two sticks). Sticks are
// paired by top colour first, so only pairs that can be legal are tried.
template <typename Visit>
inline void EachMove(const Word* words, const packed::StickInfo* info, int n, int capacity, Visit visit) {
  std::array<std::uint32_t, Rules::kColorCount> receivers{};  // bit i: stick i has room and that top colour
  int firstEmpty = -1;
  for (int i = 0; i < n; ++i) {
    if (info[i].len == 0) {
      if (firstEmpty < 0) firstEmpty = i;
    } else if (info[i].len < capacity) {
      receivers[info[i].color] |= 1u << i;
    }
  }
  Word na = 0, nb = 0;
  for (int from = 0; from < n; ++from) {
    const packed::StickInfo& a = info[from];
    if (a.run == 0 || a.finished) continue;
    std::uint32_t targets = receivers[a.color] & ~(1u << from);
    for (; targets != 0; targets &= targets - 1) {
      const int to = std::countr_zero(targets);
      packed::Carry(words[from], a.len, std::min(a.run, capacity - info[to].len), words[to], info[to].len, na, nb);
      visit(from, to, na, nb);
    }
    if (firstEmpty >= 0 && a.run != a.len) {
      packed::Carry(words[from], a.len, a.run, 0, 0, na, nb);
      visit(from, firstEmpty, na, nb);
    }
  }
}

inline bool Complete(const Word* words, int n, int capacity) {
  for (int i = 0; i < n; ++i)
    if (words[i] != 0 && !packed::Finished(words[i], packed::Length(words[i]), capacity)) return false;
  return true;
}

inline std::vector<Word> PackAll(const RuleBoard& board) {
  std::vector<Word> words;
  words.reserve(board.sticks.size());
  for (const RuleStack& s : board.sticks) words.push_back(Pack(s));
  return words;
}

inline void SortKey(std::vector<Word>& key) {
  for (size_t i = 1; i < key.size(); ++i) {
    Word v = key[i];
    size_t j = i;
    for (; j > 0 && key[j - 1] > v; --j) key[j] = key[j - 1];
    key[j] = v;
  }
}

inline Word HashKey(const Word* key, int n) {
  Word h = 0x51ED27A3u + static_cast<Word>(n);
  for (int i = 0; i < n; ++i) h = Mix(h ^ key[i]);
  return h;
}

// States a depth-first search has entered, by a 64-bit hash of the stick
// multiset (sums of mixed words: their bits are already spread).
class SeenSet {
 public:
  bool Seen(Word hash) const { return table_.Find(hash, Any) != nullptr; }
  void Prefetch(Word hash) const { table_.Prefetch(hash); }

  // False when the hash was already there.
  bool Remember(Word hash) {
    if (Seen(hash)) return false;
    table_.Add({hash});
    return true;
  }

 private:
  struct Entry {
    Word hash = 0;
  };
  static bool Any(const Entry&) { return true; }
  Shards<Entry> table_;
};

// Applies a move and remembers the two sticks it changed, to undo it.
struct Undo {
  int from = -1, to = -1;
  RuleStack a, b;

  void Apply(RuleBoard& board, Move m) {
    from = m.first;
    to = m.second;
    a = board.sticks[from];
    b = board.sticks[to];
    Rules::ApplyMove(board, from, to);
  }
  void Restore(RuleBoard& board) const {
    board.sticks[from] = a;
    board.sticks[to] = b;
  }
};

// The canonical key of `board` into `key` (no allocation once sized).
inline void KeyInto(const RuleBoard& board, std::vector<Word>& key) {
  key.resize(board.sticks.size());
  for (size_t i = 0; i < board.sticks.size(); ++i) key[i] = Pack(board.sticks[i]);
  SortKey(key);
}

// Calls visit(move, key of the child) for every legal move of `board`.
template <typename Visit>
inline void EachChild(RuleBoard& board, std::vector<Word>& key, Visit visit) {
  const int n = static_cast<int>(board.sticks.size());
  Undo undo;
  for (int from = 0; from < n; ++from)
    for (int to = 0; to < n; ++to) {
      if (!Rules::CanMove(board, from, to)) continue;
      undo.Apply(board, {from, to});
      KeyInto(board, key);
      visit(Move{from, to}, key);
      undo.Restore(board);
    }
}

// Turns a path of canonical keys into moves on the real stick order.
inline std::vector<Move> MovesAlong(const RuleBoard& start, const std::vector<std::vector<Word>>& path) {
  std::vector<Move> moves;
  RuleBoard board = start;
  std::vector<Word> key;
  for (size_t step = 1; step < path.size(); ++step) {
    Move found{-1, -1};
    EachChild(board, key, [&](Move m, const std::vector<Word>& k) {
      if (found.first < 0 && k == path[step]) found = m;
    });
    if (found.first < 0) return {};
    Rules::ApplyMove(board, found.first, found.second);
    moves.push_back(found);
  }
  return moves;
}

}  // namespace solver::detail
