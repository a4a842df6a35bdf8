#pragma once
#include <SDL2/SDL.h>

#include <memory>
#include <string>

#include "engine/platform.hpp"
#include "platform/font_files.hpp"
#include "platform/sdl/sdl_renderer.hpp"

// Headless drawing for screenshots: SDL's software renderer on a plain
// surface. No video driver is started, so it works with no display at all.
class OffscreenWindow : public Window {
 public:
  // nullptr (and `error` set) when the surface or renderer cannot be made.
  static std::unique_ptr<OffscreenWindow> Create(int width, int height, const FontFiles& fonts = {},
                                                 int supersample = 1, std::string* error = nullptr);
  ~OffscreenWindow() override;

  Renderer& GetRenderer() override { return *renderer_; }
  std::vector<InputEvent> PollEvents() override { return {}; }
  Vec2 Size() const override { return renderer_->OutputSize(); }
  bool IsHeadless() const override { return true; }

  SdlRenderer& Sdl() { return *renderer_; }

 private:
  OffscreenWindow() = default;
  SDL_Surface* surface_ = nullptr;
  std::unique_ptr<SdlRenderer> renderer_;
};
