#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "board/HopArt.hpp"
#include "platform/sdl/offscreen_window.hpp"
#include "platform/test_util.hpp"

namespace {
// A skin's icon as the shop and the picker draw it, at cell size.
struct Picture {
  std::vector<Rgb> px;
};

std::vector<Picture> DrawIcons(int size) {
  std::string error;
  auto window = OffscreenWindow::Create(size, size, {}, 1, &error);
  EXPECT_TRUE(window) << error;
  std::vector<Picture> out;
  if (!window) return out;
  TempDir dir;
  for (int s = 0; s < kSkinCount; ++s) {
    Renderer& r = window->GetRenderer();
    r.Clear(Color{1, 1, 1, 1});
    HopArt::DrawSkinIcon(r, {0, 0, static_cast<float>(size), static_cast<float>(size)}, s);
    const std::string path = dir.File("skin" + std::to_string(s) + ".png");
    EXPECT_TRUE(r.SavePng(path));
    Image img(path);
    Picture p;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) p.px.push_back(img.At(x, y));
    out.push_back(std::move(p));
  }
  return out;
}

// How different two pictures look: the mean absolute difference per channel.
double Difference(const Picture& a, const Picture& b) {
  double sum = 0;
  for (size_t i = 0; i < a.px.size(); ++i) {
    const Rgb p = a.px[i], q = b.px[i];
    sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
  }
  return sum / (3.0 * static_cast<double>(a.px.size()));
}
}  // namespace

// Pages of nine sit side by side in the shop and the picker; each skin must
// be told from every other on its page at a glance.
TEST(Skins, EverySkinIsDistinctFromTheOthersOnItsPage) {
  constexpr int kCell = 120;      // a shop cell's picture at the smallest window
  // Mean difference per channel over the picture, out of 255: the shape page
  // at its closest pair differs by 7; finishes that differed by 1.4 looked alike.
  constexpr double kMinimum = 6;
  const auto icons = DrawIcons(kCell);
  ASSERT_EQ(icons.size(), static_cast<size_t>(kSkinCount));
  for (int page = 0; page < 3; ++page)
    for (int i = 9 * page; i < 9 * page + 9; ++i)
      for (int j = i + 1; j < 9 * page + 9; ++j) {
        const double d = Difference(icons[i], icons[j]);
        EXPECT_GE(d, kMinimum) << "skins " << i << " and " << j << " look alike";
      }
}
