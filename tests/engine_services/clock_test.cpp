#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <ctime>
#include <optional>

#include "engine/clock.hpp"
#include "engine/log.hpp"

namespace {
using namespace std::chrono_literals;

// Pins the local zone for the test and restores the previous one.
class ZoneTest : public ::testing::Test {
 protected:
  void UseZone(const char* tz) {
    setenv("TZ", tz, 1);
    tzset();
  }
  void SetUp() override {
    const char* old = std::getenv("TZ");
    if (old) saved_ = old;
  }
  void TearDown() override {
    if (saved_)
      setenv("TZ", saved_->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
    Clock::UseSystem();
  }
  std::optional<std::string> saved_;
};

std::optional<int64_t> ParseUnix(const std::string& text) {
  auto t = Clock::ParseIso8601(text);
  if (!t) return std::nullopt;
  return Clock::UnixSeconds(*t);
}
}  // namespace

TEST_F(ZoneTest, ParsesUtcOffsetsAndLocalTimes) {
  UseZone("TST-3");  // three hours east of UTC, no summer time
  struct Case {
    const char* text;
    int64_t seconds;
  };
  const Case cases[] = {
      {"2026-12-31T07:30:00Z", 1798702200},
      {"2026-12-31T07:30:00", 1798691400},  // local: 04:30 UTC
      {"2026-12-31 07:30:00", 1798691400},
      {"2026-12-31T07:30:00+07:00", 1798677000},
      {"2026-12-31T07:30:00-0130", 1798707600},
      {"2026-12-31T07:30:00+05", 1798684200},
      {"2026-12-31T07:30:00.75Z", 1798702200},
      {"2024-02-29T03:00:00", 1709164800},  // leap day, local
      {"2024-02-29", 1709164800 - 3 * 3600},  // local midnight
  };
  for (const Case& c : cases) EXPECT_EQ(ParseUnix(c.text), c.seconds) << c.text;
  auto frac = Clock::ParseIso8601("2026-12-31T07:30:00.75Z");
  ASSERT_TRUE(frac);
  EXPECT_EQ(*frac - Clock::FromUnixSeconds(1798702200), 750ms);
}

TEST_F(ZoneTest, LocalTimeFollowsSummerTime) {
  UseZone("CET-1CEST,M3.5.0,M10.5.0/3");
  EXPECT_EQ(ParseUnix("2026-07-01T12:00:00"), ParseUnix("2026-07-01T10:00:00Z"));
  EXPECT_EQ(ParseUnix("2026-01-01T12:00:00"), ParseUnix("2026-01-01T11:00:00Z"));
  auto summer = *Clock::ParseIso8601("2026-07-01T12:00:00");
  EXPECT_EQ(Clock::FormatIsoLocal(summer), "2026-07-01T12:00:00");
  EXPECT_EQ(Clock::FormatIsoUtc(summer), "2026-07-01T10:00:00Z");
}

TEST_F(ZoneTest, RejectsMalformedOrImpossibleTimes) {
  UseZone("UTC0");
  for (const char* text :
       {"", "2026", "2026-12-31T", "2026-12-31T07:30", "2026-13-01T00:00:00", "2026-02-29T00:00:00",
        "2026-04-31T00:00:00", "2026-12-31T24:00:00", "2026-12-31T07:60:00", "2026-12-31T07:30:60",
        "2026-12-31X07:30:00", "2026-12-31T07:30:00+", "2026-12-31T07:30:00+25:00",
        "2026-12-31T07:30:00Zjunk", "2026-12-31T07:30:00 ", "26-12-31T07:30:00", "2026-1-31",
        "2026-12-31T07:30:00."})
    EXPECT_FALSE(Clock::ParseIso8601(text)) << '"' << text << '"';
}

TEST_F(ZoneTest, FormatsAndSplitsLocalTime) {
  UseZone("TST-3");
  auto t = *Clock::ParseIso8601("2026-12-31T07:30:05");
  EXPECT_EQ(Clock::FormatIsoLocal(t), "2026-12-31T07:30:05");
  EXPECT_EQ(Clock::FormatIsoUtc(t), "2026-12-31T04:30:05Z");
  std::tm tm = Clock::LocalTm(t);
  EXPECT_EQ(tm.tm_year + 1900, 2026);
  EXPECT_EQ(tm.tm_mon, 11);
  EXPECT_EQ(tm.tm_mday, 31);
  EXPECT_EQ(tm.tm_hour, 7);
  EXPECT_EQ(tm.tm_wday, 4);  // a Thursday
  EXPECT_EQ(Clock::UtcTm(t).tm_hour, 4);
}

TEST_F(ZoneTest, OperatorTimesCarryMillisecondsAndTheZonesOffset) {
  struct Case {
    const char* zone;
    const char* utc;
    const char* local;
  };
  for (Case c : {Case{"ICT-7", "2026-03-10T03:00:00.250Z", "2026-03-10T10:00:00.250+07:00"},
                 Case{"NST+3:30", "2026-03-10T03:00:00Z", "2026-03-09T23:30:00.000-03:30"},
                 Case{"UTC0", "2026-12-31T23:59:59.999Z", "2026-12-31T23:59:59.999+00:00"}}) {
    UseZone(c.zone);
    EXPECT_EQ(Clock::FormatIsoLocalOffset(*Clock::ParseIso8601(c.utc)), c.local) << c.zone;
  }
}

TEST_F(ZoneTest, EveryLogFileLineStartsWithItsTime) {
  UseZone("ICT-7");
  Clock::SetFixed(*Clock::ParseIso8601("2026-03-10T03:00:00Z"));
  const std::string path = (std::filesystem::temp_directory_path() / ("tintloop-log-" + std::to_string(::getpid()))).string();
  std::filesystem::remove(path);
  Debug::SetQuiet(true);
  Debug::SetLogFile(path);
  Debug::Log("one");
  Clock::Advance(1.5);
  Debug::LogWarning("two");
  Debug::SetLogFile("");
  std::ifstream in(path);
  std::string first, second;
  std::getline(in, first);
  std::getline(in, second);
  EXPECT_EQ(first, "2026-03-10T10:00:00.000+07:00 one");
  EXPECT_EQ(second, "2026-03-10T10:00:01.500+07:00 WARNING: two");
  std::filesystem::remove(path);
}

TEST_F(ZoneTest, ManualClockStandsStillUntilAdvanced) {
  UseZone("UTC0");
  auto start = *Clock::ParseIso8601("2026-12-31T07:30:00");
  Clock::SetFixed(start);
  EXPECT_TRUE(Clock::IsManual());
  EXPECT_EQ(Clock::Now(), start);
  EXPECT_EQ(Clock::Now(), start);
  Clock::Advance(90.5);
  EXPECT_EQ(Clock::Now() - start, 90500ms);
  Clock::Advance(86400);  // across midnight into the new year
  EXPECT_EQ(Clock::FormatIsoLocal(Clock::Now()), "2027-01-01T07:31:30");
  Clock::Advance(-3600);
  EXPECT_EQ(Clock::FormatIsoLocal(Clock::Now()), "2027-01-01T06:31:30");
}

TEST_F(ZoneTest, SystemClockCanBeShiftedAndReset) {
  Clock::UseSystem();
  EXPECT_FALSE(Clock::IsManual());
  Clock::Advance(2 * 86400);
  auto shift = Clock::Now() - std::chrono::system_clock::now();
  EXPECT_GT(shift, 47h);
  EXPECT_LT(shift, 49h);
  Clock::UseSystem();
  auto drift = Clock::Now() - std::chrono::system_clock::now();
  EXPECT_LT(drift < 0s ? -drift : drift, 1h);
}

TEST(ClockUnix, SecondsRoundDownAlsoBeforeTheEpoch) {
  EXPECT_EQ(Clock::UnixSeconds(Clock::FromUnixSeconds(1798702200) + 999ms), 1798702200);
  EXPECT_EQ(Clock::UnixSeconds(Clock::FromUnixSeconds(-1) + 500ms), -1);
  EXPECT_EQ(Clock::UnixSeconds(Clock::FromUnixSeconds(0) - 1ms), -1);
}

TEST_F(ZoneTest, WholeDaysCountLocalDatesAndTimesAcrossSummerTime) {
  UseZone("CET-1CEST,M3.5.0,M10.5.0/3");  // clocks go forward on 29 March 2026
  struct Case {
    const char* from;
    const char* to;
    int days;
  };
  const Case cases[] = {
      {"2026-03-28T10:00:00", "2026-03-29T10:00:00", 1},   // only 23 hours passed
      {"2026-03-28T10:00:00", "2026-03-29T09:59:59", 0},
      {"2026-03-28T10:00:00", "2026-03-31T09:30:00", 2},
      {"2026-10-24T10:00:00", "2026-10-25T09:30:00", 0},   // 24.5 hours passed: still day 0
      {"2026-10-24T10:00:00", "2026-10-25T10:00:00", 1},
      {"2026-12-31T23:00:00", "2027-01-01T23:00:00", 1},
      {"2026-03-10T10:00:00", "2026-03-10T18:00:00", 0},
      {"2026-03-13T10:00:00", "2026-03-10T09:00:00", -3},  // the clock went back
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " → " + c.to);
    EXPECT_EQ(Clock::WholeLocalDaysBetween(*Clock::ParseIso8601(c.from), *Clock::ParseIso8601(c.to)), c.days);
  }
}
