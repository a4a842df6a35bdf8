/*
 * Builds a window around a memory surface that SDL's software renderer draws into, enlarged by the
 * supersample factor. A failing step logs, fills `error` and returns null, and the destructor
 * frees whatever was made by then.
 */
#include "platform/sdl/offscreen_window.hpp"

#include <algorithm>

#include "engine/log.hpp"

namespace {
constexpr int kMaxSide = 16384;

std::unique_ptr<OffscreenWindow> Fail(std::string* error, const std::string& what) {
  Debug::LogError(what);
  if (error) *error = what;
  return nullptr;
}
}  // namespace

std::unique_ptr<OffscreenWindow> OffscreenWindow::Create(int width, int height, const FontFiles& fonts,
                                                         int supersample, std::string* error) {
  supersample = std::clamp(supersample, 1, 4);
  // The limit applies to the enlarged side: 5000 at a factor of 3 gives 15000 and passes, at 4 it
  // gives 20000 and is refused.
  if (width <= 0 || height <= 0 || width * supersample > kMaxSide || height * supersample > kMaxSide)
    return Fail(error, "Off-screen size out of range: " + std::to_string(width) + "x" + std::to_string(height));
  std::unique_ptr<OffscreenWindow> window(new OffscreenWindow());
  window->surface_ =
      SDL_CreateRGBSurfaceWithFormat(0, width * supersample, height * supersample, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!window->surface_) return Fail(error, std::string("Off-screen surface failed: ") + SDL_GetError());
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(window->surface_);
  if (!renderer) return Fail(error, std::string("Software renderer failed: ") + SDL_GetError());
  // SdlRenderer takes over the SDL renderer and destroys it in its own destructor.
  window->renderer_ = std::make_unique<SdlRenderer>(renderer, fonts, supersample);
  return window;
}

OffscreenWindow::~OffscreenWindow() {
  renderer_.reset();  // the renderer draws into the surface, so it goes first
  if (surface_) SDL_FreeSurface(surface_);
}
