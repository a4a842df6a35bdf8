/*
 * Imitates a display by moving the `now` clock instead of sleeping. RunLoop passes queued events
 * to the frame loop until the clock reaches the end; a present advances the clock, and so does a
 * wait with no input queued.
 */
#include "platform/headless/display_window.hpp"

#include <algorithm>
#include <cmath>

#include "engine/frame_loop.hpp"

DisplayWindow::DisplayWindow(double hz, bool vsync, Vec2 size) : hz_(hz), vsync_(vsync), renderer_(*this, size) {}

std::unique_ptr<DisplayWindow> DisplayWindow::PresentsAtOnce(double hz, double presentSeconds, Vec2 size) {
  auto w = std::make_unique<DisplayWindow>(hz, false, size);
  w->claimsVsync_ = true;
  w->presentSeconds_ = presentSeconds;
  return w;
}

std::vector<InputEvent> DisplayWindow::PollEvents() {
  std::vector<InputEvent> out;
  out.swap(queue_);
  return out;
}

std::vector<InputEvent> DisplayWindow::WaitEvents(double timeout) {
  // Queued input ends the wait at once, so no simulated time passes.
  if (queue_.empty()) now += timeout;
  return PollEvents();
}

// With vsync at 60 Hz, a frame handed over at 0.5 s (refresh 30) shows at 31/60 s. The 1e-6 stops
// rounding just below a refresh from yielding that same refresh again.
void DisplayWindow::PacedRenderer::Present() {
  NullRenderer::Present();
  // Handed over on a refresh or between two: shown at the next one.
  if (w_.vsync_) w_.now = (std::floor(w_.now * w_.hz_ + 1e-6) + 1) / w_.hz_;
  else w_.now += w_.presentSeconds_;
  if (w_.onPresent) w_.onPresent();
}

uint64_t DisplayWindow::RunLoop(FrameLoop& loop, double seconds) {
  const double end = now + seconds;
  double wait = 0;
  uint64_t wakes = 0;
  while (now < end) {
    wait = loop.Frame(wait > 0 ? WaitEvents(std::min(wait, end - now)) : PollEvents());
    ++wakes;
  }
  return wakes;
}
