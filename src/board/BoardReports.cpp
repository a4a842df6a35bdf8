/*
 * Turns the board's plain strings, counters and flags into typed analytics events and hands them
 * to the trackers. Private mappers translate action and result words into enums, and two private
 * helpers send milestones by name, either as an ML event type or as a bare event with a chosen
 * analytics route. The milestone rules compare a level number with fixed lists. Nothing is
 * remembered between calls, so a caller that reports twice sends twice.
 */
#include "board/BoardReports.hpp"

#include <algorithm>
#include <array>

#include "analytics/AppEventTracker.hpp"
#include "analytics/Milestones.hpp"
#include "analytics/MlEventType.hpp"
#include "analytics/Tracker.hpp"
#include "engine/log.hpp"

namespace BoardReports {
namespace {
// A word outside these three is reported as start.
Analytics::LEVEL_ACTION LevelAction(const std::string& a) {
  if (a == "finish") return Analytics::LEVEL_ACTION::finish;
  if (a == "replay") return Analytics::LEVEL_ACTION::replay;
  if (a == "quit") return Analytics::LEVEL_ACTION::quit;
  return Analytics::LEVEL_ACTION::start;
}
// Special levels also know decline, which LevelAction would turn into start.
Analytics::LEVEL_SPECIAL_ACTION SpecialAction(const std::string& a) {
  if (a == "finish") return Analytics::LEVEL_SPECIAL_ACTION::finish;
  if (a == "replay") return Analytics::LEVEL_SPECIAL_ACTION::replay;
  if (a == "quit") return Analytics::LEVEL_SPECIAL_ACTION::quit;
  if (a == "decline") return Analytics::LEVEL_SPECIAL_ACTION::decline;
  return Analytics::LEVEL_SPECIAL_ACTION::start;
}
// Start and replay reports pass "none" and end in the fallback.
Analytics::LEVEL_RESULT Result(const std::string& r) {
  if (r == "win") return Analytics::LEVEL_RESULT::win;
  if (r == "lose") return Analytics::LEVEL_RESULT::lose;
  return Analytics::LEVEL_RESULT::none;
}

// The name must have an ML event type; one without is logged and dropped, so a new number in the
// lists below needs its type too.
void Ml(const std::string& name, MilestoneChannels channels) {
  if (auto type = MlEventTypeFromName(name)) Milestones::Report(*type, channels);
  else Debug::LogError("BoardReports: unknown milestone " + name);
}

// A first-session style report: the bare event, its social twin and its token.
void Bare(const std::string& name, MilestoneAnalytics analytics) {
  MilestoneChannels c;
  c.analytics = analytics;
  Milestones::Report(name, c);
}
}  // namespace

void LevelStatus(const std::string& action, const std::string& result, const LevelValues& v) {
  AppEventTracker::PushEvent_LevelStatus(LevelAction(action), Result(result), v.hard, v.turns, v.duration, v.pillar, v.rollback,
                                         v.level);
}

void LevelSpecial(const std::string& action, const std::string& result, const LevelValues& v) {
  // The event carries neither the level number nor the hard flag of v.
  AppEventTracker::PushEvent_LevelSpecial(SpecialAction(action), Result(result), v.turns, v.duration, v.pillar, v.rollback);
}

void PlayMilestones(int n, bool firstSession) {
  static constexpr std::array<int, 10> kPlay = {4, 10, 11, 14, 30, 40, 50, 55, 60, 70};
  // This part runs in every session: n = 30 sends play_level_30, and a first session adds the bare
  // event below.
  if (std::find(kPlay.begin(), kPlay.end(), n) != kPlay.end()) Ml("play_level_" + std::to_string(n), {});
  if (!firstSession) return;
  // Levels 1 to 15 one by one, then every fifth from 30 to 55: 35 reports, 20 and 36 do not.
  if ((n >= 1 && n <= 15) || (n >= 30 && n <= 55 && n % 5 == 0))
    Bare("play_level_fist_session_" + std::to_string(n), MilestoneAnalytics::Direct);
}

void WinMilestones(int b, bool firstSession, int sessionDayActive, int profileDayActive) {
  // b is one past the level won, so the names carry b - 1: 25 reports level 24.
  if (firstSession && b == 25) Bare("fs_level_up_24_s1", MilestoneAnalytics::Gated);
  if (firstSession && b == 33) Bare("fs_level_up_32_s1", MilestoneAnalytics::Gated);
  MilestoneChannels row;
  row.social = false;
  static constexpr std::array<int, 13> kWinRows = {6, 11, 16, 21, 26, 31, 91, 101, 111, 121, 131, 141, 151};
  if (std::find(kWinRows.begin(), kWinRows.end(), b) != kWinRows.end()) Ml("fs_level_win_" + std::to_string(b - 1), row);
  // This tests the session's day count, while the day 3 pairs below test the profile's; the two
  // arguments must not be swapped.
  if ((b == 38 || b == 47) && sessionDayActive == 0) Bare("fs_level_up_" + std::to_string(b - 1) + "_d0", MilestoneAnalytics::Gated);
  // These wins send an attribution token: b = 41 takes the token of level 40.
  if (b == 41 || b == 51 || b == 61 || b == 71 || b == 81) Milestones::Attribution(AttributionTokens::LevelWin(b - 1));
  // A win on day 1 counts as much as one on day 3; from day 4 on neither pair is sent.
  if (profileDayActive <= 3) {
    if (b == 21) Milestones::ReportDay3Pair(ML_EVENT_TYPE::fs3_level_win_20_d3);
    if (b == 32) Milestones::ReportDay3Pair(ML_EVENT_TYPE::fs3_level_win_31_d3);
  }
}

void UnlockLevel(int levelShow) { Tracker::SetUserProperties(Analytics::USER_PROPERTIES_TYPE::unlock_level, std::to_string(levelShow)); }

void LevelDesign(int value) { Tracker::SetUserProperties(Analytics::USER_PROPERTIES_TYPE::level_design, std::to_string(value)); }

void LosePopup(int timeShow, int turnShow, int level) {
  Analytics::Feature_LOSE_POPUP e;
  e.action_name = Analytics::LOSE_ACTION::NONE;
  e.time_show = std::to_string(timeShow);
  e.turn_show = std::to_string(turnShow);
  e.level = std::to_string(level);
  Tracker::LogEvent(e);
}

void Booster(const std::string& type, bool hard) {
  using Analytics::BOOSTER_TYPE;
  // An unknown type counts as rollback, so a new booster needs its own case here.
  const BOOSTER_TYPE t = type == "pillar" ? BOOSTER_TYPE::pillar : type == "hint" ? BOOSTER_TYPE::hint : BOOSTER_TYPE::rollback;
  AppEventTracker::ReportBoosterUsed(t, hard);
}

void HintUsed(int level, int moves, int left) {
  Analytics::Feature_HINT_USE e;
  e.level = std::to_string(level);
  e.move = std::to_string(moves);
  e.remaining = std::to_string(left);
  Tracker::LogEvent(e);
}

void LostCause(int level, int moves) {
  Analytics::Feature_LOST_CAUSE e;
  e.level = std::to_string(level);
  e.move = std::to_string(moves);
  Tracker::LogEvent(e);
}

void NewLevelDay3(int currentLevelID) {
  // The day is not checked here: GameManager::NewLevel asks CheckActiveDay03 before it calls.
  if (currentLevelID == 30) Milestones::ReportDay3Pair(ML_EVENT_TYPE::fs3_level_30_day_play_3);
  if (currentLevelID == 42) Milestones::ReportDay3Pair(ML_EVENT_TYPE::fs3_level_42_day_play_3);
}

void BareEvent(const std::string& name) { Tracker::LogEventFirebase(name); }
}  // namespace BoardReports
