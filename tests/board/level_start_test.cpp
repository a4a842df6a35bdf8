#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "board/GameManager.hpp"
#include "board_fixture.hpp"
#include "engine/camera.hpp"
#include "engine/engine.hpp"
#include "engine/pool.hpp"
#include "engine/time.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_raycaster.hpp"
#include "profile/Database.hpp"
#include "ui/UIManager.hpp"

namespace {
class LevelStartTest : public ::testing::Test {
 protected:
  TestWorld world;
  GameManager& gm = world.gm();
  UIManager& ui = world.ui();
  void StartAt(int level) {
    Database::instance->database.level = level;
    gm.isHardLevel = false;
    gm.LoadSelectLevel(level, false);
    world.WaitForBoard();
  }
  // The duration of the last level_status event with this action and step.
  int ReportedDuration(const std::string& action, const std::string& step) {
    int seconds = -1;
    for (const auto& e : world.Events())
      if (e["name"] == "level_status" && e["params"]["action_name"] == action && e["params"]["step"] == step)
        seconds = std::stoi(e["params"]["duration"].get<std::string>());
    return seconds;
  }
  int StickWithHops() {
    for (auto* s : gm.sticks)
      if (!s->hops.empty()) return s->indexStick;
    return -1;
  }
};

// The first tap on a stick starts the level and lifts the ring at once; the
// reported duration counts from that tap, not from the launch.
TEST_F(LevelStartTest, AStickTapStartsTheLevelAndTheClock) {
  StartAt(2);
  world.Advance(7);  // the player looks at the start screen first
  const int s = StickWithHops();
  world.TapStick(s);
  world.Frame();
  EXPECT_EQ(gm.gameState, GameState::PLAYING);
  EXPECT_FALSE(ui.uiStart->activeSelf());
  EXPECT_TRUE(ui.uiPlaying->activeSelf());
  EXPECT_EQ(gm.cacheIndexTap1, s) << "the same tap lifts the ring";
  const int started = static_cast<int>(Time::time);
  world.TapStick(s);  // drop it back
  world.Advance(3);
  PlaySolution(world);
  world.Advance(0.5);
  ASSERT_EQ(gm.gameState, GameState::WIN);
  EXPECT_NEAR(ReportedDuration("finish", "1"), static_cast<int>(Time::time) - started, 1);
}

// A hard level starts its own clock when it appears: its duration leaves out
// the normal level and the banner.
TEST_F(LevelStartTest, AHardLevelCountsItsOwnTime) {
  StartAt(6);
  world.Advance(10);
  PlaySolution(world);  // its first tap starts the normal level
  world.Advance(1.8f + 1.8f + 0.1f);
  ASSERT_TRUE(gm.isHardLevel);
  EXPECT_EQ(gm.gameState, GameState::PLAYING);
  world.WaitForBoard();
  const int started = gm.timeLevel;
  EXPECT_NEAR(started, static_cast<int>(Time::time), 2);
  PlaySolution(world);
  world.Advance(0.5);
  EXPECT_NEAR(ReportedDuration("finish", "2"), static_cast<int>(Time::time) - started, 1);
}

// Home, a reload or a restart while the hard-level banner is up ends the
// banner and its pending load together.
TEST_F(LevelStartTest, TheBannerEndsWithItsPendingLoad) {
  for (int way = 0; way < 2; ++way) {
    SCOPED_TRACE(way == 0 ? "Home" : "restart");
    StartAt(6);
    PlaySolution(world);
    world.Advance(2.0);
    ASSERT_TRUE(ui.panelHardLevel->activeSelf());
    if (way == 0) ui.RestartGame();
    else gm.Restart();
    world.Frame();
    EXPECT_FALSE(ui.panelHardLevel->activeSelf());
    world.Advance(4);
    EXPECT_FALSE(ui.panelHardLevel->activeSelf());
    EXPECT_FALSE(gm.isHardLevel) << "the hard level was cancelled with the banner";
    world.WaitForBoard();
    const int s = StickWithHops();
    world.TapStick(s);
    world.Frame();
    EXPECT_EQ(gm.cacheIndexTap1, s) << "the board takes taps";
  }
}

// A tap on another stick while the rest of a run is still being sent leaves
// the run alone: no ring is dropped back above its slot.
TEST_F(LevelStartTest, TapsDuringAMultiHopSendAreIgnored) {
  PutLevel(gm, {{kRed, kBlue1, kBlue1, kBlue1}, {kRed}, {}}, 4);
  world.WaitForBoard();
  world.TapStick(0);
  world.Advance(0.2);
  world.TapStick(2);
  world.Frame();
  ASSERT_FALSE(gm.isMoveDone);
  world.TapStick(1);  // red: not a legal target
  world.Frame();
  world.TapStick(0);
  world.Advance(2);
  EXPECT_EQ(gm.sticks[2]->hops.size(), 3u);
  ASSERT_EQ(gm.sticks[0]->hops.size(), 1u);
  for (auto* s : gm.sticks)
    for (size_t k = 0; k < s->hops.size(); ++k)
      EXPECT_NEAR(s->hops[k]->transform().position().y, gm.config.distanceHop * static_cast<float>(k), 1e-3)
          << "stick " << s->indexStick << " hop " << k << " rests in its slot";
}

// The opening animation shows nothing at rest first: each layer appears
// from scale zero when its turn comes.
TEST_F(LevelStartTest, OpeningAnimationGrowsEachLayerFromNothing) {
  PutLevel(gm, {{kRed, kBlue1, kRed}, {kBlue1, kRed, kBlue1}, {}}, 4);
  world.Advance(0.52);  // past the routine's start delay, before the first layer
  for (auto* s : gm.sticks)
    for (auto* h : s->hops) EXPECT_LT(h->transform().localScale.x, 0.01f);
  world.Advance(0.2);  // the first layer has popped in, the top one not yet
  EXPECT_GT(gm.sticks[0]->hops[0]->transform().localScale.x, 0.5f);
  EXPECT_LT(gm.sticks[0]->hops[2]->transform().localScale.x, 0.01f);
}

// A restart right after a reveal leaves no effect behind.
TEST_F(LevelStartTest, ARevealEffectEndsAcrossARestart) {
  auto liveEffects = [] {
    int n = 0;
    for (auto& o : Engine::Objects())
      if (o->name == "RevealFx" && o->activeSelf() && !o->isDestroyed()) ++n;
    return n;
  };
  PutLevel(gm, {{kBlue1, kRed}, {kRed}, {}}, 4, 1);
  world.WaitForBoard();
  world.TapStick(0);
  world.Frame();
  world.TapStick(1);  // uncovers the hidden blue
  world.Frame();
  ASSERT_EQ(liveEffects(), 1);
  gm.Restart();
  world.Advance(2);
  EXPECT_EQ(liveEffects(), 0);
}

// Round HUD buttons take taps on their disc only: a tap in a corner of the
// button's square goes past it.
TEST_F(LevelStartTest, RoundButtonsTakeTapsOnlyOnTheirDisc) {
  GameObject* button = GameObject::Find("ButtonSetting");
  ASSERT_NE(button, nullptr);
  const Rect r = RectTransform::Of(button)->GetScreenRect();
  EXPECT_NE(UIRaycaster::Pick(r.Center()), nullptr);
  const Vec2 corner{r.x + 0.06f * r.w, r.y + 0.06f * r.h};
  GameObject* hit = UIRaycaster::Pick(corner);
  for (Transform* t = hit ? &hit->transform : nullptr; t; t = t->parent()) EXPECT_NE(t->gameObject, button);
}
}  // namespace
