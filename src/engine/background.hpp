#pragma once
#include <cstdint>
#include <functional>

// Work kept off the frame. A job is a function that does about `seconds` of
// work and says whether it has finished; once it has, its `done` runs on the
// main thread through the Dispatcher. With threads (the default) one worker
// thread runs the jobs in turn; in time slices (the browser) each dispatcher
// drain gives the first job one slice, so no frame is held longer than that.
class Background {
 public:
  using Slice = std::function<bool(double seconds)>;
  using Ticket = std::uint64_t;

  // Queues a job. `slice` may run on another thread: it must touch only what
  // the job owns. `done` runs on the main thread unless the job was cancelled.
  static Ticket Start(Slice slice, std::function<void()> done);
  // The job stops before its next slice and its `done` never runs. Safe with
  // a finished or unknown ticket. Main thread.
  static void Cancel(Ticket ticket);
  // Jobs queued or running.
  static int Pending();
  // Waits (wall clock, at most `limitMs`) until no job is left; in time
  // slices runs them here. Their `done` calls are then on the dispatcher.
  // For runs whose frames go faster than the wall clock: scripts and tests.
  // False when jobs are still left at the limit.
  static bool AwaitIdle(int limitMs);

  static void UseThread();
  static void UseTimeSlices(double seconds);
  static bool UsesThread();
  // Cancels every job and joins the worker; a later Start restarts it.
  static void Shutdown();
};
