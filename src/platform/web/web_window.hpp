#pragma once
#include <deque>

#include "engine/platform.hpp"
#include "platform/web/web_gamepads.hpp"
#include "platform/web/web_renderer.hpp"

// The page's canvas as the game's window. Pointer (mouse and touch), wheel,
// key, resize, page-visibility and game-controller events arrive from
// tintloop_web.js, positions in canvas pixels.
class WebWindow : public Window {
 public:
  // No label the player reads comes out smaller on the page, whatever the
  // screen's shape: CSS pixels, turned into canvas pixels at each resize.
  static constexpr float kLegibleCssPx = 12;
  Renderer& GetRenderer() override { return renderer_; }
  std::vector<InputEvent> PollEvents() override;
  Vec2 Size() const override { return renderer_.OutputSize(); }
  bool IsHeadless() const override { return false; }
  // The page's frames already follow the display.
  bool PresentFollowsDisplay() const override { return true; }
  // As measured from the spacing of the page's animation frames.
  double RefreshRate() const override { return refreshRate_; }
  void SetRefreshRate(double hz) { refreshRate_ = hz; }
  void WakeUp() override;

  // One event from its JSON form; false for a kind this build does not know.
  static bool Decode(const std::string& kind, float x, float y, float wheel, const std::string& key, InputEvent& out);

  // The game times at which the latest pointer press and the latest
  // releases reached the game, and how many releases did: the page's tests
  // replay each touch on the desktop at the moment the game took it, not
  // when the page sent it (quick taps may share a frame).
  struct PointerRecord {
    static constexpr size_t kKeptReleases = 16;
    int releases = 0;
    float downAt = -1;
    std::deque<float> upAt;  // oldest first, the last kKeptReleases
  };
  static const PointerRecord& Pointers() { return pointers_; }
  // Notes `ev` in the record, handled at game time `now`.
  static void Note(const InputEvent& ev, float now);

 private:
  WebRenderer renderer_;
  WebGamepads gamepads_;
  double refreshRate_ = 0;  // 0: not known yet
  static PointerRecord pointers_;  // one page, one pointer
};
