#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/headless/null_window.hpp"

class FrameLoop;

// A window on a display that refreshes `hz` times a second, on a simulated
// clock (`now`), for tests and benches of the frame loop's pacing. With
// vsync, Present waits for the next refresh: the clock moves there and the
// frame shows then. Without, the loop times its own frames through
// WaitEvents, which moves the clock by its timeout. `presentSeconds` is what
// a present costs where it does not wait; with `claimsVsync` the window says
// its presents wait while they do not (a software renderer's "vsync").
class DisplayWindow : public Window {
 public:
  DisplayWindow(double hz, bool vsync, Vec2 size = {540, 960});
  // Claims vsync, yet each present only costs `presentSeconds` of the clock.
  static std::unique_ptr<DisplayWindow> PresentsAtOnce(double hz, double presentSeconds, Vec2 size = {540, 960});
  Renderer& GetRenderer() override { return renderer_; }
  std::vector<InputEvent> PollEvents() override;
  std::vector<InputEvent> WaitEvents(double timeout) override;
  bool PresentFollowsDisplay() const override { return vsync_ || claimsVsync_; }
  double RefreshRate() const override { return hz_; }
  Vec2 Size() const override { return renderer_.OutputSize(); }
  bool IsHeadless() const override { return false; }

  void Push(const InputEvent& e) { queue_.push_back(e); }
  void SetSize(Vec2 size) { renderer_.SetSize(size); }
  // Runs `loop` for `seconds` of this clock as a desktop loop would, waiting
  // where it asks to (never past the end). Returns the loop's calls: each is
  // the process woken up.
  uint64_t RunLoop(FrameLoop& loop, double seconds);

  double now = 0;
  // Run as each frame reaches the display, with `now` at that moment.
  std::function<void()> onPresent;

 private:
  class PacedRenderer : public NullRenderer {
   public:
    PacedRenderer(DisplayWindow& w, Vec2 size) : NullRenderer(size), w_(w) {}
    void Present() override;

   private:
    DisplayWindow& w_;
  };
  double hz_;
  bool vsync_;
  bool claimsVsync_ = false;
  double presentSeconds_ = 0;
  PacedRenderer renderer_;
  std::vector<InputEvent> queue_;
};
