#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "board/GameManager.hpp"
#include "board/HopManager.hpp"
#include "board/StickManager.hpp"
#include "engine/camera.hpp"
#include "engine/engine.hpp"
#include "platform/sdl/offscreen_window.hpp"
#include "platform/test_util.hpp"
#include "support/ShippedLevels.hpp"
#include "support/TestWorld.hpp"
#include "colour_difference.hpp"

namespace {
constexpr int kMinBand = 12;

struct Board {
  LevelFile file;
  Level level;
  std::vector<int> rows;
};

// The shipped levels with the most sticks, from every level set.
std::vector<Board> BiggestBoards() {
  std::vector<LevelFile> files;
  for (LevelSet set : {LevelSet::Normal, LevelSet::Older, LevelSet::Hard, LevelSet::Special}) {
    auto more = ShippedLevels(set);
    files.insert(files.end(), more.begin(), more.end());
  }
  // By number, the sets in the order above: the first board of a layout stands for it.
  std::stable_sort(files.begin(), files.end(), [](const LevelFile& a, const LevelFile& b) { return a.number < b.number; });
  std::vector<Board> all;
  int most = 0;
  for (const LevelFile& f : files) {
    std::vector<int> rows;
    LoadedLevel loaded = LoadShipped(f, rows);
    if (loaded.fellBack) continue;
    most = std::max(most, loaded.level.CountStick());
    all.push_back({f, loaded.level, f.older ? std::vector<int>{} : rows});
  }
  // One board of each layout (rows and stick height): they frame alike.
  std::vector<Board> out;
  std::set<std::pair<std::vector<int>, int>> layouts;
  for (auto& b : all)
    if (b.level.CountStick() == most && !b.level.IsHidden() && layouts.insert({b.rows, b.level.Capacity()}).second)
      out.push_back(b);
  return out;
}

int Diff(Rgb a, Rgb b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

// What one covered ring shows in its stick's centre column.
struct Band {
  int strip = 0;  // rows that belong to the ring (they change when it is repainted)
  int side = 0;   // of them, the side band: the run up from its lower rim in the band's colour
  Lab colour{};   // the side band's middle
};

// The first and last rows of column `x` that differ between the two
// pictures; first is -1 when none does.
std::pair<int, int> ChangedRows(const Image& before, const Image& after, int x) {
  int first = -1, last = -1;
  for (int y = 0; y < before.H(); ++y)
    if (Diff(before.At(x, y), after.At(x, y)) > 30) {
      if (first < 0) first = y;
      last = y;
    }
  return {first, last};
}

Band Measure(const Image& before, const Image& after, int x) {
  Band out;
  const auto [first, last] = ChangedRows(before, after, x);
  if (first < 0) return out;
  out.strip = last - first + 1;
  // The rim row is blended with what lies below; the band's colour is read just above it.
  const Lab ref = ToLab(before.At(x, last - 1));
  int top = last - 1;
  while (top > first && DeltaE2000(ToLab(before.At(x, top - 1)), ref) < 6) --top;
  out.side = last - top + 1;
  out.colour = ToLab(before.At(x, (top + last) / 2));
  return out;
}
// The running game in the smallest supported window, drawn offscreen.
class BoardAt540 : public ::testing::Test {
 protected:
  TestWorld world;
  std::unique_ptr<OffscreenWindow> window;
  TempDir dir;
  void SetUp() override {
    world.WaitForBoard();
    Engine::SetScreenSize({540, 960});
    std::string error;
    window = OffscreenWindow::Create(540, 960, {}, 1, &error);
    ASSERT_TRUE(window) << error;
  }
  Image Render() {
    const std::string shot = dir.File("board.png");
    Engine::Render(window->GetRenderer());
    EXPECT_TRUE(window->GetRenderer().SavePng(shot));
    return Image(shot);
  }
};
using RingBands = BoardAt540;
using HiddenRings = BoardAt540;
}  // namespace

// On the biggest boards (and with the add-stick booster's extra stick) at the
// smallest window, a covered ring is seen only by the strip between the ring
// on top and its own lower rim. Each covered ring is repainted in turn to find
// its strip in the stick's centre column; its side band must be tall enough
// to read, and the twelve colours' drawn bands must stay apart.
TEST_F(RingBands, CoveredRingsShowATallDistinctBandOnTheBiggestBoards) {
  GameManager& gm = world.gm();
  const auto boards = BiggestBoards();
  ASSERT_FALSE(boards.empty());
  std::map<int, Lab> sides;  // per colour, as drawn
  int worst = 1000;
  std::string worstAt;
  for (const Board& b : boards) {
    gm.currentLevel = b.level;
    gm.rowSticks = b.rows;
    gm.StopAllCoroutines();
    gm.InitLevel();
    gm.RewardStick(false);
    world.Advance(3);
    const Image before = Render();
    ASSERT_TRUE(before.Ok());
    for (StickManager* s : gm.sticks) {
      // The highest covered ring: the one whose strip the rings around it bound.
      if (s->hops.size() < 3) continue;
      HopManager& ring = *s->hops[s->hops.size() - 2];
      const Color was = ring.meshRenderer.color;
      ring.meshRenderer.color = Color{1, 0, 1, 1};
      const Image after = Render();
      ring.meshRenderer.color = was;
      ASSERT_TRUE(after.Ok());
      const int x = static_cast<int>(std::lround(Camera::main->WorldToScreenPoint(ring.transform().position()).x));
      const Band band = Measure(before, after, x);
      const std::string where = b.file.path + " stick " + std::to_string(s->indexStick);
      EXPECT_GE(band.side, kMinBand) << where << " (strip " << band.strip << ")";
      EXPECT_GE(band.side, 0.8 * band.strip) << where << ": the band is not what the ring shows";
      if (band.side < worst) worst = band.side, worstAt = where;
      sides.emplace(static_cast<int>(ring.typeHop), band.colour);
    }
  }
  std::printf("thinnest side band %d px (%s) on %zu boards\n", worst, worstAt.c_str(), boards.size());
  EXPECT_EQ(sides.size(), 12u) << "the biggest boards do not show every colour covered";
  for (auto i = sides.begin(); i != sides.end(); ++i)
    for (auto j = std::next(i); j != sides.end(); ++j)
      EXPECT_GE(DeltaE2000(i->second, j->second), 15) << "side bands of colours " << i->first << " and " << j->first;
}

// A hidden ring under another one is seen only by its front band; the "?"
// must be drawn there, in view, not on the face the ring on top covers.
TEST_F(HiddenRings, ShowTheirQuestionMarkOnTheVisibleFrontBand) {
  GameManager& gm = world.gm();
  Level hidden;
  for (const LevelFile& f : ShippedLevels(LevelSet::Normal)) {
    std::vector<int> rows;
    LoadedLevel loaded = LoadShipped(f, rows);
    if (!loaded.fellBack && loaded.level.IsHidden()) {
      hidden = loaded.level, gm.rowSticks = rows;
      break;
    }
  }
  ASSERT_TRUE(hidden.IsHidden()) << "no hidden level shipped";
  gm.currentLevel = hidden;
  gm.StopAllCoroutines();
  gm.InitLevel();
  world.Advance(3);
  const Image shown = Render();
  ASSERT_TRUE(shown.Ok());
  int checked = 0;
  for (StickManager* s : gm.sticks) {
    if (s->hops.size() < 3 || !s->hops[s->hops.size() - 2]->isHidden) continue;
    HopManager& ring = *s->hops[s->hops.size() - 2];
    // Drawn in its real colour, the ring's visible strip is what changes.
    ring.meshRenderer.hiddenLook = false;
    const Image revealed = Render();
    ring.meshRenderer.hiddenLook = true;
    ASSERT_TRUE(revealed.Ok());
    const int cx = static_cast<int>(std::lround(Camera::main->WorldToScreenPoint(ring.transform().position()).x));
    const auto [first, last] = ChangedRows(shown, revealed, cx);
    if (first < 0) {
      ADD_FAILURE() << "stick " << s->indexStick << ": the hidden ring is not in view";
      continue;
    }
    // The glyph's near-white strokes within the strip, around the centre.
    int white = 0;
    for (int y = first; y <= last; ++y)
      for (int x = cx - 8; x <= cx + 8; ++x) {
        const Rgb p = shown.At(x, y);
        white += std::min({p.r, p.g, p.b}) > 200;
      }
    EXPECT_GE(white, 6) << "stick " << s->indexStick << ": no \"?\" on the front band (rows " << first << ".." << last << ")";
    ++checked;
  }
  EXPECT_GT(checked, 0) << "no covered hidden ring on the board";
}
