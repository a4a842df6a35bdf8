#pragma once
#include "board/Hop.hpp"
#include "engine/renderer.hpp"
#include "engine/sprite_cache.hpp"

constexpr int kSkinCount = 27;

// How one hop is drawn on screen (pixels). The skin changes the material
// (gloss, pattern, ring shape); the base colour always stays the hue.
struct HopDrawParams {
  Vec2 center;       // centre of the ring's top face
  float radius = 40; // outer radius in pixels
  float squash = 0.6f;  // vertical/horizontal ratio of the ellipses (camera tilt)
  float thickness = 20; // visible side height in pixels
  float alpha = 1;
  bool shadow = false;
  Color postColor = Color::Hex(0xF3EDE4);
  int skin = 0;
  bool symbol = false;  // colour-blind symbol on the top face
};

namespace HopArt {
void Draw(Renderer& r, const HopDrawParams& p, const Material& m, TypeHop type);
// The same picture through a cache of finished rings: a resting hop is drawn
// once per look and size, then copied. Fading and revealing hops draw directly.
void DrawCached(Renderer& r, const HopDrawParams& p, const Material& m, TypeHop type);
// The finished rings DrawCached copies from.
SpriteCache& RingCache();
// The skin's picture for the shop and the picker, centred in `box`.
void DrawSkinIcon(Renderer& r, Rect box, int skin, float alpha = 1);
const char* SymbolFor(TypeHop type);
}  // namespace HopArt
