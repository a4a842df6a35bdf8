/*
 * Draws a label by breaking its text into lines, choosing a pixel size and centring the block in
 * the rectangle. Draw converts canvas sizes to pixels, and LayoutFor returns lines and size from a
 * one-entry cache or works them out again through Wrap. The optional backdrop is measured from
 * those same lines and drawn before them, so it lies behind the text.
 */
#include "engine/ui/text.hpp"

#include <algorithm>

#include "engine/ui/canvas.hpp"

#include "engine/draw.hpp"

namespace {
// Keeps empty pieces: "a\n\nb" gives three lines, a trailing newline adds an empty one, and empty
// text gives a single empty line.
std::vector<std::string> SplitLines(const std::string& s) {
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    size_t nl = s.find('\n', start);
    out.push_back(s.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  return out;
}

// Fills each line greedily, measuring the whole candidate each time. Where "aa bb" fits but "aa bb
// cc" does not, the result is "aa bb" and "cc". Leading spaces are dropped once a line has to be
// wrapped.
void WrapLine(Renderer& r, const std::string& line, const TextStyle& style, float maxWidth,
              std::vector<std::string>& out) {
  if (line.empty() || r.MeasureText(line, style).x <= maxWidth) {
    out.push_back(line);
    return;
  }
  std::string current;
  size_t pos = 0;
  while (pos <= line.size()) {
    size_t sp = line.find(' ', pos);
    std::string word = line.substr(pos, sp == std::string::npos ? std::string::npos : sp - pos);
    std::string candidate = current.empty() ? word : current + " " + word;
    // The test for an empty line lets an overlong word through; otherwise an empty line would be
    // pushed before it.
    if (!current.empty() && r.MeasureText(candidate, style).x > maxWidth) {
      out.push_back(current);
      current = word;
    } else {
      current = candidate;
    }
    if (sp == std::string::npos) break;
    pos = sp + 1;
  }
  out.push_back(current);
}

float WidestLine(Renderer& r, const std::vector<std::string>& lines, const TextStyle& style) {
  float w = 0;
  for (auto& l : lines) w = std::max(w, r.MeasureText(l, style).x);
  return w;
}
}  // namespace

std::vector<std::string> Text::Wrap(Renderer& r, const std::string& text, const TextStyle& style, float maxWidth,
                                    bool wrap) {
  std::vector<std::string> out;
  for (auto& line : SplitLines(text)) {
    if (wrap && maxWidth > 0)
      WrapLine(r, line, style, maxWidth, out);
    else
      out.push_back(line);
  }
  return out;
}

// The cache key holds what affects breaking or size, so a new field with such an effect must join
// both the comparison and the struct. Colour and alignment can change without a new layout. The
// reference points at cache_, which the next miss overwrites.
const Text::Layout& Text::LayoutFor(Renderer& r, float basePx, float minPx, const Rect& rect) {
  Layout& c = cache_;
  if (c.text == text && c.basePx == basePx && c.width == rect.w && c.height == rect.h && c.bold == bold &&
      c.wrap == wordWrap && c.shrink == autoShrink && c.minPx == minPx && c.spacing == lineSpacing &&
      c.pixelSize > 0)
    return c;
  // Values are matched by position, so their order must follow the fields of Layout.
  c = Layout{text, basePx, rect.w, rect.h, bold, wordWrap, autoShrink, minPx, lineSpacing, {}, basePx};
  TextStyle style;
  style.bold = bold;
  float px = basePx;
  while (true) {
    style.size = px;
    // Wraps again at every size, since smaller glyphs may need fewer lines.
    c.lines = Wrap(r, text, style, rect.w, wordWrap);
    if (!autoShrink || px <= minPx) break;
    // Three lines at 20 px with spacing 1.15 are 20 * (1 + 2.3) = 66 px high.
    const float blockH = px * (1 + lineSpacing * static_cast<float>(c.lines.size() - 1));
    if (WidestLine(r, c.lines, style) <= rect.w && blockH <= rect.h) break;
    // From 40 px with a minimum of 35 the sizes tried are 40, 36.8 and 35; the last is kept even
    // if the text still doesn't fit.
    px = std::max(minPx, px * 0.92f);
  }
  c.pixelSize = px;
  return c;
}

void Text::DrawBackdrop(Renderer& r, const TextStyle& style, const Layout& layout, float x, float centreY, float inkHeight,
                        float scale) {
  float w = 0;
  for (auto& line : layout.lines) w = std::max(w, r.MeasureText(line, style).x);
  if (w <= 0) return;
  // x is the left edge, right edge or centre of the text, depending on alignment.
  const float left = alignment == TextAlign::Left ? x : alignment == TextAlign::Right ? x - w : x - w / 2;
  const Vec2 pad = backdropPadding * scale;
  const Rect box{left - pad.x, centreY - inkHeight / 2 - pad.y, w + 2 * pad.x, inkHeight + 2 * pad.y};
  Color c = backdropColor;
  c.a *= style.color.a;  // fades with the text
  Draw::RoundedRect(r, box, std::min(box.h, box.w) / 2, c);
}

void Text::Draw(Renderer& r, const UIDrawArgs& args) {
  if (text.empty()) return;
  const float scale = args.pixelScale.y;
  float basePx = fontSize * scale;
  // Tested before the legibility floor, so a label scaled almost to nothing is skipped, not raised
  // to the floor.
  if (basePx < 1) return;
  float minPx = minFontSize * scale;
  if (minLegiblePx > 0) {
    // At the element's own scale while it is scaled down, so a label growing
    // in grows with the rest; scaled up, the floor is legible as it stands.
    const float canvasScale = Canvas::MappingFor(gameObject).scale;
    // With a floor of 12, a canvas scale of 0.5 and a label scale of 0.25, the floor is 12 * 0.5 =
    // 6 px.
    const float floorPx = canvasScale > 0 ? minLegiblePx * std::min(1.f, scale / canvasScale) : 0;
    basePx = std::max(basePx, floorPx);
    minPx = std::max(minPx, floorPx);
  }
  const Layout& layout = LayoutFor(r, basePx, std::min(basePx, minPx), args.rect);
  TextStyle style;
  style.size = layout.pixelSize;
  style.bold = bold;
  style.align = alignment;
  style.color = Final(color, args.alpha);
  if (outlineColor.a > 0 && outlineWidth > 0) {
    style.outline = Final(outlineColor, args.alpha);
    style.outlineWidth = outlineWidth * scale;
  }
  if (style.color.a <= 0) return;
  const Rect& rect = args.rect;
  const float x = alignment == TextAlign::Left ? rect.x : alignment == TextAlign::Right ? rect.x + rect.w : rect.Center().x;
  const float lineH = layout.pixelSize * lineSpacing;
  const float n = static_cast<float>(layout.lines.size());
  if (backdropColor.a > 0) DrawBackdrop(r, style, layout, x, rect.Center().y, lineH * (n - 1) + layout.pixelSize, scale);
  float y = rect.Center().y - lineH * (n - 1) * 0.5f;
  for (auto& line : layout.lines) {
    if (!line.empty()) r.DrawText(line, {x, y}, style);
    y += lineH;
  }
}
