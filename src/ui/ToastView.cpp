#include "ui/ToastView.hpp"

#include <algorithm>

#include "engine/draw.hpp"
#include "engine/engine.hpp"
#include "engine/ui/canvas.hpp"
#include "sdk/DeviceServices.hpp"

void ToastView::OnRenderUI(RenderContext& ctx) {
  lastBox = {};
  auto toasts = DeviceServices::ActiveToasts();
  if (toasts.empty()) return;
  const auto& t = toasts.back();
  const CanvasMapping map = Canvas::MappingFor(gameObject, ctx.screen);
  const Vec2 a = map.ToScreen(Vec2{map.rect.x + map.rect.w / 2, map.rect.y + bandCenterY});  // from the real top edge
  const float unit = map.scale;
  TextStyle st;
  st.size = fontSize * unit;
  st.color = Color{1, 1, 1, 1};
  // A long message shrinks to stay inside its band.
  const float room = (bandWidth - 2 * fontSize) * unit;
  Vec2 size = ctx.renderer.MeasureText(t.text, st);
  if (size.x > room && size.x > 0) {
    st.size *= room / size.x;
    size = ctx.renderer.MeasureText(t.text, st);
  }
  const float pad = fontSize * unit;
  lastBox = {a.x - size.x / 2 - pad, a.y - pad, size.x + 2 * pad, pad * 2};
  Draw::RoundedRect(ctx.renderer, lastBox, pad, Color{0.15f, 0.16f, 0.2f, 0.85f});
  ctx.renderer.DrawText(t.text, a, st);
}
