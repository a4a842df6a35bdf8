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

// The offer on the button when the player taps it is what the advert pays,
// and the button's timers stand still while an advert covers the game: an
// advert longer than the hide and show delays together neither takes the
// button away nor draws a new offer under it.
TEST_F(Screens2Test, RewardButtonPaysTheOfferItShowedAndHoldsItsTimersUnderAnAdvert) {
  Start(ProfileAt(2));
  net().SetPausesApp(true);  // as on a phone: the advert's activity pauses the game
  constexpr float kLongAdvert = 40;  // longer than the 10 s up and 15 s away together
  net().SetCardSeconds(sdk::AdFormat::Rewarded, kLongAdvert);
  ui().ButtonTapToStart();
  world->Advance(15.1);
  ASSERT_TRUE(world->IsActive("buttonFreeRewarded"));
  world->Advance(5);  // half of its time up is gone

  struct Case {
    const char* name;
    bool claim;  // the reward button's own advert, watched to the end; else an unrelated one
  };
  for (const Case& c : {Case{"another advert", false}, Case{"the button's advert", true}}) {
    SCOPED_TRACE(c.name);
    const std::string shown = ui().freeRewarded_Text->text;
    const int type = ui().typeRewardIngame, amount = ui().amountReward;
    const int gems = profile().diamond, roll = profile().itemRollBack, stick = profile().itemAddStick;
    ASSERT_TRUE(world->Press(c.claim ? "buttonFreeRewarded" : "btnFreeGem"));
    for (int i = 0; i < 150 && !net().IsCardShowing(); ++i) world->Frame();
    ASSERT_TRUE(net().IsCardShowing());
    for (int i = 0; i < static_cast<int>((kLongAdvert + 0.2f) * 50); ++i) {
      world->Frame();
      ASSERT_TRUE(ui().freeRewarded_showing) << "at " << i * 0.02 << " s of the advert";
      ASSERT_EQ(ui().freeRewarded_Text->text, shown) << "at " << i * 0.02 << " s of the advert";
    }
    net().CloseCard();
    world->Advance(2.5);
    if (!c.claim) {
      ui().popupFreeGem->SetActive(false);
      // The time it had left runs on after the advert: all 5 s, the advert's
      // loading cover held it too.
      world->Advance(2.3);
      EXPECT_TRUE(ui().freeRewarded_showing);
      world->Advance(0.4);
      EXPECT_FALSE(ui().freeRewarded_showing);
      world->Advance(15);
      ASSERT_TRUE(ui().freeRewarded_showing) << "back after the show delay";
      world->Advance(5);
      continue;
    }
    EXPECT_TRUE(ui().freeRewarded_claimed);
    EXPECT_EQ(shown, "+" + std::to_string(amount));
    EXPECT_EQ(profile().diamond - gems, type == 0 ? amount : 0);
    EXPECT_EQ(profile().itemRollBack - roll, type == 1 ? amount : 0);
    EXPECT_EQ(profile().itemAddStick - stick, type == 2 ? amount : 0);
  }
}

// Under an advert's one-second loading cover the player cannot see the
// reward button: its show and hide timers hold through the cover as through
// the advert, for an advert asked for during play by any button.
TEST_F(Screens2Test, RewardButtonTimersHoldUnderTheAdvertsLoadingCover) {
  struct Case {
    const char* button;  // asks for a rewarded advert during play
    bool showing;        // the reward button is up (its hide timer runs), else its show timer runs
  };
  const Case cases[] = {{"btnFreeGem", false}, {"btnFreeGem", true}, {"ButtonRewardStick", false}, {"ButtonRewardStick", true}};
  constexpr double kLeft = 0.5;  // of the timer that runs when the button is pressed
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + (c.showing ? ", reward button up" : ", reward button away"));
    world.reset();  // one world at a time
    Start(ProfileAt(4));
    net().SetPausesApp(true);  // as on a phone
    ui().ButtonTapToStart();
    world->Advance(c.showing ? 15 + 10 - kLeft : 15 - kLeft);  // up after 15 s, for 10 s
    ASSERT_EQ(ui().freeRewarded_showing, c.showing);
    ASSERT_TRUE(world->Press(c.button));
    int coverFrames = 0;
    for (; coverFrames < 150 && !net().IsCardShowing(); ++coverFrames) {
      world->Frame();
      ASSERT_EQ(ui().freeRewarded_showing, c.showing) << "at " << coverFrames * 0.02 << " s of the loading cover";
    }
    ASSERT_TRUE(net().IsCardShowing());
    EXPECT_GE(coverFrames, static_cast<int>(AdManager::kShowDelay * 50) - 2) << "the cover stood its second";
    world->Advance(kCard + 0.1);
    net().CloseCard();
    world->Advance(kLeft - 0.15);
    EXPECT_EQ(ui().freeRewarded_showing, c.showing) << "the time it had left is still to run";
    world->Advance(0.3);
    EXPECT_NE(ui().freeRewarded_showing, c.showing) << "and runs out after the advert";
  }
}
