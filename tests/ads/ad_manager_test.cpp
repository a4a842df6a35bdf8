/*
 * Drives AdManager against a simulated advert network and checks when adverts appear, which of the
 * caller's actions run and what is reported. A typical test starts the manager, asks for an
 * advert, advances past the one-second loading cover, closes the card and then counts callbacks
 * and events. Time moves just when a test steps it, so the margins around each limit are
 * deliberate. Tests that loop over cases rebuild the fixture for each one, which keeps state and
 * events from leaking between them.
 */
#include <functional>

#include "ads_fixture.hpp"

namespace ads_test {
namespace {

using sdk::AdFormat;
using sdk::AdMode;

class AdManagerTest : public AdsFixture {
 protected:
  // Steps frames until `done` holds; the real time it took, or -1 on timeout.
  static double StepUntil(const std::function<bool()>& done, double timeout = 20) {
    const double start = Now();
    while (Now() - start < timeout) {
      // Checked before the first frame, so a condition that already holds returns about 0. The -1
      // for a timeout is why callers assert a result of at least 0.
      if (done()) return Now() - start;
      Frame();
    }
    return -1;
  }
  static bool CoverShown() {
    auto* dev = DeviReruvud::Instance;
    return dev && dev->popupAdLoading && dev->popupAdLoading->activeSelf();
  }
  // A rewarded advert watched to the end and closed.
  static void WatchRewarded(AdManager* m, std::function<void()> success, const std::string& position) {
    // The 1.1 seconds pass the cover, and the 8.1 seconds are long enough to earn the reward;
    // other tests close after 2 or 3 seconds and earn nothing.
    m->ShowRewardedAd(std::move(success), position);
    Advance(1.1);
    // A failed ASSERT leaves this helper only, and the calling test carries on.
    ASSERT_TRUE(net().IsCardShowing());
    Advance(8.1);
    net().CloseCard();
  }
};

// ---- Interstitial call contract --------------------------------------------
struct ClosedCase {
  const char* name;
  std::function<void(AdManagerTest&)> setup;
  // True when the closed action runs inside the request itself, before any frame has passed.
  bool runsAtOnce;
  bool showsCard;
  // True just for a missing advert: gates such as noAds, and a failed display, must not be
  // reported as not ready.
  bool reportsNotReady;
};

// Callers hang the next step of the game on the closed action, so a path that dropped it would
// leave the player stuck, and one that ran it twice would advance twice.
TEST_F(AdManagerTest, InterstitialClosedActionRunsExactlyOnceOnEveryPath) {
  const std::vector<ClosedCase> cases = {
      {"no_ads", [](AdManagerTest& t) { t.data().noAds = true; }, true, false, false},
      {"below_count_ads_enable", [](AdManagerTest& t) { t.data().level = 4; }, true, false, false},
      {"not_ready", [](AdManagerTest&) { net().SetMode(AdFormat::Interstitial, AdMode::None); }, true, false, true},
      {"shown_then_hidden", [](AdManagerTest&) {}, false, true, false},
      {"display_failure", [](AdManagerTest&) { net().SetMode(AdFormat::Interstitial, AdMode::FailShow); }, false,
       false, false},
      {"closes_itself_early", [](AdManagerTest&) { net().SetMode(AdFormat::Interstitial, AdMode::CloseEarly); },
       false, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The framework sets the fixture up once per test, so each case tears it down and builds it
    // again by hand. The framework's own final TearDown matches the last SetUp.
    TearDown();
    SetUp();
    AdManager* m = StartAdManager();
    c.setup(*this);
    // Drops what start-up and setup reported, leaving only the events of the request.
    ClearEvents();
    int closed = 0;
    m->ShowInterstitialAd([&closed] { ++closed; }, AdPlacements::FULL_NEXT_LEVEL);
    EXPECT_EQ(closed, c.runsAtOnce ? 1 : 0);
    EXPECT_TRUE(AdsManager::Instance()->blockAppOpenAd);  // every request, whatever follows
    // Past the one-second cover, when a card would be up.
    Advance(1.2);
    EXPECT_EQ(net().IsCardShowing(), c.showsCard);
    if (c.showsCard) {
      // With the card still open the action must wait for the close.
      EXPECT_EQ(closed, 0);
      net().CloseCard();
    }
    // Long enough for an advert that closes itself, and for a wrongly repeated action to show in
    // the count.
    Advance(10);
    EXPECT_EQ(closed, 1);
    int failures = 0;
    // The comparison adds 1 for each failed status and 0 for the others.
    for (const auto& e : Events("ad_status")) failures += e.params["status_result"] == "_fail";
    EXPECT_EQ(failures, c.reportsNotReady ? 1 : 0);
    EXPECT_EQ(Count("InterstitialNotReady"), c.reportsNotReady ? 1 : 0);
  }
}

// The closed action often starts a new level, so sound and the next load must already be dealt
// with when it runs.
TEST_F(AdManagerTest, ShownInterstitialClosesAfterAudioIsBackAndTheNextLoadIsAsked) {
  AdManager* m = StartAdManager();
  float volumeAtClose = -1;
  size_t loadsAtClose = 0;
  m->ShowInterstitialAd(
      [&] {
        // Recorded inside the action, because checking after the close could not tell which came
        // first.
        volumeAtClose = AdAudio::GlobalVolume();
        loadsAtClose = RequestTimes(AdFormat::Interstitial).size();
      },
      AdPlacements::FULL_RESTART);
  EXPECT_TRUE(CoverShown());
  Advance(0.9);
  EXPECT_FALSE(net().IsCardShowing());  // the cover stays for one second of game time
  // 0.9 + 0.2 = 1.1 seconds, just past the cover.
  Advance(0.2);
  ASSERT_TRUE(net().IsCardShowing());
  EXPECT_FALSE(CoverShown());
  EXPECT_TRUE(AdsManager::Instance()->isAdShowing);
  Advance(0.1);
  EXPECT_EQ(AdAudio::GlobalVolume(), 0.f);
  const size_t loadsBefore = RequestTimes(AdFormat::Interstitial).size();
  net().CloseCard();
  Advance(0.1);
  EXPECT_EQ(volumeAtClose, 1.f);
  // One more request than before the close: the next load was asked before the action ran.
  EXPECT_EQ(loadsAtClose, loadsBefore + 1);
  EXPECT_EQ(Count("show_full_ad"), 1);
  EXPECT_EQ(Count("show_full_ad_replay"), 1);
}

// The first request's cover ends at 1.0 seconds, the second's at 1.5. At 1.1 the first advert is
// up and neither action has run. At 1.7 the second has met that advert and run its action without
// one of its own, while the first waits for the close.
TEST_F(AdManagerTest, SecondRequestDuringTheCoverKeepsBothClosedActions) {
  AdManager* m = StartAdManager();
  int first = 0, second = 0;
  m->ShowInterstitialAd([&first] { ++first; }, AdPlacements::FULL_NEXT_LEVEL);
  Advance(0.5);
  m->ShowInterstitialAd([&second] { ++second; }, AdPlacements::FULL_RESTART);
  Advance(0.6);
  ASSERT_TRUE(net().IsCardShowing());
  EXPECT_EQ(first + second, 0);
  Advance(0.6);  // the second show step meets the advert on screen
  EXPECT_EQ(second, 1);
  EXPECT_EQ(first, 0);
  net().CloseCard();
  Advance(0.2);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
}

// ---- Pacing ------------------------------------------------------------------
TEST_F(AdManagerTest, NoInterstitialWithinTheIntervalOfStartCloseOrReward) {
  // Set before the manager is created, since the start-up wait begins with it.
  rc->ads_interval = 10;
  AdManager* m = AdManager::Instance();
  auto request = [m] {
    // Shared ownership, because when an advert does show, the action runs after this lambda has
    // returned.
    auto closed = std::make_shared<int>(0);
    m->ShowInterstitialAd([closed] { ++*closed; }, AdPlacements::FULL_NEXT_LEVEL);
    return *closed == 1;  // ran at once: no advert
  };
  Advance(9.8);
  EXPECT_TRUE(request()) << "within the interval of start";
  EXPECT_FALSE(net().IsCardShowing());
  // 9.8 + 0.4 = 10.2 seconds, past the interval. The request that follows puts a real advert up,
  // which is closed to start the next wait.
  Advance(0.4);
  EXPECT_FALSE(request()) << "the start-up interval is over";
  Advance(1.2);
  net().CloseCard();
  Advance(9.6);
  EXPECT_TRUE(request()) << "within the interval of a close";
  // 9.6 + 0.6 = 10.2 seconds after the close.
  Advance(0.6);
  EXPECT_TRUE(m->doneAdsInterval);

  WatchRewarded(m, [] {}, AdPlacements::RA_FREE_GEM);
  Advance(9.6);
  EXPECT_TRUE(request()) << "within the interval of a reward";
  Advance(0.6);
  EXPECT_TRUE(m->doneAdsInterval);
  EXPECT_EQ(Count("ad_status", "analytics"), 2);  // rewarded displayed, interstitial closed: gates report nothing
}

// Counted from the close, the first wait would end at 10 seconds. The restart at 4 with an
// interval of 30 moves the end to 34, and the older wait must not open the gate on its own.
TEST_F(AdManagerTest, OverlappingIntervalWaitsOpenWhenTheLatestEnds) {
  rc->ads_interval = 10;
  AdManager* m = AdManager::Instance();
  Advance(10.2);
  m->ShowInterstitialAd([] {}, AdPlacements::FULL_NEXT_LEVEL);
  Advance(1.2);
  net().CloseCard();
  // Waits for the hide to be reported, so closedAt marks the moment the interval restarted and not
  // the tap.
  ASSERT_GE(StepUntil([] { return Count("show_full_ad") == 1; }), 0);  // hidden: the interval restarts
  const double closedAt = Now();
  Advance(4);
  rc->ads_interval = 30;  // read when each wait starts
  m->RestartAdsInterval();
  const double restartedAt = Now();
  EXPECT_FALSE(m->doneAdsInterval);
  // Moves to 10.5 seconds after the close, whatever the steps above have used up.
  Advance(closedAt + 10.5 - Now());
  EXPECT_FALSE(m->doneAdsInterval) << "the close's wait ended, but a later one is pending";
  auto closed = std::make_shared<int>(0);
  m->ShowInterstitialAd([closed] { ++*closed; }, AdPlacements::FULL_NEXT_LEVEL);
  EXPECT_EQ(*closed, 1) << "no advert while the latest wait runs";
  // The two checks, at 29.9 and 30.1 seconds after the restart, pin the end to the latest wait.
  Advance(restartedAt + 29.9 - Now());
  EXPECT_FALSE(m->doneAdsInterval);
  Advance(0.2);
  EXPECT_TRUE(m->doneAdsInterval);
}

// ---- Load retries ---------------------------------------------------------------
TEST_F(AdManagerTest, LoadFailuresRetryWithCappedDoublingAndSuccessResetsTheCounter) {
  // With no load time, the gap between two requests is the retry wait alone.
  net().SetLoadDelay(0);
  // Both modes are set before the manager exists, so its very first load fails too.
  net().SetMode(AdFormat::Interstitial, AdMode::FailLoad);
  net().SetMode(AdFormat::Rewarded, AdMode::FailLoad);
  AdManager* m = AdManager::Instance();
  // The waits add up to 190 seconds and one more lets the last retry happen; the next would come
  // 64 seconds later.
  Advance(2 + 4 + 8 + 16 + 32 + 64 + 64 + 1);
  for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded}) {
    SCOPED_TRACE(sdk::ToText(f));
    auto times = RequestTimes(f);
    // The first request and seven retries.
    ASSERT_EQ(times.size(), 8u);
    const double expected[] = {2, 4, 8, 16, 32, 64, 64};
    for (size_t i = 0; i < 7; ++i) EXPECT_NEAR(times[i + 1] - times[i], expected[i], 0.1) << "retry " << i + 1;
  }
  EXPECT_EQ(m->interstitialRetryAttempt, 8);  // the seventh retry failed too
  net().SetMode(AdFormat::Interstitial, AdMode::Ready);
  // One second past the capped wait of 64, enough for the pending retry to succeed.
  Advance(65);
  EXPECT_EQ(m->interstitialRetryAttempt, 0);
  EXPECT_TRUE(net().IsInterstitialReady(m->InterstitialAdUnitId));
}

// ---- Rewarded call contract ---------------------------------------------------
TEST_F(AdManagerTest, RewardedSuccessRunsATenthOfASecondAfterTheReward) {
  AdManager* m = StartAdManager();
  int success = 0;
  m->ShowRewardedAd([&success] { ++success; }, AdPlacements::RA_ADD_STICK);
  EXPECT_TRUE(CoverShown());
  Advance(1.1);
  ASSERT_TRUE(net().IsCardShowing());
  EXPECT_EQ(AdManager::rewardedAdSucceededEvent != nullptr, true);
  Advance(8.1);
  net().CloseCard();
  // The reward is counted first; the caller's action is then timed from that moment.
  const double toReward = StepUntil([&] { return data().countRewardAds == 1; });
  ASSERT_GE(toReward, 0);
  const double toSuccess = StepUntil([&] { return success == 1; });
  // Frames are whole steps, so the measured time may be off by one frame. A timeout gives -1 and
  // fails here as well.
  EXPECT_NEAR(toSuccess, 0.1, kFrame + 1e-6);
  // Time for a second run of the action to show itself.
  Advance(2);
  EXPECT_EQ(success, 1);
  EXPECT_EQ(Count("OnRewardedAdClosed"), 1);
  EXPECT_EQ(AdAudio::GlobalVolume(), 1.f);
}

// The failure action is for an advert that is not ready. One that was closed early or could not be
// displayed runs neither action and counts no reward.
TEST_F(AdManagerTest, RewardedEarlyCloseOrDisplayFailureRunsNoAction) {
  struct Case {
    const char* name;
    AdMode mode;
    bool playerClosesEarly;
    bool displayFails;
  };
  const Case cases[] = {{"player_closes_early", AdMode::Ready, true, false},
                        {"closes_itself_early", AdMode::CloseEarly, false, false},
                        {"display_failure", AdMode::FailShow, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    AdManager* m = StartAdManager();
    net().SetMode(AdFormat::Rewarded, c.mode);
    ClearEvents();
    int success = 0, failure = 0;
    m->ShowRewardedAd([&success] { ++success; }, AdPlacements::RA_SKIP_LEVEL, [&failure] { ++failure; });
    Advance(1.1);
    EXPECT_EQ(net().IsCardShowing(), !c.displayFails);
    if (c.playerClosesEarly) {
      // Three seconds in, well short of the eight that WatchRewarded waits.
      Advance(3);
      net().CloseCard();
    }
    Advance(10);
    EXPECT_FALSE(net().IsCardShowing());
    EXPECT_EQ(success, 0);
    EXPECT_EQ(failure, 0);
    EXPECT_EQ(data().countRewardAds, 0);
    EXPECT_EQ(Count("OnRewardedAdClosed"), 0);
    // An early close is not a failed display, so it reports nothing under this name.
    EXPECT_EQ(Count("OnRewardedAdFailedToShow"), c.displayFails ? 1 : 0);
    EXPECT_EQ(AdAudio::GlobalVolume(), 1.f);
    // A new advert was asked for after the hide or the failure.
    EXPECT_GE(RequestTimes(AdFormat::Rewarded).size(), 2u);
  }
}

// With no advert loaded, the failure action runs inside the call and the player sees a toast,
// online or not. The reported names and status differ by reachability.
TEST_F(AdManagerTest, RewardedNotReadyRunsTheFailureActionAndReports) {
  for (bool online : {true, false}) {
    SCOPED_TRACE(online ? "online" : "offline");
    TearDown();
    SetUp();
    AdManager* m = StartAdManager();
    net().SetMode(AdFormat::Rewarded, AdMode::None);
    // Set after start-up, so only the request sees the chosen network state.
    DeviceServices::networkOverride = online;
    ClearEvents();
    int success = 0, failure = 0;
    m->ShowRewardedAd([&success] { ++success; }, AdPlacements::RA_FREE_DIAMOND, [&failure] { ++failure; });
    EXPECT_EQ(failure, 1);
    auto toasts = DeviceServices::ActiveToasts();
    ASSERT_EQ(toasts.size(), 1u) << "the player is told there is no video";
    EXPECT_EQ(toasts[0].text, "No video available right now");
    m->ShowRewardedAd([&success] { ++success; }, AdPlacements::RA_FREE_DIAMOND);  // no failure action: nothing visible
    Advance(2);
    EXPECT_EQ(success, 0);
    EXPECT_EQ(failure, 1);
    const std::string suffix = online ? "_InternetReady" : "_InternetNotReady";
    std::vector<std::string> expected = {"RewardedVideoAdNotReady" + suffix, "ad_status", "RewardedVideoAdNotReady"};
    auto names = Names();
    ASSERT_GE(names.size(), 3u);
    // Only the first three names are compared, since the second request reports events of its own.
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 3), expected);
    auto status = Events("ad_status").at(0).params;
    EXPECT_EQ(status["action_name"], "_ads_reward");
    EXPECT_EQ(status["status_result"], "_fail");
    EXPECT_EQ(status["status_internet"], online ? "_yes" : "_no");
    EXPECT_EQ(status["status_Ad_position"], "ra_free_diamond");
  }
}

// The no-ads purchase stops interstitials, but rewarded adverts are the player's own choice and
// must still pay.
TEST_F(AdManagerTest, NoAdsPlayersStillWatchRewardedAdverts) {
  AdManager* m = StartAdManager();
  data().noAds = true;
  int success = 0;
  WatchRewarded(m, [&success] { ++success; }, AdPlacements::RA_FREE_GEM);
  Advance(0.3);
  EXPECT_EQ(success, 1);
}

// The action of an abandoned advert must not stay behind and be paid by the next one.
TEST_F(AdManagerTest, LaterRequestsSuccessActionIsTheOneRewarded) {
  AdManager* m = StartAdManager();
  int first = 0, second = 0;
  m->ShowRewardedAd([&first] { ++first; }, AdPlacements::RA_FREE_GEM);
  Advance(1.1);
  Advance(2);
  net().CloseCard();  // early: nothing
  Advance(2);
  WatchRewarded(m, [&second] { ++second; }, AdPlacements::RA_FREE_GEM_X2);
  Advance(0.3);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST_F(AdManagerTest, InterstitialNotReadyReportsWithReachability) {
  AdManager* m = StartAdManager();
  net().SetMode(AdFormat::Interstitial, AdMode::None);
  DeviceServices::networkOverride = false;
  ClearEvents();
  m->ShowInterstitialAd([] {}, AdPlacements::FULL_LIST_LEVEL);
  auto names = Names();
  // The whole list is compared, so an extra event fails the test as well; the events were cleared
  // just before the request.
  EXPECT_EQ(names, (std::vector<std::string>{"InterstitialNotReady_InternetNotReady", "ad_status",
                                             "InterstitialNotReady"}));
  auto status = Events("ad_status").at(0).params;
  EXPECT_EQ(status["action_name"], "_force_ads");
  EXPECT_EQ(status["status_internet"], "_no");
  EXPECT_EQ(status["status_Ad_position"], "list_level");
  EXPECT_EQ(AdManager::forceAdsPosition, "list_level");
}

// Checked at 4.8 and 5.2 seconds after the close, on both sides of the five-second limit.
TEST_F(AdManagerTest, AppOpenStaysBlockedUntilFiveSecondsAfterAHide) {
  AdManager* m = StartAdManager();
  AdsManager* ads = AdsManager::Instance();
  WatchRewarded(m, [] {}, AdPlacements::RA_REPLAY);
  Advance(4.8);
  EXPECT_TRUE(ads->blockAppOpenAd);
  Advance(0.4);
  EXPECT_FALSE(ads->blockAppOpenAd);
}

// ---- Render type ----------------------------------------------------------------
TEST_F(AdManagerTest, RenderTypeFollowsTheInstallCampaign) {
  struct Case {
    std::optional<std::string> campaign;
    int renderType;
    const char* property;  // null: none sent
  };
  const Case cases[] = {{std::nullopt, 1, "1"},
                        {std::string(""), 1, nullptr},
                        {std::string("summer_sale"), 1, nullptr},
                        {std::string("Spring_Rough_02"), 2, "2"},
                        {std::string("xxroughyy"), 2, "2"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.campaign.value_or("<none>"));
    TearDown();
    SetUp();
    db->isFirstSession = true;
    // Starts from 0, which no case expects, so the result must have been written by the manager.
    data().renderType = 0;
    std::optional<sdk::InstallAttribution> install;
    // Without a campaign the optional stays empty, which differs from a campaign with an empty
    // name.
    if (c.campaign) install = sdk::InstallAttribution{"net", *c.campaign};
    sdk::Services::LocalAttributionSdk()->SetInstallAttribution(install);
    AdManager::Instance();
    Advance(0.2);
    EXPECT_EQ(data().renderType, c.renderType);
    auto props = Events("render_type", "user_property");
    if (c.property) {
      ASSERT_EQ(props.size(), 1u);
      EXPECT_EQ(props[0].params["value"], c.property);
    } else {
      EXPECT_TRUE(props.empty());
    }
  }
}

// This campaign would give type 2 on a first session; the stored 1 has to survive.
TEST_F(AdManagerTest, RenderTypeOnlyDecidedOnTheFirstSession) {
  sdk::Services::LocalAttributionSdk()->SetInstallAttribution(sdk::InstallAttribution{"net", "ROUGH"});
  data().renderType = 1;
  AdManager::Instance();
  Advance(0.2);
  EXPECT_EQ(data().renderType, 1);
}

// Sets no attribution by hand, so type 2 can only come from the campaign in the settings.
TEST_F(AdManagerTest, CampaignComesFromTheBuildSettingsUntilSetOtherwise) {
  auto settings = TestSettings();
  settings["attribution"] = {{"install_campaign", "rough_launch"}};
  // Installed before the manager is created, since the campaign is read as it starts.
  sdk::BuildSettings::SetForTests(settings);
  db->isFirstSession = true;
  AdManager::Instance();
  Advance(0.2);
  EXPECT_EQ(data().renderType, 2);
}

// ---- Banner ------------------------------------------------------------------
TEST_F(AdManagerTest, BannerVisibilityIsRecordedAndApplied) {
  AdManager* m = StartAdManager();
  m->InitializeBannerAds();
  m->SetBannerVisibility(true);
  // Showing gets two seconds, while hiding below is expected within a tenth of one.
  Advance(2);
  EXPECT_TRUE(m->IsBannerVisible());
  EXPECT_TRUE(net().IsBannerShowing());
  m->SetBannerVisibility(false);
  Advance(0.1);
  EXPECT_FALSE(m->IsBannerVisible());
  EXPECT_FALSE(net().IsBannerShowing());
}

}  // namespace
}  // namespace ads_test
