/*
 * Derives a canvas's scale from the screen and reference sizes, and a match value from the
 * screen's shape.
 */
#include "engine/ui/canvas_scaler.hpp"

#include <algorithm>
#include <cmath>

float CanvasScaler::ScaleFactor(Vec2 screen, Vec2 reference, float match) {
  if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
  const float t = std::clamp(match, 0.f, 1.f);
  const float logW = std::log2(screen.x / reference.x);
  const float logH = std::log2(screen.y / reference.y);
  // Ratios of 4 and 1 at match 0.5 have logs 2 and 0, so the scale is 2.
  return std::exp2(Lerp(logW, logH, t));
}

float CanvasScaler::MatchForAspect(Vec2 screen, float heightFromAspect) {
  return screen.y > 0 && screen.x >= heightFromAspect * screen.y ? 1.f : 0.f;
}
