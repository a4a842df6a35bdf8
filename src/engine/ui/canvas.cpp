/*
 * Computes how canvas units map to screen pixels and finds the canvas whose mapping applies to an
 * object. The Mapping and MappingFor overloads all end in Compute and differ only in where the
 * reference size, match and screen size come from.
 */
#include "engine/ui/canvas.hpp"

#include "engine/engine.hpp"
#include "engine/ui/canvas_scaler.hpp"
#include "engine/ui/ui_raycaster.hpp"

void Canvas::OnEnable() { UIRaycaster::EnsureInstalled(); }

CanvasScaler* Canvas::scaler() const { return gameObject ? gameObject->GetComponent<CanvasScaler>() : nullptr; }

CanvasMapping Canvas::Compute(Vec2 screen, Vec2 reference, float match) {
  CanvasMapping m;
  m.scale = CanvasScaler::ScaleFactor(screen, reference, match);
  const float w = screen.x > 0 ? screen.x / m.scale : reference.x;
  const float h = screen.y > 0 ? screen.y / m.scale : reference.y;
  // Centres the reference inside the visible area: a 1080 x 2400 screen at match 0 has scale 1 and
  // h = 2400, so y starts at -240. A screen side of zero falls back to the reference side.
  m.rect = {(reference.x - w) * 0.5f, (reference.y - h) * 0.5f, w, h};
  return m;
}

CanvasMapping Canvas::Mapping(Vec2 screen) const {
  if (auto* s = scaler()) return Compute(screen, s->referenceResolution, s->matchWidthOrHeight);
  return Compute(screen, kReference, 0);
}

CanvasMapping Canvas::Mapping() const { return Mapping(Engine::ScreenSize()); }

Canvas* Canvas::Of(const GameObject* g) {
  for (const Transform* t = g ? &g->transform : nullptr; t; t = t->parent())
    if (auto* c = t->gameObject->GetComponent<Canvas>()) return c;
  return nullptr;
}

CanvasMapping Canvas::MappingFor(const GameObject* g, Vec2 screen) {
  if (Canvas* c = Of(g)) return c->Mapping(screen);
  // Only root objects are searched here, and a disabled canvas is passed over, whereas Of accepts
  // a disabled one.
  for (auto& o : Engine::Objects()) {
    if (o->isDestroyed() || o->transform.parent() || !o->activeInHierarchy()) continue;
    if (auto* c = o->GetComponent<Canvas>(); c && c->enabled()) return c->Mapping(screen);
  }
  return Compute(screen, kReference, 0);
}

CanvasMapping Canvas::MappingFor(const GameObject* g) { return MappingFor(g, Engine::ScreenSize()); }

Vec2 Canvas::CanvasToScreen(Vec2 p) { return MappingFor(nullptr).ToScreen(p); }
Vec2 Canvas::ScreenToCanvas(Vec2 p) { return MappingFor(nullptr).ToCanvas(p); }
