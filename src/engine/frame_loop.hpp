#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/platform.hpp"

// The frame loop of a platform with a window: game time in fixed steps,
// drawing only when the frame changed, presenting at the display's pace
// where it offers vsync, and sleeping until the next event or due step when
// nothing moves. While something moves, every display refresh draws the
// state one step behind blended toward the newest (see Interpolation), so
// 60 Hz and 120 Hz displays show even motion from 50 steps a second.
class FrameLoop {
 public:
  struct Settings {
    double step = 0.02;        // game step (50 per second)
    double idlePoll = 0.1;     // longest sleep at rest: polled conditions are checked this often
    double maxCatchUp = 0.25;  // a stalled machine drops game time beyond this
    double assumedRefreshRate = 60;  // when the display does not say its own
  };
  // `now` gives real seconds on any steady origin.
  FrameLoop(Window& window, std::function<double()> now, Settings settings);

  // Run before each game step with its length (a manual wall clock follows it).
  std::function<void(double)> beforeStep;
  // Run once, right after the first frame was presented.
  std::function<void()> afterFirstPresent;

  // Handles `events`, runs the steps due by now, draws and presents when the
  // frame changed. Returns the seconds the caller may wait for events before
  // the next call (0: at once).
  double Frame(const std::vector<InputEvent>& events);
  // Frames until the engine is asked to quit, sleeping in the window's WaitEvents.
  void Run();

  uint64_t Steps() const { return steps_; }
  uint64_t Presents() const { return presents_; }
  // Whether the newest step moved something that is drawn blended.
  bool Moving() const { return moving_; }

 private:
  Window& window_;
  std::function<double()> now_;
  Settings settings_;
  double last_ = 0;
  double pending_ = 0;  // real time not yet stepped
  uint64_t steps_ = 0;
  uint64_t presents_ = 0;
  bool moving_ = false;
  bool resting_ = false;  // the last wait slept past the next step: nothing moved
  double lastPresent_ = 0;  // real time the last frame went to the display

  double UntilRefresh(double t);
};
