#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/lru_cache.hpp"
#include "engine/math.hpp"

class Renderer;

// Pictures that are costly to draw and repeat every frame (a ring of a given
// colour and size), drawn once into off-screen textures and copied after.
// Bounded by the bytes of its textures: the least recently drawn go first,
// so pictures of a theme, skin or screen that is gone make room for new ones.
class SpriteCache {
 public:
  // Also bounded by entries: a renderer without textures costs no bytes but
  // still remembers its keys.
  explicit SpriteCache(size_t maxBytes, size_t maxEntries = 1024) : ids_(maxEntries, maxBytes) {}
  // Draws picture `key` of `size` pixels with its top-left at `at`; `paint`
  // draws it with (0, 0) as its top-left the first time. False when the
  // renderer has no off-screen textures: the caller then draws directly.
  // `core`: where the picture is fully opaque, relative to `at` (copied
  // without blending at full strength).
  bool Draw(Renderer& r, const std::string& key, Vec2 size, Vec2 at, const std::function<void(Renderer&)>& paint,
            float alpha = 1, bool opaque = false, std::optional<Rect> core = std::nullopt);
  size_t Size() const { return ids_.Size(); }
  // Texture bytes held (4 per pixel of the sizes asked for) and the bound.
  size_t Bytes() const { return ids_.Cost(); }
  size_t MaxBytes() const { return ids_.MaxCost(); }
  static size_t BytesOf(Vec2 size);

 private:
  uint64_t owner_ = 0;   // serial of the renderer the textures belong to
  LruCache<int> ids_;    // key -> texture id (0: the renderer has none)
};
