/*
 * Folds each screen draw into a running 64-bit hash and passes it on to the wrapped renderer if
 * drawing is enabled. Draws made between a successful texture begin or resume and its end skip the
 * hash and go straight through, so callers must balance those calls. Positions are moved to the
 * origin before being hashed, measured or forwarded, which keeps all three in one coordinate
 * space. At the end, a small watcher compares such fingerprints across consecutive frames to tell
 * lasting motion from a single change.
 */
#include "engine/frame_hash.hpp"

#include "engine/time.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

FrameHashRenderer::FrameHashRenderer(Renderer& inner, bool draw, std::optional<Vec2> origin)
    : Renderer(SameSerialAs{inner}), inner_(inner), draw_(draw), shifted_(origin.has_value()) {
  if (origin) origin_ = *origin;
  // Seeds the hash with the output size, so a resize changes the fingerprint even if the same
  // draws follow.
  MixValue(inner.OutputSize());
}

// Eight bytes a step (a frame mixes tens of thousands of vertices): a frame
// only has to differ from the one before it.
void FrameHashRenderer::Mix(const void* data, size_t bytes) {
  auto* p = static_cast<const unsigned char*>(data);
  // Rotating before the xor makes order count: the same words mixed in another sequence give a
  // different hash.
  auto step = [this](uint64_t word) { hash_ = (std::rotl(hash_, 23) ^ word) * 0x9E3779B97F4A7C15ull; };
  for (; bytes >= 8; p += 8, bytes -= 8) {
    uint64_t word;
    std::memcpy(&word, p, 8);
    step(word);
  }
  if (bytes == 0) return;
  uint64_t tail = 0;
  std::memcpy(&tail, p, bytes);
  // The 1 to 7 leftover bytes are zero-padded, so their count goes into the top byte: "abc" and
  // "abc" plus a zero byte pad to the same word but mix 3 and 4.
  step(tail ^ (static_cast<uint64_t>(bytes) << 56));
}

void FrameHashRenderer::MixPoint(Vec2 p) {
  // 10.0 and 10.004 both become 640, while 10.01 becomes 641. Infinities and NaN share one marker
  // because llround has no defined result for them.
  const auto q = [](float v) { return std::isfinite(v) ? static_cast<int64_t>(std::llround(v * 64.0)) : INT64_MIN; };
  MixValue(q(p.x));
  MixValue(q(p.y));
}

void FrameHashRenderer::Cover(float x0, float y0, float x1, float y1) {
  // The clip is widened to whole pixels: x 10.4 with width 5.2 allows 10 to 16.
  if (clipBounds_ && clip_) {
    x0 = std::max(x0, std::floor(clip_->x)), y0 = std::max(y0, std::floor(clip_->y));
    x1 = std::min(x1, std::ceil(clip_->x + clip_->w)), y1 = std::min(y1, std::ceil(clip_->y + clip_->h));
  }
  if (!Tracks() || !(x1 > x0) || !(y1 > y0) || !std::isfinite(x0 + y0 + x1 + y1)) return;
  // The first box replaces the empty marker outright; merging with it would stretch the bounds to
  // 0,0.
  if (x1_ < x0_) {
    x0_ = x0, y0_ = y0, x1_ = x1, y1_ = y1;
    return;
  }
  x0_ = std::min(x0_, x0), y0_ = std::min(y0_, y0), x1_ = std::max(x1_, x1), y1_ = std::max(y1_, y1);
}

std::optional<Rect> FrameHashRenderer::Bounds() const {
  if (x1_ < x0_) return std::nullopt;
  return Rect{x0_, y0_, x1_ - x0_, y1_ - y0_};
}

void FrameHashRenderer::Clear(Color c) {
  if (ToScreen()) {
    MixValue('C');
    MixValue(c);
    if (clipBounds_) {
      const Vec2 size = inner_.OutputSize();
      Cover(0, 0, size.x, size.y);
    }
  }
  if (Forward()) inner_.Clear(c);
}

void FrameHashRenderer::Geometry(const std::vector<Vertex>& vertices, const std::vector<int>& indices) {
  if (!ToScreen()) {
    inner_.Geometry(vertices, indices);
    return;
  }
  MixValue('G');
  const std::vector<Vertex>* out = &vertices;
  if (shifted_) {
    shiftedVertices_ = vertices;
    // With no vertices the box stays inverted and Cover rejects it.
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (Vertex& v : shiftedVertices_) {
      v.pos = Local(v.pos);
      x0 = std::min(x0, v.pos.x), y0 = std::min(y0, v.pos.y), x1 = std::max(x1, v.pos.x), y1 = std::max(y1, v.pos.y);
    }
    Cover(x0, y0, x1, y1);
    out = &shiftedVertices_;
  } else if (clipBounds_) {
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (const Vertex& v : vertices)
      x0 = std::min(x0, v.pos.x), y0 = std::min(y0, v.pos.y), x1 = std::max(x1, v.pos.x), y1 = std::max(y1, v.pos.y);
    Cover(x0, y0, x1, y1);
  }
  for (const Vertex& v : *out) {
    MixPoint(v.pos);
    MixValue(v.color);
  }
  Mix(indices.data(), indices.size() * sizeof(int));
  if (draw_) inner_.Geometry(*out, indices);
}

void FrameHashRenderer::DrawText(const std::string& utf8, Vec2 anchor, const TextStyle& style) {
  if (!ToScreen()) {
    inner_.DrawText(utf8, anchor, style);
    return;
  }
  anchor = Local(anchor);
  MixValue('T');
  Mix(utf8.data(), utf8.size());
  MixPoint(anchor);
  MixValue(style.size);
  MixValue(style.bold);
  MixValue(style.color);
  MixValue(style.outline);
  MixValue(style.outlineWidth);
  MixValue(style.align);
  if (Tracks() && !utf8.empty()) {
    const Vec2 size = inner_.MeasureText(utf8, style);
    // Right-aligned text 40 wide at x 100 with outline 2 has left 60 and pad 3, so it covers 57 to
    // 103.
    const float left = anchor.x - (style.align == TextAlign::Center ? size.x * 0.5f
                                   : style.align == TextAlign::Right ? size.x
                                                                     : 0.f);
    // Glyphs snap to whole pixels and outlines grow past the measured box.
    const float pad = 1 + std::max(0.f, style.outlineWidth);
    Cover(left - pad, anchor.y - size.y * 0.5f - pad, left + size.x + pad, anchor.y + size.y * 0.5f + pad);
  }
  if (draw_) inner_.DrawText(utf8, anchor, style);
}

void FrameHashRenderer::SetClip(std::optional<Rect> clip) {
  if (!ToScreen()) {
    inner_.SetClip(clip);
    return;
  }
  if (clip) clip = Local(*clip);
  // Kept in local coordinates, as Cover expects; clips set inside a texture never reach it.
  clip_ = clip;
  MixValue('K');
  MixValue(clip.has_value());
  if (clip) {
    MixPoint({clip->x, clip->y});
    MixPoint({clip->w, clip->h});
  }
  if (draw_) inner_.SetClip(clip);
}

bool FrameHashRenderer::BeginTexture(int id) {
  // A refused begin leaves the depth alone, so later draws still count as screen draws.
  if (!inner_.BeginTexture(id)) return false;
  ++textureDepth_;
  return true;
}

bool FrameHashRenderer::ResumeTexture(int id) {
  if (!inner_.ResumeTexture(id)) return false;
  ++textureDepth_;
  return true;
}

void FrameHashRenderer::EndTexture() {
  if (textureDepth_ > 0) --textureDepth_;
  inner_.EndTexture();
}

// Mixes the id and placement, not the pixels: a picture remade under the same id looks unchanged
// here unless NoteContent reports its new content.
void FrameHashRenderer::MixCopy(int id, Rect local, float alpha) {
  MixValue('X');
  MixValue(id);
  MixPoint({local.x, local.y});
  MixPoint({local.w, local.h});
  MixValue(alpha);
  Cover(local.x, local.y, local.x + local.w, local.y + local.h);
}

bool FrameHashRenderer::DrawTextureFaded(int id, Rect dst, float alpha) {
  if (!ToScreen()) return inner_.DrawTextureFaded(id, dst, alpha);
  dst = Local(dst);
  MixCopy(id, dst, alpha);
  // Fingerprinting only: the copy is assumed to work; a lost texture is made
  // again by the real draw.
  if (!draw_) return true;
  return inner_.DrawTextureFaded(id, dst, alpha);
}

// The same pixels as a plain copy: the same fingerprint.
bool FrameHashRenderer::DrawTextureOpaqueCore(int id, Rect dst, Rect core) {
  if (!ToScreen()) return inner_.DrawTextureOpaqueCore(id, dst, core);
  const Rect local = Local(dst);
  MixCopy(id, local, 1.f);
  if (!draw_) return true;
  return inner_.DrawTextureOpaqueCore(id, local, Local(core));
}

void FrameHashRenderer::NoteContent(uint64_t fingerprint) {
  if (!ToScreen()) return;
  MixValue('N');
  MixValue(fingerprint);
  if (draw_) inner_.NoteContent(fingerprint);
}

bool ChangeWatch::Animating(uint64_t fingerprint) {
  if (frame_ != Time::frameCount) {
    // Must run before changed_ and frame_ are overwritten. Fingerprints 1, 2, 2 on frames 5, 6, 7
    // of a new watch return false, true, false; a skipped frame breaks the run, and repeat calls
    // within a frame reuse the first answer.
    changedBefore_ = frame_ == Time::frameCount - 1 && changed_;
    changed_ = fingerprint != seen_;
    seen_ = fingerprint;
    frame_ = Time::frameCount;
  }
  return changed_ && changedBefore_;
}
