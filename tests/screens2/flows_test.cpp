// Flows a review found broken: the special level won as the newest level,
// the free restart and the advert stick on the HUD, and the order of the
// level reports on a pick from the list.
#include "screens2_fixture.hpp"

namespace {

TEST_F(Screens2Test, SpecialLevelWonAsTheNewestLevelPaysLikeOne) {
  Start(R"({"level":5,"levelSpecial":2,"noAds":true,"diamond":0,"currentLevelChest":1})");
  PlayTheSpecialLevelAfterFive();
  ASSERT_TRUE(gm().isSpecialLevel);
  gm().SkipLevel();
  world->Advance(0.5);
  ASSERT_TRUE(world->IsActive("uiLevelPassed"));
  EXPECT_TRUE(world->IsActive("goLevelPassedReward")) << "the reward offer of the newest level";
  EXPECT_EQ(profile().currentLevelChest, 2) << "the chest moves on";
  ASSERT_TRUE(world->Press("ButtonNextLevel"));
  world->Advance(4);
  EXPECT_EQ(profile().diamond, ui().rewardConfig.nextLevelDiamonds) << "Next pays the newest level's diamonds";
  EXPECT_FALSE(gm().isSpecialLevel);
}

TEST_F(Screens2Test, HudAdvertStickAndTheSettingsRestartAreRealButtons) {
  Start(ProfileAt(6));
  ui().ButtonTapToStart();
  world->Advance(0.2);
  const size_t sticks = gm().sticks.size();
  ASSERT_TRUE(world->Press("ButtonRewardStick"));
  ASSERT_TRUE(WatchAdvert());
  EXPECT_EQ(gm().sticks.size(), sticks + 1);
  EXPECT_EQ(EventsNamed("show_reward_ad_add_stick_lose").size(), 1u);

  ASSERT_TRUE(world->Press("ButtonSetting"));
  world->Advance(0.3);
  ASSERT_TRUE(world->Press("ButtonRestart"));
  world->Advance(2);  // the restart interstitial, if one is shown
  if (net().IsCardShowing()) {
    world->Advance(kCard + 0.1);
    net().CloseCard();
    world->Advance(0.3);
  }
  EXPECT_FALSE(world->IsActive("uiSetting"));
  EXPECT_TRUE(world->IsActive("uiStart"));
  EXPECT_EQ(gm().countRetryLevel, 1);
  EXPECT_EQ(gm().sticks.size(), sticks) << "a fresh board";
  EXPECT_EQ(EventsNamed("show_full_ad_replay").size(), 1u);
  const auto clicks = Clicks();
  EXPECT_NE(std::find(clicks.begin(), clicks.end(), "ingame_replay"), clicks.end());
}

TEST_F(Screens2Test, ListPickReportsTheLevelDesignAfterTheLevelStart) {
  Start(ProfileAt(6));
  world->ClearEvents();
  world->GotoLevel(3);
  auto events = world->Events();
  int start = -1, design = -1;
  for (int i = 0; i < static_cast<int>(events.size()); ++i) {
    const auto& e = events[static_cast<size_t>(i)];
    if (e["name"] == "level_status" && e["params"]["action_name"] == "start") start = i;
    if (e["channel"] == "user_property" && e["name"] == "level_design") design = i;
  }
  ASSERT_GE(start, 0);
  ASSERT_GE(design, 0);
  EXPECT_GT(design, start);
}

}  // namespace

namespace {
// Home pressed in the moment between the finishing move and the win screen.
TEST_F(Screens2Test, HomeBeforeTheWinScreenStillShowsItAndPays) {
  Start(R"({"level":1,"noAds":true,"currentLevelChest":0})");
  ASSERT_EQ(gm().currentLevelID, 2);
  MakeTheWinningMove();  // on level 2
  world->Advance(0.8);  // landed; the win screen is due 1.5 s after
  ASSERT_EQ(gm().gameState, GameState::WIN);
  ASSERT_FALSE(world->IsActive("uiLevelPassed"));
  ASSERT_TRUE(world->Press("ButtonSetting"));
  ASSERT_TRUE(world->Press("ButtonHome"));
  world->Advance(3);
  EXPECT_EQ(profile().level, 2);
  EXPECT_TRUE(world->IsActive("uiLevelPassed")) << "the win screen comes after all";
  EXPECT_TRUE(world->IsActive("goLevelPassedReward")) << "with the newest level's reward offer";
  EXPECT_EQ(profile().currentLevelChest, 1) << "the chest moves on";
}
}  // namespace
