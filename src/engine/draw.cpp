/*
 * Turns shapes into coloured vertices and index triples, and passes each shape to
 * Renderer::Geometry in a single call. Curves are sampled into straight segments, then filled as a
 * fan around the centre, a fan from the first point, or a strip between two edges. Flat rectangles
 * and ellipses go through their gradient versions with the same colour twice. Since y grows
 * downward, increasing angles run clockwise on screen. No state is kept between calls.
 */
#include "engine/draw.hpp"

#include <cmath>

namespace {
constexpr float kPi = 3.14159265358979f;

// Vertex 0 is the centre and the rim follows from 1. The modulo closes the shape: with 4 rim
// points the last triangle is 0, 4, 1. rimColors needs an entry for each rim point.
void Fan(Renderer& r, Vec2 center, const std::vector<Vec2>& rim, Color centerColor, const std::vector<Color>& rimColors) {
  std::vector<Vertex> v;
  std::vector<int> idx;
  v.reserve(rim.size() + 1);
  v.push_back({center, centerColor});
  for (size_t i = 0; i < rim.size(); ++i) v.push_back({rim[i], rimColors[i]});
  for (int i = 0; i < static_cast<int>(rim.size()); ++i) {
    int a = 1 + i, b = 1 + (i + 1) % static_cast<int>(rim.size());
    idx.insert(idx.end(), {0, a, b});
  }
  r.Geometry(v, idx);
}

// Walks clockwise from the top of the top right corner and returns 4 * (seg + 1) points, whatever
// the radius. The radius is held to half the shorter side, so 30 on a 100 x 40 rectangle becomes
// 20. At radius 0 the points of a corner coincide, but their number stays the same.
std::vector<Vec2> RoundedOutline(Rect rect, float radius, int seg = 0) {
  radius = std::max(0.f, std::min(radius, std::min(rect.w, rect.h) * 0.5f));
  std::vector<Vec2> pts;
  if (seg <= 0) seg = radius > 24 ? 10 : 6;
  const Vec2 corners[4] = {{rect.x + rect.w - radius, rect.y + radius},
                           {rect.x + rect.w - radius, rect.y + rect.h - radius},
                           {rect.x + radius, rect.y + rect.h - radius},
                           {rect.x + radius, rect.y + radius}};
  for (int c = 0; c < 4; ++c) {
    float start = -kPi / 2 + c * kPi / 2;
    for (int i = 0; i <= seg; ++i) {
      float a = start + (kPi / 2) * i / seg;
      pts.push_back({corners[c].x + std::cos(a) * radius, corners[c].y + std::sin(a) * radius});
    }
  }
  return pts;
}
}  // namespace

namespace Draw {
void Rectangle(Renderer& r, Rect rect, Color c) { GradientRect(r, rect, c, c); }

void GradientRect(Renderer& r, Rect rect, Color top, Color bottom) {
  std::vector<Vertex> v = {{{rect.x, rect.y}, top},
                           {{rect.x + rect.w, rect.y}, top},
                           {{rect.x + rect.w, rect.y + rect.h}, bottom},
                           {{rect.x, rect.y + rect.h}, bottom}};
  r.Geometry(v, {0, 1, 2, 0, 2, 3});
}

void RoundedRect(Renderer& r, Rect rect, float radius, Color c) { RoundedGradientRect(r, rect, radius, c, c); }

void RoundedGradientRect(Renderer& r, Rect rect, float radius, Color top, Color bottom) {
  if (rect.w <= 0 || rect.h <= 0) return;
  auto pts = RoundedOutline(rect, radius);
  std::vector<Color> cols;
  cols.reserve(pts.size());
  for (auto& p : pts) cols.push_back(Lerp(top, bottom, (p.y - rect.y) / rect.h));
  Fan(r, rect.Center(), pts, Lerp(top, bottom, 0.5f), cols);
}

void RoundedRectRing(Renderer& r, Rect rect, float radius, float width, Color c) {
  if (rect.w <= 0 || rect.h <= 0 || width <= 0) return;
  // One point count for both edges, so the strip pairs them up.
  const auto outer = RoundedOutline(rect, radius, 10);
  const Rect in{rect.x + width, rect.y + width, rect.w - 2 * width, rect.h - 2 * width};
  // Taking the width off the radius keeps both arcs around the same centre and the band even:
  // radius 12 and width 3 give an inner radius of 9. Where the width exceeds the radius, the inner
  // corners are square.
  const auto inner = RoundedOutline(in, std::max(0.f, radius - width), 10);
  std::vector<Vertex> v;
  std::vector<int> idx;
  const int n = static_cast<int>(outer.size());
  for (int i = 0; i < n; ++i) {
    v.push_back({outer[i], c});
    v.push_back({inner[i], c});
  }
  for (int i = 0; i < n; ++i) {
    // Outer points have even indices and inner ones odd. With 44 pairs the last step joins 86 and
    // 87 back to 0 and 1.
    int o0 = 2 * i, i0 = o0 + 1, o1 = 2 * ((i + 1) % n), i1 = o1 + 1;
    idx.insert(idx.end(), {o0, o1, i0, i0, o1, i1});
  }
  r.Geometry(v, idx);
}

void Ellipse(Renderer& r, Vec2 center, Vec2 radii, Color c, int segments) {
  GradientEllipse(r, center, radii, c, c, segments);
}

void GradientEllipse(Renderer& r, Vec2 center, Vec2 radii, Color top, Color bottom, int segments) {
  std::vector<Vec2> pts;
  std::vector<Color> cols;
  for (int i = 0; i < segments; ++i) {
    float a = 2 * kPi * i / segments;
    Vec2 p{center.x + std::cos(a) * radii.x, center.y + std::sin(a) * radii.y};
    pts.push_back(p);
    // Position between the top edge (0) and the bottom edge (1). An ellipse without height takes
    // the middle colour instead of dividing by zero.
    float t = radii.y > 0 ? (p.y - (center.y - radii.y)) / (2 * radii.y) : 0.5f;
    cols.push_back(Lerp(top, bottom, t));
  }
  Fan(r, center, pts, Lerp(top, bottom, 0.5f), cols);
}

void EllipseRing(Renderer& r, Vec2 center, Vec2 outer, Vec2 inner, Color c, int segments) {
  std::vector<Vertex> v;
  std::vector<int> idx;
  for (int i = 0; i < segments; ++i) {
    float a = 2 * kPi * i / segments;
    v.push_back({{center.x + std::cos(a) * outer.x, center.y + std::sin(a) * outer.y}, c});
    v.push_back({{center.x + std::cos(a) * inner.x, center.y + std::sin(a) * inner.y}, c});
  }
  for (int i = 0; i < segments; ++i) {
    int o0 = 2 * i, i0 = 2 * i + 1, o1 = 2 * ((i + 1) % segments), i1 = o1 + 1;
    idx.insert(idx.end(), {o0, o1, i0, i0, o1, i1});
  }
  r.Geometry(v, idx);
}

void EllipseFillFromBottom(Renderer& r, Vec2 center, Vec2 radii, float fill, Color c, int segments) {
  fill = std::clamp(fill, 0.f, 1.f);
  if (fill <= 0) return;
  if (fill >= 1) return Ellipse(r, center, radii, c, segments);
  // The fill is a share of the height, not of the area: with centre y 100, radius 50 and fill 0.25
  // the cut lies at 125, 25 pixels above the bottom at 150.
  float cut = center.y + radii.y - 2 * radii.y * fill;  // pixels: y grows downward
  std::vector<Vec2> pts;
  for (int i = 0; i <= segments; ++i) {
    float a = 2 * kPi * i / segments;
    Vec2 p{center.x + std::cos(a) * radii.x, center.y + std::sin(a) * radii.y};
    pts.push_back({p.x, std::max(p.y, cut)});
  }
  ConvexPolygon(r, pts, c);
}

void Triangle(Renderer& r, Vec2 a, Vec2 b, Vec2 c, Color col) {
  r.Geometry({{a, col}, {b, col}, {c, col}}, {0, 1, 2});
}

// Fans out from the first point, so 5 points give 3 triangles. The outline must be convex, or
// triangles would reach outside it.
void ConvexPolygon(Renderer& r, const std::vector<Vec2>& points, Color c) {
  if (points.size() < 3) return;
  std::vector<Vertex> v;
  std::vector<int> idx;
  for (auto& p : points) v.push_back({p, c});
  for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i) idx.insert(idx.end(), {0, i, i + 1});
  r.Geometry(v, idx);
}

void Line(Renderer& r, Vec2 a, Vec2 b, float width, Color c) {
  Vec2 d = b - a;
  float len = d.Length();
  if (len <= 0) return;
  // Half the width at right angles to the line: from (0, 0) to (10, 0) with width 4 this is (0,
  // 2), so the band spans y -2 to 2. A line without length has no direction and has already
  // returned.
  Vec2 n{-d.y / len * width * 0.5f, d.x / len * width * 0.5f};
  r.Geometry({{a + n, c}, {b + n, c}, {b - n, c}, {a - n, c}}, {0, 1, 2, 0, 2, 3});
}

void RadialFill(Renderer& r, Vec2 center, float radius, float amount, Color c, int segments) {
  amount = std::clamp(amount, 0.f, 1.f);
  if (amount <= 0) return;
  // The segment count shrinks with the angle to keep the steps about equally fine: 48 at amount
  // 0.25 gives 12.
  int n = std::max(2, static_cast<int>(segments * amount));
  std::vector<Vertex> v{{center, c}};
  std::vector<int> idx;
  for (int i = 0; i <= n; ++i) {
    float a = -kPi / 2 + 2 * kPi * amount * i / n;
    v.push_back({{center.x + std::cos(a) * radius, center.y + std::sin(a) * radius}, c});
  }
  // No wrap-around here, as a partial fill must stay open between its last and first rim points.
  // At amount 1 those two points meet and the circle closes by itself.
  for (int i = 1; i <= n; ++i) idx.insert(idx.end(), {0, i, i + 1});
  r.Geometry(v, idx);
}
}  // namespace Draw
