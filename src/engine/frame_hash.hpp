#pragma once
#include <cstdint>
#include <optional>

#include "engine/renderer.hpp"

// Stands in front of a real renderer and keeps a fingerprint of everything
// drawn to the screen. With `draw` off it only fingerprints (nothing reaches
// the screen), which tells whether a frame would differ from the one shown
// without paying for drawing it. Pictures made into textures always reach
// the real renderer: the caches that own them outlive the frame.
//
// With an `origin`, screen coordinates are taken relative to it (what is
// forwarded and what is fingerprinted) and the bounds of what is drawn are
// kept: a subtree drawn this way into a picture fingerprints the same
// wherever it has been scrolled to.
class FrameHashRenderer : public Renderer {
 public:
  FrameHashRenderer(Renderer& inner, bool draw, std::optional<Vec2> origin = std::nullopt);
  uint64_t Hash() const { return hash_; }
  // Keeps the bounds of what is drawn to the screen without an origin too,
  // each draw cut to the clip it was made under (what it can touch).
  void TrackBounds() { clipBounds_ = true; }
  // What was drawn to the screen, relative to the origin; none when nothing was.
  std::optional<Rect> Bounds() const;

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
  bool ResumeTexture(int id) override;
  bool CanResumeTexture() const override { return inner_.CanResumeTexture(); }
  void EndTexture() override;
  bool DrawTexture(int id, Rect dst) override { return DrawTextureFaded(id, dst, 1); }
  bool DrawTextureFaded(int id, Rect dst, float alpha) override;
  bool DrawTextureOpaqueCore(int id, Rect dst, Rect core) override;
  void DestroyTexture(int id) override { inner_.DestroyTexture(id); }
  void NoteContent(uint64_t fingerprint) override;

 private:
  void Mix(const void* data, size_t bytes);
  template <class T>
  void MixValue(const T& v) {
    Mix(&v, sizeof v);
  }
  // Positions to 1/64 pixel: float noise from moving a subtree must not read as a change.
  void MixPoint(Vec2 p);
  void Cover(float x0, float y0, float x1, float y1);
  // A texture copied to `local` (already relative to the origin).
  void MixCopy(int id, Rect local, float alpha);
  Vec2 Local(Vec2 p) const { return {p.x - origin_.x, p.y - origin_.y}; }
  Rect Local(Rect r) const { return {r.x - origin_.x, r.y - origin_.y, r.w, r.h}; }
  bool ToScreen() const { return textureDepth_ == 0; }
  bool Forward() const { return draw_ || !ToScreen(); }
  bool Tracks() const { return shifted_ || clipBounds_; }

  Renderer& inner_;
  bool draw_;
  bool shifted_;
  bool clipBounds_ = false;
  std::optional<Rect> clip_;  // the clip in force, with clipBounds_
  Vec2 origin_{0, 0};
  int textureDepth_ = 0;
  uint64_t hash_ = 1469598103934665603ull;
  float x0_ = 0, y0_ = 0, x1_ = -1, y1_ = -1;  // bounds; empty while x1_ < x0_
  std::vector<Vertex> shiftedVertices_;
};

// Watches one fingerprint per frame (a frame may be drawn twice: fingerprinted,
// then for real). A picture of something that changed this frame and the one
// before is animating: drawing it directly is cheaper than remaking it.
class ChangeWatch {
 public:
  // Call with the current fingerprint; true while it animates.
  bool Animating(uint64_t fingerprint);

 private:
  uint64_t seen_ = 0;
  int frame_ = -1;
  bool changed_ = false, changedBefore_ = false;
};
