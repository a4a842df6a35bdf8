// A phone held sideways in the browser: a wide canvas about 370 CSS px tall at
// three pixels a CSS px, with the page's floor on legible text (12 CSS px).
// The HUD grows until its text meets the floor by its own size, so labels stay
// inside their buttons; desktop windows, with no floor, keep the HUD as built.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/GameManager.hpp"
#include "engine/engine.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "support/TestWorld.hpp"
#include "support/WindowShapes.hpp"
#include "ui_toolkit/ui_test_util.hpp"
#include "ui/UIManager.hpp"

namespace {

constexpr Vec2 kSideways{2250, 1107};
constexpr float kBrowserFloor = 12 * 3;  // 12 CSS px at 3 pixels a CSS px

Rect ScreenRect(const GameObject* g) { return RectTransform::Of(g)->GetScreenRect(); }

// The label's drawn size before any floor: its font at its own scale.
float OwnPx(const Text& t) { return t.fontSize * RectTransform::Of(t.gameObject)->PixelScale().y; }

class ShortCanvas : public ::testing::Test {
 protected:
  ShortCanvas() : world(Veteran()) { world.WaitForBoard(); }
  ~ShortCanvas() override { Text::minLegiblePx = 0; }
  static TestWorld::Setup Veteran() {
    TestWorld::Setup s;
    s.profileJson = R"({"level":12,"diamond":1234})";
    return s;
  }
  void Shape(Vec2 screen, float floorPx) {
    Text::minLegiblePx = floorPx;
    Engine::SetScreenSize(screen);
    world.Frame();
    world.Frame();  // the board frames itself a frame after the HUD
  }
  UIManager& ui() { return world.ui(); }
  TestWorld world;
};

TEST_F(ShortCanvas, SidewaysPhoneHudTextMeetsTheFloorInsideItsButtons) {
  Shape(kSideways, kBrowserFloor);
  const Text& shop = *GameObject::Find("OnClickShopInMain")->GetComponentInChildren<Text>();
  for (const Text* t : std::vector<const Text*>{ui().textDiamond, ui().textLevel, &shop})
    EXPECT_GE(OwnPx(*t), kBrowserFloor - 0.5f) << t->gameObject->name << " reads only by the floor";
  const Rect button = ScreenRect(shop.gameObject->transform.parent()->gameObject);
  EXPECT_LE(OwnPx(shop), button.h) << "the SHOP label fits its button";
  RecordingRenderer drawn(kSideways);
  Engine::Render(drawn);
  EXPECT_GT(shop.LastPixelSize(), 0) << "drawn";
  EXPECT_LE(shop.LastPixelSize(), OwnPx(shop) + 0.5f) << "as drawn: the floor does not grow with the HUD";
  for (const char* name : {"ButtonSetting", "ButtonListLevel"}) {
    const Rect r = ScreenRect(GameObject::Find(name));
    EXPECT_GE(r.h, 110 * Canvas::MappingFor(ui().uiStart).scale * 1.3f) << name << " grows with the HUD";
    EXPECT_GE(r.x, 0) << name;
    EXPECT_GE(r.y, 0) << name;
  }
  // The grown HUD's buttons keep apart and on the screen.
  std::vector<const GameObject*> up;
  for (const GameObject* g : ui().boardClearOf)
    if (g && g->activeInHierarchy() && g->GetComponent<Button>()) up.push_back(g);
  ASSERT_GE(up.size(), 4u);
  for (size_t i = 0; i < up.size(); ++i) {
    const Rect a = ScreenRect(up[i]);
    EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.x + a.w <= kSideways.x && a.y + a.h <= kSideways.y) << up[i]->name;
    for (size_t j = i + 1; j < up.size(); ++j) {
      const Rect b = ScreenRect(up[j]);
      EXPECT_FALSE(a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h)
          << up[i]->name << " overlaps " << up[j]->name;
    }
  }
  // Every stick still lies on the screen, clear of the grown HUD.
  for (GameObject* g : ui().boardClearOf) {
    if (!g || !g->activeInHierarchy()) continue;
    const Rect h = ScreenRect(g);
    for (auto* s : world.gm().sticks) {
      const Rect b = s->ScreenBounds(*world.gm().mainCam);
      const bool overlap = b.x < h.x + h.w && h.x < b.x + b.w && b.y < h.y + h.h && h.y < b.y + b.h;
      EXPECT_FALSE(overlap) << "stick " << s->indexStick << " under " << g->name;
    }
  }
}

// Without a floor (desktop windows) or where the floor is met anyway (phones
// upright, tablets), the HUD keeps its built size.
TEST_F(ShortCanvas, WindowsThatReadWellKeepTheHudAsBuilt) {
  struct Case {
    Vec2 screen;
    float floorPx;
  };
  std::vector<Case> cases;
  for (Vec2 s : SupportedWindowShapes()) cases.push_back({s, 0});
  cases.push_back({{1080, 1920}, kBrowserFloor});  // a 360x640 phone upright
  cases.push_back({{2048, 1536}, 12 * 2});        // a tablet sideways
  for (const Case& c : cases) {
    Shape(c.screen, c.floorPx);
    const float expected = 110 * Canvas::MappingFor(ui().uiStart).scale;
    EXPECT_NEAR(ScreenRect(GameObject::Find("ButtonSetting")).h, expected, 0.5f)
        << c.screen.x << "x" << c.screen.y << " floor " << c.floorPx;
  }
}

}  // namespace
