#include "board/HopManager.hpp"

#include "board/GameManager.hpp"
#include "board/HopArt.hpp"
#include "engine/camera.hpp"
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
  HopArt::DrawCached(ctx.renderer, p, meshRenderer, typeHop);
}
