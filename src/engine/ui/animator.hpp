#pragma once
#include <functional>
#include <map>
#include <string>
#include <type_traits>

#include "engine/object.hpp"
#include "engine/tween.hpp"

// A tiny state player: named states, each a starter that either returns the
// tween it runs or just does its work. Playing a state kills the tween of the
// state before it, and so does disabling the animator. Tweens a state starts
// later (from a completion) end with it too when they target the animator.
class Animator : public Component {
 public:
  // `start` returns a Tween (kept, so the next Play can stop it) or void.
  template <class F>
  void AddState(const std::string& name, F start) {
    if constexpr (std::is_same_v<std::invoke_result_t<F>, Tween>) {
      states_[name] = std::function<Tween()>(std::move(start));
    } else {
      states_[name] = [fn = std::move(start)]() mutable {
        fn();
        return Tween();
      };
    }
  }
  bool HasState(const std::string& name) const { return states_.count(name) > 0; }
  // false (and a warning) for an unknown state.
  bool Play(const std::string& name);
  void Stop();  // kills the running tween and those targeting the animator; the state name stays
  const std::string& CurrentState() const { return current_; }
  bool IsPlaying() const { return running_.IsActive(); }

  std::string defaultState;  // played whenever the animator is enabled

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::map<std::string, std::function<Tween()>> states_;
  std::string current_;
  Tween running_;
};
