#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/platform.hpp"

// The frame loop of a platform with a window: game time in fixed steps,
// drawing only when the frame changed, never more often than the display
// refreshes, and sleeping until the next event or due step when nothing
// moves. A window's word that its present waits for the display is checked
// against the spacing of its presents: where they come back sooner, the
// loop sleeps to the next refresh itself. While something moves, every display refresh draws the
// state one step behind blended toward the newest (see Interpolation), so
// 60 Hz and 120 Hz displays show even motion from 50 steps a second.
class FrameLoop {
 public:
  struct Settings {
    double step = 0.02;        // game step (50 per second)
    double idlePoll = 1;          // longest sleep at rest: what components poll is checked this often
    double conditionPoll = 0.5;   // a routine waiting on a condition has it checked this often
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
  // Whether presents are taken to wait for the display: the window says so
  // and their measured spacing has not shown otherwise.
  bool PresentsWait() const { return window_.PresentFollowsDisplay() && !presentsReturnEarly_; }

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
  double restedFor_ = 0;  // the wait asked for then
  double lastPresent_ = 0;  // real time the last frame went to the display
  bool backToBack_ = false;  // the last call presented and asked for no wait
  int earlyPresents_ = 0;    // presents in a row that came back well before a refresh
  bool presentsReturnEarly_ = false;
  bool drawOwed_ = false;    // a frame held back until the next refresh

  double RefreshInterval() const;
  double UntilRefresh(double t);
  void CheckPresentSpacing(double presentedAt);
};
