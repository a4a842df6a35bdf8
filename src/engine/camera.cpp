/*
 * Converts between world positions and screen pixels for a tilted orthographic view, and finds the
 * box under a screen point. Raycast turns the point into a ray with ScreenPointToRay and tests it
 * against the colliders with BoxCollider::Intersect, also defined here. The projections share
 * PixelsPerUnit and the Forward and Up axes.
 */
#include "engine/camera.hpp"

#include <cmath>
#include <limits>

#include "engine/box_collider.hpp"
#include "engine/engine.hpp"

namespace {
constexpr float kDeg = 3.14159265358979f / 180.f;
}

void Camera::Awake() {
  // The first camera to awake stays main until it is destroyed.
  if (!main) main = this;
}
void Camera::OnDestroy() {
  if (main == this) main = nullptr;
}

// A tilt of 0 looks along +z, 90 straight down.
Vec3 Camera::Forward() const { return {0, -std::sin(tiltDegrees * kDeg), std::cos(tiltDegrees * kDeg)}; }
Vec3 Camera::Up() const { return {0, std::cos(tiltDegrees * kDeg), std::sin(tiltDegrees * kDeg)}; }

float Camera::PixelsPerUnit() const {
  Vec2 s = Engine::ScreenSize();
  // A screen 1300 pixels high with size 6.5 gives 1300 / 13 = 100 pixels per unit. A size of 0 or
  // less gives 1, which avoids dividing by zero.
  return orthographicSize > 0 ? s.y / (2 * orthographicSize) : 1;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  Vec3 d = world - transform().position();
  Vec2 s = Engine::ScreenSize();
  float ppu = PixelsPerUnit();
  return {s.x * 0.5f + d.x * ppu, s.y * 0.5f - d.Dot(Up()) * ppu, d.Dot(Forward())};
}

float Camera::Depth(Vec3 world) const { return (world - transform().position()).Dot(Forward()); }

Ray Camera::ScreenPointToRay(Vec2 screen) const {
  Vec2 s = Engine::ScreenSize();
  float ppu = PixelsPerUnit();
  // Undoes WorldToScreenPoint: the offset from the screen's middle in world units, with y flipped.
  float sx = (screen.x - s.x * 0.5f) / ppu;
  float sy = (s.y * 0.5f - screen.y) / ppu;
  Vec3 origin = transform().position() + Vec3{sx, 0, 0} + Up() * sy;
  return {origin, Forward()};
}

BoxCollider* Camera::Raycast(Vec2 screen) const {
  Ray ray = ScreenPointToRay(screen);
  BoxCollider* best = nullptr;
  float bestT = std::numeric_limits<float>::max();
  for (auto& o : Engine::Objects()) {
    if (o->isDestroyed() || !o->activeInHierarchy()) continue;
    auto* box = o->GetComponent<BoxCollider>();
    if (!box || !box->enabled()) continue;
    if (auto t = box->Intersect(ray); t && *t < bestT) {
      bestT = *t;
      best = box;
    }
  }
  return best;
}

std::optional<float> BoxCollider::Intersect(const Ray& ray) const {
  Vec3 scale = transform().lossyScale();
  Vec3 c = transform().position() + center.Scale(scale);
  Vec3 half = size.Scale(scale) * 0.5f;
  float tmin = -std::numeric_limits<float>::max(), tmax = std::numeric_limits<float>::max();
  const float o[3] = {ray.origin.x, ray.origin.y, ray.origin.z};
  const float d[3] = {ray.direction.x, ray.direction.y, ray.direction.z};
  // A negative scale would swap the ends; the absolute half size keeps lo at or below hi.
  const float lo[3] = {c.x - std::abs(half.x), c.y - std::abs(half.y), c.z - std::abs(half.z)};
  const float hi[3] = {c.x + std::abs(half.x), c.y + std::abs(half.y), c.z + std::abs(half.z)};
  for (int i = 0; i < 3; ++i) {
    // Parallel to this pair of faces: dividing would blow up, and the ray can only hit if it
    // starts between them.
    if (std::abs(d[i]) < 1e-7f) {
      if (o[i] < lo[i] || o[i] > hi[i]) return std::nullopt;
      continue;
    }
    float t1 = (lo[i] - o[i]) / d[i], t2 = (hi[i] - o[i]) / d[i];
    if (t1 > t2) std::swap(t1, t2);
    // The ray is inside the box where its three per-axis spans overlap; an empty overlap is a
    // miss.
    tmin = std::max(tmin, t1);
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return std::nullopt;
  }
  return tmin;
}
