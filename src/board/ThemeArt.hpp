#pragma once
#include "engine/renderer.hpp"
#include "engine/sprite_cache.hpp"

constexpr int kThemeCount = 27;

// The 27 board backgrounds: soft vertical gradients with a faint pattern.
namespace ThemeArt {
struct Palette {
  Color top, bottom, accent;
};
Palette PaletteFor(int theme);
void Draw(Renderer& r, Rect area, int theme, float time);
// The finished backgrounds Draw copies from.
SpriteCache& BackgroundCache();
// True for the backgrounds whose pattern moves with time.
bool IsMoving(int theme);
// The theme's swatch for the shop: a rounded card of the background with a few hops on it.
void DrawIcon(Renderer& r, Rect box, int theme, float alpha = 1);
}  // namespace ThemeArt
