/*
 * Runs a countdown as a coroutine on the owner; Hold swaps the running routine for a stored
 * remainder, and Release starts a new routine from it.
 */
#include "engine/pausable_timer.hpp"

#include <algorithm>

#include "engine/routine.hpp"
#include "engine/time.hpp"

void PausableTimer::Start(Component& owner, float seconds, std::function<void()> done) {
  Stop();
  owner_ = &owner;
  done_ = std::move(done);
  pending_ = true;
  left_ = std::max(0.f, seconds);
  if (!held_) Run(left_);
}

// Leaves held_ alone, so a timer restarted while held still waits for Release.
void PausableTimer::Stop() {
  if (routine_ && owner_) owner_->StopCoroutine(routine_);
  routine_ = 0;
  pending_ = false;
}

void PausableTimer::Hold() {
  if (held_) return;
  if (pending_) {
    // Must be read before held_ is set, since SecondsLeft then returns the old left_ instead of
    // working from dueAt_.
    left_ = SecondsLeft();
    if (routine_ && owner_) owner_->StopCoroutine(routine_);
    routine_ = 0;
  }
  held_ = true;
}

void PausableTimer::Release() {
  if (!held_) return;
  held_ = false;
  if (pending_) Run(left_);
}

float PausableTimer::SecondsLeft() const {
  if (!pending_) return 0;
  if (held_) return left_;
  return static_cast<float>(std::max(0.0, dueAt_ - static_cast<double>(Time::timeUs) / 1e6));
}

void PausableTimer::Run(float seconds) {
  dueAt_ = static_cast<double>(Time::timeUs) / 1e6 + seconds;
  routine_ = owner_->StartCoroutine(CoRun(this, seconds));
}

Routine PausableTimer::CoRun(PausableTimer* timer, float seconds) {
  co_await WaitForSeconds{seconds};
  // The timer lives on its owner, whose routines end with it.
  timer->routine_ = 0;
  timer->pending_ = false;
  // The state is cleared and the action copied first, so the action can call Start on this same
  // timer.
  auto done = timer->done_;
  if (done) done();
}
