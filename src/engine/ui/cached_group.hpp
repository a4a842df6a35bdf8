#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/frame_hash.hpp"
#include "engine/math.hpp"
#include "engine/object.hpp"

class Renderer;

// Draws its object's whole subtree into one picture and copies the picture
// while the subtree would draw the same. The fingerprint is taken in the
// group's own coordinates, so a cell scrolled along a list stays one copy;
// its number, a badge or a selection changing makes it draw again. Whatever
// the subtree draws outside the object's rectangle (shadows) is in the
// picture too. Scroll viewports and group alphas above the object apply to
// the copy. It draws directly instead while its size changes (a popup
// scaling in), while a group above fades it, while its content changes
// frame after frame (an animation inside), and where the renderer has no
// pictures.
class CachedGroup : public Component {
 public:
  bool RendersUI() const override { return true; }
  bool DrawsSubtree() const override { return true; }
  void OnRenderUI(RenderContext& ctx) override;
  // A closed popup keeps no pictures.
  void OnDisable() override { Release(); }
  void OnDestroy() override { Release(); }

  // Times the picture was drawn (not copied).
  uint64_t Repaints() const { return repaints_; }
  // Texture bytes the pictures of every cached group hold now.
  static size_t PictureBytes();

 private:
  void Release();
  void Track(Vec2 size);
  bool Repaint(Renderer& r, RenderContext& ctx, uint64_t content, Vec2 size, Vec2 at);

  int picture_ = 0;
  uint64_t owner_ = 0;  // serial of the renderer holding the picture
  bool noPictures_ = false;  // that renderer makes none
  Vec2 pictureSize_{0, 0};
  uint64_t drawn_ = 0;  // fingerprint of what the picture shows
  uint64_t repaints_ = 0;
  // Per frame (a frame may be drawn twice: fingerprinted, then for real).
  int frame_ = -1;
  Vec2 size_{-1, -1}, sizeBefore_{-1, -1};
  ChangeWatch watch_;
};
