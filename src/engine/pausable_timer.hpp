#pragma once
#include <functional>

#include "engine/object.hpp"

// A one-shot game-time timer run by a component that can be held: while held
// it keeps the time it has left, and once let go it runs out that much later.
// A timer started while held waits for the release before it counts.
// Stopping or destroying the owner's routines ends it without its action.
class PausableTimer {
 public:
  void Start(Component& owner, float seconds, std::function<void()> done);
  void Stop();
  void Hold();
  void Release();
  bool Pending() const { return pending_; }
  bool Held() const { return held_; }
  float SecondsLeft() const;

 private:
  void Run(float seconds);
  static Routine CoRun(PausableTimer* timer, float seconds);

  Component* owner_ = nullptr;
  std::function<void()> done_;
  RoutineId routine_ = 0;
  double dueAt_ = 0;  // game time at which a running timer ends
  float left_ = 0;    // seconds left while held
  bool pending_ = false;
  bool held_ = false;
};
