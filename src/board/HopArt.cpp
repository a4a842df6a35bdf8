/*
 * Paints one ring as flat layers laid over each other: shadow, side band, top face, surface marks,
 * hole, highlight and a text mark. A skin number first becomes a finish, a pattern, an outline
 * shape and a hole size, and the layers take their look from those. Draw fixes the back-to-front
 * order and also handles rings whose colour is hidden or being revealed. DrawCached keeps finished
 * pictures of resting rings in RingCache and copies them, falling back to Draw. Screen y grows
 * downward, so angles from 0 to pi cover the front half of a ring.
 */
#include "board/HopArt.hpp"


#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/picture_key.hpp"
#include "engine/draw.hpp"
#include "engine/sprite_cache.hpp"

namespace {
// Page 1 of the picker: finishes; page 2: patterns; page 3: ring shapes.
enum class Finish { Gloss, Matte, Metal, Glass, Pearl, Neon, Jelly, Velvet, Ceramic };
// Facets has no slot in the pattern table; the cut gem in SkinFor is its one user.
enum class Pattern { None, Stripes, Dots, Checker, Wave, Sparkle, Zebra, Sprinkles, Marble, Stitch, Facets };
enum class Shape { Round, Hex, Square, Flower, Gear, Star, Octagon, Thin, Double };

// The defaults are what a skin keeps for the properties its page leaves alone, so a pattern skin
// stays glossy and round.
struct Skin {
  Finish finish = Finish::Gloss;
  Pattern pattern = Pattern::None;
  Shape shape = Shape::Round;
  float hole = 0.36f;  // inner radius / outer radius
};

// Splits 27 numbers into three pages of nine. Skin 12 falls on the second page, reads kPatterns[3]
// and gives Wave on a glossy round ring. The limits 9 and 18 are written out below, so the tables
// and those limits have to change together.
Skin SkinFor(int skin) {
  static constexpr Finish kFinishes[9] = {Finish::Gloss, Finish::Matte, Finish::Metal,  Finish::Glass,  Finish::Pearl,
                                          Finish::Neon,  Finish::Jelly, Finish::Velvet, Finish::Ceramic};
  static constexpr Pattern kPatterns[9] = {Pattern::Stripes, Pattern::Dots,      Pattern::Checker, Pattern::Wave,  Pattern::Sparkle,
                                           Pattern::Zebra,   Pattern::Sprinkles, Pattern::Marble,  Pattern::Stitch};
  static constexpr Shape kShapes[9] = {Shape::Hex, Shape::Square, Shape::Flower, Shape::Gear,  Shape::Star,
                                       Shape::Octagon, Shape::Thin, Shape::Double, Shape::Round};
  // An out-of-range number is pulled to the nearest skin instead of indexing past a table: -1
  // becomes 0 and 40 becomes 26.
  skin = std::clamp(skin, 0, kSkinCount - 1);
  Skin s;
  if (skin < 9) {
    s.finish = kFinishes[skin];
  } else if (skin < 18) {
    s.pattern = kPatterns[skin - 9];
  } else {
    s.shape = kShapes[skin - 18];
    // Plain Round is already the default shape, so its slot at the end of the shape table is free
    // to carry the gem. The comma puts both assignments under the one condition.
    if (s.shape == Shape::Round) s.pattern = Pattern::Facets, s.finish = Finish::Glass;  // the cut gem
    if (s.shape == Shape::Thin) s.hole = 0.56f;
    if (s.shape == Shape::Gear || s.shape == Shape::Star) s.hole = 0.32f;
  }
  // Comes after the page branches so that it also sees the gem. Both glass skins go from 0.36 to
  // 0.4; a hole already larger would be kept.
  if (s.finish == Finish::Glass) s.hole = std::max(s.hole, 0.4f);
  return s;
}

constexpr float kPi = 3.14159265f;

// Outer radius factor of the ring's outline at angle a.
float ShapeRadius(Shape shape, float a) {
  // Radius of a regular n-gon whose corners lie on the unit circle, with one corner at angle rot.
  // For a hexagon it gives 1 at the corners and cos(30 degrees), about 0.87, at the middle of a
  // side.
  auto polygon = [a](int n, float rot) {
    const float seg = 2 * kPi / n;
    // fmod keeps the sign of its first argument, so four full turns are added to hold it positive.
    // t is then the angle from the middle of the nearest side, within half a segment either way.
    float t = std::fmod(a - rot + 8 * kPi, seg) - seg * 0.5f;
    return std::cos(seg * 0.5f) / std::cos(t);
  };
  switch (shape) {
    // Mixing in a constant softens the polygon: the corners land at 0.97 and the side middles at
    // about 0.87, where a pure hexagon would give 0.84.
    case Shape::Hex: return 0.97f * (0.8f * polygon(6, 0) + 0.2f);
    // The quarter-pi turn puts the corners on the diagonals, so one flat side faces the viewer.
    case Shape::Square: return 0.9f * (0.75f * polygon(4, kPi / 4) + 0.25f);
    case Shape::Octagon: return 0.98f * polygon(8, kPi / 8);
    // The absolute value doubles the four waves to eight petals, with the radius between 0.86 and
    // 1.
    case Shape::Flower: return 0.86f + 0.14f * std::abs(std::cos(4 * a));
    case Shape::Gear: {
      // Twelve teeth. Between t = -0.2 and 0.2 the flank is a straight ramp that meets both levels
      // exactly: 0.93 + 0.35 * 0.2 = 1 and 0.93 - 0.07 = 0.86.
      float t = std::cos(12 * a);
      return t > 0.2f ? 1.f : t < -0.2f ? 0.86f : 0.93f + 0.35f * t;
    }
    // The absolute cosine repeats every 72 degrees, which makes five points; the quarter-turn
    // offset aims one of them straight up.
    case Shape::Star: return 0.8f + 0.2f * std::pow(std::abs(std::cos(2.5f * (a + kPi / 2))), 2.f);
    default: return 1.f;
  }
}

// A ring already projected to the screen: c is the centre of the top face, R the outer radius, k
// the vertical squash and h the height of the side, all lengths in pixels.
struct Ring {
  Vec2 c;
  float R, k, h;
  Shape shape;
  // f scales the outline towards the centre. dy is added after the squash, so it is a plain shift
  // down the screen; passing h gives the lower outline.
  Vec2 At(float a, float f = 1, float dy = 0) const {
    float r = R * f * ShapeRadius(shape, a);
    return {c.x + std::cos(a) * r, c.y + std::sin(a) * r * k + dy};
  }
};

// Steps of five degrees, which leaves six per gear tooth. The vertex loops run to kSeg inclusive,
// so the last pair repeats the first and the strip closes without wrapping its indices.
constexpr int kSeg = 72;

// The side band is all a covered ring shows, so it keeps the hue and most of
// the lightness: darker reads as another colour (orange as brown).
Color SideColor(Color base, bool velvet) { return base.Scaled(velvet ? 0.72f : 0.8f); }

// The band between the top and bottom outlines, lit from the left.
void DrawSide(Renderer& r, const Ring& g, Color side, float alpha) {
  // Vertices come in pairs: 2i on the top outline and 2i + 1 directly below it. The whole turn is
  // built, back half included, so the top face has to be painted afterwards.
  std::vector<Vertex> v;
  std::vector<int> idx;
  for (int i = 0; i <= kSeg; ++i) {
    float a = 2 * kPi * i / kSeg;
    // Plus 0.16 at the left edge, zero at the front and minus 0.16 at the right. Positive values
    // lighten through Shade, negative ones darken through Scaled.
    float light = -0.16f * std::cos(a);
    Color col = (light > 0 ? side.Shade(light) : side.Scaled(1 + light)).WithAlpha(side.a * alpha);
    v.push_back({g.At(a), col});
    v.push_back({g.At(a, 1, g.h), col.Scaled(0.9f)});
  }
  for (int i = 0; i < kSeg; ++i) {
    int a = 2 * i;
    // Two triangles per step: for i = 0 they are 0, 1, 2 and 1, 3, 2, sharing the edge between
    // vertices 1 and 2.
    idx.insert(idx.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
  }
  r.Geometry(v, idx);
}

// The top face: an annulus from the hole to the outline, shaded per vertex.
void DrawTop(Renderer& r, const Ring& g, float hole, Color base, Finish f, float alpha) {
  // The outer vertices follow the skin's shape while the inner ones stay on an ellipse, so the
  // hole is round on any ring.
  std::vector<Vertex> v;
  std::vector<int> idx;
  for (int i = 0; i <= kSeg; ++i) {
    float a = 2 * kPi * i / kSeg;
    // Runs from about -0.71 at the lower right to 0.71 at the upper left, which bounds the shading
    // factors below.
    float lit = -0.5f * std::cos(a) - 0.5f * std::sin(a);  // 1 at the upper left
    Color outer = base, inner = base;
    switch (f) {
      case Finish::Matte: outer = base; inner = base; break;
      case Finish::Metal: {
        // Two bright and two dark sweeps per turn. The inner edge is shaded the opposite way to
        // the outer one, which gives the look of a bevel.
        float band = std::sin(a * 2 + 0.6f);
        outer = base.Shade(band > 0 ? 0.35f * band : 0.3f * band);
        inner = base.Shade(band > 0 ? -0.15f * band : -0.3f * band);
        break;
      }
      case Finish::Glass: outer = base.Shade(0.1f + 0.2f * lit); inner = base.Shade(0.45f); break;
      case Finish::Pearl: outer = Lerp(base, Color::Hex(0xFFF0F7), 0.3f + 0.2f * lit); inner = base.Shade(0.1f); break;
      // The face is kept dark so that the bright tube added later by DrawHighlight stands out.
      case Finish::Neon: outer = base.Scaled(0.45f); inner = base.Scaled(0.3f); break;
      case Finish::Velvet: outer = base.Scaled(0.72f); inner = base.Shade(0.12f); break;
      case Finish::Jelly: outer = base.Shade(0.22f + 0.15f * lit); inner = base.Shade(0.35f); break;
      // Gloss and Ceramic share this shading; ceramic gets its difference from the marks and the
      // highlight.
      default:
        outer = lit > 0 ? base.Shade(0.14f * lit) : base.Scaled(1 + 0.12f * lit);
        inner = base.Scaled(0.96f);
        break;
    }
    // Glass lets a little of the side band painted underneath show through.
    float ga = f == Finish::Glass ? 0.88f : 1.f;
    v.push_back({g.At(a), outer.WithAlpha(ga * alpha)});
    // The factors 1.12 and 1.25 match the dark ellipse Draw puts round the hole. Change both
    // places together, or a gap or an overlap appears at the inner edge.
    Vec2 in{g.c.x + std::cos(a) * g.R * hole * 1.12f, g.c.y + std::sin(a) * g.R * hole * 1.25f * g.k};
    v.push_back({in, inner.WithAlpha(ga * alpha)});
  }
  for (int i = 0; i < kSeg; ++i) {
    int a = 2 * i;
    idx.insert(idx.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
  }
  r.Geometry(v, idx);
}

// A light ring along the outline (ceramic glaze, neon tube, double band).
void OutlineBand(Renderer& r, const Ring& g, float f0, float f1, Color c, float dy = 0) {
  std::vector<Vertex> v;
  std::vector<int> idx;
  for (int i = 0; i <= kSeg; ++i) {
    float a = 2 * kPi * i / kSeg;
    // Both edges go through At, so the band follows gears and stars as well as round rings. The
    // colour is used as given, so callers must have applied the ring's alpha to it.
    v.push_back({g.At(a, f0, dy), c});
    v.push_back({g.At(a, f1, dy), c});
  }
  for (int i = 0; i < kSeg; ++i) {
    int a = 2 * i;
    idx.insert(idx.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
  }
  r.Geometry(v, idx);
}

// Uses the plain ellipse and ignores the outline shape. That fits because SkinFor pairs patterns
// with round rings only.
Vec2 OnFace(const Ring& g, float a, float f) { return {g.c.x + std::cos(a) * g.R * f, g.c.y + std::sin(a) * g.R * f * g.k}; }

// Marks are translucent white or a darker tone of the base colour, so the ring keeps its hue.
// Radius factors start near 0.5 to clear the hole, which is painted later.
void DrawPattern(Renderer& r, const Ring& g, Pattern pat, Color base, float alpha) {
  const float R = g.R, k = g.k;
  const Vec2 c = g.c;
  Color light{1, 1, 1, 0.34f * alpha};
  Color dark = base.Scaled(0.6f).WithAlpha(0.5f * alpha);
  switch (pat) {
    case Pattern::None: break;
    case Pattern::Stripes:
      for (int i = 0; i < 16; ++i) {
        // Each stripe leans 0.25 radians from its inner to its outer end, giving a twisted look.
        float a = i * 2 * kPi / 16;
        Draw::Line(r, OnFace(g, a, 0.6f), OnFace(g, a + 0.25f, 0.95f), R * 0.1f, light);
      }
      break;
    case Pattern::Dots:
      for (int i = 0; i < 10; ++i) {
        float a = i * 2 * kPi / 10;
        Vec2 p = OnFace(g, a, 0.72f);
        Draw::Ellipse(r, p, {R * 0.085f, R * 0.085f * k}, Color{1, 1, 1, 0.55f * alpha}, 12);
      }
      break;
    case Pattern::Checker:
      // Stepping by two fills eight of the sixteen sectors and leaves the base colour between
      // them.
      for (int i = 0; i < 16; i += 2) {
        float a = i * kPi / 8, b = a + kPi / 8;
        Draw::ConvexPolygon(r, {OnFace(g, a, 0.52f), OnFace(g, a, 0.96f), OnFace(g, b, 0.96f), OnFace(g, b, 0.52f)}, dark);
      }
      break;
    case Pattern::Wave:
      for (int i = 0; i < 36; ++i) {
        float a = i * 2 * kPi / 36, b = a + 2 * kPi / 36;
        // Each end is computed from its own angle with the same formula, so neighbouring pieces
        // meet. Six waves per turn get six pieces each.
        Draw::Line(r, OnFace(g, a, 0.74f + 0.09f * std::sin(a * 6)), OnFace(g, b, 0.74f + 0.09f * std::sin(b * 6)), R * 0.07f, light);
      }
      break;
    case Pattern::Sparkle:
      for (int i = 0; i < 5; ++i) {
        // 1.26 radians is close to a fifth of a turn, so the five stars are evenly spread.
        Vec2 s = OnFace(g, i * 1.26f + 0.3f, 0.72f);
        float q = R * (0.1f + 0.04f * (i % 2));
        Color w{1, 1, 1, 0.85f * alpha};
        // Two thin diamonds, one upright and one lying, cross to make a four-pointed star; q
        // alternates between 0.1 and 0.14 of the radius.
        Draw::ConvexPolygon(r, {{s.x, s.y - q}, {s.x + q * 0.28f, s.y}, {s.x, s.y + q}, {s.x - q * 0.28f, s.y}}, w);
        Draw::ConvexPolygon(r, {{s.x - q, s.y}, {s.x, s.y - q * 0.28f}, {s.x + q, s.y}, {s.x, s.y + q * 0.28f}}, w);
      }
      break;
    case Pattern::Zebra:
      for (int i = 0; i < 7; ++i) {
        float a = i * 2 * kPi / 7;
        Draw::Triangle(r, OnFace(g, a - 0.12f, 0.97f), OnFace(g, a + 0.12f, 0.97f), OnFace(g, a + 0.3f, 0.55f), dark);
      }
      break;
    case Pattern::Sprinkles:
      Draw::EllipseRing(r, c, {R * 0.93f, R * k * 0.93f}, {R * 0.5f, R * k * 0.5f}, Color{1, 1, 1, 0.22f * alpha});
      for (int i = 0; i < 14; ++i) {
        // 2.4 radians is close to the golden angle, so successive sprinkles scatter without
        // forming visible spokes.
        float a = i * 2.4f;
        // The remainder cycles through 0, 1 and 2, which places sprinkles at 0.62, 0.73 and 0.84
        // of the radius.
        Vec2 p = OnFace(g, a, 0.62f + 0.22f * ((i * 7) % 3) / 2.f);
        Vec2 d{std::cos(a * 3) * R * 0.07f, std::sin(a * 3) * R * 0.07f * k};
        Draw::Line(r, {p.x - d.x, p.y - d.y}, {p.x + d.x, p.y + d.y}, R * 0.05f, Color{1, 1, 1, 0.9f * alpha});
      }
      break;
    case Pattern::Marble:
      // Three veins of 12 * 0.16 = 1.92 radians start 2.1 apart, so they do not run into each
      // other. Where a vein swings in to 0.3 of the radius, the hole covers it.
      for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 12; ++i) {
          float a = j * 2.1f + i * 0.16f, b = a + 0.16f;
          float fa = 0.6f + 0.3f * std::sin(a * 3 + j), fb = 0.6f + 0.3f * std::sin(b * 3 + j);
          Draw::Line(r, OnFace(g, a, fa), OnFace(g, b, fb), R * 0.04f, Color{1, 1, 1, 0.5f * alpha});
        }
      break;
    case Pattern::Stitch:
      for (int i = 0; i < 20; ++i) {
        float a = i * 2 * kPi / 20;
        // A dash covers 0.16 of the 0.31 radians between starts, so dashes and gaps are about
        // equal.
        Draw::Line(r, OnFace(g, a, 0.8f), OnFace(g, a + 0.16f, 0.8f), R * 0.045f, Color{1, 1, 1, 0.75f * alpha});
      }
      break;
    case Pattern::Facets:
      for (int i = 0; i < 8; ++i) {
        float a = i * kPi / 4, b = a + kPi / 4;
        // The triangles stand on the rim with their tips inward, alternately lighter and darker,
        // so neighbours read as cut faces.
        Draw::Triangle(r, OnFace(g, a, 0.98f), OnFace(g, b, 0.98f), OnFace(g, (a + b) * 0.5f, 0.55f),
                       (i % 2) ? Color{1, 1, 1, 0.3f * alpha} : base.Scaled(0.8f).WithAlpha(0.35f * alpha));
      }
      break;
  }
}

// A point on the visible front of the side band: a in [0, pi], v in [0, 1] top to bottom.
Vec2 OnSide(const Ring& g, float a, float v) { return g.At(a, 1, g.h * v); }

// What marks a skin on the side band too, where a covered ring is seen: the
// finish or pattern drawn over the band, keeping its colour underneath.
void DrawSideMarks(Renderer& r, const Ring& g, Finish f, Pattern pat, Color base, float alpha) {
  const float h = g.h, R = g.R;
  const Color white{1, 1, 1, 0.7f * alpha}, dark = base.Scaled(0.45f).WithAlpha(0.75f * alpha);
  // Follows the outline at one depth v of the band, in 24 joined pieces. It stops 0.1 radians
  // short of each end, where the band turns out of sight.
  auto line = [&](float v, float w, Color c) {
    for (int i = 0; i < 24; ++i) {
      const float a = 0.1f + (kPi - 0.2f) * i / 24, b = 0.1f + (kPi - 0.2f) * (i + 1) / 24;
      Draw::Line(r, OnSide(g, a, v), OnSide(g, b, v), w, c);
    }
  };
  // A pattern takes precedence and returns. None and Facets reach the default and go on to the
  // finish, so the gem gets the glass line.
  switch (pat) {
    case Pattern::Stripes:
      for (int i = 0; i < 9; ++i) {
        // The last stripe starts at 0.25 + 8 * 0.33 = 2.89 and ends at 3.07, still just inside the
        // visible half turn.
        const float a = 0.25f + i * 0.33f;
        Draw::Line(r, OnSide(g, a, 0.1f), OnSide(g, a + 0.18f, 0.9f), R * 0.08f, white);
      }
      return;
    case Pattern::Dots:
      // These dots are true circles, unlike those on the top face: the band faces the viewer, so
      // the squash does not apply.
      for (int i = 0; i < 6; ++i) Draw::Ellipse(r, OnSide(g, 0.35f + i * 0.48f, 0.5f), {h * 0.2f, h * 0.2f}, white, 12);
      return;
    case Pattern::Checker:
      for (int i = 0; i < 8; i += 2) {
        const float a = 0.05f + i * kPi / 8, b = a + kPi / 8;
        Draw::ConvexPolygon(r, {OnSide(g, a, 0), OnSide(g, b, 0), OnSide(g, b, 1), OnSide(g, a, 1)}, dark);
      }
      return;
    case Pattern::Wave:
      for (int i = 0; i < 24; ++i) {
        const float a = 0.1f + (kPi - 0.2f) * i / 24, b = 0.1f + (kPi - 0.2f) * (i + 1) / 24;
        Draw::Line(r, OnSide(g, a, 0.5f + 0.3f * std::sin(a * 8)), OnSide(g, b, 0.5f + 0.3f * std::sin(b * 8)), h * 0.16f, white);
      }
      return;
    case Pattern::Zebra:
      for (int i = 0; i < 5; ++i) {
        const float a = 0.3f + i * 0.62f;
        Draw::Triangle(r, OnSide(g, a - 0.15f, 0), OnSide(g, a + 0.15f, 0), OnSide(g, a + 0.3f, 1), dark);
      }
      return;
    case Pattern::Sparkle:
      for (int i = 0; i < 4; ++i) {
        const Vec2 c = OnSide(g, 0.45f + i * 0.75f, 0.5f);
        const float q = h * 0.4f;
        Draw::ConvexPolygon(r, {{c.x, c.y - q}, {c.x + q * 0.3f, c.y}, {c.x, c.y + q}, {c.x - q * 0.3f, c.y}}, white);
      }
      return;
    case Pattern::Stitch: line(0.5f, h * 0.1f, white); return;
    case Pattern::Marble: line(0.3f, h * 0.08f, white); line(0.7f, h * 0.12f, white.WithAlpha(0.45f * alpha)); return;
    case Pattern::Sprinkles:
      for (int i = 0; i < 8; ++i) {
        const Vec2 c = OnSide(g, 0.3f + i * 0.36f, 0.3f + 0.4f * (i % 2));
        Draw::Line(r, {c.x - h * 0.15f, c.y - h * 0.1f}, {c.x + h * 0.15f, c.y + h * 0.1f}, h * 0.12f, Color{1, 1, 1, 0.9f * alpha});
      }
      return;
    default: break;
  }
  // Gloss has no case here: a plain glossy band is the look the other finishes are told apart
  // from.
  switch (f) {
    case Finish::Matte: line(1.f, h * 0.12f, base.Scaled(0.5f).WithAlpha(alpha)); break;
    case Finish::Metal:
      for (int i = 0; i < 7; ++i) {
        const float a = 0.4f + i * 0.4f;
        Draw::Line(r, OnSide(g, a, 0.05f), OnSide(g, a, 0.95f), R * 0.06f, Color{1, 1, 1, 0.55f * alpha});
      }
      break;
    case Finish::Glass: line(0.3f, h * 0.14f, Color{1, 1, 1, 0.8f * alpha}); break;
    case Finish::Pearl: line(0.25f, h * 0.3f, Color{1, 1, 1, 0.45f * alpha}); break;
    case Finish::Jelly:
      for (int i = 0; i < 5; ++i)
        Draw::Ellipse(r, OnSide(g, 0.4f + i * 0.58f, 0.4f + 0.2f * (i % 2)), {h * 0.22f, h * 0.22f}, Color{1, 1, 1, 0.85f * alpha}, 12);
      break;
    case Finish::Ceramic: line(0.82f, h * 0.22f, Color{1, 1, 1, 0.85f * alpha}); break;
    case Finish::Velvet:
      // The remainder runs 0, 2, 1, so the specks sit at depths 0.25, 0.75 and 0.5 in turn and
      // look scattered.
      for (int i = 0; i < 14; ++i) Draw::Ellipse(r, OnSide(g, 0.25f + i * 0.19f, 0.25f + 0.5f * ((i * 5) % 3) / 2.f), {h * 0.06f, h * 0.06f},
                                                Color{1, 1, 1, 0.35f * alpha}, 8);
      break;
    case Finish::Neon: line(0.15f, h * 0.16f, base.Shade(0.55f).WithAlpha(alpha)); break;
    default: break;
  }
}

// The last layer of the ring itself. Most finishes put the glint at the upper left, in line with
// the light DrawTop assumes.
void DrawHighlight(Renderer& r, const Ring& g, Finish f, Color base, float alpha) {
  const float R = g.R, k = g.k;
  const Vec2 hl{g.c.x - R * 0.5f, g.c.y - R * k * 0.45f};
  switch (f) {
    case Finish::Velvet:
      Draw::Ellipse(r, {g.c.x - R * 0.3f, g.c.y - R * k * 0.55f}, {R * 0.35f, R * k * 0.14f}, Color{1, 1, 1, 0.16f * alpha}, 20);
      break;
    case Finish::Metal:
    case Finish::Glass:
      Draw::Line(r, {hl.x - R * 0.18f, hl.y + R * k * 0.16f}, {hl.x + R * 0.22f, hl.y - R * k * 0.12f}, R * 0.09f,
                 Color{1, 1, 1, 0.85f * alpha});
      Draw::Ellipse(r, {g.c.x + R * 0.55f, g.c.y + R * k * 0.42f}, {R * 0.06f, R * k * 0.06f}, Color{1, 1, 1, 0.7f * alpha}, 10);
      break;
    case Finish::Jelly:
      Draw::Ellipse(r, hl, {R * 0.3f, R * k * 0.2f}, Color{1, 1, 1, 0.6f * alpha}, 18);
      Draw::Ellipse(r, {hl.x + R * 0.28f, hl.y - R * k * 0.08f}, {R * 0.07f, R * k * 0.07f}, Color{1, 1, 1, 0.8f * alpha}, 10);
      break;
    case Finish::Neon:
      // The coloured glow goes down first and the narrower white core over it; in the other order
      // the core would be hidden.
      OutlineBand(r, g, 0.98f, 0.8f, base.Shade(0.45f).WithAlpha(alpha));
      OutlineBand(r, g, 0.92f, 0.86f, Color{1, 1, 1, 0.8f * alpha});
      break;
    case Finish::Matte:
      OutlineBand(r, g, 1.0f, 0.95f, base.Scaled(0.5f).WithAlpha(alpha));
      break;
    case Finish::Ceramic:
      OutlineBand(r, g, 0.99f, 0.93f, Color{1, 1, 1, 0.75f * alpha});
      Draw::Ellipse(r, hl, {R * 0.22f, R * k * 0.13f}, Color{1, 1, 1, 0.45f * alpha}, 16);
      break;
    default:
      Draw::Ellipse(r, hl, {R * 0.26f, R * k * 0.16f}, Color{1, 1, 1, 0.38f * alpha}, 16);
      break;
  }
  (void)base;
}
}  // namespace

namespace HopArt {
// Returns a pointer to static text, so the caller has nothing to free. A type outside the table
// gives the same question mark a hidden ring wears. Raising kHopColorCount means adding a string
// here too, since unfilled entries would be null.
const char* SymbolFor(TypeHop type) {
  // Shapes that read at a glance and differ in outline, not only in detail.
  static const char* kSymbols[kHopColorCount] = {"\u25CF", "\u2248", "\u25B2", "\u25A0", "\u2726", "\u271A",
                                                 "\u2665", "\u25C6", "\u2605", "\u273F", "\u2716", "\u2600"};
  int i = static_cast<int>(type);
  return (i >= 0 && i < kHopColorCount) ? kSymbols[i] : "?";
}

// Later calls cover earlier ones, so their order is part of the picture. A ring with hiddenLook is
// grey with a question mark at fill 0, partly coloured in between, and wears its full skin again
// from fill 1.
void Draw(Renderer& r, const HopDrawParams& p, const Material& m, TypeHop type) {
  const Skin s = SkinFor(p.skin);
  const Vec2 c = p.center;
  const float R = p.radius, k = p.squash, h = p.thickness;
  const Color grey = Color::Hex(0x9AA0A8);
  const bool hidden = m.hiddenLook;
  // Without hiddenLook the stored fill is ignored and the ring counts as complete.
  const float fill = hidden ? m.fill : 1.f;
  Color base = (hidden && fill < 1) ? grey : m.color;
  const Ring g{c, R, k, h, s.shape};
  const float al = p.alpha;

  // Hugs the lower rim: lower down it would dim the band of the ring beneath.
  if (p.shadow) Draw::Ellipse(r, {c.x, c.y + h + R * k * 0.06f}, {R * 1.08f, R * k * 1.0f}, Color{0, 0, 0, 0.22f * al}, 32);
  // The neon glow must come before the side so that it stays behind the ring. It waits for
  // hiddenLook to clear, not just for the fill to reach 1.
  if (s.finish == Finish::Neon && !hidden)
    Draw::Ellipse(r, {c.x, c.y + h * 0.5f}, {R * 1.16f, R * k * 1.2f + h * 0.5f}, base.WithAlpha(0.28f * al), 36);

  // Side, with a groove for the double ring.
  // The grey side sits a little darker, apart from the sky blue's.
  Color side = (hidden && fill < 1) ? grey.Scaled(0.74f) : SideColor(base, s.finish == Finish::Velvet);
  DrawSide(r, g, side, al);
  // Marks would give the skin's colour away or clash with the grey, so they wait until the reveal
  // is complete.
  if (!hidden || fill >= 1) DrawSideMarks(r, g, s.finish, s.pattern, base, al);
  if (s.shape == Shape::Double) OutlineBand(r, g, 1.0f, 0.985f, side.Scaled(0.7f).WithAlpha(al), h * 0.5f);
  DrawTop(r, g, s.hole, base, s.finish, al);

  // Has to come before the hole, because the fill covers the whole ellipse and the hole is then
  // painted back over it.
  if (hidden && fill > 0 && fill < 1) {
    // The reveal fills the real colour in from the bottom up.
    Draw::EllipseFillFromBottom(r, c, {R, R * k}, fill, m.color.WithAlpha(al), 40);
    // The side fills in step with the face: with h = 20 and fill = 0.25 the rectangle starts 15
    // pixels down and is 5 high.
    Draw::Rectangle(r, {c.x - R, c.y + h * (1 - fill), 2 * R, h * fill}, SideColor(m.color, false).WithAlpha(al));
  }
  if (!hidden || fill >= 1) DrawPattern(r, g, s.pattern, base, al);
  if (s.shape == Shape::Double && (!hidden || fill >= 1)) OutlineBand(r, g, 0.72f, 0.66f, base.Scaled(0.75f).WithAlpha(al));

  // Hole with the post showing through, and its inner shadow.
  const Vec2 hole{R * s.hole, R * s.hole * k};
  Draw::Ellipse(r, c, {hole.x * 1.12f, hole.y * 1.25f}, base.Scaled(0.55f).WithAlpha(al), 24);
  // Shifting the post-coloured ellipse down leaves a wide dark crescent at the top, about 0.4 of
  // the hole's height radius against 0.1 at the bottom, which reads as depth.
  Draw::Ellipse(r, {c.x, c.y + hole.y * 0.15f}, hole, p.postColor.Shade(-0.08f).WithAlpha(al), 24);

  if (!hidden || fill >= 1) DrawHighlight(r, g, s.finish, base, al);
  else Draw::Ellipse(r, {c.x - R * 0.48f, c.y - R * k * 0.42f}, {R * 0.26f, R * k * 0.16f}, Color{1, 1, 1, 0.3f * al}, 16);

  // The question mark and the colour symbol share one place, so only one is drawn. The mark fades
  // as the colour rises, and the symbol can appear only once the fill reaches 1.
  if (hidden && fill < 1) {
    // On the front of the side band, the part a ring on top leaves in view.
    TextStyle q;
    // The radius sets a floor for thin sides: with R = 40 and h = 8 the size is 12, not 8.8.
    q.size = std::max(h * 1.1f, R * 0.3f);
    q.bold = true;
    q.color = Color{1, 1, 1, 0.9f * al * (1 - fill)};
    q.outline = Color{0.25f, 0.27f, 0.3f, 0.45f * al * (1 - fill)};
    q.outlineWidth = 1.5f;
    r.DrawText("?", {c.x, c.y + R * k + h * 0.5f}, q);
  } else if (p.symbol) {
    TextStyle st;
    // On the front of the ring's side: the part that stays in view when
    // another ring sits on top.
    st.size = std::max(h * 1.15f, R * 0.3f);
    st.bold = true;
    st.color = Color{1, 1, 1, 0.97f * al};
    st.outline = Color{0, 0, 0, 0.7f * al};
    st.outlineWidth = 1.5f;
    r.DrawText(SymbolFor(type), {c.x, c.y + R * k + h * 0.5f}, st);
  }
}

namespace {
// Rounds each channel to 8 bits, red highest and alpha lowest, so 0.5 becomes 128. Colours closer
// than one such step share a key.
uint32_t Packed(Color c) {
  auto b = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
  return b(c.r) << 24 | b(c.g) << 16 | b(c.b) << 8 | b(c.a);
}
// Sizes snap to quarter pixels so a board's rings share their pictures.
float Snap(float v) { return std::round(v * 4.f) / 4.f; }
}  // namespace

// Created on the first call and shared by all rings; 6u << 20 is 6 MB.
SpriteCache& RingCache() {
  // A 14-stick board of twelve colours in one skin is about 1 MB; room for
  // the skins and sizes a session passes through.
  static SpriteCache cache(6u << 20);
  return cache;
}

void DrawCached(Renderer& r, const HopDrawParams& p, const Material& m, TypeHop type) {
  // A reveal changes the picture from frame to frame, so storing it would fill the cache with
  // pictures used once.
  const bool revealing = m.hiddenLook && m.fill > 0 && m.fill < 1;
  // The key below holds neither alpha nor fill, so fading and revealing rings must leave here.
  if (p.alpha < 0.999f || revealing) return Draw(r, p, m, type);
  SpriteCache& cache = RingCache();
  HopDrawParams local = p;
  // Snapping comes before the size and the key are built, so radii 39.9 and 40.1 both become 40
  // and share one picture.
  local.radius = Snap(p.radius);
  local.thickness = Snap(p.thickness);
  const float R = local.radius, k = p.squash, h = local.thickness;
  // Room for what reaches past the outline, such as the neon glow at 1.16 R. With R = 40 the
  // padding is 12 and the picture 112 wide, leaving 56 pixels either side of the centre.
  const float pad = std::max(2.f, R * 0.3f);
  // From the top face's upper edge to the bottom of the shadow.
  const Vec2 size{std::ceil(2 * R * 1.1f + 2 * pad), std::ceil(R * k * 2.3f + h + 2 * pad)};
  // From here the ring is placed in the picture's own coordinates; p.center is needed again only
  // for the copy.
  local.center = {size.x / 2, pad + R * k};
  const std::string key = PictureKey("ring")
                               .Int(p.skin)
                               .Int(static_cast<int32_t>(Packed(m.color)))
                               .Int(static_cast<int32_t>(Packed(m.emissionColor)))
                               .Int((m.hiddenLook ? 1 : 0) | (p.symbol ? 2 : 0) | (p.shadow ? 4 : 0))
                               .Int(static_cast<int>(type))
                               .Fixed(R, 100)
                               .Fixed(h, 100)
                               .Fixed(k, 1000)
                               .Int(static_cast<int32_t>(Packed(p.postColor)))
                               .Take();
  // Whole pixels, so the finished picture is not copied to a position between them.
  const Vec2 at{std::round(p.center.x - local.center.x), std::round(p.center.y - local.center.y)};
  // When the cache reports failure the ring is painted straight to the screen, with the caller's
  // unsnapped values.
  if (!cache.Draw(r, key, size, at, [&](Renderer& target) { Draw(target, local, m, type); })) Draw(r, p, m, type);
}

// Painted from the bottom ring up so that each one overlaps the one before. It calls Draw
// directly, so icons take no room in the ring cache.
void DrawSkinIcon(Renderer& r, Rect box, int skin, float alpha) {
  // Three stacked rings of different colours show the material at a glance.
  const TypeHop types[3] = {TypeHop::BLUE2, TypeHop::YELLOW, TypeHop::RED};
  const unsigned hex[3] = {0x1F7FE0, 0xFFD43B, 0xE8403A};
  float R = std::min(box.w, box.h) * 0.36f;
  for (int i = 0; i < 3; ++i) {
    HopDrawParams p;
    p.radius = R;
    p.squash = 0.55f;
    p.thickness = R * 0.42f;
    // Each ring sits half a radius higher, a little more than its own thickness of 0.42 R. In a
    // 100 pixel box R is 36 and the centres are at 67.2, 49.2 and 31.2.
    p.center = {box.x + box.w * 0.5f, box.y + box.h * 0.78f - i * R * 0.5f - R * 0.3f};
    p.skin = skin;
    p.alpha = alpha;
    Material m;
    m.color = Color::Hex(hex[i]);
    Draw(r, p, m, types[i]);
  }
}
}  // namespace HopArt
