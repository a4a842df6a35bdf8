#pragma once
#include <cstdint>

#include "engine/renderer.hpp"

// Stands in front of a real renderer and keeps a fingerprint of everything
// drawn to the screen. With `draw` off it only fingerprints (nothing reaches
// the screen), which tells whether a frame would differ from the one shown
// without paying for drawing it. Pictures made into textures always reach
// the real renderer: the caches that own them outlive the frame.
class FrameHashRenderer : public Renderer {
 public:
  FrameHashRenderer(Renderer& inner, bool draw);
  uint64_t Hash() const { return hash_; }

  Vec2 OutputSize() const override { return inner_.OutputSize(); }
  void Clear(Color c) override;
  void Geometry(const std::vector<Vertex>& vertices, const std::vector<int>& indices) override;
  Vec2 MeasureText(const std::string& utf8, const TextStyle& style) override { return inner_.MeasureText(utf8, style); }
  void DrawText(const std::string& utf8, Vec2 anchor, const TextStyle& style) override;
  void SetClip(std::optional<Rect> clip) override;
  void Present() override { inner_.Present(); }
  bool SavePng(const std::string& path) override { return inner_.SavePng(path); }
  int CreateTexture(Vec2 size) override { return inner_.CreateTexture(size); }
  int CreateOpaqueTexture(Vec2 size) override { return inner_.CreateOpaqueTexture(size); }
  bool BeginTexture(int id) override;
  void EndTexture() override;
  bool DrawTexture(int id, Rect dst) override { return DrawTextureFaded(id, dst, 1); }
  bool DrawTextureFaded(int id, Rect dst, float alpha) override;
  void DestroyTexture(int id) override { inner_.DestroyTexture(id); }

 private:
  void Mix(const void* data, size_t bytes);
  template <class T>
  void MixValue(const T& v) {
    Mix(&v, sizeof v);
  }
  bool ToScreen() const { return textureDepth_ == 0; }
  bool Forward() const { return draw_ || !ToScreen(); }

  Renderer& inner_;
  bool draw_;
  int textureDepth_ = 0;
  uint64_t hash_ = 1469598103934665603ull;
};
