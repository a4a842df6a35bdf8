#include "engine/animation_frame_pacer.hpp"

#include <algorithm>

namespace {
// Spacings outside this are no display's refresh: a stall, a hidden page.
constexpr double kShortestInterval = 1.0 / 500;
constexpr double kLongestInterval = 1.0 / 20;
// A run that asks for a moment within the same half interval is run again at
// once, this many times at most in one callback.
constexpr int kRunsPerFrame = 3;
}  // namespace

AnimationFramePacer::Next AnimationFramePacer::OnFrame(double stamp, bool urgent,
                                                       const std::function<double(double)>& run) {
  if (chained_) NoteSpacing(stamp);
  lastStamp_ = stamp;
  Next next;
  const double half = 0.5 * Interval();
  double now = stamp;
  if (urgent || woken_) {
    woken_ = false;
    dueAt_ = now + std::max(0.0, run(now));
    next.ran = true;
  }
  // Due within half an interval: this callback is the nearest one to it, and
  // the loop runs at the due time so the step it waited for is there (again,
  // if the run before asked for a moment still that near).
  for (int i = 0; i < kRunsPerFrame && dueAt_ - stamp <= half; ++i) {
    if (next.ran && dueAt_ <= now) break;  // it asked for the next callback
    now = std::max(stamp, dueAt_);
    dueAt_ = now + std::max(0.0, run(now));
    next.ran = true;
  }
  next.timer = TimerBefore(now);
  chained_ = next.timer <= 0;
  return next;
}

double AnimationFramePacer::TimerBefore(double now) const {
  const double interval = Interval();
  const double until = dueAt_ - now;
  // Close by: the callbacks in between cost less than a timer that may fire late.
  if (until <= 2 * interval) return 0;
  // Wake a little before, so the callback that shows it is not missed.
  return until - 1.5 * interval;
}

void AnimationFramePacer::NoteSpacing(double stamp) {
  const double spacing = stamp - lastStamp_;
  if (spacing < kShortestInterval || spacing > kLongestInterval) return;
  spacings_[nextSpacing_] = spacing;
  nextSpacing_ = (nextSpacing_ + 1) % kSpacings;
  spacingCount_ = std::min(spacingCount_ + 1, kSpacings);
}

double AnimationFramePacer::Interval() const {
  if (spacingCount_ == 0) return kAssumedInterval;
  // A dropped frame only lengthens a spacing: the shortest is the refresh.
  return *std::min_element(spacings_.begin(), spacings_.begin() + static_cast<std::ptrdiff_t>(spacingCount_));
}
