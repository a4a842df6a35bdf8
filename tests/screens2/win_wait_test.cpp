// The moment between the move that wins a board and its level-passed screen:
// whatever the player presses then must not drop the win or its rewards.
#include "screens2_fixture.hpp"

#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_list.hpp"
#include "profile/Constants.hpp"
#include "ui/ButtonLevelController.hpp"
#include "ui/PopupListLevel.hpp"

namespace {

struct WinWaitCase {
  const char* name;
  std::vector<std::string> presses;  // buttons pressed in order during the wait
  int listCell;                      // a list entry tapped afterwards when the list is open; -1 none
  bool watchAdvert;                  // the press asks for a rewarded advert
  friend void PrintTo(const WinWaitCase& c, std::ostream* os) { *os << c.name; }
};

class WinWait : public Screens2Test, public ::testing::WithParamInterface<WinWaitCase> {
 protected:
  // The hard level of level 6 (its win is the level's, every HUD button is
  // up) won by the last move.
  void WinByTheLastMove() {
    Start(R"({"level":5,"levelSpecial":2,"noAds":true,"currentLevelChest":0})");
    ASSERT_EQ(gm().currentLevelID, 6);
    gm().isHardLevel = true;
    MakeTheWinningMove();
    world->Advance(0.6);  // landed; the win screen is due 1.5 s after
    ASSERT_EQ(gm().gameState, GameState::WIN);
    ASSERT_FALSE(world->IsActive("uiLevelPassed"));
  }

  void TapListCell(int index) {
    auto* list = ui().popupListLevel->GetComponent<PopupListLevel>();
    GameObject* cell = list->_recyclableScrollRect->CellFor(index);
    ASSERT_NE(cell, nullptr) << "no cell shows entry " << index;
    Rect r = RectTransform::Of(cell)->GetCanvasRect();
    world->TapCanvas(r.x + r.w * 0.5f, r.y + r.h * 0.5f);
    world->Frame();
  }

  static int StoredLevel() {
    auto j = nlohmann::json::parse(PlayerPrefs::GetString(Constants::DATABASE), nullptr, false);
    return j.is_object() ? j.value("level", -1) : -1;
  }
};

TEST_P(WinWait, KeepsTheWinItsScreenAndItsRewards) {
  const WinWaitCase& c = GetParam();
  WinByTheLastMove();
  for (const std::string& name : c.presses) {
    ASSERT_TRUE(world->Press(name)) << name;
    world->Advance(0.1);
  }
  if (c.watchAdvert) WatchAdvert();
  if (c.listCell >= 0 && world->IsActive("popupListLevel")) {
    world->Advance(0.3);  // the pop-in
    TapListCell(c.listCell);
  }
  world->Advance(3);
  EXPECT_EQ(gm().currentLevelID, 6) << "the won board stays until the player leaves its win screen";
  EXPECT_EQ(profile().level, 6);
  EXPECT_TRUE(world->IsActive("uiLevelPassed")) << "the win screen comes";
  EXPECT_TRUE(world->IsActive("goLevelPassedReward")) << "with the newest level's reward offer";
  EXPECT_FALSE(world->IsActive("popupListLevel")) << "nothing left over the win screen";
  EXPECT_FALSE(world->IsActive("uiSetting"));
  EXPECT_FALSE(world->IsActive("uiStart")) << "the won board is not put back behind its win screen";
  EXPECT_EQ(gm().countRetryLevel, 0) << "nor replayed";
  EXPECT_EQ(profile().currentLevelChest, 1) << "the chest moves on";
  EXPECT_EQ(StoredLevel(), 6) << "the win is saved";
  ASSERT_TRUE(world->Press("ButtonNextLevel"));
  world->Advance(4);
  EXPECT_EQ(gm().currentLevelID, 7) << "Next leads on to the level unlocked";
}

// A won special level's quit confirmation, reached through the settings
// button in the same moment, brings its win screen instead of a quit.
TEST_F(Screens2Test, QuittingAWonSpecialLevelBeforeItsWinScreenShowsIt) {
  Start(R"({"level":5,"levelSpecial":2,"noAds":true,"currentLevelChest":0})");
  PlayTheSpecialLevelAfterFive();
  ASSERT_TRUE(gm().isSpecialLevel);
  MakeTheWinningMove();
  world->Advance(0.6);
  ASSERT_EQ(gm().gameState, GameState::WIN);
  ASSERT_TRUE(world->Press("ButtonSetting"));
  world->Advance(0.3);
  ASSERT_TRUE(world->Press("OnClickQuitSpecialLevel"));
  world->Advance(3);
  EXPECT_TRUE(world->IsActive("uiLevelPassed")) << "the special level's win screen comes";
  EXPECT_FALSE(world->IsActive("popupSpecialLevelQuit"));
  EXPECT_TRUE(gm().isSpecialDone);
  EXPECT_TRUE(EventsNamed("level_special").empty() ||
              EventsNamed("level_special").back()["params"]["action_name"] != "quit")
      << "a won special level is not reported as quit";
  ASSERT_TRUE(world->Press("ButtonNextLevel"));
  world->Advance(4);
  EXPECT_FALSE(gm().isSpecialLevel);
  EXPECT_EQ(gm().currentLevelID, 6) << "the next normal level follows";
}

INSTANTIATE_TEST_SUITE_P(
    PressesBeforeTheWinScreen, WinWait,
    ::testing::Values(WinWaitCase{"RestartInSettings", {"ButtonSetting", "ButtonRestart"}, -1, false},
                      WinWaitCase{"ReplayOnTheHud", {"ButtonReplay"}, -1, true},
                      WinWaitCase{"ListPickFromTheHud", {"ButtonListLevel"}, 0, false},
                      WinWaitCase{"ListPickFromSettings", {"ButtonSetting", "ButtonListLevelInSetting"}, 0, false}),
    [](const ::testing::TestParamInfo<WinWaitCase>& i) { return std::string(i.param.name); });

}  // namespace
