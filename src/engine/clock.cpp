/*
 * Supplies the program's time and converts it to and from text, calendar fields and Unix seconds.
 * Now returns either a fixed time set by hand or the system clock plus an offset; both live in one
 * state behind a mutex. ParseIso8601 passes a cursor through the date, time and zone readers,
 * checks the fields, then converts them as UTC or as local time. The formatters and the day count
 * go through LocalTm or UtcTm, which round down to whole seconds.
 */
#include "engine/clock.hpp"

#include <limits>

#include <cctype>
#include <cstdio>
#include <cmath>
#include <mutex>

namespace {
using Clk = std::chrono::system_clock;

// `fixed` counts only while `manual` is set, `offset` only while it is not.
struct ClockState {
  std::mutex mutex;
  bool manual = false;
  Clk::time_point fixed{};
  Clk::duration offset{};
};
// Built on first use, so the clock also works from the initialisers of other static objects.
ClockState& State() {
  static ClockState s;
  return s;
}

Clk::duration Seconds(double s) {
  return std::chrono::duration_cast<Clk::duration>(std::chrono::duration<double>(s));
}

// A tiny cursor over the text; every reader fails without moving on mismatch.
struct Cursor {
  const std::string& text;
  size_t pos = 0;

  bool AtEnd() const { return pos == text.size(); }
  bool Eat(char c) {
    if (pos < text.size() && text[pos] == c) {
      ++pos;
      return true;
    }
    return false;
  }
  // Reads exactly `count` digits; on failure neither `pos` nor `out` changes.
  bool Digits(int count, int& out) {
    if (pos + count > text.size()) return false;
    int value = 0;
    for (int i = 0; i < count; ++i) {
      char c = text[pos + i];
      if (!std::isdigit(static_cast<unsigned char>(c))) return false;
      value = value * 10 + (c - '0');
    }
    pos += count;
    out = value;
    return true;
  }
  // ".123" → 0.123 seconds; nothing → 0.
  bool Fraction(double& out) {
    out = 0;
    if (!Eat('.') && !Eat(',')) return true;
    double scale = 0.1;
    size_t start = pos;
    while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))) {
      // For ".25" this adds 2 × 0.1 and then 5 × 0.01.
      out += (text[pos] - '0') * scale;
      scale /= 10;
      ++pos;
    }
    // A point or comma with no digit after it is an error.
    return pos > start;
  }
};

struct Fields {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  double fraction = 0;
};

bool ParseDate(Cursor& c, Fields& f) {
  return c.Digits(4, f.year) && c.Eat('-') && c.Digits(2, f.month) && c.Eat('-') &&
         c.Digits(2, f.day);
}

bool ParseTime(Cursor& c, Fields& f) {
  return c.Digits(2, f.hour) && c.Eat(':') && c.Digits(2, f.minute) && c.Eat(':') &&
         c.Digits(2, f.second) && c.Fraction(f.fraction);
}

// Parses what follows the time. `utc` tells whether a zone was given; the
// offset is east of UTC in seconds.
bool ParseZone(Cursor& c, bool& utc, int& offsetSeconds) {
  utc = false;
  offsetSeconds = 0;
  // No zone leaves `utc` false, and the caller then reads the fields as local time.
  if (c.AtEnd()) return true;
  if (c.Eat('Z') || c.Eat('z')) {
    utc = true;
    return c.AtEnd();
  }
  int sign = c.Eat('+') ? 1 : (c.Eat('-') ? -1 : 0);
  if (sign == 0) return false;
  int hh = 0, mm = 0;
  if (!c.Digits(2, hh)) return false;
  // Accepts "+02:00", "+0200" and "+02".
  if (c.Eat(':')) {
    if (!c.Digits(2, mm)) return false;
  } else if (!c.AtEnd() && !c.Digits(2, mm)) {
    return false;
  }
  if (hh > 23 || mm > 59) return false;
  utc = true;
  // "-03:30" gives -(3 × 3600 + 30 × 60) = -12600.
  offsetSeconds = sign * (hh * 3600 + mm * 60);
  return c.AtEnd();
}

bool ValidFields(const Fields& f) {
  using namespace std::chrono;
  year_month_day ymd{year{f.year}, month{static_cast<unsigned>(f.month)},
                     day{static_cast<unsigned>(f.day)}};
  // ok() refuses dates such as 30 February. Digits yields no negative numbers, so the upper limits
  // are enough; a leap second (60) is refused.
  return ymd.ok() && f.hour <= 23 && f.minute <= 59 && f.second <= 59;
}

Clk::time_point FromUtcFields(const Fields& f) {
  using namespace std::chrono;
  sys_days days{year{f.year} / month{static_cast<unsigned>(f.month)} /
                day{static_cast<unsigned>(f.day)}};
  return time_point_cast<Clk::duration>(days) + hours{f.hour} + minutes{f.minute} +
         seconds{f.second};
}

std::optional<Clk::time_point> FromLocalFields(const Fields& f) {
  std::tm tm{};
  tm.tm_year = f.year - 1900;
  tm.tm_mon = f.month - 1;
  tm.tm_mday = f.day;
  tm.tm_hour = f.hour;
  tm.tm_min = f.minute;
  tm.tm_sec = f.second;
  tm.tm_isdst = -1;  // let the zone rules decide summer time
  tm.tm_wday = -1;   // mktime sets it on success; -1 is also a valid result
  std::time_t t = std::mktime(&tm);
  if (tm.tm_wday == -1) return std::nullopt;
  return Clk::from_time_t(t);
}

std::string Format(const std::tm& tm, const char* pattern) {
  char buffer[64];
  size_t n = std::strftime(buffer, sizeof buffer, pattern, &tm);
  // strftime returns 0 when the text does not fit, which gives an empty string.
  return std::string(buffer, n);
}
}  // namespace

Clock::TimePoint Clock::Now() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  return s.manual ? s.fixed : Clk::now() + s.offset;
}

void Clock::SetFixed(TimePoint t) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.manual = true;
  s.fixed = t;
}

void Clock::Advance(double seconds) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  if (s.manual)
    s.fixed += Seconds(seconds);
  else
    s.offset += Seconds(seconds);
}

void Clock::AdvanceIfManual(double seconds) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  // Leaves a running system clock alone, where Advance would shift its offset.
  if (s.manual) s.fixed += Seconds(seconds);
}

void Clock::UseSystem() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.manual = false;
  // Also drops what Advance has added, so Now is the plain system time again.
  s.offset = {};
}

bool Clock::IsManual() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  return s.manual;
}

std::optional<Clock::TimePoint> Clock::ParseIso8601(const std::string& text) {
  Cursor c{text};
  Fields f;
  if (!ParseDate(c, f)) return std::nullopt;
  bool utc = false;
  int offset = 0;
  // A date alone keeps the zero time fields and no zone: local midnight.
  if (!c.AtEnd()) {
    if (!c.Eat('T') && !c.Eat('t') && !c.Eat(' ')) return std::nullopt;
    if (!ParseTime(c, f) || !ParseZone(c, utc, offset)) return std::nullopt;
  }
  if (!ValidFields(f) || f.year < kFirstYear || f.year > kLastYear) return std::nullopt;
  std::optional<TimePoint> base;
  // An offset east of UTC is subtracted: 12:00+02:00 is 10:00 UTC.
  if (utc)
    base = FromUtcFields(f) - std::chrono::seconds(offset);
  else
    base = FromLocalFields(f);
  if (!base) return std::nullopt;
  // Added last because the fields hold whole seconds only.
  return *base + Seconds(f.fraction);
}

namespace {
// The range's ends in seconds since 1970.
constexpr int64_t kFirstSecond =
    std::chrono::sys_seconds{std::chrono::sys_days{std::chrono::year{Clock::kFirstYear} / 1 / 1} - std::chrono::days{1}}
        .time_since_epoch()
        .count();
// Each end has a day to spare because a zone can move a time across the year's edge:
// 23:59:59-23:59 on the last 31 December is 23:58:59 UTC on 1 January, still inside.
constexpr int64_t kLastSecond =
    std::chrono::sys_seconds{std::chrono::sys_days{std::chrono::year{Clock::kLastYear + 1} / 1 / 1} +
                             std::chrono::days{1}}
        .time_since_epoch()
        .count();
}  // namespace

bool Clock::InRange(TimePoint t) { return InRange(t, 0); }

bool Clock::InRange(TimePoint t, double seconds) {
  // Added as doubles, so a huge `seconds` cannot overflow; NaN fails both comparisons and counts
  // as out of range.
  const double at = static_cast<double>(UnixSeconds(t)) + seconds;
  return at >= static_cast<double>(kFirstSecond) && at <= static_cast<double>(kLastSecond);
}

std::tm Clock::LocalTm(TimePoint t) {
  std::time_t tt = static_cast<std::time_t>(UnixSeconds(t));
  std::tm tm{};
  localtime_r(&tt, &tm);
  return tm;
}

std::tm Clock::UtcTm(TimePoint t) {
  std::time_t tt = static_cast<std::time_t>(UnixSeconds(t));
  std::tm tm{};
  gmtime_r(&tt, &tm);
  return tm;
}

std::string Clock::FormatIsoLocal(TimePoint t) { return Format(LocalTm(t), "%Y-%m-%dT%H:%M:%S"); }

std::string Clock::FormatIsoLocalOffset(TimePoint t) {
  const std::tm tm = LocalTm(t);
  // Both parts round down, so the result is 0 to 999 before 1970 too: at -0.25 s it is -250 + 1000
  // = 750.
  const auto ms = std::chrono::floor<std::chrono::milliseconds>(t.time_since_epoch()).count() -
                  UnixSeconds(t) * 1000;
  const long offset = tm.tm_gmtoff / 60;  // minutes east of UTC
  // The sign is printed apart from the digits: -210 minutes becomes "-03:30".
  const long a = offset < 0 ? -offset : offset;
  char tail[24];
  std::snprintf(tail, sizeof tail, ".%03d%c%02ld:%02ld", static_cast<int>(ms), offset < 0 ? '-' : '+', a / 60, a % 60);
  return Format(tm, "%Y-%m-%dT%H:%M:%S") + tail;
}

std::string Clock::FormatIsoUtc(TimePoint t) { return Format(UtcTm(t), "%Y-%m-%dT%H:%M:%SZ"); }

int64_t Clock::UnixSeconds(TimePoint t) {
  // Rounds down, not toward zero: half a second before 1970 is -1.
  return std::chrono::floor<std::chrono::seconds>(t.time_since_epoch()).count();
}

Clock::TimePoint Clock::FromUnixSeconds(int64_t seconds) {
  return TimePoint(std::chrono::seconds(seconds));
}

namespace {
// Days since 1970-01-01 of a civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, int m, int d) {
  // January and February count as the end of the year before, which puts the leap day last and
  // keeps the month lengths regular.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // Day of a year that starts in March: 1 March gives 0, 1 January gives 306.
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 1970-01-01 has era 4 and doe 135080: 584388 + 135080 - 719468 = 0.
  return era * 146097 + doe - 719468;
}
}  // namespace

// Counts by local calendar date and time of day, so a day shortened or lengthened by summer time
// is still one day.
int Clock::WholeLocalDaysBetween(TimePoint from, TimePoint to) {
  const std::tm a = LocalTm(from);
  const std::tm b = LocalTm(to);
  int64_t days = DaysFromCivil(b.tm_year + 1900LL, b.tm_mon + 1, b.tm_mday) -
                 DaysFromCivil(a.tm_year + 1900LL, a.tm_mon + 1, a.tm_mday);
  const int secA = a.tm_hour * 3600 + a.tm_min * 60 + a.tm_sec;
  const int secB = b.tm_hour * 3600 + b.tm_min * 60 + b.tm_sec;
  // The last day is not complete yet: Monday 18:00 to Wednesday 09:00 is 2 dates apart but 1 whole
  // day. The next line mirrors this for a `to` before `from`.
  if (days > 0 && secB < secA) --days;
  if (days < 0 && secB > secA) ++days;
  if (days > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (days < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(days);
}
