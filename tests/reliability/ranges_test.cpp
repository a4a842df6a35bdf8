// Numbers the game takes from options, the console, the store and remote
// configuration stay in ranges it can represent and means: refused with a
// message and a non-zero exit (options, console), or a log line and a sound
// value (stored, remote). Before, these wrapped the clock or overflowed.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "app/Options.hpp"
#include "engine/clock.hpp"
#include "profile/GameData.hpp"
#include "reliability/game_run.hpp"
#include "startup/Splash.hpp"
#include "support/TempDir.hpp"

namespace {

using reliability::Count;
using reliability::GameRun;
namespace fs = std::filesystem;

std::optional<std::string> ParseNow(const std::string& date) {
  std::string a0 = "tintloop", a1 = "--now", a2 = date;
  char* argv[] = {a0.data(), a1.data(), a2.data()};
  Options o;
  return Options::Parse(3, argv, o);
}

TEST(Ranges, DatesOutside1970To2200AreRefused) {
  for (const char* refused :
       {"2262-04-12", "2300-01-01T00:00:00", "9999-12-31", "1677-09-21", "1969-12-31T23:59:59Z", "2201-01-01T00:00:00"})
    EXPECT_TRUE(ParseNow(refused)) << refused;
  for (const char* kept : {"1970-01-01", "1970-01-01T00:00:00Z", "2200-12-31T23:59:59", "2026-03-10T10:00:00+07:00"})
    EXPECT_FALSE(ParseNow(kept)) << kept;
  // A stored date outside counts as no date, so it can never wrap the clock.
  EXPECT_FALSE(Clock::ParseIso8601("2300-01-01"));
  EXPECT_TRUE(Clock::InRange(*Clock::ParseIso8601("2200-12-31T23:59:59-12:00")));
  EXPECT_FALSE(Clock::InRange(Clock::FromUnixSeconds(9000000000)));  // 2255
}

TEST(Ranges, TheBinaryRefusesADateOutsideWithAMessage) {
  test_support::TempDir dir;
  reliability::RunSetup setup = reliability::InFolder(dir / "data");
  setup.extraArgs = {"--now", "2300-01-01"};
  GameRun run(setup, dir / "out.txt");
  const auto status = run.Finish("", 30);
  ASSERT_TRUE(status);
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 2) << run.Output();
  EXPECT_NE(run.Output().find("--now needs an ISO-8601 date and time from 1970 to 2200"), std::string::npos)
      << run.Output();
  EXPECT_FALSE(fs::exists(dir / "data/settings.json")) << "nothing is stored from a refused start";
}

// Console values out of range: each an error line and a non-zero exit, and
// none of them reaches the clock or the profile.
TEST(Ranges, TheConsoleRefusesValuesOutOfRange) {
  const std::vector<std::string> refused = {"clock 9999-01-01T00:00:00",
                                            "clock 2262-04-12",
                                            "clock 1600-01-01",
                                            "clock +3162240000",
                                            "profile loopLevel 1000000000",
                                            "profile loopLevel 1000001",
                                            "profile level 1000",
                                            "goto 1000000000",
                                            "goto 900001001"};
  std::string script = "clock 2190-06-01T12:00:00\n";
  for (const auto& line : refused) script += line + "\n";
  // The largest numbers the game keeps still make a level it can show.
  script += "profile loopLevel 1000000\nprofile level 999\nexpect texts \"LEVEL 900001000\"\n";
  script += "goto 900001000\nexpect currentLevelID 900001000\nquit\n";
  test_support::TempDir dir;
  reliability::RunSetup setup = reliability::InFolder(dir / "data");
  setup.extraArgs = {"--now", "2190-01-01T00:00:00"};
  GameRun run(setup, dir / "out.txt");
  const auto status = run.Finish(script, 30);
  ASSERT_TRUE(status);
  const std::string out = run.Output();
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 1) << out;
  for (size_t i = 0; i < refused.size(); ++i)
    EXPECT_NE(out.find("error line " + std::to_string(i + 2) + ":"), std::string::npos) << refused[i] << "\n" << out;
  EXPECT_EQ(out.find("expect failed"), std::string::npos) << out;
  EXPECT_EQ(out.find("LEVEL -"), std::string::npos) << out;
}

// A stored profile with levels no game reaches is clamped into the level
// counters' ranges with a log line; autoplay from there ends.
TEST(Ranges, StoredLevelNumbersAreClampedToLevelsTheGameHas) {
  test_support::TempDir dir;
  const std::string data = dir / "data";
  {
    GameRun first(reliability::InFolder(data), dir / "first.txt");
    ASSERT_TRUE(first.Finish("quit\n", 30)) << first.Output();
  }
  auto store = nlohmann::json::parse(*Files::ReadAll(data + "/settings.json"));
  auto profile = nlohmann::json::parse(store["omd27"]["v"].get<std::string>());
  profile["level"] = INT_MAX;
  profile["loopLevel"] = INT_MAX;
  store["omd27"]["v"] = profile.dump();
  test_support::WriteFile(data + "/settings.json", store.dump());
  fs::remove(data + "/settings.json.bak");

  reliability::RunSetup setup = reliability::InFolder(data);
  setup.headless = true;
  setup.extraArgs = {"--autoplay", "1"};
  GameRun run(setup, dir / "out.txt");
  const auto status = run.Finish("", 60);
  ASSERT_TRUE(status) << "autoplay never ended\n" << run.Output().substr(0, 3000);
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << run.Output();
  EXPECT_NE(run.Output().find("were clamped"), std::string::npos) << run.Output();
  const auto level = reliability::StoredProfileValue(data, "level");
  const auto loop = reliability::StoredProfileValue(data, "loopLevel");
  ASSERT_TRUE(level && loop);
  EXPECT_LE(loop->get<int>(), GameData::kMaxLoop);
  EXPECT_LE(loop->get<int64_t>() * 900 + level->get<int64_t>() + 1, GameData::kMaxLevelShown + 1);
}

// A notification stored as due in 2^40 seconds (year 36812) and one due past
// 2200 are read as due at the end of 2200: nothing overflows the clock.
TEST(Ranges, StoredNotificationDueTimesStayInTheClocksYears) {
  test_support::TempDir dir;
  const std::string data = dir / "data";
  test_support::WriteFile(
      data + "/notifications.json",
      R"({"scheduled":[{"id":1,"title":"a","due":1099511627776},{"id":2,"title":"b","due":9000000000}],)"
      R"("displayed":[]})");
  GameRun run(reliability::InFolder(data), dir / "out.txt");
  const auto status = run.Finish("wait 1\nclock +3000000000\nwait 1\nquit\n", 30);
  ASSERT_TRUE(status);
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << run.Output();
  EXPECT_EQ(Count(run.Output(), "\"due\" = "), 2u) << run.Output();
}

// A remote wait before the app-open advert beyond a minute takes the default.
TEST(Ranges, TheSplashNeverWaitsMoreThanAMinute) {
  Splash splash;
  splash.timeLoadStartAppFallback = 5;
  splash.timeLoadStartAppMax = 60;
  struct Case {
    int remote;
    float wait;
  };
  for (const Case c : {Case{-1, 5}, Case{0, 0}, Case{12, 12}, Case{60, 60}, Case{61, 5}, Case{INT_MAX, 5}})
    EXPECT_EQ(splash.StartAppWait(c.remote), c.wait) << c.remote;
}

}  // namespace
