/*
 * Runs coroutines cooperatively, with one entry for each in a shared list. Start adds an entry and
 * resumes it at once; the awaiters at the end write a RoutineWait into the promise, and Step later
 * resumes the entries whose wait is met. Awaiting another routine gives it an entry of its own
 * under the parent's owner, and a shared flag tells the parent that it has ended. Finished and
 * stopped entries stay in the list, without a coroutine handle, until Step or StopEverything
 * sweeps them out.
 */
#include "engine/routine.hpp"

#include <algorithm>
#include <vector>

#include "engine/time.hpp"

namespace {
struct Entry {
  RoutineId id = 0;
  Routine::Handle handle;
  Component* owner = nullptr;
  bool cancelled = false;
  bool running = false;
  // Shared with a waiting parent, because this entry may be swept before the parent looks at the
  // flag again.
  std::shared_ptr<bool> done = std::make_shared<bool>(false);
};

struct SchedulerState {
  // Held by pointer so that an Entry keeps its address when a running routine starts others and
  // the vector grows; Resume holds a reference across that.
  std::vector<std::unique_ptr<Entry>> entries;
  // Starts at 1 because Start returns 0 for an invalid routine.
  RoutineId nextId = 1;
};
SchedulerState& S() {
  static SchedulerState s;
  return s;
}

bool Ready(const RoutineWait& w) {
  // A wait made in this frame is not met before a later one, so even a wait of zero seconds gives
  // up a frame. A child wait depends on its flag alone.
  if (Time::frameCount <= w.frame && w.kind != RoutineWait::Kind::Child) return false;
  switch (w.kind) {
    case RoutineWait::Kind::None:
    case RoutineWait::Kind::NextFrame: return true;
    case RoutineWait::Kind::GameTime: return Time::timeUs >= w.untilUs;
    case RoutineWait::Kind::RealTime: return Time::unscaledTimeUs >= w.untilUs;
    case RoutineWait::Kind::Until: return !w.pred || w.pred();
    case RoutineWait::Kind::Child: return w.childDone && *w.childDone;
  }
  return true;
}

void Finish(Entry& e) {
  *e.done = true;
  if (e.handle) e.handle.destroy();
  e.handle = {};
}

// Resumes one entry; destroys its frame when it ends or was stopped meanwhile.
void Resume(Entry& e) {
  // While this is set, Cancel only marks the entry: a coroutine that stops itself is still
  // executing, and its frame must not be destroyed until resume returns.
  e.running = true;
  e.handle.resume();
  e.running = false;
  if (e.cancelled || e.handle.done()) Finish(e);
}

void Cancel(Entry& e) {
  if (e.cancelled) return;
  e.cancelled = true;
  if (!e.running && e.handle) {
    e.handle.destroy();
    e.handle = {};
  }
}

void Sweep() {
  auto& v = S().entries;
  v.erase(std::remove_if(v.begin(), v.end(), [](auto& e) { return !e->handle && !e->running; }), v.end());
}

Entry* Add(Component* owner, Routine::Handle h) {
  auto e = std::make_unique<Entry>();
  e->id = S().nextId++;
  e->handle = h;
  e->owner = owner;
  h.promise().owner = owner;
  Entry* raw = e.get();
  S().entries.push_back(std::move(e));
  return raw;
}
}  // namespace

RoutineId RoutineScheduler::Start(Component* owner, Routine routine) {
  if (!routine.Valid()) return 0;
  Entry* e = Add(owner, routine.Release());
  RoutineId id = e->id;
  Resume(*e);  // runs at once up to its first await
  return id;
}

bool RoutineScheduler::StartChild(Routine::Handle parent, Routine::Handle child) {
  Entry* e = Add(parent.promise().owner, child);
  auto done = e->done;
  Resume(*e);
  // The child ended without suspending. False makes await_suspend continue the parent straight
  // away, with no wait recorded.
  if (*done) return false;
  parent.promise().wait = RoutineWait{RoutineWait::Kind::Child, 0, Time::frameCount, nullptr, done};
  return true;
}

bool Routine::await_suspend(Handle parent) { return RoutineScheduler::StartChild(parent, Release()); }

void RoutineScheduler::Stop(RoutineId id) {
  for (auto& e : S().entries)
    if (e->id == id) Cancel(*e);
}

void RoutineScheduler::StopAll(Component* owner) {
  for (auto& e : S().entries)
    if (e->owner == owner) Cancel(*e);
}

void RoutineScheduler::StopEverything() {
  for (auto& e : S().entries) Cancel(*e);
  Sweep();
}

void RoutineScheduler::Step() {
  auto& v = S().entries;
  // Entries added during this step already ran once; index loop tolerates growth.
  size_t count = v.size();
  // The second bound matters when a resumed routine calls StopEverything, whose sweep can shrink
  // the list in the middle of this loop.
  for (size_t i = 0; i < count && i < v.size(); ++i) {
    Entry& e = *v[i];
    if (e.cancelled || !e.handle || e.running) continue;
    if (!Ready(e.handle.promise().wait)) continue;
    Resume(e);
  }
  Sweep();
}

// A null owner counts the routines of all owners.
int RoutineScheduler::Count(const Component* owner) {
  int n = 0;
  for (auto& e : S().entries)
    if (e->handle && !e->cancelled && (!owner || e->owner == owner)) ++n;
  return n;
}

double RoutineScheduler::SecondsUntilDue(double pollSeconds) {
  // Stays -1 when nothing has a due time, for example when the only waits are on game time while
  // the time scale is 0.
  double soonest = -1;
  auto consider = [&soonest](double s) {
    if (soonest < 0 || s < soonest) soonest = std::max(0.0, s);
  };
  for (auto& e : S().entries) {
    if (e->cancelled || !e->handle) continue;
    const RoutineWait& w = e->handle.promise().wait;
    switch (w.kind) {
      case RoutineWait::Kind::None:
      case RoutineWait::Kind::NextFrame: return 0;
      case RoutineWait::Kind::Until: consider(pollSeconds); break;
      case RoutineWait::Kind::RealTime: consider((w.untilUs - Time::unscaledTimeUs) / 1e6); break;
      case RoutineWait::Kind::GameTime:
        // Converts game time to real time: 500000 us left at a scale of 0.5 is 1 second. At scale
        // 0 the wait would not come due, and the division is avoided.
        if (Time::timeScale > 0) consider((w.untilUs - Time::timeUs) / 1e6 / Time::timeScale);
        break;
      case RoutineWait::Kind::Child: break;  // its child has an entry of its own
    }
  }
  return soonest;
}

void RoutineScheduler::MarkSuspended(RoutineWait& wait) { wait.frame = Time::frameCount; }

void WaitForSeconds::await_suspend(Routine::Handle h) const {
  // The deadline is fixed in game time here, so a later change of the time scale alters how long
  // the wait really lasts.
  h.promise().wait = RoutineWait{RoutineWait::Kind::GameTime, Time::timeUs + Time::ToUs(seconds), Time::frameCount, nullptr, nullptr};
}
void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
  h.promise().wait = RoutineWait{RoutineWait::Kind::RealTime, Time::unscaledTimeUs + Time::ToUs(seconds), Time::frameCount, nullptr, nullptr};
}
void NextFrame::await_suspend(Routine::Handle h) const {
  h.promise().wait = RoutineWait{RoutineWait::Kind::NextFrame, 0, Time::frameCount, nullptr, nullptr};
}
void WaitUntil::await_suspend(Routine::Handle h) const {
  // The predicate is copied into the promise; Ready treats an empty one as met.
  h.promise().wait = RoutineWait{RoutineWait::Kind::Until, 0, Time::frameCount, pred, nullptr};
}
