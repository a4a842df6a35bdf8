#include "engine/sprite_cache.hpp"

#include <cmath>

#include "engine/renderer.hpp"

size_t SpriteCache::BytesOf(Vec2 size) {
  const auto w = static_cast<size_t>(std::ceil(std::max(size.x, 0.f)));
  const auto h = static_cast<size_t>(std::ceil(std::max(size.y, 0.f)));
  return 4 * w * h;
}

bool SpriteCache::Draw(Renderer& r, const std::string& key, Vec2 size, Vec2 at, const std::function<void(Renderer&)>& paint,
                       float alpha, bool opaque, std::optional<Rect> core) {
  if (owner_ != r.Serial()) {
    // Another renderer (a screenshot surface, a new window): its textures
    // are its own, and the old ones went with the old renderer.
    ids_.Clear();
    owner_ = r.Serial();
  }
  const int* found = ids_.Find(key);
  int id = found ? *found : 0;
  if (!found) {
    id = opaque ? r.CreateOpaqueTexture(size) : r.CreateTexture(size);
    if (id && r.BeginTexture(id)) {
      paint(r);
      r.EndTexture();
    } else if (id) {
      r.DestroyTexture(id);
      id = 0;
    }
    // Remembered even without a texture, so a renderer that has none is asked once.
    ids_.Put(key, id, id ? BytesOf(size) : 0, [&r](int& old) {
      if (old) r.DestroyTexture(old);
    });
  }
  const Rect dst{at.x, at.y, size.x, size.y};
  if (!id) return false;
  if (alpha < 1) return r.DrawTextureFaded(id, dst, alpha);
  if (core) return r.DrawTextureOpaqueCore(id, dst, {at.x + core->x, at.y + core->y, core->w, core->h});
  return r.DrawTexture(id, dst);
}
