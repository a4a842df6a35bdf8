/*
 * Gathers triangles in batch_ and sends them to WebGL in one call, while text, clips and
 * off-screen textures go to the page directly. To keep the drawing order, whatever draws otherwise
 * or changes the clip or target calls Flush first, and a new method of that kind must do so too.
 * Without WebGL nothing is drawn, and texture calls report 0 or false.
 */
#include "platform/web/web_renderer.hpp"

#include <algorithm>

#include "engine/log.hpp"
#include "platform/web/web_js.hpp"

WebRenderer::WebRenderer() : ready_(tl_gl_init() != 0) {
  if (!ready_) Debug::LogError("WebRenderer: this browser offers no WebGL; nothing will be drawn");
}

Vec2 WebRenderer::OutputSize() const { return {static_cast<float>(tl_canvas_width()), static_cast<float>(tl_canvas_height())}; }

void WebRenderer::Flush() {
  if (batch_.empty()) return;
  // Six floats make a vertex, so 18 floats are sent as 3 vertices. The batch is emptied even
  // without WebGL, or it would grow for ever.
  if (ready_) tl_gl_triangles(batch_.data(), static_cast<int>(batch_.size() / 6));
  batch_.clear();
}

void WebRenderer::Clear(Color c) {
  // Shapes still waiting are thrown away, not drawn.
  batch_.clear();
  if (ready_) tl_gl_clear(c.r, c.g, c.b, c.a);
}

void WebRenderer::Geometry(const std::vector<Vertex>& vertices, const std::vector<int>& indices) {
  const int n = static_cast<int>(vertices.size());
  auto push = [&](int i) {
    // Skipping a single vertex would shift all later triangles in the flat list, which is why the
    // indexed loop checks all three indices before pushing.
    if (i < 0 || i >= n) return;
    const Vertex& v = vertices[static_cast<size_t>(i)];
    batch_.insert(batch_.end(), {v.pos.x, v.pos.y, v.color.r, v.color.g, v.color.b, v.color.a});
  };
  if (indices.empty()) {
    // Without indices each three vertices in a row form a triangle and leftovers are ignored: 7
    // vertices give 2.
    for (int i = 0; i + 2 < n; i += 3) push(i), push(i + 1), push(i + 2);
    return;
  }
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    // A triangle with an index out of range is dropped whole.
    if (indices[i] < 0 || indices[i] >= n || indices[i + 1] < 0 || indices[i + 1] >= n || indices[i + 2] < 0 ||
        indices[i + 2] >= n)
      continue;
    push(indices[i]), push(indices[i + 1]), push(indices[i + 2]);
  }
}

Vec2 WebRenderer::MeasureText(const std::string& utf8, const TextStyle& style) {
  float w = 0, h = 0;
  tl_text_measure(utf8.c_str(), style.size, style.bold ? 1 : 0, &w, &h);
  return {w, h};
}

void WebRenderer::DrawText(const std::string& utf8, Vec2 anchor, const TextStyle& style) {
  // Returns before Flush, so invisible text does not split a batch.
  if (utf8.empty() || style.color.a <= 0) return;
  Flush();
  if (!ready_) return;
  const float fill[4] = {style.color.r, style.color.g, style.color.b, style.color.a};
  const float outline[4] = {style.outline.r, style.outline.g, style.outline.b, style.outline.a};
  tl_text_draw(utf8.c_str(), anchor.x, anchor.y, style.size, style.bold ? 1 : 0, fill, outline,
               style.outline.a > 0 ? style.outlineWidth : 0.f, static_cast<int>(style.align));
}

void WebRenderer::SetClip(std::optional<Rect> clip) {
  Flush();
  if (!ready_) return;
  if (clip) tl_gl_clip(1, clip->x, clip->y, clip->w, clip->h);
  else tl_gl_clip(0, 0, 0, 0, 0);
}

void WebRenderer::Present() {
  Flush();
  tl_frame_presented();
}

bool WebRenderer::SavePng(const std::string& path) {
  Flush();
  return ready_ && tl_canvas_save_png(path.c_str()) != 0;
}

int WebRenderer::CreateTexture(Vec2 size) {
  if (!ready_ || size.x < 1 || size.y < 1) return 0;
  // Rounds to whole pixels: 100.4 becomes 100 and 100.5 becomes 101.
  return tl_gl_texture_create(static_cast<int>(size.x + 0.5f), static_cast<int>(size.y + 0.5f));
}

bool WebRenderer::BeginTexture(int id) {
  Flush();
  return ready_ && tl_gl_texture_begin(id) != 0;
}

void WebRenderer::EndTexture() {
  // The waiting shapes belong to the texture, so they must go out before the target changes back.
  Flush();
  if (ready_) tl_gl_texture_end();
}

bool WebRenderer::DrawTextureFaded(int id, Rect dst, float alpha) {
  Flush();
  return ready_ && tl_gl_texture_draw(id, dst.x, dst.y, dst.w, dst.h, std::clamp(alpha, 0.f, 1.f)) != 0;
}

void WebRenderer::DestroyTexture(int id) {
  if (ready_) tl_gl_texture_destroy(id);
}
