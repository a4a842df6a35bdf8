#pragma once
#include <vector>

#include "platform/sdl/offscreen_window.hpp"

// What an off-screen window shows, ARGB8888 row by row.
inline std::vector<Uint32> Pixels(OffscreenWindow& w) {
  const Vec2 size = w.Size();
  std::vector<Uint32> px(static_cast<size_t>(size.x * size.y));
  SDL_RenderReadPixels(w.Sdl().Handle(), nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), static_cast<int>(size.x) * 4);
  return px;
}
