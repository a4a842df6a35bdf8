#include "engine/frame_hash.hpp"

FrameHashRenderer::FrameHashRenderer(Renderer& inner, bool draw)
    : Renderer(SameSerialAs{inner}), inner_(inner), draw_(draw) {
  MixValue(inner.OutputSize());
}

// FNV-1a: cheap, and a frame only has to differ from the one before it.
void FrameHashRenderer::Mix(const void* data, size_t bytes) {
  auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < bytes; ++i) hash_ = (hash_ ^ p[i]) * 1099511628211ull;
}

void FrameHashRenderer::Clear(Color c) {
  if (ToScreen()) {
    MixValue('C');
    MixValue(c);
  }
  if (Forward()) inner_.Clear(c);
}

void FrameHashRenderer::Geometry(const std::vector<Vertex>& vertices, const std::vector<int>& indices) {
  if (ToScreen()) {
    MixValue('G');
    Mix(vertices.data(), vertices.size() * sizeof(Vertex));
    Mix(indices.data(), indices.size() * sizeof(int));
  }
  if (Forward()) inner_.Geometry(vertices, indices);
}

void FrameHashRenderer::DrawText(const std::string& utf8, Vec2 anchor, const TextStyle& style) {
  if (ToScreen()) {
    MixValue('T');
    Mix(utf8.data(), utf8.size());
    MixValue(anchor);
    MixValue(style.size);
    MixValue(style.bold);
    MixValue(style.color);
    MixValue(style.outline);
    MixValue(style.outlineWidth);
    MixValue(style.align);
  }
  if (Forward()) inner_.DrawText(utf8, anchor, style);
}

void FrameHashRenderer::SetClip(std::optional<Rect> clip) {
  if (ToScreen()) {
    MixValue('K');
    MixValue(clip.has_value());
    if (clip) MixValue(*clip);
  }
  if (Forward()) inner_.SetClip(clip);
}

bool FrameHashRenderer::BeginTexture(int id) {
  if (!inner_.BeginTexture(id)) return false;
  ++textureDepth_;
  return true;
}

void FrameHashRenderer::EndTexture() {
  if (textureDepth_ > 0) --textureDepth_;
  inner_.EndTexture();
}

bool FrameHashRenderer::DrawTextureFaded(int id, Rect dst, float alpha) {
  if (ToScreen()) {
    MixValue('X');
    MixValue(id);
    MixValue(dst);
    MixValue(alpha);
  }
  // Fingerprinting only: the copy is assumed to work; a lost texture is made
  // again by the real draw.
  if (!Forward()) return true;
  return inner_.DrawTextureFaded(id, dst, alpha);
}
