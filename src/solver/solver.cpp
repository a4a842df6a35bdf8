#include "solver/solver.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <unordered_map>

#include "solver/packed.hpp"

namespace solver {
namespace {

using packed::Word;
using packed::kColorMask;
using packed::Pack;

Word Mix(Word x) {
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

StickStat Stat(Word w) {
  if (w == 0) return {};
  return {packed::BlocksAbove(w, packed::Length(w)), static_cast<int>(w & kColorMask) - 1};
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

Bound BoundOf(const Word* words, size_t n) {
  Bound b;
  for (size_t i = 0; i < n; ++i) b.Add(words[i], 1);
  return b;
}

Bound BoundOf(const std::vector<Word>& words) { return BoundOf(words.data(), words.size()); }

// Candidate moves, as visit(from, to, new from, new to). Only the first empty
// stick is a target (empty sticks are alike), and a stick that is one visible
// run never moves onto an empty one (that only swaps two sticks). Sticks are
// paired by top colour first, so only pairs that can be legal are tried.
template <typename Visit>
void EachMove(const Word* words, const packed::StickInfo* info, int n, int capacity, Visit visit) {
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

bool Complete(const Word* words, int n, int capacity) {
  for (int i = 0; i < n; ++i)
    if (words[i] != 0 && !packed::Finished(words[i], packed::Length(words[i]), capacity)) return false;
  return true;
}

std::vector<Word> PackAll(const RuleBoard& board) {
  std::vector<Word> words;
  words.reserve(board.sticks.size());
  for (const RuleStack& s : board.sticks) words.push_back(Pack(s));
  return words;
}

void SortKey(std::vector<Word>& key) {
  for (size_t i = 1; i < key.size(); ++i) {
    Word v = key[i];
    size_t j = i;
    for (; j > 0 && key[j - 1] > v; --j) key[j] = key[j - 1];
    key[j] = v;
  }
}

Word HashKey(const Word* key, int n) {
  Word h = 0x51ED27A3u + static_cast<Word>(n);
  for (int i = 0; i < n; ++i) h = Mix(h ^ key[i]);
  return h;
}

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

// ---------------------------------------------------------------- A*

class AStar {
 public:
  enum class Outcome { Found, Exhausted, OutOfBudget };

  AStar(const RuleBoard& start, Context& ctx) : start_(start), ctx_(ctx), n_(ctx.sticks) {}

  Outcome Run() {
    std::vector<Word> key = PackAll(start_);
    SortKey(key);
    const int h0 = BoundOf(key).Value(ctx_);
    Insert(key.data(), HashKey(key.data(), n_), kNone, 0);
    nodes_[0].h = static_cast<std::uint16_t>(h0);
    Push(0, h0);
    bestF_ = h0;

    std::array<Word, Solver::kMaxSticks> parent;
    std::array<StickStat, Solver::kMaxSticks> stats;
    std::array<packed::StickInfo, Solver::kMaxSticks> info;
    std::vector<Word> child(n_);
    for (int f = h0;; ++f) {
      bestF_ = f;
      while (f < static_cast<int>(buckets_.size()) && !buckets_[f].empty()) {
        const std::uint32_t u = buckets_[f].back();
        buckets_[f].pop_back();
        --open_;
        Node& node = nodes_[u];
        if (node.closed || node.g + node.h != f) continue;  // stale entry
        node.closed = true;
        if (node.h == 0 && Complete(Key(u), n_, ctx_.capacity)) {
          goal_ = u;
          return Outcome::Found;
        }
        if (expanded_ >= ctx_.budget.maxExpansions || ctx_.TimeUp())
          return Outcome::OutOfBudget;
        ++expanded_;
        const int g = node.g;
        // A copy: inserting children may move the arena.
        std::copy(Key(u), Key(u) + n_, parent.begin());
        Bound bound = BoundOf(parent.data(), n_);
        const int h0 = node.h;
        for (int i = 0; i < n_; ++i) {
          stats[i] = Stat(parent[i]);
          info[i] = packed::Describe(parent[i], ctx_.capacity);
        }
        EachMove(parent.data(), info.data(), n_, ctx_.capacity, [&](int from, int to, Word newA, Word newB) {
          const int h = bound.After(h0, stats[from], stats[to], Stat(newA), Stat(newB), ctx_);
          std::copy(parent.begin(), parent.begin() + n_, child.begin());
          child[from] = newA;
          child[to] = newB;
          SortKey(child);
          const Word hash = HashKey(child.data(), n_);
          std::uint32_t v = Find(child.data(), hash);
          if (v == kNone) {
            v = Insert(child.data(), hash, u, g + 1);
            nodes_[v].h = static_cast<std::uint16_t>(h);
            Push(v, g + 1 + h);
          } else if (!nodes_[v].closed && g + 1 < nodes_[v].g) {
            nodes_[v].g = static_cast<std::uint16_t>(g + 1);
            nodes_[v].parent = u;
            Push(v, g + 1 + nodes_[v].h);
          }
        });
      }
      if (open_ == 0) return Outcome::Exhausted;
    }
  }

  int BestF() const { return bestF_; }
  long Expanded() const { return expanded_; }

  // The canonical keys from the start to the goal.
  std::vector<std::vector<Word>> Path() const {
    std::vector<std::vector<Word>> path;
    for (std::uint32_t u = goal_; u != kNone; u = nodes_[u].parent)
      path.emplace_back(Key(u), Key(u) + n_);
    std::reverse(path.begin(), path.end());
    return path;
  }

 private:
  static constexpr std::uint32_t kNone = 0xFFFFFFFFu;
  struct Node {
    std::uint32_t parent = kNone;
    std::uint16_t g = 0;
    std::uint16_t h = 0;
    bool closed = false;
  };

  const Word* Key(std::uint32_t u) const { return arena_.data() + static_cast<size_t>(u) * n_; }

  void Push(std::uint32_t u, int f) {
    // The bound is consistent, so f never drops below the level being expanded.
    f = std::max(f, bestF_);
    if (f >= static_cast<int>(buckets_.size())) buckets_.resize(f + 1);
    buckets_[f].push_back(u);
    ++open_;
  }

  std::uint32_t Find(const Word* key, Word hash) const {
    if (table_.empty()) return kNone;
    for (size_t i = hash & mask_;; i = (i + 1) & mask_) {
      const Slot& s = table_[i];
      if (s.node == kNone) return kNone;
      if (s.hash == hash && std::equal(key, key + n_, Key(s.node))) return s.node;
    }
  }

  std::uint32_t Insert(const Word* key, Word hash, std::uint32_t parent, int g) {
    if ((nodes_.size() + 1) * 2 > table_.size()) Grow();
    const std::uint32_t u = static_cast<std::uint32_t>(nodes_.size());
    arena_.insert(arena_.end(), key, key + n_);
    Node node;
    node.parent = parent;
    node.g = static_cast<std::uint16_t>(g);
    nodes_.push_back(node);
    Place(hash, u);
    return u;
  }

  void Place(Word hash, std::uint32_t u) {
    size_t i = hash & mask_;
    while (table_[i].node != kNone) i = (i + 1) & mask_;
    table_[i] = {hash, u};
  }

  void Grow() {
    std::vector<Slot> old;
    old.swap(table_);
    table_.assign(std::max<size_t>(1024, old.size() * 2), Slot{});
    mask_ = table_.size() - 1;
    for (const Slot& s : old)
      if (s.node != kNone) Place(s.hash, s.node);
  }

  struct Slot {
    Word hash = 0;
    std::uint32_t node = kNone;
  };

  const RuleBoard& start_;
  Context& ctx_;
  int n_;
  std::vector<Word> arena_;
  std::vector<Node> nodes_;
  std::vector<Slot> table_;
  size_t mask_ = 0;
  std::vector<std::vector<std::uint32_t>> buckets_;
  long open_ = 0;
  long expanded_ = 0;
  int bestF_ = 0;
  std::uint32_t goal_ = kNone;
};

// ---------------------------------------------------------------- depth-first

// Greedy depth-first search: children in order of the bound, seen states
// remembered by a 64-bit hash of the stick multiset.
class Dfs {
 public:
  enum class Outcome { Found, Exhausted, OutOfBudget };

  Dfs(const RuleBoard& start, Context& ctx) : start_(start), ctx_(ctx) {}

  Outcome Run() {
    words_ = PackAll(start_);
    n_ = static_cast<int>(words_.size());
    stats_.clear();
    mixes_.clear();
    info_.clear();
    Word hash = 0;
    for (Word w : words_) {
      stats_.push_back(Stat(w));
      info_.push_back(packed::Describe(w, ctx_.capacity));
      mixes_.push_back(Mix(w));
      hash += mixes_.back();
    }
    bound_ = BoundOf(words_);
    Remember(hash);
    if (Complete(words_.data(), n_, ctx_.capacity)) return Outcome::Found;
    frames_.resize(1);
    frames_[0].hash = hash;
    frames_[0].h = bound_.Value(ctx_);
    Order(0);
    int depth = 0;
    while (depth >= 0) {
      Frame& f = frames_[depth];
      if (f.next == f.end) {
        cands_.resize(f.begin);
        if (depth > 0) Leave(depth);
        --depth;
        continue;
      }
      const Candidate c = cands_[f.next++];
      if (!Remember(c.hash)) continue;  // reached by another path meanwhile
      if (++entered_ > ctx_.budget.maxDfsNodes || ctx_.TimeUp()) return Outcome::OutOfBudget;
      if (static_cast<int>(frames_.size()) <= depth + 1) frames_.resize(depth + 2);
      Frame& child = frames_[depth + 1];
      child.move = c.move;
      child.hash = c.hash;
      child.h = c.h;
      child.old[0] = Get(c.move.first);
      child.old[1] = Get(c.move.second);
      Set(c.move.first, {c.newA, c.mixA, c.statA, packed::Describe(c.newA, ctx_.capacity)});
      Set(c.move.second, {c.newB, c.mixB, c.statB, packed::Describe(c.newB, ctx_.capacity)});
      ++depth;
      if (c.h == 0 && Complete(words_.data(), n_, ctx_.capacity)) {
        for (int d = 1; d <= depth; ++d) moves_.push_back(frames_[d].move);
        return Outcome::Found;
      }
      Order(depth);
    }
    return Outcome::Exhausted;
  }

  const std::vector<Move>& Moves() const { return moves_; }
  long Entered() const { return entered_; }

 private:
  struct Candidate {
    int score = 0;
    int h = 0;
    Word hash = 0;
    Move move;
    Word newA = 0, newB = 0;
    Word mixA = 0, mixB = 0;
    StickStat statA, statB;
  };
  // Everything kept about one stick, so leaving a state restores it without
  // working anything out again.
  struct Stick {
    Word word = 0;
    Word mix = 0;
    StickStat stat;
    packed::StickInfo info;
  };
  struct Frame {
    size_t begin = 0, end = 0, next = 0;
    Move move;
    Word hash = 0;
    int h = 0;
    std::array<Stick, 2> old;  // the two sticks the move changed, as they were
  };

  void Leave(int depth) {
    const Frame& f = frames_[depth];
    Set(f.move.first, f.old[0]);
    Set(f.move.second, f.old[1]);
  }

  Stick Get(int stick) const { return {words_[stick], mixes_[stick], stats_[stick], info_[stick]}; }

  // Changes one stick, keeping the bound's parts in step.
  void Set(int stick, const Stick& s) {
    bound_.Add(stats_[stick], -1);
    words_[stick] = s.word;
    mixes_[stick] = s.mix;
    stats_[stick] = s.stat;
    info_[stick] = s.info;
    bound_.Add(s.stat, 1);
  }

  // Lists the unseen children of the current state, best first.
  void Order(int depth) {
    Frame& f = frames_[depth];
    f.begin = cands_.size();
    const Word hash0 = f.hash;
    const int h0 = f.h;
    EachMove(words_.data(), info_.data(), n_, ctx_.capacity, [&](int from, int to, Word newA, Word newB) {
      const Word mixA = Mix(newA), mixB = Mix(newB);
      const Word hash = hash0 - mixes_[from] - mixes_[to] + mixA + mixB;
      if (Seen(hash)) return;
      const bool toEmpty = words_[to] == 0;
      const bool completes = packed::Finished(newB, packed::Length(newB), ctx_.capacity);
      const StickStat statA = Stat(newA), statB = Stat(newB);
      const int h = bound_.After(h0, stats_[from], stats_[to], statA, statB, ctx_);
      const int score = 8 * h + (toEmpty ? 4 : 0) - (completes ? 2 : 0);
      cands_.push_back({score, h, hash, Move{from, to}, newA, newB, mixA, mixB, statA, statB});
    });
    // Best first, ties in move order (a stable insertion sort: the lists are short).
    for (size_t i = f.begin + 1; i < cands_.size(); ++i) {
      const Candidate c = cands_[i];
      size_t j = i;
      for (; j > f.begin && cands_[j - 1].score > c.score; --j) cands_[j] = cands_[j - 1];
      cands_[j] = c;
    }
    f.end = cands_.size();
    f.next = f.begin;
  }

  static Word Nonzero(Word h) { return h == 0 ? 1 : h; }

  bool Seen(Word hash) const {
    hash = Nonzero(hash);
    if (seen_.empty()) return false;
    // The hashes are sums of mixed words: their low bits are already spread.
    for (size_t i = hash & seenMask_;; i = (i + 1) & seenMask_) {
      if (seen_[i] == 0) return false;
      if (seen_[i] == hash) return true;
    }
  }

  // False when the hash was already there.
  bool Remember(Word hash) {
    hash = Nonzero(hash);
    if ((seenCount_ + 1) * 2 > seen_.size()) {
      std::vector<Word> old;
      old.swap(seen_);
      seen_.assign(std::max<size_t>(4096, old.size() * 2), 0);
      seenMask_ = seen_.size() - 1;
      seenCount_ = 0;
      for (Word w : old)
        if (w != 0) Remember(w);
    }
    for (size_t i = hash & seenMask_;; i = (i + 1) & seenMask_) {
      if (seen_[i] == hash) return false;
      if (seen_[i] == 0) {
        seen_[i] = hash;
        ++seenCount_;
        return true;
      }
    }
  }

  const RuleBoard& start_;
  Context& ctx_;
  int n_ = 0;
  std::vector<Word> words_;
  std::vector<StickStat> stats_;
  std::vector<Word> mixes_;  // Mix of each stick: the state's hash is their sum
  std::vector<packed::StickInfo> info_;
  Bound bound_;
  std::vector<Frame> frames_;
  std::vector<Candidate> cands_;
  std::vector<Move> moves_;
  std::vector<Word> seen_;
  size_t seenMask_ = 0;
  size_t seenCount_ = 0;
  long entered_ = 0;
};

// The canonical key of `board` into `key` (no allocation once sized).
void KeyInto(const RuleBoard& board, std::vector<Word>& key) {
  key.resize(board.sticks.size());
  for (size_t i = 0; i < board.sticks.size(); ++i) key[i] = Pack(board.sticks[i]);
  SortKey(key);
}

// Calls visit(move, key of the child) for every legal move of `board`.
template <typename Visit>
void EachChild(RuleBoard& board, std::vector<Word>& key, Visit visit) {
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
std::vector<Move> MovesAlong(const RuleBoard& start, const std::vector<std::vector<Word>>& path) {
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

// Cuts a solution short wherever a later state is one move away.
std::vector<Move> Shorten(const RuleBoard& start, const std::vector<Move>& moves) {
  std::vector<std::vector<Word>> states;
  RuleBoard board = start;
  std::vector<Word> key;
  KeyInto(board, key);
  states.push_back(key);
  for (Move m : moves) {
    Rules::ApplyMove(board, m.first, m.second);
    KeyInto(board, key);
    states.push_back(key);
  }
  std::unordered_multimap<Word, size_t> index;
  for (size_t i = 0; i < states.size(); ++i)
    index.emplace(HashKey(states[i].data(), static_cast<int>(states[i].size())), i);

  std::vector<Move> out;
  board = start;
  size_t at = 0;
  while (at + 1 < states.size()) {
    size_t best = at;
    Move bestMove{-1, -1};
    EachChild(board, key, [&](Move m, const std::vector<Word>& k) {
      auto range = index.equal_range(HashKey(k.data(), static_cast<int>(k.size())));
      for (auto it = range.first; it != range.second; ++it)
        if (it->second > best && states[it->second] == k) {
          best = it->second;
          bestMove = m;
        }
    });
    if (best == at) return moves;  // cannot happen for a valid solution
    Rules::ApplyMove(board, bestMove.first, bestMove.second);
    out.push_back(bestMove);
    at = best;
  }
  return out;
}

bool Prepare(const RuleBoard& board, SolveResult& r) {
  if (!Solver::Supports(board, r.error)) return false;
  if (!Solver::ColorCountsFit(board)) {
    r.provenUnsolvable = true;
    return false;
  }
  if (Rules::IsComplete(board)) {
    r.solvable = r.provenShortest = true;
    return false;
  }
  return true;
}

void Accept(const RuleBoard& board, std::vector<Move> moves, SolveResult& r) {
  if (Solver::Replay(board, moves)) {
    r.solvable = true;
    r.moves = std::move(moves);
  } else {
    r.error = "internal: a found solution did not replay";
    r.provenShortest = false;
  }
}

}  // namespace

bool Solver::Supports(const RuleBoard& board, std::string& why) {
  if (board.capacity < 1 || board.capacity > kMaxCapacity) {
    why = "capacity " + std::to_string(board.capacity) + " outside 1.." + std::to_string(kMaxCapacity);
    return false;
  }
  if (board.sticks.empty() || static_cast<int>(board.sticks.size()) > kMaxSticks) {
    why = "stick count " + std::to_string(board.sticks.size()) + " outside 1.." + std::to_string(kMaxSticks);
    return false;
  }
  for (const RuleStack& s : board.sticks) {
    if (static_cast<int>(s.size()) > board.capacity) {
      why = "a stick holds more hops than the capacity";
      return false;
    }
    for (const RuleHop& h : s)
      if (h.color < 0 || h.color >= Rules::kColorCount) {
        why = "colour " + std::to_string(h.color) + " outside 0..11";
        return false;
      }
  }
  return true;
}

bool Solver::ColorCountsFit(const RuleBoard& board) {
  std::array<int, Rules::kColorCount> total{};
  for (const RuleStack& s : board.sticks)
    for (const RuleHop& h : s)
      if (h.color >= 0 && h.color < Rules::kColorCount) ++total[h.color];
  return std::all_of(total.begin(), total.end(), [&](int t) { return board.capacity > 0 && t % board.capacity == 0; });
}

int Solver::LowerBound(const RuleBoard& board) {
  std::string why;
  if (!Supports(board, why)) return 0;
  Context ctx(board, {});
  return BoundOf(PackAll(board)).Value(ctx);
}

std::vector<std::uint64_t> Solver::CanonicalKey(const RuleBoard& board) {
  std::vector<Word> key = PackAll(board);
  SortKey(key);
  return key;
}

bool Solver::Replay(RuleBoard board, const std::vector<Move>& moves) {
  for (Move m : moves)
    if (Rules::ApplyMove(board, m.first, m.second) == 0) return false;
  return Rules::IsComplete(board);
}

SolveResult Solver::IsSolvable(const RuleBoard& board, const SolveBudget& budget) {
  SolveResult r;
  if (!Prepare(board, r)) return r;
  Context ctx(board, budget);
  r.lowerBound = BoundOf(PackAll(board)).Value(ctx);
  Dfs dfs(board, ctx);
  auto outcome = dfs.Run();
  r.expanded = dfs.Entered();
  if (outcome == Dfs::Outcome::Found) {
    Accept(board, dfs.Moves(), r);
    return r;
  }
  if (outcome == Dfs::Outcome::Exhausted) {
    // Every reachable state was entered (told apart by a 64-bit hash of the
    // stick multiset): searching them all again would only repeat the answer.
    r.provenUnsolvable = true;
    return r;
  }
  // The greedy search wandered off: the exact search may still decide it.
  Context exactCtx(board, budget);
  exactCtx.start = ctx.start;
  AStar exact(board, exactCtx);
  auto again = exact.Run();
  r.expanded += exact.Expanded();
  if (again == AStar::Outcome::Exhausted) r.provenUnsolvable = true;
  if (again == AStar::Outcome::Found) Accept(board, MovesAlong(board, exact.Path()), r);
  return r;
}

SolveResult Solver::Solve(const RuleBoard& board, const SolveBudget& budget) {
  SolveResult r;
  if (!Prepare(board, r)) return r;
  Context ctx(board, budget);
  AStar search(board, ctx);
  auto outcome = search.Run();
  r.expanded = search.Expanded();
  r.lowerBound = search.BestF();
  if (outcome == AStar::Outcome::Found) {
    r.provenShortest = true;
    Accept(board, MovesAlong(board, search.Path()), r);
    return r;
  }
  if (outcome == AStar::Outcome::Exhausted) {
    r.provenUnsolvable = true;
    return r;
  }
  // Out of budget: settle for a good solution.
  Context more(board, budget);
  more.start = ctx.start;
  more.expired = false;
  Dfs dfs(board, more);
  if (dfs.Run() == Dfs::Outcome::Found) Accept(board, Shorten(board, dfs.Moves()), r);
  r.expanded += dfs.Entered();
  return r;
}

}  // namespace solver
