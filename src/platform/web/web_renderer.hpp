#pragma once
#include <vector>

#include "engine/renderer.hpp"

// Renderer over the page's <canvas>: shapes through WebGL (one batched
// triangle list per run of shapes), text drawn by the browser into a 2-D
// canvas and used as a texture, off-screen pictures as framebuffers. The JS
// half lives in tintloop_web.js.
class WebRenderer : public Renderer {
 public:
  WebRenderer();
  bool Ready() const { return ready_; }

  Vec2 OutputSize() const override;
  void Clear(Color c) override;
  void Geometry(const std::vector<Vertex>& vertices, const std::vector<int>& indices) override;
  Vec2 MeasureText(const std::string& utf8, const TextStyle& style) override;
  void DrawText(const std::string& utf8, Vec2 anchor, const TextStyle& style) override;
  void SetClip(std::optional<Rect> clip) override;
  void Present() override;
  // The canvas as PNG into the (virtual) file system.
  bool SavePng(const std::string& path) override;

  int CreateTexture(Vec2 size) override;
  bool BeginTexture(int id) override;
  void EndTexture() override;
  bool DrawTexture(int id, Rect dst) override { return DrawTextureFaded(id, dst, 1); }
  bool DrawTextureFaded(int id, Rect dst, float alpha) override;
  void DestroyTexture(int id) override;

 private:
  void Flush();
  bool ready_ = false;
  std::vector<float> batch_;  // x, y, r, g, b, a per vertex
};
