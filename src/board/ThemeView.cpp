#include "board/ThemeView.hpp"

#include <cmath>

#include "board/GameManager.hpp"
#include "board/ThemeArt.hpp"
#include "engine/engine.hpp"
#include "engine/time.hpp"

namespace {
int ShownTheme() { return GameManager::instance ? GameManager::instance->shownTheme : 0; }
}  // namespace

void ThemeView::Update() {
  if (!ThemeArt::IsMoving(ShownTheme()) || movingStep <= 0) return;
  const double t = Time::unscaledTimeUs / 1e6;
  Engine::KeepAwake(movingStep - std::fmod(t, static_cast<double>(movingStep)));
}

void ThemeView::OnRenderWorld(RenderContext& ctx) {
  const double t = Time::unscaledTimeUs / 1e6;
  const double shown = movingStep > 0 ? std::floor(t / movingStep) * movingStep : t;
  ThemeArt::Draw(ctx.renderer, {0, 0, ctx.screen.x, ctx.screen.y}, ShownTheme(), static_cast<float>(shown));
}
