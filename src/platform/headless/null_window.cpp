/*
 * Tallies the draw calls and triangles of a frame without rasterizing anything; text still gets an
 * approximate size, so layout can be computed.
 */
#include "platform/headless/null_window.hpp"

#include "engine/log.hpp"
#include "platform/text_metrics.hpp"

void NullRenderer::Geometry(const std::vector<Vertex>& vertices, const std::vector<int>& indices) {
  ++current_.geometryCalls;
  // Without indices each three vertices make a triangle: 6 vertices count as 2, as do 4 vertices
  // with 6 indices.
  current_.triangles += static_cast<int>((indices.empty() ? vertices.size() : indices.size()) / 3);
}

Vec2 NullRenderer::MeasureText(const std::string& utf8, const TextStyle& style) {
  return TextMetrics::Approximate(utf8, style.size);
}

void NullRenderer::DrawText(const std::string&, Vec2, const TextStyle&) { ++current_.textCalls; }

bool NullRenderer::SavePng(const std::string& path) {
  Debug::LogWarning("No screenshot in the no-draw mode (asked for " + path + "); use the off-screen mode");
  return false;
}
