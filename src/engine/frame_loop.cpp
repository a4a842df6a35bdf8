#include "engine/frame_loop.hpp"

#include <algorithm>
#include <cmath>

#include "engine/dispatcher.hpp"
#include "engine/engine.hpp"
#include "engine/interpolation.hpp"

FrameLoop::FrameLoop(Window& window, std::function<double()> now, Settings settings)
    : window_(window), now_(std::move(now)), settings_(settings), last_(now_()) {}

double FrameLoop::Frame(const std::vector<InputEvent>& events) {
  for (const auto& ev : events) Engine::HandleInput(ev);
  const double t = now_();
  pending_ = std::min(pending_ + std::max(0.0, t - last_), settings_.maxCatchUp);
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
  bool drawn = false;
  if (stepped || moving_ || !events.empty() || presents_ == 0) {
    Engine::SetScreenSize(window_.Size());
    Renderer& r = window_.GetRenderer();
    bool changed = false;
    {
      // One step behind the newest state, as far into it as real time is.
      Interpolation::Blend blend(moving_ ? static_cast<float>(pending_ / settings_.step) : 1.f);
      changed = Engine::DrawIfChanged(r);
    }
    if (changed) {
      r.Present();
      lastPresent_ = now_();
      ++presents_;
      drawn = true;
      if (presents_ == 1 && afterFirstPresent) afterFirstPresent();
    }
  }
  resting_ = false;
  // Present already waited for the display: poll and go on.
  if (drawn && window_.PresentFollowsDisplay()) return 0;
  // Motion between steps is drawn at every refresh of the display.
  if (moving_) return UntilRefresh(now_());
  const double nextStep = settings_.step - pending_;
  const double wait = std::max(nextStep, Engine::IdleSeconds(settings_.idlePoll));
  resting_ = wait > settings_.step;
  return wait;
}

double FrameLoop::UntilRefresh(double t) {
  const double rate = window_.RefreshRate();
  const double interval = 1.0 / (rate > 0 ? rate : settings_.assumedRefreshRate);
  // Refreshes tick evenly from the last present (with vsync it returned on one).
  const double since = std::max(0.0, t - lastPresent_);
  return (std::floor(since / interval + 1e-6) + 1) * interval - since;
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
