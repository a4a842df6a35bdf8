#pragma once
#include <vector>

#include "engine/renderer.hpp"

// Shape helpers over Renderer::Geometry. All coordinates are output pixels.
namespace Draw {
void Rectangle(Renderer& r, Rect rect, Color c);
void GradientRect(Renderer& r, Rect rect, Color top, Color bottom);
void RoundedRect(Renderer& r, Rect rect, float radius, Color c);
// A rounded rectangle with a vertical gradient.
void RoundedGradientRect(Renderer& r, Rect rect, float radius, Color top, Color bottom);
// The band `width` wide just inside a rounded rectangle's edge.
void RoundedRectRing(Renderer& r, Rect rect, float radius, float width, Color c);
void Ellipse(Renderer& r, Vec2 center, Vec2 radii, Color c, int segments = 40);
// Ring between two ellipses (outer radii, inner radii), same centre.
void EllipseRing(Renderer& r, Vec2 center, Vec2 outer, Vec2 inner, Color c, int segments = 48);
// Ellipse filled by vertical gradient (top colour at the top edge).
void GradientEllipse(Renderer& r, Vec2 center, Vec2 radii, Color top, Color bottom, int segments = 40);
// Pie / partial fill: the part of an ellipse below height `fill` (0..1, from the bottom).
void EllipseFillFromBottom(Renderer& r, Vec2 center, Vec2 radii, float fill, Color c, int segments = 40);
void Triangle(Renderer& r, Vec2 a, Vec2 b, Vec2 c, Color col);
void ConvexPolygon(Renderer& r, const std::vector<Vec2>& points, Color c);
void Line(Renderer& r, Vec2 a, Vec2 b, float width, Color c);
// Radial fill: a circle whose filled angle runs clockwise from 12 o'clock.
void RadialFill(Renderer& r, Vec2 center, float radius, float amount, Color c, int segments = 48);
}  // namespace Draw
