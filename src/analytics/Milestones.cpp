/*
 * Sends named milestones to analytics, attribution and social, and looks up the attribution token
 * each name needs. Report picks the channels from its MilestoneChannels argument; Attribution and
 * AttributionRevenue go through AttributionTokens::Find and send nothing when it returns empty.
 * ReportDay3Pair bypasses Report, because its two events carry different values. The milestone
 * name is the link between all parts, so the same spelling must be used in the report call, the
 * list and the settings.
 */
#include "analytics/Milestones.hpp"

#include "analytics/FacebookEventManager.hpp"
#include "analytics/TrackerController.hpp"
#include "engine/log.hpp"
#include "engine/prefs.hpp"
#include "sdk/build_settings.hpp"
#include "sdk/services.hpp"

std::string AttributionTokens::SessionCount(int n) { return "session_" + std::to_string(n); }
std::string AttributionTokens::LevelWin(int levelWon) { return "level_win_" + std::to_string(levelWon); }
std::string AttributionTokens::RewardCount(int n) { return "reward_ad_" + std::to_string(n); }

namespace {
// Taking enumeration values instead of strings lets the compiler catch a misspelt name.
void AddMl(std::vector<std::string>& out, std::initializer_list<ML_EVENT_TYPE> values) {
  for (auto v : values) out.emplace_back(ToText(v));
}

// Names built from strings here are not checked by the compiler and must equal the reported names
// character for character.
std::vector<std::string> BuildMilestoneList() {
  using M = ML_EVENT_TYPE;
  std::vector<std::string> out;
  // Level set-up.
  AddMl(out, {M::play_level_4, M::play_level_10, M::play_level_11, M::play_level_14, M::play_level_30,
              M::play_level_40, M::play_level_50, M::play_level_55, M::play_level_60, M::play_level_70});
  for (int n = 1; n <= 15; ++n) out.push_back("play_level_fist_session_" + std::to_string(n));
  // Runs 30, 35, 40, 45, 50, 55, the same steps that ML_EVENT_TYPE_LIST has after 15.
  for (int n = 30; n <= 55; n += 5) out.push_back("play_level_fist_session_" + std::to_string(n));
  // Level wins.
  AddMl(out, {M::fs_level_up_24_s1, M::fs_level_up_32_s1, M::fs_level_up_37_d0, M::fs_level_up_46_d0});
  AddMl(out, {M::fs_level_win_5, M::fs_level_win_10, M::fs_level_win_15, M::fs_level_win_20, M::fs_level_win_25,
              M::fs_level_win_30});
  // Adds level_win_40 to level_win_80 in tens; from 90 on the names come from the enumeration with
  // an fs_ prefix.
  for (int n = 40; n <= 80; n += 10) out.push_back(AttributionTokens::LevelWin(n));
  AddMl(out, {M::fs_level_win_90, M::fs_level_win_100, M::fs_level_win_110, M::fs_level_win_120,
              M::fs_level_win_130, M::fs_level_win_140, M::fs_level_win_150});
  // Sessions.
  for (int n = 1; n <= 5; ++n) out.push_back(AttributionTokens::SessionCount(n));
  // Interstitial closes.
  AddMl(out, {M::show_full_ad, M::show_full_ad_replay});
  out.emplace_back(AttributionTokens::FirstSessionFullAds5);
  AddMl(out, {M::fs_force_ad_success_3, M::fs_force_ad_success_5, M::fs_force_ad_success_7,
              M::fs_force_ad_success_10});
  AddMl(out, {M::inter_ad_10, M::inter_ad_20, M::inter_ad_30, M::inter_ad_40, M::inter_ad_50, M::inter_ad_60,
              M::inter_ad_70});
  // Rewards.
  AddMl(out, {M::show_reward_ad_add_stick, M::show_reward_ad_add_stick_x3, M::show_reward_ad_rollback,
              M::show_reward_ad_roll_back_x3});
  out.emplace_back(AttributionTokens::FirstSessionReward1);
  for (int n : {1, 2, 4}) out.push_back(AttributionTokens::RewardCount(n));
  AddMl(out, {M::fs_reward_ad_success_3, M::fs_reward_ad_success_5, M::fs_reward_ad_success_7,
              M::fs_reward_ad_success_10, M::fs_reward_ad_success_15, M::fs_reward_ad_success_20,
              M::fs_reward_ad_success_25, M::fs_reward_ad_success_30});
  AddMl(out, {M::reward_ad_5, M::reward_ad_10, M::reward_ad_15, M::reward_ad_20, M::reward_ad_25, M::reward_ad_30,
              M::reward_ad_40, M::reward_ad_50});
  // Revenue.
  out.emplace_back(AttributionTokens::RevenueThreshold);
  return out;
}
}  // namespace

const std::vector<std::string>& AttributionTokens::Milestones() {
  // Built on the first call and kept for the life of the program, so the returned reference stays
  // valid.
  static const std::vector<std::string> list = BuildMilestoneList();
  return list;
}

// "ab12cd" passes; "AB12CD" fails on its capitals and "ab12c" on its length.
bool AttributionTokens::IsWellFormed(const std::string& token) {
  if (token.size() != 6) return false;
  for (char c : token)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  return true;
}

std::optional<std::string> AttributionTokens::Find(const std::string& milestone) {
  const auto* tokens = sdk::BuildSettings::Find("/attribution_tokens");
  // The tests run left to right: the pointer before its use, and the key before it is read below.
  if (!tokens || !tokens->is_object() || !tokens->contains(milestone)) {
    Debug::LogWarning("Attribution: no token for milestone " + milestone);
    return std::nullopt;
  }
  const auto& t = (*tokens)[milestone];
  // The type is tested before get<std::string>, so a number in the settings is reported as
  // malformed instead of being converted.
  if (!t.is_string() || !IsWellFormed(t.get<std::string>())) {
    Debug::LogError("Attribution: the token of milestone " + milestone + " is malformed");
    return std::nullopt;
  }
  return t.get<std::string>();
}

// ---- Milestones ----
void Milestones::Report(ML_EVENT_TYPE milestone, MilestoneChannels channels) {
  Report(std::string(ToText(milestone)), channels);
}

void Milestones::Report(const std::string& name, MilestoneChannels channels) {
  // ToText gives "" for a number outside the list, so a bad enumeration value also stops here,
  // before any channel.
  if (name.empty()) {
    Debug::LogError("Milestones: milestone without a name");
    return;
  }
  switch (channels.analytics) {
    case MilestoneAnalytics::None: break;
    case MilestoneAnalytics::Milestone: Tracker::LogEventML(name); break;
    case MilestoneAnalytics::Gated: Tracker::LogEventFirebase(name); break;
    case MilestoneAnalytics::Direct: Tracker::LogEventDirect(name); break;
  }
  // A missing token skips only this channel; the social event below still goes out.
  if (channels.attribution) Attribution(name);
  if (channels.social) FacebookEventManager::LogEventFacebook(name, channels.socialValue);
}

void Milestones::Attribution(const std::string& milestone) {
  if (auto token = AttributionTokens::Find(milestone)) sdk::Services::Attribution().TrackEvent(*token);
}

void Milestones::AttributionRevenue(const std::string& milestone, double revenue, const std::string& currency) {
  if (auto token = AttributionTokens::Find(milestone))
    sdk::Services::Attribution().TrackEvent(*token, revenue, currency);
}

void Milestones::ReportDay3Pair(ML_EVENT_TYPE fs3) {
  std::string first = ToText(fs3);
  // rfind with position 0 can match only at the start, which makes this a prefix test.
  if (first.rfind("fs3_", 0) != 0) {
    Debug::LogError("Milestones: " + first + " is not the first of a day-3 pair");
    return;
  }
  // Replaces the four-character prefix: fs3_force_ads_15_d3 becomes fs4_force_ads_15_d3. The
  // partner is checked against the list before anything is sent, so half a pair never goes out.
  std::string second = "fs4_" + first.substr(4);
  if (!MlEventTypeFromName(second)) {
    Debug::LogError("Milestones: " + first + " has no partner " + second);
    return;
  }
  // Read once, so analytics and social report the same total. A total of 0 is still sent to
  // analytics, but LogEventFacebook leaves it out.
  float revenue = TotalRevenue();
  Tracker::LogEventDirect(first, {{sdk::AnalyticsSdk::ParameterValue, static_cast<double>(revenue)}});
  Tracker::LogEventDirect(second);
  FacebookEventManager::LogEventFacebook(first, revenue);
  FacebookEventManager::LogEventFacebook(second, 0);
}

float Milestones::TotalRevenue() { return PlayerPrefs::GetFloat(kTotalRevenueKey, 0.f); }
