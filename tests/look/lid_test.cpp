#include <gtest/gtest.h>

#include "board/GameManager.hpp"
#include "board/HopManager.hpp"
#include "board/StickLid.hpp"
#include "board/StickManager.hpp"
#include "engine/camera.hpp"
#include "engine/engine.hpp"
#include "platform/sdl/offscreen_window.hpp"
#include "platform/test_util.hpp"
#include "support/TestWorld.hpp"

// Level 1 of a new player: moving stick 0's top ring onto stick 1 fills it.
TEST(StickLidLook, TheLidRestsOnTheTopRingAndCoversItsHole) {
  TestWorld world;
  world.WaitForBoard();
  world.TapStick(0);
  world.Advance(0.3);
  world.TapStick(1);
  world.Advance(2.5);
  StickManager& stick = *world.gm().sticks.at(1);
  ASSERT_TRUE(stick.isDone);
  ASSERT_TRUE(stick.lid && stick.lid->gameObject->activeSelf());
  auto* lid = stick.lid->gameObject->GetComponent<StickLid>();
  ASSERT_NE(lid, nullptr);
  const float slot = world.gm().config.distanceHop;
  HopManager& top = *stick.hops.back();
  // The ring's top face lies at the top of its slot (as the hop is drawn).
  const Vec3 face = top.transform().position() + Vec3{0, slot * 0.86f, 0};
  EXPECT_NEAR(stick.lid->position().y + lid->restLift, face.y, 0.02f) << "the cap's bottom is not on the ring's face";

  std::string error;
  auto window = OffscreenWindow::Create(540, 960, {}, 1, &error);
  ASSERT_TRUE(window) << error;
  Engine::Render(window->GetRenderer());
  TempDir dir;
  const std::string path = dir.File("board.png");
  ASSERT_TRUE(window->GetRenderer().SavePng(path));
  Image img(path);
  ASSERT_TRUE(img.Ok());
  // Where the top ring's hole would show the cream post, the cap shows its blue.
  const Vec3 hole = Camera::main->WorldToScreenPoint(face);
  const Rgb p = img.At(static_cast<int>(hole.x), static_cast<int>(hole.y));
  EXPECT_GT(p.b, p.r + 40) << "no cap over the hole: " << p.r << "," << p.g << "," << p.b;
  // Above the ring's back rim there is cap, not background.
  const Vec3 above = Camera::main->WorldToScreenPoint(face + Vec3{0, lid->capHeight * 0.8f, 0});
  const Rgb q = img.At(static_cast<int>(above.x), static_cast<int>(above.y));
  EXPECT_GT(q.b, q.r + 40) << "the cap does not stand above the ring: " << q.r << "," << q.g << "," << q.b;
}
