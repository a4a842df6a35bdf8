#include "engine/sprite_cache.hpp"

#include "engine/renderer.hpp"

void SpriteCache::Forget(Renderer& r) {
  for (auto& [key, id] : ids_)
    if (id) r.DestroyTexture(id);
  ids_.clear();
}

bool SpriteCache::Draw(Renderer& r, const std::string& key, Vec2 size, Vec2 at, const std::function<void(Renderer&)>& paint,
                       float alpha, bool opaque) {
  if (owner_ != r.Serial()) {
    // Another renderer (a screenshot surface, a new window): its textures
    // are its own, and the old ones went with the old renderer.
    ids_.clear();
    owner_ = r.Serial();
  }
  auto it = ids_.find(key);
  if (it == ids_.end()) {
    if (ids_.size() >= capacity_) Forget(r);
    int id = opaque ? r.CreateOpaqueTexture(size) : r.CreateTexture(size);
    if (id && r.BeginTexture(id)) {
      paint(r);
      r.EndTexture();
    } else if (id) {
      r.DestroyTexture(id);
      id = 0;
    }
    it = ids_.emplace(key, id).first;
  }
  const Rect dst{at.x, at.y, size.x, size.y};
  return it->second && (alpha >= 1 ? r.DrawTexture(it->second, dst) : r.DrawTextureFaded(it->second, dst, alpha));
}
