/*
 * Runs the game binary headless on autoplay and checks the output and files it leaves. The single
 * test calls Autoplay() once, requires exit code 0, then hands the same AutoplayRun to a table of
 * checks. These read the stored profile, the event log or the text log afresh from the run's data
 * directory, so they share no changing state. The directory has to outlast the last check, so it
 * is removed at the very end.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// Plays levels 1-60 from a new profile through the real binary, then reads
// what a player's data directory holds afterwards.
namespace fs = std::filesystem;
using nlohmann::json;

namespace {
constexpr int kLevels = 60;

struct AutoplayRun {
  int exitCode = -1;
  std::string output;
  fs::path dir;
};

AutoplayRun Autoplay(int levels) {
  AutoplayRun r;
  r.dir = fs::temp_directory_path() / ("tintloop-playthrough-" + std::to_string(::getpid()));
  // A directory left by an earlier process with the same id would mix its events into this run.
  fs::remove_all(r.dir);
  const std::string cmd = std::string(TINTLOOP_BINARY_DIR) + "/tintloop --headless --autoplay " + std::to_string(levels) +
                          " --fresh-data --seed 1 --now 2026-03-10T10:00:00 --data-dir '" + r.dir.string() + "' --assets '" +
                          TINTLOOP_SOURCE_DIR + "/assets' 2>&1";
  FILE* p = ::popen(cmd.c_str(), "r");
  // exitCode is still -1 here, so the caller's check for 0 fails.
  if (!p) return r;
  char buf[4096];
  while (size_t n = std::fread(buf, 1, sizeof buf, p)) r.output.append(buf, n);
  int status = ::pclose(p);
  // A run ended by a signal has no exit status and is reported as -1.
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Gives a null or discarded value when the profile cannot be read, so callers test is_object().
// The profile is JSON text inside a JSON entry, hence two parses: an entry whose v is the string
// {"level":60} comes back as an object with level 60. An entry without v is taken as it is.
json StoredProfile(const fs::path& dir) {
  json settings = json::parse(ReadAll(dir / "settings.json"), nullptr, false);
  if (!settings.is_object() || !settings.contains("omd27")) return json();
  const json& entry = settings["omd27"];
  const json& text = entry.is_object() && entry.contains("v") ? entry["v"] : entry;
  return text.is_string() ? json::parse(text.get<std::string>(), nullptr, false) : text;
}

std::vector<json> EventLog(const fs::path& dir) {
  std::vector<json> out;
  std::istringstream in(ReadAll(dir / "events.jsonl"));
  // A malformed line does not throw but becomes a discarded value, which the checks skip through
  // is_object().
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) out.push_back(json::parse(line, nullptr, false));
  return out;
}

// One autoplay of 60 levels, then each check on what it left behind; checks
// are plain functions so the long run happens once per test process.
using Check = void (*)(const AutoplayRun&);

void EveryLevelIsPlayedAndRecorded(const AutoplayRun& run) {
  json profile = StoredProfile(run.dir);
  ASSERT_TRUE(profile.is_object()) << "no stored profile";
  EXPECT_EQ(profile["level"], kLevels);
  EXPECT_NE(run.output.find("total: " + std::to_string(kLevels) + " levels"), std::string::npos) << run.output;
  // Hard twins from level 5 on were met on the way.
  EXPECT_NE(run.output.find(" hard "), std::string::npos);
}

void LevelStatusStartsAndFinishesAlternate(const AutoplayRun& run) {
    bool open = false;
  int starts = 0, finishes = 0;
  for (const json& e : EventLog(run.dir)) {
    // A special level starts under level_status and finishes under level_special.
    if (!e.is_object() || (e["name"] != "level_status" && e["name"] != "level_special")) continue;
    const std::string action = e["params"]["action_name"];
    // The start of a special level is already counted under level_status, so a start logged here
    // as well would look like a second one.
    if (e["name"] == "level_special" && action.rfind("finish", 0) != 0) continue;
    if (action == "start") {
      EXPECT_FALSE(open) << "a second start without a finish: " << e.dump();
      open = true;
      ++starts;
    } else if (action.rfind("finish", 0) == 0) {
      EXPECT_TRUE(open) << "a finish without a start: " << e.dump();
      open = false;
      ++finishes;
    }
  }
  EXPECT_GE(starts, kLevels);
  // The log may end inside a level: 61 starts and 60 finishes pass if the last start is still
  // open.
  EXPECT_EQ(starts - finishes, open ? 1 : 0);
}

void MilestonesOfThePassedLevelsArriveInOrder(const AutoplayRun& run) {
    std::vector<std::string> analytics;
  int attribution = 0;
  for (const json& e : EventLog(run.dir)) {
    if (!e.is_object()) continue;
    if (e["channel"] == "analytics") analytics.push_back(e["name"]);
    if (e["channel"] == "attribution") ++attribution;
  }
  const std::vector<std::string> wins = {"fs_level_win_5",  "fs_level_win_10", "fs_level_win_15",
                                         "fs_level_win_20", "fs_level_win_25", "fs_level_win_30"};
  size_t at = 0;
  for (const auto& name : wins) {
    // Searching from the previous match makes order count: a win 10 logged only before win 5 is
    // not found.
    auto it = std::find(analytics.begin() + static_cast<long>(at), analytics.end(), name);
    ASSERT_NE(it, analytics.end()) << name << " missing or out of order";
    at = static_cast<size_t>(it - analytics.begin());
  }
  for (const char* play : {"play_level_4", "play_level_10", "play_level_30", "play_level_60"})
    EXPECT_NE(std::find(analytics.begin(), analytics.end(), play), analytics.end()) << play;
  EXPECT_GT(attribution, 20);
}

void SpecialLevelsAndPacedAdvertsOnTheWay(const AutoplayRun& run) {
    int special = 0, interstitials = 0;
  // The extreme start values keep the first advert from counting as a short gap: closes at 50 and
  // 95 give gaps of about 1e9 and 45, so minGap ends at 45.
  double lastAd = -1e9, minGap = 1e9;
  for (const json& e : EventLog(run.dir)) {
    if (!e.is_object()) continue;
    if (e["name"] == "level_special") ++special;
    if (e["name"] == "InterAdClosedEvent") {
      ++interstitials;
      minGap = std::min(minGap, e["t"].get<double>() - lastAd);
      lastAd = e["t"].get<double>();
    }
  }
  EXPECT_GT(special, 0) << "the special-level offer was taken";
  EXPECT_GT(interstitials, 0);
  EXPECT_LT(interstitials, kLevels) << "interstitials are paced, not one per level";
  EXPECT_GE(minGap, 30.0) << "ads_interval between interstitials";
}

void TheLogHoldsNoErrors(const AutoplayRun& run) {
    std::istringstream in(ReadAll(run.dir / "tintloop.log"));
  for (std::string line; std::getline(in, line);) EXPECT_EQ(line.find("ERROR"), std::string::npos) << line;
}

TEST(Playthrough, SixtyLevelsFromANewProfile) {
  const AutoplayRun run = Autoplay(kLevels);
  // A failure here returns before the clean-up, so the data directory stays on disk.
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const std::pair<const char*, Check> checks[] = {
      {"EveryLevelIsPlayedAndRecorded", EveryLevelIsPlayedAndRecorded},
      {"LevelStatusStartsAndFinishesAlternate", LevelStatusStartsAndFinishesAlternate},
      {"MilestonesOfThePassedLevelsArriveInOrder", MilestonesOfThePassedLevelsArriveInOrder},
      {"SpecialLevelsAndPacedAdvertsOnTheWay", SpecialLevelsAndPacedAdvertsOnTheWay},
      {"TheLogHoldsNoErrors", TheLogHoldsNoErrors},
  };
  for (const auto& [name, check] : checks) {
    // An ASSERT inside a check returns from that check alone, so the later ones still run; the
    // trace names the one that failed.
    SCOPED_TRACE(name);
    check(run);
  }
  fs::remove_all(run.dir);
}
}  // namespace
