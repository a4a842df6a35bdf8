// The frame loop driven as the browser drives it: by the page's animation
// frames, each at a refresh of the display, and by timers that may fire late,
// asked for as AnimationFramePacer says. A motif draws at its own rate, as
// many frames a second as on the desktop; a page at rest asks for almost
// nothing; a tap is handled at the next refresh.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/Boot.hpp"
#include "app/GameApp.hpp"
#include "board/GameManager.hpp"
#include "engine/animation_frame_pacer.hpp"
#include "engine/draw.hpp"
#include "engine/engine.hpp"
#include "engine/frame_loop.hpp"
#include "engine/scene.hpp"
#include "engine/time.hpp"
#include "engine/tween.hpp"
#include "platform/headless/display_window.hpp"
#include "support/AwaitHttp.hpp"
#include "support/TestWorld.hpp"
#include "ui/UIManager.hpp"

namespace {

// A page on a display of `hz`: a callback runs at the first refresh after it
// was asked for, a timer fires `timerLate` seconds after it is due, and an
// event during a sleep asks for a callback at once, as pre.js does.
struct Page {
  double hz = 60;
  double timerLate = 0;
  AnimationFramePacer pacer;
  double now = 0;
  double timer = 0;  // what the last callback asked for
  uint64_t callbacks = 0;
  uint64_t runs = 0;  // callbacks the loop ran in
  double lastRunAt = -1;
  std::vector<double> runsAt;  // page times of the callbacks the loop ran in

  double NextRefresh(double t) const { return (std::floor(t * hz + 1e-9) + 1) / hz; }

  // Runs for `seconds` of page time; an event at `eventAt` (if in range) is pushed to `window`.
  void Run(DisplayWindow& window, FrameLoop& loop, double seconds, double eventAt = -1) {
    const double end = now + seconds;
    while (now < end) {
      const double wake = timer > 0 ? now + timer + timerLate : now;
      bool urgent = false;
      if (eventAt >= now && eventAt < NextRefresh(wake)) {
        InputEvent tap;
        tap.kind = InputEvent::Kind::PointerMove;
        window.Push(tap);
        urgent = true;
        now = NextRefresh(eventAt);
        eventAt = -1;
      } else {
        now = NextRefresh(wake);
      }
      ++callbacks;
      const auto next = pacer.OnFrame(now, urgent, [&](double at) {
        window.now = at;
        ++runs;
        lastRunAt = now;
        runsAt.push_back(now);
        return loop.Frame(window.PollEvents());
      });
      timer = next.timer;
    }
  }
};

double GameSeconds() { return static_cast<double>(Time::unscaledTimeUs) / 1e6; }

// Draws a square at its object's x.
struct Marker : Component {
  bool RendersUI() const override { return true; }
  void OnRenderUI(RenderContext& ctx) override {
    Draw::Rectangle(ctx.renderer, {transform().position().x, 100, 20, 20}, Color{1, 0, 0, 1});
  }
};

class AnimationFramesTest : public ::testing::Test {
 protected:
  void SetUp() override { Engine::Reset(); }
  void TearDown() override {
    loop_.reset();
    window_.reset();
    Engine::Reset();
    SceneManager::Clear();
  }
  void Start(const Page& page) {
    page_ = page;
    window_ = DisplayWindow::PresentsAtOnce(page.hz, 0, {1000, 500});  // the page's present never waits
    loop_ = std::make_unique<FrameLoop>(*window_, [this] { return window_->now; }, FrameLoop::Settings{});
  }
  uint64_t Presents(double seconds) {
    const uint64_t before = loop_->Presents();
    page_.Run(*window_, *loop_, seconds);
    return loop_->Presents() - before;
  }

  Page page_;
  std::unique_ptr<DisplayWindow> window_;
  std::unique_ptr<FrameLoop> loop_;
};

TEST_F(AnimationFramesTest, AMotifDrawsAtItsOwnRate) {
  struct Case {
    double hz;
    double motif;      // frames a second the motif asks for
    double timerLate;  // seconds
  };
  const Case cases[] = {{60, 24, 0}, {60, 24, 0.004}, {60, 10, 0.002}, {120, 24, 0.001}, {50, 24, 0.003},
                        {144, 30, 0.001}, {60, 30, 0.004}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.motif) + " a second on " + std::to_string(c.hz) + " Hz, timers " +
                 std::to_string(c.timerLate * 1000) + " ms late");
    Engine::Reset();
    GameObject* g = GameObject::Create("motif");
    g->AddComponent<Marker>();
    Page page;
    page.hz = c.hz;
    page.timerLate = c.timerLate;
    Start(page);
    DOLocalMove(g->transform, {600, 0, 0}, 2).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).SetFrameRate(static_cast<float>(c.motif));
    Presents(1);
    constexpr double kSeconds = 4;
    const double gameFrom = GameSeconds(), pageFrom = page_.lastRunAt;
    // How far the page's clock is past game time at each frame drawn: the
    // step that changed the motif was due on the page that long ago.
    double soonest = 1e9, latest = -1e9;
    window_->onPresent = [&] {
      const double past = window_->now - GameSeconds();
      soonest = std::min(soonest, past);
      latest = std::max(latest, past);
    };
    const double drawn = static_cast<double>(Presents(kSeconds)) / kSeconds;
    window_->onPresent = nullptr;
    EXPECT_NEAR(drawn, c.motif, 0.5) << "frames drawn a second";
    EXPECT_LE(latest - soonest, 0.5 / c.hz + 1e-6) << "each frame at the refresh nearest to its time";
    // Game time keeps to the page's clock: at most half a refresh ahead, as
    // far behind as a step leaves it.
    const double ahead = (GameSeconds() - gameFrom) - (page_.lastRunAt - pageFrom);
    EXPECT_LE(ahead, 0.5 / c.hz + 1e-6);
    EXPECT_GE(ahead, -0.02 - 0.5 / c.hz - 1e-6);
  }
}

// At rest the loop runs about once a second and the page asks for a couple
// of callbacks each time; a tap while it sleeps is handled at the next refresh.
TEST_F(AnimationFramesTest, APageAtRestAsksForAlmostNothingAndATapComesAtOnce) {
  GameObject::Create("still")->AddComponent<Marker>();
  Page page;
  page.timerLate = 0.003;
  Start(page);
  Presents(1);
  const uint64_t callbacks = page_.callbacks, runs = page_.runs;
  EXPECT_EQ(Presents(10), 0u);
  EXPECT_LE(page_.runs - runs, 12u) << "loop runs in 10 s at rest";
  EXPECT_LE(page_.callbacks - callbacks, 30u) << "animation frames asked for in 10 s at rest";

  const double tapAt = page_.now + 0.3;
  page_.runsAt.clear();
  page_.Run(*window_, *loop_, 0.3 + 1.5 / page.hz, tapAt);
  const bool handled = std::any_of(page_.runsAt.begin(), page_.runsAt.end(),
                                   [&](double at) { return at > tapAt && at <= tapAt + 1 / page.hz + 1e-9; });
  EXPECT_TRUE(handled) << "a tap runs the loop at the first refresh after it";
}

// The level-complete screen of a new player's first win draws as many frames
// a second in the page as in a desktop window whose present waits for the
// display.
TEST(AnimationFramesGameTest, TheLevelCompleteScreenDrawsAsOftenAsOnTheDesktop) {
  TestWorld world;  // a new player: level 1's win opens the chest, whose rays turn
  world.WaitForBoard();
  world.gm().SkipLevel();
  for (int i = 0; i < 10 * 50 && !world.ui().uiLevelPassed->activeSelf(); ++i) world.Frame();
  ASSERT_TRUE(world.ui().uiLevelPassed->activeSelf());
  world.Advance(2);  // its opening over: only its motifs move
  auto step = [](double dt) { Boot::BeforeTick(dt, true, test_support::kHttpWaitMs); };
  constexpr double kSeconds = 4;

  DisplayWindow desktop(60, true);
  FrameLoop desktopLoop(desktop, [&] { return desktop.now; }, GameApp::LoopSettings());
  desktopLoop.beforeStep = step;
  desktop.RunLoop(desktopLoop, 1);
  const uint64_t desktopBefore = desktopLoop.Presents();
  desktop.RunLoop(desktopLoop, kSeconds);
  const double desktopRate = static_cast<double>(desktopLoop.Presents() - desktopBefore) / kSeconds;

  auto pageWindow = DisplayWindow::PresentsAtOnce(60, 0);
  pageWindow->now = desktop.now;
  FrameLoop pageLoop(*pageWindow, [&] { return pageWindow->now; }, GameApp::LoopSettings());
  pageLoop.beforeStep = step;
  Page page;
  page.now = desktop.now;
  page.timerLate = 0.002;
  page.Run(*pageWindow, pageLoop, 1);
  const uint64_t pageBefore = pageLoop.Presents();
  page.Run(*pageWindow, pageLoop, kSeconds);
  const double pageRate = static_cast<double>(pageLoop.Presents() - pageBefore) / kSeconds;

  EXPECT_GE(desktopRate, 20) << "the screen's motifs draw";
  EXPECT_NEAR(pageRate, desktopRate, 0.75) << "frames a second in the page and on the desktop";
}

}  // namespace
