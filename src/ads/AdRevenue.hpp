#pragma once
#include <array>

// The stored advert revenue shared by both networks: the lifetime total and
// the threshold accumulators. All sums are 32-bit float, as stored.
class AdRevenue {
 public:
  static constexpr const char* kThresholdCache = "TaichiTroasCache";
  static constexpr const char* kThresholdEvent = "ad_revenue_with_threshold_2";

  struct CentBucket {
    const char* key;  // settings-store accumulator
    float threshold;  // US dollars
    const char* event;
  };
  static const std::array<CentBucket, 5>& CentBuckets();

  // "TotalRevenue" += revenue.
  static void AddToTotal(float revenue);
  // The threshold cache adds `cacheRevenue`; each cent accumulator adds
  // `centRevenue`. An accumulator that reaches its threshold reports its value
  // and restarts from 0.
  static void ApplyThresholds(float cacheRevenue, float centRevenue);
  static void ApplyThresholds(float revenue) { ApplyThresholds(revenue, revenue); }

  // RemoteConfigControl's taichi_threshold, or its default without an instance.
  static float ThresholdValue();
};
