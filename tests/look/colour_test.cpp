#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "board/ColorHop.hpp"
#include "board/HopArt.hpp"
#include "platform/sdl/offscreen_window.hpp"
#include "platform/test_util.hpp"
#include "colour_difference.hpp"

namespace {
TEST(ColourDifference, MatchesPublishedPairs) {
  // Pairs 1, 7 and 17 of Sharma et al.'s test data.
  EXPECT_NEAR(DeltaE2000({50, 2.6772, -79.7751}, {50, 0, -82.7485}), 2.0425, 1e-4);
  EXPECT_NEAR(DeltaE2000({50, 0, 0}, {50, -1, 2}), 2.3669, 1e-4);
  EXPECT_NEAR(DeltaE2000({50, 2.5, 0}, {73, 25, -18}), 27.1492, 1e-4);
}

// The pixels a ring is seen by: its top face and, when another ring covers
// the face, the front of its side band.
struct Sampled {
  std::string name;
  Lab top, side;
};

std::vector<Sampled> DrawnColours(const ColorHop& table, const Hop& hidden) {
  std::string error;
  auto window = OffscreenWindow::Create(200, 200, {}, 1, &error);
  EXPECT_TRUE(window) << error;
  std::vector<Sampled> out;
  if (!window) return out;
  Renderer& r = window->GetRenderer();
  // A board ring's proportions at a mid-size board (camera tilt about 37 degrees).
  HopDrawParams p;
  p.center = {100, 70};
  p.radius = 70;
  p.squash = 0.6f;
  p.thickness = 40;
  std::vector<std::pair<std::string, Material>> looks;
  for (const Hop& h : table.hopColor) looks.push_back({TypeHopName(h.typeHop), h.colorHop});
  looks.push_back({"hidden", hidden.colorHop});
  TempDir dir;
  for (auto& [name, m] : looks) {
    r.Clear(Color{1, 1, 1, 1});
    HopArt::Draw(r, p, m, TypeHop::BLACK);
    const std::string path = dir.File(name + ".png");
    EXPECT_TRUE(r.SavePng(path));
    Image img(path);
    EXPECT_TRUE(img.Ok());
    if (!img.Ok()) continue;
    // Halfway between hole and rim at the front of the face, and the middle of
    // the side band a little left of centre (clear of the hidden ring's glyph).
    const int topY = static_cast<int>(p.center.y + p.radius * p.squash * 0.7f);
    const int sideY = static_cast<int>(p.center.y + p.radius * p.squash + p.thickness * 0.5f);
    out.push_back({name, ToLab(img.At(static_cast<int>(p.center.x), topY)),
                   ToLab(img.At(static_cast<int>(p.center.x - p.radius * 0.55f), sideY))});
  }
  return out;
}

void ExpectPairwiseDistinct(const std::vector<Sampled>& colours, const char* table) {
  constexpr double kMin = 15;
  for (size_t i = 0; i < colours.size(); ++i)
    for (size_t j = i + 1; j < colours.size(); ++j) {
      EXPECT_GE(DeltaE2000(colours[i].top, colours[j].top), kMin)
          << table << " top faces of " << colours[i].name << " and " << colours[j].name;
      EXPECT_GE(DeltaE2000(colours[i].side, colours[j].side), kMin)
          << table << " side bands of " << colours[i].name << " and " << colours[j].name;
    }
}

TEST(RingColours, DrawnTopsAndSidesStayPairwiseDistinct) {
  struct Case {
    const char* name;
    ColorHop table;
    Hop hidden;
  };
  const Case cases[] = {{"normal", ColorHop::Normal(), ColorHop::HiddenNormal()},
                        {"rough", ColorHop::Rough(), ColorHop::HiddenRough()}};
  for (const auto& c : cases) {
    auto colours = DrawnColours(c.table, c.hidden);
    ASSERT_EQ(colours.size(), 13u) << c.name;
    ExpectPairwiseDistinct(colours, c.name);
  }
}

TEST(RingColours, CoveredRingsKeepTheirHue) {
  // The side band is what a covered ring shows; it must read as the same
  // colour as its top, only shaded (orange must not turn brown).
  for (const auto& s : DrawnColours(ColorHop::Normal(), ColorHop::HiddenNormal()))
    EXPECT_LT(DeltaE2000(s.top, s.side), 20) << s.name;
}
}  // namespace
