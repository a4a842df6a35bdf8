#include "board/HopManager.hpp"

#include <cmath>


#include "board/GameManager.hpp"
#include "board/HopArt.hpp"
#include "engine/camera.hpp"
#include "engine/draw.hpp"
#include "engine/engine.hpp"
#include "engine/particles.hpp"
#include "engine/pool.hpp"
#include "engine/prefabs.hpp"
#include "engine/routine.hpp"
#include "engine/tween.hpp"

namespace {
Routine CoDespawnAfter(float delay, GameObject* obj) {
  co_await WaitForSeconds{delay};
  Pool::Despawn(obj);
}
}  // namespace

void HopManager::Reset() {
  colorID = 0;
  typeHop = TypeHop::BLACK;
  isHidden = false;
  meshRenderer = Material{};
  hop = Hop{};
  Tweens::KillTweensOf(this);
}

void HopManager::ChangeColor(const Hop& look) {
  if (!isHidden) {
    meshRenderer = look.colorHop;
    hop = look;
    typeHop = look.typeHop;
    return;
  }
  // The reveal: the real colour fills in over the hidden look.
  isHidden = false;
  meshRenderer.color = look.colorHop.color;
  meshRenderer.emissionColor = look.colorHop.emissionColor;
  meshRenderer.hiddenLook = true;
  meshRenderer.fill = 0;
  hop = look;
  Tweens::To<float>([this] { return meshRenderer.fill; }, [this](float f) { meshRenderer.fill = f; }, 1.f, 0.5f)
      .SetEase(Ease::Linear)
      .SetTarget(this)
      .OnComplete([this] { meshRenderer.hiddenLook = false; });
  auto* gm = GameManager::instance;
  if (!gm) return;
  if (const Prefab* fx = Prefabs::Load(gm->revealEffect)) {
    if (GameObject* obj = Pool::Spawn(*fx, transform().position())) {
      if (auto* ps = obj->GetComponent<ParticleSystem>()) {
        ps->startColor = look.colorHop.color;
        ps->secondColor = look.colorHop.color.Shade(0.4f);
        ps->Play();
        // The effect returns itself to the pool: the board's routines may be
        // stopped by a restart before it ends.
        ps->StartCoroutine(CoDespawnAfter(1.2f, obj));
      } else {
        Pool::Despawn(obj);
      }
    }
  }
}

void HopManager::SetShadow(bool on) {
  if (shadow) shadow->SetActive(on);
}

bool HopManager::ShadowShown() const { return shadow && shadow->activeSelf(); }

void HopManager::OnRenderWorld(RenderContext& ctx) {
  auto* gm = GameManager::instance;
  if (!ctx.camera || !gm) return;
  const Camera& cam = *ctx.camera;
  Vec3 scale = transform().lossyScale();
  if (scale.x <= 0.001f) return;
  float ppu = cam.PixelsPerUnit();
  float tilt = cam.tiltDegrees * 3.14159265f / 180.f;
  float slot = gm->config.distanceHop;
  // The ring's top face sits at the top of its slot.
  Vec3 top = transform().position() + Vec3{0, slot * 0.86f * scale.y, 0};
  Vec3 s = cam.WorldToScreenPoint(top);
  HopDrawParams p;
  p.center = {s.x, s.y};
  p.radius = 0.6f * scale.x * ppu;
  p.squash = std::sin(tilt);
  // The side fills nearly the whole slot: it is all a covered ring shows,
  // and on the biggest boards the slot is only a dozen pixels tall.
  p.thickness = slot * 0.95f * scale.y * std::cos(tilt) * ppu;
  p.shadow = ShadowShown();
  p.skin = skin;
  p.symbol = gm->colorBlindSymbols;
  if (LiftedOverItsStick(*gm)) DrawLiftCue(ctx.renderer, cam, p, slot);
  HopArt::DrawCached(ctx.renderer, p, meshRenderer, typeHop);
}

namespace {
constexpr float kLiftRim = 0.06f;          // world units of light round a lifted ring
constexpr float kLiftShadowAlpha = 0.28f;  // its shadow on the stack it left
}  // namespace

// The lifted ring rises only a little above a full stick: a light rim round
// it and its shadow on the stack it left show that it has come off.
bool HopManager::LiftedOverItsStick(const GameManager& gm) const {
  if (gm.currentFirstHop != this || gm.cacheIndexTap1 < 0 || gm.cacheIndexTap1 >= static_cast<int>(gm.sticks.size()))
    return false;
  const Vec3 here = transform().position(), stick = gm.sticks[static_cast<size_t>(gm.cacheIndexTap1)]->transform().position();
  return std::abs(here.x - stick.x) < 0.01f && std::abs(here.z - stick.z) < 0.01f && here.y > gm.cacheYFirst + 0.01f;
}

void HopManager::DrawLiftCue(Renderer& r, const Camera& cam, const HopDrawParams& p, float slot) const {
  const GameManager& gm = *GameManager::instance;
  const float R = p.radius, k = p.squash, rim = kLiftRim * cam.PixelsPerUnit();
  // Its shadow where it rested, on the ring below (or the stick's base).
  const Vec3 rest = transform().position();
  const Vec3 s = cam.WorldToScreenPoint({rest.x, gm.cacheYFirst + slot * 0.86f, rest.z});
  Draw::Ellipse(r, {s.x, s.y}, {R * 0.95f, R * k * 0.95f}, Color{0, 0, 0, kLiftShadowAlpha}, 32);
  // The rim: the ring's outline, a little larger, drawn behind it.
  const Color light{1, 1, 1, 1};
  Draw::Ellipse(r, p.center, {R + rim, R * k + rim}, light, 40);
  Draw::Ellipse(r, {p.center.x, p.center.y + p.thickness}, {R + rim, R * k + rim}, light, 40);
  Draw::Rectangle(r, {p.center.x - R - rim, p.center.y, 2 * (R + rim), p.thickness}, light);
}
