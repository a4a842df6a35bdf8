/*
 * Counts the days on which the game was started and the calendar days that have gone by, both kept
 * in PlayerPrefs. Start runs CheckClaimedLogin before reading the count, so countLogin already
 * includes today. The stored date of the last day played is compared with now by local day number,
 * and the resulting active day is copied to the profile, where it also sets that day's login flag.
 */
#include "ui/UILogin7Day.hpp"

#include "engine/log.hpp"
#include "engine/prefs.hpp"
#include "profile/Database.hpp"

namespace {
// Days since 1970-01-01 of a proleptic Gregorian date (month 1..12).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Counts January and February to the year before, so years start in March and a leap day falls
  // at the very end.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // Shifts day 0 to 1970-01-01: for that date era is 4 and doe is 135080, and 4 * 146097 + 135080
  // - 719468 = 0.
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

int64_t LocalDayNumber(Clock::TimePoint t) {
  std::tm tm = Clock::LocalTm(t);
  return DaysFromCivil(tm.tm_year + 1900, static_cast<unsigned>(tm.tm_mon + 1), static_cast<unsigned>(tm.tm_mday));
}

void StoreNow(Clock::TimePoint now) { PlayerPrefs::SetString(UILogin7Day::LAST_DAY_PLAY, Clock::FormatIsoLocal(now)); }

void SetDayActive(int days) {
  PlayerPrefs::SetInt(UILogin7Day::DAY_ACTIVE, days);
  if (Database::instance) Database::instance->database.dayActive = days;
}
}  // namespace

void UILogin7Day::Awake() {
  if (!instance) instance = this;
}

void UILogin7Day::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void UILogin7Day::Start() { SetCountLogin(); }

void UILogin7Day::SetCountLogin() {
  CheckClaimedLogin();
  countLogin = GetCountDayLogin();
}

int UILogin7Day::GetCountDayLogin() { return PlayerPrefs::GetInt(COUNT, 0); }

int UILogin7Day::CalendarDaysBetween(Clock::TimePoint from, Clock::TimePoint to) {
  // Counts midnights, not spans of 24 hours: from 23:50 to 00:10 the next day is 1.
  return static_cast<int>(LocalDayNumber(to) - LocalDayNumber(from));
}

std::optional<Clock::TimePoint> UILogin7Day::ReadLastDay() {
  const std::string text = PlayerPrefs::GetString(LAST_DAY_PLAY);
  auto parsed = Clock::ParseIso8601(text);
  if (!parsed)
    Debug::LogWarning("UILogin7Day: \"" + LAST_DAY_PLAY + "\" is not a date (\"" + text.substr(0, 64) +
                      "\"); counting today as the last day played");
  return parsed;
}

bool UILogin7Day::CheckClaimedLogin() {
  const Clock::TimePoint now = Clock::Now();
  if (!PlayerPrefs::HasKey(LAST_DAY_PLAY)) {
    StoreNow(now);
    PlayerPrefs::SetInt(COUNT, 1);
    SetDayActive(0);
    return false;
  }
  int elapsed = 0;
  if (auto last = ReadLastDay()) {
    elapsed = CalendarDaysBetween(*last, now);
    if (elapsed != 0) {
      StoreNow(now);
      // Goes up by one however long the gap was, while the active day moves by the whole gap:
      // after three days away, COUNT gains 1 and DAY_ACTIVE 3.
      PlayerPrefs::SetInt(COUNT, GetCountDayLogin() + 1);
    }
  } else {
    // Elapsed stays 0 here, so an unreadable date changes neither count.
    StoreNow(now);  // readable again from now on
  }
  const int active = PlayerPrefs::GetInt(DAY_ACTIVE, 0) + elapsed;
  SetDayActive(active);
  if (Database::instance) {
    auto& flags = Database::instance->database.CheckLogin;
    if (active >= 0 && active < GameData::kLoginDays && static_cast<size_t>(active) < flags.size())
      flags[static_cast<size_t>(active)] = true;
    if (active == 2 || active == 3) Database::instance->ActiveDay03();
  }
  return true;
}
