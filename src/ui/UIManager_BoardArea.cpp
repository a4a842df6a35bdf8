/*
 * Works out the screen rectangles the board must not cover. BoardBlockers walks the wired HUD
 * items, measures each one through FullSizeRect and Collect, and adds the advert strip if it has a
 * height. Items that draw nothing yield no rectangle.
 */
#include <algorithm>

#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"
#include "ui/UIManager.hpp"

namespace {
// An empty `a` yields `b`, which lets Collect start from an empty rectangle. Otherwise the result
// encloses both: (0,0,10,10) and (20,5,10,10) give (0,0,30,15).
Rect Union(const Rect& a, const Rect& b) {
  if (a.w <= 0 || a.h <= 0) return b;
  const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const float x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

bool Draws(const GameObject* g) {
  for (auto& c : g->components())
    if (auto* gr = dynamic_cast<const Graphic*>(c.get()); gr && gr->enabled()) return true;
  return false;
}

// What `g` and its shown children draw, in screen pixels.
void Collect(const GameObject* g, Rect& out) {
  if (Draws(g))
    if (auto* rt = g->GetComponent<RectTransform>()) out = Union(out, rt->GetScreenRect());
  for (auto* ch : g->transform.children())
    if (ch->gameObject->activeSelf()) Collect(ch->gameObject, out);
}

// At full size: a button popping in or out is measured as it will stand.
Rect FullSizeRect(GameObject* g) {
  const Vec3 scale = g->transform.localScale;
  // Only the item's own scale is replaced, and it must be restored before returning, or a running
  // pop animation would jump.
  g->transform.localScale = Vec3::One();
  Rect r;
  Collect(g, r);
  g->transform.localScale = scale;
  return r;
}
}  // namespace

std::vector<Rect> UIManager::BoardBlockers() const {
  std::vector<Rect> out;
  for (GameObject* g : boardClearOf) {
    if (!g) continue;
    // These two count even while hidden, so the board already leaves room when they appear.
    const bool comesLater = g == buttonFreeRewarded || g == gobuttonSkip;
    if (!g->activeSelf() && !comesLater) continue;
    Rect r = FullSizeRect(g);
    if (r.w > 0 && r.h > 0) out.push_back(r);
  }
  if (bannerStripHeight > 0) {
    const CanvasMapping m = Canvas::MappingFor(uiStart);
    // The strip is cut from the canvas bottom: height 150 on a 1920 canvas starts at y 1770.
    out.push_back(m.ToScreen(Rect{m.rect.x, m.rect.y + m.rect.h - bannerStripHeight, m.rect.w, bannerStripHeight}));
  }
  return out;
}
