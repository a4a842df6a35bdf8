/*
 * Remembers how objects and tracked values looked before a game step, and mixes that with their
 * present state for a drawing. Capture fills one shared state, Moving compares it with the live
 * objects, and a Blend overwrites the live fields until its destructor puts them back. Teleport
 * and Forget take single entries out of play; Cut drops the whole capture. Capture has to come
 * before the step, and the Blend after it, around the drawing.
 */
#include "engine/interpolation.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/camera.hpp"
#include "engine/engine.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"

namespace {
// Everything of an object that moves smoothly when blended.
struct Look {
  Vec3 position, euler, scale;
  Vec2 anchored, sizeDelta;
  float feedback = 1;
  float groupAlpha = 1;
  Color color, tint;
  float fill = 1;
  float ortho = 0;
  // Exact comparison, floats included: the smallest change counts as movement.
  bool operator==(const Look&) const = default;
};

// The component pointers are looked up once at capture and stay null where the object has none;
// Read and Write skip those parts.
struct Entry {
  GameObject* obj = nullptr;
  bool live = true;  // false: teleported or deleted since the capture
  RectTransform* rect = nullptr;
  CanvasGroup* group = nullptr;
  Graphic* graphic = nullptr;
  Image* image = nullptr;
  Camera* camera = nullptr;
  Look before;  // at the capture
};

struct TrackedValue {
  // Weak, so tracking does not keep a value alive; Capture drops the expired ones.
  std::weak_ptr<float> value;
  float period = 0;
  float before = 0;
  // False until a Capture has filled before; until then the value takes no part in Moving or
  // Blend.
  bool captured = false;
};

struct State {
  // Find's binary search depends on this order.
  std::vector<Entry> entries;  // sorted by object address
  std::vector<TrackedValue> tracked;
  // Holds a strong pointer so that the value outlives the Blend that must restore it.
  std::vector<std::pair<std::shared_ptr<float>, float>> savedValues;
  bool valid = false;
  bool ownMotion = false;  // MovedOnItsOwn since the capture
  float alpha = 1;         // of the Blend in force
  // Points into entries, so entries must not be rebuilt while a Blend is in force.
  std::vector<std::pair<Entry*, Look>> saved;  // newest values under a Blend
};
State& S() {
  static State s;
  return s;
}

Look Read(const Entry& e) {
  Look l;
  const Transform& t = e.obj->transform;
  l.position = t.localPosition;
  l.euler = t.localEulerAngles;
  l.scale = t.localScale;
  if (e.rect) {
    l.anchored = e.rect->anchoredPosition;
    l.sizeDelta = e.rect->sizeDelta;
    l.feedback = e.rect->feedbackScale;
  }
  if (e.group) l.groupAlpha = e.group->alpha;
  if (e.graphic) {
    l.color = e.graphic->color;
    l.tint = e.graphic->tint;
  }
  if (e.image) l.fill = e.image->fillAmount;
  if (e.camera) l.ortho = e.camera->orthographicSize;
  return l;
}

// The mirror of Read: a field added to Look has to be handled in both, and in Mix, or it will not
// blend.
void Write(const Entry& e, const Look& l) {
  Transform& t = e.obj->transform;
  t.localPosition = l.position;
  t.localEulerAngles = l.euler;
  t.localScale = l.scale;
  if (e.rect) {
    e.rect->anchoredPosition = l.anchored;
    e.rect->sizeDelta = l.sizeDelta;
    e.rect->feedbackScale = l.feedback;
  }
  if (e.group) e.group->alpha = l.groupAlpha;
  if (e.graphic) {
    e.graphic->color = l.color;
    e.graphic->tint = l.tint;
  }
  if (e.image) e.image->fillAmount = l.fill;
  if (e.camera) e.camera->orthographicSize = l.ortho;
}

// The short way round: 350 to 10 degrees turns 20, not 340.
float LerpWrapped(float a, float b, float t, float period) {
  // From 350 to 10 the difference is -340, below -180, so it becomes 20; halfway gives 360. The
  // result is not brought back into the period.
  float d = std::fmod(b - a, period);
  if (d > period / 2) d -= period;
  if (d < -period / 2) d += period;
  return a + d * t;
}
float LerpAngle(float a, float b, float t) { return LerpWrapped(a, b, t, 360.f); }

Look Mix(const Look& a, const Look& b, float t) {
  Look l = b;
  l.position = Lerp(a.position, b.position, t);
  l.euler = {LerpAngle(a.euler.x, b.euler.x, t), LerpAngle(a.euler.y, b.euler.y, t), LerpAngle(a.euler.z, b.euler.z, t)};
  l.scale = Lerp(a.scale, b.scale, t);
  l.anchored = Lerp(a.anchored, b.anchored, t);
  l.sizeDelta = Lerp(a.sizeDelta, b.sizeDelta, t);
  l.feedback = Lerp(a.feedback, b.feedback, t);
  l.groupAlpha = Lerp(a.groupAlpha, b.groupAlpha, t);
  l.color = Lerp(a.color, b.color, t);
  l.tint = Lerp(a.tint, b.tint, t);
  l.fill = Lerp(a.fill, b.fill, t);
  l.ortho = Lerp(a.ortho, b.ortho, t);
  return l;
}

// std::less gives a total order over unrelated pointers, which a plain < does not promise; Capture
// sorts with the same one.
Entry* Find(const GameObject* obj) {
  auto& v = S().entries;
  auto it = std::lower_bound(v.begin(), v.end(), obj, [](const Entry& e, const GameObject* o) {
    return std::less<const GameObject*>()(e.obj, o);
  });
  return it != v.end() && it->obj == obj ? &*it : nullptr;
}
}  // namespace

// A component that has not started yet may still put its object in place:
// such objects are drawn where they are until the next capture.
bool Interpolation::Started(const GameObject& g) {
  // Disabled components do not hold the object back.
  for (auto& c : g.components())
    if (c->enabled() && !c->started_) return false;
  return true;
}

void Interpolation::CaptureTree(GameObject* g) {
  // An inactive or destroyed object hides its whole subtree from the capture, whereas one that has
  // not started is skipped alone and its children are still visited.
  if (g->isDestroyed() || !g->activeSelf()) return;
  if (Started(*g)) {
    Entry e;
    e.obj = g;
    e.rect = g->GetComponent<RectTransform>();
    e.group = g->GetComponent<CanvasGroup>();
    e.graphic = g->GetComponent<Graphic>();
    // A null graphic stays null through the cast.
    e.image = dynamic_cast<Image*>(e.graphic);
    e.camera = g->GetComponent<Camera>();
    e.before = Read(e);
    S().entries.push_back(e);
  }
  for (auto* ch : g->transform.children()) CaptureTree(ch->gameObject);
}

void Interpolation::Capture() {
  auto& s = S();
  s.entries.clear();
  // Starts at the roots only, since CaptureTree reaches the children itself; otherwise they would
  // be entered twice.
  for (auto& o : Engine::Objects())
    if (!o->transform.parent()) CaptureTree(o.get());
  // Sorted only once all trees are in, as the walk follows the hierarchy, not addresses.
  std::sort(s.entries.begin(), s.entries.end(),
            [](const Entry& a, const Entry& b) { return std::less<const GameObject*>()(a.obj, b.obj); });
  s.valid = true;
  s.ownMotion = false;
  std::erase_if(s.tracked, [](const TrackedValue& v) { return v.value.expired(); });
  for (auto& v : s.tracked) {
    v.before = *v.value.lock();
    v.captured = true;
  }
}

bool Interpolation::Moving() {
  auto& s = S();
  if (!s.valid) return false;
  const bool valueMoved = std::any_of(s.tracked.begin(), s.tracked.end(), [](const TrackedValue& v) {
    auto p = v.value.lock();
    return v.captured && p && *p != v.before;
  });
  // live is tested first because Read goes through the object pointer, which may be gone after
  // Forget.
  return s.ownMotion || valueMoved || std::any_of(s.entries.begin(), s.entries.end(),
                     [](const Entry& e) { return e.live && !(Read(e) == e.before); });
}

void Interpolation::Cut() {
  auto& s = S();
  s.valid = false;
  s.ownMotion = false;
  s.entries.clear();
  // Tracked values stay registered and join again at the next Capture.
  for (auto& v : s.tracked) v.captured = false;
}

void Interpolation::Teleport(const GameObject* obj) {
  if (!obj || S().entries.empty()) return;
  if (Entry* e = Find(obj)) e->live = false;
  // Children are visited even when the parent has no entry, as they may have their own.
  for (auto* ch : obj->transform.children()) Teleport(ch->gameObject);
}

// Unlike Teleport, it leaves the children's entries alone. The entry stays in the list, marked
// dead, so the sort order holds and its pointer is not followed again by Moving or a new Blend.
void Interpolation::Forget(const GameObject* obj) {
  if (!obj || S().entries.empty()) return;
  if (Entry* e = Find(obj)) e->live = false;
}

void Interpolation::Clear() {
  Cut();
  S().tracked.clear();
}

void Interpolation::Track(const std::shared_ptr<float>& value, float period) {
  if (value) S().tracked.push_back({value, period, *value, false});
}

size_t Interpolation::Remembered() {
  auto& v = S().entries;
  return S().valid ? static_cast<size_t>(std::count_if(v.begin(), v.end(), [](const Entry& e) { return e.live; })) : 0;
}

float Interpolation::Alpha() { return S().alpha; }

void Interpolation::MovedOnItsOwn() { S().ownMotion = true; }

Interpolation::Blend::Blend(float alpha) {
  auto& s = S();
  // Without a capture, with changes of another Blend still to be restored, or at alpha 1, nothing
  // is written; applied_ stays false and the destructor does nothing.
  if (!s.valid || !s.saved.empty() || !s.savedValues.empty() || alpha >= 1) return;
  alpha = std::max(0.f, alpha);
  for (auto& e : s.entries) {
    if (!e.live) continue;
    const Look now = Read(e);
    if (now == e.before) continue;
    // The newest look is saved before Write replaces it. With x at 10 before and 14 now, alpha
    // 0.25 draws 11, and 14 returns afterwards.
    s.saved.emplace_back(&e, now);
    Write(e, Mix(e.before, now, alpha));
  }
  for (auto& v : s.tracked) {
    auto p = v.value.lock();
    if (!v.captured || !p || *p == v.before) continue;
    // Saved first for the same reason. With period 1, going from 0.9 to 0.1 at alpha 0.5 gives
    // 1.0, not 0.5.
    s.savedValues.emplace_back(p, *p);
    *p = v.period > 0 ? LerpWrapped(v.before, *p, alpha, v.period) : Lerp(v.before, *p, alpha);
  }
  s.alpha = alpha;
  applied_ = true;
}

Interpolation::Blend::~Blend() {
  if (!applied_) return;
  auto& s = S();
  // Writes back the saved copies rather than computing them from the blend, so no rounding error
  // creeps into the game state.
  for (auto& [e, now] : s.saved) Write(*e, now);
  s.saved.clear();
  for (auto& [p, now] : s.savedValues) *p = now;
  s.savedValues.clear();
  s.alpha = 1;
}
