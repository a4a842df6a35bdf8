#include "board/StickLid.hpp"

#include <cmath>

#include "engine/camera.hpp"
#include "engine/draw.hpp"
#include "engine/engine.hpp"

float StickLid::WorldDepth(const Camera& cam) const { return cam.Depth(transform().position()) - 0.5f; }

void StickLid::OnRenderWorld(RenderContext& ctx) {
  if (!ctx.camera) return;
  const Camera& cam = *ctx.camera;
  const float s = transform().lossyScale().x / 0.32f;  // 0.32 is the lid's resting scale
  if (s <= 0.01f) return;
  const float ppu = cam.PixelsPerUnit();
  const float k = std::sin(cam.tiltDegrees * 3.14159265f / 180.f);
  const Vec3 at = transform().position();
  const Vec3 bottom = cam.WorldToScreenPoint(at + Vec3{0, restLift * s, 0});
  const Vec3 top = cam.WorldToScreenPoint(at + Vec3{0, (restLift + capHeight) * s, 0});
  const float R = radius * s * ppu, ry = R * k;
  const float h = std::max(1.f, bottom.y - top.y);
  auto& r = ctx.renderer;
  // A soft contact shadow on the ring it rests on, then the rim, the side and the domed top.
  Draw::Ellipse(r, {bottom.x, bottom.y + ry * 0.12f}, {R * 1.02f, ry * 1.02f}, Color{0, 0, 0, 0.22f}, 40);
  Draw::Ellipse(r, {bottom.x, bottom.y}, {R, ry}, color.Shade(-0.38f), 40);
  Draw::GradientRect(r, {top.x - R, top.y, 2 * R, h}, color.Shade(-0.12f), color.Shade(-0.3f));
  Draw::GradientEllipse(r, {top.x, top.y}, {R, ry}, color.Shade(0.22f), color.Shade(-0.04f), 40);
  Draw::GradientEllipse(r, {top.x, top.y - ry * 0.12f}, {R * 0.72f, ry * 0.62f}, color.Shade(0.34f), color.Shade(0.12f), 32);
  // A knob in the middle and the glint on the upper left.
  Draw::Ellipse(r, {top.x, top.y - ry * 0.1f}, {R * 0.2f, ry * 0.2f}, color.Shade(-0.1f), 20);
  Draw::Ellipse(r, {top.x, top.y - ry * 0.18f}, {R * 0.16f, ry * 0.15f}, color.Shade(0.4f), 20);
  Draw::Ellipse(r, {top.x - R * 0.42f, top.y - ry * 0.4f}, {R * 0.24f, ry * 0.13f}, Color{1, 1, 1, 0.75f}, 16);
}
