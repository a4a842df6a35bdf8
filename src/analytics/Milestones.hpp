#pragma once
#include <optional>
#include <string>
#include <vector>

#include "analytics/MlEventType.hpp"

// Attribution tokens by milestone name, from the build settings
// ("/attribution_tokens"). A milestone that has an ML_EVENT_TYPE value is
// named after it ("play_level_30", "show_full_ad"); the rest are named here.
class AttributionTokens {
 public:
  // Milestones with no event name of their own.
  static std::string SessionCount(int n);      // "session_N": the N-th counted session, N = 1 … 5
  static std::string LevelWin(int levelWon);   // "level_win_N": a win making the number N + 1 (N = 40, 50, 60, 70, 80)
  static std::string RewardCount(int n);       // "reward_ad_N": the N-th granted reward (also N = 1, 2, 4)
  static constexpr const char* FirstSessionFullAds5 = "session1_fullads_5";    // 5th interstitial of the install session
  static constexpr const char* FirstSessionReward1 = "session1_rewardads_1";   // 1st reward of the install session
  static constexpr const char* RevenueThreshold = "ad_revenue_threshold";      // accumulated revenue passed the threshold

  // Every milestone that reaches the attribution service.
  static const std::vector<std::string>& Milestones();
  // The token; empty (and logged) when the settings have none or a malformed one.
  static std::optional<std::string> Find(const std::string& milestone);
  static bool IsWellFormed(const std::string& token);  // six lower-case letters or digits
};

// Which analytics report a milestone sends first.
enum class MilestoneAnalytics {
  None,       // no analytics event
  Milestone,  // the bare milestone event (never dropped)
  Gated,      // a parameterless event dropped until the remote configuration is up
  Direct,     // straight to the analytics service, never dropped
};

struct MilestoneChannels {
  MilestoneAnalytics analytics = MilestoneAnalytics::Milestone;
  bool attribution = true;
  bool social = true;
  float socialValue = 0;  // the social event's value (0 = none)
};

// A milestone goes out on up to three channels, always in this order:
// analytics, attribution (its own token), social.
class Milestones {
 public:
  static void Report(ML_EVENT_TYPE milestone, MilestoneChannels channels = {});
  static void Report(const std::string& name, MilestoneChannels channels = {});
  // Only the attribution event of a milestone.
  static void Attribution(const std::string& milestone);
  static void AttributionRevenue(const std::string& milestone, double revenue, const std::string& currency);

  // A day-3 pair, given its fs3_ value: analytics fs3 carrying the revenue
  // total as "value", analytics fs4 bare, social fs3 with the revenue total,
  // social fs4 with 0. No attribution.
  static void ReportDay3Pair(ML_EVENT_TYPE fs3);

  // The settings key of the lifetime ad revenue, US dollars (float).
  static constexpr const char* kTotalRevenueKey = "TotalRevenue";
  // The stored lifetime ad revenue, 0 when absent.
  static float TotalRevenue();
};
