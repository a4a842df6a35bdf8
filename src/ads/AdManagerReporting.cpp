// Revenue and advert-count reporting of the mediation network.
#include <algorithm>

#include "ads/AdManager.hpp"
#include "ads/AdRevenue.hpp"
#include "analytics/Milestones.hpp"
#include "analytics/TrackerController.hpp"
#include "config/RemoteConfigControl.hpp"
#include "engine/log.hpp"
#include "profile/Database.hpp"
#include "sdk/services.hpp"

namespace {
// The 32-bit factors widened, as the reports have always carried them.
const double kFactor80 = static_cast<double>(0.8f);
// Widening keeps the float's rounding: this is about 1.20000005, and the factor above about
// 0.80000001. Plain double literals would slightly change the reported values.
const double kFactor120 = static_cast<double>(1.2f);

// Carries the unscaled revenue and serves both paid_ad_impression_3 and ad_impression.
std::vector<sdk::Param> ImpressionParams(const sdk::MediationAdInfo& info) {
  return {{"currency", std::string("usd")},          {"value", info.revenue},
          {"ad_platform", std::string("Applovin")},  {"ad_format", info.adFormat},
          {"precision", info.revenuePrecision},      {"ad_unit_name", info.adUnitIdentifier}};
}

// A revenue of 0.01 is reported as about 0.008 with kFactor80 and about 0.012 with kFactor120.
std::vector<sdk::Param> ScaledParams(const sdk::MediationAdInfo& info, double factor) {
  return {{"ad_platform", std::string("Applovin")}, {"ad_unit", info.adUnitIdentifier},
          {"ad_format", info.adFormat},             {"ad_network", info.networkName},
          {"currency", std::string("usd")},         {"value", info.revenue * factor}};
}

// Without a remote configuration no placement counts as bidding, so an impression from a listed
// AdMob name is then treated as direct.
bool IsBiddingPlacement(const std::string& networkPlacement) {
  if (!RemoteConfigControl::instance) return false;
  const auto& ids = RemoteConfigControl::instance->IdsAdmobBidding;
  return std::find(ids.begin(), ids.end(), networkPlacement) != ids.end();
}

// A milestone with its analytics event, its token and a social event.
void Milestone(ML_EVENT_TYPE type, bool withRevenue = false) {
  MilestoneChannels channels;
  // The social value is the running revenue total, not this advert's revenue, and 0 when not asked
  // for.
  channels.socialValue = withRevenue ? Milestones::TotalRevenue() : 0.f;
  Milestones::Report(type, channels);
}

// A gated count event with its social event of the same name and no token.
void GatedCount(const std::string& name) {
  MilestoneChannels channels;
  channels.analytics = MilestoneAnalytics::Gated;
  channels.attribution = false;
  Milestones::Report(name, channels);
}

// The two day counts are separate values: the early-day events test dayActive, the day-3 pair
// tests savedDayActive.
struct SessionInfo {
  bool firstSession = false;
  int dayActive = 0;        // Database: whole days since the install
  int savedDayActive = 0;   // GameData: the saved day count
};

// With no Database the defaults stay: not a first session and day 0, which rules out both the
// session and the early-day events.
SessionInfo Session() {
  SessionInfo s;
  if (auto* db = Database::instance) {
    s.firstSession = db->isFirstSession;
    s.dayActive = db->dayActive;
    s.savedDayActive = db->database.dayActive;
  }
  return s;
}

// The install day is 0 and does not count as early.
bool IsEarlyDay(int dayActive) { return dayActive == 1 || dayActive == 2; }
}  // namespace

// ---- Paid impression ----
void AdManager::ImpressionSuccessEvent(const sdk::MediationAdInfo* adInfo) {
  if (!adInfo) return;
  const sdk::MediationAdInfo& info = *adInfo;
  const float revenue = static_cast<float>(info.revenue);
  // The total grows before ApplyThresholds runs. Only these two calls take the float; the events
  // and the attribution record keep the double.
  AdRevenue::AddToTotal(revenue);
  Tracker::LogEventDirect("paid_ad_impression_3", ImpressionParams(info));

  sdk::AdRevenue record;
  record.source = "applovin_max_sdk";
  record.revenue = info.revenue;
  record.currency = "usd";
  record.network = info.networkName;
  record.adUnit = info.adUnitIdentifier;
  record.placement = info.placement;
  sdk::Services::Attribution().TrackAdRevenue(record);

  AdRevenue::ApplyThresholds(revenue);
  Tracker::LogEventDirect("paid_ad_impression_80", ScaledParams(info, kFactor80));
  Tracker::LogEventDirect("paid_ad_impression_120", ScaledParams(info, kFactor120));

  // Direct means a listed AdMob name whose placement is not among the bidding ids. Such an
  // impression sends no ad_impression here, while AdMob bidding placements and other networks do
  // send it.
  const bool directNetwork = std::find(Network_Admob.begin(), Network_Admob.end(), info.networkName) !=
                                 Network_Admob.end() &&
                             !IsBiddingPlacement(info.networkPlacement);
  if (directNetwork) {
    Debug::Log("ad_impression: Admob");
    return;
  }
  Tracker::LogEventDirect("ad_impression", ImpressionParams(info));
  Debug::Log("ad_impression: Non Admob");
}

// ---- Interstitial closed ----
void AdManager::TrackingInterstitialAdClose() {
  // A copy, so the event at the end names the same position as the status record even if the
  // static changes in between.
  const std::string p = forceAdsPosition;
  Analytics::Feature_AD_STATUS status;
  status.action_name = Analytics::AD_ACTION::_force_ads;
  status.status_result = Analytics::AD_RESULT::_succeed;
  status.status_internet = Analytics::AD_INTERNET::NONE;
  status.status_Ad_position = p;
  Tracker::LogEvent(status);

  // These two milestones need no profile; the count-based ones below do.
  Milestone(ML_EVENT_TYPE::show_full_ad);
  if (p == AdPlacements::FULL_RESTART) Milestone(ML_EVENT_TYPE::show_full_ad_replay);

  GameData* data = Database::instance ? &Database::instance->database : nullptr;
  if (!data) {
    Debug::LogWarning("AdManager: interstitial closed with no profile loaded; not counted");
  } else {
    // n includes this close, so the first one counted is 1. The fifth close, in a first session on
    // day 0, sends session1_fullads_5, the FirstSessionFullAds5 token and fs_force_ad_success_5.
    const int n = ++data->countFullAds;
    const SessionInfo s = Session();
    if (s.firstSession && n <= 20) GatedCount("session1_fullads_" + std::to_string(n));
    if (s.firstSession && n == 5) Milestones::Attribution(AttributionTokens::FirstSessionFullAds5);
    if (n <= 20 && IsEarlyDay(s.dayActive))
      GatedCount("day" + std::to_string(s.dayActive) + "_fullads_" + std::to_string(n));
    switch (n) {
      case 3: Milestone(ML_EVENT_TYPE::fs_force_ad_success_3, true); break;
      case 5: Milestone(ML_EVENT_TYPE::fs_force_ad_success_5, true); break;
      case 7: Milestone(ML_EVENT_TYPE::fs_force_ad_success_7, true); break;
      case 10: Milestone(ML_EVENT_TYPE::fs_force_ad_success_10, true); break;
      default: break;
    }
    // A saved day count of 3 still qualifies. The equality test ties the report to the fifteenth
    // close alone, so passing that count after day 3 sends nothing.
    if (s.savedDayActive <= 3 && n == 15) Milestones::ReportDay3Pair(ML_EVENT_TYPE::fs3_force_ads_15_d3);
    // The conditions keep the index within the seven entries: 10 gives index 0, 70 gives index 6,
    // and 80 fails the range test. The array must stay in ascending order of count.
    if (n % 10 == 0 && n >= 10 && n <= 70) {
      static constexpr ML_EVENT_TYPE kInter[] = {ML_EVENT_TYPE::inter_ad_10, ML_EVENT_TYPE::inter_ad_20,
                                                 ML_EVENT_TYPE::inter_ad_30, ML_EVENT_TYPE::inter_ad_40,
                                                 ML_EVENT_TYPE::inter_ad_50, ML_EVENT_TYPE::inter_ad_60,
                                                 ML_EVENT_TYPE::inter_ad_70};
      Milestone(kInter[n / 10 - 1]);
    }
  }
  // Sent with or without a profile.
  LogEventFirebase("InterAdClosedEvent");
  LogEventFirebase("InterAdClosed_" + p);
}

// ---- Reward granted ----
void AdManager::TrackingRewardGranted() {
  const std::string& p = rewardAdsPosition;
  // At most one branch matches; another position sends no placement milestone, but the count-based
  // reports below still run.
  if (p == AdPlacements::RA_ADD_STICK) Milestone(ML_EVENT_TYPE::show_reward_ad_add_stick);
  else if (p == AdPlacements::RA_ADD_STICK_X3) Milestone(ML_EVENT_TYPE::show_reward_ad_add_stick_x3);
  else if (p == AdPlacements::RA_ROLL_BACK) Milestone(ML_EVENT_TYPE::show_reward_ad_rollback);
  else if (p == AdPlacements::RA_ROLL_BACK_X3) Milestone(ML_EVENT_TYPE::show_reward_ad_roll_back_x3);

  GameData* data = Database::instance ? &Database::instance->database : nullptr;
  if (!data) return;
  // OnRewardedAdReceivedRewardEvent has already counted this reward, so the first one reads 1.
  // Without that increment the previous number's events would be sent again.
  const int n = data->countRewardAds;
  const SessionInfo s = Session();
  if (n <= 10 && s.firstSession) GatedCount("session1_rewardads_" + std::to_string(n));
  if (n <= 10 && IsEarlyDay(s.dayActive))
    GatedCount("day" + std::to_string(s.dayActive) + "_rewardads_" + std::to_string(n));
  // The first reward of a first session sends two tokens, this one and RewardCount(1).
  if (s.firstSession && n == 1) Milestones::Attribution(AttributionTokens::FirstSessionReward1);
  // Counts 1, 2 and 4 send only a token here, while 3 goes through Milestone with the revenue
  // total.
  if (n == 1 || n == 2) Milestones::Attribution(AttributionTokens::RewardCount(n));
  if (n == 3) Milestone(ML_EVENT_TYPE::fs_reward_ad_success_3, true);
  if (n == 4) Milestones::Attribution(AttributionTokens::RewardCount(4));
  switch (n) {
    case 5: Milestone(ML_EVENT_TYPE::fs_reward_ad_success_5, true); break;
    case 7: Milestone(ML_EVENT_TYPE::fs_reward_ad_success_7, true); break;
    case 10: Milestone(ML_EVENT_TYPE::fs_reward_ad_success_10, true); break;
    case 15: Milestone(ML_EVENT_TYPE::fs_reward_ad_success_15, true); break;
    case 20: Milestone(ML_EVENT_TYPE::fs_reward_ad_success_20, true); break;
    case 25: Milestone(ML_EVENT_TYPE::fs_reward_ad_success_25, true); break;
    case 30: Milestone(ML_EVENT_TYPE::fs_reward_ad_success_30, true); break;
    default: break;
  }
  // Separate from the switch above because some counts are in both: 5 sends fs_reward_ad_success_5
  // with the revenue total and then reward_ad_5 without it. 7 appears only above, 40 and 50 only
  // here.
  switch (n) {
    case 5: Milestone(ML_EVENT_TYPE::reward_ad_5); break;
    case 10: Milestone(ML_EVENT_TYPE::reward_ad_10); break;
    case 15: Milestone(ML_EVENT_TYPE::reward_ad_15); break;
    case 20: Milestone(ML_EVENT_TYPE::reward_ad_20); break;
    case 25: Milestone(ML_EVENT_TYPE::reward_ad_25); break;
    case 30: Milestone(ML_EVENT_TYPE::reward_ad_30); break;
    case 40: Milestone(ML_EVENT_TYPE::reward_ad_40); break;
    case 50: Milestone(ML_EVENT_TYPE::reward_ad_50); break;
    default: break;
  }
}
