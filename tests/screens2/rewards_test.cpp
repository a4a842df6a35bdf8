#include "screens2_fixture.hpp"
#include "ui/ItemFreeGem.hpp"

TEST_F(Screens2Test, FreeDiamondLadderPaysTenThirtyFiftyHundredThenTenAgain) {
  Start(ProfileAt(2));
  const int expected[] = {10, 30, 50, 100, 10};
  for (int i = 0; i < 5; ++i) {
    const int before = profile().diamond;
    ASSERT_TRUE(world->Press(i == 0 ? "btnFreeGem" : "ButtonWatchAdFreeGem")) << i;
    ASSERT_TRUE(WatchAdvert());
    world->Advance(2);
    EXPECT_EQ(profile().diamond - before, expected[i]) << "claim " << i + 1;
    EXPECT_TRUE(world->IsActive("popupFreeGem"));
    // Taken steps are marked, the next one is highlighted.
    const int step = profile().freeGem;
    for (int c = 0; c < 4; ++c) {
      ItemFreeGem* cell = ui().listItemFreeGem[c];
      EXPECT_EQ(cell->imageSelected->activeSelf(), c == step) << "cell " << c;
      EXPECT_EQ(cell->imageClaimed->activeSelf(), c < step) << "cell " << c;
    }
  }
  EXPECT_TRUE(Clicked("ingame_freegem"));
  EXPECT_TRUE(Clicked("freegem_watchads"));
}

TEST_F(Screens2Test, RewardButtonNeverShowsBeforeShownLevelThree) {
  Start(ProfileAt(1));
  ui().ButtonTapToStart();
  for (int i = 0; i < 60 * 50; ++i) {
    world->Frame();
    ASSERT_FALSE(world->IsActive("buttonFreeRewarded"));
  }
}

TEST_F(Screens2Test, RewardButtonCyclesAndOnceClaimedWaitsForTheNextTapToStart) {
  Start(ProfileAt(2));
  ui().ButtonTapToStart();
  world->Advance(14.5);
  EXPECT_FALSE(world->IsActive("buttonFreeRewarded"));
  world->Advance(1);
  ASSERT_TRUE(world->IsActive("buttonFreeRewarded"));
  EXPECT_TRUE(ui().freeRewarded_showing);
  world->Advance(10);  // its time is up: the exit plays, then it goes
  EXPECT_FALSE(ui().freeRewarded_showing);
  EXPECT_EQ(ui().freeRewarded_Anim->CurrentState(), "ButtonRewardHide");
  world->Advance(2.2);
  EXPECT_FALSE(world->IsActive("buttonFreeRewarded"));
  world->Advance(13.5);
  ASSERT_TRUE(world->IsActive("buttonFreeRewarded")) << "back after the show delay";

  // Claim it: the reward is paid and the button stays away until a tap to start.
  const int type = ui().typeRewardIngame, amount = ui().amountReward;
  const int gems = profile().diamond, roll = profile().itemRollBack, stick = profile().itemAddStick;
  ASSERT_TRUE(world->Press("buttonFreeRewarded"));
  ASSERT_TRUE(WatchAdvert());
  world->Advance(2.5);
  EXPECT_TRUE(ui().freeRewarded_claimed);
  EXPECT_EQ(profile().diamond - gems, type == 0 ? amount : 0);
  EXPECT_EQ(profile().itemRollBack - roll, type == 1 ? amount : 0);
  EXPECT_EQ(profile().itemAddStick - stick, type == 2 ? amount : 0);
  const char* names[] = {"show_reward_ad_ingameGem", "show_reward_ad_ingameItem_RollBack", "show_reward_ad_ingameItem_AddStick"};
  EXPECT_EQ(EventsNamed(names[type]).size(), 1u);
  for (int i = 0; i < 60 * 50; ++i) {
    world->Frame();
    ASSERT_FALSE(world->IsActive("buttonFreeRewarded"));
  }
  ui().ButtonTapToStart();
  world->Advance(15.5);
  EXPECT_TRUE(world->IsActive("buttonFreeRewarded"));
}

TEST_F(Screens2Test, RewardAmountsFollowTheirType) {
  Start(ProfileAt(2));
  for (int i = 0; i < 200; ++i) {
    ui().SetupRewardIngame();
    const int a = ui().amountReward;
    switch (ui().typeRewardIngame) {
      case 0: EXPECT_TRUE(a == 20 || a == 30 || a == 40) << a; break;
      case 1: EXPECT_TRUE(a >= 5 && a <= 7) << a; break;
      case 2: EXPECT_TRUE(a >= 1 && a <= 3) << a; break;
      default: ADD_FAILURE() << ui().typeRewardIngame;
    }
    EXPECT_EQ(ui().freeRewarded_Text->text, "+" + std::to_string(a));
  }
}
