#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/ease.hpp"
#include "engine/math.hpp"

class GameObject;
class Transform;

enum class LoopType { Restart, Yoyo };

// Shared state of one tween; game code holds it through Tween.
struct TweenCore {
  float duration = 0;
  float delay = 0;
  int64_t elapsedUs = 0;  // time since creation (delay included) in the current loop
  Ease ease = Ease::OutQuad;
  std::function<float(float)> curve;  // custom curve overrides `ease`
  int loops = 1;                      // -1 = forever
  int loopsDone = 0;
  LoopType loopType = LoopType::Restart;
  bool unscaled = false;
  bool started = false;
  bool alive = true;
  bool skipFirstFrame = true;  // a tween made this frame starts moving next frame
  const void* target = nullptr;
  const GameObject* object = nullptr;  // whose transform it drives, if any
  float frameRate = 0;                 // > 0: frames a second its motion needs
  int64_t shownUs = -1;                // the loop time last applied at that rate
  std::function<void()> onStart;   // captures the start value
  std::function<void(float)> apply;  // eased progress 0..1
  std::function<void()> onComplete;
};

class Tween {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<TweenCore> c) : core_(std::move(c)) {}
  Tween& SetDelay(float d);
  Tween& SetEase(Ease e);
  Tween& SetEase(std::function<float(float)> curve);
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  Tween& SetTarget(const void* target);
  Tween& SetUpdate(bool unscaledTime);
  // An endless motif needs `hz` frames a second, not one every refresh: its
  // value moves in steps of 1/hz, each drawn as a jump, and the loop sleeps
  // between them (a rate with a whole number of frames to a loop keeps its
  // turns on them). Behind a popup's dim (see CachedBackdrop) it holds still.
  Tween& SetFrameRate(float hz);
  Tween& OnComplete(std::function<void()> fn);
  void Kill(bool complete = false);
  bool IsActive() const { return core_ && core_->alive; }
  std::shared_ptr<TweenCore> Core() const { return core_; }

 private:
  std::shared_ptr<TweenCore> core_;
};

class Tweens {
 public:
  // Generic tween of any lerp-able value between the value read at start and `end`.
  template <class T>
  static Tween To(std::function<T()> getter, std::function<void(T)> setter, T end, float duration) {
    auto core = std::make_shared<TweenCore>();
    auto from = std::make_shared<T>();
    core->duration = duration;
    core->onStart = [getter, from] { *from = getter(); };
    core->apply = [setter, from, end](float t) { setter(Lerp(*from, end, t)); };
    return Add(core);
  }
  // A tween driving a callback with eased progress only.
  static Tween Progress(float duration, std::function<void(float)> apply);
  static Tween Add(std::shared_ptr<TweenCore> core);
  static void Update();
  static int KillTweensOf(const void* target, bool complete = false);
  static void KillAll();
  static int ActiveCount();
  // Seconds until some tween next changes what it drives: 0 while one is
  // running (or was just made), the time to the next frame of one with a
  // frame rate, the shortest remaining delay otherwise, a negative value
  // when there is none.
  static double SecondsUntilMotion();
  static int CountOf(const void* target);
};

// Transform tweens; the transform is the tween's target.
Tween DOMove(Transform& t, Vec3 to, float duration);
Tween DOLocalMove(Transform& t, Vec3 to, float duration);
Tween DOMoveY(Transform& t, float y, float duration);
Tween DOLocalMoveY(Transform& t, float y, float duration);
Tween DOScale(Transform& t, Vec3 to, float duration);
Tween DOScale(Transform& t, float to, float duration);
// Shakes the scale around its current value and returns to it.
Tween DOShakeScale(Transform& t, float duration, float strength = 0.3f, int vibrato = 10);
