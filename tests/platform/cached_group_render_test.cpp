#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/engine.hpp"
#include "engine/ui/ui.hpp"
#include "platform/sdl/offscreen_window.hpp"
#include "offscreen_pixels.hpp"

namespace {
bool Near(Uint32 a, Uint32 b, int tolerance) {
  for (int shift : {0, 8, 16})
    if (std::abs(static_cast<int>((a >> shift) & 255) - static_cast<int>((b >> shift) & 255)) > tolerance) return false;
  return true;
}

// A cell drawn once into its picture and copied after looks as the same cell
// drawn directly: shadow, rounded body, outline and text, at a whole-pixel
// and at a fractional position.
TEST(CachedGroupPicture, LooksAsTheCellDrawnDirectly) {
  auto window = OffscreenWindow::Create(270, 480, {}, 1);
  ASSERT_TRUE(window);
  Renderer& r = window->GetRenderer();
  for (float y : {200.f, 213.4f}) {
    Engine::Reset();
    Engine::SetScreenSize({270, 480});
    GameObject* canvas = UI::CreateCanvas("Canvas");
    UI::CreatePanel(canvas, "back", AnchorPreset::StretchAll, {0, 0}, {0, 0}, Color(0.3f, 0.5f, 0.8f));
    GameObject* cell = UI::CreatePanel(canvas, "cell", AnchorPreset::TopLeft, {120, y}, {600, 400}, Color(1, 1, 1, 0.9f), 60);
    cell->GetComponent<Image>()->SetShadow({0, 24}, Color(0, 0, 0, 0.35f), 16).SetOutline(12, Color(0.1f, 0.7f, 0.3f));
    UI::CreateText(cell, "label", "42", AnchorPreset::StretchAll, {0, 0}, {0, 0}, 160, Color(0.1f, 0.1f, 0.2f), TextAlign::Center,
                   true);
    auto* group = cell->AddComponent<CachedGroup>();
    auto frame = [&] {
      Engine::Tick(0.02);
      Engine::Render(r);
      return Pixels(*window);
    };
    const auto direct = frame();  // a group seen for the first time draws directly
    ASSERT_EQ(group->Repaints(), 0u);
    frame();
    const auto copied = frame();
    ASSERT_EQ(group->Repaints(), 1u);
    int differ = 0, ink = 0;
    for (size_t i = 0; i < direct.size(); ++i) {
      differ += !Near(direct[i], copied[i], 8);
      ink += !Near(direct[i], direct[0], 8);
    }
    EXPECT_GT(ink, 10000) << "the cell was drawn";
    // A fractional position lands on whole pixels: edges may move by one.
    EXPECT_LE(differ, y == 200.f ? 0 : 400) << "at y " << y;
  }
  Engine::Reset();
}

// Behind a dim, the screen copied from its backdrop picture is the screen
// drawn directly, pixel for pixel.
TEST(CachedBackdropPicture, LooksAsTheScreenDrawnDirectly) {
  auto window = OffscreenWindow::Create(270, 480, {}, 1);
  ASSERT_TRUE(window);
  Engine::Reset();
  Engine::SetScreenSize({270, 480});
  GameObject* canvas = UI::CreateCanvas("Canvas");
  UI::CreatePanel(canvas, "back", AnchorPreset::StretchAll, {0, 0}, {0, 0}, Color(0.3f, 0.5f, 0.8f));
  GameObject* card = UI::CreatePanel(canvas, "card", AnchorPreset::TopLeft, {100, 300}, {700, 500}, Color(1, 0.8f, 0.2f), 80);
  card->GetComponent<Image>()->SetShadow({0, 20}, Color(0, 0, 0, 0.3f), 12);
  UI::CreateText(card, "label", "Level 12", AnchorPreset::StretchAll, {0, 0}, {0, 0}, 110, Color(0.1f, 0.1f, 0.2f));
  GameObject* dim = UI::CreateOverlay(canvas, "dim");
  dim->AddComponent<CachedBackdrop>();
  UI::CreatePanel(dim, "panel", AnchorPreset::MiddleCenter, {0, 300}, {800, 500}, Color(1, 1, 1), 40);
  auto frame = [&] {
    Engine::Tick(0.02);
    Engine::Render(window->GetRenderer());
    return Pixels(*window);
  };
  frame();  // first sight: drawn and kept
  const auto copied = frame();
  auto* backdrop = dim->GetComponent<CachedBackdrop>();
  backdrop->SetEnabled(false);
  const auto direct = frame();
  int differ = 0, ink = 0;
  for (size_t i = 0; i < direct.size(); ++i) {
    differ += !Near(direct[i], copied[i], 2);
    ink += !Near(direct[i], direct[0], 8);
  }
  EXPECT_GT(ink, 20000) << "the screen has more than its background";
  EXPECT_EQ(differ, 0);
  Engine::Reset();
}
}  // namespace
