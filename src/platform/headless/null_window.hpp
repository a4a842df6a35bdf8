#pragma once
#include "engine/platform.hpp"
#include "engine/renderer.hpp"

// Draws nothing: the fastest headless runs. Counts what it was asked to draw
// so tests can see that a frame went through the drawing path.
class NullRenderer : public Renderer {
 public:
  explicit NullRenderer(Vec2 size) : size_(size) {}

  struct Stats {
    int geometryCalls = 0;
    int triangles = 0;
    int textCalls = 0;
  };

  Vec2 OutputSize() const override { return size_; }
  void Clear(Color) override {}
  void Geometry(const std::vector<Vertex>& vertices, const std::vector<int>& indices) override;
  Vec2 MeasureText(const std::string& utf8, const TextStyle& style) override;
  void DrawText(const std::string& utf8, Vec2 anchor, const TextStyle& style) override;
  void SetClip(std::optional<Rect>) override {}
  void Present() override {
    lastFrame_ = current_;
    current_ = {};
  }
  bool SavePng(const std::string& path) override;

  void SetSize(Vec2 size) { size_ = size; }
  // What the frame closed by the last Present submitted.
  const Stats& LastFrame() const { return lastFrame_; }
  // What was submitted since then.
  const Stats& Pending() const { return current_; }

 private:
  Vec2 size_;
  Stats current_;
  Stats lastFrame_;
};

class NullWindow : public Window {
 public:
  NullWindow(int width, int height) : renderer_(Vec2{static_cast<float>(width), static_cast<float>(height)}) {}
  Renderer& GetRenderer() override { return renderer_; }
  std::vector<InputEvent> PollEvents() override { return {}; }
  Vec2 Size() const override { return renderer_.OutputSize(); }
  bool IsHeadless() const override { return true; }
  NullRenderer& Null() { return renderer_; }

 private:
  NullRenderer renderer_;
};
