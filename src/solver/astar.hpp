#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "solver/search_core.hpp"

namespace solver::detail {

class AStar {
 public:
  enum class Outcome { Found, Exhausted, OutOfBudget, Paused };

  AStar(const RuleBoard& start, Context& ctx) : start_(start), ctx_(ctx), n_(ctx.sticks), child_(ctx.sticks) {}

  Outcome Run() { return Step(-1); }

  // Expands up to `quota` more states (all when negative) and pauses there;
  // a paused search resumes where it stopped.
  Outcome Step(long quota) {
    if (!begun_) Begin();
    const long stop = quota < 0 ? -1 : expanded_ + quota;
    for (;; ++f_) {
      bestF_ = f_;
      while (f_ < static_cast<int>(buckets_.size()) && !buckets_[f_].empty()) {
        if (expanded_ == stop) return Outcome::Paused;
        const std::uint32_t u = buckets_[f_].back();
        buckets_[f_].pop_back();
        --open_;
        Node& node = nodes_[u];
        if (node.closed || node.g + node.h != f_) continue;  // stale entry
        node.closed = true;
        if (node.h == 0 && Complete(Key(u), n_, ctx_.capacity)) {
          goal_ = u;
          return Outcome::Found;
        }
        if (expanded_ >= ctx_.budget.maxExpansions || ctx_.TimeUp()) {
          node.closed = false;  // not expanded: a larger budget may resume here
          buckets_[f_].push_back(u);
          ++open_;
          return Outcome::OutOfBudget;
        }
        ++expanded_;
        Expand(u);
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

  void Begin() {
    begun_ = true;
    std::vector<Word> key = PackAll(start_);
    SortKey(key);
    const int h0 = BoundOf(key).Value(ctx_);
    Insert(key.data(), HashKey(key.data(), n_), kNone, 0);
    nodes_[0].h = static_cast<std::uint16_t>(h0);
    Push(0, h0);
    bestF_ = f_ = h0;
  }

  void Expand(std::uint32_t u) {
    const int g = nodes_[u].g;
    const int h0 = nodes_[u].h;
    // A copy: inserting children may move the arena.
    std::copy(Key(u), Key(u) + n_, parent_.begin());
    Bound bound = BoundOf(parent_.data(), n_);
    for (int i = 0; i < n_; ++i) {
      stats_[i] = Stat(parent_[i]);
      info_[i] = packed::Describe(parent_[i], ctx_.capacity);
    }
    EachMove(parent_.data(), info_.data(), n_, ctx_.capacity, [&](int from, int to, Word newA, Word newB) {
      const int h = bound.After(h0, stats_[from], stats_[to], Stat(newA), Stat(newB), ctx_);
      std::copy(parent_.begin(), parent_.begin() + n_, child_.begin());
      child_[from] = newA;
      child_[to] = newB;
      SortKey(child_);
      const Word hash = HashKey(child_.data(), n_);
      std::uint32_t v = Find(child_.data(), hash);
      if (v == kNone) {
        v = Insert(child_.data(), hash, u, g + 1);
        nodes_[v].h = static_cast<std::uint16_t>(h);
        Push(v, g + 1 + h);
      } else if (!nodes_[v].closed && g + 1 < nodes_[v].g) {
        nodes_[v].g = static_cast<std::uint16_t>(g + 1);
        nodes_[v].parent = u;
        Push(v, g + 1 + nodes_[v].h);
      }
    });
  }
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
  int f_ = 0;  // the f level being expanded
  bool begun_ = false;
  std::uint32_t goal_ = kNone;
  std::array<Word, Solver::kMaxSticks> parent_{};
  std::array<StickStat, Solver::kMaxSticks> stats_{};
  std::array<packed::StickInfo, Solver::kMaxSticks> info_{};
  std::vector<Word> child_;
};

}  // namespace solver::detail
