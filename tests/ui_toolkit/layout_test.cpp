/*
 * Checks where rectangles end up, first in canvas units inside their parents and then in screen
 * pixels. Expected values are worked out by hand for a reference canvas of 1080 x 1920 with y
 * growing downward. The later tests change the screen size before reading a rectangle, because the
 * canvas mapping, and with it the edges that elements are anchored to, follows the current screen.
 * The last one draws a frame to check that text follows the same scale.
 */
#include "ui_test_util.hpp"

namespace {
using LayoutTest = UITest;

// One placement: the offset from the preset's anchor, the size (or the change to the parent's size
// on a stretched axis) and the resulting canvas rectangle.
struct PresetCase {
  AnchorPreset preset;
  Vec2 pos, size;
  Rect expected;  // in a 1000 x 500 parent at (100, 200)
};

// The pivot follows the preset: TopRight with x -10 puts the child's right edge at 1100 - 10 =
// 1090, so its left edge is at 990. Bottom presets need a negative y to move inward. A stretched
// size change is shared by both sides: -40 on a width of 1000 leaves 960, starting 20 further in
// at 120.
TEST_F(LayoutTest, PresetsPlaceInsideTheParent) {
  GameObject* parent = UI::CreateRect(canvas, "Parent", AnchorPreset::TopLeft, {100, 200}, {1000, 500});
  const PresetCase cases[] = {
      {AnchorPreset::TopLeft, {10, 20}, {100, 50}, {110, 220, 100, 50}},
      {AnchorPreset::TopCenter, {0, 48}, {200, 50}, {500, 248, 200, 50}},
      {AnchorPreset::TopRight, {-10, 0}, {100, 50}, {990, 200, 100, 50}},
      {AnchorPreset::MiddleCenter, {0, 0}, {200, 100}, {500, 400, 200, 100}},
      {AnchorPreset::MiddleRight, {0, 10}, {100, 100}, {1000, 410, 100, 100}},
      {AnchorPreset::BottomLeft, {0, -10}, {100, 50}, {100, 640, 100, 50}},
      {AnchorPreset::BottomCenter, {0, -48}, {200, 100}, {500, 552, 200, 100}},
      {AnchorPreset::BottomRight, {0, 0}, {100, 50}, {1000, 650, 100, 50}},
      // Stretch: sizeDelta is added to the parent's size.
      {AnchorPreset::StretchAll, {0, 0}, {-40, -20}, {120, 210, 960, 480}},
      {AnchorPreset::StretchAll, {10, 5}, {0, 0}, {110, 205, 1000, 500}},
      {AnchorPreset::TopStretch, {0, 30}, {-100, 80}, {150, 230, 900, 80}},
      {AnchorPreset::BottomStretch, {0, 0}, {0, 80}, {100, 620, 1000, 80}},
      {AnchorPreset::StretchLeft, {20, 0}, {60, -100}, {120, 250, 60, 400}},
  };
  for (const auto& c : cases) {
    GameObject* child = UI::CreateRect(parent, "Child", c.preset, c.pos, c.size);
    // Names the preset by its number when a check in this round fails.
    SCOPED_TRACE(static_cast<int>(c.preset));
    ExpectRect(child->GetComponent<RectTransform>()->GetCanvasRect(), c.expected);
  }
}

TEST_F(LayoutTest, NestedParentsAndCustomAnchors) {
  GameObject* a = UI::CreateRect(canvas, "A", AnchorPreset::StretchAll, {0, 0}, {-80, -80});  // 40 margin
  GameObject* b = UI::CreateRect(a, "B", AnchorPreset::BottomStretch, {0, -20}, {-20, 400});
  auto* c = UI::CreateRect(b, "C", AnchorPreset::MiddleCenter, {0, 0}, {100, 100})->GetComponent<RectTransform>();
  // B: x 50..1030, bottom edge at 1880 - 20 = 1860, height 400.
  ExpectRect(b->GetComponent<RectTransform>()->GetCanvasRect(), {50, 1460, 980, 400});
  // Anchors at 25 %..75 % of B's width, full height, pivot top-left.
  c->anchorMin = {0.25f, 0};
  c->anchorMax = {0.75f, 1};
  // With the pivot at the top left, the 100 taken off the height below comes off the bottom edge
  // and leaves the top in place.
  c->pivot = {0, 0};
  c->sizeDelta = {0, -100};
  c->anchoredPosition = {5, 10};
  // Half of B's 980 is 490 wide, starting a quarter in, 245, plus the offset of 5. The height is
  // 400 - 100 = 300.
  ExpectRect(c->GetCanvasRect(), {50 + 245 + 5, 1460 + 10, 490, 300});
}

TEST_F(LayoutTest, ScaleActsAboutThePivotAndCarriesChildren) {
  GameObject* popup = UI::CreateRect(canvas, "Popup", AnchorPreset::MiddleCenter, {0, 0}, {800, 600});
  GameObject* button = UI::CreateRect(popup, "Button", AnchorPreset::BottomCenter, {0, -50}, {200, 100});
  popup->transform.localScale = {0.5f, 0.5f, 1};
  // The popup shrinks about its centre (540, 960).
  ExpectRect(popup->GetComponent<RectTransform>()->GetCanvasRect(), {340, 810, 400, 300});
  // Unscaled the button is at (440, 1110)..(640, 1210); scaled about (540, 960).
  ExpectRect(button->GetComponent<RectTransform>()->GetCanvasRect(), {490, 1035, 100, 50});
  // The button's own scale acts about its own pivot, the middle of its bottom edge.
  button->transform.localScale = {2, 2, 1};
  // In the shrunken popup the button's bottom middle is at (540, 1085). Doubling 100 x 50 about
  // that point keeps the bottom edge at 1085 and moves the top up to 985.
  ExpectRect(button->GetComponent<RectTransform>()->GetCanvasRect(), {440, 985, 200, 100});
  // The scales multiply down the tree: 0.5 from the popup times 2 of its own.
  EXPECT_EQ(button->GetComponent<RectTransform>()->LossyScale(), (Vec2{1, 1}));
}

// A screen size in pixels and a match from 0 (width) to 1 (height), with the expected pixels per
// canvas unit and the part of canvas space the screen shows.
struct ScaleCase {
  Vec2 screen;
  float match;
  float scale;
  Rect canvasRect;
};

TEST_F(LayoutTest, CanvasScalesToTheScreen) {
  const ScaleCase cases[] = {
      {{1080, 1920}, 0, 1, {0, 0, 1080, 1920}},
      {{540, 960}, 0, 0.5f, {0, 0, 1080, 1920}},
      // Taller phone, match width: scale = width / 1080, the canvas grows downward and upward.
      {{1080, 2400}, 0, 1, {0, -240, 1080, 2400}},
      // Tablet, match height: scale = height / 1920, the canvas widens on both sides.
      {{1536, 2048}, 1, 2048.f / 1920.f, {-180, 0, 1440, 1920}},
      // Log-space blend: twice as wide at the same height gives sqrt(2) at 0.5.
      {{2160, 1920}, 0.5f, std::sqrt(2.f), {540 - 2160 / std::sqrt(2.f) / 2, 960 - 1920 / std::sqrt(2.f) / 2,
                                            2160 / std::sqrt(2.f), 1920 / std::sqrt(2.f)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " match " << c.match);
    // Both the screen size and the match must be set before the mapping is read, since it depends
    // on the two together.
    Engine::SetScreenSize(c.screen);
    canvas->GetComponent<CanvasScaler>()->matchWidthOrHeight = c.match;
    CanvasMapping m = canvas->GetComponent<Canvas>()->Mapping();
    EXPECT_NEAR(m.scale, c.scale, 1e-4f);
    // Screen size divided by scale gives the canvas size, and what exceeds the reference is split
    // evenly. On the tablet 1536 / 1.0667 is 1440, 360 more than 1080, so the left edge is at
    // -180.
    ExpectRect(m.rect, c.canvasRect, 0.05f);
    // The reference centre is always the screen centre; stretching fills the screen.
    Vec2 centre = Canvas::CanvasToScreen({540, 960});
    EXPECT_NEAR(centre.x, c.screen.x / 2, 0.05f);
    EXPECT_NEAR(centre.y, c.screen.y / 2, 0.05f);
    ExpectRect(canvas->GetComponent<RectTransform>()->GetScreenRect(), {0, 0, c.screen.x, c.screen.y}, 0.05f);
    // The two conversions must undo each other at every scale in the table; an off-centre point
    // also exposes a wrong offset.
    Vec2 back = Canvas::ScreenToCanvas(Canvas::CanvasToScreen({100, 1800}));
    EXPECT_NEAR(back.x, 100, 0.01f);
    EXPECT_NEAR(back.y, 1800, 0.01f);
  }
}

TEST_F(LayoutTest, TopAnchoredElementsFollowTheRealScreenEdge) {
  Engine::SetScreenSize({1080, 2400});  // taller than 9:16, match width
  auto* label = UI::CreateText(canvas, "Level", "Level 1", AnchorPreset::TopCenter, {0, 48}, {400, 100})
                    ->GetComponent<RectTransform>();
  // The canvas top is at -240 here, so the label lies at canvas y -192, which is 48 px below the
  // real screen edge. Anchoring to the reference area instead would give 288.
  ExpectRect(label->GetScreenRect(), {340, 48, 400, 100});
  auto* banner = UI::CreateRect(canvas, "Banner", AnchorPreset::BottomStretch, {0, 0}, {0, 150})
                     ->GetComponent<RectTransform>();
  // The bottom edge is at 2400 px, and 2400 - 150 = 2250.
  ExpectRect(banner->GetScreenRect(), {0, 2250, 1080, 150});
}

TEST_F(LayoutTest, TextIsDrawnAtThePixelSizeOfTheWindow) {
  UI::CreateText(canvas, "Title", "Tintloop", AnchorPreset::MiddleCenter, {0, 0}, {800, 200}, 96);
  // Both windows keep the reference's 9:16 shape, so the scale is width / 1080 whatever the match:
  // 48 px text in the small window and 96 in the large one.
  for (float width : {540.f, 1080.f}) {
    Engine::SetScreenSize({width, width * 16 / 9});
    RecordingRenderer r(Engine::ScreenSize());
    Engine::Render(r);
    ASSERT_EQ(r.texts.size(), 1u);
    EXPECT_FLOAT_EQ(r.texts[0].style.size, 96 * width / 1080);
    EXPECT_NEAR(r.texts[0].anchor.x, width / 2, 0.01f);
  }
}
}  // namespace
