/*
 * Builds the board's object templates in code and registers each builder under a name. The board's
 * configuration refers to sticks and hops by these names, so a name changed here must be changed
 * there too. Each builder creates a root, attaches its components and children, wires the pointers
 * between them and returns the root.
 */
#include "scenes/BoardPrefabs.hpp"

#include <string>

#include "board/FXStickComplete.hpp"
#include "board/HopArt.hpp"
#include "board/HopManager.hpp"
#include "board/StickLid.hpp"
#include "board/StickManager.hpp"
#include "engine/box_collider.hpp"
#include "engine/particles.hpp"
#include "engine/prefabs.hpp"

namespace {
GameObject* BuildStick() {
  GameObject* root = GameObject::Create("Stick");
  auto* stick = root->AddComponent<StickManager>();
  stick->boxCollider = root->AddComponent<BoxCollider>();
  stick->goBase = GameObject::Create("goBase", root);
  for (int i = 0; i < BoardPrefabs::kMaxSegments; ++i) {
    GameObject* seg = GameObject::Create("segment" + std::to_string(i), root);
    // The spacing equals distanceHop in the board's configuration, so the segments line up with
    // the rings. Segment 7, the last, sits at 2.52.
    seg->transform.localPosition = {0, 0.36f * i, 0};
    // All eight are made for the largest capacity and start switched off; the list keeps them from
    // bottom to top.
    seg->SetActive(false);
    stick->sticks.push_back(seg);
  }
  GameObject* lid = GameObject::Create("lid", root);
  // The stick's root sits 0.3 below the rings' zero and the closing tween ends
  // 0.23 under the top slot, so the cap is drawn 0.48 higher: on the top ring's face.
  lid->AddComponent<StickLid>()->restLift = 0.48f;
  // Starts out of sight; the fall time and easing set below belong to its closing.
  lid->SetActive(false);
  stick->lid = &lid->transform;
  stick->lidTimeFall = 0.25f;
  stick->lidEaseFall = Ease::OutBounce;
  GameObject* fx = GameObject::Create("fxVictory", root);
  fx->transform.localPosition = {0, 1.6f, 0};
  stick->fxVictory = fx->AddComponent<FXStickComplete>();
  auto* burst = fx->AddComponent<ParticleSystem>();
  burst->count = 28;
  // One particle system serves as both root and fx_1. The glitter is a separate system on a child
  // object, so it follows the effect's position.
  stick->fxVictory->root = burst;
  stick->fxVictory->fx_1 = burst;
  GameObject* sparkle = GameObject::Create("fx_2", fx);
  auto* glitter = sparkle->AddComponent<ParticleSystem>();
  glitter->count = 14;
  glitter->size = 0.06f;
  glitter->upward = false;
  glitter->speed = 2.5f;
  stick->fxVictory->fx_2 = glitter;
  return root;
}

GameObject* BuildHop(int skin) {
  GameObject* root = GameObject::Create("Hop");
  auto* hop = root->AddComponent<HopManager>();
  // The skin number is the only thing that differs between the hop templates.
  hop->skin = skin;
  hop->shadow = GameObject::Create("shadow", root);
  return root;
}

GameObject* BuildReveal() {
  GameObject* root = GameObject::Create("RevealFx");
  auto* ps = root->AddComponent<ParticleSystem>();
  ps->count = 16;
  ps->size = 0.07f;
  ps->speed = 2.2f;
  ps->lifetime = 0.6f;
  ps->upward = false;
  ps->gravity = -2.f;
  return root;
}
}  // namespace

void BoardPrefabs::Register() {
  Prefabs::Register("sticks/stick", {"", BuildStick});
  // Skin 0 has one template per render type; the others one each ("hops/" + skin + 1).
  Prefabs::Register("hops/1.1", {"", [] { return BuildHop(0); }});
  // Both names build the same object with skin 0; nothing in the template tells the render types
  // apart.
  Prefabs::Register("hops/1.2", {"", [] { return BuildHop(0); }});
  // Names run one ahead of the skin number: skin 1 is "hops/2". The lambda captures skin by value,
  // because the builder may run long after the loop variable is gone.
  for (int skin = 1; skin < kSkinCount; ++skin)
    Prefabs::Register("hops/" + std::to_string(skin + 1), {"", [skin] { return BuildHop(skin); }});
  Prefabs::Register("fx/reveal", {"", BuildReveal});
}
