/*
 * Turns anchors, pivot, offset and size into rectangles on the canvas and on the screen. Place
 * climbs to the topmost RectTransform, lays it out in the canvas's root rectangle and works back
 * down, carrying the scales of the parents along. The rectangle queries build on it, and nothing
 * is stored, so a changed field or parent counts at the next call, at the price of walking the
 * chain each time.
 */
#include "engine/ui/rect_transform.hpp"

#include "engine/engine.hpp"
#include "engine/ui/canvas.hpp"

namespace {
struct PresetAnchors {
  Vec2 min, max, pivot;
};

PresetAnchors Anchors(AnchorPreset p) {
  switch (p) {
    case AnchorPreset::TopLeft: return {{0, 0}, {0, 0}, {0, 0}};
    case AnchorPreset::TopCenter: return {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}};
    case AnchorPreset::TopRight: return {{1, 0}, {1, 0}, {1, 0}};
    case AnchorPreset::MiddleLeft: return {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}};
    case AnchorPreset::MiddleCenter: return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}};
    case AnchorPreset::MiddleRight: return {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}};
    case AnchorPreset::BottomLeft: return {{0, 1}, {0, 1}, {0, 1}};
    case AnchorPreset::BottomCenter: return {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}};
    case AnchorPreset::BottomRight: return {{1, 1}, {1, 1}, {1, 1}};
    case AnchorPreset::TopStretch: return {{0, 0}, {1, 0}, {0.5f, 0}};
    case AnchorPreset::MiddleStretch: return {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}};
    case AnchorPreset::BottomStretch: return {{0, 1}, {1, 1}, {0.5f, 1}};
    case AnchorPreset::StretchLeft: return {{0, 0}, {0, 1}, {0, 0.5f}};
    case AnchorPreset::StretchCenter: return {{0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}};
    case AnchorPreset::StretchRight: return {{1, 0}, {1, 1}, {1, 0.5f}};
    case AnchorPreset::StretchAll: return {{0, 0}, {1, 1}, {0.5f, 0.5f}};
  }
  // Reached only by a value outside the enum, which is treated as centred.
  return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}};
}

// Anchors are fractions of the parent, y pointing down, and `delta` is added to the span between
// them. In a parent of 400 by 300 at the origin, TopRight with position (-10, 10) and size 50 by
// 20 has its pivot at (390, 10), so the rectangle starts at (340, 10).
Rect LayoutIn(const Rect& parent, Vec2 aMin, Vec2 aMax, Vec2 pivot, Vec2 pos, Vec2 delta) {
  const Vec2 lo{parent.x + parent.w * aMin.x, parent.y + parent.h * aMin.y};
  const Vec2 hi{parent.x + parent.w * aMax.x, parent.y + parent.h * aMax.y};
  const Vec2 size{hi.x - lo.x + delta.x, hi.y - lo.y + delta.y};
  const Vec2 pivotAt{lo.x + (hi.x - lo.x) * pivot.x + pos.x, lo.y + (hi.y - lo.y) * pivot.y + pos.y};
  return {pivotAt.x - size.x * pivot.x, pivotAt.y - size.y * pivot.y, size.x, size.y};
}
}  // namespace

void RectTransform::SetAnchorPreset(AnchorPreset preset, bool setPivot) {
  PresetAnchors a = Anchors(preset);
  anchorMin = a.min;
  anchorMax = a.max;
  if (setPivot) pivot = a.pivot;
}

void RectTransform::Set(AnchorPreset preset, Vec2 position, Vec2 size) {
  SetAnchorPreset(preset);
  anchoredPosition = position;
  sizeDelta = size;
}

void RectTransform::SetInsets(float left, float top, float right, float bottom) {
  SetAnchorPreset(AnchorPreset::StretchAll);
  // With the pivot at the top left the position is simply the left and top inset. Insets of 10 and
  // 20 in a width of 400 give x = 10 and a width of 370. Scaling then works from that corner too.
  pivot = {0, 0};
  anchoredPosition = {left, top};
  sizeDelta = {-(left + right), -(top + bottom)};
}

RectTransform* RectTransform::ParentRect() const {
  // Ancestors without a RectTransform are skipped, and their localScale plays no part in the
  // layout.
  for (const Transform* t = gameObject ? gameObject->transform.parent() : nullptr; t; t = t->parent())
    if (auto* rt = t->gameObject->GetComponent<RectTransform>()) return rt;
  return nullptr;
}

RectTransform* RectTransform::Ensure(GameObject* g) {
  if (!g) return nullptr;
  if (auto* rt = g->GetComponent<RectTransform>()) return rt;
  return g->AddComponent<RectTransform>();
}

Rect RectTransform::RootRect() const { return Canvas::MappingFor(gameObject).rect; }

RectTransform::Affine RectTransform::OwnScale(const Rect& layout) const {
  const Vec3 ls = gameObject ? gameObject->transform.localScale : Vec3::One();
  const Vec2 k{ls.x * feedbackScale, ls.y * feedbackScale};
  const Vec2 c{layout.x + layout.w * pivot.x, layout.y + layout.h * pivot.y};
  // Scale about the pivot: p -> c + (p - c) * k.
  return {k, {c.x * (1 - k.x), c.y * (1 - k.y)}};
}

// `layout` is unscaled and `toCanvas` holds only the scales of the ancestors. A caller that wants
// the visible rectangle must add OwnScale, as GetCanvasRect and ScreenRectIn do; LayoutRect and
// Size leave scaling out.
RectTransform::Placed RectTransform::Place(const Rect& rootRect) const {
  RectTransform* parent = ParentRect();
  if (!parent) return {LayoutIn(rootRect, anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta), {}};
  Placed up = parent->Place(rootRect);
  // The parent's children live in the parent's layout space carried through its own scale.
  Affine childSpace = up.toCanvas.Then(parent->OwnScale(up.layout));
  return {LayoutIn(up.layout, anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta), childSpace};
}

Rect RectTransform::LayoutRect() const { return Place(RootRect()).layout; }

Vec2 RectTransform::Size() const {
  Rect r = LayoutRect();
  return {r.w, r.h};
}

Rect RectTransform::GetCanvasRect() const {
  Placed p = Place(RootRect());
  return p.toCanvas.Then(OwnScale(p.layout)).Apply(p.layout);
}

Rect RectTransform::GetScreenRect(Vec2 screen) const { return ScreenRectIn(Canvas::MappingFor(gameObject, screen)); }

Rect RectTransform::ScreenRectIn(const CanvasMapping& m) const {
  Placed p = Place(m.rect);
  return m.ToScreen(p.toCanvas.Then(OwnScale(p.layout)).Apply(p.layout));
}

Rect RectTransform::GetScreenRect() const { return GetScreenRect(Engine::ScreenSize()); }

// Multiplies the scales of this element and its RectTransform ancestors, each axis by itself.
Vec2 RectTransform::LossyScale() const {
  Vec2 s{1, 1};
  for (const RectTransform* rt = this; rt; rt = rt->ParentRect()) {
    const Vec3 ls = rt->gameObject->transform.localScale;
    s = {s.x * ls.x * rt->feedbackScale, s.y * ls.y * rt->feedbackScale};
  }
  return s;
}

Vec2 RectTransform::PixelScale(Vec2 screen) const {
  // Canvas scale 1.5, a parent at 2 and this element at 0.5 give 1.5 pixels per unit.
  const float k = Canvas::MappingFor(gameObject, screen).scale;
  Vec2 s = LossyScale();
  return {s.x * k, s.y * k};
}

Vec2 RectTransform::PixelScale() const { return PixelScale(Engine::ScreenSize()); }

bool RectTransform::ContainsScreenPoint(Vec2 screen) const { return GetScreenRect().Contains(screen); }
