/*
 * Runs queued jobs one at a time in order of arrival and posts the `done` of each finished job to
 * the dispatcher. A job waits in queue_, stays at its front while it runs, then sits in finished_
 * until Deliver takes it out. Work drives this on a worker thread; without one, SchedulePump keeps
 * posting RunSlice to the dispatcher. Both end a job through Retire. One mutex guards the shared
 * state and is released while a slice or a `done` runs, so either may start further jobs.
 */
#include "engine/background.hpp"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "engine/dispatcher.hpp"

namespace {

struct Job {
  Background::Ticket ticket = 0;
  Background::Slice slice;
  std::function<void()> done;
  // Atomic because Work reads it between slices without the lock while Cancel or Shutdown may set
  // it.
  std::atomic<bool> cancelled{false};
};

// How long one slice of a threaded job runs before it checks for cancellation.
constexpr double kThreadSlice = 0.005;

class Runner {
 public:
  // Destroying a std::thread that is still joinable ends the program, so the worker is joined
  // first.
  ~Runner() { Shutdown(); }

  Background::Ticket Start(Background::Slice slice, std::function<void()> done) {
    auto job = std::make_shared<Job>();
    job->slice = std::move(slice);
    job->done = std::move(done);
    std::unique_lock lock(mutex_);
    // Tickets count from 1, so the 0 of a fresh Job is not the ticket of a queued one.
    job->ticket = ++lastTicket_;
    queue_.push_back(job);
    if (threaded_) {
      // The worker starts with the first job, and again after Shutdown, which leaves thread_
      // empty.
      if (!thread_.joinable()) {
        stopping_ = false;
        thread_ = std::thread([this] { Work(); });
      }
      cv_.notify_all();
    } else {
      // SchedulePump locks the same mutex, which is not recursive.
      lock.unlock();
      SchedulePump();
    }
    return job->ticket;
  }

  void Cancel(Background::Ticket ticket) {
    std::lock_guard lock(mutex_);
    for (auto it = queue_.begin(); it != queue_.end(); ++it)
      if ((*it)->ticket == ticket) {
        (*it)->cancelled = true;
        // A running job stays queued, and counted by Pending, until Retire removes it; the flag
        // stops it before its next slice.
        if (*it != running_) queue_.erase(it);
        return;
      }
    // Finished already: its `done` may be on the dispatcher; it checks the flag.
    auto found = finished_.find(ticket);
    if (found != finished_.end()) found->second->cancelled = true;
  }

  int Pending() {
    std::lock_guard lock(mutex_);
    return static_cast<int>(queue_.size());
  }

  bool AwaitIdle(int limitMs) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    // The limit is checked between slices, so a long slice can overrun it.
    if (!UsesThread()) {
      while (Pending() > 0 && std::chrono::steady_clock::now() < until) RunSlice(sliceSeconds_);
      return Pending() == 0;
    }
    std::unique_lock lock(mutex_);
    return idle_.wait_until(lock, until, [this] { return queue_.empty(); });
  }

  void SetThreaded(bool threaded, double slice) {
    if (!threaded) Shutdown();
    std::lock_guard lock(mutex_);
    threaded_ = threaded;
    sliceSeconds_ = slice;
  }

  bool UsesThread() {
    std::lock_guard lock(mutex_);
    return threaded_;
  }

  void Shutdown() {
    std::thread thread;
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
      for (auto& job : queue_) job->cancelled = true;
      for (auto& [ticket, job] : finished_) job->cancelled = true;
      queue_.clear();
      finished_.clear();
      // Taken out under the lock but joined after it is released: the worker needs the mutex to
      // retire its job and to see stopping_, so joining while holding it would deadlock.
      thread.swap(thread_);
      cv_.notify_all();
      idle_.notify_all();
    }
    if (thread.joinable()) thread.join();
    std::lock_guard lock(mutex_);
    stopping_ = false;
  }

 private:
  void Work() {
    for (;;) {
      std::shared_ptr<Job> job;
      {
        std::unique_lock lock(mutex_);
        cv_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        job = running_ = queue_.front();
      }
      bool finished = false;
      while (!finished && !job->cancelled) finished = job->slice(kThreadSlice);
      std::lock_guard lock(mutex_);
      Retire(job, finished);
    }
  }

  // Called with the lock held, once the job has left the worker.
  void Retire(const std::shared_ptr<Job>& job, bool finished) {
    running_.reset();
    // Shutdown may have emptied the queue while the job ran, so the front is compared before it is
    // popped.
    if (!queue_.empty() && queue_.front() == job) queue_.pop_front();
    if (finished && !job->cancelled) {
      // Kept here so Cancel can still find the job by its ticket until Deliver runs.
      finished_[job->ticket] = job;
      Dispatcher::Post([this, job] { Deliver(job); });
    }
    if (queue_.empty()) idle_.notify_all();
  }

  void Deliver(const std::shared_ptr<Job>& job) {
    {
      std::lock_guard lock(mutex_);
      finished_.erase(job->ticket);
    }
    if (!job->cancelled && job->done) job->done();
  }

  // Time slices: one slice of the first job per dispatcher drain.
  void SchedulePump() {
    {
      std::lock_guard lock(mutex_);
      // However many jobs are started, one pump waits on the dispatcher at a time; a second would
      // give jobs two slices per drain.
      if (pumpQueued_) return;
      pumpQueued_ = true;
    }
    Dispatcher::Post([this] {
      {
        std::lock_guard lock(mutex_);
        pumpQueued_ = false;
      }
      RunSlice(sliceSeconds_);
      if (Pending() > 0) SchedulePump();
    });
  }

  void RunSlice(double seconds) {
    std::shared_ptr<Job> job;
    {
      std::lock_guard lock(mutex_);
      if (queue_.empty()) return;
      job = running_ = queue_.front();
    }
    const bool finished = job->slice(seconds);
    std::lock_guard lock(mutex_);
    if (finished || job->cancelled) {
      Retire(job, finished);
    } else {
      // The unfinished job keeps its place at the front and gets the next slice too. With running_
      // empty, Cancel can erase it directly between slices.
      running_.reset();
    }
  }

  std::mutex mutex_;
  std::condition_variable cv_;
  std::condition_variable idle_;
  std::deque<std::shared_ptr<Job>> queue_;
  std::shared_ptr<Job> running_;
  std::unordered_map<Background::Ticket, std::shared_ptr<Job>> finished_;
  std::thread thread_;
  Background::Ticket lastTicket_ = 0;
  bool threaded_ = true;
  bool stopping_ = false;
  bool pumpQueued_ = false;
  double sliceSeconds_ = 0.002;
};

Runner& TheRunner() {
  // The dispatcher must outlive the runner: make sure it is built first.
  Dispatcher::Pending();
  static Runner runner;
  return runner;
}

}  // namespace

Background::Ticket Background::Start(Slice slice, std::function<void()> done) {
  return TheRunner().Start(std::move(slice), std::move(done));
}
void Background::Cancel(Ticket ticket) { TheRunner().Cancel(ticket); }
int Background::Pending() { return TheRunner().Pending(); }
bool Background::AwaitIdle(int limitMs) { return TheRunner().AwaitIdle(limitMs); }
void Background::UseThread() { TheRunner().SetThreaded(true, 0.002); }
void Background::UseTimeSlices(double seconds) { TheRunner().SetThreaded(false, seconds); }
bool Background::UsesThread() { return TheRunner().UsesThread(); }
void Background::Shutdown() { TheRunner().Shutdown(); }
