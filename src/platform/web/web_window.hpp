#pragma once
#include "engine/platform.hpp"
#include "platform/web/web_gamepads.hpp"
#include "platform/web/web_renderer.hpp"

// The page's canvas as the game's window. Pointer (mouse and touch), wheel,
// key, resize, page-visibility and game-controller events arrive from
// tintloop_web.js, positions in canvas pixels.
class WebWindow : public Window {
 public:
  Renderer& GetRenderer() override { return renderer_; }
  std::vector<InputEvent> PollEvents() override;
  Vec2 Size() const override { return renderer_.OutputSize(); }
  bool IsHeadless() const override { return false; }
  // The page's frames already follow the display.
  bool PresentFollowsDisplay() const override { return true; }
  void WakeUp() override;

  // One event from its JSON form; false for a kind this build does not know.
  static bool Decode(const std::string& kind, float x, float y, float wheel, const std::string& key, InputEvent& out);

 private:
  WebRenderer renderer_;
  WebGamepads gamepads_;
};
