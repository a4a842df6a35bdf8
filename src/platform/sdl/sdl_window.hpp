#pragma once
#include <SDL2/SDL.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform.hpp"
#include "platform/font_files.hpp"
#include "platform/sdl/sdl_gamepads.hpp"
#include "platform/sdl/sdl_renderer.hpp"

// Maps one SDL event to an engine event. `toDrawable` converts window
// coordinates to drawable pixels (2 on a 2x high-DPI screen); `drawableSize`
// is reported with Resize. Focus events are left to the caller.
std::optional<InputEvent> MapSdlEvent(const SDL_Event& event, Vec2 toDrawable, Vec2 drawableSize);

// Whether the Linux device folder `dev` holds a graphics card: a DRM node,
// NVIDIA's own devices or, under WSL, the DirectX bridge. Without one, GL
// can only be Mesa's software rasteriser.
bool HasGpuDevice(const std::filesystem::path& dev);

// The desktop window: resizable, high-DPI aware, accelerated renderer with a
// software fallback. Present follows the display where the renderer offers
// vsync; the frame loop sleeps in WaitEvents while nothing moves.
class SdlWindow : public Window {
 public:
  static constexpr int kDefaultWidth = 540;
  static constexpr int kDefaultHeight = 960;

  // nullptr (and `error` set) when there is no display or no renderer. A size
  // larger than the desktop is shrunk to fit, keeping its proportions.
  static std::unique_ptr<SdlWindow> Create(int width, int height, const FontFiles& fonts = {},
                                           std::string* error = nullptr);
  ~SdlWindow() override;

  Renderer& GetRenderer() override { return *renderer_; }
  std::vector<InputEvent> PollEvents() override;
  std::vector<InputEvent> WaitEvents(double timeoutSeconds) override;
  void WakeUp() override;
  bool PresentFollowsDisplay() const override { return vsync_; }
  double RefreshRate() const override;
  Vec2 Size() const override { return renderer_->OutputSize(); }
  bool IsHeadless() const override { return false; }

  void SetSize(int width, int height);
  SDL_Window* Handle() const { return window_; }
  SdlRenderer& Sdl() { return *renderer_; }
  int GamepadCount() const { return gamepads_ ? gamepads_->Count() : 0; }

 private:
  SdlWindow() = default;
  Vec2 WindowToDrawable() const;
  // Maps one event (focus changes only when they change); appends to `out`.
  void Collect(const SDL_Event& event, Vec2* scale, std::vector<InputEvent>& out);

  SDL_Window* window_ = nullptr;
  std::unique_ptr<SdlRenderer> renderer_;
  std::unique_ptr<SdlGamepads> gamepads_;
  bool videoStarted_ = false;
  bool vsync_ = false;
  Uint32 wakeEvent_ = 0;  // our own event type, pushed by WakeUp
  bool focused_ = true;  // a new window counts as focused, so the first gain is not a resume
};
