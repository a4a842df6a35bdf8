#pragma once
#include <cstddef>
#include <functional>

// Hands work from other threads (HTTP transfers) to the main thread. Post is
// safe from any thread; Drain runs on the main thread at the start of a frame.
class Dispatcher {
 public:
  static void Post(std::function<void()> work);
  // Runs the work queued before this call, in posting order. Work posted while
  // draining waits for the next Drain, so a job that re-posts itself cannot
  // stall a frame. Returns how many jobs ran.
  static size_t Drain();
  static size_t Pending();
  static void Clear();  // drops queued work (tests, shutdown)
  // Called (on the posting thread) after each Post, so a main loop that sleeps
  // until its next event wakes up for the work. Empty = none.
  static void SetWakeUp(std::function<void()> wake);
};
