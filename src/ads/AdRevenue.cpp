/*
 * Keeps running sums of advert revenue in PlayerPrefs and sends an analytics event when an
 * accumulator reaches its limit. AddToTotal only grows the lifetime sum, while ApplyThresholds
 * feeds the remotely configured cache and the five cent accumulators. Neither calls the other, so
 * revenue that should count in both needs both calls.
 */
#include "ads/AdRevenue.hpp"

#include "analytics/Milestones.hpp"
#include "analytics/TrackerController.hpp"
#include "config/RemoteConfigControl.hpp"
#include "engine/prefs.hpp"
#include "profile/Constants.hpp"

const std::array<AdRevenue::CentBucket, 5>& AdRevenue::CentBuckets() {
  static const std::array<CentBucket, 5> buckets{{
      {"rev_all_ad_1_cent_2", 0.01f, "ad_revenue_all_ad_1_cent_2"},
      {"rev_all_ad_5_cent_2", 0.05f, "ad_revenue_all_ad_5_cent_2"},
      {"rev_all_ad_10_cent_2", 0.10f, "ad_revenue_all_ad_10_cent_2"},
      {"rev_all_ad_50_cent_2", 0.50f, "ad_revenue_all_ad_50_cent_2"},
      {"rev_all_ad_100_cent_2", 1.00f, "ad_revenue_all_ad_100_cent_2"},
  }};
  return buckets;
}

float AdRevenue::ThresholdValue() {
  return RemoteConfigControl::instance ? RemoteConfigControl::instance->taichi_threshold
                                       : RemoteConfigControl::kTaichiThreshold;
}

void AdRevenue::AddToTotal(float revenue) {
  float total = PlayerPrefs::GetFloat(Constants::Total_Revenue, 0.f) + revenue;
  PlayerPrefs::SetFloat(Constants::Total_Revenue, total);
}

namespace {
std::vector<sdk::Param> ValueParams(float value) {
  return {{"currency", std::string("usd")}, {"value", static_cast<double>(value)}};
}
}  // namespace

void AdRevenue::ApplyThresholds(float cacheRevenue, float centRevenue) {
  float c = PlayerPrefs::GetFloat(kThresholdCache, 0.f) + cacheRevenue;
  if (c >= ThresholdValue()) {
    // Reaching this threshold is also passed to attribution; the cent buckets below send an
    // analytics event alone.
    Milestones::AttributionRevenue(AttributionTokens::RevenueThreshold, static_cast<double>(c), "USD");
    Tracker::LogEventDirect(kThresholdEvent, ValueParams(c));
    c = 0;
  }
  PlayerPrefs::SetFloat(kThresholdCache, c);

  const auto& buckets = CentBuckets();
  std::array<float, 5> stored{};
  for (size_t i = 0; i < buckets.size(); ++i) stored[i] = PlayerPrefs::GetFloat(buckets[i].key, 0.f);
  for (size_t i = 0; i < buckets.size(); ++i) {
    float a = stored[i] + centRevenue;
    if (a >= buckets[i].threshold) {
      Tracker::LogEventDirect(buckets[i].event, ValueParams(a));
      // The full sum is reported and no excess is carried over: 0.004 stored plus 0.007 new
      // against 0.01 sends 0.011 and restarts from 0.
      a = 0;
    }
    PlayerPrefs::SetFloat(buckets[i].key, a);
  }
}
