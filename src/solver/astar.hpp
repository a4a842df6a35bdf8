#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <deque>
#include <vector>

#include "solver/search_core.hpp"
#include "solver/shards.hpp"

namespace solver::detail {

// A* over canonical keys (sticks sorted). Within one f level the states
// nearest the goal (lowest bound) go first, so the last level, where the
// goal lies, is left as soon as it is reached. Storage grows in small steps
// (see Shards, Chunked), so a search stepped in slices never stalls.
class AStar {
 public:
  enum class Outcome { Found, Exhausted, OutOfBudget, Paused };

  AStar(const RuleBoard& start, Context& ctx)
      : start_(start),
        ctx_(ctx),
        n_(ctx.sticks),
        lanes_(LanesFor(ctx.capacity)),
        keys_(static_cast<size_t>(ctx.sticks * lanes_)) {}

  Outcome Run() { return Step(-1); }

  // Expands up to `quota` more states (all when negative) and pauses there;
  // a paused search resumes where it stopped.
  Outcome Step(long quota) {
    if (!begun_) Begin();
    const long stop = quota < 0 ? -1 : expanded_ + quota;
    for (;; ++f_) {
      bestF_ = f_;
      for (std::uint32_t u; Next(u);) {
        if (expanded_ == stop) return Unpop(u), Outcome::Paused;
        Node& node = *nodes_.At(u);
        if (node.h == 0 && Complete(LoadKey(u, parent_), n_, ctx_.capacity)) {
          goal_ = u;
          return Outcome::Found;
        }
        if (expanded_ >= ctx_.budget.maxExpansions || ctx_.TimeUp()) {
          Unpop(u);  // not expanded: a larger budget may resume here
          return Outcome::OutOfBudget;
        }
        node.closed = true;
        ++expanded_;
        Expand(u);
      }
      if (open_ == 0) return Outcome::Exhausted;
    }
  }

  int BestF() const { return bestF_; }
  long Expanded() const { return expanded_; }
  size_t States() const { return nodes_.Size(); }
  size_t Bytes() const { return keys_.Bytes() + nodes_.Bytes() + table_.Bytes(); }

  // The canonical keys from the start to the goal.
  std::vector<std::vector<Word>> Path() const {
    std::vector<std::vector<Word>> path;
    std::array<Word, Solver::kMaxSticks> key{};
    for (std::uint32_t u = goal_; u != kNone; u = nodes_.At(u)->parent) {
      LoadKey(u, key);
      path.emplace_back(key.begin(), key.begin() + n_);
    }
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
  struct Slot {
    Word hash = 0;
    std::uint32_t node = kNone;
  };
  // The open states of one f level, by their bound.
  struct Level {
    std::vector<std::deque<std::uint32_t>> byH;  // chunked: a long list never copies itself
    size_t low = 0;  // no open state below this bound
  };

  void Begin() {
    begun_ = true;
    std::vector<Word> key = PackAll(start_);
    SortKey(key);
    const int h0 = BoundOf(key).Value(ctx_);
    bestF_ = f_ = h0;
    const std::uint32_t u = Insert(key.data(), HashOf(key.data()), kNone, 0, h0);
    Push(u, h0, h0);
  }

  // The next open state of level f_, taken off the list; false when none.
  bool Next(std::uint32_t& u) {
    if (f_ >= static_cast<int>(levels_.size())) return false;
    Level& level = levels_[f_];
    while (level.low < level.byH.size()) {
      std::deque<std::uint32_t>& bucket = level.byH[level.low];
      if (bucket.empty()) {
        ++level.low;
        continue;
      }
      u = bucket.back();
      bucket.pop_back();
      --open_;
      if (!nodes_.At(u)->closed) return true;  // else stale: reached again by a shorter path
    }
    return false;
  }

  void Unpop(std::uint32_t u) {
    Level& level = levels_[f_];
    level.byH[nodes_.At(u)->h].push_back(u);
    level.low = std::min<size_t>(level.low, nodes_.At(u)->h);
    ++open_;
  }

  Word HashOf(const Word* key) const {
    Word h = 0;
    for (int i = 0; i < n_; ++i) h += Mix(key[i]);
    return h;
  }

  void Expand(std::uint32_t u) {
    const Node node = *nodes_.At(u);
    LoadKey(u, parent_);
    Bound bound = BoundOf(parent_.data(), n_);
    Word hash0 = 0;
    for (int i = 0; i < n_; ++i) {
      Facts(parent_[i], ctx_.capacity, info_[i], stats_[i]);
      mixes_[i] = Mix(parent_[i]);
      hash0 += mixes_[i];
    }
    const int g = node.g + 1;
    // First every child's hash, its slot loading meanwhile; then the lookups.
    children_.clear();
    EachMove(parent_.data(), info_.data(), n_, ctx_.capacity, [&](int from, int to, Word newA, Word newB) {
      const Word hash = hash0 - mixes_[from] - mixes_[to] + Mix(newA) + Mix(newB);
      table_.Prefetch(hash);
      children_.push_back({hash, from, to, newA, newB});
    });
    for (const Child& c : children_) Visit(u, node.h, g, bound, c);
  }

  struct Child {
    Word hash;
    int from, to;
    Word newA, newB;
  };

  // One child of u: a new state opens, a shorter path to an open one
  // replaces the old.
  void Visit(std::uint32_t u, int h0, int g, Bound& bound, const Child& c) {
    ChildKey(c.from, c.to, c.newA, c.newB);
    const Slot* slot = table_.Find(c.hash, [&](const Slot& s) { return SameKey(s.node, child_.data()); });
    if (slot == nullptr) {
      const int h = bound.After(h0, stats_[c.from], stats_[c.to], Stat(c.newA), Stat(c.newB), ctx_);
      Push(Insert(child_.data(), c.hash, u, g, h), g + h, h);
      return;
    }
    Node& v = *nodes_.At(slot->node);
    if (!v.closed && g < v.g) {
      v.g = static_cast<std::uint16_t>(g);
      v.parent = u;
      Push(slot->node, g + v.h, v.h);
    }
  }

  // The parent with two sticks changed, sorted again. Every stick's place is
  // counted rather than searched for (no branch to mispredict): a kept stick
  // moves up by the new sticks not above it, the new ones go after the kept
  // sticks below them (the larger also after the smaller). The two old
  // sticks are written to a spare slot past the end.
  void ChildKey(int from, int to, Word newA, Word newB) {
    const Word a = std::min(newA, newB), b = std::max(newA, newB);
    int belowA = 0, belowB = 0;
    for (int i = 0; i < n_; ++i) {
      const Word v = parent_[i];
      const bool kept = i != from && i != to;
      const int place = i - (i > from) - (i > to) + (a <= v) + (b <= v);
      child_[kept ? place : Solver::kMaxSticks] = v;
      belowA += kept && v < a;
      belowB += kept && v < b;
    }
    child_[belowA] = a;
    child_[belowB + 1] = b;
  }

  // A stick's word holds 5 bits a hop: up to 6 hops it fits in 32 bits, and
  // the stored keys, most of a large search's memory, take half the space.
  static int LanesFor(int capacity) { return capacity * packed::kBits <= 32 ? 1 : 2; }

  // Two lanes hold the word's bytes as they are.
  void StoreKey(const Word* key, std::uint32_t* out) const {
    if (lanes_ == 1)
      std::copy(key, key + n_, out);
    else
      std::memcpy(out, key, sizeof(Word) * n_);
  }

  const Word* LoadKey(std::uint32_t u, std::array<Word, Solver::kMaxSticks>& out) const {
    const std::uint32_t* in = keys_.At(u);
    if (lanes_ == 1)
      std::copy(in, in + n_, out.begin());
    else
      std::memcpy(out.data(), in, sizeof(Word) * n_);
    return out.data();
  }

  bool SameKey(std::uint32_t u, const Word* key) const {
    const std::uint32_t* in = keys_.At(u);
    return lanes_ == 1 ? std::equal(key, key + n_, in) : std::memcmp(key, in, sizeof(Word) * n_) == 0;
  }

  void Push(std::uint32_t u, int f, int h) {
    // The bound is consistent, so f never drops below the level being expanded.
    f = std::max(f, f_);
    if (f >= static_cast<int>(levels_.size())) levels_.resize(f + 1);
    Level& level = levels_[f];
    if (h >= static_cast<int>(level.byH.size())) level.byH.resize(h + 1);
    level.byH[h].push_back(u);
    level.low = std::min<size_t>(level.low, h);
    ++open_;
  }

  std::uint32_t Insert(const Word* key, Word hash, std::uint32_t parent, int g, int h) {
    const std::uint32_t u = static_cast<std::uint32_t>(nodes_.Size());
    StoreKey(key, keys_.Append());
    Node& node = *nodes_.Append();
    node.parent = parent;
    node.g = static_cast<std::uint16_t>(g);
    node.h = static_cast<std::uint16_t>(h);
    table_.Add({hash, u});
    return u;
  }

  const RuleBoard& start_;
  Context& ctx_;
  int n_;
  int lanes_;                    // 32-bit lanes a stored word takes
  Chunked<std::uint32_t> keys_;  // n_ words per node, lanes_ halves each
  Chunked<Node> nodes_;
  Shards<Slot> table_;
  std::vector<Level> levels_;
  long open_ = 0;
  long expanded_ = 0;
  int bestF_ = 0;
  int f_ = 0;  // the f level being expanded
  bool begun_ = false;
  std::uint32_t goal_ = kNone;
  std::array<Word, Solver::kMaxSticks> parent_{};
  std::array<Word, Solver::kMaxSticks + 1> child_{};  // and a spare slot
  std::array<Word, Solver::kMaxSticks> mixes_{};
  std::array<StickStat, Solver::kMaxSticks> stats_{};
  std::array<packed::StickInfo, Solver::kMaxSticks> info_{};
  std::vector<Child> children_;
};

}  // namespace solver::detail
