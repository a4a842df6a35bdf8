/*
 * Runs the login check at chosen times on a fixed clock and compares what it leaves in PlayerPrefs
 * and the profile. Each start measures the calendar days since the stored date, adds them to the
 * active day, raises the login count if the day changed, and stores the new date. Starts therefore
 * build on one another, and a test needs cleared keys to begin from a first start.
 */
#include "engine/clock.hpp"
#include "screens2_fixture.hpp"
#include "ui/UILogin7Day.hpp"

namespace {
// The text must parse, as the result is dereferenced directly.
void SetNow(const std::string& iso) { Clock::SetFixed(*Clock::ParseIso8601(iso)); }
}  // namespace

class LoginDaysTest : public Screens2Test {
 protected:
  void SetUp() override {
    // Start comes first because the scene counts a login of its own, which ClearLogin then wipes.
    Start();
    ClearLogin();
  }
  void ClearLogin() {
    PlayerPrefs::DeleteKey(UILogin7Day::LAST_DAY_PLAY);
    PlayerPrefs::DeleteKey(UILogin7Day::COUNT);
    PlayerPrefs::DeleteKey(UILogin7Day::DAY_ACTIVE);
    profile().CheckLogin = GameData{}.CheckLogin;  // a new profile's: day 0 played
  }
  // Starts the game at `iso`; returns what the check answered.
  bool StartAt(const std::string& iso) {
    SetNow(iso);
    // False on a first start, true once a date is stored, even an unreadable one.
    return UILogin7Day::CheckClaimedLogin();
  }
  // The default lies outside the days tested, so a missing key can't pass for day 0 or -2.
  int DayActive() { return PlayerPrefs::GetInt(UILogin7Day::DAY_ACTIVE, -99); }
};

// Dates count, not hours: 23:30 to 00:10 is one day though only 40 minutes pass. The three-year
// gap is 3 * 365 + 1 = 1096, for 29 February 2024.
TEST_F(LoginDaysTest, CountsWholeCalendarDaysBetweenStarts) {
  struct Case {
    const char* first;
    const char* second;
    int days;
  } cases[] = {
      {"2026-03-10T08:00:00", "2026-03-10T23:59:00", 0},   // same day
      {"2025-12-31T23:30:00", "2026-01-01T00:10:00", 1},   // new year, 365-day year
      {"2024-12-31T10:00:00", "2025-01-01T09:00:00", 1},   // new year after a leap year
      {"2024-02-28T22:00:00", "2024-03-01T07:00:00", 2},   // across 29 February
      {"2026-01-05T12:00:00", "2026-02-05T12:00:00", 31},
      {"2023-06-01T12:00:00", "2026-06-01T12:00:00", 1096},  // a gap of years
      {"2026-03-10T12:00:00", "2026-03-08T12:00:00", -2},  // clock set back
  };
  for (const auto& c : cases) {
    ClearLogin();
    EXPECT_FALSE(StartAt(c.first));
    EXPECT_EQ(PlayerPrefs::GetInt(UILogin7Day::COUNT), 1);
    EXPECT_EQ(DayActive(), 0);
    profile().CheckLogin.assign(GameData::kLoginDays, false);  // only the second start's flag counts
    EXPECT_TRUE(StartAt(c.second));
    EXPECT_EQ(DayActive(), c.days) << c.first << " -> " << c.second;
    EXPECT_EQ(profile().dayActive, c.days);
    // The count rises by one for any change of day, whether the gap is 1, 31 or -2.
    EXPECT_EQ(UILogin7Day::GetCountDayLogin(), c.days == 0 ? 1 : 2) << c.first << " -> " << c.second;
    int flags = 0;
    for (bool f : profile().CheckLogin) flags += f;
    const bool flagged = c.days >= 0 && c.days < GameData::kLoginDays;
    EXPECT_EQ(flags, flagged ? 1 : 0) << "a negative or late day sets no flag";
    // The range test above also keeps this index inside the list.
    if (flagged) EXPECT_TRUE(profile().CheckLogin[c.days]);
  }
}

TEST_F(LoginDaysTest, StoresAnIsoLocalDateAndReadsItBack) {
  StartAt("2026-03-10T07:30:00");
  EXPECT_EQ(PlayerPrefs::GetString(UILogin7Day::LAST_DAY_PLAY), "2026-03-10T07:30:00");
  StartAt("2026-03-11T09:00:00");
  EXPECT_EQ(PlayerPrefs::GetString(UILogin7Day::LAST_DAY_PLAY), "2026-03-11T09:00:00");
  EXPECT_EQ(DayActive(), 1);
}

TEST_F(LoginDaysTest, UnreadableStoredDateCountsAsToday) {
  PlayerPrefs::SetString(UILogin7Day::LAST_DAY_PLAY, "03/10/2026 07:30:00");
  PlayerPrefs::SetInt(UILogin7Day::COUNT, 4);
  PlayerPrefs::SetInt(UILogin7Day::DAY_ACTIVE, 5);
  EXPECT_TRUE(StartAt("2026-03-10T10:00:00"));
  EXPECT_EQ(UILogin7Day::GetCountDayLogin(), 4);
  EXPECT_EQ(DayActive(), 5);
  EXPECT_EQ(PlayerPrefs::GetString(UILogin7Day::LAST_DAY_PLAY), "2026-03-10T10:00:00") << "readable again";
  StartAt("2026-03-11T10:00:00");
  // With the date readable again, one day later adds one to each: 4 to 5 and 5 to 6.
  EXPECT_EQ(UILogin7Day::GetCountDayLogin(), 5);
  EXPECT_EQ(DayActive(), 6);
}

TEST_F(LoginDaysTest, SecondOrThirdDayReachesTheDayThreeMilestone) {
  PlayerPrefs::DeleteKey("CheckActiveDay03");
  StartAt("2026-03-10T10:00:00");
  StartAt("2026-03-11T10:00:00");
  // Days 0 and 1 alone are not enough; the flag for day 2 completes the milestone.
  EXPECT_FALSE(Database::CheckActiveDay03());
  StartAt("2026-03-12T10:00:00");  // days 0, 1 and 2 played
  EXPECT_TRUE(Database::CheckActiveDay03());
}

// The game scene counts its own start once.
TEST_F(Screens2Test, GameSceneStartCountsTheFirstDay) {
  // Uses the plain fixture, since LoginDaysTest would clear the very count checked here.
  Start();
  ASSERT_NE(UILogin7Day::instance, nullptr);
  EXPECT_EQ(UILogin7Day::instance->countLogin, 1);
  EXPECT_EQ(PlayerPrefs::GetString(UILogin7Day::LAST_DAY_PLAY), "2026-03-10T10:00:00");
  EXPECT_EQ(PlayerPrefs::GetInt(UILogin7Day::DAY_ACTIVE, -1), 0);
}
