#pragma once
#include <optional>
#include <vector>

#include "engine/math.hpp"

// The pure search that frames a board: how much smaller it must be shown and
// how far it must move (in screen pixels) so every stick lies inside the
// screen's margin and clear of every blocker.
namespace FramingSearch {

struct Span {
  float lo, hi;  // open: the ends themselves are free
};

struct Framing {
  float grow = 1;  // camera size factor
  Vec2 shift;      // screen pixels the board moves by
};

// The offset in [lo, hi] nearest to zero that lies inside no banned span.
std::optional<float> NearestFree(float lo, float hi, const std::vector<Span>& banned);

Rect Grow(const Rect& r, float m);
// `r` scaled by k about the point c.
Rect ShrinkAbout(const Rect& r, Vec2 c, float k);

// Smallest view first (the camera grown in steps up to maxGrow); then the
// smallest sideways move, each with the smallest move up or down that clears
// every blocker. nullopt when no framing up to maxGrow fits.
std::optional<Framing> FindFraming(const std::vector<Rect>& sticks, const std::vector<Rect>& blockers, Vec2 screen,
                                   float margin, float maxGrow);

}  // namespace FramingSearch
