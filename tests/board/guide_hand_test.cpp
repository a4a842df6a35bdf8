// The first level's tutorial hands point at the sticks they mean on every
// window shape: the fingertip sits under the stick's base, inside its width.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "board/GameManager.hpp"
#include "engine/camera.hpp"
#include "engine/engine.hpp"
#include "engine/ui/rect_transform.hpp"
#include "support/TestWorld.hpp"
#include "support/WindowShapes.hpp"
#include "ui/UIManager.hpp"

namespace {

std::string ShapeName(Vec2 s) { return std::to_string(int(s.x)) + "x" + std::to_string(int(s.y)); }

// The hand's fingertip (the top middle of its picture) in window pixels.
Vec2 Fingertip(GameObject* hand) {
  const Rect r = RectTransform::Of(hand)->GetScreenRect();
  return {r.x + r.w * 0.5f, r.y};
}

// Under the stick's base (its drawn bottom), not further than a fifth of the
// stick's height, and inside the stick's width.
void ExpectPointsAt(GameObject* hand, const StickManager& stick, const Camera& cam, const std::string& where) {
  ASSERT_TRUE(hand->activeInHierarchy()) << where;
  const Rect b = stick.ScreenBounds(cam);
  const Vec2 tip = Fingertip(hand);
  const Vec3 foot = cam.WorldToScreenPoint(stick.transform().position());
  const Vec2 base{foot.x, foot.y};
  char buf[160];
  std::snprintf(buf, sizeof buf, " fingertip (%.0f,%.0f), stick (%.0f,%.0f %.0fx%.0f), base at y %.0f", tip.x, tip.y, b.x, b.y,
                b.w, b.h, base.y);
  EXPECT_GE(tip.x, b.x) << where << buf;
  EXPECT_LE(tip.x, b.x + b.w) << where << buf;
  EXPECT_GE(tip.y, base.y) << where << buf;
  EXPECT_LE(tip.y, b.y + b.h + 0.2f * b.h) << where << buf;
}

class GuideHandPlacement : public ::testing::TestWithParam<Vec2> {};

TEST_P(GuideHandPlacement, BothHandsPointAtTheirSticks) {
  const Vec2 shape = GetParam();
  TestWorld::Setup setup;
  setup.startGame = false;
  TestWorld world(setup);
  Engine::SetScreenSize(shape);
  world.StartGame();
  world.WaitForBoard();
  UIManager& ui = world.ui();
  GameManager& gm = world.gm();
  ASSERT_GE(gm.sticks.size(), 2u);
  const Camera& cam = *gm.mainCam;
  // Over one bob of the hand, so every place it is drawn at counts.
  for (int i = 0; i < 16; ++i) {
    world.Frame();
    ExpectPointsAt(ui.guideHand1, *gm.sticks[0], cam, ShapeName(shape) + " hand 1");
  }
  world.TapStick(0);
  for (int i = 0; i < 16; ++i) {
    world.Frame();
    ExpectPointsAt(ui.guideHand2, *gm.sticks[1], cam, ShapeName(shape) + " hand 2");
  }
}

INSTANTIATE_TEST_SUITE_P(WindowShapes, GuideHandPlacement, ::testing::ValuesIn(SupportedWindowShapes()),
                         [](const ::testing::TestParamInfo<Vec2>& i) { return ShapeName(i.param); });

}  // namespace
