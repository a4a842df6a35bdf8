/*
 * Gives UI tests a renderer that stores draw calls instead of showing them, and a fixture that
 * drives the engine with fake input and fixed time steps. The engine is static state shared by the
 * tests, so the fixture resets it on both sides of a test. A test builds widgets under the canvas,
 * ticks frames, then reads the widgets or the stored calls.
 */
#pragma once
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/input.hpp"
#include "engine/renderer.hpp"
#include "engine/ui/ui.hpp"

// Records what the UI asked to draw, with the clip in force at the time.
class RecordingRenderer : public Renderer {
 public:
  struct Geo {
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    std::optional<Rect> clip;
  };
  struct TextCall {
    std::string text;
    Vec2 anchor;
    TextStyle style;
    std::optional<Rect> clip;
  };

  explicit RecordingRenderer(Vec2 size) : size_(size) {}
  Vec2 OutputSize() const override { return size_; }
  // Drops the stored calls but leaves the clip as it is.
  void Clear(Color) override {
    geometry.clear();
    texts.clear();
  }
  void Geometry(const std::vector<Vertex>& v, const std::vector<int>& i) override { geometry.push_back({v, i, clip}); }
  // 0.5 em per byte: enough to test wrapping and shrinking.
  Vec2 MeasureText(const std::string& s, const TextStyle& st) override {
    // Counts bytes, not characters: "abcd" at size 40 measures 0.5 * 40 * 4 = 80 wide and 40 high,
    // while a two-byte letter counts twice.
    return {0.5f * st.size * static_cast<float>(s.size()), st.size};
  }
  void DrawText(const std::string& s, Vec2 anchor, const TextStyle& st) override { texts.push_back({s, anchor, st, clip}); }
  void SetClip(std::optional<Rect> c) override { clip = c; }
  void Present() override {}
  bool SavePng(const std::string&) override { return false; }

  std::vector<Geo> geometry;
  std::vector<TextCall> texts;
  std::optional<Rect> clip;

 private:
  Vec2 size_;
};

class UITest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    Engine::SetScreenSize({1080, 1920});
    canvas = UI::CreateCanvas("Canvas");
  }
  void TearDown() override {
    Engine::Reset();
    Engine::SetScreenSize({1080, 1920});
  }
  // A frame is 0.02 s of engine time, so Frames(10) passes 0.2 s whatever the real clock says.
  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) Engine::Tick(0.02);
  }
  static InputEvent Ev(InputEvent::Kind k, Vec2 p) {
    InputEvent e;
    e.kind = k;
    e.pos = p;
    return e;
  }
  // Screen points; the fixture's canvas maps 1:1 at 1080 x 1920.
  void Down(Vec2 p) { Engine::HandleInput(Ev(InputEvent::Kind::PointerDown, p)); }
  void Move(Vec2 p) { Engine::HandleInput(Ev(InputEvent::Kind::PointerMove, p)); }
  void Up(Vec2 p) { Engine::HandleInput(Ev(InputEvent::Kind::PointerUp, p)); }
  void Tap(Vec2 p) {
    Down(p);
    Up(p);
  }
  // The object must carry a RectTransform, as the result is used without a check.
  static Vec2 CenterOf(GameObject* g) { return g->GetComponent<RectTransform>()->GetScreenRect().Center(); }

  GameObject* canvas = nullptr;
};

inline void ExpectRect(const Rect& r, const Rect& want, float tol = 0.01f) {
  EXPECT_NEAR(r.x, want.x, tol);
  EXPECT_NEAR(r.y, want.y, tol);
  EXPECT_NEAR(r.w, want.w, tol);
  EXPECT_NEAR(r.h, want.h, tol);
}
