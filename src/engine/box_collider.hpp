#pragma once
#include <optional>

#include "engine/camera.hpp"
#include "engine/object.hpp"

// Axis-aligned touch volume around its object's world position.
class BoxCollider : public Component {
 public:
  Vec3 center;
  Vec3 size{1, 1, 1};
  // Distance along the ray to the box, if hit.
  std::optional<float> Intersect(const Ray& ray) const;
};
