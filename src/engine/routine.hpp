#pragma once
#include "engine/coroutine_compat.hpp"
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

class Component;

// What a suspended routine waits for; checked once per frame.
struct RoutineWait {
  enum class Kind { None, GameTime, RealTime, NextFrame, Until, Child };
  Kind kind = Kind::None;
  int64_t untilUs = 0;
  int frame = 0;  // frame in which the routine suspended: never resumed in the same frame
  std::function<bool()> pred;
  std::shared_ptr<bool> childDone;
};

// A timed routine (C++20 coroutine). Create by calling a function returning
// Routine, then hand it to Component::StartCoroutine. Frames of routines that
// are stopped are destroyed: nothing after their pending await runs.
class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    Component* owner = nullptr;
    Routine get_return_object() { return Routine(co::coroutine_handle<promise_type>::from_promise(*this)); }
    co::suspend_always initial_suspend() noexcept { return {}; }
    co::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = co::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool Valid() const { return static_cast<bool>(handle_); }
  Handle Release() { return std::exchange(handle_, {}); }

  // Awaiting a routine inside another runs it as a child on the same owner.
  bool await_ready() const noexcept { return !handle_; }
  bool await_suspend(Handle parent);
  void await_resume() const noexcept {}

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_{};
};

using RoutineId = uint64_t;

// Runs every live routine; owned by the engine.
class RoutineScheduler {
 public:
  static RoutineId Start(Component* owner, Routine routine);
  static void Stop(RoutineId id);
  static void StopAll(Component* owner);
  static void StopEverything();
  static void Step();  // once per frame
  static int Count(const Component* owner = nullptr);
  // Real seconds until some routine is due to resume: 0 when one resumes
  // every frame (NextFrame), `pollSeconds` when one polls a condition
  // (WaitUntil, a Future), the shortest timed wait otherwise; negative when
  // nothing waits.
  static double SecondsUntilDue(double pollSeconds);
  // Used by awaiters: the wait of the routine now suspending.
  static void MarkSuspended(RoutineWait& wait);
  // Starts a child routine for a parent's await; returns false when it already finished.
  static bool StartChild(Routine::Handle parent, Routine::Handle child);
};

struct WaitForSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Takes a named condition only: GCC 12 destroys a lambda made inside a
// `co_await` expression twice, which frees what it captured (a string, a
// shared pointer, a function) twice. Name the lambda first, then await it.
struct WaitUntil {
  template <class F>
    requires(!std::is_same_v<std::remove_cv_t<F>, WaitUntil>)
  explicit WaitUntil(F& condition) : pred(condition) {}
  template <class F>
  WaitUntil(F&&) = delete;
  std::function<bool()> pred;
  bool await_ready() const { return pred && pred(); }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// An asynchronous answer resolved on the main thread (HTTP, an SDK callback).
template <class T>
class Future {
 public:
  struct State {
    std::optional<T> value;
    std::vector<std::function<void(const T&)>> thens;
  };
  Future() : state_(std::make_shared<State>()) {}
  explicit Future(std::shared_ptr<State> s) : state_(std::move(s)) {}
  bool IsReady() const { return state_->value.has_value(); }
  const T& Get() const { return *state_->value; }
  void Then(std::function<void(const T&)> fn) {
    if (IsReady()) fn(*state_->value);
    else state_->thens.push_back(std::move(fn));
  }

  bool await_ready() const { return IsReady(); }
  void await_suspend(Routine::Handle h) const {
    auto s = state_;
    auto resolved = [s] { return s->value.has_value(); };
    WaitUntil{resolved}.await_suspend(h);
  }
  T await_resume() const { return *state_->value; }

 private:
  std::shared_ptr<State> state_;
};

template <class T>
class Promise {
 public:
  Promise() : state_(std::make_shared<typename Future<T>::State>()) {}
  Future<T> GetFuture() const { return Future<T>(state_); }
  void Resolve(T value) {
    if (state_->value) return;
    state_->value = std::move(value);
    auto thens = std::move(state_->thens);
    for (auto& fn : thens) fn(*state_->value);
  }

 private:
  std::shared_ptr<typename Future<T>::State> state_;
};
