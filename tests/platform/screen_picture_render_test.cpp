#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/frame_hash.hpp"
#include "engine/ui/ui.hpp"
#include "platform/sdl/offscreen_window.hpp"
#include "offscreen_pixels.hpp"

namespace {
// The same renderer, but one that cannot draw over a kept picture: every
// frame is drawn whole, straight to the screen.
class WholeFrames : public Renderer {
 public:
  explicit WholeFrames(Renderer& inner) : Renderer(SameSerialAs{inner}), inner_(inner) {}
  Vec2 OutputSize() const override { return inner_.OutputSize(); }
  void Clear(Color c) override { inner_.Clear(c); }
  void Geometry(const std::vector<Vertex>& v, const std::vector<int>& i) override { inner_.Geometry(v, i); }
  Vec2 MeasureText(const std::string& s, const TextStyle& t) override { return inner_.MeasureText(s, t); }
  void DrawText(const std::string& s, Vec2 a, const TextStyle& t) override { inner_.DrawText(s, a, t); }
  void SetClip(std::optional<Rect> c) override { inner_.SetClip(c); }
  void Present() override {}
  bool SavePng(const std::string& p) override { return inner_.SavePng(p); }
  int CreateTexture(Vec2 s) override { return inner_.CreateTexture(s); }
  int CreateOpaqueTexture(Vec2 s) override { return inner_.CreateOpaqueTexture(s); }
  bool BeginTexture(int id) override { return inner_.BeginTexture(id); }
  void EndTexture() override { inner_.EndTexture(); }
  bool DrawTexture(int id, Rect d) override { return inner_.DrawTexture(id, d); }
  bool DrawTextureFaded(int id, Rect d, float a) override { return inner_.DrawTextureFaded(id, d, a); }
  bool DrawTextureOpaqueCore(int id, Rect d, Rect c) override { return inner_.DrawTextureOpaqueCore(id, d, c); }
  void DestroyTexture(int id) override { inner_.DestroyTexture(id); }

 private:
  Renderer& inner_;
};

struct Scene {
  GameObject* cards[3];
  Text* label;
  Image* fill;
  GameObject* cell;
};

// Overlapping translucent cards with shadows, outlines and text over a
// background, a clipped fill and a cached cell: what a part drawn again
// must get right where drawers overlap.
Scene Build() {
  Engine::Reset();
  Engine::SetScreenSize({270, 480});
  GameObject* canvas = UI::CreateCanvas("Canvas");
  UI::CreatePanel(canvas, "back", AnchorPreset::StretchAll, {0, 0}, {0, 0}, Color(0.3f, 0.5f, 0.8f));
  Scene s{};
  const Color tints[] = {Color(1, 0.8f, 0.2f, 0.85f), Color(0.9f, 0.3f, 0.4f, 0.7f), Color(0.2f, 0.9f, 0.5f, 0.9f)};
  for (int i = 0; i < 3; ++i) {
    s.cards[i] = UI::CreatePanel(canvas, "card" + std::to_string(i), AnchorPreset::TopLeft, {80.f + 180 * i, 300.f + 220 * i},
                                 {520, 400}, tints[i], 60);
    s.cards[i]->GetComponent<Image>()->SetShadow({0, 20}, Color(0, 0, 0, 0.3f), 12).SetOutline(8, Color(0.1f, 0.2f, 0.6f));
  }
  s.label = UI::CreateText(s.cards[1], "label", "Level 12", AnchorPreset::StretchAll, {0, 0}, {0, 0}, 90, Color(0.1f, 0.1f, 0.2f))
                ->GetComponent<Text>();
  s.fill = UI::CreatePanel(canvas, "fill", AnchorPreset::TopLeft, {100, 1200}, {800, 120}, Color(0.95f, 0.9f, 0.3f), 30)
               ->GetComponent<Image>();
  s.fill->fillAmount = 0.4f;
  s.cell = UI::CreatePanel(canvas, "cell", AnchorPreset::TopLeft, {160, 1400}, {600, 300}, Color(1, 1, 1, 0.9f), 40);
  UI::CreateText(s.cell, "n", "42", AnchorPreset::StretchAll, {0, 0}, {0, 0}, 120, Color(0.2f, 0.1f, 0.1f), TextAlign::Center, true);
  s.cell->AddComponent<CachedGroup>();
  return s;
}

// Each frame drawn from the kept picture, where only what changed is drawn
// again, has the pixels of the same frame drawn whole.
TEST(ScreenPicture, PartsDrawnAgainLookAsTheWholeFrame) {
  struct Case {
    const char* what;
    std::function<void(Scene&, int frame)> step;
  };
  const Case cases[] = {
      {"a card slides over the others", [](Scene& s, int f) { RectTransform::Of(s.cards[0])->anchoredPosition.x = 80 + 97.3f * f; }},
      {"a card's text changes", [](Scene& s, int f) { s.label->text = std::to_string(f * 37); }},
      {"a card comes to the front", [](Scene& s, int f) {
         if (f == 4) s.cards[0]->transform.SetAsLastSibling();
       }},
      {"a card hides and shows", [](Scene& s, int f) { s.cards[2]->SetActive(f % 3 != 0); }},
      {"a clipped fill grows", [](Scene& s, int f) { s.fill->fillAmount = 0.4f + 0.07f * f; }},
      {"a cached cell moves", [](Scene& s, int f) { RectTransform::Of(s.cell)->anchoredPosition.y = 1400 - 8.f * f; }},
      {"two cards move apart", [](Scene& s, int f) {
         RectTransform::Of(s.cards[0])->anchoredPosition.y = 300 - 20.f * f;
         RectTransform::Of(s.cards[2])->anchoredPosition.y = 740 + 20.f * f;
       }},
  };
  constexpr int kFrames = 9;
  auto window = OffscreenWindow::Create(270, 480, {}, 1);
  ASSERT_TRUE(window);
  WholeFrames whole(window->GetRenderer());
  for (const Case& c : cases) {
    auto run = [&](Renderer& r, size_t* parts) {
      Scene s = Build();
      std::vector<std::vector<Uint32>> frames;
      for (int f = 0; f < kFrames; ++f) {
        c.step(s, f);
        Engine::Tick(0.02);
        if (!parts) {
          // As the kept frame does: every drawer fingerprinted first (a
          // drawer's own picture is made on its second sight).
          FrameHashRenderer probe(r, false);
          Engine::Render(probe);
        }
        Engine::Render(r);
        if (parts) *parts += Engine::ScreenPictureParts();
        frames.push_back(Pixels(*window));
      }
      return frames;
    };
    // Drawers' own pictures (made on first sight) are the same in both runs.
    run(whole, nullptr);
    size_t parts = 0;
    const auto kept = run(window->GetRenderer(), &parts);
    const auto drawn = run(whole, nullptr);
    EXPECT_GT(parts, 0u) << c.what << ": parts were drawn again";
    for (int f = 0; f < kFrames; ++f) {
      int differ = 0;
      for (size_t i = 0; i < kept[f].size(); ++i) differ += kept[f][i] != drawn[f][i];
      EXPECT_EQ(differ, 0) << c.what << ", frame " << f;
    }
  }
  Engine::Reset();
}

// A still frame after motion draws nothing again, and a frame that changes
// most of the screen is drawn whole without the picture.
TEST(ScreenPicture, StillFramesRedrawNothingAndBigChangesDropThePicture) {
  auto window = OffscreenWindow::Create(270, 480, {}, 1);
  ASSERT_TRUE(window);
  Renderer& r = window->GetRenderer();
  Scene s = Build();
  for (int f = 0; f < 4; ++f) {
    RectTransform::Of(s.cards[0])->anchoredPosition.x = 80 + 10.f * f;
    Engine::Tick(0.02);
    Engine::Render(r);
  }
  EXPECT_GT(Engine::ScreenPictureParts(), 0u);
  EXPECT_EQ(Engine::ScreenPictureBytes(), 4u * 270 * 480);
  Engine::Tick(0.02);
  Engine::Render(r);
  EXPECT_EQ(Engine::ScreenPictureParts(), 0u) << "nothing changed";
  // The background changes colour: the whole screen.
  GameObject::Find("back")->GetComponent<Image>()->color = Color(0.8f, 0.2f, 0.2f);
  Engine::Tick(0.02);
  Engine::Render(r);
  EXPECT_EQ(Engine::ScreenPictureBytes(), 0u) << "a whole new frame keeps no picture";
  Engine::Reset();
  EXPECT_EQ(Engine::ScreenPictureBytes(), 0u);
}
}  // namespace
