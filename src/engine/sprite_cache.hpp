#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

#include "engine/math.hpp"

class Renderer;

// Pictures that are costly to draw and repeat every frame (a ring of a given
// colour and size), drawn once into off-screen textures and copied after.
class SpriteCache {
 public:
  explicit SpriteCache(size_t capacity = 256) : capacity_(capacity) {}
  // Draws picture `key` of `size` pixels with its top-left at `at`; `paint`
  // draws it with (0, 0) as its top-left the first time. False when the
  // renderer has no off-screen textures: the caller then draws directly.
  bool Draw(Renderer& r, const std::string& key, Vec2 size, Vec2 at, const std::function<void(Renderer&)>& paint,
            float alpha = 1, bool opaque = false);
  size_t Size() const { return ids_.size(); }

 private:
  void Forget(Renderer& r);
  size_t capacity_;
  uint64_t owner_ = 0;  // serial of the renderer the textures belong to
  std::unordered_map<std::string, int> ids_;  // key -> texture id (0: the renderer has none)
};
