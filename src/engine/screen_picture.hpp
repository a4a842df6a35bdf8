#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/math.hpp"

class Component;
class Renderer;
struct RenderContext;

// SDL presents whole windows, so a frame where a few things move is ours to
// make cheap: the last frame is kept as one opaque picture, and only the
// parts of it where a drawer changed (where it was and where it is now) are
// drawn again, each drawer that touches such a part drawn in its order, cut
// to it. The picture then goes to the screen as one copy. What the
// fingerprints of the drawers say is all it trusts: a drawer that comes,
// goes, changes or changes place in the order marks its old and new bounds.
class ScreenPicture {
 public:
  struct Item {
    Component* component;
    bool world;  // drawn by OnRenderWorld, else OnRenderUI
  };
  // Above this share of the screen a part is not worth cutting out: the
  // whole picture is drawn again.
  static constexpr float kMaxDirtyShare = 0.75f;
  static constexpr size_t kMaxParts = 16;

  // Draws `base` (a clear or a copied picture; false if it could not) and
  // `items` in order: where little changed since the last frame, into the
  // picture, the changed parts only, and copies it to the screen. False
  // when the caller is to draw it all itself (much changed, or the renderer
  // cannot draw into a kept picture); what it draws is taken as shown.
  bool Draw(RenderContext& ctx, const std::function<bool(Renderer&)>& base, uint64_t baseHash,
            const std::vector<Item>& items);
  // Drops the picture and what it showed (a reset, another renderer).
  void Forget();
  size_t Bytes() const;
  // Parts drawn again into the picture in the last frame it was used for
  // (0: none changed, or it was drawn whole).
  size_t LastParts() const { return lastParts_; }
  // Whether the picture shows the last frame drawn.
  bool Kept() const { return picture_ != 0 && current_; }

 private:
  struct Drawn {
    const Component* component;
    uint64_t hash;
    std::optional<Rect> bounds;
  };
  std::vector<Drawn> ProbeAll(RenderContext& ctx, const std::vector<Item>& items) const;
  std::vector<Rect> Dirty(const std::vector<Drawn>& now) const;
  bool Redraw(RenderContext& ctx, const std::function<bool(Renderer&)>& base, const std::vector<Item>& items,
              const std::vector<Drawn>& now, const std::vector<Rect>& parts);
  bool RedrawWhole(RenderContext& ctx, const std::function<bool(Renderer&)>& base, const std::vector<Item>& items);

  std::vector<Drawn> shown_;  // what the picture shows, in drawing order
  uint64_t shownBase_ = 0;
  Vec2 shownSize_{0, 0};
  uint64_t owner_ = 0;        // serial of the renderer holding the picture
  bool none_ = false;         // that renderer makes no pictures
  int picture_ = 0;
  Vec2 size_{0, 0};
  bool current_ = false;  // the picture shows shown_
  uint64_t drawn_ = 0;    // fingerprint of shown_
  size_t lastParts_ = 0;
};
