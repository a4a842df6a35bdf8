#include "engine/frame_loop.hpp"

#include <algorithm>
#include <cmath>

#include "engine/dispatcher.hpp"
#include "engine/engine.hpp"
#include "engine/interpolation.hpp"
#include "engine/log.hpp"

FrameLoop::FrameLoop(Window& window, std::function<double()> now, Settings settings)
    : window_(window), now_(std::move(now)), settings_(settings), last_(now_()) {}

double FrameLoop::Frame(const std::vector<InputEvent>& events) {
  for (const auto& ev : events) Engine::HandleInput(ev);
  const double t = now_();
  // A stalled machine drops time; a loop that chose to sleep at rest does not,
  // and its wake-up may come as late past the rest as any frame may.
  const double catchUp = settings_.maxCatchUp + (resting_ ? restedFor_ : 0.0);
  pending_ = std::min(pending_ + std::max(0.0, t - last_), catchUp);
  last_ = t;
  bool stepped = false;
  // A hair of slack: a wait of exactly the time left must make the step due.
  constexpr double kSlack = 1e-7;
  while (pending_ + kSlack >= settings_.step) {
    // What the last step starts from is what the next frames blend from.
    // Woken from rest, nothing was in motion: that step is drawn as it ends.
    const bool last = std::max(0.0, pending_ - settings_.step) + kSlack < settings_.step;
    if (last && resting_) Interpolation::Cut();
    else if (last) Interpolation::Capture();
    if (beforeStep) beforeStep(settings_.step);
    Engine::Tick(settings_.step);
    pending_ = std::max(0.0, pending_ - settings_.step);
    ++steps_;
    stepped = true;
  }
  // Only a step or an input changes what is drawn: between them the answer stands.
  if (stepped || !events.empty()) moving_ = Interpolation::Moving();
  const bool wantDraw = stepped || moving_ || !events.empty() || drawOwed_ || presents_ == 0;
  resting_ = false;
  // Never faster than the display: a frame asked for before the next refresh
  // (a step, an input) is drawn at it, with whatever came in between.
  if (wantDraw && presents_ > 0 && !PresentsWait()) {
    const double early = RefreshInterval() - (now_() - lastPresent_);
    if (early > kSlack) {
      drawOwed_ = true;
      backToBack_ = false;
      return early;
    }
  }
  bool drawn = false;
  if (wantDraw) {
    drawOwed_ = false;
    Engine::SetScreenSize(window_.Size());
    Renderer& r = window_.GetRenderer();
    bool changed = false;
    {
      // One step behind the newest state, as far into it as real time is.
      Interpolation::Blend blend(moving_ ? static_cast<float>(pending_ / settings_.step) : 1.f);
      changed = Engine::DrawIfChanged(r, moving_);
    }
    if (changed) {
      r.Present();
      const double at = now_();
      CheckPresentSpacing(at);
      lastPresent_ = at;
      ++presents_;
      drawn = true;
      if (presents_ == 1 && afterFirstPresent) afterFirstPresent();
    }
  }
  // Present already waited for the display: poll and go on.
  backToBack_ = drawn && PresentsWait();
  if (backToBack_) return 0;
  // Motion between steps is drawn at every refresh of the display.
  if (moving_) return UntilRefresh(now_());
  // Game time moves in whole steps: the step that reaches what is due next
  // comes this much real time from now.
  const double idleSteps = std::max(1.0, std::ceil(Engine::IdleSeconds(settings_.idlePoll, settings_.conditionPoll) / settings_.step - 1e-6));
  const double wait = idleSteps * settings_.step - pending_;
  resting_ = wait > settings_.step;
  restedFor_ = wait;
  return wait;
}

double FrameLoop::RefreshInterval() const {
  const double rate = window_.RefreshRate();
  return 1.0 / (rate > 0 ? rate : settings_.assumedRefreshRate);
}

double FrameLoop::UntilRefresh(double t) {
  const double interval = RefreshInterval();
  // Refreshes tick evenly from the last present (with vsync it returned on one).
  const double since = std::max(0.0, t - lastPresent_);
  return (std::floor(since / interval + 1e-6) + 1) * interval - since;
}

void FrameLoop::CheckPresentSpacing(double presentedAt) {
  // Only presents straight after one another tell: a present that waits for
  // the display cannot come back within half a refresh of the one before.
  if (!backToBack_ || presentsReturnEarly_) return;
  if (presentedAt - lastPresent_ >= 0.5 * RefreshInterval()) {
    earlyPresents_ = 0;
    return;
  }
  constexpr int kEarlyInARow = 3;
  if (++earlyPresents_ < kEarlyInARow) return;
  presentsReturnEarly_ = true;
  Debug::Log("Present does not wait for the display: frames are paced by the clock");
}

void FrameLoop::Run() {
  Dispatcher::SetWakeUp([this] { window_.WakeUp(); });
  double wait = 0;
  while (!Engine::QuitRequested()) {
    auto events = wait > 0 ? window_.WaitEvents(wait) : window_.PollEvents();
    wait = Frame(events);
  }
  Dispatcher::SetWakeUp(nullptr);
}
