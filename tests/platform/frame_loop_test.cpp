// The window frame loop on the real game scene: it draws only when the frame
// changes and sleeps at rest. A scripted window stands in for the desktop:
// its WaitEvents "sleeps" by moving a simulated clock.
#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "engine/engine.hpp"
#include "engine/frame_loop.hpp"
#include "engine/tween.hpp"
#include "app/Boot.hpp"
#include "app/GameApp.hpp"
#include "platform/headless/null_window.hpp"
#include "profile/GameData.hpp"
#include "support/AwaitHttp.hpp"
#include "support/TestWorld.hpp"
#include "ui/UIManager.hpp"

namespace {

// Time moves only in WaitEvents here, so each test decides how long the loop has slept. PollEvents
// leaves the clock where it is: RunFor comes to an end only because Frame sooner or later asks for
// a wait above zero.
class ScriptedWindow : public Window {
 public:
  ScriptedWindow() : renderer_({540, 960}) {}
  Renderer& GetRenderer() override { return renderer_; }
  std::vector<InputEvent> PollEvents() override { return Take(); }
  std::vector<InputEvent> WaitEvents(double timeout) override {
    // Queued input ends the wait at once, with no time gone by. Only an empty queue lets the whole
    // timeout pass, plus any oversleep.
    if (queue_.empty()) now += timeout + oversleep;
    ++waits;
    return Take();
  }
  Vec2 Size() const override { return renderer_.OutputSize(); }
  bool IsHeadless() const override { return false; }
  void Push(InputEvent e) {
    // The renderer takes the new size at once, so Size() already agrees with the Resize event when
    // the loop receives it.
    if (e.kind == InputEvent::Kind::Resize) renderer_.SetSize(e.pos);
    queue_.push_back(e);
  }

  double now = 0;
  double oversleep = 0;  // a busy machine wakes the sleeper late
  int waits = 0;

 private:
  std::vector<InputEvent> Take() {
    std::vector<InputEvent> out(queue_.begin(), queue_.end());
    queue_.clear();
    return out;
  }
  NullRenderer renderer_;
  std::deque<InputEvent> queue_;
};

class FrameLoopTest : public ::testing::Test {
 protected:
  FrameLoopTest() : world_(Returning()), loop_(window_, [this] { return window_.now; }, GameApp::LoopSettings()) {
    loop_.beforeStep = [](double step) { Boot::BeforeTick(step, true, test_support::kHttpWaitMs); };
  }
  // A saved profile at level 12 rather than a first run, so that the start screen can come to
  // rest.
  static TestWorld::Setup Returning() {
    GameData d;
    d.level = 12;
    d.noAds = true;
    TestWorld::Setup s;
    s.profileJson = d.ToJsonText();
    return s;
  }

  // Runs the loop for `seconds` of simulated real time; the presents made.
  uint64_t RunFor(double seconds) {
    const uint64_t before = loop_.Presents();
    const double end = window_.now + seconds;
    double wait = 0;
    while (window_.now < end) {
      // The first pass polls, since no wait has been asked for yet. Later waits are cut at `end`,
      // so a long sleep can't run past the measured span unless oversleep adds to it.
      auto events = wait > 0 ? window_.WaitEvents(std::min(wait, end - window_.now)) : window_.PollEvents();
      wait = loop_.Frame(events);
    }
    return loop_.Presents() - before;
  }

  // Members are built in this order and destroyed in reverse: the scene is up before the loop, and
  // loop_, whose clock reads window_.now, goes before window_.
  TestWorld world_;
  ScriptedWindow window_;
  FrameLoop loop_;
};

TEST_F(FrameLoopTest, StillStartScreenDrawsNothingAndSleeps) {
  ASSERT_TRUE(world_.IsActive("uiStart"));
  EXPECT_GT(RunFor(3), 0u);  // the opening animation
  // Both counters are read after the opening animation, so only the four still seconds count. At
  // 50 steps a second that is 200 steps, give or take 2.
  const uint64_t steps = loop_.Steps();
  const int waits = window_.waits;
  EXPECT_EQ(RunFor(4), 0u) << "a still screen was drawn again";
  // Game time keeps its fixed steps while the loop sleeps between them.
  EXPECT_NEAR(static_cast<double>(loop_.Steps() - steps), 4 / GameApp::kFixedStep, 2);
  EXPECT_LE(window_.waits - waits, 4 / GameApp::kIdlePoll + 2) << "the loop woke more often than it polls";
  EXPECT_TRUE(world_.IsActive("uiStart"));
}

TEST_F(FrameLoopTest, ALateWakeFromRestKeepsTheGameTimeItSlept) {
  RunFor(3);
  window_.oversleep = 0.15;
  const uint64_t steps = loop_.Steps();
  const double start = window_.now;
  RunFor(6);
  // Measured on the clock rather than taken as 6, because the last wake may come 0.15 s after the
  // end. A span of 6.15 s would call for about 307 steps.
  const double slept = window_.now - start;
  EXPECT_NEAR(static_cast<double>(loop_.Steps() - steps), slept / GameApp::kFixedStep, 2)
      << "game time fell behind the clock after late wake-ups";
}

TEST_F(FrameLoopTest, DrawsAgainForWhatChangesTheScreen) {
  InputEvent tap;
  tap.kind = InputEvent::Kind::PointerMove;
  tap.pos = {5, 480};
  InputEvent resize;
  resize.kind = InputEvent::Kind::Resize;
  resize.pos = {600, 1000};
  InputEvent expose;
  expose.kind = InputEvent::Kind::Expose;
  InputEvent focus;
  focus.kind = InputEvent::Kind::FocusGained;
  struct Case {
    const char* what;
    std::function<void()> cause;
    bool animates;  // drawn for more than one frame
  };
  GameObject* start = world_.ui().uiStart;
  ASSERT_NE(start, nullptr);
  const Case cases[] = {
      {"input", [&] { window_.Push(tap); }, false},
      {"tween start", [&] { DOScale(start->transform, 1.05f, 0.3f); }, true},
      {"resize", [&] { window_.Push(resize); }, false},
      {"expose", [&] { window_.Push(expose); }, false},
      {"focus", [&] { window_.Push(focus); }, false},
  };
  RunFor(3);
  for (const Case& c : cases) {
    // Each cause starts from a screen at rest, so a frame drawn afterwards can be put down to that
    // cause and not to the case before it.
    ASSERT_EQ(RunFor(1), 0u) << "not settled before " << c.what;
    c.cause();
    const uint64_t drawn = RunFor(1);
    // The 0.3 s tween spans 15 steps at 50 a second, so 10 frames leave some slack. The other
    // causes need just one redraw.
    if (c.animates)
      EXPECT_GE(drawn, 10u) << c.what;
    else
      EXPECT_GE(drawn, 1u) << c.what;
    EXPECT_EQ(RunFor(1), 0u) << "still drawing a second after " << c.what;
  }
}

}  // namespace
