#include <gtest/gtest.h>

#include "board/GameManager.hpp"
#include "board_fixture.hpp"
#include "config/RemoteConfigControl.hpp"
#include "engine/resources.hpp"
#include "engine/ui/text.hpp"
#include "levels/LevelDecoder.hpp"
#include "profile/Database.hpp"
#include "ui/UIManager.hpp"

namespace {
// The sticks of a shipped level file, as the board reads them.
std::vector<std::vector<int>> FileSticks(const std::string& path) {
  std::vector<int> rows;
  auto text = Resources::LoadText(path);
  auto level = text ? LevelDecoder::DecodeCurrent(*text, rows) : std::nullopt;
  std::vector<std::vector<int>> out;
  if (level)
    for (const auto& d : level->data) out.push_back(d.stick);
  return out;
}
std::vector<std::vector<int>> BoardSticks(const GameManager& gm) {
  std::vector<std::vector<int>> out;
  for (const auto& d : gm.currentLevel.data) out.push_back(d.stick);
  return out;
}

class ProgressionTest : public ::testing::Test {
 protected:
  TestWorld world;
  GameManager& gm = world.gm();
  GameData& profile() { return Database::instance->database; }
  // Profile at `level` (levels passed), board on the newest level.
  void StartAt(int level) {
    profile().level = level;
    gm.isHardLevel = false;
    gm.LoadSelectLevel(level, false);
    world.WaitForBoard();
  }
  // Plays to the move before last, then the last move; returns after its taps.
  void FinishBoard() {
    PlaySolution(world, true);
    for (int guard = 0; guard < 500 && !(gm.isMoveDone && gm.cacheIndexTap1 < 0); ++guard) world.Frame();
    auto [from, to] = LastMove(world);
    world.TapStick(from);
    world.Frame();
    world.TapStick(to);
  }
};

TEST_F(ProgressionTest, LevelThreeWinsAndShowsTheWinScreenAfterTheLanding) {
  StartAt(2);
  FinishBoard();
  world.Advance(0.2);  // the lift ends; the stick closes
  EXPECT_EQ(gm.gameState, GameState::WIN);
  EXPECT_EQ(profile().level, 3);
  // Last hop: flight and drop take under a second; the screen follows 1.5 s later.
  world.Advance(1.0);
  EXPECT_FALSE(world.ui().uiLevelPassed->activeSelf());
  world.Advance(1.5);
  EXPECT_TRUE(world.ui().uiLevelPassed->activeSelf());
}

TEST_F(ProgressionTest, LevelSevenGoesThroughItsHardLevel) {
  StartAt(6);
  FinishBoard();
  EXPECT_NE(gm.gameState, GameState::WIN);
  EXPECT_EQ(profile().level, 6) << "not recorded before the hard level is won";
  world.Advance(1.7);
  EXPECT_FALSE(world.ui().panelHardLevel->activeSelf());
  world.Advance(0.2);
  EXPECT_TRUE(world.ui().panelHardLevel->activeSelf());
  world.Advance(1.8);
  EXPECT_FALSE(world.ui().panelHardLevel->activeSelf());
  EXPECT_TRUE(gm.isHardLevel);
  EXPECT_EQ(gm.currentLevelID, 7);
  world.WaitForBoard();
  FinishBoard();
  EXPECT_EQ(profile().level, 7);
}

TEST_F(ProgressionTest, SkippingLevelEightShowsTheBannerAtOnce) {
  StartAt(7);
  gm.SkipLevel();
  world.Frame();
  EXPECT_TRUE(world.ui().panelHardLevel->activeSelf());
  world.Advance(1.82);
  EXPECT_TRUE(gm.isHardLevel);
}

TEST_F(ProgressionTest, SkippingLevelThreeShowsTheWinScreenAtOnce) {
  StartAt(2);
  gm.SkipLevel();
  EXPECT_TRUE(world.ui().uiLevelPassed->activeSelf());
  EXPECT_EQ(profile().level, 3);
}

TEST_F(ProgressionTest, CounterWrapsAtOneThousandAndKeepsRecording) {
  struct Case {
    int levelBefore, boardLevel, levelAfter, loopAfter, shownAfter;
  };
  for (const Case& c : {Case{998, 999, 999, 0, 1000}, Case{999, 1000, 100, 1, 1001}}) {
    profile().level = c.levelBefore;
    profile().loopLevel = 0;
    gm.isHardLevel = true;  // the hard twin is the one that records the win
    gm.currentLevelID = c.boardLevel;
    gm.EndGameLogic();
    EXPECT_EQ(profile().level, c.levelAfter);
    EXPECT_EQ(profile().loopLevel, c.loopAfter);
    EXPECT_EQ(profile().GetLevelShow(), c.shownAfter);
  }
  // After the wrap the files loop from 101 on, the numbers go on from 1001
  // and every next win counts.
  gm.isHardLevel = false;
  gm.NewLevel();
  EXPECT_EQ(gm.currentLevelID, 1001);
  EXPECT_EQ(BoardSticks(gm), FileSticks("Level2Step/Level/Lv_101"));
  gm.isHardLevel = true;
  gm.EndGameLogic();
  EXPECT_EQ(profile().level, 101);
  EXPECT_EQ(profile().GetLevelShow(), 1002);
}

// Past level 1000 the HUD, the hard twin, the list, the reports and the
// rating rule all count the number the player sees.
TEST_F(ProgressionTest, PastOneThousandOneNumberingEverywhere) {
  profile().level = 100;
  profile().loopLevel = 1;  // 1000 levels passed
  if (RemoteConfigControl::instance) RemoteConfigControl::instance->rateLevels = {10, 25, 50, 100, 200};
  UIManager& ui = world.ui();
  ui.PlayLevel(1000, false);  // as the start and the next-level button put it on the board
  world.WaitForBoard();
  EXPECT_EQ(ui.textLevel->text, "LEVEL 1001");
  EXPECT_EQ(gm.currentLevelID, 1001);
  EXPECT_EQ(BoardSticks(gm), FileSticks("Level2Step/Level/Lv_101"));
  EXPECT_FALSE(ui.IsRatingDue()) << "1000 is no rate level, whatever the saved counter holds";

  ui.ButtonTapToStart();
  world.ClearEvents();
  gm.SkipLevel();
  world.Advance(4);  // the hard banner, then the hard twin
  ASSERT_TRUE(gm.isHardLevel);
  EXPECT_EQ(ui.textLevel->text, "LEVEL 1001") << "the hard twin keeps its level's number";
  EXPECT_EQ(BoardSticks(gm), FileSticks("Level2Step/LevelHard/Lv_101"));
  gm.SkipLevel();
  EXPECT_EQ(profile().GetLevelShow(), 1002);
  EXPECT_EQ(profile().LevelsPassed(), 1001);
  for (const auto& e : world.Events())
    if (e["name"] == "level_status" && e["params"]["action_name"] == "start")
      EXPECT_EQ(e["params"]["level"], "1001") << "the hard twin's start";

  // The list's cell 1001 is that same level; 1002 is the next to play.
  ui.PlayLevel(1000, false);
  world.WaitForBoard();
  EXPECT_EQ(gm.currentLevelID, 1001);
  EXPECT_EQ(BoardSticks(gm), FileSticks("Level2Step/Level/Lv_101"));
  ui.PlayLevel(1001, false);
  world.WaitForBoard();
  EXPECT_EQ(ui.textLevel->text, "LEVEL 1002");
  EXPECT_EQ(BoardSticks(gm), FileSticks("Level2Step/Level/Lv_102"));
}

TEST_F(ProgressionTest, ReplayFromTheListLeavesTheCounter) {
  profile().level = 10;
  world.GotoLevel(2);
  world.WaitForBoard();
  EXPECT_FALSE(gm.isHardLevel);
  FinishBoard();
  EXPECT_EQ(gm.gameState, GameState::WIN);
  EXPECT_EQ(profile().level, 10);
  world.Advance(3);
  EXPECT_FALSE(gm.isHardLevel);
}

TEST_F(ProgressionTest, SpecialLevelNeverChangesTheCounter) {
  profile().level = 5;
  gm.isSpecialLevel = true;
  gm.LoadSelectLevel(5, false);
  world.WaitForBoard();
  EXPECT_TRUE(gm.isSpecialLevel);
  gm.SkipLevel();
  EXPECT_EQ(profile().level, 5);
}

TEST_F(ProgressionTest, RestartCountsRetriesAndShowsSkip) {
  StartAt(4);
  EXPECT_FALSE(world.ui().gobuttonSkip->activeSelf());
  gm.Restart();
  EXPECT_EQ(gm.countRetryLevel, 1);
  EXPECT_TRUE(world.ui().gobuttonSkip->activeSelf());
}
}  // namespace

namespace {
TEST_F(ProgressionTest, AWinningRunOfSeveralHopsEndsTheLevelOnce) {
  StartAt(2);
  // The last move carries two reds onto the third red.
  PutLevel(gm, {{kRed, kRed, kBlue1}, {kBlue1, kBlue1}, {kRed}}, 3);
  world.WaitForBoard();
  world.ClearEvents();
  for (auto [from, to] : std::vector<std::pair<int, int>>{{0, 1}, {0, 2}}) {
    world.TapStick(from);
    world.Frame();
    world.TapStick(to);
    world.Advance(1.0);
  }
  world.Advance(3.0);
  int finishes = 0;
  for (const auto& e : world.Events())
    if (e["name"] == "level_status" && e["params"]["action_name"] == "finish") ++finishes;
  EXPECT_EQ(finishes, 1);
  EXPECT_EQ(profile().level, 3);
}
}  // namespace

// Space skips and S opens a special level only for developers (--dev-keys).
TEST(DevKeysTest, SpaceAndSActOnlyWithTheOption) {
  for (bool devKeys : {false, true}) {
    SCOPED_TRACE(devKeys ? "--dev-keys" : "player");
    TestWorld::Setup setup;
    setup.devKeys = devKeys;
    TestWorld world(setup);
    GameManager& gm = world.gm();
    Database::instance->database.level = 2;
    gm.LoadSelectLevel(2, false);
    world.WaitForBoard();
    world.PressKey("Space");
    world.Frame();
    EXPECT_EQ(world.ui().uiLevelPassed->activeSelf(), devKeys);
    EXPECT_EQ(Database::instance->database.level, devKeys ? 3 : 2);
    world.PressKey("S");
    world.Frame();
    EXPECT_EQ(gm.isSpecialLevel, devKeys);
  }
}
