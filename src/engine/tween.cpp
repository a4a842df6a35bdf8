/*
 * Runs tweens: timed progress from 0 to 1, shaped by an ease and handed to an apply callback. Each
 * TweenCore sits in one shared list; a Tween is a handle to a core, so its setters and Kill act on
 * the running motion. Tweens::Update steps the list once per call, using the deltas that
 * Time::Advance left, so time must be advanced first. Ended or killed cores are only marked not
 * alive, and Update removes them after its loop.
 */
#include "engine/tween.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/engine.hpp"
#include "engine/interpolation.hpp"
#include "engine/object.hpp"
#include "engine/time.hpp"

namespace {
std::vector<std::shared_ptr<TweenCore>>& List() {
  static std::vector<std::shared_ptr<TweenCore>> list;
  return list;
}

float Progress(TweenCore& c, float raw) {
  // A custom curve takes precedence over the ease.
  float t = c.curve ? c.curve(raw) : Evaluate(c.ease, raw);
  return t;
}

// Microseconds per frame, at least 1 so it can be divided by; call it only with a frame rate above
// 0.
int64_t FrameUs(const TweenCore& c) { return std::max<int64_t>(1, Time::ToUs(1.f / c.frameRate)); }

// A motif with a frame rate behind a popup's dim is not worth frames.
bool Held(const TweenCore& c) { return c.frameRate > 0 && c.object && Engine::BehindBackdrop(c.object); }

// Advances one tween; true when it ended this frame.
bool Step(TweenCore& c) {
  if (c.skipFirstFrame) {
    c.skipFirstFrame = false;
    return false;
  }
  // Returns before time is added, so a held tween later continues from where it stopped.
  if (Held(c)) return false;
  c.elapsedUs += c.unscaled ? Time::unscaledDeltaTimeUs : Time::deltaTimeUs;
  const int64_t delayUs = Time::ToUs(c.delay), durUs = Time::ToUs(c.duration);
  if (c.elapsedUs < delayUs) return false;
  if (!c.started) {
    c.started = true;
    // Runs when the delay is over and before the first apply, so start values are read as they are
    // then, not at creation.
    if (c.onStart) c.onStart();
  }
  int64_t local = c.elapsedUs - delayUs;
  // A duration of 0 or less counts as finished at once, which also avoids the division.
  float raw = durUs <= 0 ? 1.f : std::min(1.f, static_cast<float>(static_cast<double>(local) / durUs));
  if (raw < 1 && c.frameRate > 0) {
    // Between two frames of its rate the value holds.
    const int64_t shown = local / FrameUs(c) * FrameUs(c);
    if (shown == c.shownUs) return false;
    c.shownUs = shown;
    raw = static_cast<float>(static_cast<double>(shown) / durUs);
  }
  int loopIndex = c.loopsDone;
  bool backwards = c.loopType == LoopType::Yoyo && (loopIndex % 2 == 1);
  float value = Progress(c, raw);
  // Yoyo mirrors the eased value, not the time, so the way back runs through 1 - value.
  if (c.apply) c.apply(backwards ? 1 - value : value);
  if (c.frameRate > 0 && c.object) Interpolation::Teleport(c.object);
  if (raw < 1) return false;
  ++c.loopsDone;
  // No real frame has this value, so frame 0 of the next loop is not mistaken for one already
  // shown.
  c.shownUs = -1;
  if (c.loops < 0 || c.loopsDone < c.loops) {
    // With a delay of 0.5 s and a duration of 1 s, an elapsed time of 1.52 s becomes 0.52 s: the
    // next loop starts 0.02 s in and the delay is not repeated.
    c.elapsedUs = delayUs + (local - durUs);  // carry the overshoot into the next loop
    if (c.loopType == LoopType::Restart && c.onStart) c.onStart();
    return false;
  }
  return true;
}

// Real seconds until a running tween with a frame rate shows its next frame.
double UntilNextFrame(const TweenCore& c) {
  const int64_t local = c.elapsedUs - Time::ToUs(c.delay);
  // The end of the duration counts as a frame too: at 10 frames per second, a duration of 0.25 s
  // and local = 0.21 s leave 0.04 s, not 0.09 s.
  const int64_t next = std::min((local / FrameUs(c) + 1) * FrameUs(c), Time::ToUs(c.duration));
  return std::max<int64_t>(0, next - local) / 1e6;
}
}  // namespace

// Like the other setters, does nothing on a handle without a core and returns the handle for
// chaining.
Tween& Tween::SetDelay(float d) {
  if (core_) core_->delay = d;
  return *this;
}
Tween& Tween::SetEase(Ease e) {
  if (core_) core_->ease = e;
  return *this;
}
Tween& Tween::SetEase(std::function<float(float)> curve) {
  if (core_) core_->curve = std::move(curve);
  return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
  if (core_) {
    core_->loops = loops;
    core_->loopType = type;
  }
  return *this;
}
Tween& Tween::SetTarget(const void* target) {
  if (core_) core_->target = target;
  return *this;
}
Tween& Tween::SetUpdate(bool unscaledTime) {
  if (core_) core_->unscaled = unscaledTime;
  return *this;
}
Tween& Tween::SetFrameRate(float hz) {
  if (core_) core_->frameRate = std::max(0.f, hz);
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
  if (core_) core_->onComplete = std::move(fn);
  return *this;
}
void Tween::Kill(bool complete) {
  if (!core_ || !core_->alive) return;
  // Cleared before the callbacks, so a Kill made from one of them returns at once.
  core_->alive = false;
  if (complete) {
    // A tween completed during its delay has not read its start values yet, and apply may need
    // them.
    if (!core_->started && core_->onStart) core_->onStart();
    if (core_->apply) core_->apply(1);
    if (core_->onComplete) core_->onComplete();
  }
}

Tween Tweens::Progress(float duration, std::function<void(float)> apply) {
  auto core = std::make_shared<TweenCore>();
  core->duration = duration;
  core->apply = std::move(apply);
  return Add(core);
}

Tween Tweens::Add(std::shared_ptr<TweenCore> core) {
  List().push_back(core);
  return Tween(core);
}

void Tweens::Update() {
  auto& list = List();
  // Completions run in creation order; tweens created by a completion start next frame.
  size_t count = list.size();
  // The second bound matters when a callback calls KillAll, which empties the list during the
  // loop.
  for (size_t i = 0; i < count && i < list.size(); ++i) {
    // A copy of the pointer, not a reference: a callback may grow or clear the list, and the core
    // must outlive its own step.
    auto core = list[i];
    if (!core->alive) continue;
    if (Step(*core)) {
      core->alive = false;
      if (core->onComplete) core->onComplete();
    }
  }
  list.erase(std::remove_if(list.begin(), list.end(), [](auto& c) { return !c->alive; }), list.end());
}

int Tweens::KillTweensOf(const void* target, bool complete) {
  int n = 0;
  // Walks a copy because completion callbacks may add tweens to the list; alive is tested at each
  // turn, as an earlier callback may have killed a later tween.
  for (auto& c : std::vector<std::shared_ptr<TweenCore>>(List())) {
    if (c->alive && c->target == target) {
      Tween(c).Kill(complete);
      ++n;
    }
  }
  return n;
}

void Tweens::KillAll() {
  // Handles and a running Update may still hold these cores, so clearing the list alone would not
  // stop them. No completion callbacks run.
  for (auto& c : List()) c->alive = false;
  List().clear();
}

int Tweens::ActiveCount() {
  int n = 0;
  for (auto& c : List()) n += c->alive ? 1 : 0;
  return n;
}

// Real seconds until a tween next needs a frame: 0 for the very next one, negative when none is
// due.
double Tweens::SecondsUntilMotion() {
  double soonest = -1;
  for (auto& c : List()) {
    if (!c->alive || (!c->skipFirstFrame && Held(*c))) continue;
    if (c->skipFirstFrame || (c->started && c->frameRate <= 0)) return 0;
    const double left = c->started ? UntilNextFrame(*c) : std::max<double>(0, Time::ToUs(c->delay) - c->elapsedUs) / 1e6;
    // A game-time delay runs slower (or not at all) under a time scale.
    const double scale = c->unscaled ? 1.0 : static_cast<double>(Time::timeScale);
    // At scale 0 the wait never ends by itself; at 0.5, one second left takes two real ones.
    if (scale <= 0) continue;
    const double real = left / scale;
    if (real <= 0) return 0;
    if (soonest < 0 || real < soonest) soonest = real;
  }
  return soonest;
}

int Tweens::CountOf(const void* target) {
  int n = 0;
  for (auto& c : List()) n += (c->alive && c->target == target) ? 1 : 0;
  return n;
}

namespace {
// A tween of `p`: its target, and the object whose drawing it moves.
Tween Drives(Tween t, Transform* p) {
  t.SetTarget(p);
  // The object is what lets Step hold the tween behind a backdrop.
  if (auto core = t.Core()) core->object = p->gameObject;
  return t;
}
}  // namespace

// The callbacks keep a plain pointer, so the Transform must outlive the tween; the pointer is also
// the target, so KillTweensOf can end it first.
Tween DOMove(Transform& t, Vec3 to, float duration) {
  Transform* p = &t;
  return Drives(Tweens::To<Vec3>([p] { return p->position(); }, [p](Vec3 v) { p->SetPosition(v); }, to, duration), p);
}
Tween DOLocalMove(Transform& t, Vec3 to, float duration) {
  Transform* p = &t;
  return Drives(Tweens::To<Vec3>([p] { return p->localPosition; }, [p](Vec3 v) { p->localPosition = v; }, to, duration), p);
}
Tween DOMoveY(Transform& t, float y, float duration) {
  Transform* p = &t;
  // Reads the whole position afresh on each step and changes only y, so something else may move x
  // and z meanwhile.
  return Drives(Tweens::To<float>([p] { return p->position().y; },
                           [p](float v) { Vec3 w = p->position(); w.y = v; p->SetPosition(w); }, y, duration),
                p);
}
Tween DOLocalMoveY(Transform& t, float y, float duration) {
  Transform* p = &t;
  return Drives(Tweens::To<float>([p] { return p->localPosition.y; }, [p](float v) { p->localPosition.y = v; }, y, duration),
                p);
}
Tween DOScale(Transform& t, Vec3 to, float duration) {
  Transform* p = &t;
  return Drives(Tweens::To<Vec3>([p] { return p->localScale; }, [p](Vec3 v) { p->localScale = v; }, to, duration), p);
}
Tween DOScale(Transform& t, float to, float duration) { return DOScale(t, Vec3{to, to, to}, duration); }

Tween DOShakeScale(Transform& t, float duration, float strength, int vibrato) {
  Transform* p = &t;
  // Shared by both callbacks: onStart fills it, apply reads it.
  auto base = std::make_shared<Vec3>();
  auto core = std::make_shared<TweenCore>();
  core->duration = duration;
  core->ease = Ease::Linear;
  core->target = p;
  core->object = p->gameObject;
  core->onStart = [p, base] { *base = p->localScale; };
  core->apply = [p, base, strength, vibrato](float t) {
    // A decaying wobble that ends exactly on the starting scale.
    float k = std::sin(t * vibrato * 3.14159265f) * strength * (1 - t);
    // With vibrato 10, strength 0.2 and t = 0.25, the sine is 1 and k = 0.2 * 0.75 = 0.15, so the
    // scale is 1.15 times the base.
    p->localScale = base->Scale(Vec3{1 + k, 1 + k, 1 + k});
  };
  return Tweens::Add(core);
}
