// Faults that only show when the game is started the way a player starts it:
// splash, consent, start-up advert, then the game scene.
#include "splash_world.hpp"

#include "ads/AdManager.hpp"
#include "ads/AdPlacements.hpp"
#include "board/GameManager.hpp"
#include "profile/Database.hpp"
#include "services/RateGame.hpp"
#include "startup/GDPRScript.hpp"
#include "ui/UIManager.hpp"

namespace {

class RealStartTest : public SplashWorld {
 protected:
  // A returning player (consent given, opened before) whose stored profile is `profile`.
  void StartReturning(const nlohmann::json& profile) {
    SeedReturningPlayer(3);
    PlayerPrefs::SetString("omd27", profile.dump());
    Start();
  }
  // Runs until the game scene is up, closing a start-up advert on the way.
  static bool ReachGame(double limit = 12) {
    return RunUntil(
               [] {
                 if (net().IsCardShowing()) net().CloseCard();
                 return InGame();
               },
               limit) >= 0;
  }
  static int Count(sdk::AdFormat format, const std::string& what) {
    int n = 0;
    for (const auto& h : net().History())
      if (h.format == format && h.what == what) ++n;
    return n;
  }
  // Wins the normal level on the board and its hard level, up to the level-passed screen.
  static void WinLevelPair() {
    GameManager::instance->SkipLevel();
    Advance(2.5);  // the hard-level banner, then the hard board
    ASSERT_TRUE(GameManager::instance->isHardLevel);
    GameManager::instance->SkipLevel();
    Advance(0.5);
    ASSERT_TRUE(UIManager::instance->uiLevelPassed->activeSelf());
  }
  // The win-reward advert watched to the end, then its diamonds and the next level.
  static void TakeTheWinRewardAdvert() {
    ASSERT_TRUE(Press("OnClickWatchAdsWinReward"));
    Advance(1.1);
    ASSERT_TRUE(net().IsCardShowing());
    Advance(8.2);
    ASSERT_TRUE(net().CloseCard());
    Advance(4);  // the diamonds fly, then the next level
    ASSERT_FALSE(UIManager::instance->uiLevelPassed->activeSelf());
  }
  static bool RatingShown() { return RateGame::instance && RateGame::instance->main && RateGame::instance->main->activeSelf(); }
  static int BannerLoads() {
    int n = 0;
    for (const auto& r : net().Requests())
      if (r.format == sdk::AdFormat::Banner) ++n;
    return n;
  }
};

TEST_F(RealStartTest, NoAdsPlayerGetsNoStartUpAdvertAndNoDelayedBanner) {
  for (bool noAds : {false, true}) {
    SCOPED_TRACE(noAds ? "no-ads" : "plain");
    TearDown();
    SetUp();
    StartReturning({{"level", 12}, {"noAds", noAds}});
    ASSERT_TRUE(ReachGame());
    Advance(6);  // the delayed banner comes 2 s after the direct SDK starts
    EXPECT_EQ(Count(sdk::AdFormat::AppOpen, "shown"), noAds ? 0 : 1);
    // The location check asks for a banner either way; the delayed one only without no-ads.
    EXPECT_EQ(BannerLoads(), noAds ? 1 : 2);
  }
}

TEST_F(RealStartTest, TheFirstInterstitialWaitIsTheStoredInterval) {
  SeedReturningPlayer(3, 0);
  remote["ads_interval"] = 12;  // the value fetched last run, and again now
  PlayerPrefs::SetInt("ads_interval", 12);
  StartReturning({{"level", 12}});
  Frame();  // the manager starts with the first frame and closes the gate
  ASSERT_FALSE(AdManager::Instance()->doneAdsInterval);
  const double opened = 0.02 + RunUntil([] { return AdManager::Instance()->doneAdsInterval; }, 40);
  EXPECT_NEAR(opened, 12, 0.5) << "seconds from start until an interstitial may show";
}

TEST_F(RealStartTest, AnEarlierUnlockDoesNotLetAnAppOpenAdvertFollowALaterRewardedOne) {
  StartReturning({{"level", 12}});
  ASSERT_TRUE(ReachGame());
  Advance(6);  // past the resume delay; the app-open advert is loaded again
  AdManager* ads = AdManager::Instance();
  auto watch = [ads] {
    ads->ShowRewardedAd([] {}, AdPlacements::RA_FREE_GEM);
    Advance(1.1);
    ASSERT_TRUE(net().IsCardShowing());
    Advance(8.2);
    ASSERT_TRUE(net().CloseCard());
  };
  watch();
  Advance(2);  // the first advert's unlock is still 3 s away
  const int shownBefore = Count(sdk::AdFormat::AppOpen, "shown");
  watch();  // the earlier unlock falls while this one is up
  Advance(0.5);
  EXPECT_FALSE(net().IsCardShowing());
  EXPECT_EQ(Count(sdk::AdFormat::AppOpen, "shown"), shownBefore) << "an app-open advert followed the rewarded one";
  EXPECT_TRUE(AdsManager::Instance()->blockAppOpenAd);
  Advance(5);
  EXPECT_FALSE(AdsManager::Instance()->blockAppOpenAd) << "the last hide still unlocks after 5 s";
}

TEST_F(RealStartTest, TheRatingPromptComesOncePerRateLevelAndNeverAfterRating) {
  struct Case {
    const char* name;
    int levelBefore;  // levels passed before this win
    bool rated;
    bool prompt;
  };
  for (Case c : {Case{"not a rate level", 11, false, false}, Case{"rated before", 9, true, false},
                 Case{"rate level", 9, false, true}}) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    if (c.rated) PlayerPrefs::SetInt(RateGame::RATED, 1);
    StartReturning({{"level", c.levelBefore}, {"noAds", true}});
    ASSERT_TRUE(ReachGame());
    Advance(1);
    WinLevelPair();
    TakeTheWinRewardAdvert();
    EXPECT_EQ(RatingShown(), c.prompt);
    if (!c.prompt) continue;
    RateGame::instance->ButtonClosePopup();
    // The same rate level again (a replay from the list, then Next): no second prompt.
    GameManager::instance->LoadSelectLevel(c.levelBefore, false);
    Advance(1);
    WinLevelPair();
    ASSERT_TRUE(Press("ButtonNextLevel"));
    Advance(3);
    EXPECT_FALSE(RatingShown()) << "asked twice at one rate level";
  }
}

TEST_F(RealStartTest, ChestDiamondsStillInTheAirArriveWhenNextIsTapped) {
  StartReturning({{"level", 11}, {"noAds", true}, {"diamond", 0}, {"currentLevelChest", 3}, {"numLevelChestUnlock", 4}});
  ASSERT_TRUE(ReachGame());
  Advance(1);
  WinLevelPair();
  Advance(3);  // the chest opens and lays out its popup
  UIManager* ui = UIManager::instance;
  ASSERT_TRUE(ui->popupReward->activeSelf());
  const int chest = ui->rewardDiamond;
  ASSERT_GT(chest, 0);
  ASSERT_TRUE(Press("OnClickClaimReward"));
  Advance(1.3);  // the chest's diamonds are on their way
  ASSERT_TRUE(Press("ButtonNextLevel"));
  Advance(6);
  EXPECT_EQ(Database::instance->database.diamond, chest + ui->rewardConfig.nextLevelDiamonds);
}

}  // namespace
