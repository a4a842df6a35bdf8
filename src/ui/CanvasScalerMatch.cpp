/*
 * Sets the match value of the wired scalers from the screen's aspect, on enable and again whenever
 * the size differs from the one last applied.
 */
#include "ui/CanvasScalerMatch.hpp"

#include "engine/engine.hpp"
#include "engine/ui/canvas_scaler.hpp"

CanvasScalerMatch* CanvasScalerMatch::Attach(GameObject* canvas) {
  if (!canvas) return nullptr;
  auto* match = canvas->AddComponent<CanvasScalerMatch>();
  match->arAanvasScaler = {canvas->GetComponent<CanvasScaler>()};
  match->Apply(Engine::ScreenSize());  // enabled before its scaler was wired
  return match;
}

void CanvasScalerMatch::OnEnable() { Apply(Engine::ScreenSize()); }

void CanvasScalerMatch::Update() {
  Vec2 s = Engine::ScreenSize();
  if (s.x != applied_.x || s.y != applied_.y) Apply(s);
}

void CanvasScalerMatch::Apply(Vec2 screen) {
  // Recorded even when the height is unusable, so Update does not retry the same size each frame.
  applied_ = screen;
  if (screen.y <= 0) return;
  const float match = CanvasScaler::MatchForAspect(screen, kSquareAspect);
  for (auto* s : arAanvasScaler)
    if (s) s->matchWidthOrHeight = match;
}
