#include <gtest/gtest.h>

#include <memory>

#include "board/GameManager.hpp"
#include "board_fixture.hpp"
#include "profile/Database.hpp"
#include "sdk/DeviceServices.hpp"
#include "ui/UIManager.hpp"

namespace {
class MovesTest : public ::testing::Test {
 protected:
  TestWorld world;
  GameManager& gm = world.gm();
  void Board(std::vector<std::vector<int>> sticks, int capacity = 4, int typeLevel = 0) {
    PutLevel(gm, std::move(sticks), capacity, typeLevel);
    world.WaitForBoard();
  }
  void Move(int from, int to) {
    world.TapStick(from);
    world.Frame();
    world.TapStick(to);
    world.Frame();
  }
  std::vector<TypeHop> Types(int stick) {
    std::vector<TypeHop> out;
    for (auto* h : gm.sticks[stick]->hops) out.push_back(h->typeHop);
    return out;
  }
};

TEST_F(MovesTest, MoveSizesFollowRunAndRoom) {
  struct Case {
    std::vector<std::vector<int>> board;
    size_t sourceAfter, targetAfter;
    int undoCount;
  };
  const std::vector<Case> cases = {
      // RED, BLUE1 x3 onto a BLUE1 stick with one slot: one moves.
      {{{kRed, kBlue1, kBlue1, kBlue1}, {kBlue2, kBlue2, kBlue1}, {}}, 3, 4, 1},
      // Three BLUE1 onto an empty stick: all three, one record of 3.
      {{{kRed, kBlue1, kBlue1, kBlue1}, {kBlue2}, {}, {}}, 1, 3, 3},
      // A run of 3 onto 2 free slots moves 2 and leaves 1.
      {{{kRed, kBlue1, kBlue1, kBlue1}, {kBlue2, kBlue1}, {}}, 2, 4, 2},
  };
  for (const auto& c : cases) {
    Board(c.board);
    const int target = c.board[1].size() > 1 ? 1 : 2;
    Move(0, target);
    world.Advance(1.0);
    EXPECT_EQ(gm.sticks[0]->hops.size(), c.sourceAfter);
    EXPECT_EQ(gm.sticks[target]->hops.size(), c.targetAfter);
    ASSERT_EQ(gm.listHopUndo.size(), 1u);
    EXPECT_EQ(gm.listHopUndo[0].count, c.undoCount);
    EXPECT_EQ(gm.turnPlay, 1);
    EXPECT_EQ(gm.cacheIndexTap1, -1);
  }
}

TEST_F(MovesTest, IllegalTargetsDropTheHopBack) {
  // Same stick, a full stick, a stick topped by another colour.
  const std::vector<int> targets = {0, 1, 2};
  for (int target : targets) {
    Board({{kRed, kBlue1}, {kYellow, kYellow, kBlue2, kBlue1}, {kRed, kYellow}, {}});
    world.TapStick(0);
    world.Frame();
    EXPECT_EQ(gm.cacheIndexTap1, 0);
    world.TapStick(target);
    world.Advance(0.5);
    EXPECT_EQ(gm.cacheIndexTap1, -1) << target;
    EXPECT_EQ(gm.turnPlay, 0);
    EXPECT_EQ(Types(0), (std::vector<TypeHop>{TypeHop::RED, TypeHop::BLUE1}));
    EXPECT_NEAR(gm.sticks[0]->hops[1]->transform().position().y, gm.config.distanceHop, 1e-3);
  }
}

TEST_F(MovesTest, FinishedStickIgnoresTapsAndTheHopStaysLifted) {
  Board({{kRed, kRed, kRed}, {kBlue1, kRed}, {kBlue1}});
  Move(1, 0);  // closes stick 0
  world.Advance(1.5);
  ASSERT_TRUE(gm.sticks[0]->isDone);
  EXPECT_TRUE(gm.listHopUndo.empty()) << "a finished stick clears the undo history";
  world.TapStick(1);
  world.Frame();
  world.TapStick(0);
  world.Advance(0.3);
  EXPECT_EQ(gm.cacheIndexTap1, 1);
}

TEST_F(MovesTest, RevealsTheCoveredHopWhenTheTopLeaves) {
  Board({{kRed, kBlue1, kYellow}, {}, {kBlue1}}, 4, 1);
  ASSERT_TRUE(gm.sticks[0]->hops[1]->isHidden);
  Move(0, 1);
  world.Advance(1.0);
  EXPECT_FALSE(gm.sticks[0]->hops[1]->isHidden);
  EXPECT_TRUE(gm.sticks[0]->hops[0]->isHidden);
}

TEST_F(MovesTest, NoMoreMovesPopupOneSecondAfterTheMove) {
  // The yellow onto the yellow is the last legal move.
  Board({{kRed, kBlue1, kRed, kYellow}, {kBlue1, kRed, kYellow}, {kYellow, kBlue1, kRed, kBlue2}, {kRed, kYellow, kBlue1, kBlue2}});
  EXPECT_FALSE(gm.CheckNoMove());
  world.TapStick(0);
  world.Frame();
  world.TapStick(1);  // the move runs in this frame's input
  EXPECT_TRUE(gm.CheckNoMove());
  EXPECT_TRUE(world.ui().goMask->activeSelf());
  world.Advance(0.96);
  EXPECT_FALSE(world.ui().popupNoMoreMoves->activeSelf());
  world.Advance(0.06);
  EXPECT_TRUE(world.ui().popupNoMoreMoves->activeSelf());
  EXPECT_FALSE(world.ui().goMask->activeSelf());
  EXPECT_FALSE(world.ui().CanClickHop());
  auto names = world.EventNames("analytics");
  EXPECT_NE(std::find(names.begin(), names.end(), "lose_popup"), names.end());
}

TEST_F(MovesTest, UndoFliesHopsBackOneAfterAnother) {
  Board({{kRed, kBlue1, kBlue1, kBlue1}, {kBlue2}, {}});
  Move(0, 2);
  world.Advance(1.0);
  ASSERT_EQ(gm.sticks[2]->hops.size(), 3u);
  const int before = Database::instance->database.itemRollBack;
  gm.UndoHop();
  // The first hop leaves at once, the next ones timeMove2Hop apart.
  EXPECT_EQ(gm.sticks[2]->hops.size(), 2u);
  world.Advance(gm.config.timeMove2Hop);
  EXPECT_EQ(gm.sticks[2]->hops.size(), 1u);
  world.Advance(gm.config.timeMove2Hop);
  EXPECT_EQ(gm.sticks[2]->hops.size(), 0u);
  EXPECT_EQ(Database::instance->database.itemRollBack, before - 1);
  EXPECT_EQ(gm.numBoosterRollback, 1);
  gm.UndoHop();
  EXPECT_EQ(Database::instance->database.itemRollBack, before - 1) << "an empty history keeps the booster";
  EXPECT_FALSE(world.ui().FloatingTexts().empty());
}

TEST_F(MovesTest, ASelectedHopIsAlwaysShownLifted) {
  // Lifting a hop still landing from the move before; adding a stick while a
  // hop is lifted (the board is laid out again).
  enum class Then { LiftWhileLanding, AddStickWhileLifted };
  for (Then then : {Then::LiftWhileLanding, Then::AddStickWhileLifted}) {
    Board({{kRed, kBlue1}, {kYellow, kRed}, {}});
    if (then == Then::LiftWhileLanding) {
      Move(0, 2);
      world.Advance(0.1);  // the hop is still on its way down
      world.TapStick(2);
    } else {
      world.TapStick(1);
      world.Advance(0.5);
      gm.RewardStick(false);
    }
    world.Advance(1.0);
    ASSERT_GE(gm.cacheIndexTap1, 0);
    const HopManager* lifted = gm.sticks[gm.cacheIndexTap1]->hops.back();
    EXPECT_EQ(lifted, gm.currentFirstHop);
    EXPECT_NEAR(lifted->transform().position().y, gm.heightMoveFirst, 1e-3) << static_cast<int>(then);
    const Vec3 rest = gm.sticks[gm.cacheIndexTap1]->GetLastPosition();
    EXPECT_NEAR(lifted->transform().position().x, rest.x, 1e-3);
    EXPECT_NEAR(lifted->transform().position().z, rest.z, 1e-3);
  }
}

TEST_F(MovesTest, AddStickRelaysAndRespectsTheLimit) {
  Board(std::vector<std::vector<int>>(8));
  const int boosters = Database::instance->database.itemAddStick;
  gm.RewardStick(true);
  EXPECT_EQ(gm.sticks.size(), 9u);
  EXPECT_FLOAT_EQ(gm.mainCam->orthographicSize, gm.config.sizeCamZoomOut);
  EXPECT_EQ(Database::instance->database.itemAddStick, boosters - 1);
  gm.RewardStick(false);
  EXPECT_EQ(Database::instance->database.itemAddStick, boosters - 1) << "an advert's stick costs no booster";
  Board(std::vector<std::vector<int>>(gm.config.maxStick));
  gm.RewardStick(true);
  EXPECT_EQ(static_cast<int>(gm.sticks.size()), gm.config.maxStick);
  EXPECT_EQ(Database::instance->database.itemAddStick, boosters - 1);
}
}  // namespace

namespace {
// A phone's motor: the pulses the game asks the device for.
class Motor : public DeviceQuery {
 public:
  std::vector<int> pulses;
  std::string PreferredLanguage() override { return "en"; }
  bool NetworkReachable() override { return true; }
  bool Vibrate(int milliseconds) override {
    pulses.push_back(milliseconds);
    return true;
  }
};
}  // namespace

// Lift, arrival and drop-back each pulse the device's motor for 10 ms while
// Haptic is on; with it off the motor stays still.
TEST_F(MovesTest, HapticPulsesReachTheDeviceOnlyWhileHapticIsOn) {
  for (bool haptic : {true, false}) {
    auto motor = std::make_shared<Motor>();
    DeviceServices::SetDeviceQuery(motor);
    Database::instance->database.haptic = haptic;
    Board({{kRed, kBlue1}, {kBlue1}, {kYellow}, {}});
    world.TapStick(0);  // lift
    world.Frame();
    world.TapStick(1);  // lands
    world.Advance(1.0);
    world.TapStick(1);  // lift again
    world.Frame();
    world.TapStick(2);  // not allowed: drops back
    world.Advance(1.0);
    if (haptic)
      EXPECT_EQ(motor->pulses, (std::vector<int>{10, 10, 10, 10}));
    else
      EXPECT_TRUE(motor->pulses.empty());
  }
  DeviceServices::SetDeviceQuery(nullptr);
}
