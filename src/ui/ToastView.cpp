/*
 * Draws the last of the active toasts as one line of text on a pill. The text is sized first,
 * because the box made from it is what MessagePlacement needs to find a free spot near the wanted
 * one.
 */
#include "ui/ToastView.hpp"

#include <algorithm>

#include "engine/draw.hpp"
#include "engine/engine.hpp"
#include "engine/ui/canvas.hpp"
#include "sdk/DeviceServices.hpp"
#include "ui/MessagePlacement.hpp"

namespace {
constexpr float kSafeMargin = 48;  // canvas units
}  // namespace

void ToastView::OnRenderUI(RenderContext& ctx) {
  // Cleared before the early return, so a frame without a toast leaves an empty box.
  lastBox = {};
  auto toasts = DeviceServices::ActiveToasts();
  if (toasts.empty()) return;
  const auto& t = toasts.back();
  const CanvasMapping map = Canvas::MappingFor(gameObject, ctx.screen);
  const Vec2 wanted = map.ToScreen(Vec2{map.rect.x + map.rect.w / 2, map.rect.y + bandCenterY});  // from the real top edge
  const float unit = map.scale;
  TextStyle st;
  st.size = fontSize * unit;
  st.bold = true;
  st.align = TextAlign::Center;
  st.color = Color{1, 1, 1, 1};
  // A long message shrinks to stay on one line.
  const float room = bandWidth * unit;
  Vec2 size = ctx.renderer.MeasureText(t.text, st);
  if (size.x > room && size.x > 0) {
    // With room for 900 and a text 1200 wide at size 40, the size becomes 30. It is measured again
    // because the box needs the new width.
    st.size *= room / size.x;
    size = ctx.renderer.MeasureText(t.text, st);
  }
  const Vec2 pad = padding * unit;
  // The height comes from the font size, not the measured text, so it does not vary with the
  // letters used.
  const Vec2 box{size.x + 2 * pad.x, st.size + 2 * pad.y};
  const auto spot =
      MessagePlacement::Find(ctx.screen, box, wanted, 0, kSafeMargin * unit, MessagePlacement::Taken(ctx.screen));
  lastBox = {spot.centre.x - box.x / 2, spot.centre.y - box.y / 2, box.x, box.y};
  Draw::RoundedRect(ctx.renderer, lastBox, std::min(box.x, box.y) / 2, pillColor);
  ctx.renderer.DrawText(t.text, spot.centre, st);
}
