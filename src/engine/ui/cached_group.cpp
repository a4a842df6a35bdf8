/*
 * Draws a subtree through a texture that is reused while its content stays the same. OnRenderUI
 * first renders the subtree into a hashing probe, which yields its bounds and a fingerprint. A
 * match with drawn_ copies the existing picture; a mismatch repaints it first, or draws the
 * subtree directly when the content is animating or no texture can be had. Track must run before
 * the size test, as it supplies both sizes compared there.
 */
#include "engine/ui/cached_group.hpp"

#include <cmath>

#include "engine/engine.hpp"
#include "engine/frame_hash.hpp"
#include "engine/sprite_cache.hpp"
#include "engine/time.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_list.hpp"

namespace {
// Strict comparisons: rectangles that merely share an edge do not overlap.
bool Overlaps(const Rect& a, const Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

size_t& HeldBytes() {
  static size_t bytes = 0;
  return bytes;
}
}  // namespace

size_t CachedGroup::PictureBytes() { return HeldBytes(); }

void CachedGroup::Release() {
  if (picture_) {
    // The owner is looked up by serial because that renderer may be gone; the byte count is
    // lowered either way.
    if (Renderer* r = Renderer::WithSerial(owner_)) r->DestroyTexture(picture_);
    HeldBytes() -= SpriteCache::BytesOf(pictureSize_);
  }
  picture_ = 0;
  drawn_ = 0;
}

void CachedGroup::Track(Vec2 size) {
  // A second draw in the same frame must leave the sizes alone: it would fail the test below,
  // reset sizeBefore_ to {-1, -1} and look like a size change.
  if (frame_ == Time::frameCount) return;
  sizeBefore_ = frame_ == Time::frameCount - 1 ? size_ : Vec2{-1, -1};
  size_ = size;
  frame_ = Time::frameCount;
}

bool CachedGroup::Repaint(Renderer& r, RenderContext& ctx, uint64_t content, Vec2 size, Vec2 at) {
  if (!picture_ || size != pictureSize_) {
    Release();
    picture_ = r.CreateTexture(size);
    pictureSize_ = size;
    // Remembers a failed creation, so OnRenderUI stops trying until it meets a renderer with
    // another serial.
    noPictures_ = picture_ == 0;
    if (picture_) HeldBytes() += SpriteCache::BytesOf(size);
  }
  if (!picture_ || !r.BeginTexture(picture_)) return false;
  FrameHashRenderer paint(r, true, at);
  RenderContext inside{paint, ctx.camera, ctx.screen, gameObject};
  Engine::RenderSubtree(gameObject, inside);
  r.EndTexture();
  drawn_ = content;
  ++repaints_;
  return true;
}

void CachedGroup::OnRenderUI(RenderContext& ctx) {
  RectTransform* rt = RectTransform::Of(gameObject);
  // Inside another group's picture it is simply part of that picture.
  if (!rt || ctx.group) return Engine::RenderSubtree(gameObject, ctx);
  // Starts at the parent because a group on this object belongs to the subtree being drawn, not to
  // what fades it from above.
  const Transform* up = gameObject->transform.parent();
  const float alpha = up ? CanvasGroup::AlphaFor(up->gameObject) : 1;
  if (alpha <= 0) return;
  const Rect rect = rt->GetScreenRect(ctx.screen);
  Track({rect.w, rect.h});
  const bool steady = size_ == sizeBefore_;
  if (!steady || alpha < 1) return Engine::RenderSubtree(gameObject, ctx);

  Renderer& r = ctx.renderer;
  if (owner_ != r.Serial()) {
    Release();
    owner_ = r.Serial();
    noPictures_ = false;
  }
  if (noPictures_) return Engine::RenderSubtree(gameObject, ctx);
  const Vec2 origin{rect.x, rect.y};
  FrameHashRenderer probe(r, false, origin);
  RenderContext inside{probe, ctx.camera, ctx.screen, gameObject};
  Engine::RenderSubtree(gameObject, inside);
  const auto bounds = probe.Bounds();
  if (!bounds) return;
  // Whole pixels, one spare all round.
  const float x0 = std::floor(bounds->x) - 1, y0 = std::floor(bounds->y) - 1;
  // With bounds x = 2.3 and w = 10, x0 is 1 and the right edge is 14, giving a width of 13.
  const Vec2 size{std::ceil(bounds->x + bounds->w) + 1 - x0, std::ceil(bounds->y + bounds->h) + 1 - y0};
  const Rect dst{origin.x + x0, origin.y + y0, size.x, size.y};
  const auto clip = ScrollList::ClipFor(gameObject, ctx.screen);
  // Tested before any repaint, so a cell scrolled out of view costs only the probe pass.
  if (clip && !Overlaps(*clip, dst)) return;

  const uint64_t content = probe.Hash();
  const bool animating = watch_.Animating(content);
  const bool fresh = picture_ && content == drawn_ && size == pictureSize_;
  if (!fresh && (animating || !Repaint(r, ctx, content, size, {dst.x, dst.y}))) {
    // The texture may be kept, but it no longer counts as current, so a later steady frame
    // repaints it.
    drawn_ = 0;
    return Engine::RenderSubtree(gameObject, ctx);
  }
  if (clip) r.SetClip(clip);
  r.NoteContent(drawn_);
  // Inside an opaque body of its own, nothing of the picture shows through.
  const Image* body = gameObject->GetComponent<Image>();
  const auto core = body && body->enabled() ? body->OpaqueCore(rect, rt->PixelScale(ctx.screen)) : std::nullopt;
  const bool copied = core ? r.DrawTextureOpaqueCore(picture_, dst, *core) : r.DrawTexture(picture_, dst);
  if (clip) r.SetClip(std::nullopt);
  if (copied) return;
  // The picture was lost (a renderer reset): drawn directly, made again next time.
  Release();
  Engine::RenderSubtree(gameObject, ctx);
}
