#include "board/ThemeView.hpp"

#include <algorithm>
#include <cstdint>

#include "board/GameManager.hpp"
#include "board/ThemeArt.hpp"
#include "engine/engine.hpp"
#include "engine/time.hpp"

namespace {
int ShownTheme() { return GameManager::instance ? GameManager::instance->shownTheme : 0; }

// Whole microseconds, as the clock counts: the step drawn and the wake-up for
// the next one agree exactly (in seconds, a time a hair short of a boundary
// woke the loop at once for a step not yet drawn).
int64_t StepUs(float seconds) { return std::max<int64_t>(1, Time::ToUs(seconds)); }
}  // namespace

void ThemeView::Update() {
  if (!ThemeArt::IsMoving(ShownTheme()) || movingStep <= 0) return;
  const int64_t step = StepUs(movingStep);
  const int64_t now = Time::unscaledTimeUs;
  Engine::KeepAwake(static_cast<double>((now / step + 1) * step - now) / 1e6);
}

void ThemeView::OnRenderWorld(RenderContext& ctx) {
  const int64_t now = Time::unscaledTimeUs;
  const int64_t shownUs = movingStep > 0 ? now / StepUs(movingStep) * StepUs(movingStep) : now;
  ThemeArt::Draw(ctx.renderer, {0, 0, ctx.screen.x, ctx.screen.y}, ShownTheme(), static_cast<float>(shownUs / 1e6));
}
