/*
 * Paints the pictures of the reward screens from simple shapes, so they stay sharp at any size.
 * Each public picture function returns a painter that is later called with a renderer, a rectangle
 * and an opacity, and nearly all measures are fractions of that rectangle. Shapes are laid down
 * from back to front, so the order of the draw calls is part of each picture. Chest and Rays also
 * read values shared with their caller each time they paint, which is how they are animated. Only
 * the shut, fully opaque chest can come from a cache of finished pictures; everything else is
 * drawn anew.
 */
#include "scenes/RewardArt.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/draw.hpp"
#include "engine/picture_key.hpp"
#include "engine/sprite_cache.hpp"

namespace RewardArt {
namespace {
constexpr float kPi = 3.14159265f;
// Multiplies the colour's own alpha instead of replacing it, so a tint stays in proportion during
// a fade: 0.55 at an opacity of 0.5 becomes 0.275.
Color A(Color c, float a) { return Color{c.r, c.g, c.b, c.a * a}; }

// `dir` must have length 1, or the head is stretched. The base lies `size` behind the tip and
// reaches 0.7 of `size` to each side, so a size of 10 gives a head 10 long and 14 wide.
void Arrowhead(Renderer& r, Vec2 tip, Vec2 dir, float size, Color c) {
  Vec2 n{-dir.y, dir.x};
  Vec2 back{tip.x - dir.x * size, tip.y - dir.y * size};
  Draw::Triangle(r, tip, {back.x + n.x * size * 0.7f, back.y + n.y * size * 0.7f},
                 {back.x - n.x * size * 0.7f, back.y - n.y * size * 0.7f}, c);
}

// The round button behind the booster icons: a shadow set slightly lower, the shaded disc over it,
// then a faint shine at the upper left. The smaller side sets the radius, so the badge stays round
// in an oblong rectangle.
void Badge(Renderer& r, Rect rc, Color top, Color bottom, float a) {
  Vec2 c = rc.Center();
  float rad = std::min(rc.w, rc.h) * 0.5f;
  Draw::Ellipse(r, {c.x, c.y + rad * 0.08f}, {rad, rad}, Color{0, 0, 0, 0.18f * a}, 40);
  Draw::GradientEllipse(r, c, {rad * 0.96f, rad * 0.96f}, A(top, a), A(bottom, a), 40);
  Draw::Ellipse(r, {c.x - rad * 0.3f, c.y - rad * 0.42f}, {rad * 0.38f, rad * 0.18f}, Color{1, 1, 1, 0.28f * a}, 24);
}
}  // namespace

Image::SpriteFn Diamond() {
  return [](Renderer& r, Rect rc, float a) {
    const float s = std::min(rc.w, rc.h);
    const Vec2 c = rc.Center();
    // Heights are measured from the centre, with y growing downwards. At a size of 100 the flat
    // top is at -30, the widest line at -8 and the point at +40.
    const float w = s * 0.46f, top = c.y - s * 0.3f, mid = c.y - s * 0.08f, bottom = c.y + s * 0.4f;
    const Color base = Color::Hex(0x33D6F2, a), light = Color::Hex(0xA8F1FF, a), deep = Color::Hex(0x1B9FC4, a);
    Draw::Ellipse(r, {c.x, bottom + s * 0.02f}, {w * 0.7f, s * 0.05f}, Color{0, 0, 0, 0.15f * a}, 24);
    Draw::ConvexPolygon(r, {{c.x - w * 0.6f, top}, {c.x + w * 0.6f, top}, {c.x + w, mid}, {c.x - w, mid}}, light);
    Draw::ConvexPolygon(r, {{c.x - w, mid}, {c.x + w, mid}, {c.x, bottom}}, base);
    // The facets go over the base colour: a lighter one in the middle, a darker one on the right
    // and a white glint in the crown.
    Draw::Triangle(r, {c.x - w * 0.35f, mid}, {c.x + w * 0.35f, mid}, {c.x, bottom}, A(light, 0.55f));
    Draw::Triangle(r, {c.x + w * 0.35f, mid}, {c.x + w, mid}, {c.x, bottom}, deep);
    Draw::Triangle(r, {c.x - w * 0.6f, top}, {c.x - w * 0.1f, top}, {c.x - w * 0.35f, mid}, Color{1, 1, 1, 0.7f * a});
  };
}

Image::SpriteFn RollBackIcon() {
  return [](Renderer& r, Rect rc, float a) {
    Badge(r, rc, Color::Hex(0xFFB255), Color::Hex(0xF07F12), a);
    const Vec2 c = rc.Center();
    const float rad = std::min(rc.w, rc.h) * 0.25f, width = rad * 0.34f;
    const Color white{1, 1, 1, a};
    // A three-quarter turn against the clock, ending in an arrowhead.
    Vec2 prev{};
    const int steps = 22;
    for (int i = 0; i <= steps; ++i) {
      // Runs from -45 to 225 degrees in 22 steps of about 12 degrees. The sine is subtracted
      // because y grows downwards, so growing angles turn anticlockwise on screen.
      float ang = -kPi * 0.25f + (kPi * 1.5f) * i / steps;
      Vec2 p{c.x + std::cos(ang) * rad, c.y - std::sin(ang) * rad};
      if (i > 0) Draw::Line(r, prev, p, width, white);
      // A dot at every point rounds off the joints between the straight pieces and both ends of
      // the arc.
      Draw::Ellipse(r, p, {width * 0.5f, width * 0.5f}, white, 12);
      prev = p;
    }
    float end = -kPi * 0.25f;
    Vec2 tip{c.x + std::cos(end) * rad, c.y - std::sin(end) * rad};
    Vec2 dir{-std::sin(end), -std::cos(end)};  // tangent, pointing against the turn
    // The head sits at the -45 degree end, at the lower right. Its base rests on the end of the
    // arc and its tip lies 1.6 line widths beyond, so the stroke doesn't poke through the point.
    Arrowhead(r, {tip.x - dir.x * width * 1.6f, tip.y - dir.y * width * 1.6f}, {-dir.x, -dir.y}, width * 1.6f, white);
  };
}

namespace {
// A light bulb in `c`: glass, neck and two bands of the screw base.
void PaintBulb(Renderer& r, Rect rc, Color c) {
  const Vec2 m = rc.Center();
  const float s = std::min(rc.w, rc.h);
  const float glass = s * 0.3f;
  // The glass is raised by a tenth of the size to make room for the base. The whole bulb then
  // reaches from 0.4 above the centre to about 0.46 below, inside the rectangle.
  const Vec2 g{m.x, m.y - s * 0.1f};
  Draw::Ellipse(r, g, {glass, glass}, c, 32);
  // The neck starts inside the circle, where the glass is still wider than the neck, so no gap
  // shows between them.
  Draw::ConvexPolygon(r, {{g.x - glass * 0.72f, g.y + glass * 0.62f}, {g.x + glass * 0.72f, g.y + glass * 0.62f},
                          {g.x + glass * 0.45f, g.y + glass * 1.25f}, {g.x - glass * 0.45f, g.y + glass * 1.25f}}, c);
  const float bw = glass * 0.9f, bh = glass * 0.22f;
  Draw::RoundedRect(r, {g.x - bw / 2, g.y + glass * 1.35f, bw, bh}, bh / 2, c);
  Draw::RoundedRect(r, {g.x - bw * 0.4f, g.y + glass * 1.35f + bh * 1.4f, bw * 0.8f, bh}, bh / 2, c);
  // A highlight on the glass.
  Draw::Ellipse(r, {g.x - glass * 0.35f, g.y - glass * 0.3f}, {glass * 0.16f, glass * 0.24f}, Color{1, 1, 1, c.a * 0.6f}, 16);
}
}  // namespace

Image::SpriteFn HintIcon() {
  return [](Renderer& r, Rect rc, float a) {
    Badge(r, rc, Color::Hex(0xFFD75E), Color::Hex(0xF0A818), a);
    const Vec2 c = rc.Center();
    // The bulb gets a centred square of 62% of the badge, which keeps a coloured rim around it.
    const float s = std::min(rc.w, rc.h) * 0.62f;
    PaintBulb(r, {c.x - s / 2, c.y - s / 2, s, s}, Color{1, 1, 1, a});
  };
}

Image::SpriteFn Bulb() {
  return [](Renderer& r, Rect rc, float a) { PaintBulb(r, rc, Color{1, 1, 1, a}); };
}

Image::SpriteFn AddStickIcon() {
  return [](Renderer& r, Rect rc, float a) {
    Badge(r, rc, Color::Hex(0x5CDB8A), Color::Hex(0x22A354), a);
    const Vec2 c = rc.Center();
    const float s = std::min(rc.w, rc.h);
    const Color post = Color::Hex(0xF3EDE4, a), edge = Color::Hex(0xC9BFB0, a);
    Draw::Ellipse(r, {c.x - s * 0.06f, c.y + s * 0.24f}, {s * 0.2f, s * 0.06f}, edge, 24);
    Draw::RoundedRect(r, {c.x - s * 0.1f, c.y - s * 0.28f, s * 0.08f, s * 0.52f}, s * 0.04f, post);
    // The two rings come after the post, so they cover it and seem to be threaded on it.
    Draw::Ellipse(r, {c.x - s * 0.06f, c.y + s * 0.1f}, {s * 0.15f, s * 0.06f}, Color::Hex(0xFFD43B, a), 24);
    Draw::Ellipse(r, {c.x - s * 0.06f, c.y - s * 0.02f}, {s * 0.15f, s * 0.06f}, Color::Hex(0xFF6FB0, a), 24);
    // The plus.
    const Vec2 p{c.x + s * 0.2f, c.y - s * 0.14f};
    const float arm = s * 0.11f, th = s * 0.055f;
    Draw::RoundedRect(r, {p.x - arm, p.y - th / 2, arm * 2, th}, th / 2, Color{1, 1, 1, a});
    Draw::RoundedRect(r, {p.x - th / 2, p.y - arm, th, arm * 2}, th / 2, Color{1, 1, 1, a});
  };
}

// Types without a picture get an empty painter, so the caller has to be ready for that.
Image::SpriteFn BoosterIcon(TypeHelp type) {
  switch (type) {
    case TypeHelp::roll_back: return RollBackIcon();
    case TypeHelp::add_stick: return AddStickIcon();
    case TypeHelp::hint: return HintIcon();
    default: return {};  // no picture of its own
  }
}

namespace {
// Paints the chest at opening `t`, which the caller has to keep between 0 (shut) and 1, and at
// opacity `a`.
void PaintChest(Renderer& r, Rect rc, float a, float t) {
  const float w = rc.w, h = rc.h;
  const Vec2 c = rc.Center();
  const Color wood = Color::Hex(0xC9762E, a), woodDark = Color::Hex(0x8E4B1C, a), gold = Color::Hex(0xFFC93B, a),
              goldDark = Color::Hex(0xD99A12, a);
  const float bodyTop = rc.y + h * 0.45f, bodyH = h * 0.5f, bw = w * 0.86f;
  const Rect body{c.x - bw / 2, bodyTop, bw, bodyH};
  Draw::Ellipse(r, {c.x, rc.y + h * 0.97f}, {bw * 0.55f, h * 0.05f}, Color{0, 0, 0, 0.18f * a}, 32);
  // Inside glow, seen when the lid rises.
  if (t > 0) Draw::Ellipse(r, {c.x, bodyTop}, {bw * 0.44f, h * 0.09f * t + 1}, Color::Hex(0xFFF2B0, a * t), 32);
  Draw::RoundedGradientRect(r, body, w * 0.06f, wood, woodDark);
  Draw::Rectangle(r, {body.x, body.y + bodyH * 0.12f, bw, bodyH * 0.1f}, Color{0, 0, 0, 0.12f * a});
  for (float fx : {0.18f, 0.82f})
    Draw::Rectangle(r, {body.x + bw * fx - bw * 0.05f, body.y, bw * 0.1f, bodyH}, goldDark);
  // The lid lifts and tips back.
  const float lift = h * 0.22f * t;
  // The lid gets flatter as it rises, which looks like tipping back. With a height of 100 it
  // covers 17 to 45 when shut, and about 7.6 to 23 when fully open.
  const float lidH = h * 0.28f * (1 - 0.45f * t);
  const Rect lid{c.x - bw * 0.52f, bodyTop - lidH - lift, bw * 1.04f, lidH};
  Draw::RoundedGradientRect(r, lid, w * 0.09f, Color::Hex(0xE08B3E, a), wood);
  for (float fx : {0.18f, 0.82f})
    Draw::Rectangle(r, {lid.x + lid.w * fx - bw * 0.05f, lid.y + lidH * 0.15f, bw * 0.1f, lidH * 0.85f}, gold);
  Draw::Rectangle(r, {lid.x, lid.y + lidH * 0.82f, lid.w, lidH * 0.18f}, goldDark);
  // Lock plate.
  const Rect lock{c.x - w * 0.07f, bodyTop - h * 0.04f + (t > 0.5f ? h : 0), w * 0.14f, h * 0.16f};
  // The plate is drawn only up to the halfway point; beyond it the lid has left the lock behind.
  if (t <= 0.5f) {
    Draw::RoundedRect(r, lock, w * 0.03f, gold);
    Draw::Ellipse(r, {lock.x + lock.w / 2, lock.y + lock.h * 0.45f}, {w * 0.018f, w * 0.018f}, woodDark, 12);
  }
  Draw::Ellipse(r, {body.x + bw * 0.3f, body.y + bodyH * 0.35f}, {bw * 0.1f, bodyH * 0.06f}, Color{1, 1, 1, 0.18f * a}, 16);
}

// Keys asked for so far: a size asked for once (the popup scaling in, the
// chest shaking) is drawn directly, one asked for again gets a picture.
bool SeenBefore(const std::string& key) {
  static std::unordered_set<std::string> seen;
  // Keeps the set from growing without end while sizes keep changing. After a clear, a known size
  // counts as new once and is drawn directly that time.
  if (seen.size() > 256) seen.clear();
  // insert reports false in `second` when the key was already there, so one call both looks up and
  // records.
  return !seen.insert(key).second;
}

// Painted into the picture at the same fraction of a pixel as on screen, so
// the copy covers the pixels the shapes would.
bool DrawShutChest(Renderer& r, Rect rc) {
  // The shadow reaches below the chest's rectangle.
  const float margin = std::ceil(rc.h * 0.05f) + 2;
  // The part of the position smaller than a pixel: an x of 10.25 gives 0.25.
  const float fx = rc.x - std::floor(rc.x), fy = rc.y - std::floor(rc.y);
  // The key holds the size and these fractions but not the whole-pixel position, so a chest moved
  // by whole pixels reuses its picture.
  const std::string key = PictureKey("chest").Fixed(rc.w, 100).Fixed(rc.h, 100).Fixed(fx, 100).Fixed(fy, 100).Take();
  // False tells Chest to paint the shapes itself.
  if (!SeenBefore(key)) return false;
  // The picture starts `margin` pixels before the whole-pixel position and the chest lies at
  // margin + fx inside it, so the two add up to rc.x again.
  const Vec2 at{std::floor(rc.x) - margin, std::floor(rc.y) - margin};
  // Painted fully opaque and shut. Neither value is in the key, so Chest must come here only in
  // that state.
  auto paint = [&](Renderer& target) { PaintChest(target, {margin + fx, margin + fy, rc.w, rc.h}, 1, 0); };
  return ChestPictures().Draw(r, key, {std::ceil(rc.w + fx) + 2 * margin, std::ceil(rc.h + fy) + 2 * margin}, at, paint);
}
}  // namespace

// One cache shared by every chest, created on the first call and kept until the program ends.
SpriteCache& ChestPictures() {
  // A breath's sizes at the chest's size on a large window, with room to spare.
  static SpriteCache cache(4u << 20, 64);
  return cache;
}

// The painter holds its own share of `open`, so the value stays alive as long as the picture does,
// and a change by the caller shows at the next paint. The pointer must not be null.
Image::SpriteFn Chest(std::shared_ptr<float> open) {
  return [open](Renderer& r, Rect rc, float a) {
    const float t = std::clamp(*open, 0.f, 1.f);
    // Fading or opening, the shapes are drawn directly.
    if (t > 0 || a < 1 || !DrawShutChest(r, rc)) PaintChest(r, rc, a, t);
  };
}

Image::SpriteFn Rays(std::shared_ptr<float> turn, std::shared_ptr<float> alpha) {
  return [turn, alpha](Renderer& r, Rect rc, float a) {
    const float k = std::clamp(*alpha, 0.f, 1.f) * a;
    // Rays too faint to see cost nothing.
    if (k <= 0.01f) return;
    const Vec2 c = rc.Center();
    const float rad = std::min(rc.w, rc.h) * 0.5f;
    Draw::Ellipse(r, c, {rad * 0.55f, rad * 0.55f}, Color::Hex(0xFFF2B0, 0.55f * k), 40);
    const int rays = 12;
    for (int i = 0; i < rays; ++i) {
      // `turn` counts full turns, so 1 brings the rays back to where they were. The twelve rays
      // start 30 degrees apart and each is 12 degrees wide, leaving gaps of 18.
      float a0 = (*turn + static_cast<float>(i) / rays) * 2 * kPi;
      float a1 = a0 + kPi / rays * 0.8f;
      Draw::Triangle(r, c, {c.x + std::cos(a0) * rad, c.y + std::sin(a0) * rad},
                     {c.x + std::cos(a1) * rad, c.y + std::sin(a1) * rad}, Color::Hex(0xFFE27A, 0.35f * k));
    }
  };
}

Image::SpriteFn Star(Color fill) {
  return [fill](Renderer& r, Rect rc, float a) {
    const Vec2 c = rc.Center();
    const float ro = std::min(rc.w, rc.h) * 0.5f, ri = ro * 0.45f;
    std::vector<Vec2> pts;
    for (int i = 0; i < 10; ++i) {
      // Starts at the top and moves 36 degrees clockwise per point, with even points on the outer
      // radius and odd ones on the inner.
      float ang = -kPi / 2 + i * kPi / 5;
      float rad = i % 2 ? ri : ro;
      pts.push_back({c.x + std::cos(ang) * rad, c.y + std::sin(ang) * rad});
    }
    Color col = A(fill, a), shade = Color{fill.r * 0.82f, fill.g * 0.72f, fill.b * 0.6f, fill.a * a};
    // A star isn't convex, so it is filled as a fan of triangles from the centre; the modulo joins
    // the last point to the first. The first five make up the right half in the plain colour, the
    // others the darker left half.
    for (int i = 0; i < 10; ++i) Draw::Triangle(r, c, pts[i], pts[(i + 1) % 10], i < 5 ? col : shade);
  };
}

Image::SpriteFn CheckMark() {
  return [](Renderer& r, Rect rc, float a) {
    const Vec2 c = rc.Center();
    const float s = std::min(rc.w, rc.h);
    Draw::Ellipse(r, c, {s * 0.5f, s * 0.5f}, Color::Hex(0x34C46A, a), 32);
    const Color w{1, 1, 1, a};
    Draw::Line(r, {c.x - s * 0.22f, c.y + s * 0.02f}, {c.x - s * 0.06f, c.y + s * 0.18f}, s * 0.1f, w);
    // Begins exactly where the short stroke ends, so the two meet in one corner.
    Draw::Line(r, {c.x - s * 0.06f, c.y + s * 0.18f}, {c.x + s * 0.24f, c.y - s * 0.16f}, s * 0.1f, w);
  };
}

Image::SpriteFn StuckBoard() {
  return [](Renderer& r, Rect rc, float a) {
    const float s = std::min(rc.w, rc.h);
    const Vec2 c = rc.Center();
    const Color post = Color::Hex(0xF3EDE4, a), edge = Color::Hex(0xC9BFB0, a);
    // Indexed by stick from the left, then by ring from the bottom. Each stick holds three
    // different colours and the three top rings differ as well, which is what makes the board look
    // stuck.
    const Color rings[3][3] = {{Color::Hex(0xE8403A, a), Color::Hex(0x1F7FE0, a), Color::Hex(0xFFD43B, a)},
                               {Color::Hex(0x1F7FE0, a), Color::Hex(0xFFD43B, a), Color::Hex(0xE8403A, a)},
                               {Color::Hex(0xFFD43B, a), Color::Hex(0xE8403A, a), Color::Hex(0x1F7FE0, a)}};
    for (int i = 0; i < 3; ++i) {
      const float x = c.x + (i - 1) * s * 0.32f;
      const float base = c.y + s * 0.36f;
      Draw::Ellipse(r, {x, base}, {s * 0.13f, s * 0.04f}, edge, 24);
      Draw::RoundedRect(r, {x - s * 0.022f, c.y - s * 0.36f, s * 0.044f, s * 0.72f}, s * 0.02f, post);
      for (int k = 0; k < 3; ++k) {
        // Rings are stacked upwards from the base. At a size of 100 they lie at 29, 16 and 3 below
        // the centre, leaving the upper half of the post bare.
        const float y = base - s * 0.07f - k * s * 0.13f;
        Draw::EllipseRing(r, {x, y}, {s * 0.12f, s * 0.06f}, {s * 0.035f, s * 0.015f}, rings[i][k], 28);
      }
    }
  };
}
}  // namespace RewardArt
