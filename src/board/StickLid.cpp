#include "board/StickLid.hpp"

#include <cmath>

#include "engine/camera.hpp"
#include "engine/draw.hpp"
#include "engine/engine.hpp"

float StickLid::WorldDepth(const Camera& cam) const { return cam.Depth(transform().position()) - 0.5f; }

void StickLid::OnRenderWorld(RenderContext& ctx) {
  if (!ctx.camera) return;
  const Camera& cam = *ctx.camera;
  float s = transform().lossyScale().x / 0.32f;  // 0.32 is the lid's resting scale
  if (s <= 0.01f) return;
  float ppu = cam.PixelsPerUnit();
  float k = std::sin(cam.tiltDegrees * 3.14159265f / 180.f);
  Vec3 p = cam.WorldToScreenPoint(transform().position());
  float R = 0.64f * s * ppu, h = 0.16f * s * ppu;
  auto& r = ctx.renderer;
  Draw::Ellipse(r, {p.x, p.y + h}, {R, R * k}, color.Shade(-0.35f), 40);
  Draw::GradientRect(r, {p.x - R, p.y, 2 * R, h}, color.Shade(-0.15f), color.Shade(-0.3f));
  Draw::GradientEllipse(r, {p.x, p.y}, {R, R * k}, color.Shade(0.2f), color.Shade(-0.05f), 40);
  Draw::Ellipse(r, {p.x, p.y - R * k * 0.1f}, {R * 0.35f, R * k * 0.3f}, color.Shade(0.35f), 20);
  // Glint.
  Draw::Ellipse(r, {p.x - R * 0.45f, p.y - R * k * 0.35f}, {R * 0.22f, R * k * 0.12f}, Color{1, 1, 1, 0.7f}, 16);
}
