/*
 * Draws a filled shape or a callback sprite, with an optional shadow beneath and outline on top,
 * and decides whether a tap lands on the shape. Draw turns the corner radius into pixels and first
 * offers the job to DrawCached, which keeps the finished look as a picture in a cache shared
 * between images. Sprites, partly filled shapes, plain rectangles and sizes that have just changed
 * are refused there and go through DrawShadow, DrawBody and DrawOutline directly. The same three
 * paint the cached picture, so a change to one of them shows on both paths.
 */
#include "engine/ui/image.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/draw.hpp"
#include "engine/picture_key.hpp"
#include "engine/sprite_cache.hpp"
#include "engine/time.hpp"

namespace {
constexpr float kPi = 3.14159265358979f;

Rect Inset(Rect r, float d) { return {r.x + d, r.y + d, r.w - 2 * d, r.h - 2 * d}; }
std::optional<Rect> Shifted(std::optional<Rect> r, Vec2 by) {
  if (r) r = Rect{r->x + by.x, r->y + by.y, r->w, r->h};
  return r;
}

// No clip in `b` means no limit, so `a` comes back whole. Rectangles that don't meet give a size
// of zero, not a negative one.
std::optional<Rect> Intersect(const Rect& a, const std::optional<Rect>& b) {
  if (!b) return a;
  const float x0 = std::max(a.x, b->x), y0 = std::max(a.y, b->y);
  const float x1 = std::min(a.x + a.w, b->x + b->w), y1 = std::min(a.y + a.h, b->y + b->h);
  return Rect{x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// Rounded outline with a fixed point count, so two of them can be stitched into a ring.
std::vector<Vec2> RoundedPoints(Rect rect, float radius, int perCorner) {
  // Beyond half the short side the corner centres would cross over and the outline would fold.
  radius = std::clamp(radius, 0.f, std::min(rect.w, rect.h) * 0.5f);
  const Vec2 c[4] = {{rect.x + rect.w - radius, rect.y + radius},
                     {rect.x + rect.w - radius, rect.y + rect.h - radius},
                     {rect.x + radius, rect.y + rect.h - radius},
                     {rect.x + radius, rect.y + radius}};
  std::vector<Vec2> pts;
  pts.reserve(4 * (perCorner + 1));
  // The corners go clockwise on screen from the top right, y pointing down: the first arc runs
  // from -90 to 0 degrees, the next from 0 to 90. Each gives perCorner + 1 points even at radius
  // 0, where they fall together on the corner.
  for (int k = 0; k < 4; ++k) {
    const float start = -kPi / 2 + k * kPi / 2;
    for (int i = 0; i <= perCorner; ++i) {
      const float a = start + (kPi / 2) * i / perCorner;
      pts.push_back({c[k].x + std::cos(a) * radius, c[k].y + std::sin(a) * radius});
    }
  }
  return pts;
}

// Joins two outlines into a band, two triangles per point, the last point wrapping round to the
// first. Vertices alternate: outer point i is at 2i, its inner partner at 2i + 1. Outlines of
// different lengths can't be paired and draw nothing.
void Ring(Renderer& r, const std::vector<Vec2>& outer, const std::vector<Vec2>& inner, Color col) {
  const int n = static_cast<int>(outer.size());
  if (n < 3 || inner.size() != outer.size()) return;
  std::vector<Vertex> v;
  std::vector<int> idx;
  v.reserve(2 * n);
  idx.reserve(6 * n);
  for (int i = 0; i < n; ++i) {
    v.push_back({outer[i], col});
    v.push_back({inner[i], col});
  }
  for (int i = 0; i < n; ++i) {
    const int o0 = 2 * i, i0 = o0 + 1, o1 = 2 * ((i + 1) % n), i1 = o1 + 1;
    idx.insert(idx.end(), {o0, o1, i0, i0, o1, i1});
  }
  r.Geometry(v, idx);
}

// Where a ray from the rect's centre at angle `a` leaves the rect.
Vec2 RectEdge(const Rect& rect, float a) {
  const Vec2 c = rect.Center();
  const float dx = std::cos(a), dy = std::sin(a);
  const float hw = rect.w * 0.5f, hh = rect.h * 0.5f;
  // Distance along the ray to the left or right side, then to the top or bottom; the nearer one is
  // the edge. A ray parallel to a pair of sides gets a huge distance instead of a division by
  // nearly zero.
  const float tx = std::abs(dx) > 1e-6f ? hw / std::abs(dx) : 1e30f;
  const float ty = std::abs(dy) > 1e-6f ? hh / std::abs(dy) : 1e30f;
  const float t = std::min(tx, ty);
  return {c.x + dx * t, c.y + dy * t};
}
}  // namespace

// SetRounded, SetGradient and SetSprite each overwrite `type`, so the last one called decides the
// shape; SetShadow and SetOutline leave it alone and can be chained in any order.
Image& Image::SetRounded(float radius) {
  type = ImageType::Rounded;
  cornerRadius = radius;
  return *this;
}
Image& Image::SetGradient(Color top, Color bottom, float radius) {
  type = ImageType::VerticalGradient;
  color = top;
  gradientBottom = bottom;
  cornerRadius = radius;
  return *this;
}
// With an empty function the body draws nothing, though a shadow still appears, as a plain
// rectangle.
Image& Image::SetSprite(SpriteFn fn) {
  type = ImageType::Sprite;
  sprite = std::move(fn);
  return *this;
}
Image& Image::SetShadow(Vec2 offset, Color c, float blur) {
  shadow = true;
  shadowOffset = offset;
  shadowColor = c;
  shadowBlur = blur;
  return *this;
}
// There is no separate switch: a width of 0 or a fully transparent colour means no outline.
Image& Image::SetOutline(float width, Color c) {
  outlineWidth = width;
  outlineColor = c;
  return *this;
}

void Image::DrawShape(Renderer& r, Rect rect, float radius, Color top, Color bottom) const {
  // The innermost shadow layer is smaller than the shape, so a small shape with a wide blur can
  // arrive here with no size left.
  if (rect.w <= 0 || rect.h <= 0) return;
  switch (type) {
    case ImageType::Circle: {
      const float rad = std::min(rect.w, rect.h) * 0.5f;
      return Draw::GradientEllipse(r, rect.Center(), {rad, rad}, top, bottom, 48);
    }
    case ImageType::Ellipse:
      return Draw::GradientEllipse(r, rect.Center(), {rect.w * 0.5f, rect.h * 0.5f}, top, bottom, 48);
    case ImageType::Rounded:
    case ImageType::VerticalGradient:
      if (radius > 0.5f) return Draw::RoundedGradientRect(r, rect, radius, top, bottom);
      return Draw::GradientRect(r, rect, top, bottom);
    case ImageType::Solid:
    case ImageType::Sprite:
      return Draw::GradientRect(r, rect, top, bottom);
  }
}

void Image::DrawShadow(Renderer& r, const UIDrawArgs& args, float radius) const {
  Rect base = args.rect;
  base.x += args.Px(shadowOffset.x);
  base.y += args.Px(shadowOffset.y);
  const float blur = args.Px(shadowBlur);
  if (blur < 1) {
    Color c = Final(shadowColor, args.alpha);
    return DrawShape(r, base, radius, c, c);
  }
  // Stacked translucent layers, widest first: dense in the middle, fading out.
  constexpr int kLayers = 4;
  Color c = Final(shadowColor, args.alpha / kLayers);
  for (int i = 0; i < kLayers; ++i) {
    // With a blur of 8 pixels the layers grow by 4, 2, 0 and -2 on each side, so the soft edge is
    // centred on the shape's own edge. The corner radius grows along to keep the layers' outlines
    // parallel.
    const float grow = blur * (1 - static_cast<float>(i) / kLayers) - blur * 0.5f;
    DrawShape(r, Inset(base, -grow), std::max(0.f, radius + grow), c, c);
  }
}

void Image::DrawBody(Renderer& r, const UIDrawArgs& args, float radius) const {
  const Color top = Final(color, args.alpha);
  // The other types get the same colour twice, so DrawShape and the pie below treat each body as a
  // gradient.
  const Color bottom = type == ImageType::VerticalGradient ? Final(gradientBottom, args.alpha) : top;
  const float fill = std::clamp(fillAmount, 0.f, 1.f);
  if (fill <= 0) return;
  const Rect& rect = args.rect;
  if (fill < 1 && fillMethod == FillMethod::Horizontal) {
    // The clip cuts any shape (and any sprite) cleanly at the fill edge.
    r.SetClip(Intersect(Rect{rect.x, rect.y, rect.w * fill, rect.h}, args.clip));
  }
  if (fill < 1 && fillMethod == FillMethod::Radial360 && type != ImageType::Sprite) {
    // Pie from the centre; rectangles follow the edge (corners are cut square).
    const bool round = type == ImageType::Circle || type == ImageType::Ellipse;
    const float rad = std::min(rect.w, rect.h) * 0.5f;
    const Vec2 radii = type == ImageType::Circle ? Vec2{rad, rad} : Vec2{rect.w * 0.5f, rect.h * 0.5f};
    const float a0 = -kPi / 2, a1 = a0 + 2 * kPi * fill;
    std::vector<float> angles;
    // A full turn would take 48 steps, so a quarter fill takes 12; at least 2 keep a thin slice
    // drawable.
    const int steps = std::max(2, static_cast<int>(48 * fill));
    for (int i = 0; i <= steps; ++i) angles.push_back(a0 + (a1 - a0) * i / steps);
    if (!round) {
      // Angles from the centre to the corners, top right, bottom right, bottom left, top left.
      // Each one inside the sweep becomes a point of its own, or the triangle spanning it would
      // slice the corner off. They are added at the end, hence the sort: the fan needs its angles
      // in order.
      const float cw = std::atan2(rect.h, rect.w);
      for (float corner : {-cw, cw, kPi - cw, kPi + cw})
        if (corner > a0 && corner < a1) angles.push_back(corner);
      std::sort(angles.begin(), angles.end());
    }
    const Vec2 c = rect.Center();
    auto colourAt = [&](Vec2 p) { return Lerp(top, bottom, rect.h > 0 ? (p.y - rect.y) / rect.h : 0.5f); };
    std::vector<Vertex> v{{c, colourAt(c)}};
    std::vector<int> idx;
    for (float a : angles) {
      Vec2 p = round ? Vec2{c.x + std::cos(a) * radii.x, c.y + std::sin(a) * radii.y} : RectEdge(rect, a);
      v.push_back({p, colourAt(p)});
    }
    // A fan: vertex 0 is the centre, and each neighbouring pair of edge points closes one triangle
    // with it.
    for (int i = 1; i + 1 < static_cast<int>(v.size()); ++i) idx.insert(idx.end(), {0, i, i + 1});
    r.Geometry(v, idx);
    return;
  }
  if (type == ImageType::Sprite) {
    // A sprite receives only the combined alpha; the red, green and blue of `color` and `tint`
    // don't reach it.
    if (sprite) sprite(r, rect, std::clamp(color.a * tint.a * args.alpha, 0.f, 1.f));
  } else {
    DrawShape(r, rect, radius, top, bottom);
  }
  // Puts the element's own clip back, or none, so that the outline drawn next isn't cut at the
  // fill edge.
  if (fill < 1 && fillMethod == FillMethod::Horizontal) r.SetClip(args.clip);
}

void Image::DrawOutline(Renderer& r, const UIDrawArgs& args, float radius) const {
  // Wider than half the short side, the inner edge would turn inside out.
  const float w = std::min(args.Px(outlineWidth), std::min(args.rect.w, args.rect.h) * 0.5f);
  if (w <= 0) return;
  const Color c = Final(outlineColor, args.alpha);
  const Rect& rect = args.rect;
  if (type == ImageType::Circle || type == ImageType::Ellipse) {
    const float rad = std::min(rect.w, rect.h) * 0.5f;
    const Vec2 outer = type == ImageType::Circle ? Vec2{rad, rad} : Vec2{rect.w * 0.5f, rect.h * 0.5f};
    return Draw::EllipseRing(r, rect.Center(), outer, {outer.x - w, outer.y - w}, c, 48);
  }
  const float rad = HasCorners() ? radius : 0;
  const int perCorner = rad > 24 ? 10 : (rad > 0.5f ? 6 : 1);
  // Both outlines must use the same perCorner, as Ring refuses unequal ones. Taking the width off
  // the inner radius keeps the band even round the corners: radius 20 and width 4 give an inner
  // radius of 16.
  Ring(r, RoundedPoints(rect, rad, perCorner), RoundedPoints(Inset(rect, w), std::max(0.f, rad - w), perCorner), c);
}

SpriteCache& Image::ShapeCache() {
  // Panels, buttons and cells of the screens a player moves between; the
  // full-screen dims and popup bodies are the large ones.
  static SpriteCache cache(16u << 20);
  return cache;
}

std::optional<Rect> Image::OpaqueCore(Rect rect, Vec2 pixelScale, float alpha) const {
  const bool filled = type == ImageType::Solid || HasCorners();
  // One see-through condition is enough to give up: a shape with curved sides or a sprite, a
  // partial fill, or a group, colour or tint alpha below 1.
  if (!filled || fillAmount < 1 || alpha < 1 || rect.w <= 0 || rect.h <= 0) return std::nullopt;
  if (Final(color, 1).a < 1 || (type == ImageType::VerticalGradient && Final(gradientBottom, 1).a < 1)) return std::nullopt;
  const float half = std::min(rect.w, rect.h) * 0.5f;
  const float radius = HasCorners() ? std::clamp(cornerRadius * std::min(pixelScale.x, pixelScale.y), 0.f, half) : 0;
  // A corner's arc at 45 degrees lies 0.29 of its radius in from both edges;
  // one more pixel for its straight segments and the rasteriser's edge.
  const float in = std::ceil(radius * 0.3f) + 1;
  // Radius 24 on 100 by 60 pixels gives an inset of 8 + 1 = 9 and a core of 82 by 42. A shape too
  // small to leave one has none.
  if (2 * in >= rect.w || 2 * in >= rect.h) return std::nullopt;
  return Rect{rect.x + in, rect.y + in, rect.w - 2 * in, rect.h - 2 * in};
}

bool Image::DrawCached(Renderer& r, const UIDrawArgs& args, float radius) {
  if (type == ImageType::Sprite || fillAmount < 1) return false;
  const bool blurred = shadow && shadowColor.a > 0 && shadowBlur > 0;
  const bool outlined = outlineWidth > 0 && outlineColor.a > 0;
  // Plain rectangles are two triangles: a copy would cost as much.
  const bool costly = radius > 0.5f || type == ImageType::Circle || type == ImageType::Ellipse || blurred || outlined;
  const Rect& rect = args.rect;
  if (!costly || rect.w < 1 || rect.h < 1) return false;
  // A size that changes every frame (a popup scaling in) is drawn directly.
  // A frame may draw it twice (fingerprinted, then for real): steady is the
  // same size as in the frame before, not as in the draw before.
  if (sizeFrame_ != Time::frameCount) {
    // Only the first draw of a frame moves the last size back, so a second draw compares with the
    // same earlier frame. A shape going from 200 to 210 pixels wide is drawn directly in that
    // frame and cached in the next one if it stays at 210. The starting -1 makes the very first
    // frame a direct one.
    beforeW_ = lastW_;
    beforeH_ = lastH_;
    sizeFrame_ = Time::frameCount;
  }
  lastW_ = rect.w;
  lastH_ = rect.h;
  if (rect.w != beforeW_ || rect.h != beforeH_) return false;
  // Room on each side for the shadow whichever way it is offset: 8 pixels down with no blur gives
  // 8 + 2 = 10.
  const float margin = std::ceil((shadow ? std::abs(args.Px(shadowOffset.x)) + std::abs(args.Px(shadowOffset.y)) +
                                               args.Px(shadowBlur)
                                         : 0) +
                                 2);
  // The tint is worked into the colours, so a pressed button has a key of its own. Anything that
  // changes the painted pixels must go into the key, or two looks would share one picture.
  // Position and group alpha stay out because they are applied when copying, which lets a moving
  // or fading panel reuse its picture.
  const Color body = Final(color, 1), bottom = Final(gradientBottom, 1);
  const Color shade = Final(shadowColor, 1), line = Final(outlineColor, 1);
  PictureKey built("img");
  built.Int(static_cast<int>(type)).Fixed(rect.w, 100).Fixed(rect.h, 100).Fixed(radius, 100);
  built.Colour(body, 1000).Colour(bottom, 1000).Int(shadow ? 1 : 0);
  built.Fixed(args.Px(shadowOffset.x), 100).Fixed(args.Px(shadowOffset.y), 100).Fixed(args.Px(shadowBlur), 100);
  built.Colour(shade, 1000).Fixed(args.Px(outlineWidth), 100).Colour(line, 1000);
  const std::string key = built.Take();
  // The picture has its own coordinates, with the shape at (margin, margin). It is painted at
  // alpha 1, since the group alpha is handed to the cache below and would otherwise count twice;
  // the clip is in screen pixels and doesn't fit here.
  UIDrawArgs local = args;
  local.rect = {margin, margin, rect.w, rect.h};
  local.alpha = 1;
  local.clip.reset();
  SpriteCache& cache = ShapeCache();
  return cache.Draw(
      r, key, {rect.w + 2 * margin, rect.h + 2 * margin}, {rect.x - margin, rect.y - margin},
      [&](Renderer& target) {
        if (shadow && shadowColor.a > 0) DrawShadow(target, local, radius);
        DrawBody(target, local, radius);
        if (outlined) DrawOutline(target, local, radius);
      },
      std::clamp(args.alpha, 0.f, 1.f), false, Shifted(OpaqueCore(rect, args.pixelScale, args.alpha), {margin - rect.x, margin - rect.y}));
}

void Image::Draw(Renderer& r, const UIDrawArgs& args) {
  const float radius = HasCorners() ? args.Px(cornerRadius) : 0;
  if (DrawCached(r, args, radius)) return;
  if (shadow && shadowColor.a > 0) DrawShadow(r, args, radius);
  DrawBody(r, args, radius);
  if (outlineWidth > 0 && outlineColor.a > 0 && type != ImageType::Sprite) DrawOutline(r, args, radius);
}

namespace {
bool InEllipse(Vec2 c, Vec2 radii, Vec2 p) {
  // Keeps the divisions below from meeting zero.
  if (radii.x <= 0 || radii.y <= 0) return false;
  const float dx = (p.x - c.x) / radii.x, dy = (p.y - c.y) / radii.y;
  return dx * dx + dy * dy <= 1;
}
}  // namespace

bool Image::HitTest(Rect rect, Vec2 pixelScale, Vec2 p) const {
  if (!rect.Contains(p)) return false;
  switch (type) {
    case ImageType::Circle: {
      const float rad = std::min(rect.w, rect.h) * 0.5f;
      return InEllipse(rect.Center(), {rad, rad}, p);
    }
    case ImageType::Ellipse:
      return InEllipse(rect.Center(), {rect.w * 0.5f, rect.h * 0.5f}, p);
    case ImageType::Rounded:
    case ImageType::VerticalGradient: {
      const float radius = std::clamp(cornerRadius * std::min(pixelScale.x, pixelScale.y), 0.f, std::min(rect.w, rect.h) * 0.5f);
      // Inside the cross the corners leave, or inside one corner's circle.
      const float cx = std::clamp(p.x, rect.x + radius, rect.x + rect.w - radius);
      // (cx, cy) is the nearest point to `p` of the rectangle through the corner centres. With
      // radius 20 at the origin, a tap at (5, 5) is measured from (20, 20): 0.75² + 0.75² = 1.125,
      // a miss; (8, 8) gives 0.72, a hit. If either coordinate is unchanged, `p` is clear of the
      // corners, which also covers radius 0.
      const float cy = std::clamp(p.y, rect.y + radius, rect.y + rect.h - radius);
      return InEllipse({cx, cy}, {radius, radius}, p) || (cx == p.x || cy == p.y);
    }
    case ImageType::Solid:
    case ImageType::Sprite:
      return true;
  }
  return true;
}
