#include "ui/CanvasScalerMatch.hpp"

#include "engine/engine.hpp"
#include "engine/ui/canvas_scaler.hpp"

void CanvasScalerMatch::OnEnable() { Apply(Engine::ScreenSize()); }

void CanvasScalerMatch::Update() {
  Vec2 s = Engine::ScreenSize();
  if (s.x != applied_.x || s.y != applied_.y) Apply(s);
}

void CanvasScalerMatch::Apply(Vec2 screen) {
  applied_ = screen;
  if (screen.y <= 0) return;
  const float match = screen.x / screen.y >= kSquareAspect ? 1.f : 0.f;
  for (auto* s : arAanvasScaler)
    if (s) s->matchWidthOrHeight = match;
}
