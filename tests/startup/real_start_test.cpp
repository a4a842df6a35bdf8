// Faults that only show when the game is started the way a player starts it:
// splash, consent, start-up advert, then the game scene.
#include "splash_world.hpp"

#include "ads/AdManager.hpp"
#include "ads/AdPlacements.hpp"
#include "startup/GDPRScript.hpp"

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

}  // namespace
