#pragma once
#include <array>
#include <vector>

#include "solver/search_core.hpp"

namespace solver::detail {

// Greedy depth-first search: children in order of the bound, seen states
// remembered by a 64-bit hash of the stick multiset (see SeenSet).
class Dfs {
 public:
  enum class Outcome { Found, Exhausted, OutOfBudget, Paused };

  // Bound: children best first by the bound. Plain: in the order moves are
  // generated, as a plain depth-first search; it wins on some boards where
  // the bound leads the other way for long.
  enum class Ordering { Bound, Plain };

  Dfs(const RuleBoard& start, Context& ctx, Ordering ordering = Ordering::Bound)
      : start_(start), ctx_(ctx), ordering_(ordering) {}

  Outcome Run() { return Step(-1); }

  // Enters up to `quota` more states (all when negative) and pauses there;
  // a paused search resumes where it stopped.
  Outcome Step(long quota) {
    if (!begun_ && Begin()) return Outcome::Found;
    const long stop = quota < 0 ? -1 : entered_ + quota;
    while (depth_ >= 0) {
      Frame& f = frames_[depth_];
      if (f.next == f.end) {
        cands_.resize(f.begin);
        if (depth_ > 0) Leave(depth_);
        --depth_;
        continue;
      }
      if (entered_ == stop) return Outcome::Paused;
      const Candidate c = cands_[f.next++];
      if (++entered_ > ctx_.budget.maxDfsNodes || ctx_.TimeUp()) return Outcome::OutOfBudget;
      if (static_cast<int>(frames_.size()) <= depth_ + 1) frames_.resize(depth_ + 2);
      Frame& child = frames_[depth_ + 1];
      child.move = c.move;
      child.hash = c.hash;
      child.h = c.h;
      child.old[0] = Get(c.move.first);
      child.old[1] = Get(c.move.second);
      Set(c.move.first, {c.newA, c.mixA, c.statA, packed::Describe(c.newA, ctx_.capacity)});
      Set(c.move.second, {c.newB, c.mixB, c.statB, packed::Describe(c.newB, ctx_.capacity)});
      ++depth_;
      if (c.h == 0 && Complete(words_.data(), n_, ctx_.capacity)) {
        for (int d = 1; d <= depth_; ++d) moves_.push_back(frames_[d].move);
        return Outcome::Found;
      }
      Order(depth_);
    }
    return Outcome::Exhausted;
  }

  const std::vector<Move>& Moves() const { return moves_; }
  long Entered() const { return entered_; }

 private:
  // The start state; true when it is already complete.
  bool Begin() {
    begun_ = true;
    words_ = PackAll(start_);
    n_ = static_cast<int>(words_.size());
    Word hash = 0;
    for (Word w : words_) {
      stats_.push_back(Stat(w));
      info_.push_back(packed::Describe(w, ctx_.capacity));
      mixes_.push_back(Mix(w));
      hash += mixes_.back();
    }
    bound_ = BoundOf(words_);
    Remember(hash);
    if (Complete(words_.data(), n_, ctx_.capacity)) return true;
    frames_.resize(1);
    frames_[0].hash = hash;
    frames_[0].h = bound_.Value(ctx_);
    Order(0);
    depth_ = 0;
    return false;
  }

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

  // Lists the unseen children of the current state, best first, and
  // remembers them: each is entered once, from the first state that saw it.
  void Order(int depth) {
    Frame& f = frames_[depth];
    f.begin = cands_.size();
    const Word hash0 = f.hash;
    // First every child's hash, its slot loading meanwhile; then the lookups.
    EachMove(words_.data(), info_.data(), n_, ctx_.capacity, [&](int from, int to, Word newA, Word newB) {
      const Word mixA = Mix(newA), mixB = Mix(newB);
      const Word hash = hash0 - mixes_[from] - mixes_[to] + mixA + mixB;
      seen_.Prefetch(hash);
      cands_.push_back({0, 0, hash, Move{from, to}, newA, newB, mixA, mixB, {}, {}});
    });
    size_t kept = f.begin;
    for (size_t i = f.begin; i < cands_.size(); ++i) {
      Candidate c = cands_[i];
      if (!Remember(c.hash)) continue;
      const int from = c.move.first, to = c.move.second;
      const bool toEmpty = words_[to] == 0;
      const bool completes = packed::Finished(c.newB, packed::Length(c.newB), ctx_.capacity);
      c.statA = Stat(c.newA);
      c.statB = Stat(c.newB);
      c.h = bound_.After(f.h, stats_[from], stats_[to], c.statA, c.statB, ctx_);
      c.score = 8 * c.h + (toEmpty ? 4 : 0) - (completes ? 2 : 0);
      cands_[kept++] = c;
    }
    cands_.resize(kept);
    // Best first, ties in move order (a stable insertion sort: the lists are short).
    for (size_t i = f.begin + 1; ordering_ == Ordering::Bound && i < cands_.size(); ++i) {
      const Candidate c = cands_[i];
      size_t j = i;
      for (; j > f.begin && cands_[j - 1].score > c.score; --j) cands_[j] = cands_[j - 1];
      cands_[j] = c;
    }
    f.end = cands_.size();
    f.next = f.begin;
  }

  bool Remember(Word hash) { return seen_.Remember(hash); }

  const RuleBoard& start_;
  Context& ctx_;
  Ordering ordering_;
  int n_ = 0;
  std::vector<Word> words_;
  std::vector<StickStat> stats_;
  std::vector<Word> mixes_;  // Mix of each stick: the state's hash is their sum
  std::vector<packed::StickInfo> info_;
  Bound bound_;
  std::vector<Frame> frames_;
  std::vector<Candidate> cands_;
  std::vector<Move> moves_;
  SeenSet seen_;
  long entered_ = 0;
  int depth_ = -1;
  bool begun_ = false;
};

}  // namespace solver::detail
