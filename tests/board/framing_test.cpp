#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "board/GameManager.hpp"
#include "engine/box_collider.hpp"
#include "engine/camera.hpp"
#include "engine/engine.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_raycaster.hpp"
#include "profile/Database.hpp"
#include "sdk/ad_network/LocalAdNetwork.hpp"
#include "support/ShippedLevels.hpp"
#include "support/TestWorld.hpp"
#include "support/WindowShapes.hpp"
#include "ui/UIManager.hpp"

namespace {
bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

std::string Str(const Rect& r) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%.0f,%.0f %.0fx%.0f)", r.x, r.y, r.w, r.h);
  return buf;
}

// Every element the HUD draws now, found by walking the screens' canvas
// (not the board's own list): layers that cover the screen, the guide hands
// and floating texts, which point at or pass over the board, are left out.
void DrawnHud(GameObject* g, const UIManager& ui, Vec2 screen, std::vector<std::pair<std::string, Rect>>& out) {
  if (!g->activeSelf() || g == ui.guideHand1 || g == ui.guideHand2 || (ui.tfText && g == ui.tfText->gameObject)) return;
  auto* rt = g->GetComponent<RectTransform>();
  for (auto& c : g->components()) {
    auto* gr = dynamic_cast<Graphic*>(c.get());
    if (!gr || !gr->enabled() || !rt) continue;
    const Rect r = rt->GetScreenRect();
    if (r.w * r.h < 0.4f * screen.x * screen.y) out.push_back({g->name, r});
    break;
  }
  for (auto* ch : g->transform.children()) DrawnHud(ch->gameObject, ui, screen, out);
}
}  // namespace

// Every shipped level file on every supported window, with every HUD
// element that can be up during play shown: each stick lies inside the screen,
// clear of the HUD, and a tap at its tap point reaches that stick.
class BoardFramingTest : public ::testing::TestWithParam<LevelSet> {};

TEST_P(BoardFramingTest, EveryShippedLevelFitsClearOfTheHudOnEveryWindow) {
  TestWorld::Setup setup;
  TestWorld world(setup);
  GameManager& gm = world.gm();
  UIManager& ui = world.ui();
  Database::instance->database.level = 50;  // boosters, free gems, tap-to-start, level progress
  gm.countRetryLevel = 1;                   // the skip button too
  // Every window without a floor on text (the desktop), and the browser's
  // phone held sideways with its floor (12 CSS px at 3 pixels a CSS px), on
  // which the HUD grows.
  struct Window {
    Vec2 shape;
    float floorPx;
  };
  std::vector<Window> windows;
  for (Vec2 s : SupportedWindowShapes()) windows.push_back({s, 0});
  windows.push_back({{2250, 1107}, 36});
  struct FloorReset {
    ~FloorReset() { Text::minLegiblePx = 0; }
  } floorReset;
  const auto levels = ShippedLevels(GetParam());
  int failures = 0;
  for (const LevelFile& file : levels) {
    std::vector<int> rows;
    LoadedLevel loaded = LoadShipped(file, rows);
    ASSERT_FALSE(loaded.fellBack) << file.path;
    gm.isHardLevel = file.hard;
    gm.isSpecialLevel = file.special;
    gm.currentLevel = loaded.level;
    gm.rowSticks = file.older ? std::vector<int>{} : rows;
    ui.SetTextLevel(false, 0);
    for (GameObject* g : {ui.uiStart, ui.uiPlaying, ui.buttonFreeRewarded, ui.btnSkinPicker}) g->SetActive(true);
    ui.buttonFreeRewarded->transform.localScale = Vec3::One();
    for (const Window& window : windows) {
      const Vec2 shape = window.shape;
      Text::minLegiblePx = window.floorPx;
      Engine::SetScreenSize(shape);
      world.Frame();  // the canvas takes the window's shape first, as in the real loop
      gm.StopAllCoroutines();
      gm.InitLevel();
      const Camera& cam = *gm.mainCam;
      const CanvasMapping m = Canvas::MappingFor(ui.uiStart);
      std::vector<std::pair<std::string, Rect>> hud;
      DrawnHud(ui.uiStart->transform.parent()->gameObject, ui, shape, hud);
      const float strip = sdk::LocalAdNetwork::kBannerHeight * m.scale;
      hud.push_back({"advert strip", {0, shape.y - strip, shape.x, strip}});
      const float edge = 0.01f * std::min(shape.x, shape.y);
      const Rect inside{edge, edge, shape.x - 2 * edge, shape.y - 2 * edge};
      for (auto* s : gm.sticks) {
        const std::string where = file.path + " at " + std::to_string(int(shape.x)) + "x" + std::to_string(int(shape.y)) +
                                  (window.floorPx > 0 ? " with the browser's floor" : "") +
                                  ", stick " + std::to_string(s->indexStick);
        const Rect b = s->ScreenBounds(cam);
        bool ok = b.x >= inside.x && b.y >= inside.y && b.x + b.w <= inside.x + inside.w && b.y + b.h <= inside.y + inside.h;
        if (!ok) ADD_FAILURE() << where << " " << Str(b) << " leaves the screen";
        for (auto& [name, r] : hud)
          if (Overlap(b, r)) {
            ADD_FAILURE() << where << " " << Str(b) << " is under " << name << " " << Str(r);
            ok = false;
          }
        const Vec2 tap = s->TapPoint(cam);
        if (UIRaycaster::Pick(tap) != nullptr || cam.Raycast(tap) != s->boxCollider) {
          ADD_FAILURE() << where << ": a tap at its tap point lands elsewhere";
          ok = false;
        }
        if (!ok && ++failures > 20) FAIL() << "too many failures";
      }
    }
    world.Frame();  // lets the engine drop the routines the rebuilds ended
  }
}

// A game started in a landscape window lays its canvas and first board out
// for that window at once, not for the shape the canvas was built with.
TEST(BoardFramingStartTest, AGameStartedInALandscapeWindowIsLaidOutForIt) {
  TestWorld::Setup setup;
  setup.startGame = false;
  TestWorld world(setup);
  Engine::SetScreenSize({900, 700});
  world.StartGame();
  EXPECT_FLOAT_EQ(Canvas::MappingFor(world.ui().uiStart).scale, 700.f / 1920.f) << "the canvas matches the window's height";
  const Camera& cam = *world.gm().mainCam;
  const Vec3 framed = cam.transform().localPosition;
  const float size = cam.orthographicSize;
  world.gm().FrameBoard();
  EXPECT_EQ(cam.orthographicSize, size);
  EXPECT_NEAR(cam.transform().localPosition.x, framed.x, 1e-4f);
  EXPECT_NEAR(cam.transform().localPosition.y, framed.y, 1e-4f);
}

std::string SetName(const ::testing::TestParamInfo<LevelSet>& info) {
  static const char* const names[] = {"Normal", "Hard", "Special", "Older"};
  return names[static_cast<int>(info.param)];
}

// One case per level set, so CTest runs them side by side.
INSTANTIATE_TEST_SUITE_P(LevelSets, BoardFramingTest,
                         ::testing::Values(LevelSet::Normal, LevelSet::Hard, LevelSet::Special, LevelSet::Older), SetName);
