/*
 * Checks the arithmetic that fits the board into the window on plain numbers, with no game world
 * built. The first table expects the offset nearest zero that lies within a range and outside the
 * banned spans. The second expects a growth factor and a shift for rectangles on a 100 by 100
 * screen. In both, an empty optional means that nothing fits.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "board/FramingSearch.hpp"

namespace {
using FramingSearch::Span;

TEST(FramingSearch, NearestFreeOffset) {
  struct Case {
    const char* name;
    float lo, hi;
    // Both ends of a span are allowed, so {-6, 1} and {1, 6} still leave exactly 1.
    std::vector<Span> banned;
    std::optional<float> expected;
  };
  const Case cases[] = {
      {"nothing in the way", -5, 5, {}, 0.f},
      {"zero out of range", 2, 8, {}, 2.f},
      {"the nearer end of a span", -10, 10, {{-1, 3}}, -1.f},
      {"the other end when nearer", -10, 10, {{-4, 2}}, 2.f},
      {"a span's end is free", -10, 10, {{0, 5}}, 0.f},
      {"two spans leave a gap between them", -10, 10, {{-6, 1}, {1, 6}}, 1.f},
      {"everything banned", -5, 5, {{-10, 10}}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto got = FramingSearch::NearestFree(c.lo, c.hi, c.banned);
    ASSERT_EQ(got.has_value(), c.expected.has_value());
    if (got) EXPECT_NEAR(*got, *c.expected, 1e-4);
  }
}

TEST(FramingSearch, SmallestViewThenSmallestMove) {
  const Vec2 screen{100, 100};
  struct Case {
    const char* name;
    std::vector<Rect> sticks, blockers;
    float margin;
    std::optional<FramingSearch::Framing> expected;
  };
  // A stick 120 wide needs 120 / 100 = 1.2, and no shift because its middle, -10 + 60, is already
  // at 50. Beside the box, the stick ends at 60 and the box starts at 55, hence -5.
  const Case cases[] = {
      {"fits as it is", {{40, 40, 20, 20}}, {}, 0, FramingSearch::Framing{1, {0, 0}}},
      {"moves inside the margin", {{2, 40, 20, 20}}, {}, 5, FramingSearch::Framing{1, {3, 0}}},
      {"shown smaller when too wide", {{-10, 40, 120, 20}}, {}, 0, FramingSearch::Framing{1.2f, {0, 0}}},
      {"moves down clear of a bar across the screen", {{40, 40, 20, 20}}, {{0, 30, 100, 20}}, 0,
       FramingSearch::Framing{1, {0, 10}}},
      {"moves aside clear of a box beside it", {{40, 40, 20, 20}}, {{55, 0, 45, 100}}, 0,
       FramingSearch::Framing{1, {-5, 0}}},
      {"no room anywhere", {{40, 40, 20, 20}}, {{0, 0, 100, 100}}, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto got = FramingSearch::FindFraming(c.sticks, c.blockers, screen, c.margin, 1.5f);
    ASSERT_EQ(got.has_value(), c.expected.has_value());
    if (!got) continue;
    EXPECT_NEAR(got->grow, c.expected->grow, 1e-3);
    EXPECT_NEAR(got->shift.x, c.expected->shift.x, 1e-3);
    EXPECT_NEAR(got->shift.y, c.expected->shift.y, 1e-3);
  }
}
}  // namespace
