/*
 * Wins levels through the game scene and checks what the level-passed screen gives and where its
 * Next button leads. Each test starts from a chosen profile, wins, lets simulated time run and
 * presses buttons by name, then compares the profile with what is on screen. The profile carries
 * the chest's fill and size from one win to the next, so the order of wins matters. A full chest
 * opens a popup whose rewards are claimed plainly or, after an advert, with boosters. Next then
 * pays, and may bring an interstitial, the rating prompt or the special level offer.
 */
#include <set>

#include "services/RateGame.hpp"

#include "screens2_fixture.hpp"

// A new profile: chests of 4 then 8 levels, each newest level pays 10 on Next.
TEST_F(Screens2Test, NewProfileChestOpensAfterFourNewestLevelsThenNeedsEight) {
  Start();
  EXPECT_EQ(profile().numLevelChestUnlock, 4);
  for (int level = 1; level <= 3; ++level) {
    const int before = profile().diamond;
    WinLevel();
    EXPECT_TRUE(world->IsActive("goLevelPassedReward"));
    EXPECT_EQ(profile().currentLevelChest, level);
    // Three seconds is longer than a full chest takes to open its popup (under 2.7, see below), so
    // a popup missing here means none is coming.
    world->Advance(3);
    EXPECT_FALSE(world->IsActive("popupReward")) << "level " << level;
    NextLevel();
    EXPECT_EQ(profile().diamond, before + 10) << "level " << level;
    EXPECT_TRUE(world->IsActive("uiStart"));
  }
  // Taken before the chest opens, so that the comparison after the claim shows whether a plain
  // claim added boosters.
  const int rollBack = profile().itemRollBack, addStick = profile().itemAddStick;
  WinLevel();
  EXPECT_TRUE(world->IsActive("levelPassedMask")) << "the opening chest blocks taps";
  EXPECT_TRUE(ui().buttonGetAllReward->activeSelf());
  // Brackets the popup's delay: still closed at 2.5 seconds, open by 2.7, with the mask gone by
  // then.
  world->Advance(2.5);
  EXPECT_FALSE(world->IsActive("popupReward"));
  world->Advance(0.2);
  ASSERT_TRUE(world->IsActive("popupReward"));
  EXPECT_FALSE(world->IsActive("levelPassedMask"));
  EXPECT_EQ(profile().currentLevelChest, 0);
  EXPECT_EQ(profile().numLevelChestUnlock, 8);
  const int gem = ui().rewardDiamond;
  EXPECT_TRUE(gem == 10 || gem == 20 || gem == 30) << gem;

  // Claimed without the advert: only the diamonds.
  const int before = profile().diamond;
  world->Advance(1.5);
  ASSERT_TRUE(world->Press("OnClickClaimReward"));
  // The result is ignored because the button may already be gone; the diamond total below, before
  // + gem, is what rules out a second payment.
  world->Press("OnClickClaimReward");  // a second tap pays nothing more
  world->Advance(3);
  EXPECT_FALSE(world->IsActive("popupReward"));
  EXPECT_EQ(profile().diamond, before + gem);
  EXPECT_EQ(profile().itemRollBack, rollBack);
  EXPECT_EQ(profile().itemAddStick, addStick);
  EXPECT_TRUE(Clicked("chest_claim"));

  // Level 5 and its hard level count once towards the 8-level chest.
  NextLevel();
  WinLevelFully();
  EXPECT_EQ(profile().currentLevelChest, 1);
  EXPECT_EQ(ui().textRewardProgress->text, "1/8");
}

// Draws of both chest sizes: amounts in range, never two boosters at 2, sizes alternating.
TEST_F(Screens2Test, ChestRewardsFollowTheirTables) {
  Start();
  struct Case {
    int needs, next;
    std::set<int> gems;
  } cases[] = {{4, 8, {10, 20, 30}}, {8, 4, {20, 30, 40, 50}}};
  for (const auto& c : cases) {
    std::set<int> seen;
    for (int i = 0; i < 300; ++i) {
      // Both counters are set again for each draw because opening a chest empties it and switches
      // its size: after a draw at 4 of 4 the profile reads 0 of 8.
      profile().numLevelChestUnlock = c.needs;
      profile().currentLevelChest = c.needs;
      ui().ShowChestReward();
      seen.insert(ui().rewardDiamond);
      EXPECT_TRUE(c.gems.count(ui().rewardDiamond)) << ui().rewardDiamond;
      EXPECT_GE(ui().rewardRollback, 1);
      EXPECT_LE(ui().rewardRollback, 2);
      EXPECT_GE(ui().rewardAddStick, 1);
      EXPECT_LE(ui().rewardAddStick, 2);
      // Leaves three booster pairs: 1 and 1, 1 and 2, 2 and 1.
      EXPECT_FALSE(ui().rewardRollback == 2 && ui().rewardAddStick == 2);
      EXPECT_EQ(profile().numLevelChestUnlock, c.next);
      EXPECT_EQ(profile().currentLevelChest, 0);
    }
    // Equality also fails when an amount never turns up, so the 300 draws must be enough to meet
    // the rarest one.
    EXPECT_EQ(seen, c.gems) << "every amount comes up";
  }
}

TEST_F(Screens2Test, ReplayedOlderLevelShowsNoOfferKeepsTheChestAndPaysNothing) {
  Start(ProfileAt(3, 40));
  world->GotoLevel(2);
  world->WaitForBoard();
  const int chest = profile().currentLevelChest;
  WinLevel();
  EXPECT_TRUE(world->IsActive("uiLevelPassed"));
  EXPECT_FALSE(world->IsActive("goLevelPassedReward"));
  EXPECT_EQ(profile().currentLevelChest, chest);
  NextLevel();
  EXPECT_EQ(profile().diamond, 40);
  EXPECT_TRUE(world->IsActive("uiStart"));
  // Next goes to the level after the replayed one, 2 to 3, while the profile's own progress stays
  // at 3.
  EXPECT_EQ(gm().currentLevelID, 3);
  EXPECT_EQ(profile().level, 3);
}

// Get-all grants the boosters and their icons fly; the next chest claimed plainly flies none.
TEST_F(Screens2Test, GetAllGrantsBoostersOnlyForItsOwnChest) {
  // Three of the first chest's four levels are already counted, so a single win fills it.
  Start(R"({"level":3,"currentLevelChest":3})");
  WinLevel();
  world->Advance(3.5);
  ASSERT_TRUE(world->IsActive("popupReward"));
  const int rollBack = profile().itemRollBack, addStick = profile().itemAddStick;
  // First try with no rewarded advert to show: the press must grant nothing and leave the offer
  // open for the second try.
  SetRewarded(false);
  world->Press("OnClickGetAllReward");
  world->Advance(1);
  EXPECT_EQ(profile().itemRollBack, rollBack) << "no advert, no boosters";
  SetRewarded(true);
  world->Advance(0.5);
  ASSERT_TRUE(world->Press("OnClickGetAllReward"));
  ASSERT_TRUE(WatchAdvert());
  EXPECT_EQ(profile().itemRollBack, rollBack + ui().rewardRollback);
  EXPECT_EQ(profile().itemAddStick, addStick + ui().rewardAddStick);
  EXPECT_FALSE(world->IsActive("OnClickGetAllReward"));
  EXPECT_EQ(EventsNamed("show_reward_get_all_chest_reward").size(), 1u);
  EXPECT_EQ(EventsNamed("booster").size(), 2u);
  ASSERT_TRUE(world->Press("OnClickClaimReward"));
  EXPECT_FALSE(world->IsActive("popupReward"));
  EXPECT_TRUE(world->IsActive("flyingBooster"));
  world->Advance(2);
  EXPECT_FALSE(world->IsActive("flyingBooster"));

  // The next (8-level) chest, claimed without the advert.
  NextLevel();
  // One short of eight, so the next full win opens the larger chest.
  profile().currentLevelChest = 7;
  WinLevelFully();
  world->Advance(3.5);
  ASSERT_TRUE(world->IsActive("popupReward"));
  EXPECT_TRUE(world->IsActive("goRewardAddStick")) << "booster slots are back";
  EXPECT_TRUE(world->IsActive("OnClickGetAllReward"));
  world->Press("OnClickClaimReward");
  // Looks at every frame rather than once at the end, since an icon could fly and vanish between
  // two checks.
  for (int i = 0; i < 100; ++i) {
    world->Frame();
    EXPECT_FALSE(world->IsActive("flyingBooster"));
  }
}

TEST_F(Screens2Test, RatingLevelSkipsTheInterstitialAndShowsTheRatingPrompt) {
  Start(ProfileAt(5));
  // Relaxes the limits on how often adverts come, so that in the cases below only the rating rules
  // decide whether the interstitial shows.
  RemoteConfigControl::instance->count_ads_enable = 0;
  RemoteConfigControl::instance->ads_interval = 0;
  AdManager::Instance()->doneAdsInterval = true;
  ASSERT_NE(RateGame::instance, nullptr);
  GameObject* ratingPopup = RateGame::instance->main;
  struct Case {
    std::vector<int> rateLevels;
    bool rated;
    bool interstitial;
  } cases[] = {{{6}, false, false}, {{99}, false, true}, {{8}, true, true}};
  for (const auto& c : cases) {
    RemoteConfigControl::instance->rateLevels = c.rateLevels;
    if (c.rated)
      PlayerPrefs::SetInt(UIManager::RATED, 1);
    gm().isSpecialLevel = false;
    gm().isHardLevel = true;  // a hard level is won at once by a skip
    WinLevel();
    const int levelWon = profile().level;
    ASSERT_TRUE(world->IsActive("uiLevelPassed"));
    // Hides the prompt and forgets earlier cards, so that the checks below see only what this
    // round's Next brings.
    ratingPopup->SetActive(false);
    net().ClearHistory();
    ASSERT_TRUE(world->Press("ButtonNextLevel"));
    bool card = false;
    // Stops at the first frame with a card, or gives up after 100 frames when none is due.
    for (int i = 0; i < 100 && !card; ++i, world->Frame()) card = net().IsCardShowing();
    EXPECT_EQ(card, c.interstitial) << "level " << levelWon;
    if (card) {
      world->Advance(kCard + 0.1);
      net().CloseCard();
    }
    world->Advance(4);
    // The special level offer can stand in place of the start screen, which the last check of the
    // round expects.
    if (world->IsActive("popupSpecialLevelPlay")) world->Press("OnClickSkipSpecialLevel");
    // Prompt and interstitial exclude each other: each round shows exactly one of them.
    EXPECT_EQ(ratingPopup->activeSelf(), !c.interstitial) << "level " << levelWon;
    EXPECT_EQ(ui().canShowAds, c.interstitial);
    EXPECT_TRUE(world->IsActive("uiStart"));
  }
}

TEST_F(Screens2Test, AfterLevelFiveTheSpecialOfferReplacesTheStartScreen) {
  Start(ProfileAt(4));
  // The profile counts levels passed, so a profile at 4 plays level 5, and winning it makes the
  // count 5.
  ASSERT_EQ(gm().currentLevelID, 5);
  WinLevelFully();
  ASSERT_TRUE(world->IsActive("uiLevelPassed"));
  EXPECT_EQ(profile().level, 5);
  NextLevel();
  EXPECT_TRUE(world->IsActive("popupSpecialLevelPlay"));
  EXPECT_FALSE(world->IsActive("uiStart"));
  EXPECT_EQ(profile().levelSpecial, 2);
}
