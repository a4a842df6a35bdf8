#pragma once
#include <optional>

#include "engine/math.hpp"
#include "engine/object.hpp"

class BoxCollider;

struct Ray {
  Vec3 origin;
  Vec3 direction;
};

// Orthographic camera with a fixed downward tilt, looking toward +z.
// Screen coordinates are output pixels with y down.
class Camera : public Component {
 public:
  static inline Camera* main = nullptr;
  float orthographicSize = 6.5f;  // half the visible height in world units
  float tiltDegrees = 52.f;        // downward pitch
  Color backgroundColor{0.95f, 0.93f, 0.9f, 1};

  void Awake() override;
  void OnDestroy() override;

  Vec3 Forward() const;
  Vec3 Up() const;
  // (x, y) in pixels and z = depth along the view.
  Vec3 WorldToScreenPoint(Vec3 world) const;
  float PixelsPerUnit() const;
  Ray ScreenPointToRay(Vec2 screen) const;
  float Depth(Vec3 world) const;
  // The nearest active, enabled box collider under the screen point.
  BoxCollider* Raycast(Vec2 screen) const;
};
