/*
 * Builds small boards in a test world and checks what the layout makes of them: row sizes and
 * depths, camera, lift height, hidden hops, the opening animation, and shuffling or reskinning.
 * Each test calls PutLevel with the sticks' colours from bottom to top, the capacity and, where
 * needed, a level type and row sizes, then reads the result from the GameManager. Level type 1
 * hides every hop but the top one. Positions of hops are read only after the opening animation has
 * ended.
 */
#include <gtest/gtest.h>

#include <map>

#include "board/GameManager.hpp"
#include "board/HopManager.hpp"
#include "board_fixture.hpp"
#include "engine/camera.hpp"
#include "ui/UIManager.hpp"

namespace {
class BoardLayoutTest : public ::testing::Test {
 protected:
  // Must stay declared before gm, which is bound from it: members are initialised in declaration
  // order.
  TestWorld world;
  GameManager& gm = world.gm();
  std::vector<std::vector<int>> EmptySticks(int n) { return std::vector<std::vector<int>>(n); }
  // Sticks per row, front to back, by distinct depth.
  std::vector<int> RowCounts() {
    // The depth itself is the key, so sticks count as one row only when their z is exactly equal.
    // The largest z comes first.
    std::map<float, int, std::greater<float>> rows;
    for (auto* s : gm.sticks) rows[s->transform().position().z]++;
    std::vector<int> out;
    for (auto& [z, n] : rows) out.push_back(n);
    return out;
  }
};

TEST_F(BoardLayoutTest, AutomaticRowsByStickCount) {
  // Ten sticks still make two rows and eleven make three. When the split is uneven, the rows with
  // larger z take the extra sticks, as in 13 = 5 + 4 + 4.
  const std::map<int, std::vector<int>> table = {
      {4, {4}}, {5, {3, 2}}, {10, {5, 5}}, {11, {4, 4, 3}}, {12, {4, 4, 4}}, {13, {5, 4, 4}}};
  for (auto& [n, rows] : table) {
    PutLevel(gm, EmptySticks(n), 4);
    EXPECT_EQ(RowCounts(), rows) << n << " sticks";
  }
}

TEST_F(BoardLayoutTest, RowDepthsAndCentring) {
  const float d = gm.config.distanceZStick, x = gm.config.distanceXStick;
  PutLevel(gm, EmptySticks(4), 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(gm.sticks[i]->transform().position().x, x * i);
    EXPECT_FLOAT_EQ(gm.sticks[i]->transform().position().z, 0.5f * d);
  }
  // A lone stick stands in the middle of a full row of four, which spans 0 to 3x.
  PutLevel(gm, EmptySticks(1), 4);
  EXPECT_FLOAT_EQ(gm.sticks[0]->transform().position().x, 1.5f * x);
  // Two rows lie at 0 and d, so their middle is the 0.5d of a single row.
  PutLevel(gm, EmptySticks(5), 4);
  EXPECT_FLOAT_EQ(gm.sticks[0]->transform().position().z, 0.f);
  EXPECT_FLOAT_EQ(gm.sticks[4]->transform().position().z, d);
}

TEST_F(BoardLayoutTest, PrescribedRowsSetDepthsAndCamera) {
  // Sticks 0 and 2 are the first of each prescribed row, as the first row holds two.
  PutLevel(gm, EmptySticks(5), 4, 0, {2, 3});
  EXPECT_FLOAT_EQ(gm.sticks[0]->transform().position().z, 3.f);
  EXPECT_FLOAT_EQ(gm.sticks[2]->transform().position().z, -1.f);
  // The camera depth below is expected only for a rateScreen up to 2.5, so the test stops here
  // otherwise.
  ASSERT_LE(gm.rateScreen, 2.5f);
  EXPECT_FLOAT_EQ(gm.mainCam->transform().position().z, -17.f);
}

TEST_F(BoardLayoutTest, CameraZoomsOutFromNineSticks) {
  // With no HUD to keep clear of, the boards fit at the layout's own sizes.
  world.ui().boardClearOf.clear();
  world.ui().bannerStripHeight = 0;
  PutLevel(gm, EmptySticks(8), 4);
  EXPECT_FLOAT_EQ(gm.mainCam->orthographicSize, gm.config.sizeCamOrginal);
  PutLevel(gm, EmptySticks(9), 4);
  EXPECT_FLOAT_EQ(gm.mainCam->orthographicSize, gm.config.sizeCamZoomOut);
}

TEST_F(BoardLayoutTest, LiftHeightFollowsCapacity) {
  PutLevel(gm, {{kRed}, {}}, 4);
  EXPECT_NEAR(gm.heightMoveFirst, 1.35f, 1e-5);
  PutLevel(gm, {{kRed}, {}}, 5);
  EXPECT_NEAR(gm.heightMoveFirst, 1.7f, 1e-5);
}

TEST_F(BoardLayoutTest, HiddenLevelShowsOnlyTheTops) {
  PutLevel(gm, {{kRed, kBlue1, kRed, kBlue1}, {kBlue1, kRed, kBlue1, kRed}, {}, {0, kRed}}, 4, 1);
  ASSERT_EQ(gm.sticks[0]->hops.size(), 4u);
  for (int s = 0; s < 2; ++s) {
    auto& hops = gm.sticks[s]->hops;
    // Written as j + 1 because size() - 1 would wrap around on an empty stick.
    for (size_t j = 0; j + 1 < hops.size(); ++j) EXPECT_TRUE(hops[j]->isHidden) << s << "/" << j;
    EXPECT_FALSE(hops.back()->isHidden);
  }
  // Hidden hops still count as their real colour.
  EXPECT_EQ(gm.sticks[0]->hops[0]->typeHop, TypeHop::RED);
  EXPECT_TRUE(gm.sticks[2]->hops.empty());
  EXPECT_TRUE(gm.sticks[3]->hops.empty()) << "a stick starting with 0 gets no hops";
}

TEST_F(BoardLayoutTest, CountSameColorOnTop) {
  struct Case {
    std::vector<int> stick;
    int typeLevel;
    int expected;
  };
  const std::vector<Case> cases = {
      {{kRed, kRed, kBlue1, kBlue1}, 0, 2},
      {{kRed, kBlue1, kBlue1, kBlue1}, 0, 3},
      {{kRed, kRed, kRed, kRed}, 0, 4},
      {{kRed, kRed, kRed}, 1, 1},  // the covered hidden red ends the run
      {{}, 0, 0},
  };
  for (const auto& c : cases) {
    PutLevel(gm, {c.stick, {}}, 4, c.typeLevel);
    EXPECT_EQ(gm.sticks[0]->GetCountSameColor(), c.expected);
  }
}

TEST_F(BoardLayoutTest, OpeningAnimationBlocksTapsThenSettles) {
  PutLevel(gm, {{kRed, kBlue1}, {kBlue1, kRed}, {}}, 4);
  EXPECT_TRUE(gm.isIntro);
  world.TapStick(0);
  world.Frame();
  EXPECT_EQ(gm.cacheIndexTap1, -1);
  world.WaitForBoard();
  EXPECT_FALSE(gm.isIntro);
  // The end of the intro only opens the board to taps; the extra second lets the hops come to
  // rest. Hop 1 then sits one distanceHop up.
  world.Advance(1.0);
  EXPECT_NEAR(gm.sticks[1]->hops[1]->transform().position().y, gm.config.distanceHop, 1e-4);
}

TEST_F(BoardLayoutTest, ShuffleOfOneColourEndsAndTwoColoursSwap) {
  PutLevel(gm, {{kRed, kRed, kRed}, {kRed, kBlue1}, {kYellow}}, 4);
  gm.sticks[0]->ShuffleColor();  // all one colour: must return
  EXPECT_EQ(gm.sticks[0]->hops[0]->typeHop, TypeHop::RED);
  // Two hops of different colours have just one other order, so the result is certain despite the
  // shuffle.
  gm.sticks[1]->ShuffleColor();
  EXPECT_EQ(gm.sticks[1]->hops[0]->typeHop, TypeHop::BLUE1);
  EXPECT_EQ(gm.sticks[1]->hops[1]->typeHop, TypeHop::RED);
  gm.sticks[2]->ShuffleColor();
  EXPECT_EQ(gm.sticks[2]->hops[0]->typeHop, TypeHop::YELLOW);
}

TEST_F(BoardLayoutTest, ShuffleKeepsHiddenFlagsAndCountsShownColours) {
  PutLevel(gm, {{kRed, kBlue1, kYellow, kGreen2}, {}}, 4, 1);
  gm.sticks[0]->ShuffleColor();
  auto& hops = gm.sticks[0]->hops;
  for (size_t j = 0; j < 3; ++j) EXPECT_TRUE(hops[j]->isHidden);
  EXPECT_FALSE(hops[3]->isHidden);
  // The shown top is drawn in the colour the rules count.
  EXPECT_EQ(hops[3]->meshRenderer.color, gm.colorConfig.ForType(hops[3]->typeHop).colorHop.color);
}

TEST_F(BoardLayoutTest, ReskinKeepsHiddenStateAndColours) {
  PutLevel(gm, {{kRed, kBlue1, kRed, kBlue1}, {kBlue1}, {}}, 4, 1);
  world.WaitForBoard();
  // Types are copied out first, so the comparison does not depend on the old hop objects outliving
  // DeInitHops.
  std::vector<TypeHop> before;
  for (auto* h : gm.sticks[0]->hops) before.push_back(h->typeHop);
  gm.DeInitHops();
  auto& hops = gm.sticks[0]->hops;
  for (size_t j = 0; j < hops.size(); ++j) {
    EXPECT_EQ(hops[j]->typeHop, before[j]);
    EXPECT_EQ(hops[j]->isHidden, j + 1 < hops.size());
  }
}
}  // namespace
