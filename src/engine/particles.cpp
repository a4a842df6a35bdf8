/*
 * Simulates a burst of particles and draws each as a flat rectangle that fades with age. Play
 * fills the list, Update moves and ages it once per step, and OnRenderWorld blends the last two
 * steps by the interpolation alpha. The last values must therefore be saved before each move.
 */
#include "engine/particles.hpp"

#include <cmath>

#include "engine/camera.hpp"
#include "engine/draw.hpp"
#include "engine/engine.hpp"
#include "engine/interpolation.hpp"
#include "engine/random.hpp"
#include "engine/time.hpp"

void ParticleSystem::Play() {
  // Playing again drops whatever is left of the previous burst.
  particles_.clear();
  Vec3 origin = transform().position();
  for (int i = 0; i < count; ++i) {
    P p;
    p.pos = origin;
    float a = Random::Range(0.f, 6.2831853f);
    float up = upward ? Random::Range(0.6f, 1.f) : Random::Range(-1.f, 1.f);
    float s = speed * Random::Range(0.5f, 1.f);
    p.vel = {std::cos(a) * s * 0.6f, up * s, std::sin(a) * s * 0.4f};
    p.spin = Random::Range(0.f, 6.28f);
    p.color = (i % 2 == 0) ? startColor : secondColor;
    p.lastPos = p.pos;
    p.lastSpin = p.spin;
    particles_.push_back(p);
  }
  // The loop may be about to sleep: a burst moves from the next step on.
  Engine::KeepAwake();
}

void ParticleSystem::Update() {
  float dt = Time::deltaTime;
  for (auto& p : particles_) {
    p.lastPos = p.pos;
    p.lastAge = p.age;
    p.lastSpin = p.spin;
    p.age += dt;
    p.vel.y += gravity * dt;
    p.pos = p.pos + p.vel * dt;
    p.spin += dt * 8;
  }
  // Removal at full age keeps the drawn fade above zero: with lifetime 0.9, an age of 0.45 draws
  // at half alpha.
  std::erase_if(particles_, [this](const P& p) { return p.age >= lifetime; });
  // An empty system stops asking the loop to stay awake.
  if (particles_.empty()) return;
  Engine::KeepAwake();
  Interpolation::MovedOnItsOwn();
}

// Smaller depths are drawn later, so the 5 subtracted puts the burst over objects at about its own
// distance.
float ParticleSystem::WorldDepth(const Camera& cam) const { return cam.Depth(transform().position()) - 5.f; }

void ParticleSystem::OnRenderWorld(RenderContext& ctx) {
  if (!ctx.camera) return;
  float ppu = ctx.camera->PixelsPerUnit();
  const float k = Interpolation::Alpha();
  for (auto& p : particles_) {
    Vec3 s = ctx.camera->WorldToScreenPoint(Lerp(p.lastPos, p.pos, k));
    float alpha = 1 - Lerp(p.lastAge, p.age, k) / lifetime;
    float half = size * ppu;
    // The half width swings between 50% and 100% of half, which looks like a turning flake that
    // never becomes a line.
    float w = half * (0.5f + 0.5f * std::abs(std::cos(Lerp(p.lastSpin, p.spin, k))));
    Color c = p.color.WithAlpha(p.color.a * alpha);
    Draw::ConvexPolygon(ctx.renderer, {{s.x - w, s.y - half}, {s.x + w, s.y - half}, {s.x + w, s.y + half}, {s.x - w, s.y + half}}, c);
  }
}
