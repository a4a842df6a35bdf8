// Pacing of the real frame loop on simulated displays: game time keeps its
// 20 ms steps while every refresh of a 60 Hz or 120 Hz display shows motion
// advanced by an even amount, and jumps are drawn as jumps.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "../board/board_fixture.hpp"
#include "app/Boot.hpp"
#include "app/GameApp.hpp"
#include "board/HopManager.hpp"
#include "board/StickManager.hpp"
#include "engine/camera.hpp"
#include "engine/draw.hpp"
#include "engine/engine.hpp"
#include "engine/frame_loop.hpp"
#include "engine/interpolation.hpp"
#include "engine/particles.hpp"
#include "engine/pool.hpp"
#include "engine/scene.hpp"
#include "engine/tween.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_list.hpp"
#include "platform/headless/display_window.hpp"
#include "support/AwaitHttp.hpp"
#include "ui/PopupListLevel.hpp"
#include "ui/UIManager.hpp"

namespace {

// Draws a square at its object's x, and remembers the x it drew.
struct Marker : Component {
  float drawnX = 0;
  bool RendersUI() const override { return true; }
  void OnRenderUI(RenderContext& ctx) override {
    drawnX = transform().position().x;
    Draw::Rectangle(ctx.renderer, {drawnX, 100, 20, 20}, Color{1, 0, 0, 1});
  }
};

// Runs `action` inside the next game step, `every` in each.
struct StepAction : Component {
  std::function<void()> action, every;
  void Update() override {
    if (every) every();
    if (!action) return;
    auto run = std::move(action);
    action = nullptr;
    run();
  }
};

struct Shown {
  double at;
  float x;   // the moving marker
  float jx;  // the jumping one
};

class FramePacingTest : public ::testing::Test {
 protected:
  void SetUp() override { Engine::Reset(); }
  void TearDown() override {
    Engine::Reset();
    SceneManager::Clear();
  }

  void Start(double hz, bool vsync) {
    window_ = std::make_unique<DisplayWindow>(hz, vsync, Vec2{1000, 500});
    FrameLoop::Settings s;
    loop_ = std::make_unique<FrameLoop>(*window_, [this] { return window_->now; }, s);
    window_->onPresent = [this] {
      shown_.push_back({window_->now, mover_->drawnX, jumper_ ? jumper_->drawnX : 0});
    };
  }
  Marker* Make(const std::string& name, float x) {
    GameObject* g = GameObject::Create(name);
    g->transform.localPosition = {x, 0, 0};
    return g->AddComponent<Marker>();
  }
  void RunFor(double seconds) { window_->RunLoop(*loop_, seconds); }

  std::unique_ptr<DisplayWindow> window_;
  std::unique_ptr<FrameLoop> loop_;
  Marker* mover_ = nullptr;
  Marker* jumper_ = nullptr;
  std::vector<Shown> shown_;
};

TEST_F(FramePacingTest, MotionAdvancesEvenlyOnEveryRefresh) {
  struct Case {
    const char* display;
    double hz;
    bool vsync;
  };
  const Case cases[] = {{"60 Hz vsync", 60, true}, {"120 Hz vsync", 120, true}, {"60 Hz, no vsync", 60, false},
                        {"144 Hz vsync", 144, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.display);
    Engine::Reset();
    shown_.clear();
    mover_ = Make("mover", 0);
    Start(c.hz, c.vsync);
    RunFor(0.5);
    ASSERT_FALSE(loop_->Moving());
    const uint64_t steps = loop_->Steps();
    shown_.clear();

    constexpr float kTarget = 600, kSeconds = 1;
    DOLocalMove(mover_->transform(), {kTarget, 0, 0}, kSeconds).SetEase(Ease::Linear);
    // What game logic sees in its steps: whole steps of the move, never a blend.
    std::vector<float> stepped;
    auto* watch = GameObject::Create("watch")->AddComponent<StepAction>();
    watch->every = [&] { stepped.push_back(mover_->transform().localPosition.x); };
    RunFor(1.5);
    const float perStep = kTarget / kSeconds * 0.02f;
    EXPECT_GT(stepped.size(), 50u);
    for (float x : stepped) EXPECT_NEAR(std::fmod(x + perStep / 2, perStep), perStep / 2, 1e-3f) << x;
    // Game time keeps its own fixed steps whatever the display does.
    EXPECT_NEAR(static_cast<double>(loop_->Steps() - steps), 1.5 / 0.02, 1.5);

    ASSERT_GT(shown_.size(), 2u);
    const double frame = 1 / c.hz;
    const float even = kTarget / kSeconds * static_cast<float>(frame);
    int moving = 0;
    for (size_t i = 1; i < shown_.size(); ++i) {
      const Shown& a = shown_[i - 1];
      const Shown& b = shown_[i];
      if (a.x >= kTarget) break;
      ++moving;
      EXPECT_NEAR(b.at - a.at, frame, 1e-6) << "a refresh went by without a new frame, at " << a.at;
      // The first frame after rest was begun between refreshes, and the last
      // one reaches the target: each may hold a part of an advance.
      const bool edge = i == 1 || b.x >= kTarget;
      if (edge)
        EXPECT_LE(b.x - a.x, even * 1.02f) << "a double step at " << b.at;
      else
        EXPECT_NEAR(b.x - a.x, even, even * 0.02f) << "uneven advance at " << b.at;
    }
    EXPECT_GE(moving, static_cast<int>(kSeconds * c.hz) - 2);
    EXPECT_EQ(shown_.back().x, kTarget) << "the move must end exactly on its target";
    // At rest again: nothing more is drawn.
    const size_t drawn = shown_.size();
    RunFor(1);
    EXPECT_EQ(shown_.size(), drawn);
    EXPECT_FALSE(loop_->Moving());
  }
}

// Whatever moves at the same time is blended; a jump is not.
TEST_F(FramePacingTest, JumpsAreDrawnWithoutTheWayBetween) {
  constexpr float kFrom = 0, kTo = 900;
  struct Case {
    const char* jump;
    std::function<void(Marker& m)> make;
    bool blends;  // the plain move: drawn on the way, as every tweened value is
  };
  const Prefab prefab{"jumper", [] {
                        GameObject* g = GameObject::Create("jumper");
                        g->AddComponent<Marker>();
                        return g;
                      }};
  const Case cases[] = {
      {"plain move", [](Marker& m) { m.transform().localPosition.x = kTo; }, true},
      {"reused from the pool",
       [&](Marker& m) {
         Pool::Despawn(m.gameObject);
         GameObject* again = Pool::Spawn(prefab, {kTo, 0, 0});
         ASSERT_EQ(again, m.gameObject);
       },
       false},
      {"hidden and shown again",
       [](Marker& m) {
         m.gameObject->SetActive(false);
         m.transform().localPosition.x = kTo;
         m.gameObject->SetActive(true);
       },
       false},
      {"moved under another parent",
       [](Marker& m) {
         GameObject* far = GameObject::Create("far");
         far->transform.localPosition = {kTo, 0, 0};
         m.transform().SetParent(&far->transform);
         m.transform().localPosition = {};
       },
       false},
      {"a new level", [](Marker& m) {
         m.transform().localPosition.x = kTo;
         Interpolation::Cut();
       },
       false},
      {"a scene change",
       [](Marker& m) {
         GameObject::DontDestroyOnLoad(m.gameObject);
         SceneManager::Register(1, "next", [&m] { m.transform().localPosition.x = kTo; });
         SceneManager::LoadScene(1);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.jump);
    Engine::Reset();
    shown_.clear();
    mover_ = Make("mover", 0);
    jumper_ = Pool::Spawn(prefab, {kFrom, 0, 0})->GetComponent<Marker>();
    auto* act = GameObject::Create("act")->AddComponent<StepAction>();
    GameObject::DontDestroyOnLoad(act->gameObject);
    GameObject::DontDestroyOnLoad(mover_->gameObject);
    Start(60, true);
    RunFor(0.3);
    DOLocalMove(mover_->transform(), {600, 0, 0}, 1).SetEase(Ease::Linear);
    RunFor(0.3);
    Marker* jumper = jumper_;
    act->action = [&c, jumper] { c.make(*jumper); };
    RunFor(0.2);

    ASSERT_EQ(jumper_->transform().position().x, kTo);
    bool between = false, moverBlended = false;
    for (const Shown& s : shown_) {
      between = between || (s.jx != kFrom && s.jx != kTo);
      moverBlended = moverBlended || std::fmod(s.x, 12.f) > 0.5f;
    }
    EXPECT_TRUE(moverBlended) << "nothing was blended while the jump happened";
    EXPECT_EQ(between, c.blends);
    EXPECT_EQ(shown_.back().jx, kTo);
  }
}

// A value a drawer reads, tweened round and round: it advances evenly on
// every refresh, across the wrap too.
TEST_F(FramePacingTest, TrackedValuesBlendTheShortWayRound) {
  struct Dial : Component {
    std::shared_ptr<float> turn = std::make_shared<float>(0.f);
    float drawn = 0;
    bool RendersUI() const override { return true; }
    void OnRenderUI(RenderContext& ctx) override {
      drawn = *turn;
      Draw::Rectangle(ctx.renderer, {drawn * 100, 0, 10, 10}, Color{0, 0, 1, 1});
    }
  };
  Engine::Reset();
  mover_ = Make("still", 0);
  auto* dial = GameObject::Create("dial")->AddComponent<Dial>();
  Interpolation::Track(dial->turn, 1);
  Start(60, true);
  std::vector<float> drawn;
  window_->onPresent = [&] { drawn.push_back(dial->drawn); };
  RunFor(0.3);
  constexpr float kTurn = 0.5f;  // seconds per turn
  auto turn = dial->turn;
  Tweens::Progress(kTurn, [turn](float t) { *turn = t; }).SetEase(Ease::Linear).SetLoops(-1);
  RunFor(0.1);
  drawn.clear();
  RunFor(1.2);
  ASSERT_GE(drawn.size(), 70u);
  const float even = 1 / (60 * kTurn);
  for (size_t i = 1; i < drawn.size(); ++i) {
    const float d = std::fmod(drawn[i] - drawn[i - 1] + 1, 1.f);
    EXPECT_NEAR(d, even, even * 0.02f) << "refresh " << i << ": " << drawn[i - 1] << " -> " << drawn[i];
  }
}

// Particles keep their own motion: they are drawn between steps too.
TEST_F(FramePacingTest, ParticlesAreDrawnAtEveryRefresh) {
  for (double hz : {60.0, 120.0}) {
    SCOPED_TRACE(hz);
    Engine::Reset();
    shown_.clear();
    mover_ = Make("still", 0);
    GameObject::Create("camera")->AddComponent<Camera>();
    auto* burst = GameObject::Create("burst")->AddComponent<ParticleSystem>();
    burst->lifetime = 2;
    Start(hz, true);
    RunFor(0.5);
    const uint64_t before = loop_->Presents();
    burst->Play();
    RunFor(1);
    EXPECT_GE(static_cast<double>(loop_->Presents() - before), hz * 0.95) << "particles moved at the steps' rate";
    RunFor(2);
    EXPECT_FALSE(burst->isPlaying());
    EXPECT_FALSE(loop_->Moving());
  }
}

// A window whose present comes back at once, whatever it says of vsync, or
// input arriving every millisecond: frames still reach it no faster than the
// display refreshes, and every refresh of a move still gets one.
TEST_F(FramePacingTest, FramesKeepToTheDisplayRateWhenPresentsDoNotWait) {
  struct Case {
    const char* window;
    std::function<std::unique_ptr<DisplayWindow>()> make;
    bool inputEveryMs;
    bool trusted;  // the loop ends up taking presents to wait
  };
  const Case cases[] = {
      {"claims vsync, present returns after 1 ms, 60 Hz", [] { return DisplayWindow::PresentsAtOnce(60, 0.001, {1000, 500}); },
       false, false},
      {"claims vsync, present returns after 0.3 ms, 120 Hz", [] { return DisplayWindow::PresentsAtOnce(120, 0.0003, {1000, 500}); },
       false, false},
      {"claims vsync, present returns at once, 60 Hz, input every ms",
       [] { return DisplayWindow::PresentsAtOnce(60, 0, {1000, 500}); }, true, false},
      {"no vsync, 60 Hz, input every ms", [] { return std::make_unique<DisplayWindow>(60, false, Vec2{1000, 500}); }, true, false},
      {"real vsync, 60 Hz", [] { return std::make_unique<DisplayWindow>(60, true, Vec2{1000, 500}); }, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    Engine::Reset();
    mover_ = Make("mover", 0);
    window_ = c.make();
    loop_ = std::make_unique<FrameLoop>(*window_, [this] { return window_->now; }, FrameLoop::Settings{});
    std::vector<double> at;
    window_->onPresent = [&] { at.push_back(window_->now); };
    RunFor(0.5);
    DOLocalMove(mover_->transform(), {600, 0, 0}, 2).SetEase(Ease::Linear);
    at.clear();
    if (c.inputEveryMs) {
      // A drag over the window: every event wakes the loop, whatever it asked.
      InputEvent drag;
      drag.kind = InputEvent::Kind::PointerMove;
      for (int ms = 0; ms < 1000; ++ms) {
        window_->Push(drag);
        loop_->Frame(window_->PollEvents());
        window_->now += 0.001;
      }
    } else {
      RunFor(1);
    }
    const double hz = window_->RefreshRate();
    EXPECT_LE(static_cast<double>(at.size()), hz + 3) << "more frames than the display shows";
    // The tween's first steps go by before it moves.
    EXPECT_GE(static_cast<double>(at.size()), hz * 0.94) << "refreshes went by without a frame";
    int tooSoon = 0, skipped = 0;
    for (size_t i = 1; i < at.size(); ++i) {
      tooSoon += at[i] - at[i - 1] < 1 / hz - 1e-6 ? 1 : 0;
      skipped += at[i] - at[i - 1] > 1.5 / hz ? 1 : 0;
    }
    EXPECT_EQ(skipped, 0) << "a refresh went by without a frame";
    // Until their spacing is measured, a claim of vsync is believed.
    EXPECT_LE(tooSoon, 3) << "frames closer together than one refresh";
    EXPECT_EQ(loop_->PresentsWait(), c.trusted);
  }
}

}  // namespace

namespace {

// Records what the real game scene draws: a ring in flight and the camera.
struct Probe : Component {
  Transform* watched = nullptr;
  Vec3 ring, camera;
  float cameraSize = 0;
  bool RendersUI() const override { return true; }
  void OnRenderUI(RenderContext&) override {
    if (watched) ring = watched->position();
    if (Camera::main) {
      camera = Camera::main->transform().position();
      cameraSize = Camera::main->orthographicSize;
    }
  }
};

struct Seen {
  double at;
  Vec3 ring, camera;
  float cameraSize;
};

class GamePacingTest : public ::testing::Test {
 protected:
  explicit GamePacingTest(const TestWorld::Setup& setup = {})
      : world_(setup), window_(60, true), loop_(window_, [this] { return window_.now; }, GameApp::LoopSettings()) {
    loop_.beforeStep = [](double step) { Boot::BeforeTick(step, true, test_support::kHttpWaitMs); };
    probe_ = GameObject::Create("probe")->AddComponent<Probe>();
    GameObject::DontDestroyOnLoad(probe_->gameObject);
    window_.onPresent = [this] { seen_.push_back({window_.now, probe_->ring, probe_->camera, probe_->cameraSize}); };
  }
  void RunFor(double seconds) { frames_ += static_cast<int>(window_.RunLoop(loop_, seconds)); }

  TestWorld world_;
  DisplayWindow window_;
  FrameLoop loop_;
  Probe* probe_ = nullptr;
  std::vector<Seen> seen_;
  int frames_ = 0;
};

TEST_F(GamePacingTest, AMoveShowsOnEveryRefreshAndAResizeReframesAtOnce) {
  GameManager& gm = world_.gm();
  PutLevel(gm, {{kRed, kBlue1}, {kBlue2}, {}, {kRed}, {kBlue1}, {kBlue2}, {}}, 4);
  world_.WaitForBoard();
  RunFor(1);
  HopManager* ring = gm.sticks[0]->hops.back();
  probe_->watched = &ring->transform();
  seen_.clear();
  world_.TapStick(0);
  RunFor(0.1);
  world_.TapStick(2);
  RunFor(2);
  const Vec3 rest = ring->transform().position();
  ASSERT_EQ(gm.sticks[2]->hops.size(), 1u);

  // The flight has pauses of its own (lifted, then carried over and down);
  // while it moves, every refresh shows it further on.
  const Vec3 lifted = seen_.front().ring;
  size_t longest = 0, run = 0;
  for (size_t i = 1; i < seen_.size(); ++i) {
    const bool next = std::abs(seen_[i].at - seen_[i - 1].at - 1 / 60.0) < 1e-6;
    run = next && seen_[i].ring != seen_[i - 1].ring ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  // Shown at 50 steps a second, every sixth refresh of a 60 Hz display
  // would repeat the frame before it (or show none).
  EXPECT_GE(longest, 15u) << "the flight repeated frames";
  EXPECT_EQ(seen_.back().ring, rest) << "the ring must be drawn exactly where it rests";
  EXPECT_NE(lifted, rest);

  // The still board after it: nothing drawn, and the loop sleeps between polls.
  const size_t shown = seen_.size();
  frames_ = 0;
  RunFor(2);
  EXPECT_EQ(seen_.size(), shown);
  EXPECT_LE(frames_, 2 / GameApp::kIdlePoll + 2) << "the loop kept waking on a still board";
  EXPECT_FALSE(loop_.Moving());

  // A new window shape or a new level frames the board anew: the camera
  // jumps there, also while something else moves and every refresh is drawn.
  InputEvent resize;
  resize.kind = InputEvent::Kind::Resize;
  resize.pos = {420, 1000};
  struct Jump {
    const char* what;
    std::function<void()> cause;
  };
  const Jump jumps[] = {
      {"a new window shape",
       [&] {
         window_.SetSize(resize.pos);
         window_.Push(resize);
       }},
      {"a new level", [&] { PutLevel(gm, {{kRed, kBlue1}, {kBlue2}, {}}, 4); }},
  };
  for (const Jump& j : jumps) {
    SCOPED_TRACE(j.what);
    const Seen before = seen_.back();
    seen_.clear();
    DOLocalMove(probe_->transform(), {probe_->transform().localPosition.x + 100, 0, 0}, 2);
    j.cause();
    RunFor(2.5);
    ASSERT_GE(seen_.size(), 1u);
    const Seen after = seen_.back();
    ASSERT_TRUE(after.camera != before.camera || after.cameraSize != before.cameraSize) << "the camera did not move";
    for (const Seen& s : seen_) {
      const bool old = s.camera == before.camera && s.cameraSize == before.cameraSize;
      const bool framed = s.camera == after.camera && s.cameraSize == after.cameraSize;
      EXPECT_TRUE(old || framed) << "the camera was drawn between two framings at " << s.at;
    }
  }
  EXPECT_FALSE(loop_.Moving());
}

// Where the level list's rows are drawn, read at drawing time.
struct ListProbe : Component {
  const RectTransform* content = nullptr;
  float y = 0;
  bool RendersUI() const override { return true; }
  void OnRenderUI(RenderContext& ctx) override {
    if (content) y = content->GetScreenRect(ctx.screen).y;
  }
};

// Past the first level: no tutorial hand moves over the list.
class VeteranPacingTest : public GamePacingTest {
 protected:
  VeteranPacingTest() : GamePacingTest({.profileJson = R"({"level":12})"}) {}
};

TEST_F(VeteranPacingTest, AFlungLevelListCoastsOnEveryRefreshAndRestsAfter) {
  world_.WaitForBoard();
  RunFor(1);
  world_.ui().popupListLevel->SetActive(true);
  RunFor(1);
  ScrollList* list = world_.ui().popupListLevel->GetComponent<PopupListLevel>()->_recyclableScrollRect;
  ASSERT_NE(list, nullptr);
  auto* probe = GameObject::Create("listProbe")->AddComponent<ListProbe>();
  probe->content = RectTransform::Of(list->content());
  std::vector<std::pair<double, float>> shown;
  window_.onPresent = [&] { shown.emplace_back(window_.now, probe->y); };
  RunFor(0.5);
  ASSERT_FALSE(loop_.Moving()) << "the open list is still";

  // A quick upward drag let go: the list coasts on.
  const Vec2 c = RectTransform::Of(list->gameObject)->GetScreenRect().Center();
  auto pointer = [&](InputEvent::Kind kind, float y) {
    InputEvent e;
    e.kind = kind;
    e.pos = {c.x, y};
    window_.Push(e);
  };
  pointer(InputEvent::Kind::PointerDown, c.y);
  RunFor(0.04);
  for (int i = 1; i <= 6; ++i) {
    pointer(InputEvent::Kind::PointerMove, c.y - 30.f * i);
    RunFor(0.02);
  }
  pointer(InputEvent::Kind::PointerUp, c.y - 180);
  shown.clear();
  RunFor(6);
  ASSERT_GT(shown.size(), 2u);
  size_t longest = 0, run = 0;
  for (size_t i = 1; i < shown.size(); ++i) {
    const bool next = std::abs(shown[i].first - shown[i - 1].first - 1 / 60.0) < 1e-6;
    run = next && shown[i].second < shown[i - 1].second ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  // Drawn at 50 steps a second, every sixth refresh would repeat a frame.
  EXPECT_GE(longest, 30u) << "the coasting list skipped refreshes";
  EXPECT_LT(shown.back().second, shown.front().second) << "the list did not move";
  // At rest: nothing more is drawn.
  const size_t drawn = shown.size();
  RunFor(1);
  EXPECT_EQ(shown.size(), drawn);
}

}  // namespace
