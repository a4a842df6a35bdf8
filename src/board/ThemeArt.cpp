/*
 * Paints the board backgrounds and their shop swatches from one table of three colours and a
 * pattern per theme. Draw keeps the still part as a picture in a shared sprite cache: gradient and
 * pattern for a still theme, the gradient alone for a moving one, whose pattern then goes over it
 * on each call. DrawIcon paints its card directly, with the pattern at time zero. Theme numbers
 * are clamped to the table, so one past either end shows the nearest theme.
 */
#include "board/ThemeArt.hpp"

#include <algorithm>
#include <cmath>

#include "board/HopArt.hpp"
#include "engine/picture_key.hpp"
#include "engine/draw.hpp"
#include "engine/sprite_cache.hpp"

namespace {
enum class Motif { Dots, Waves, Stars, Grid, Bokeh, Diagonal, Rings, Confetti, Plain };

struct ThemeDef {
  unsigned top, bottom, accent;
  Motif motif;
};

// Light gradients so every hop colour reads on them. 0 and 1 are the free ones.
constexpr ThemeDef kThemes[kThemeCount] = {
    {0xFFF6E8, 0xF3E3C8, 0xE9CFA6, Motif::Dots},      // warm cream
    {0xE9FAF3, 0xCDEFE2, 0xA9DEC9, Motif::Waves},     // cool mint
    {0xEAF3FF, 0xCFE0F8, 0xA9C4EE, Motif::Stars},     // sky
    {0xFFEFF4, 0xF8D6E2, 0xF0B3C8, Motif::Bokeh},     // blush
    {0xF4F0FF, 0xE0D8F8, 0xC6B8F0, Motif::Grid},      // lavender
    {0xFFFBE6, 0xF8EDB8, 0xF0DC88, Motif::Diagonal},  // lemon
    {0xEEF7E8, 0xD8EBCB, 0xBBDBA6, Motif::Rings},     // sage
    {0xFFF1E6, 0xFAD9C0, 0xF2BD96, Motif::Confetti},  // peach
    {0xF2F4F7, 0xDDE2EA, 0xC4CCD8, Motif::Plain},     // pebble
    {0xE6F8FB, 0xC6ECF2, 0x9FDCE6, Motif::Bokeh},     // lagoon
    {0xFBEFF8, 0xEFD3EA, 0xE0B2D8, Motif::Stars},     // orchid
    {0xF7F3EC, 0xE8DCCB, 0xD5C2A6, Motif::Grid},      // linen
    {0xEFF6FF, 0xD9E6F7, 0xB9CFEF, Motif::Waves},     // frost
    {0xFFF4EC, 0xF6DCCD, 0xEEC2A8, Motif::Dots},      // apricot
    {0xF0FBEF, 0xD6F0D3, 0xB2E2AD, Motif::Confetti},  // spring
    {0xFDF0E8, 0xF2D7CB, 0xE6B9A6, Motif::Diagonal},  // terracotta light
    {0xEDF0FB, 0xD4DAF2, 0xB4BEE6, Motif::Rings},     // periwinkle
    {0xFFF9EF, 0xF4E9D2, 0xE9D6AE, Motif::Stars},     // vanilla
    {0xE9F7F7, 0xCFEAEA, 0xA9D8D8, Motif::Grid},      // seafoam
    {0xFCEEEE, 0xF1D2D2, 0xE6B0B0, Motif::Waves},     // rose
    {0xF3F8E6, 0xE2EDC3, 0xCBDE98, Motif::Bokeh},     // pear
    {0xF1EEF8, 0xDCD5EC, 0xBFB3DC, Motif::Confetti},  // lilac dusk
    {0xFFF5F0, 0xF9E0D6, 0xF2C6B6, Motif::Rings},     // coral mist
    {0xEEF4F1, 0xD6E4DC, 0xB6CEC0, Motif::Dots},      // eucalyptus
    {0xF8F6F0, 0xE6E2D4, 0xCFC8B0, Motif::Diagonal},  // sand
    {0xEFF3FA, 0xD8E0EE, 0xB8C5DE, Motif::Bokeh},     // twilight
    {0xFFFDF5, 0xF2EEDC, 0xE2DAB8, Motif::Plain},     // ivory
};

// Positions come from fixed arithmetic on the loop index, not from a random source, so the same
// area size and time give the same pattern. The cached copy and the direct fallback in Draw rely
// on this to look alike.
void DrawMotif(Renderer& r, Rect a, Motif motif, Color accent, float time) {
  const float u = a.w / 20.f;  // pattern unit scales with the screen
  Color faint = accent.WithAlpha(0.35f);
  switch (motif) {
    case Motif::Dots:
      // With u = 27, dots stand 54 apart and odd rows shift right by 27, giving a staggered grid.
      // The extra u in the limits carries it to the far edges.
      for (int y = 0; y * u * 2 < a.h + u; ++y)
        for (int x = 0; x * u * 2 < a.w + u; ++x)
          Draw::Ellipse(r, {a.x + x * u * 2 + (y % 2) * u, a.y + y * u * 2}, {u * 0.18f, u * 0.18f}, faint, 10);
      break;
    case Motif::Waves:
      for (int row = 0; row * u * 3 < a.h; ++row) {
        float y0 = a.y + row * u * 3 + u;
        // Forty straight pieces share their end points, so each row is unbroken. The phase grows
        // by 0.5 radians a second, so the wave repeats after about 12.6 seconds.
        for (int i = 0; i < 40; ++i) {
          float x1 = a.x + a.w * i / 40.f, x2 = a.x + a.w * (i + 1) / 40.f;
          Draw::Line(r, {x1, y0 + std::sin(x1 / u * 0.6f + time * 0.5f) * u * 0.4f}, {x2, y0 + std::sin(x2 / u * 0.6f + time * 0.5f) * u * 0.4f},
                     u * 0.12f, faint);
        }
      }
      break;
    case Motif::Stars:
      for (int i = 0; i < 60; ++i) {
        // The remainders scatter the stars: i = 1 gives 17.31 / 20, about 0.87 of the width, and
        // 21.17 / 36, about 0.59 of the height.
        float x = a.x + std::fmod(i * 97.31f, 1.f * 20) / 20 * a.w;
        float y = a.y + std::fmod(i * 57.17f, 1.f * 36) / 36 * a.h;
        float q = u * (0.16f + 0.1f * ((i * 7) % 3));
        Draw::ConvexPolygon(r, {{x, y - q}, {x + q * 0.3f, y}, {x, y + q}, {x - q * 0.3f, y}}, faint);
        Draw::ConvexPolygon(r, {{x - q, y}, {x, y - q * 0.3f}, {x + q, y}, {x, y + q * 0.3f}}, faint);
      }
      break;
    case Motif::Grid:
      for (float x = a.x; x < a.x + a.w; x += u * 2) Draw::Rectangle(r, {x, a.y, u * 0.05f, a.h}, faint.WithAlpha(0.25f));
      for (float y = a.y; y < a.y + a.h; y += u * 2) Draw::Rectangle(r, {a.x, y, a.w, u * 0.05f}, faint.WithAlpha(0.25f));
      break;
    case Motif::Bokeh:
      for (int i = 0; i < 18; ++i) {
        float x = a.x + std::fmod(i * 0.618f * 7, 1.f) * a.w;
        // Time moves each circle down by 0.005 of the height a second, 4.8 pixels at a height of
        // 960; fmod brings it back to the top once it passes the bottom.
        float y = a.y + std::fmod(i * 0.414f * 5 + time * 0.005f, 1.f) * a.h;
        float rad = u * (0.8f + (i % 4) * 0.5f);
        Draw::Ellipse(r, {x, y}, {rad, rad}, accent.WithAlpha(0.16f), 28);
      }
      break;
    case Motif::Diagonal:
      // Lines rise to the right from the bottom edge, so they start a full height left of the area
      // to fill its upper left. In a 100 by 200 area at the origin, the line from x = -50 has t0 =
      // 50 and t1 = 150 and runs from (0, 150) to (100, 50).
      for (float x = a.x - a.h; x < a.x + a.w; x += u * 2.5f) {
        // Each line cut to the area, so small swatches stay tidy.
        const float t0 = std::max(0.f, a.x - x), t1 = std::min(a.h, a.x + a.w - x);
        if (t1 > t0) Draw::Line(r, {x + t0, a.y + a.h - t0}, {x + t1, a.y + a.h - t1}, u * 0.25f, faint.WithAlpha(0.22f));
      }
      break;
    case Motif::Rings:
      for (int i = 0; i < 10; ++i) {
        float x = a.x + std::fmod(i * 0.37f * 3, 1.f) * a.w, y = a.y + std::fmod(i * 0.23f * 7, 1.f) * a.h;
        float rad = u * (1.2f + (i % 3) * 0.6f);
        Draw::EllipseRing(r, {x, y}, {rad, rad}, {rad * 0.85f, rad * 0.85f}, faint.WithAlpha(0.3f), 32);
      }
      break;
    case Motif::Confetti:
      for (int i = 0; i < 50; ++i) {
        float x = a.x + std::fmod(i * 0.7548f, 1.f) * a.w, y = a.y + std::fmod(i * 0.5698f, 1.f) * a.h;
        float q = u * 0.22f;
        float ang = i * 0.9f;
        Vec2 d{std::cos(ang) * q, std::sin(ang) * q};
        Draw::Line(r, {x - d.x, y - d.y}, {x + d.x, y + d.y}, u * 0.12f, faint);
      }
      break;
    case Motif::Plain: break;
  }
}
}  // namespace

namespace ThemeArt {
Palette PaletteFor(int theme) {
  const ThemeDef& t = kThemes[std::clamp(theme, 0, kThemeCount - 1)];
  return {Color::Hex(t.top), Color::Hex(t.bottom), Color::Hex(t.accent)};
}

// Must name each motif whose case in DrawMotif reads time. One left out would be cached as painted
// at time zero and stand still.
bool IsMoving(int theme) {
  const Motif m = kThemes[std::clamp(theme, 0, kThemeCount - 1)].motif;
  return m == Motif::Waves || m == Motif::Bokeh;
}

SpriteCache& BackgroundCache() {
  // Two full backgrounds of the default 540 x 960 window: the theme on show
  // and the one before it (a larger window keeps at least the current one).
  static SpriteCache cache(2 * SpriteCache::BytesOf({540, 960}));
  return cache;
}

void Draw(Renderer& r, Rect area, int theme, float time) {
  const int id = std::clamp(theme, 0, kThemeCount - 1);
  const ThemeDef& t = kThemes[id];
  // Waves and bokeh move; every other background is one picture per size.
  const bool moving = IsMoving(id);
  auto paint = [&](Renderer& target, Rect box) {
    Draw::GradientRect(target, box, Color::Hex(t.top), Color::Hex(t.bottom));
    if (!moving) DrawMotif(target, box, t.motif, Color::Hex(t.accent), 0);
  };
  SpriteCache& cache = BackgroundCache();
  // Position and time are left out of the key because the picture is painted at the origin and a
  // still pattern at time zero.
  const std::string key = PictureKey("theme").Int(id).Fixed(area.w, 1).Fixed(area.h, 1).Take();
  // The gradient covers the area: copied without blending.
  if (!cache.Draw(r, key, {area.w, area.h}, {area.x, area.y}, [&](Renderer& target) { paint(target, {0, 0, area.w, area.h}); },
                  1, true))
    paint(r, area);
  // Comes after both the cached and the direct path, which leave a moving pattern out, so it is
  // drawn once, on top.
  if (moving) DrawMotif(r, area, t.motif, Color::Hex(t.accent), time);
}

void DrawIcon(Renderer& r, Rect box, int theme, float alpha) {
  const ThemeDef& t = kThemes[std::clamp(theme, 0, kThemeCount - 1)];
  const float rad = std::min(box.w, box.h) * 0.14f;
  Draw::RoundedGradientRect(r, box, rad, Color::Hex(t.top, alpha), Color::Hex(t.bottom, alpha));
  // The inset corner is about 0.71 rad from the centre of the card's corner arc, so the pattern
  // area begins inside the rounding.
  const float in = rad * 0.5f;
  DrawMotif(r, {box.x + in, box.y + in, box.w - 2 * in, box.h - 2 * in}, t.motif, Color::Hex(t.accent, alpha), 0);
  // Three hops show how the colours read on it.
  const unsigned hex[3] = {0xE8403A, 0x1F7FE0, 0xFFD43B};
  const TypeHop types[3] = {TypeHop::RED, TypeHop::BLUE2, TypeHop::YELLOW};
  for (int i = 0; i < 3; ++i) {
    HopDrawParams p;
    p.radius = box.w * 0.13f;
    p.squash = 0.55f;
    p.thickness = p.radius * 0.45f;
    // On a card 100 wide the centres are at 25, 50 and 75.
    p.center = {box.x + box.w * (0.25f + 0.25f * i), box.y + box.h * 0.62f};
    p.alpha = alpha;
    p.shadow = true;
    Material m;
    m.color = Color::Hex(hex[i]);
    HopArt::Draw(r, p, m, types[i]);
  }
}
}  // namespace ThemeArt
