/*
 * Draws shapes, text and cached pictures through a Renderer, saves the frame as a PNG, loads it
 * back and compares pixels. Most tests get a white 240 x 160 off-screen window and a temporary
 * folder from a fixture; the others create a window with the size, fonts or supersampling they are
 * about. Drawings pile up on one frame, so tests that compare several cases on the same window
 * clear it between them. Expected colours follow from alpha blending over a known background, with
 * a tolerance for rounding. One test needs a real display and skips itself without one.
 */
#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <functional>
#include <optional>

#include "engine/draw.hpp"
#include "engine/log.hpp"
#include "engine/sprite_cache.hpp"
#include "platform/platform_factory.hpp"
#include "platform/sdl/offscreen_window.hpp"
#include "platform/text_metrics.hpp"
#include "test_util.hpp"

namespace {
const Rgb kWhite{255, 255, 255};
const Rgb kRed{255, 0, 0};

// Bounding box of dark pixels (every channel under `threshold`).
struct Box {
  // The start values are inverted so that the first dark pixel replaces all four through min and
  // max. Without one, x1 stays at -1, which is what Empty() looks for.
  int x0 = INT_MAX, y0 = INT_MAX, x1 = -1, y1 = -1;
  bool Empty() const { return x1 < 0; }
};
Box InkBox(const Image& img, int threshold = 128) {
  Box b;
  for (int y = 0; y < img.H(); ++y)
    for (int x = 0; x < img.W(); ++x) {
      Rgb p = img.At(x, y);
      // The brightest channel decides, so saturated colours are not ink: pure red has 255 in one
      // channel and is passed over, and black text can be found next to a red shape.
      if (std::max({p.r, p.g, p.b}) < threshold) {
        b.x0 = std::min(b.x0, x);
        b.y0 = std::min(b.y0, y);
        b.x1 = std::max(b.x1, x);
        b.y1 = std::max(b.y1, y);
      }
    }
  return b;
}

class OffscreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    window = OffscreenWindow::Create(240, 160, {}, 1, &error);
    ASSERT_TRUE(window) << error;
    window->GetRenderer().Clear(Color(1, 1, 1));
  }
  Renderer& R() { return window->GetRenderer(); }
  // Every call overwrites the same frame.png, and the returned Image is loaded from it. The check
  // is an EXPECT because an ASSERT cannot be used in a function that returns a value.
  Image Save() {
    const std::string path = dir.File("frame.png");
    EXPECT_TRUE(R().SavePng(path));
    return Image(path);
  }

  TempDir dir;
  std::unique_ptr<OffscreenWindow> window;
};

TEST_F(OffscreenTest, RectangleAndTextReachThePng) {
  EXPECT_EQ(window->Size(), Vec2(240, 160));
  Draw::Rectangle(R(), {20, 20, 80, 40}, Color(1, 0, 0));
  TextStyle style;
  style.size = 28;
  style.color = Color(0, 0, 0);
  R().DrawText("Level 7", {170, 120}, style);
  Image img = Save();
  ASSERT_TRUE(img.Ok());
  EXPECT_EQ(img.W(), 240);
  EXPECT_EQ(img.H(), 160);
  EXPECT_TRUE(Near(img.At(60, 40), kRed));
  EXPECT_TRUE(Near(img.At(10, 10), kWhite));
  EXPECT_TRUE(Near(img.At(110, 40), kWhite));
  Box ink = InkBox(img);
  // An empty box has x0 and y0 at INT_MAX, which would pass both checks below, so missing text has
  // to be ruled out first.
  ASSERT_FALSE(ink.Empty()) << "the text left no ink";
  EXPECT_GT(ink.x0, 110);
  EXPECT_GT(ink.y0, 90);
}

TEST_F(OffscreenTest, TranslucentShapesBlend) {
  // Half-transparent black over white leaves 255 * 0.5 = 127.5 in each channel.
  Draw::Rectangle(R(), {0, 0, 100, 100}, Color(0, 0, 0, 0.5f));
  Image img = Save();
  Rgb p = img.At(50, 50);
  EXPECT_NEAR(p.r, 128, 3);
  EXPECT_NEAR(p.g, 128, 3);
}

TEST_F(OffscreenTest, GradientsRunTopToBottomAndBlend) {
  Draw::GradientRect(R(), {0, 0, 120, 160}, Color(1, 0, 0), Color(0, 0, 1));
  // Here only the alpha changes from top to bottom. Black at alpha 0.5 over white gives about 127
  // at row 80, half way down the 160 rows.
  Draw::GradientRect(R(), {120, 0, 120, 160}, Color(0, 0, 0, 0), Color(0, 0, 0, 1));
  Image img = Save();
  EXPECT_TRUE(Near(img.At(60, 0), kRed, 6));
  EXPECT_TRUE(Near(img.At(60, 159), Rgb{0, 0, 255}, 6));
  EXPECT_TRUE(Near(img.At(60, 80), Rgb{127, 0, 127}, 6));
  EXPECT_TRUE(Near(img.At(180, 0), kWhite, 6));
  EXPECT_TRUE(Near(img.At(180, 80), Rgb{127, 127, 127}, 6));
  EXPECT_TRUE(Near(img.At(180, 159), Rgb{0, 0, 0}, 6));

  // A quad far taller than the screen: only its visible middle is walked.
  Draw::GradientRect(R(), {0, -1e9f, 240, 2e9f}, Color(0, 0, 0), Color(1, 1, 1));
  // The quad runs from y = -1e9 to 1e9, so row 80 lies at (1e9 + 80) / 2e9, practically 0.5, and
  // 0.5 * 255 is about 128. All 160 visible rows share that grey.
  EXPECT_TRUE(Near(Save().At(100, 80), Rgb{128, 128, 128}, 6));
}

// Invisible shapes (a clear viewport or hit area) are skipped; a shape with
// any visible corner is still drawn, blended toward it.
TEST_F(OffscreenTest, ClearShapesLeaveThePixelsAndPartlyClearOnesDraw) {
  struct Case {
    const char* what;
    std::function<void(Renderer&)> draw;
    Rgb expected;  // at (60, 80), over white
  };
  const Color clear{0, 0, 0, 0};
  // The clear gradient ends in red with alpha 0: it is the alpha that makes a shape invisible,
  // whatever its colour channels hold.
  const Case cases[] = {
      {"clear rectangle", [&](Renderer& r) { Draw::Rectangle(r, {0, 0, 240, 160}, clear); }, kWhite},
      {"clear ellipse", [&](Renderer& r) { Draw::Ellipse(r, {60, 80}, {50, 50}, clear); }, kWhite},
      {"clear gradient", [&](Renderer& r) { Draw::GradientRect(r, {0, 0, 240, 160}, clear, Color(1, 0, 0, 0)); }, kWhite},
      {"one visible corner",
       [&](Renderer& r) {
         // At (60, 80) the corner (0, 240) weighs 80 / 240 = 1/3 and is the only one with any
         // alpha. Black at alpha 1/3 over white gives 255 * 2/3 = 170.
         r.Geometry({{{0, 0}, clear}, {{240, 0}, clear}, {{0, 240}, Color(0, 0, 0, 1)}}, {0, 1, 2});
       },
       Rgb{170, 170, 170}},  // a third of the way to the dark corner
  };
  for (const Case& c : cases) {
    R().Clear(Color(1, 1, 1));
    c.draw(R());
    EXPECT_TRUE(Near(Save().At(60, 80), c.expected, 8)) << c.what;
  }
}

TEST_F(OffscreenTest, ClipLimitsDrawingAndEmptyClipHidesAll) {
  R().SetClip(Rect{0, 0, 120, 160});
  Draw::Rectangle(R(), {0, 0, 240, 80}, Color(1, 0, 0));
  // A negative width must hide everything, not count as "no clip". The blue rectangle covers rows
  // 80 to 119, so (60, 100) and (120, 100) would turn blue if it got through.
  R().SetClip(Rect{50, 100, -10, 40});  // a scrolled-away area: nothing of it is visible
  Draw::Rectangle(R(), {0, 80, 240, 40}, Color(0, 0, 1));
  TextStyle style;
  R().DrawText("hidden", {120, 100}, style);
  // nullopt lifts the clip. Under the empty one the green rectangle could not appear, so its pixel
  // shows that drawing works again.
  R().SetClip(std::nullopt);
  Draw::Rectangle(R(), {0, 140, 240, 20}, Color(0, 1, 0));
  Image img = Save();
  EXPECT_TRUE(Near(img.At(60, 40), kRed));
  EXPECT_TRUE(Near(img.At(180, 40), kWhite));
  EXPECT_TRUE(Near(img.At(60, 100), kWhite));
  EXPECT_TRUE(Near(img.At(120, 100), kWhite));
  EXPECT_TRUE(Near(img.At(200, 150), Rgb{0, 255, 0}));
}

TEST_F(OffscreenTest, AlignmentPlacesTheLineAroundTheAnchor) {
  struct Case {
    TextAlign align;
    const char* name;
  };
  for (Case c : {Case{TextAlign::Left, "left"}, Case{TextAlign::Center, "center"}, Case{TextAlign::Right, "right"}}) {
    SCOPED_TRACE(c.name);
    // The cases share one frame; ink left from the previous alignment would widen the box.
    R().Clear(Color(1, 1, 1));
    TextStyle style;
    style.size = 30;
    style.color = Color(0, 0, 0);
    style.align = c.align;
    const Vec2 anchor{120, 80};
    const Vec2 size = R().MeasureText("Moves", style);
    R().DrawText("Moves", anchor, style);
    Box ink = InkBox(Save());
    ASSERT_FALSE(ink.Empty());
    if (c.align == TextAlign::Left) {
      // A glyph may start a little to the right of its origin, so the ink may begin up to 5 px
      // after the anchor at 120 but at most 1 px before it.
      EXPECT_GE(ink.x0, 119);
      EXPECT_LE(ink.x0, 125);
    } else if (c.align == TextAlign::Right) {
      EXPECT_LE(ink.x1, 121);
      EXPECT_GE(ink.x1, 114);
    } else {
      EXPECT_NEAR((ink.x0 + ink.x1) / 2.0, 120, 3);
    }
    // Ink stays inside the measured line box, vertically centred on the anchor.
    EXPECT_GE(ink.y0, anchor.y - size.y / 2 - 1);
    EXPECT_LE(ink.y1, anchor.y + size.y / 2 + 1);
    // The box is inclusive at both ends, hence the + 1. Measured width includes the space around
    // the glyphs, so ink and measure only agree to within 15%.
    EXPECT_NEAR(ink.x1 - ink.x0 + 1, size.x, size.x * 0.15);
  }
}

TEST_F(OffscreenTest, OneCachedTextureServesEveryColour) {
  TextStyle style;
  style.size = 40;
  style.bold = true;
  style.color = Color(1, 0, 0);
  for (int i = 0; i < 50; ++i) R().DrawText("88", {60, 80}, style);
  style.color = Color(0, 0, 1);
  R().DrawText("88", {180, 80}, style);
  // Fifty red draws and a blue one of the same string, size and weight must share a single entry:
  // colour is no part of what tells entries apart.
  EXPECT_EQ(window->Sdl().CachedTextCount(), 1u);
  Image img = Save();
  // The strokes carry the requested tint, not the cached white.
  int red = 0, blue = 0;
  for (int y = 50; y < 110; ++y)
    for (int x = 0; x < 240; ++x) {
      Rgb p = img.At(x, y);
      // The red text is anchored at x = 60 and the blue one at 180, so each half of the frame is
      // searched for its own colour only.
      if (x < 120 && p.r > 200 && p.g < 60 && p.b < 60) ++red;
      if (x >= 120 && p.b > 200 && p.r < 60 && p.g < 60) ++blue;
    }
  EXPECT_GT(red, 50);
  EXPECT_GT(blue, 50);
}

TEST_F(OffscreenTest, OutlineIsDrawnBehindTheFill) {
  TextStyle style;
  style.size = 48;
  style.bold = true;
  style.color = Color(1, 1, 1);
  style.outline = Color(0, 0, 1);
  style.outlineWidth = 3;
  // On black, neither blue nor white can come from the background, so both counts below measure
  // the text alone.
  R().Clear(Color(0, 0, 0));
  R().DrawText("WIN", {120, 80}, style);
  Image img = Save();
  int blue = 0, white = 0;
  for (int y = 0; y < img.H(); ++y)
    for (int x = 0; x < img.W(); ++x) {
      Rgb p = img.At(x, y);
      blue += p.b > 200 && p.r < 40 && p.g < 40;
      white += p.r > 230 && p.g > 230 && p.b > 230;
    }
  // Both counts are needed: blue shows that the outline is there, white that it does not hide the
  // fill.
  EXPECT_GT(blue, 100);
  EXPECT_GT(white, 100);
}

TEST_F(OffscreenTest, MeasureGrowsWithLengthSizeAndWeight) {
  TextStyle small;
  small.size = 28;
  TextStyle big = small;
  big.size = 64;
  TextStyle bold = small;
  bold.bold = true;
  const Vec2 a = R().MeasureText("Shop", small);
  const Vec2 b = R().MeasureText("Shop items", small);
  const Vec2 c = R().MeasureText("Shop", big);
  EXPECT_GT(a.x, 0);
  EXPECT_GT(b.x, a.x);
  // The size ratio is 64 / 28, about 2.3, so asking for more than double leaves room for rounding.
  EXPECT_GT(c.x, a.x * 2);
  EXPECT_GT(c.y, a.y * 2);
  EXPECT_GT(R().MeasureText("Shop", bold).x, a.x);
  EXPECT_EQ(R().MeasureText("", small).x, 0);
  // Empty text has no width but keeps a line's height, so a layout can still reserve the row.
  EXPECT_GT(R().MeasureText("", small).y, 0);
}

TEST_F(OffscreenTest, OddTextDoesNotBreakDrawing) {
  TextStyle style;
  style.color = Color(0, 0, 0);
  // A glyph the font lacks, broken UTF-8, an empty line and a huge line.
  const std::string cases[] = {"\xF0\x9F\xA6\x84 unicorn", "\xFF\xFE bad", "", std::string(5000, 'W')};
  for (const auto& text : cases) {
    R().MeasureText(text, style);
    R().DrawText(text, {120, 80}, style);
  }
  style.size = 5000;
  R().DrawText("Huge", {120, 80}, style);
  // Drawn last, over whatever the odd text left, to show that the renderer still works after it.
  Draw::Rectangle(R(), {0, 0, 10, 10}, Color(1, 0, 0));
  EXPECT_TRUE(Near(Save().At(5, 5), kRed));
}

TEST_F(OffscreenTest, SaveToAMissingFolderFails) { EXPECT_FALSE(R().SavePng(dir.File("no/such/dir/x.png"))); }

TEST(OffscreenWindow, SupersamplingKeepsTheLogicalSizeAndSmoothsEdges) {
  TempDir dir;
  auto window = OffscreenWindow::Create(100, 60, {}, 2);
  ASSERT_TRUE(window);
  Renderer& r = window->GetRenderer();
  EXPECT_EQ(window->Size(), Vec2(100, 60));
  r.Clear(Color(1, 1, 1));
  // At factor 2 the left edge falls at 10.5 * 2 = 21. Output pixel 10 is made of columns 20 and
  // 21, one white and one red, so green averages 255 / 2, about 128, while red is 255 in both and
  // stays 255.
  Draw::Rectangle(r, {10.5f, 10, 40, 40}, Color(1, 0, 0));
  ASSERT_TRUE(r.SavePng(dir.File("ss.png")));
  Image img(dir.File("ss.png"));
  ASSERT_TRUE(img.Ok());
  EXPECT_EQ(img.W(), 100);
  EXPECT_EQ(img.H(), 60);
  EXPECT_TRUE(Near(img.At(30, 30), kRed));
  Rgb edge = img.At(10, 30);  // half covered
  EXPECT_NEAR(edge.g, 128, 20);
  EXPECT_EQ(edge.r, 255);
}

TEST(OffscreenWindow, MissingFontsFallBackToTheEstimate) {
  struct Case {
    FontFiles fonts;
    bool drawsText;
  };
  const FontFiles system = FontFiles::Default();
  // In the first case both faces are missing; in the second only the bold one is, and regular has
  // to serve for both weights.
  const Case cases[] = {{{"/nonexistent/a.ttf", "/nonexistent/b.ttf"}, false}, {{system.regular, "/nonexistent/b.ttf"}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fonts.bold + " / " + c.fonts.regular);
    auto window = OffscreenWindow::Create(200, 100, c.fonts);
    ASSERT_TRUE(window);
    TextStyle style;
    style.size = 30;
    style.bold = true;
    const Vec2 measured = window->GetRenderer().MeasureText("Diamonds", style);
    if (c.drawsText) {
      style.bold = false;
      EXPECT_EQ(measured, window->GetRenderer().MeasureText("Diamonds", style));  // bold falls back to regular
    } else {
      // The estimate takes only the text and the size, so the bold flag makes no difference to it.
      EXPECT_EQ(measured, TextMetrics::Approximate("Diamonds", 30));
      window->GetRenderer().DrawText("Diamonds", {100, 50}, style);
    }
    // One usable face is enough to count as loaded.
    EXPECT_EQ(window->Sdl().FontsLoaded(), c.drawsText);
  }
}

TEST(OffscreenWindow, ACorruptFontIsReportedOnceAndEstimated) {
  TempDir dir;
  std::ofstream(dir.File("broken.ttf")) << "not a font at all";
  auto window = OffscreenWindow::Create(200, 100, {dir.File("broken.ttf"), dir.File("broken.ttf")});
  ASSERT_TRUE(window);
  // The error count is shared by the whole process, so only its growth during this test is
  // compared.
  const int errorsBefore = Debug::ErrorCount();
  TextStyle style;
  for (int i = 0; i < 20; ++i) {
    // A new size on each pass, 20 to 39, keeps a size already tried from hiding a repeated report:
    // twenty sizes may still add no more than two errors.
    style.size = 20.f + i;
    EXPECT_EQ(window->GetRenderer().MeasureText("Gems", style), TextMetrics::Approximate("Gems", style.size));
    window->GetRenderer().DrawText("Gems", {100, 50}, style);
  }
  EXPECT_LE(Debug::ErrorCount() - errorsBefore, 2);  // once per face at most
}

TEST(OffscreenWindow, RejectsImpossibleSizes) {
  std::string error;
  EXPECT_FALSE(OffscreenWindow::Create(0, 100, {}, 1, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(OffscreenWindow::Create(100000, 100));
}
}  // namespace

namespace {
// Runs only where a display exists (a desktop, or under xvfb-run).
TEST(SdlWindowOnADisplay, DrawsAndReadsBackBeforePresent) {
  if (!DisplayAvailable()) GTEST_SKIP() << "no display";
  TempDir dir;
  std::string error;
  auto window = CreateWindow(WindowMode::Desktop, 0, 0, &error);
  ASSERT_TRUE(window) << error;
  EXPECT_FALSE(window->IsHeadless());
  const Vec2 size = window->Size();
  EXPECT_GT(size.x, 0);
  EXPECT_GT(size.y, size.x);  // portrait
  window->PollEvents();
  Renderer& r = window->GetRenderer();
  r.Clear(Color(1, 1, 1));
  Draw::Rectangle(r, {0, 0, size.x / 2, size.y / 2}, Color(1, 0, 0));
  // Saved before Present because SDL does not promise that the back buffer keeps its contents
  // afterwards.
  ASSERT_TRUE(r.SavePng(dir.File("desk.png")));
  r.Present();
  Image img(dir.File("desk.png"));
  ASSERT_TRUE(img.Ok());
  // The window's size is not known in advance, so the two samples sit at the centres of the red
  // top-left quarter and of the untouched quarter opposite.
  EXPECT_TRUE(Near(img.At(static_cast<int>(size.x / 4), static_cast<int>(size.y / 4)), kRed));
  EXPECT_TRUE(Near(img.At(static_cast<int>(size.x * 3 / 4), static_cast<int>(size.y * 3 / 4)), kWhite));
}
}  // namespace

// A picture made once and copied (faded at copy time) looks as the shapes
// drawn straight onto the frame: premultiplied or not, no dark fringes.
TEST_F(OffscreenTest, CopiedPicturesMatchShapesDrawnDirectly) {
  struct Case {
    const char* what;
    float alpha;     // fade at copy
    bool overlap;    // two translucent shapes over each other (only at full strength)
  };
  // Overlap is tested only at full strength because fading a finished picture differs from fading
  // each shape. Alphas 0.6 and 0.5 combine to 1 - 0.4 * 0.5 = 0.8, which halves to 0.4; halved
  // first, they combine to 1 - 0.7 * 0.75 = 0.475.
  const Case cases[] = {{"full strength, overlapping", 1.f, true}, {"faded at copy", 0.5f, false}};
  for (const Case& c : cases) {
    R().Clear(Color(0.2f, 0.4f, 0.8f));
    auto paint = [&](Renderer& r, Vec2 at, float a) {
      Draw::RoundedRect(r, {at.x, at.y, 80, 60}, 16, Color(1, 1, 1, 0.6f * a));
      if (c.overlap) Draw::Ellipse(r, {at.x + 40, at.y + 30}, {20, 20}, Color(1, 0, 0, 0.5f * a));
    };
    paint(R(), {20, 20}, c.alpha);
    // A new cache for each case: both use the key "shape" but paint different things, so a kept
    // picture could be the wrong one.
    SpriteCache cache(1u << 20);
    ASSERT_TRUE(cache.Draw(R(), "shape", {80, 60}, {140, 20}, [&](Renderer& r) { paint(r, {0, 0}, 1); }, c.alpha))
        << c.what;
    Image img = Save();
    ASSERT_TRUE(img.Ok());
    for (int y = 24; y < 76; y += 6)
      for (int x = 24; x < 96; x += 6) {
        // The copy is placed at x = 140 and the direct drawing at 20, so matching pixels are 120
        // apart.
        const Rgb direct = img.At(x, y), copied = img.At(x + 120, y);
        EXPECT_TRUE(Near(direct, copied, 4)) << c.what << " at " << x << "," << y << ": " << direct.r << " "
                                             << direct.g << " " << direct.b << " vs " << copied.r << " " << copied.g
                                             << " " << copied.b;
      }
  }
}

// A picture whose middle is opaque, copied plainly and with that middle
// unblended, gives the same pixels: at whole and fractional places, clipped
// or not. Where a translucent stroke crossed the body, blending left its
// alpha a hair under full; those pixels may differ by the blend's rounding.
TEST_F(OffscreenTest, CopyingAnOpaqueCoreUnblendedKeepsThePixels) {
  struct Case {
    const char* what;
    Vec2 at;                   // of the plain copy; the other is 120 px right
    Rect core;                 // relative to the picture
    std::optional<Rect> clip;  // relative to the copy's place
    bool solid;                // the whole picture is opaque
  };
  // The 14..86 by 14..66 core lies inside the rounded body and above the shadow that starts at row
  // 70. The last core is larger than the 100 x 80 picture on every side, so it must be cut to the
  // picture and paint nothing beyond it.
  const Case cases[] = {
      {"whole pixels", {10, 20}, {14, 14, 72, 52}, std::nullopt, false},
      {"fractional place", {10.4f, 20.6f}, {14.3f, 14.7f, 72, 52}, std::nullopt, false},
      {"clipped through the core", {10, 20}, {14, 14, 72, 52}, Rect{0, 0, 60, 45}, false},
      {"core past a solid picture's edges", {10, 20}, {-10, -10, 200, 200}, std::nullopt, true},
  };
  const Vec2 size{100, 80};
  for (const Case& c : cases) {
    auto paint = [&](Renderer& r) {
      if (c.solid) return Draw::Rectangle(r, {0, 0, 100, 80}, Color(0.9f, 0.8f, 0.2f));
      Draw::Rectangle(r, {0, 70, 100, 10}, Color(0, 0, 0, 0.3f));  // a shadow below
      Draw::RoundedRect(r, {0, 0, 100, 70}, 12, Color(0.9f, 0.8f, 0.2f));
      Draw::RoundedRectRing(r, {0, 0, 100, 70}, 12, 6, Color(0.1f, 0.6f, 0.3f, 0.5f));
    };
    // The stripes repeat every 8 px and 120 is 15 such steps, so both copies lie over the same
    // background. Where a copy lets it through, a wrong blend shows as a colour difference.
    for (int x = 0; x < 240; x += 8) Draw::Rectangle(R(), {static_cast<float>(x), 0, 4, 160}, Color(0.2f, 0.3f, 0.9f));
    SpriteCache cache(1u << 20);
    // Making the picture beforehand lets both compared draws use the cached one, so they differ
    // only in how it is copied.
    ASSERT_TRUE(cache.Draw(R(), "panel", size, {-500, -500}, paint)) << c.what;  // made off the frame
    for (Vec2 at : {c.at, Vec2{c.at.x + 120, c.at.y}}) {
      // The clip moves with the copy, so both are cut at the same place within the picture.
      if (c.clip) R().SetClip(Rect{at.x + c.clip->x, at.y + c.clip->y, c.clip->w, c.clip->h});
      // Only the right-hand copy gets the core; the left one is the plain blended reference.
      const auto core = at.x != c.at.x ? std::optional<Rect>(c.core) : std::nullopt;
      ASSERT_TRUE(cache.Draw(R(), "panel", size, at, paint, 1, false, core)) << c.what;
      // A case without a clip never sets one, so a clip left behind would cut the draws that
      // follow.
      R().SetClip(std::nullopt);
    }
    Image img = Save();
    ASSERT_TRUE(img.Ok());
    // `differing` counts pixels that are not identical, `apart` those outside a tolerance of 3.
    // The 115 columns compared take in the whole left copy, which ends near x = 110, and stop
    // short of the right one at 130.
    int differing = 0, apart = 0;
    for (int y = 0; y < 110; ++y)
      for (int x = 0; x < 115; ++x) {
        const Rgb a = img.At(x, y), b = img.At(x + 120, y);
        differing += !Near(a, b, 0);
        apart += !Near(a, b, 3);
      }
    EXPECT_EQ(apart, 0) << c.what;
    // Only where the stroke crossed the core (two rows of it at most).
    EXPECT_LE(differing, c.solid ? 0 : 2 * 74) << c.what;
    // The stripes cover only half of the columns, so without this the last case's copies would
    // remain between them.
    R().Clear(Color(1, 1, 1));
  }
}
