/*
 * Finds the least zoom and shift that bring a set of rectangles inside a screen and off its
 * blockers. FindFraming walks through zoom steps, then sideways steps, and lets NearestFree settle
 * the vertical shift for each pair; the first fit is returned, so the order of the loops is the
 * order of preference.
 */
#include "board/FramingSearch.hpp"

#include <algorithm>
#include <cmath>

namespace FramingSearch {

std::optional<float> NearestFree(float lo, float hi, const std::vector<Span>& banned) {
  constexpr float kEps = 0.01f;
  // The nearest free offset is zero, an end of the range or an end of a span: in [-50, 50] with
  // (-10, 30) banned it is -10.
  std::vector<float> candidates{std::clamp(0.f, lo, hi), lo, hi};
  for (const Span& b : banned) {
    candidates.push_back(b.lo);
    candidates.push_back(b.hi);
  }
  std::optional<float> best;
  for (float c : candidates) {
    if (c < lo - kEps || c > hi + kEps) continue;
    const bool inside =
        std::any_of(banned.begin(), banned.end(), [c](const Span& b) { return c > b.lo + kEps && c < b.hi - kEps; });
    if (!inside && (!best || std::abs(c) < std::abs(*best))) best = c;
  }
  return best;
}

Rect Grow(const Rect& r, float m) { return {r.x - m, r.y - m, r.w + 2 * m, r.h + 2 * m}; }
Rect ShrinkAbout(const Rect& r, Vec2 c, float k) {
  return {c.x + (r.x - c.x) * k, c.y + (r.y - c.y) * k, r.w * k, r.h * k};
}

std::optional<Framing> FindFraming(const std::vector<Rect>& sticks, const std::vector<Rect>& blockers, Vec2 screen,
                                   float margin, float maxGrow) {
  constexpr float kGrowStep = 0.04f;
  constexpr int kSideSteps = 40;
  const Vec2 centre = screen * 0.5f;
  // Adding 0.5 rounds to the nearest step count: maxGrow 1.4 gives 10.
  const int grows = static_cast<int>((maxGrow - 1) / kGrowStep + 0.5f);
  std::vector<Rect> rs(sticks.size());
  std::vector<Span> banned;
  for (int g = 0; g <= grows; ++g) {
    const float grow = 1 + kGrowStep * static_cast<float>(g);
    float xLo = -1e9f, xHi = 1e9f, yLo = -1e9f, yHi = 1e9f;
    for (size_t i = 0; i < sticks.size(); ++i) {
      const Rect& r = rs[i] = ShrinkAbout(sticks[i], centre, 1 / grow);
      xLo = std::max(xLo, margin - r.x);
      xHi = std::min(xHi, screen.x - margin - (r.x + r.w));
      yLo = std::max(yLo, margin - r.y);
      yHi = std::min(yHi, screen.y - margin - (r.y + r.h));
    }
    // The sticks cannot meet the margins at this size, so the next larger view is tried.
    if (xLo > xHi || yLo > yHi) continue;
    const float sideStep = screen.x * 0.01f;
    for (int k = 0; k <= 2 * kSideSteps; ++k) {
      // 0, +1, -1, +2, -2, ... steps, kept inside the screen.
      const float tx = std::clamp(0.f, xLo, xHi) + sideStep * static_cast<float>((k + 1) / 2) * (k % 2 ? 1.f : -1.f);
      if (tx < xLo || tx > xHi) continue;
      banned.clear();
      // Where columns overlap, a stick at y 100 to 300 and a blocker at 250 to 350 ban shifts
      // between -50 and 250.
      for (const Rect& r : rs)
        for (const Rect& b : blockers)
          if (r.x + tx < b.x + b.w && r.x + r.w + tx > b.x) banned.push_back({b.y - (r.y + r.h), b.y + b.h - r.y});
      if (auto ty = NearestFree(yLo, yHi, banned)) return Framing{grow, {tx, *ty}};
    }
  }
  return std::nullopt;
}

}  // namespace FramingSearch
