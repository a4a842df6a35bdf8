/*
 * Settles where, how large and how opaque a UI element is this frame and gives up early when
 * nothing of it would show, so that a subclass's Draw only has to paint.
 */
#include "engine/ui/graphic.hpp"

#include "engine/engine.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_list.hpp"

namespace {
bool Overlaps(const Rect& a, const Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
}  // namespace

void Graphic::Awake() { RectTransform::Ensure(gameObject); }

RectTransform* Graphic::rectTransform() const { return RectTransform::Of(gameObject); }

Color Graphic::Final(Color c, float alpha) const {
  return {c.r * tint.r, c.g * tint.g, c.b * tint.b, std::clamp(c.a * tint.a * alpha, 0.f, 1.f)};
}

void Graphic::OnRenderUI(RenderContext& ctx) {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  UIDrawArgs args;
  args.alpha = CanvasGroup::AlphaFor(gameObject, ctx.group);
  if (args.alpha <= 0) return;
  args.rect = rt->GetScreenRect(ctx.screen);
  if (args.rect.w <= 0 || args.rect.h <= 0) return;
  args.pixelScale = rt->PixelScale(ctx.screen);
  args.clip = ScrollList::ClipFor(gameObject, ctx.screen, ctx.group);
  if (args.clip) {
    // Cells scrolled out of the viewport cost nothing.
    if (!Overlaps(*args.clip, args.rect)) return;
    ctx.renderer.SetClip(args.clip);
  }
  Draw(ctx.renderer, args);
  // The clip belongs to this element's viewport; left in place, it would cut whatever the renderer
  // draws next.
  if (args.clip) ctx.renderer.SetClip(std::nullopt);
}
