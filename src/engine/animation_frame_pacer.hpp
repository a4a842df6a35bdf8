#pragma once
#include <array>
#include <cstddef>
#include <functional>

// For a platform whose frames come from the display's own callbacks (a
// browser's animation frames) instead of a loop that sleeps: decides at each
// callback whether the frame loop runs in it, and how the next callback is
// asked for. What the loop wants drawn within half a display interval runs
// at the callback nearest to it, so a motif drawn 24 times a second shows
// 24 frames rather than landing one callback late each time (a timer, then
// the animation frame after it). A longer wait sleeps on a timer until
// shortly before it is due, so a page at rest asks for almost nothing.
class AnimationFramePacer {
 public:
  static constexpr double kAssumedInterval = 1.0 / 60;  // until callbacks in a row have shown it

  struct Next {
    bool ran = false;  // the loop ran in this callback
    // Seconds to sleep on a timer before asking for the next callback; 0:
    // ask for the next one straight away.
    double timer = 0;
  };

  // One callback at `stamp` (seconds, the display's own time stamp).
  // `urgent`: input or handed-over work waits. `run(at)` runs the loop with
  // `at` as its time and returns the seconds the loop may wait.
  Next OnFrame(double stamp, bool urgent, const std::function<double(double at)>& run);
  // Something needs the loop at the next callback (work handed over).
  void Wake() { woken_ = true; }
  // The display's interval: the shortest spacing of recent callbacks that
  // followed one another, or kAssumedInterval before there are any.
  double Interval() const;
  // When the loop wants to run next, on the stamps' clock.
  double DueAt() const { return dueAt_; }

 private:
  static constexpr size_t kSpacings = 16;
  double dueAt_ = 0;
  bool woken_ = true;          // the first callback always runs
  double lastStamp_ = 0;
  bool chained_ = false;       // the last callback asked for this one straight away
  std::array<double, kSpacings> spacings_{};
  size_t spacingCount_ = 0;
  size_t nextSpacing_ = 0;

  void NoteSpacing(double stamp);
  double TimerBefore(double now) const;
};
