/*
 * Checks two picture caches of the UI toolkit: one keeps a cell as a texture, the other keeps
 * everything behind a popup's dim. PictureRenderer tells apart what is drawn into a texture and
 * what reaches the screen, and each test compares the two. The fixtures build a small scene; a
 * test then steps it with Frames and draws it, either unconditionally with Engine::Render or
 * through Engine::DrawIfChanged, which reports whether it drew. Several frames usually run first,
 * so that the cache has settled before anything is checked.
 */
#include <functional>
#include <set>

#include "engine/interpolation.hpp"
#include "engine/ui/cached_group.hpp"
#include "ui_test_util.hpp"

namespace {
// Keeps pictures as ids; counts what reaches the screen and what the pictures.
class PictureRenderer : public RecordingRenderer {
 public:
  explicit PictureRenderer(bool pictures = true) : RecordingRenderer({1080, 1920}), pictures_(pictures) {}
  void Geometry(const std::vector<Vertex>& v, const std::vector<int>& i) override {
    // Draws into a picture are only counted and never passed to the base class, so the recorded
    // geometry and texts hold screen output alone.
    if (depth_ > 0) ++intoPictures;
    else RecordingRenderer::Geometry(v, i);
  }
  void DrawText(const std::string& s, Vec2 anchor, const TextStyle& st) override {
    if (depth_ > 0) {
      ++intoPictures;
      textInPicture = anchor;
    } else {
      RecordingRenderer::DrawText(s, anchor, st);
    }
  }
  int CreateTexture(Vec2 size) override {
    // Real ids start at 1, so 0 tells the caller that there is no texture.
    if (!pictures_) return 0;
    live.insert(++next_);
    lastSize = size;
    return next_;
  }
  bool BeginTexture(int id) override {
    // A destroyed or unknown id is refused before the depth changes, so EndTexture must follow
    // only a call that returned true.
    if (!live.count(id)) return false;
    ++depth_;
    return true;
  }
  void EndTexture() override { --depth_; }
  bool DrawTexture(int id, Rect dst) override { return DrawTextureFaded(id, dst, 1); }
  // The plain and the opaque-core draws also end up here, so each call adds one entry to copies. A
  // copy made inside another picture is not listed, because it did not reach the screen.
  bool DrawTextureFaded(int id, Rect dst, float) override {
    if (!live.count(id)) return false;
    if (depth_ == 0) copies.push_back({dst, clip});
    return true;
  }
  bool DrawTextureOpaqueCore(int id, Rect dst, Rect core) override {
    if (depth_ == 0 && live.count(id)) cores.push_back(core);
    return DrawTextureFaded(id, dst, 1);
  }
  void DestroyTexture(int id) override { live.erase(id); }
  void Clear(Color c) override {
    // A clear inside a picture must not wipe the record of the screen.
    if (depth_ == 0) Forget();
  }
  // What reached the screen so far is forgotten (a frame over a backdrop has no clear).
  void Forget() {
    // The qualified call matters: a plain Clear would come back here through the override and
    // recurse without end. Live textures and the intoPictures count survive, as they span frames.
    RecordingRenderer::Clear({});
    copies.clear();
    cores.clear();
  }

  struct Copy {
    Rect dst;
    // Empty when no clip was in force at the copy.
    std::optional<Rect> clip;
  };
  std::vector<Copy> copies;
  std::set<int> live;
  int intoPictures = 0;
  Vec2 lastSize;
  std::vector<Rect> cores;  // opaque cores of the copies that had one
  Vec2 textInPicture;  // where the last text went in its picture

 private:
  bool pictures_;
  int depth_ = 0;
  int next_ = 0;
};

class CachedGroupTest : public UITest {
 public:
  void SetUp() override {
    UITest::SetUp();
    holder = UI::CreateRect(canvas, "holder", AnchorPreset::TopLeft, {100, 100}, {600, 600});
    cell = UI::CreatePanel(holder, "cell", AnchorPreset::TopLeft, {0, 0}, {300, 200}, Color(1, 1, 1), 40);
    // The shadow reaches 24 below the cell, so a picture of the cell has to be taller than the
    // cell itself.
    cell->GetComponent<Image>()->SetShadow({0, 24}, Color(0, 0, 0, 0.3f));
    label = UI::CreateText(cell, "label", "7", AnchorPreset::StretchAll, {0, 0}, {0, 0}, 72, Color(0, 0, 0))->GetComponent<Text>();
    group = cell->AddComponent<CachedGroup>();
  }
  // One game step, then the frame drawn.
  void Frame(Renderer& r) {
    Frames();
    Engine::Render(r);
  }
  void TearDown() override { UITest::TearDown(); }

  // Public because the step functions below reach these through a CachedGroupTest reference, which
  // protected access would refuse in a derived test class.
  GameObject* holder = nullptr;
  GameObject* cell = nullptr;
  Text* label = nullptr;
  CachedGroup* group = nullptr;
};

TEST_F(CachedGroupTest, ThePictureIsDrawnAgainOnlyWhenTheContentChanges) {
  struct Case {
    const char* what;
    std::function<void(CachedGroupTest&, int frame)> step;
    uint64_t repaints;  // over ten frames
    bool direct;        // the last frame drew the cell straight to the screen
  };
  // Moving the holder must cost no repaint. One change gives a second picture, while a change on
  // every frame makes the group give up after one picture and draw directly. Resizing on every
  // frame or a fade from above gives no picture at all.
  const Case cases[] = {
      {"still", [](CachedGroupTest&, int) {}, 1, false},
      {"scrolled along, fractional steps",
       [](CachedGroupTest& t, int f) { RectTransform::Of(t.holder)->anchoredPosition.y = 100 + 37.3f * f; }, 1, false},
      {"its number changes once",
       [](CachedGroupTest& t, int f) {
         if (f == 5) t.label->text = "8";
       },
       2, false},
      {"its number changes every frame",
       [](CachedGroupTest& t, int f) { t.label->text = std::to_string(f); }, 1, true},
      {"resized every frame", [](CachedGroupTest& t, int f) { RectTransform::Of(t.cell)->sizeDelta.x = 300.f + f; }, 0, true},
      {"faded from above",
       [](CachedGroupTest& t, int) {
         // The step runs on all ten frames, so the check keeps it from adding a second
         // CanvasGroup.
         if (!t.holder->GetComponent<CanvasGroup>()) t.holder->AddComponent<CanvasGroup>()->alpha = 0.5f;
       },
       0, true},
  };
  for (const Case& c : cases) {
    // Each case gets a new scene, so Repaints counts from zero.
    SetUp();
    PictureRenderer r;
    for (int f = 0; f < 10; ++f) {
      c.step(*this, f);
      Frame(r);
    }
    EXPECT_EQ(group->Repaints(), c.repaints) << c.what;
    // The label's text is recorded only when it is drawn to the screen, so a non-empty list means
    // the cell bypassed its picture.
    EXPECT_EQ(!r.texts.empty(), c.direct) << c.what;
    if (!c.direct) {
      ASSERT_EQ(r.copies.size(), 1u) << c.what;
      // The picture covers the shadow below the cell and sits where the cell is.
      const Rect cellRect = RectTransform::Of(cell)->GetScreenRect();
      const Rect dst = r.copies[0].dst;
      EXPECT_LE(dst.x, cellRect.x) << c.what;
      EXPECT_LE(dst.y, cellRect.y) << c.what;
      // The picture's bottom must lie at least 24 below the cell, to hold the shadow, and less
      // than 28, so little memory goes to an empty margin.
      EXPECT_GE(dst.y + dst.h, cellRect.y + cellRect.h + 24) << c.what;
      EXPECT_LT(dst.y + dst.h, cellRect.y + cellRect.h + 24 + 4) << c.what;
      // The copy is as large as the texture, so it is drawn without scaling.
      EXPECT_EQ(dst.w, r.lastSize.x) << c.what;
      EXPECT_EQ(dst.h, r.lastSize.y) << c.what;
    }
    TearDown();
  }
}

// The frame loop draws only changed frames: a picture whose id stays while
// its content changes must still count as a change.
TEST_F(CachedGroupTest, ANewContentRedrawsTheFrameASameOneDoesNot) {
  PictureRenderer r;
  for (int f = 0; f < 3; ++f) {
    Frames();
    Engine::DrawIfChanged(r);
  }
  ASSERT_EQ(group->Repaints(), 1u);
  Frames();
  EXPECT_FALSE(Engine::DrawIfChanged(r)) << "nothing changed";
  label->text = "8";
  Frames();
  EXPECT_TRUE(Engine::DrawIfChanged(r)) << "the cell's number changed";
  EXPECT_EQ(group->Repaints(), 2u);
  Frames();
  EXPECT_FALSE(Engine::DrawIfChanged(r));
}

// Refreshes between two game steps draw blended states: a cell whose content
// moves inside it shows each one, never the picture of another.
TEST_F(CachedGroupTest, BetweenStepsTheCellShowsTheBlendedContent) {
  PictureRenderer r;
  for (int f = 0; f < 3; ++f) Frame(r);
  ASSERT_EQ(r.copies.size(), 1u);
  // A text's place on the screen is the copy's origin plus the text's place inside the picture.
  const float settled = r.copies[0].dst.x + r.textInPicture.x;
  // Captures the state before the move, so the blends below run from the old position to one 100
  // further right.
  Interpolation::Capture();
  RectTransform::Of(label->gameObject)->anchoredPosition.x += 100;
  for (float alpha : {0.25f, 0.5f, 0.75f, 1.f}) {
    r.Forget();
    {
      // The blend holds only within this scope. Its end restores the exact values, which the last
      // check of the test relies on.
      Interpolation::Blend blend(alpha);
      Engine::Render(r);
    }
    // Accepts either way of drawing: if the text went straight to the screen its own anchor is
    // used, otherwise the copy's origin is added. At alpha 0.25 the shift must be 25.
    const float shown = r.texts.empty() ? r.copies.at(0).dst.x + r.textInPicture.x : r.texts.back().anchor.x;
    EXPECT_NEAR(shown - settled, 100 * alpha, 0.5f) << "blend " << alpha;
  }
  EXPECT_EQ(RectTransform::Of(label->gameObject)->anchoredPosition.x, 100) << "the exact value is back";
}

// A cell with an opaque body of its own is copied with that body's middle
// marked opaque (unblended by a software renderer); a translucent one is not.
TEST_F(CachedGroupTest, AnOpaqueCellIsCopiedWithItsBodyAsTheOpaqueCore) {
  for (float alpha : {1.f, 0.9f}) {
    SetUp();
    cell->GetComponent<Image>()->color.a = alpha;
    PictureRenderer r;
    for (int f = 0; f < 3; ++f) {
      r.Forget();
      Frame(r);
    }
    ASSERT_EQ(r.copies.size(), 1u) << alpha;
    // The translucent cell still gets its picture and its copy; only the opaque core is left out.
    ASSERT_EQ(r.cores.size(), alpha >= 1 ? 1u : 0u) << alpha;
    if (alpha >= 1) {
      const Rect body = RectTransform::Of(cell)->GetScreenRect();
      const Rect core = r.cores[0];
      // The core must lie strictly inside the body on all four sides, so the body's edges are
      // still blended.
      EXPECT_GT(core.x, body.x);
      EXPECT_GT(core.y, body.y);
      EXPECT_LT(core.x + core.w, body.x + body.w);
      EXPECT_LT(core.y + core.h, body.y + body.h) << "the shadow below is not in it";
    }
    TearDown();
  }
}

TEST_F(CachedGroupTest, AViewportAboveClipsTheCopyNotThePicture) {
  GameObject* list = UI::CreateScrollList(canvas, "list", AnchorPreset::TopLeft, {0, 0}, {1080, 400}, 200);
  // Moves the cell out of the holder into the list, so that the list's viewport clips it.
  cell->transform.SetParent(&list->transform);
  RectTransform::Of(cell)->anchoredPosition = {0, 300};  // half out of the viewport
  PictureRenderer r;
  for (int f = 0; f < 3; ++f) Frame(r);
  ASSERT_EQ(r.copies.size(), 1u);
  ASSERT_TRUE(r.copies[0].clip.has_value());
  // The clip is the full viewport height, although the cell spans 300 to 500 and only its upper
  // 100 are visible.
  EXPECT_FLOAT_EQ(r.copies[0].clip->h, 400);
  EXPECT_GT(r.lastSize.y, 200) << "the whole cell is in the picture";
  // Scrolled fully out: not copied at all.
  RectTransform::Of(cell)->anchoredPosition = {0, 900};
  Frame(r);
  EXPECT_TRUE(r.copies.empty());
  // With no texts either, the cell was not drawn directly in place of the copy.
  EXPECT_TRUE(r.texts.empty());
}

TEST_F(CachedGroupTest, WithoutPicturesItDrawsDirectlyAndClosingFreesThePicture) {
  PictureRenderer none(false);
  for (int f = 0; f < 3; ++f) Frame(none);
  EXPECT_FALSE(none.geometry.empty());
  EXPECT_FALSE(none.texts.empty());
  EXPECT_EQ(group->Repaints(), 0u);

  // The same group now meets a renderer that has pictures and must start using one within three
  // frames.
  PictureRenderer r;
  for (int f = 0; f < 3; ++f) Frame(r);
  EXPECT_TRUE(r.texts.empty());
  // Compared as a difference, so the check does not depend on the group's picture being the only
  // live one.
  const size_t pictures = r.live.size();
  const size_t bytes = CachedGroup::PictureBytes();
  EXPECT_GT(bytes, 0u);
  // No frame runs between this and the checks, so hiding the parent must free the picture at once.
  holder->SetActive(false);
  EXPECT_EQ(r.live.size(), pictures - 1) << "a hidden group keeps no picture";
  EXPECT_LT(CachedGroup::PictureBytes(), bytes);
}
}  // namespace

namespace {
// A screen behind a popup's dim, and the popup's panel in front of it.
class CachedBackdropTest : public UITest {
 public:
  void SetUp() override {
    UITest::SetUp();
    // The panels need different colours, because OnScreen tells shapes apart by colour alone.
    back = UI::CreatePanel(canvas, "back", AnchorPreset::TopLeft, {0, 0}, {500, 500}, Color(0.2f, 0.4f, 0.9f))
               ->GetComponent<Image>();
    GameObject* dim = UI::CreateOverlay(canvas, "dim");
    dim->AddComponent<CachedBackdrop>();
    // A child of the dim, so it belongs to the popup and not to the picture of what lies behind.
    front = UI::CreatePanel(dim, "front", AnchorPreset::MiddleCenter, {0, 0}, {400, 300}, Color(1, 1, 1))->GetComponent<Image>();
  }
  // Shapes that reached the screen in `colour`.
  static int OnScreen(const PictureRenderer& r, Color colour) {
    int n = 0;
    // Each shape adds at most one, judged by its first vertex; the empty check guards that access.
    for (auto& g : r.geometry) n += !g.vertices.empty() && g.vertices[0].color == colour;
    return n;
  }
  Image* back = nullptr;
  Image* front = nullptr;
};

TEST_F(CachedBackdropTest, WhatIsBehindTheDimIsOneCopyUntilItChanges) {
  PictureRenderer r;
  for (int f = 0; f < 3; ++f) {
    Frames();
    Engine::DrawIfChanged(r);
  }
  Frames();
  // Nothing has changed since the last frame, so without this request DrawIfChanged would draw
  // nothing and there would be no record to check.
  Engine::RequestRedraw();
  r.Forget();
  ASSERT_TRUE(Engine::DrawIfChanged(r));
  EXPECT_EQ(OnScreen(r, back->color), 0) << "behind the dim comes from the picture";
  EXPECT_EQ(OnScreen(r, front->color), 1) << "in front of the dim is drawn every frame";
  ASSERT_EQ(r.copies.size(), 1u);
  ExpectRect(r.copies[0].dst, {0, 0, 1080, 1920});
  // The count only grows, so a higher value later proves that the picture was painted again.
  const int painted = r.intoPictures;

  Frames();
  EXPECT_FALSE(Engine::DrawIfChanged(r)) << "a still popup draws nothing";
  back->color = Color(0.9f, 0.4f, 0.2f);
  Frames();
  r.Forget();
  EXPECT_TRUE(Engine::DrawIfChanged(r)) << "the screen behind changed";
  EXPECT_GT(r.intoPictures, painted) << "the picture was made again";
  EXPECT_EQ(OnScreen(r, back->color), 0);

  // Changing frame after frame: drawn whole, no picture made each time.
  for (int f = 0; f < 4; ++f) {
    // Red goes 0, 0.1, 0.2, 0.3, so no two frames in a row match and a kept picture would be out
    // of date each time.
    back->color = Color(0.1f * f, 0.5f, 0.5f);
    Frames();
    r.Forget();
    Engine::DrawIfChanged(r);
  }
  EXPECT_EQ(OnScreen(r, back->color), 1);
  EXPECT_EQ(OnScreen(r, front->color), 1);
}

TEST_F(CachedBackdropTest, WithoutPicturesOrWithTheDimClosedTheFrameIsDrawnWhole) {
  PictureRenderer none(false);
  for (int f = 0; f < 3; ++f) {
    Frames();
    Engine::Render(none);
  }
  EXPECT_EQ(OnScreen(none, back->color), 1);
  EXPECT_EQ(OnScreen(none, front->color), 1);

  PictureRenderer r;
  for (int f = 0; f < 3; ++f) {
    Frames();
    r.Forget();
    Engine::Render(r);
  }
  EXPECT_EQ(OnScreen(r, back->color), 0);
  // Four bytes for each pixel of the 1080 x 1920 screen, 8,294,400 in all.
  EXPECT_EQ(Engine::BackdropBytes(), 4u * 1080 * 1920);
  // The front panel's parent is the dim, so this closes the whole popup along with its backdrop.
  front->gameObject->transform.parent()->gameObject->SetActive(false);
  Frames();
  r.Forget();
  Engine::Render(r);
  EXPECT_EQ(OnScreen(r, back->color), 1) << "no dim open: no backdrop";
  EXPECT_TRUE(r.copies.empty());
  EXPECT_TRUE(r.live.empty()) << "a closed popup keeps no backdrop picture";
  EXPECT_EQ(Engine::BackdropBytes(), 0u);
}
}  // namespace
