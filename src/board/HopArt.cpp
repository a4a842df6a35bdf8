#include "board/HopArt.hpp"

#include <algorithm>
#include <cmath>

#include "engine/draw.hpp"

namespace {
enum class Pattern { None, Stripes, Dots, Bands, Facets, Glow, Checker, Wave, Sparkle };

struct Skin {
  Pattern pattern;
  float gloss;     // highlight strength
  float hole;      // inner radius / outer radius
  float sideDark;  // how dark the side is
};

// 9 patterns x 3 shapes = 27 skins.
Skin SkinFor(int skin) {
  static constexpr Pattern kPatterns[9] = {Pattern::None,  Pattern::Stripes, Pattern::Dots,
                                           Pattern::Bands, Pattern::Facets,  Pattern::Glow,
                                           Pattern::Checker, Pattern::Wave,  Pattern::Sparkle};
  skin = std::clamp(skin, 0, kSkinCount - 1);
  Skin s;
  s.pattern = kPatterns[skin % 9];
  int shape = skin / 9;
  s.gloss = shape == 0 ? 0.45f : shape == 1 ? 0.75f : 0.2f;
  s.hole = shape == 0 ? 0.36f : shape == 1 ? 0.28f : 0.44f;
  s.sideDark = shape == 2 ? -0.45f : -0.32f;
  return s;
}

void DrawPattern(Renderer& r, const HopDrawParams& p, const Skin& s, Color base) {
  const Vec2 c = p.center;
  const float R = p.radius, k = p.squash;
  Color light = Color{1, 1, 1, 0.28f * p.alpha};
  Color dark = base.Shade(-0.35f).WithAlpha(0.55f * p.alpha);
  switch (s.pattern) {
    case Pattern::None: break;
    case Pattern::Stripes:
      for (int i = -2; i <= 2; ++i) {
        float x = c.x + i * R * 0.34f;
        Draw::Line(r, {x - R * 0.12f, c.y - R * k * 0.75f}, {x + R * 0.12f, c.y + R * k * 0.75f}, R * 0.1f, light);
      }
      break;
    case Pattern::Dots:
      for (int i = 0; i < 8; ++i) {
        float a = i * 0.785398f;
        Draw::Ellipse(r, {c.x + std::cos(a) * R * 0.68f, c.y + std::sin(a) * R * k * 0.68f}, {R * 0.09f, R * 0.09f * k}, light, 12);
      }
      break;
    case Pattern::Bands:
      Draw::EllipseRing(r, c, {R * 0.86f, R * k * 0.86f}, {R * 0.74f, R * k * 0.74f}, dark);
      Draw::EllipseRing(r, c, {R * 0.62f, R * k * 0.62f}, {R * 0.54f, R * k * 0.54f}, light);
      break;
    case Pattern::Facets:
      for (int i = 0; i < 6; ++i) {
        float a = i * 1.0472f, b = a + 1.0472f;
        Vec2 o1{c.x + std::cos(a) * R, c.y + std::sin(a) * R * k};
        Vec2 o2{c.x + std::cos(b) * R, c.y + std::sin(b) * R * k};
        Draw::Triangle(r, o1, o2, c, (i % 2) ? light : base.Shade(-0.12f).WithAlpha(0.5f * p.alpha));
      }
      break;
    case Pattern::Glow:
      Draw::EllipseRing(r, c, {R * 1.08f, R * k * 1.08f}, {R, R * k}, base.Shade(0.4f).WithAlpha(0.5f * p.alpha));
      Draw::EllipseRing(r, c, {R * 0.92f, R * k * 0.92f}, {R * 0.84f, R * k * 0.84f}, Color{1, 1, 1, 0.35f * p.alpha});
      break;
    case Pattern::Checker:
      for (int i = 0; i < 12; i += 2) {
        float a = i * 0.5236f, b = a + 0.5236f;
        Draw::ConvexPolygon(r,
                            {{c.x + std::cos(a) * R * 0.5f, c.y + std::sin(a) * R * k * 0.5f},
                             {c.x + std::cos(a) * R * 0.95f, c.y + std::sin(a) * R * k * 0.95f},
                             {c.x + std::cos(b) * R * 0.95f, c.y + std::sin(b) * R * k * 0.95f},
                             {c.x + std::cos(b) * R * 0.5f, c.y + std::sin(b) * R * k * 0.5f}},
                            dark);
      }
      break;
    case Pattern::Wave:
      for (int i = 0; i < 16; ++i) {
        float a = i * 0.3927f, b = a + 0.3927f;
        float ra = R * (0.72f + 0.08f * std::sin(a * 4)), rb = R * (0.72f + 0.08f * std::sin(b * 4));
        Draw::Line(r, {c.x + std::cos(a) * ra, c.y + std::sin(a) * ra * k}, {c.x + std::cos(b) * rb, c.y + std::sin(b) * rb * k},
                   R * 0.07f, light);
      }
      break;
    case Pattern::Sparkle:
      for (int i = 0; i < 3; ++i) {
        Vec2 s{c.x + (i - 1) * R * 0.55f, c.y + ((i % 2) ? 0.35f : -0.45f) * R * k};
        float q = R * 0.14f;
        Draw::ConvexPolygon(r, {{s.x, s.y - q}, {s.x + q * 0.3f, s.y}, {s.x, s.y + q}, {s.x - q * 0.3f, s.y}}, Color{1, 1, 1, 0.7f * p.alpha});
        Draw::ConvexPolygon(r, {{s.x - q, s.y}, {s.x, s.y - q * 0.3f}, {s.x + q, s.y}, {s.x, s.y + q * 0.3f}}, Color{1, 1, 1, 0.7f * p.alpha});
      }
      break;
  }
}
}  // namespace

namespace HopArt {
const char* SymbolFor(TypeHop type) {
  // Shapes that read at a glance and differ in outline, not only in detail.
  static const char* kSymbols[kHopColorCount] = {"\u25CF", "\u2248", "\u25B2", "\u25A0", "\u2726", "\u271A",
                                                 "\u2665", "\u25C6", "\u2605", "\u273F", "\u2716", "\u2600"};
  int i = static_cast<int>(type);
  return (i >= 0 && i < kHopColorCount) ? kSymbols[i] : "?";
}

void Draw(Renderer& r, const HopDrawParams& p, const Material& m, TypeHop type) {
  const Skin s = SkinFor(p.skin);
  const Vec2 c = p.center;
  const float R = p.radius, k = p.squash, h = p.thickness;
  const Vec2 radii{R, R * k};
  const Color grey = Color::Hex(0x9AA0A8);
  const bool hidden = m.hiddenLook;
  const float fill = hidden ? m.fill : 1.f;
  Color base = (hidden && fill <= 0) ? grey : m.color;
  if (hidden && fill < 1) base = grey;
  auto A = [&](Color col) { return col.WithAlpha(col.a * p.alpha); };

  if (p.shadow) Draw::Ellipse(r, {c.x, c.y + h + R * k * 0.25f}, {R * 1.08f, R * k * 1.0f}, Color{0, 0, 0, 0.22f * p.alpha}, 32);

  // Side of the ring: bottom ellipse plus the band between the two faces.
  Color side = base.Shade(s.sideDark);
  Draw::Ellipse(r, {c.x, c.y + h}, radii, A(side.Shade(-0.15f)), 40);
  Draw::GradientRect(r, {c.x - R, c.y, 2 * R, h}, A(side.Shade(0.1f)), A(side.Shade(-0.1f)));
  // Top face.
  Draw::GradientEllipse(r, c, radii, A(base.Shade(0.12f)), A(base.Shade(-0.08f)), 40);

  if (hidden && fill > 0 && fill < 1) {
    // The reveal fills the real colour in from the bottom up.
    Draw::EllipseFillFromBottom(r, c, radii, fill, A(m.color), 40);
    Draw::Rectangle(r, {c.x - R, c.y + h * (1 - fill), 2 * R, h * fill}, A(m.color.Shade(s.sideDark)));
  }
  if (!hidden || fill >= 1) DrawPattern(r, p, s, base);

  // Hole with the post showing through, and its inner shadow.
  const Vec2 hole{R * s.hole, R * s.hole * k};
  Draw::Ellipse(r, c, {hole.x * 1.12f, hole.y * 1.25f}, A(base.Shade(-0.4f)), 24);
  Draw::Ellipse(r, {c.x, c.y + hole.y * 0.15f}, hole, A(p.postColor.Shade(-0.08f)), 24);

  // Highlight on the upper left.
  Draw::Ellipse(r, {c.x - R * 0.48f, c.y - R * k * 0.42f}, {R * 0.26f, R * k * 0.16f}, Color{1, 1, 1, s.gloss * p.alpha * 0.8f}, 16);

  if (hidden && fill < 1) {
    TextStyle q;
    q.size = R * 0.9f;
    q.bold = true;
    q.color = Color{1, 1, 1, 0.85f * p.alpha * (1 - fill)};
    r.DrawText("?", {c.x, c.y + R * k * 0.62f}, q);
  } else if (p.symbol) {
    TextStyle st;
    st.size = R * 0.62f;
    st.bold = true;
    st.color = Color{1, 1, 1, 0.95f * p.alpha};
    st.outline = Color{0, 0, 0, 0.55f * p.alpha};
    st.outlineWidth = 1.5f;
    r.DrawText(SymbolFor(type), {c.x, c.y + R * k * 0.66f}, st);
  }
}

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
    p.center = {box.x + box.w * 0.5f, box.y + box.h * 0.78f - i * R * 0.5f - R * 0.3f};
    p.skin = skin;
    p.alpha = alpha;
    Material m;
    m.color = Color::Hex(hex[i]);
    Draw(r, p, m, types[i]);
  }
}
}  // namespace HopArt
