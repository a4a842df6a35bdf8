#pragma once
#include "engine/math.hpp"
#include "engine/object.hpp"

// How a canvas maps its reference resolution to the screen. Lives on the
// canvas object; a canvas without one uses these defaults.
class CanvasScaler : public Component {
 public:
  Vec2 referenceResolution{1080, 1920};
  // 0 = match width, 1 = match height; between, a blend in log space so a
  // screen twice as wide and half as tall keeps scale 1 at 0.5.
  float matchWidthOrHeight = 0;

  // Canvas units -> pixels for a screen of `screen` pixels.
  float ScaleFactor(Vec2 screen) const { return ScaleFactor(screen, referenceResolution, matchWidthOrHeight); }
  static float ScaleFactor(Vec2 screen, Vec2 reference, float match);
  // A match that follows the window's shape: 1 (height) when the screen is at
  // least `heightFromAspect` wide for its height, else 0 (width).
  static float MatchForAspect(Vec2 screen, float heightFromAspect);
};
