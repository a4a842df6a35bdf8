/*
 * Keeps one mutex-guarded queue of jobs that Post fills and Drain empties in batches. Callbacks
 * run with the mutex released, because std::mutex is not recursive and a job or wake-up may call
 * back into the queue.
 */
#include "engine/dispatcher.hpp"

#include <deque>
#include <exception>
#include <mutex>

#include "engine/log.hpp"

namespace {
struct Queue {
  std::mutex mutex;
  std::deque<std::function<void()>> jobs;
  std::function<void()> wake;
};
Queue& TheQueue() {
  static Queue q;
  return q;
}
}  // namespace

void Dispatcher::Post(std::function<void()> work) {
  if (!work) return;
  auto& q = TheQueue();
  std::function<void()> wake;
  {
    std::lock_guard lock(q.mutex);
    q.jobs.push_back(std::move(work));
    // Copied under the lock and called after it, so SetWakeUp can replace the original meanwhile.
    wake = q.wake;
  }
  if (wake) wake();
}

void Dispatcher::SetWakeUp(std::function<void()> wake) {
  auto& q = TheQueue();
  std::lock_guard lock(q.mutex);
  q.wake = std::move(wake);
}

size_t Dispatcher::Drain() {
  std::deque<std::function<void()>> batch;
  {
    auto& q = TheQueue();
    std::lock_guard lock(q.mutex);
    batch.swap(q.jobs);
  }
  for (auto& job : batch) {
    // One failing job must not swallow the answers queued behind it.
    try {
      job();
    } catch (const std::exception& e) {
      Debug::LogError(std::string("Dispatcher: a queued job threw: ") + e.what());
    } catch (...) {
      Debug::LogError("Dispatcher: a queued job threw an unknown exception");
    }
  }
  return batch.size();
}

size_t Dispatcher::Pending() {
  auto& q = TheQueue();
  std::lock_guard lock(q.mutex);
  return q.jobs.size();
}

void Dispatcher::Clear() {
  // Declared before the lock and so destroyed after it is released: destructors of captured
  // objects may then use the queue without deadlock.
  std::deque<std::function<void()>> dropped;
  auto& q = TheQueue();
  std::lock_guard lock(q.mutex);
  dropped.swap(q.jobs);
}
