#include <functional>

#include "ads_fixture.hpp"

namespace ads_test {
namespace {

using sdk::AdFormat;
using sdk::AdMode;

class AdsManagerTest : public AdsFixture {
 protected:
  // The direct SDK started, its app-open advert loaded, the banner up and
  // resume adverts enabled.
  AdsManager* StartAdsManager() {
    AdsManager* ads = AdsManager::Instance();
    ads->LoadAdmod();
    Advance(3.5);
    return ads;
  }
  static bool AppOpenCardShowing() {
    auto card = net().Card();
    return card && card->format == AdFormat::AppOpen;
  }
  static void Resume() {
    Engine::SetPaused(true);
    Engine::SetPaused(false);
  }
};

// ---- Retries -------------------------------------------------------------------
TEST_F(AdsManagerTest, AppOpenAndBannerLoadFailuresRetryAt2_4_6_6) {
  net().SetLoadDelay(0);
  net().SetMode(AdFormat::AppOpen, AdMode::FailLoad);
  net().SetMode(AdFormat::Banner, AdMode::FailLoad);
  AdsManager* ads = AdsManager::Instance();
  ads->LoadAdmod();
  Advance(2 + 2 + 4 + 6 + 6 + 6 + 0.5);
  const double expected[] = {2, 4, 6, 6, 6};
  for (AdFormat f : {AdFormat::AppOpen, AdFormat::Banner}) {
    SCOPED_TRACE(sdk::ToText(f));
    auto times = RequestTimes(f);
    ASSERT_GE(times.size(), 5u);
    for (size_t i = 0; i + 1 < times.size() && i < 4; ++i)
      EXPECT_NEAR(times[i + 1] - times[i], expected[i], 0.1) << "retry " << i + 1;
  }
  EXPECT_NEAR(RequestTimes(AdFormat::Banner)[0] - RequestTimes(AdFormat::AppOpen)[0], 2, 0.1);
  EXPECT_GE(Count("OnBannerAdFailedToLoad"), 4);
  // The counters are never reset: after a success a failure still waits 6 s.
  net().SetMode(AdFormat::AppOpen, AdMode::Ready);
  Advance(7);
  ASSERT_NE(ads->appOpenAd, nullptr);
  EXPECT_GE(ads->appOpenRetryAttemp, 5);
}

// ---- ShowAppOpenAd contract --------------------------------------------------------
TEST_F(AdsManagerTest, ActionDoneRunsExactlyOnceOnEveryPath) {
  struct Case {
    const char* name;
    std::function<void(AdsManagerTest&, AdsManager&)> setup;
    bool runsAtOnce;
    bool showsCard;
    bool reportsNotReady;
  };
  const std::vector<Case> cases = {
      {"no_ads", [](AdsManagerTest& t, AdsManager&) { t.data().noAds = true; }, true, false, false},
      {"blocked", [](AdsManagerTest&, AdsManager& a) { a.blockAppOpenAd = true; }, true, false, false},
      {"already_showing", [](AdsManagerTest&, AdsManager& a) { a.isShowingAppOpenAds = true; }, true, false, false},
      {"two_hours_old", [](AdsManagerTest&, AdsManager&) { Clock::Advance(2 * 3600); }, true, false, false},
      {"not_loaded", [](AdsManagerTest&, AdsManager& a) { a.appOpenAd = nullptr; }, true, false, true},
      {"shown_then_dismissed", [](AdsManagerTest&, AdsManager&) {}, false, true, false},
      {"fails_to_present", [](AdsManagerTest&, AdsManager&) { net().SetMode(AdFormat::AppOpen, AdMode::FailShow); },
       false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    Clock::SetFixed(*Clock::ParseIso8601("2026-03-10T10:00:00Z"));
    AdsManager* ads = StartAdsManager();
    ASSERT_NE(ads->appOpenAd, nullptr);
    c.setup(*this, *ads);
    ClearEvents();
    int done = 0;
    ads->ShowAppOpenAd([&done] { ++done; }, AdPlacements::OPEN_ADS);
    EXPECT_EQ(done, c.runsAtOnce ? 1 : 0);
    Advance(0.1);
    EXPECT_EQ(AppOpenCardShowing(), c.showsCard);
    if (c.showsCard) {
      EXPECT_EQ(done, 0);
      EXPECT_TRUE(ads->isShowingAppOpenAds);
      net().CloseCard();
    }
    Advance(1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Count("OpenAdNotReady_InternetReady"), c.reportsNotReady ? 1 : 0);
    EXPECT_EQ(Count("InterstitialNotReady"), c.reportsNotReady ? 1 : 0);
  }
}

TEST_F(AdsManagerTest, DismissedAdvertIsReplacedAndBlocksResumeAdverts) {
  AdsManager* ads = StartAdsManager();
  auto first = ads->appOpenAd;
  ads->ShowAppOpenAd(nullptr, "");
  Advance(0.1);
  ASSERT_TRUE(AppOpenCardShowing());
  EXPECT_EQ(Count("rev_open_ad"), 1);
  net().CloseCard();
  Advance(1);
  EXPECT_FALSE(ads->isShowingAppOpenAds);
  ASSERT_NE(ads->appOpenAd, nullptr);
  EXPECT_NE(ads->appOpenAd, first);
  EXPECT_TRUE(ads->blockAppOpenAd);
  Advance(30);
  Resume();
  Advance(0.1);
  EXPECT_FALSE(net().IsCardShowing()) << "refused until a mediation advert has been hidden and 5 s passed";
}

TEST_F(AdsManagerTest, AdvertTwoHoursOldIsRefusedAndKept) {
  Clock::SetFixed(*Clock::ParseIso8601("2026-03-10T10:00:00Z"));
  AdsManager* ads = StartAdsManager();
  auto loaded = ads->appOpenAd;
  const size_t requests = RequestTimes(AdFormat::AppOpen).size();
  // Game time runs on with the frames: the age counts from the load.
  const double age = std::chrono::duration<double>(Clock::Now() - ads->appOpenAdLoadTime).count();
  Clock::Advance(2 * 3600 - 1 - age);
  ads->ShowAppOpenAd(nullptr, "");
  Advance(0.1);
  ASSERT_TRUE(AppOpenCardShowing()) << "just under two hours is still fine";
  net().CloseCard();
  Advance(1);
  ads->blockAppOpenAd = false;
  Clock::Advance(2 * 3600);
  ads->ShowAppOpenAd(nullptr, "");
  Advance(0.5);
  EXPECT_FALSE(net().IsCardShowing());
  EXPECT_NE(ads->appOpenAd, nullptr);
  EXPECT_NE(ads->appOpenAd, loaded);
  EXPECT_EQ(RequestTimes(AdFormat::AppOpen).size(), requests + 1);  // only the reload after the dismissal
}

// ---- Resume handler ----------------------------------------------------------------
TEST_F(AdsManagerTest, ResumeWithinTwoSecondsOfStartShowsNothing) {
  AdsManager* ads = AdsManager::Instance();
  ads->LoadAdmod();
  Advance(1.5);
  ASSERT_NE(ads->appOpenAd, nullptr);
  Resume();
  Advance(0.1);
  EXPECT_FALSE(net().IsCardShowing());
  Advance(0.5);
  Resume();
  Advance(0.1);
  EXPECT_TRUE(AppOpenCardShowing());
}

TEST_F(AdsManagerTest, FirstResumeAfterAnInterstitialShowsNoAppOpenAdvert) {
  AdManager* m = StartAdManager();
  AdsManager* ads = StartAdsManager();
  int closed = 0;
  m->ShowInterstitialAd([&closed] { ++closed; }, AdPlacements::FULL_NEXT_LEVEL);
  Advance(1.2);
  ASSERT_TRUE(net().IsCardShowing());
  EXPECT_TRUE(ads->isAdShowing);
  net().CloseCard();  // the card's end resumes the app
  Advance(0.2);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(ads->isAdShowing);
  EXPECT_FALSE(net().IsCardShowing());
  // 5 s after the hide app-open adverts are allowed again.
  Advance(5);
  EXPECT_FALSE(ads->blockAppOpenAd);
  Resume();
  Advance(0.1);
  EXPECT_TRUE(AppOpenCardShowing());
}

TEST_F(AdsManagerTest, FirstResumeAfterARewardedAdvertIsRefusedWhileBlocked) {
  AdManager* m = StartAdManager();
  AdsManager* ads = StartAdsManager();
  m->ShowRewardedAd([] {}, AdPlacements::RA_FREE_GEM);
  Advance(1.1 + 8.1);
  net().CloseCard();
  Advance(0.2);
  EXPECT_FALSE(net().IsCardShowing());
  EXPECT_TRUE(ads->blockAppOpenAd);
  Advance(4.5);
  Resume();
  Advance(0.1);
  EXPECT_FALSE(net().IsCardShowing());
  Advance(0.5);
  Resume();
  Advance(0.1);
  EXPECT_TRUE(AppOpenCardShowing());
}

// ---- Banner ------------------------------------------------------------------------
TEST_F(AdsManagerTest, BannerHidesWhileAnAppOpenAdvertIsUp) {
  AdsManager* ads = StartAdsManager();
  ASSERT_TRUE(net().IsBannerShowing());
  EXPECT_EQ(net().VisibleBannerHeight(), sdk::LocalAdNetwork::kBannerHeight);
  ads->ShowAppOpenAd(nullptr, "");
  Advance(0.1);
  ASSERT_TRUE(AppOpenCardShowing());
  EXPECT_FALSE(net().IsBannerShowing());
  net().CloseCard();
  Advance(0.1);
  EXPECT_TRUE(net().IsBannerShowing());
  ads->SetBannerAdVisibility(false);
  EXPECT_FALSE(net().IsBannerShowing());
  ads->SetBannerAdVisibility(true);
  EXPECT_TRUE(net().IsBannerShowing());
  EXPECT_EQ(Count("OnBannerAdLoaded"), 1);
}

TEST_F(AdsManagerTest, BannerIsCollapsibleOutsideVietnam) {
  AdsManager* ads = AdsManager::Instance();
  int lastId = 0;
  for (bool vietnam : {false, true}) {
    SCOPED_TRACE(vietnam ? "Vietnam" : "elsewhere");
    net().ClearHistory();
    AdsManager::SetLocationVietNam(vietnam);
    ads->LoadBannerAdNoneDelay();
    ASSERT_EQ(net().Requests().size(), 1u);
    const auto& extras = net().Requests()[0].extras;
    EXPECT_EQ(extras.count("collapsible"), vietnam ? 0u : 1u);
    if (!vietnam) EXPECT_EQ(extras.at("collapsible"), "bottom");
    ASSERT_EQ(net().Banners().size(), 1u);  // the previous banner was destroyed
    // A reload is a new banner, which the state line tells apart by its id.
    EXPECT_GT(net().Banners()[0].id, lastId);
    lastId = net().Banners()[0].id;
  }
}

TEST_F(AdsManagerTest, NoAdsPlayersGetNoAppOpenButABannerOnRequest) {
  data().noAds = true;
  AdsManager* ads = AdsManager::Instance();
  ads->LoadAdmod();
  Advance(3.5);
  EXPECT_TRUE(RequestTimes(AdFormat::Banner).empty()) << "the delayed banner load skips no-ads players";
  int done = 0;
  ads->ShowAppOpenAd([&done] { ++done; }, AdPlacements::OPEN_ADS);
  EXPECT_EQ(done, 1);
  Resume();
  Advance(0.1);
  EXPECT_FALSE(net().IsCardShowing());
  ads->LoadBannerAdNoneDelay();
  Advance(1);
  EXPECT_TRUE(net().IsBannerShowing());
}

TEST_F(AdsManagerTest, BannerTapReportsOpenAndClose) {
  StartAdsManager();
  ClearEvents();
  ASSERT_TRUE(net().ClickBanner());
  Advance(0.1);
  EXPECT_EQ(Names(), (std::vector<std::string>{"OnBannerAdOpened", "OnBannerAdClosed"}));
}

TEST_F(AdsManagerTest, DestroyingTheManagerRemovesItsBanner) {
  AdsManager* ads = StartAdsManager();
  ASSERT_EQ(net().Banners().size(), 1u);
  GameObject::Destroy(ads->gameObject);
  Advance(0.1);
  EXPECT_TRUE(net().Banners().empty());
  EXPECT_FALSE(AdsManager::IsInstanceExisting());
}

}  // namespace
}  // namespace ads_test
