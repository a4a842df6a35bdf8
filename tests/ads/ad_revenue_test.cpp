/*
 * Checks what paid impressions, interstitial closes and granted rewards leave behind: events in
 * the sink, read per channel, and running revenue totals in PlayerPrefs. Most tests call the
 * reporting methods directly with chosen revenue, counters and placements, while a few show an
 * advert on the local network and let simulated frames carry the callbacks. Counters and stored
 * totals persist between calls within one test, so tests that loop over cases set their counters
 * again for each row and clear the sink. Revenue is accumulated in 32-bit floats, so expected sums
 * are built with the same float steps and compared exactly.
 */
#include "ads/AdRevenue.hpp"
#include "ads_fixture.hpp"
#include "profile/Constants.hpp"

namespace ads_test {
namespace {

using sdk::AdFormat;

class AdRevenueTest : public AdsFixture {
 protected:
  // The defaults describe a mediated interstitial from a network that is not treated as direct, so
  // a test names the network or its placement only when that matters.
  static sdk::MediationAdInfo Info(double revenue, const std::string& network = "AppLovin",
                                   const std::string& networkPlacement = "") {
    sdk::MediationAdInfo info;
    info.adUnitIdentifier = kInterUnit;
    info.adFormat = "INTER";
    info.networkName = network;
    info.networkPlacement = networkPlacement;
    info.placement = "";
    info.revenue = revenue;
    info.revenuePrecision = "exact";
    return info;
  }
  // ordered_json keeps insertion order, so comparing this list checks the order of the parameters
  // as well as their names.
  static std::vector<std::string> Keys(const nlohmann::ordered_json& params) {
    std::vector<std::string> out;
    for (auto it = params.begin(); it != params.end(); ++it) out.push_back(it.key());
    return out;
  }
  // Reads the latest event of that name, which matters when an event has fired more than once. The
  // -1 for a missing event cannot be mistaken for one of the positive revenues expected here.
  static double ValueOf(const std::string& event) {
    auto e = Events(event);
    return e.empty() ? -1 : e.back().params["value"].get<double>();
  }
  // A key that was never written and one reset to zero both read as 0.
  static float Stored(const char* key) { return PlayerPrefs::GetFloat(key, 0.f); }
};

// ---- Thresholds -----------------------------------------------------------------
TEST_F(AdRevenueTest, ThresholdFiresOnTheThirdSmallImpressionAndResets) {
  AdManager* m = AdManager::Instance();
  const auto info = Info(0.004);
  // The sum is built by repeated float addition, as the stored total is. Computing 3 * 0.004 in
  // double could differ in the last bits and fail the exact comparison.
  float expected = 0;
  for (int i = 1; i <= 3; ++i) {
    m->ImpressionSuccessEvent(&info);
    expected += static_cast<float>(0.004);
    // After one and two impressions the cache holds about 0.004 and 0.008 and nothing is sent. The
    // third brings it to about 0.012, which fires.
    if (i < 3) {
      EXPECT_EQ(Count("ad_revenue_with_threshold_2"), 0) << "impression " << i;
      EXPECT_EQ(Stored(AdRevenue::kThresholdCache), expected);
    }
  }
  ASSERT_EQ(Count("ad_revenue_with_threshold_2"), 1);
  EXPECT_EQ(ValueOf("ad_revenue_with_threshold_2"), static_cast<double>(expected));
  EXPECT_EQ(Keys(Events("ad_revenue_with_threshold_2")[0].params), (std::vector<std::string>{"currency", "value"}));
  // Only the threshold cache goes back to zero. The lifetime total checked at the end still holds
  // all three impressions.
  EXPECT_EQ(Stored(AdRevenue::kThresholdCache), 0.f);
  // Attribution events are named by token, so the milestone has to be translated before the
  // lookup.
  auto attribution = Events(TokenOf(AttributionTokens::RevenueThreshold), "attribution");
  ASSERT_EQ(attribution.size(), 1u);
  EXPECT_EQ(attribution[0].params["revenue"].get<double>(), static_cast<double>(expected));
  EXPECT_EQ(attribution[0].params["currency"], "USD");
  EXPECT_EQ(Stored(Constants::Total_Revenue), expected);
}

TEST_F(AdRevenueTest, LargeImpressionFiresEveryCentEventWithItsOwnValue) {
  // Runs parallel to CentBuckets: entry i is the amount already saved for bucket i, so a new
  // bucket needs a new entry here. Each amount differs, which shows that a bucket reports its own
  // sum, for example 0.003 + 1.20 = 1.203 for the first.
  const float before[] = {0.003f, 0.02f, 0.07f, 0.3f, 0.9f};
  const auto& buckets = AdRevenue::CentBuckets();
  for (size_t i = 0; i < buckets.size(); ++i) PlayerPrefs::SetFloat(buckets[i].key, before[i]);
  const auto info = Info(1.20);
  AdManager::Instance()->ImpressionSuccessEvent(&info);
  const float r = static_cast<float>(1.20);
  for (size_t i = 0; i < buckets.size(); ++i) {
    SCOPED_TRACE(buckets[i].event);
    EXPECT_EQ(Count(buckets[i].event), 1);
    EXPECT_EQ(ValueOf(buckets[i].event), static_cast<double>(before[i] + r));
    EXPECT_EQ(Stored(buckets[i].key), 0.f);  // restarts from 0, not from the excess
  }
  // This cache was not seeded and starts at 0, so its event carries the bare impression revenue.
  EXPECT_EQ(ValueOf("ad_revenue_with_threshold_2"), static_cast<double>(r));
}

TEST_F(AdRevenueTest, CentAccumulatorsBelowTheirThresholdKeepGrowing) {
  // One impression of 0.03 passes the 1 cent bucket but leaves 0.03 waiting in the 5 cent bucket.
  // The second lifts that to 0.06, which fires it.
  const auto info = Info(0.03);
  AdManager::Instance()->ImpressionSuccessEvent(&info);
  EXPECT_EQ(Count("ad_revenue_all_ad_1_cent_2"), 1);
  EXPECT_EQ(Count("ad_revenue_all_ad_5_cent_2"), 0);
  EXPECT_EQ(Stored("rev_all_ad_5_cent_2"), static_cast<float>(0.03));
  AdManager::Instance()->ImpressionSuccessEvent(&info);
  EXPECT_EQ(ValueOf("ad_revenue_all_ad_5_cent_2"), static_cast<double>(static_cast<float>(0.03) + static_cast<float>(0.03)));
}

// ---- Paid impression ----------------------------------------------------------------
TEST_F(AdRevenueTest, ImpressionSendsItsEventsInOrderWithThe32BitFactors) {
  // 0.0125 is enough on its own to fire both the threshold event and the 1 cent event from empty
  // totals, so their places in the sequence can be checked.
  const auto info = Info(0.0125);
  AdManager::Instance()->ImpressionSuccessEvent(&info);
  auto names = Names();
  const std::vector<std::string> head(names.begin(), names.begin() + 1);
  EXPECT_EQ(head, std::vector<std::string>{"paid_ad_impression_3"});
  // IndexOf counts positions across all channels, so an ad_revenue event can be ordered against
  // analytics events. A missing event on the right-hand side gives -1 and fails the comparison.
  EXPECT_LT(IndexOf("paid_ad_impression_3"), IndexOf("applovin_max_sdk", "ad_revenue"));
  EXPECT_LT(IndexOf("applovin_max_sdk", "ad_revenue"), IndexOf("ad_revenue_with_threshold_2"));
  EXPECT_LT(IndexOf("ad_revenue_all_ad_1_cent_2"), IndexOf("paid_ad_impression_80"));
  EXPECT_LT(IndexOf("paid_ad_impression_80"), IndexOf("paid_ad_impression_120"));
  EXPECT_LT(IndexOf("paid_ad_impression_120"), IndexOf("ad_impression"));

  const std::vector<std::string> p = {"currency", "value", "ad_platform", "ad_format", "precision", "ad_unit_name"};
  // at(0) throws when the event is missing, so the test fails cleanly instead of reading past the
  // end of an empty list.
  auto paid3 = Events("paid_ad_impression_3").at(0).params;
  EXPECT_EQ(Keys(paid3), p);
  EXPECT_EQ(paid3["value"].get<double>(), 0.0125);
  EXPECT_EQ(paid3["ad_platform"], "Applovin");
  EXPECT_EQ(Keys(Events("ad_impression").at(0).params), p);

  const std::vector<std::string> scaled = {"ad_platform", "ad_unit", "ad_format", "ad_network", "currency", "value"};
  auto p80 = Events("paid_ad_impression_80").at(0).params;
  auto p120 = Events("paid_ad_impression_120").at(0).params;
  EXPECT_EQ(Keys(p80), scaled);
  // The factor is the 32-bit float 0.8 widened to double, and the next line does the same with
  // 1.2. Writing plain 0.8 would give a slightly different product and break the exact comparison.
  EXPECT_EQ(p80["value"].get<double>(), 0.0125 * 0.800000011920929);
  EXPECT_EQ(p120["value"].get<double>(), 0.0125 * 1.2000000476837158);
  EXPECT_EQ(p80["ad_network"], "AppLovin");

  auto rev = Events("applovin_max_sdk", "ad_revenue").at(0).params;
  EXPECT_EQ(rev["revenue"].get<double>(), 0.0125);
  // The currency is lower case in this channel, while the threshold attribution event carries
  // "USD".
  EXPECT_EQ(rev["currency"], "usd");
  EXPECT_EQ(rev["unit"], kInterUnit);
}

TEST_F(AdRevenueTest, DirectNetworkImpressionsSendNoAdImpression) {
  struct Case {
    const char* network;
    const char* placement;
    std::vector<std::string> bidding;
    bool adImpression;
  };
  // A listed direct network name suppresses ad_impression unless the placement is among the
  // bidding ids. With ids bid-0 and bid-1, AdMob at bid-1 still sends it and AdMob at bid-2 does
  // not.
  const Case cases[] = {
      {"AdMob", "unit-x", {}, false},
      {"Google AdMob", "", {}, false},
      {"Google AdMob Native", "", {}, false},
      {"AdMob Native", "", {}, false},
      {"AdMob", "bid-1", {"bid-0", "bid-1"}, true},  // bidding through the mediation
      {"AdMob", "bid-2", {"bid-0", "bid-1"}, false},
      {"admob", "", {}, true},  // names match exactly
      {"AppLovin", "", {}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.network) + "/" + c.placement);
    ClearEvents();
    rc->IdsAdmobBidding = c.bidding;
    const auto info = Info(0.001, c.network, c.placement);
    AdManager::Instance()->ImpressionSuccessEvent(&info);
    // The three paid events go out for each row, so the network check affects ad_impression alone.
    EXPECT_EQ(Count("paid_ad_impression_3"), 1);
    EXPECT_EQ(Count("paid_ad_impression_80"), 1);
    EXPECT_EQ(Count("paid_ad_impression_120"), 1);
    EXPECT_EQ(Count("ad_impression"), c.adImpression ? 1 : 0);
  }
}

TEST_F(AdRevenueTest, ShownAdvertsPayThroughTheirCallbacks) {
  // Set before the manager starts, because start-up already loads the first adverts.
  net().SetMediationRevenue(AdFormat::Interstitial, 0.02);
  AdManager* m = StartAdManager();
  m->ShowInterstitialAd([] {}, AdPlacements::FULL_NEXT_LEVEL);
  // The test never calls CloseCard, so the revenue has to be reported while the advert is showing.
  Advance(1.3);
  EXPECT_EQ(Count("paid_ad_impression_3"), 1);
  EXPECT_EQ(Stored(Constants::Total_Revenue), static_cast<float>(0.02));
}

// ---- Interstitial closes ------------------------------------------------------------
TEST_F(AdRevenueTest, TenthCloseSendsItsMilestonesInOrder) {
  AdManager* m = AdManager::Instance();
  sdk::Services::Social().Init(nullptr);
  // This total comes back as the value of the social event at the end. 0.75 is exact in binary, so
  // the conversion from float to double loses nothing.
  PlayerPrefs::SetFloat(Constants::Total_Revenue, 0.75f);
  // The tracking call raises the counter itself, so 9 makes this the tenth close.
  data().countFullAds = 9;
  AdManager::forceAdsPosition = AdPlacements::FULL_NEXT_LEVEL;
  m->TrackingInterstitialAdClose();
  EXPECT_EQ(data().countFullAds, 10);
  // The whole list is compared, so an extra event fails the test just as a missing or misplaced
  // one does. The placement forms the suffix of the last name.
  EXPECT_EQ(Names(), (std::vector<std::string>{"ad_status", "show_full_ad", "fs_force_ad_success_10", "inter_ad_10",
                                               "InterAdClosedEvent", "InterAdClosed_full_next_level"}));
  auto status = Events("ad_status")[0].params;
  EXPECT_EQ(status["action_name"], "_force_ads");
  EXPECT_EQ(status["status_result"], "_succeed");
  EXPECT_FALSE(status.contains("status_internet"));  // NONE is left out
  // Only the three milestones reach attribution; ad_status and the two closing events stay in
  // analytics.
  EXPECT_EQ(Names("attribution"), (std::vector<std::string>{TokenOf("show_full_ad"), TokenOf("fs_force_ad_success_10"),
                                                            TokenOf("inter_ad_10")}));
  auto social = Events("fs_force_ad_success_10", "social");
  ASSERT_EQ(social.size(), 1u);
  EXPECT_EQ(social[0].value.value_or(-1), static_cast<double>(0.75f));
}

TEST_F(AdRevenueTest, CloseMilestoneRowsByCountSessionAndDay) {
  struct Case {
    int countBefore;
    bool firstSession;
    int dayActive;
    int savedDayActive;
    const char* position;
    std::vector<std::string> analytics;  // between ad_status and the two closing events
  };
  // Rows set the count before the close, so 14 means the fifteenth. With a saved day of 3 that
  // close sends both d3 events, and with 4 it sends neither. The 30th close sends inter_ad_30
  // alone, even in a first session on day 1.
  const Case cases[] = {
      {70, false, 0, 9, "full_restart", {"show_full_ad", "show_full_ad_replay"}},
      {2, false, 0, 9, "full_next_level", {"show_full_ad", "fs_force_ad_success_3"}},
      {4, true, 0, 9, "full_next_level", {"show_full_ad", "session1_fullads_5", "fs_force_ad_success_5"}},
      {6, false, 2, 9, "list_level", {"show_full_ad", "day2_fullads_7", "fs_force_ad_success_7"}},
      {29, true, 1, 9, "list_level", {"show_full_ad", "inter_ad_30"}},
      {14, false, 0, 3, "full_next_level", {"show_full_ad", "fs3_force_ads_15_d3", "fs4_force_ads_15_d3"}},
      {14, false, 0, 4, "full_next_level", {"show_full_ad"}},
  };
  AdManager* m = AdManager::Instance();
  for (const auto& c : cases) {
    SCOPED_TRACE("close " + std::to_string(c.countBefore + 1));
    ClearEvents();
    data().countFullAds = c.countBefore;
    db->isFirstSession = c.firstSession;
    // Two separate day values feed the milestones: this one selects rows such as day2_fullads_7,
    // while the saved one in the profile data selects the d3 rows.
    db->dayActive = c.dayActive;
    data().dayActive = c.savedDayActive;
    AdManager::forceAdsPosition = c.position;
    m->TrackingInterstitialAdClose();
    std::vector<std::string> expected = {"ad_status"};
    expected.insert(expected.end(), c.analytics.begin(), c.analytics.end());
    expected.push_back("InterAdClosedEvent");
    expected.push_back(std::string("InterAdClosed_") + c.position);
    EXPECT_EQ(Names(), expected);
  }
  // The install session's fifth close also has its own attribution token.
  ClearEvents();
  // The other fields keep the values of the last table row, so only the count and the session flag
  // make this the fifth close of a first session.
  data().countFullAds = 4;
  db->isFirstSession = true;
  m->TrackingInterstitialAdClose();
  EXPECT_EQ(Count(TokenOf("session1_fullads_5"), "attribution"), 1);
}

TEST_F(AdRevenueTest, ClosingTheInterstitialRunsTheCloseReporting) {
  AdManager* m = StartAdManager();
  m->ShowInterstitialAd([] {}, AdPlacements::FULL_RESTART_LOSE);
  Advance(1.2);
  net().CloseCard();
  // Five more frames let the close travel from the network to the manager before the counter is
  // read.
  Advance(0.1);
  EXPECT_EQ(data().countFullAds, 1);
  EXPECT_EQ(Count("InterAdClosed_full_restart_lose"), 1);
}

// ---- Rewards ----------------------------------------------------------------------
TEST_F(AdRevenueTest, RewardMilestonesByPlacementAndCount) {
  struct Case {
    int count;  // after the increment
    bool firstSession;
    int dayActive;
    const char* position;
    std::vector<std::string> analytics;
    std::vector<std::string> attribution;
  };
  // The two lists differ on purpose. Count 4 at ra_free_gem sends nothing to analytics but
  // reward_ad_4 to attribution, and count 1 in a first session adds reward_ad_1 in attribution
  // only. Count 11 there matches no milestone, so both lists are empty.
  const Case cases[] = {
      {5, false, 0, "ra_add_stick_lose", {"fs_reward_ad_success_5", "reward_ad_5"},
       {"fs_reward_ad_success_5", "reward_ad_5"}},
      {6, false, 0, "ra_add_stick", {"show_reward_ad_add_stick"}, {"show_reward_ad_add_stick"}},
      {11, false, 0, "ra_add_stick_x3", {"show_reward_ad_add_stick_x3"}, {"show_reward_ad_add_stick_x3"}},
      {12, false, 0, "ra_roll_back", {"show_reward_ad_rollback"}, {"show_reward_ad_rollback"}},
      {13, false, 0, "ra_roll_back_x3", {"show_reward_ad_roll_back_x3"}, {"show_reward_ad_roll_back_x3"}},
      {1, true, 0, "ra_free_gem", {"session1_rewardads_1"}, {"session1_rewardads_1", "reward_ad_1"}},
      {2, false, 1, "ra_free_gem", {"day1_rewardads_2"}, {"reward_ad_2"}},
      {3, false, 0, "ra_free_gem", {"fs_reward_ad_success_3"}, {"fs_reward_ad_success_3"}},
      {4, false, 0, "ra_free_gem", {}, {"reward_ad_4"}},
      {11, true, 2, "ra_free_gem", {}, {}},
      {40, false, 0, "ra_free_gem", {"reward_ad_40"}, {"reward_ad_40"}},
  };
  AdManager* m = AdManager::Instance();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.position) + " reward " + std::to_string(c.count));
    ClearEvents();
    // TrackingRewardGranted works from the count as it stands, so the row's number is stored
    // directly, unlike the close tests, which store one less.
    data().countRewardAds = c.count;
    db->isFirstSession = c.firstSession;
    db->dayActive = c.dayActive;
    AdManager::rewardAdsPosition = c.position;
    m->TrackingRewardGranted();
    EXPECT_EQ(Names(), c.analytics);
    std::vector<std::string> tokens;
    // The order is kept while translating, so the comparison also checks the order in which tokens
    // are sent.
    for (const auto& a : c.attribution) tokens.push_back(TokenOf(a));
    EXPECT_EQ(Names("attribution"), tokens);
  }
}

TEST_F(AdRevenueTest, GrantedRewardCountsAndReportsAfterOnRewardedAdClosed) {
  AdManager* m = StartAdManager();
  data().countRewardAds = 4;
  m->ShowRewardedAd([] {}, AdPlacements::RA_ROLL_BACK_X3);
  // The advert stays open for 9.2 simulated seconds before the close. Clearing the sink afterwards
  // leaves only what the close produces.
  Advance(1.1 + 8.1);
  ClearEvents();
  net().CloseCard();
  Advance(0.1);
  // Here the full path raises the counter from 4 to 5, which then selects the two count milestones
  // after the placement event.
  EXPECT_EQ(data().countRewardAds, 5);
  EXPECT_LT(IndexOf("OnRewardedAdClosed"), IndexOf("show_reward_ad_roll_back_x3"));
  EXPECT_LT(IndexOf("show_reward_ad_roll_back_x3"), IndexOf("fs_reward_ad_success_5"));
  EXPECT_LT(IndexOf("fs_reward_ad_success_5"), IndexOf("reward_ad_5"));
}

// ---- Direct network ------------------------------------------------------------------
TEST_F(AdRevenueTest, DirectImpressionAddsMicrosToTheSharedTotals) {
  PlayerPrefs::SetFloat(Constants::Total_Revenue, 0.5f);
  AdsManager* ads = AdsManager::Instance();
  // The direct network pays in micros: 2500 / 1,000,000 = 0.0025 dollars.
  sdk::DirectAdValue value{2500, sdk::DirectAdValue::Precision::Precise, "USD"};
  ads->ImpressionSuccessEvent(&value, "Banner", kDirectBannerUnit);
  // Starting from 0.5 shows that direct revenue is added to the same total the mediation uses, not
  // written over it.
  EXPECT_EQ(Stored(Constants::Total_Revenue), 0.5f + static_cast<float>(0.0025));
  // Both operands are exact in 32 bits, so only the division rounds.
  EXPECT_EQ(Stored("rev_all_ad_1_cent_2"), 2500.f / 1000000.f);
  EXPECT_EQ(Stored(AdRevenue::kThresholdCache), static_cast<float>(0.0025));
  EXPECT_EQ(Count("ad_impression"), 0);
  // 0.0025 stays below the thresholds, so no threshold or cent event appears among the three paid
  // ones.
  EXPECT_EQ(Names(), (std::vector<std::string>{"paid_ad_impression_3", "paid_ad_impression_80",
                                               "paid_ad_impression_120"}));
  auto p = Events("paid_ad_impression_3")[0].params;
  EXPECT_EQ(Keys(p), (std::vector<std::string>{"currency", "value", "ad_platform", "ad_format", "precision",
                                               "ad_unit_name"}));
  EXPECT_EQ(p["value"].get<double>(), 0.0025);
  EXPECT_EQ(p["ad_platform"], "admob");
  EXPECT_EQ(p["precision"], "Precise");
  EXPECT_EQ(Events("paid_ad_impression_120")[0].params["value"].get<double>(), 0.0025 * 1.2000000476837158);
  auto rev = Events("admob_sdk", "ad_revenue");
  ASSERT_EQ(rev.size(), 1u);
  EXPECT_EQ(rev[0].params["revenue"].get<double>(), 0.0025);

  ads->ImpressionSuccessEvent(nullptr, "Banner", kDirectBannerUnit);  // no paid value: nothing
  EXPECT_EQ(Count("paid_ad_impression_3"), 1);
}

TEST_F(AdRevenueTest, PaidBannerSendsRevBannerAd) {
  net().SetDirectRevenueMicros(AdFormat::Banner, 2500);
  AdsManager* ads = AdsManager::Instance();
  ads->LoadAdmod();
  Advance(3.5);
  // The checks below depend on the banner having been shown, so the test stops here if it was not.
  ASSERT_TRUE(net().IsBannerShowing());
  auto rev = Events("rev_banner_ad");
  ASSERT_EQ(rev.size(), 1u);
  // The same six names as in paid_ad_impression_3, but here the platform and format come before
  // the currency and value.
  EXPECT_EQ(Keys(rev[0].params), (std::vector<std::string>{"ad_platform", "ad_format", "currency", "value",
                                                           "precision", "ad_unit_name"}));
  EXPECT_EQ(rev[0].params["value"].get<double>(), 0.0025);
  EXPECT_EQ(rev[0].params["ad_format"], "Banner");
  EXPECT_EQ(rev[0].params["ad_unit_name"], kDirectBannerUnit);
  // The banner's own event follows the shared paid events.
  EXPECT_LT(IndexOf("paid_ad_impression_120"), IndexOf("rev_banner_ad"));
  EXPECT_EQ(Stored(Constants::Total_Revenue), static_cast<float>(0.0025));
}

}  // namespace
}  // namespace ads_test
