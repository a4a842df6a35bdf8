#include "board/ThemeView.hpp"

#include "board/GameManager.hpp"
#include "board/ThemeArt.hpp"
#include "engine/engine.hpp"
#include "engine/time.hpp"

void ThemeView::OnRenderWorld(RenderContext& ctx) {
  int theme = GameManager::instance ? GameManager::instance->shownTheme : 0;
  ThemeArt::Draw(ctx.renderer, {0, 0, ctx.screen.x, ctx.screen.y}, theme, Time::unscaledTime);
}
