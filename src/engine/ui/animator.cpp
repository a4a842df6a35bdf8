/*
 * Plays one named state at a time. Play ends the previous state, calls the new state's starter and
 * keeps the Tween it returns, which Stop kills later.
 */
#include "engine/ui/animator.hpp"

#include "engine/log.hpp"

bool Animator::Play(const std::string& name) {
  auto it = states_.find(name);
  if (it == states_.end()) {
    Debug::LogWarning("Animator on " + (gameObject ? gameObject->name : std::string("?")) + ": no state \"" + name +
                      "\"");
    return false;
  }
  // Must precede the starter: Stop also kills tweens targeting this animator, including any the
  // new state had just made.
  Stop();
  current_ = name;
  running_ = it->second();
  return true;
}

void Animator::Stop() {
  running_.Kill();
  running_ = Tween();
  Tweens::KillTweensOf(this);
}

void Animator::OnEnable() {
  if (!defaultState.empty() && HasState(defaultState)) Play(defaultState);
}

void Animator::OnDisable() { Stop(); }
