#pragma once
#include <chrono>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

// Wall-clock date and time, separate from game time so tests and the console
// can pin "31 December, 07:30" or move the calendar forward.
//
// System mode: Now() = system time + an offset that Advance() moves.
// Manual mode (SetFixed): time stands still unless Advance() moves it.
class Clock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  static TimePoint Now();
  static void SetFixed(TimePoint t);
  static void Advance(double seconds);
  // Moves a fixed clock only: game steps drive it, system time runs by itself.
  static void AdvanceIfManual(double seconds);
  static void UseSystem();  // back to system time with no offset
  static bool IsManual();

  // The years the game keeps dates in, far inside what the clock's
  // nanosecond count can hold (1678 to 2262): options and the console refuse
  // dates outside, stored ones outside count as no date.
  static constexpr int kFirstYear = 1970;
  static constexpr int kLastYear = 2200;
  // Whether `t` lies in those years in some time zone (a day of slack each side).
  static bool InRange(TimePoint t);
  // Whether `seconds` after `t` is in range, reckoned without overflow.
  static bool InRange(TimePoint t, double seconds);

  // "YYYY-MM-DDTHH:MM:SS" (or a space instead of 'T'), optional ".fraction",
  // then nothing (local time), "Z" (UTC) or "+hh:mm" / "-hh:mm" / "+hhmm" /
  // "+hh". A bare "YYYY-MM-DD" means local midnight. Empty optional when the
  // text is malformed, names no real date or time, or a year outside
  // kFirstYear … kLastYear.
  static std::optional<TimePoint> ParseIso8601(const std::string& text);

  static std::tm LocalTm(TimePoint t);
  static std::tm UtcTm(TimePoint t);
  static std::string FormatIsoLocal(TimePoint t);  // "YYYY-MM-DDTHH:MM:SS"
  static std::string FormatIsoUtc(TimePoint t);    // "YYYY-MM-DDTHH:MM:SSZ"
  // Local time with milliseconds and the zone's offset: "YYYY-MM-DDTHH:MM:SS.mmm+hh:mm".
  static std::string FormatIsoLocalOffset(TimePoint t);
  static int64_t UnixSeconds(TimePoint t);         // floor, also before 1970
  // Whole days (truncated toward zero) between the local dates and times of
  // two moments, compared field by field: 10 March 10:00 to 11 March 09:59 is
  // 0 days and to 11 March 10:00 is 1, whatever daylight saving did between.
  static int WholeLocalDaysBetween(TimePoint from, TimePoint to);
  static TimePoint FromUnixSeconds(int64_t seconds);
};
