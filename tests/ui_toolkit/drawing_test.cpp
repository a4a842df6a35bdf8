/*
 * Builds small UI trees, draws them into a recording renderer and checks the shapes, texts and
 * clips it collected rather than pixels. Tests change a component and draw again, so the recorder
 * must be emptied between frames; checks by index rely on draw order, parents before children.
 * Tests at half the reference size use their own recorder of that size. The last test draws
 * nothing: it asks an Image directly for its opaque core and checks the answer against the image's
 * own hit test.
 */
#include <functional>

#include "ui_test_util.hpp"

namespace {
class DrawingTest : public UITest {
 protected:
  // Empties the shared recorder before drawing, so counts and indices refer to the latest frame
  // only. The result is that same recorder, not a snapshot: copy out whatever must outlive the
  // next call.
  RecordingRenderer& Render() {
    r.Clear({});
    Engine::Render(r);
    return r;
  }
  RecordingRenderer r{{1080, 1920}};
};

// Leftmost vertex of a shape. With no vertices the start value 1e9 comes back.
float MinX(const RecordingRenderer::Geo& g) {
  float x = 1e9f;
  for (auto& v : g.vertices) x = std::min(x, v.pos.x);
  return x;
}

TEST_F(DrawingTest, GroupAlphaMultipliesDownTheTree) {
  GameObject* popup = UI::CreatePanel(canvas, "Popup", AnchorPreset::MiddleCenter, {0, 0}, {600, 600}, {1, 0, 0, 0.8f});
  // A bare rectangle has no graphic of its own. It is here to carry the second group between the
  // popup and its contents.
  GameObject* inner = UI::CreateRect(popup, "Inner", AnchorPreset::StretchAll, {0, 0}, {0, 0});
  UI::CreatePanel(inner, "Dot", AnchorPreset::MiddleCenter, {0, 0}, {50, 50}, {0, 0, 1, 1});
  UI::CreateText(inner, "Label", "Hi", AnchorPreset::MiddleCenter, {0, 0}, {300, 100}, 36, {0, 0, 0, 1});
  popup->AddComponent<CanvasGroup>()->alpha = 0.5f;
  inner->AddComponent<CanvasGroup>()->alpha = 0.5f;

  Render();
  // Popup is shape 0 and Dot shape 1; the label is recorded in texts, not among the shapes.
  ASSERT_EQ(r.geometry.size(), 2u);
  for (auto& v : r.geometry[0].vertices) EXPECT_FLOAT_EQ(v.color.a, 0.4f);   // 0.8 * 0.5
  for (auto& v : r.geometry[1].vertices) EXPECT_FLOAT_EQ(v.color.a, 0.25f);  // 1 * 0.5 * 0.5
  ASSERT_EQ(r.texts.size(), 1u);
  EXPECT_FLOAT_EQ(r.texts[0].style.color.a, 0.25f);

  // A group that ignores its parents starts afresh; a zero alpha draws nothing.
  inner->GetComponent<CanvasGroup>()->ignoreParentGroups = true;
  Render();
  // Only the inner group's 0.5 still applies to the opaque dot; with the popup's group it would be
  // 0.25.
  EXPECT_FLOAT_EQ(r.geometry[1].vertices[0].color.a, 0.5f);
  popup->GetComponent<CanvasGroup>()->alpha = 0;
  Render();
  // The popup's own panel is skipped, yet its subtree is still visited: a zero alpha must not end
  // the walk early, or Dot would be lost.
  EXPECT_EQ(r.geometry.size(), 1u) << "only the group that ignores the zero parent";
}

TEST_F(DrawingTest, HierarchyOrderAndUiOrderDecideWhatIsOnTop) {
  // Created before the other two panels' siblings are added, but its order of 5 puts this whole
  // canvas after the fixture's.
  GameObject* top = UI::CreateCanvas("Top", 5);
  UI::CreatePanel(top, "B", AnchorPreset::MiddleCenter, {0, 0}, {10, 10}, {0, 1, 0, 1});
  UI::CreatePanel(canvas, "A1", AnchorPreset::MiddleCenter, {0, 0}, {10, 10}, {1, 0, 0, 1});
  GameObject* a2 = UI::CreatePanel(canvas, "A2", AnchorPreset::MiddleCenter, {0, 0}, {10, 10}, {0, 0, 1, 1});
  Render();
  ASSERT_EQ(r.geometry.size(), 3u);
  // Red A1 comes before blue A2 because siblings draw in creation order; green B from the higher
  // canvas comes last and so lies on top.
  EXPECT_EQ(r.geometry[0].vertices[0].color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(r.geometry[1].vertices[0].color, (Color{0, 0, 1, 1}));
  EXPECT_EQ(r.geometry[2].vertices[0].color, (Color{0, 1, 0, 1}));
  a2->SetActive(false);
  Render();
  EXPECT_EQ(r.geometry.size(), 2u);
}

TEST_F(DrawingTest, HorizontalFillCutsTheBodyAtTheFillEdge) {
  GameObject* bar = UI::CreatePanel(canvas, "Bar", AnchorPreset::TopLeft, {100, 100}, {400, 40}, {0, 1, 0, 1}, 20);
  auto* img = bar->GetComponent<Image>();
  img->fillAmount = 0.25f;
  img->SetOutline(4, {0, 0, 0, 1});
  Render();
  // The body is recorded first and the outline second.
  ASSERT_EQ(r.geometry.size(), 2u);
  ASSERT_TRUE(r.geometry[0].clip);
  // A quarter of the 400 wide bar is 100, measured from its left edge at x 100. The fill narrows
  // the clip and leaves the full height.
  ExpectRect(*r.geometry[0].clip, {100, 100, 100, 40});
  EXPECT_EQ(r.geometry[1].clip, std::nullopt) << "the outline stays whole";
  // The clip must be released once the body is drawn, or later elements would be cut by it too.
  EXPECT_EQ(r.clip, std::nullopt);
  // An empty fill drops the body altogether; the one remaining shape is the outline.
  img->fillAmount = 0;
  Render();
  EXPECT_EQ(r.geometry.size(), 1u);
}

TEST_F(DrawingTest, RadialFillCoversTheRightShare) {
  GameObject* g = UI::CreatePanel(canvas, "Timer", AnchorPreset::TopLeft, {0, 0}, {200, 100}, {1, 1, 1, 1});
  auto* img = g->GetComponent<Image>();
  img->fillMethod = FillMethod::Radial360;
  // Draws a fresh frame and adds up the areas of its triangles, so the checks do not depend on how
  // the shape was divided. Overlapping triangles would count twice and show up as too large an
  // area.
  auto area = [&] {
    Render();
    double a = 0;
    for (auto& geo : r.geometry)
      for (size_t i = 0; i + 2 < geo.indices.size() + 0; i += 3) {
        Vec2 p = geo.vertices[geo.indices[i]].pos, q = geo.vertices[geo.indices[i + 1]].pos,
             s = geo.vertices[geo.indices[i + 2]].pos;
        // Half the cross product of two edges is the triangle's area; the absolute value makes the
        // winding irrelevant.
        a += std::abs((q.x - p.x) * (s.y - p.y) - (s.x - p.x) * (q.y - p.y)) / 2;
      }
    return a;
  };
  // Clockwise from 12 o'clock: a quarter of a rectangle is its top-right quarter.
  img->fillAmount = 0.25f;
  EXPECT_NEAR(area(), 200 * 100 / 4.0, 1);
  img->fillAmount = 0.5f;
  EXPECT_NEAR(area(), 200 * 100 / 2.0, 1);
  // Reads the frame left by the area() call just above. The rectangle spans x 0 to 200, so its
  // right half starts at 100.
  EXPECT_GE(MinX(r.geometry[0]), 100 - 0.01f) << "the right half";
  img->type = ImageType::Ellipse;
  img->fillAmount = 0.75f;
  // Half axes of 100 and 50 give about 15708 in full and 11781 at three quarters. The wide
  // tolerance allows for a curve built from straight edges.
  EXPECT_NEAR(area(), 3.14159 * 100 * 50 * 0.75, 60);
}

TEST_F(DrawingTest, ShadowSpriteAndTintUseTheirColours) {
  GameObject* g = UI::CreatePanel(canvas, "Card", AnchorPreset::TopLeft, {0, 0}, {100, 100}, {1, 1, 1, 0.5f}, 10);
  auto* img = g->GetComponent<Image>();
  img->SetShadow({0, 10}, {0, 0, 0, 0.4f});
  img->tint = {0.5f, 0.5f, 0.5f, 1};
  Render();
  ASSERT_EQ(r.geometry.size(), 2u);
  // The shadow keeps its own alpha of 0.4, although the card's colour has alpha 0.5.
  EXPECT_FLOAT_EQ(r.geometry[0].vertices[1].color.a, 0.4f);
  EXPECT_GT(r.geometry[0].vertices[1].pos.y, 5.f) << "shadow drawn first, offset down";
  // Colour times tint per channel: 1 * 0.5 for red, green and blue, and 0.5 * 1 for alpha.
  EXPECT_EQ(r.geometry[1].vertices[1].color, (Color{0.5f, 0.5f, 0.5f, 0.5f}));

  Rect seen;
  // A start value no real alpha can have, so a callback that never ran fails the check below.
  float seenAlpha = -1;
  // The callback holds references to the two locals above, so it may only be drawn while they are
  // alive.
  img->SetSprite([&](Renderer&, Rect rect, float alpha) {
    seen = rect;
    seenAlpha = alpha;
  });
  img->shadow = false;
  canvas->AddComponent<CanvasGroup>()->alpha = 0.5f;
  Render();
  ExpectRect(seen, {0, 0, 100, 100});
  // Colour alpha 0.5, tint alpha 1 and group alpha 0.5 reach the callback as one product.
  EXPECT_FLOAT_EQ(seenAlpha, 0.25f);
}

TEST_F(DrawingTest, TextWrapsBreaksLinesAndShrinks) {
  // RecordingRenderer measures 0.5 em per character: 40 px text is 20 px a character.
  auto* t = UI::CreateText(canvas, "Body", "one two three four", AnchorPreset::TopLeft, {0, 0}, {190, 400}, 40)
                ->GetComponent<Text>();
  Render();
  // The width of 190 holds 9 characters. "one two" has 7, but adding "three" makes 13, and "three
  // four" has 10, or 200 px, so both break.
  EXPECT_EQ(t->LastLines(), (std::vector<std::string>{"one two", "three", "four"}));
  ASSERT_EQ(r.texts.size(), 3u);
  EXPECT_NEAR(r.texts[1].anchor.y, 200, 0.01f) << "block centred vertically";
  // Lines are 1.15 times the font size apart, 46 px here, which puts the first of three at 154.
  EXPECT_NEAR(r.texts[0].anchor.y, 200 - 40 * 1.15f, 0.01f);
  EXPECT_NEAR(r.texts[0].anchor.x, 95, 0.01f);

  t->text = "a\n\nb";
  Render();
  EXPECT_EQ(t->LastLines(), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_EQ(r.texts.size(), 2u) << "empty lines take room but draw nothing";

  t->wordWrap = false;
  t->autoShrink = true;
  t->text = "0123456789012345";  // 16 chars: 320 px at 40, fits 190 below 23.75
  Render();
  EXPECT_EQ(t->LastLines().size(), 1u);
  EXPECT_LE(t->LastPixelSize(), 23.75f);
  // The lower bound catches shrinking much further than the width requires.
  EXPECT_GT(t->LastPixelSize(), 20.f);
  t->minFontSize = 30;
  Render();
  // The minimum wins over fitting: at 30 px the line is 240 wide and runs past the 190 wide
  // rectangle.
  EXPECT_FLOAT_EQ(t->LastPixelSize(), 30);

  t->alignment = TextAlign::Right;
  t->outlineColor = {0, 0, 0, 1};
  t->outlineWidth = 3;
  Engine::SetScreenSize({540, 960});
  RecordingRenderer half({540, 960});
  Engine::Render(half);
  // On half the reference screen lengths are halved: the right edge goes from 190 to 95 and the
  // outline from 3 to 1.5.
  ASSERT_EQ(half.texts.size(), 1u);
  EXPECT_NEAR(half.texts[0].anchor.x, 95, 0.01f) << "right edge of the rect at half scale";
  EXPECT_FLOAT_EQ(half.texts[0].style.outlineWidth, 1.5f);
  EXPECT_EQ(half.texts[0].style.align, TextAlign::Right);
}
// The platform's floor for legible text (the browser's 12 CSS px) raises a
// label drawn smaller on this screen; a label growing in (scaled down for a
// moment) is scaled with the rest, a label scaled up (a grown HUD) keeps the
// floor as it is, and with no floor (the desktop) nothing changes.
TEST_F(DrawingTest, TheLegibleFloorRaisesSmallLabelsAtTheirOwnScale) {
  auto* t = UI::CreateText(canvas, "Small", "ok", AnchorPreset::TopLeft, {0, 0}, {400, 200}, 24)->GetComponent<Text>();
  Engine::SetScreenSize({540, 960});  // half the reference: 24 units are 12 px
  // The floor is static and would leak into later tests; a destructor resets it however this test
  // ends.
  struct Reset {
    ~Reset() { Text::minLegiblePx = 0; }
  } reset;
  // At scale 1 or less the larger of 12 px and the floor is taken first, then scaled: floor 18 at
  // 0.5 gives 9. Above 1 the scaled size is compared with the floor: at scale 2, 24 beats 18 but
  // loses to 30.
  const struct {
    float floor, scale, px;
  } cases[] = {{0, 1, 12}, {18, 1, 18}, {10, 1, 12}, {18, 0.5f, 9}, {0, 0.5f, 6}, {18, 2, 24}, {30, 2, 30}};
  for (const auto& c : cases) {
    Text::minLegiblePx = c.floor;
    t->gameObject->transform.localScale = Vec3{c.scale, c.scale, 1};
    RecordingRenderer half({540, 960});
    Engine::Render(half);
    EXPECT_FLOAT_EQ(t->LastPixelSize(), c.px) << "floor " << c.floor << ", scale " << c.scale;
  }
}

// The opaque core is copied unblended: it must lie wholly inside the drawn
// body (never over a corner's cut or a translucent part) and exist only
// when all of the body is opaque.
TEST_F(DrawingTest, OpaqueCoreLiesInsideAnOpaqueBodyOnly) {
  // One look for a fresh white panel, the inherited alpha to pass in, and whether a core is
  // expected.
  struct Case {
    const char* what;
    std::function<void(Image&)> look;
    float alpha;
    bool core;
  };
  const Case cases[] = {
      {"solid", [](Image&) {}, 1, true},
      {"rounded", [](Image& i) { i.SetRounded(40); }, 1, true},
      {"rounded past half its height", [](Image& i) { i.SetRounded(500); }, 1, true},
      {"opaque gradient", [](Image& i) { i.SetGradient(Color(1, 0, 0), Color(0, 0, 1), 24); }, 1, true},
      {"translucent colour", [](Image& i) { i.color.a = 0.9f; }, 1, false},
      {"gradient to clear", [](Image& i) { i.SetGradient(Color(1, 0, 0), Color(0, 0, 1, 0)); }, 1, false},
      {"translucent tint", [](Image& i) { i.tint.a = 0.5f; }, 1, false},
      {"faded by a group", [](Image&) {}, 0.8f, false},
      {"partly filled", [](Image& i) { i.fillAmount = 0.5f; }, 1, false},
      {"circle", [](Image& i) { i.type = ImageType::Circle; }, 1, false},
      {"sprite", [](Image& i) { i.SetSprite([](Renderer&, Rect, float) {}); }, 1, false},
  };
  const Rect rect{100.3f, 200.6f, 300, 180};
  const Vec2 scale{0.5f, 0.5f};
  for (const Case& c : cases) {
    // The panel's own size and place do not matter, since the rectangle, scale and alpha are
    // passed in below. Group fading is therefore tested without a CanvasGroup.
    Image& img = *UI::CreatePanel(canvas, c.what, AnchorPreset::TopLeft, {0, 0}, {10, 10}, Color(1, 1, 1))->GetComponent<Image>();
    c.look(img);
    const auto core = img.OpaqueCore(rect, scale, c.alpha);
    ASSERT_EQ(core.has_value(), c.core) << c.what;
    if (!core) continue;
    // Without this a tiny core in the middle would pass the corner checks while covering hardly
    // anything.
    EXPECT_GT(core->w * core->h, rect.w * rect.h * 0.5f) << c.what << ": most of the body";
    // Every corner of the core, a pixel further out still, is inside the shape.
    for (Vec2 p : {Vec2{core->x, core->y}, Vec2{core->x + core->w, core->y}, Vec2{core->x, core->y + core->h},
                   Vec2{core->x + core->w, core->y + core->h}}) {
      // Moves the corner one pixel away from the rectangle's centre on both axes.
      const Vec2 out{p.x + (p.x < rect.Center().x ? -1.f : 1.f), p.y + (p.y < rect.Center().y ? -1.f : 1.f)};
      EXPECT_TRUE(img.HitTest(rect, scale, out)) << c.what << " at " << out.x << "," << out.y;
    }
  }
}
}  // namespace
