#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "board/ColorHop.hpp"
#include "board/HopArt.hpp"
#include "platform/sdl/offscreen_window.hpp"
#include "platform/test_util.hpp"

namespace {
struct Lab {
  double L, a, b;
};

double Linear(int c) {
  double v = c / 255.0;
  return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

Lab ToLab(Rgb c) {
  const double r = Linear(c.r), g = Linear(c.g), b = Linear(c.b);
  const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
  const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
  const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
  auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

// CIEDE2000 colour difference (Sharma, Wu, Dalal 2005).
double DeltaE2000(Lab p, Lab q) {
  constexpr double kPi = 3.14159265358979323846;
  auto deg = [](double r) { return r * 180 / kPi; };
  auto rad = [](double d) { return d * kPi / 180; };
  const double c1 = std::hypot(p.a, p.b), c2 = std::hypot(q.a, q.b);
  const double cm = (c1 + c2) / 2, cm7 = std::pow(cm, 7);
  const double gfac = 0.5 * (1 - std::sqrt(cm7 / (cm7 + std::pow(25.0, 7))));
  const double a1 = p.a * (1 + gfac), a2 = q.a * (1 + gfac);
  const double C1 = std::hypot(a1, p.b), C2 = std::hypot(a2, q.b);
  auto hue = [&](double b, double a) {
    if (a == 0 && b == 0) return 0.0;
    double h = deg(std::atan2(b, a));
    return h < 0 ? h + 360 : h;
  };
  const double h1 = hue(p.b, a1), h2 = hue(q.b, a2);
  const double dL = q.L - p.L, dC = C2 - C1;
  double dh = 0;
  if (C1 * C2 != 0) {
    dh = h2 - h1;
    if (dh > 180) dh -= 360;
    if (dh < -180) dh += 360;
  }
  const double dH = 2 * std::sqrt(C1 * C2) * std::sin(rad(dh / 2));
  const double Lm = (p.L + q.L) / 2, Cm = (C1 + C2) / 2;
  double hm = h1 + h2;
  if (C1 * C2 != 0) {
    if (std::abs(h1 - h2) > 180) hm += (hm < 360) ? 360 : -360;
    hm /= 2;
  }
  const double T = 1 - 0.17 * std::cos(rad(hm - 30)) + 0.24 * std::cos(rad(2 * hm)) + 0.32 * std::cos(rad(3 * hm + 6)) -
                   0.20 * std::cos(rad(4 * hm - 63));
  const double dTheta = 30 * std::exp(-std::pow((hm - 275) / 25, 2));
  const double Cm7 = std::pow(Cm, 7);
  const double Rc = 2 * std::sqrt(Cm7 / (Cm7 + std::pow(25.0, 7)));
  const double Sl = 1 + 0.015 * std::pow(Lm - 50, 2) / std::sqrt(20 + std::pow(Lm - 50, 2));
  const double Sc = 1 + 0.045 * Cm, Sh = 1 + 0.015 * Cm * T;
  const double Rt = -std::sin(rad(2 * dTheta)) * Rc;
  return std::sqrt(std::pow(dL / Sl, 2) + std::pow(dC / Sc, 2) + std::pow(dH / Sh, 2) + Rt * (dC / Sc) * (dH / Sh));
}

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
