#include "ui/ToastView.hpp"

#include "engine/draw.hpp"
#include "engine/engine.hpp"
#include "engine/ui/canvas.hpp"
#include "sdk/DeviceServices.hpp"

void ToastView::OnRenderUI(RenderContext& ctx) {
  auto toasts = DeviceServices::ActiveToasts();
  if (toasts.empty()) return;
  const auto& t = toasts.back();
  Vec2 a = Canvas::CanvasToScreen({540, 1560});
  Vec2 b = Canvas::CanvasToScreen({540 + 36, 1560});
  float px = b.x - a.x;  // pixels per 36 canvas units
  TextStyle st;
  st.size = px;
  st.color = Color{1, 1, 1, 1};
  Vec2 size = ctx.renderer.MeasureText(t.text, st);
  Rect box{a.x - size.x / 2 - px, a.y - px, size.x + 2 * px, px * 2};
  Draw::RoundedRect(ctx.renderer, box, px, Color{0.15f, 0.16f, 0.2f, 0.85f});
  ctx.renderer.DrawText(t.text, a, st);
}
