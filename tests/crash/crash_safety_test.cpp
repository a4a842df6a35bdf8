// The real game binary, autoplaying headless, is killed with SIGKILL again and
// again — at random moments and at chosen steps of a settings flush (watched
// with inotify: the temporary file created, written and closed, the backup
// link, the rename) — and restarted each time. After every kill the settings
// file must be a complete store holding a complete profile, and progress must
// never fall behind what was already on disk.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <thread>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/files.hpp"
#include "engine/record.hpp"
#include "profile/Constants.hpp"
#include "profile/GameData.hpp"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using nlohmann::json;

constexpr int kKills = 10;
constexpr int kAutoplayLevels = 5000;  // never reached: every run ends by a kill
constexpr double kRunLimitSeconds = 6;  // a run that reaches no kill point by then is killed anyway

// What is on disk after a kill.
struct Snapshot {
  bool exists = false;
  bool hasProfile = false;  // a first start flushes settings before its profile exists
  std::string problem;  // empty when the store and its profile are whole
  int level = -1;
  int loopLevel = 0;
  int Progress() const { return loopLevel * 1000 + level; }
};

Snapshot ReadSnapshot(const fs::path& dataDir) {
  Snapshot s;
  auto text = Files::ReadAll((dataDir / "settings.json").string());
  if (!text) return s;
  s.exists = true;
  json store = json::parse(*text, nullptr, false);
  if (store.is_discarded() || !store.is_object()) {
    s.problem = "settings.json is not a JSON object (torn?): " + text->substr(0, 120);
    return s;
  }
  for (auto& [key, entry] : store.items()) {
    if (!entry.is_object() || !entry.contains("t") || !entry.contains("v")) {
      s.problem = "settings entry \"" + key + "\" is not {t, v}";
      return s;
    }
  }
  if (!store.contains(Constants::DATABASE)) return s;
  s.hasProfile = true;
  const json& entry = store[Constants::DATABASE];
  if (entry["t"] != "string" || !entry["v"].is_string()) {
    s.problem = "the profile entry is not a string";
    return s;
  }
  auto profile = Records::Json::parse(entry["v"].get<std::string>(), nullptr, false);
  GameData data;
  if (profile.is_discarded() || !profile.is_object()) {
    s.problem = "the profile is not a JSON object";
    return s;
  }
  if (std::string missing = Records::FromJson(profile, data); !missing.empty()) {
    s.problem = "the profile is incomplete or unreadable: " + missing;
    return s;
  }
  s.level = data.level;
  s.loopLevel = data.loopLevel;
  return s;
}

// Where in a flush a kill is aimed.
enum class KillAt { RandomTime, AfterLevelUp, TempCreated, TempClosed, BackupLinked, Renamed };

const char* Name(KillAt k) {
  switch (k) {
    case KillAt::RandomTime: return "random moment";
    case KillAt::AfterLevelUp: return "random moment after a won level was saved";
    case KillAt::TempCreated: return "temp file created";
    case KillAt::TempClosed: return "temp file written and synced";
    case KillAt::BackupLinked: return "backup being refreshed";
    case KillAt::Renamed: return "just renamed";
  }
  return "?";
}

class CrashSafetyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::path(TINTLOOP_BINARY_DIR) / ("crash-safety-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    data_ = root_ / "data";
    fs::create_directories(data_);
    MakeAssets();
  }
  void TearDown() override {
    if (!HasFailure()) fs::remove_all(root_);
    else std::printf("crash-safety: files kept in %s\n", root_.c_str());
  }

  // The shipped assets, linked, with a build settings file whose outside
  // endpoints point at a local file that does not exist: the test sends no
  // traffic off this machine.
  void MakeAssets() {
    const fs::path shipped = fs::path(TINTLOOP_SOURCE_DIR) / "assets";
    assets_ = root_ / "assets";
    fs::create_directories(assets_);
    for (auto& e : fs::directory_iterator(shipped)) {
      if (e.path().filename() == "build_settings.json") continue;
      if (e.is_directory()) fs::create_directory_symlink(e.path(), assets_ / e.path().filename());
      else fs::create_symlink(e.path(), assets_ / e.path().filename());
    }
    json settings = json::parse(*Files::ReadAll((shipped / "build_settings.json").string()));
    const std::string nowhere = "file://" + (root_ / "offline").string();
    if (settings.contains("services"))
      for (auto& [k, v] : settings["services"].items()) v = nowhere;
    if (settings.contains("conversion_api")) settings["conversion_api"]["endpoint"] = nowhere;
    std::ofstream(assets_ / "build_settings.json") << settings.dump(2);
  }

  std::vector<std::string> Args(const std::vector<std::string>& extra, int seed) const {
    std::vector<std::string> a = {std::string(TINTLOOP_BINARY_DIR) + "/tintloop",
                                  "--headless",
                                  "--data-dir",
                                  data_.string(),
                                  "--assets",
                                  assets_.string(),
                                  "--seed",
                                  std::to_string(seed),
                                  "--now",
                                  "2026-03-10T10:00:00",
                                  "--remote-config",
                                  "none"};
    a.insert(a.end(), extra.begin(), extra.end());
    return a;
  }

  pid_t Spawn(const std::vector<std::string>& args, const fs::path& log) {
    pid_t pid = ::fork();
    if (pid == 0) {
      int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (fd >= 0) {
        ::dup2(fd, 1);
        ::dup2(fd, 2);
        ::close(fd);
      }
      int in = ::open("/dev/null", O_RDONLY);
      if (in >= 0) ::dup2(in, 0);
      ::unsetenv("DISPLAY");
      ::unsetenv("WAYLAND_DISPLAY");
      std::vector<char*> argv;
      for (auto& s : args) argv.push_back(const_cast<char*>(s.c_str()));
      argv.push_back(nullptr);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    return pid;
  }

  struct RunResult {
    bool killed = false;      // died of our SIGKILL
    std::string otherEnd;     // how it ended otherwise
    int maxSeenProgress = -1; // best progress read from disk while it ran
    std::string tornRead;     // a read of settings.json during the run that did not parse
  };

  // Starts the game and kills it at the chosen point; meanwhile reads the
  // settings file over and over, as a second reader would.
  RunResult RunAndKill(int cycle, KillAt at, int nth, double delaySeconds, int floor) {
    RunResult r;
    int ino = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    EXPECT_GE(ino, 0);
    ::inotify_add_watch(ino, data_.c_str(), IN_CREATE | IN_CLOSE_WRITE | IN_MOVED_TO);
    const fs::path log = root_ / ("run-" + std::to_string(cycle) + ".log");
    pid_t pid = Spawn(Args({"--autoplay", std::to_string(kAutoplayLevels)}, cycle + 1), log);
    const auto start = Clock::now();
    int seen = 0;
    bool sent = false;
    std::optional<Clock::time_point> levelUpAt;  // AfterLevelUp: when disk first showed more progress
    int status = 0;
    alignas(inotify_event) char buf[8192];
    while (true) {
      pid_t done = ::waitpid(pid, &status, WNOHANG);
      if (done == pid) break;
      const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
      const bool afterLevelUp =
          levelUpAt && std::chrono::duration<double>(Clock::now() - *levelUpAt).count() >= delaySeconds;
      if (!sent && (elapsed > kRunLimitSeconds || (at == KillAt::RandomTime && elapsed >= delaySeconds) ||
                    (at == KillAt::AfterLevelUp && afterLevelUp))) {
        ::kill(pid, SIGKILL);
        sent = true;
      }
      pollfd p{ino, POLLIN, 0};
      if (::poll(&p, 1, 2) > 0) {
        ssize_t n = ::read(ino, buf, sizeof buf);
        for (ssize_t off = 0; n > 0 && off < n;) {
          auto* ev = reinterpret_cast<inotify_event*>(buf + off);
          const std::string name = ev->len ? ev->name : "";
          const bool hit = (at == KillAt::TempCreated && (ev->mask & IN_CREATE) && name == "settings.json.tmp") ||
                           (at == KillAt::TempClosed && (ev->mask & IN_CLOSE_WRITE) && name == "settings.json.tmp") ||
                           (at == KillAt::BackupLinked && (ev->mask & IN_CREATE) && name == "settings.json.bak.tmp") ||
                           (at == KillAt::Renamed && (ev->mask & IN_MOVED_TO) && name == "settings.json");
          if (hit && ++seen == nth && !sent) {
            ::kill(pid, SIGKILL);
            sent = true;
          }
          off += static_cast<ssize_t>(sizeof(inotify_event) + ev->len);
        }
      } else if (!sent) {
        // A second reader between writes: every complete read must parse.
        Snapshot s = ReadSnapshot(data_);
        if (s.exists && !s.problem.empty() && r.tornRead.empty()) r.tornRead = s.problem;
        if (s.hasProfile && s.problem.empty()) r.maxSeenProgress = std::max(r.maxSeenProgress, s.Progress());
        if (!levelUpAt && r.maxSeenProgress > std::max(floor, 0)) levelUpAt = Clock::now();
      }
    }
    ::close(ino);
    r.killed = sent && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    if (!r.killed) {
      std::ostringstream o;
      if (WIFSIGNALED(status)) o << "died of signal " << WTERMSIG(status);
      else o << "exited with " << WEXITSTATUS(status);
      o << " before the kill; its output:\n" << Files::ReadAll(log.string()).value_or("");
      r.otherEnd = o.str();
    }
    return r;
  }

  int CountInLog(const std::string& part) const {
    std::ifstream in(data_ / "tintloop.log");
    int n = 0;
    for (std::string line; std::getline(in, line);)
      if (line.find(part) != std::string::npos) ++n;
    return n;
  }

  fs::path root_, data_, assets_;
};

TEST_F(CrashSafetyTest, KilledAnywhereTheProfileIsAlwaysWholeAndNeverFallsBack) {
  // A new schedule each run; TINTLOOP_CRASH_SEED repeats one.
  const char* fixed = std::getenv("TINTLOOP_CRASH_SEED");
  const unsigned seed = fixed ? static_cast<unsigned>(std::strtoul(fixed, nullptr, 10))
                              : static_cast<unsigned>(std::random_device{}());
  std::mt19937 rng(seed);
  SCOPED_TRACE("kill schedule seed " + std::to_string(seed));
  const KillAt plan[kKills] = {KillAt::RandomTime,   KillAt::TempCreated, KillAt::AfterLevelUp, KillAt::TempClosed,
                               KillAt::BackupLinked, KillAt::RandomTime,  KillAt::TempCreated,  KillAt::Renamed,
                               KillAt::TempClosed,   KillAt::AfterLevelUp};
  int floor = -1;  // progress already on disk: nothing later may fall below it
  int midFlush = 0, leftTemp = 0;
  std::pair<ino_t, long long> lastTemp{};
  for (int cycle = 0; cycle < kKills; ++cycle) {
    const KillAt at = plan[cycle];
    const int nth = std::uniform_int_distribution<int>(1, 8)(rng);
    const double delay = at == KillAt::AfterLevelUp ? std::uniform_real_distribution<double>(0, 0.15)(rng)
                                                    : std::uniform_real_distribution<double>(0.02, 0.6)(rng);
    SCOPED_TRACE(std::string("cycle ") + std::to_string(cycle) + ", kill at " + Name(at));
    const auto t0 = Clock::now();
    RunResult run = RunAndKill(cycle, at, nth, delay, floor);
    std::printf("crash-safety: cycle %d, %s (#%d / %.2f s): %.2f s\n", cycle, Name(at), nth, delay,
                std::chrono::duration<double>(Clock::now() - t0).count());
    ASSERT_TRUE(run.killed) << run.otherEnd;
    EXPECT_EQ(run.tornRead, "") << "a reader saw a broken settings file while the game ran";

    Snapshot after = ReadSnapshot(data_);
    // A run killed before it cleared the last run's temp file leaves that same
    // file: count each temp file once, by its inode and change time.
    struct stat tempStat {};
    const bool tempLeft = ::stat((data_ / "settings.json.tmp").c_str(), &tempStat) == 0;
    const auto tempId = std::make_pair(tempStat.st_ino, tempStat.st_ctim.tv_sec * 1000000000LL + tempStat.st_ctim.tv_nsec);
    if (tempLeft && tempId != lastTemp) ++leftTemp;
    lastTemp = tempLeft ? tempId : decltype(tempId){};
    if (at != KillAt::RandomTime && at != KillAt::AfterLevelUp) ++midFlush;
    ASSERT_EQ(after.problem, "") << "after the kill";
    if (!after.hasProfile) {
      // Only a first run killed before its first profile flush has none on disk.
      ASSERT_LT(floor, 0) << "the saved profile vanished";
      ASSERT_LT(run.maxSeenProgress, 0) << "the saved profile vanished";
      continue;
    }
    EXPECT_GE(after.Progress(), floor) << "progress went back behind an earlier kill's state";
    EXPECT_GE(after.Progress(), run.maxSeenProgress) << "progress went back behind a state already flushed";
    floor = std::max({floor, after.Progress(), run.maxSeenProgress});
  }

  // The last state is what the next start plays from.
  Snapshot last = ReadSnapshot(data_);
  ASSERT_TRUE(last.hasProfile);
  ASSERT_EQ(last.problem, "");
  EXPECT_GT(last.Progress(), 0) << "no level was ever saved: the kills came too early to prove anything";
  const fs::path script = root_ / "check.txt";
  std::ofstream(script) << "wait 6\nexpect profile.level " << last.level << "\nexpect profile.loopLevel "
                        << last.loopLevel << "\nquit\n";
  pid_t pid = Spawn(Args({"--script", script.string()}, 99), root_ / "check.log");
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << "the restarted game does not hold the saved profile:\n"
      << Files::ReadAll((root_ / "check.log").string()).value_or("");

  // The store never met a torn file, and cleared every interrupted save it found.
  EXPECT_EQ(CountInLog("cannot be parsed"), 0);
  EXPECT_GE(CountInLog("left by an interrupted save"), leftTemp);
  std::printf("crash-safety: %d kills (%d aimed inside a flush, %d left a temp file), level %d reached, seed %u\n",
              kKills, midFlush, leftTemp, last.level, seed);
}

// A second game started on the same folder while the first one plays must
// leave at once and write nothing there.
TEST_F(CrashSafetyTest, ASecondGameOnTheSameFolderSaysSoAndWritesNothing) {
  pid_t first = Spawn(Args({"--autoplay", std::to_string(kAutoplayLevels)}, 1), root_ / "first.log");
  const auto start = Clock::now();
  while (!ReadSnapshot(data_).hasProfile && Clock::now() - start < std::chrono::seconds(10))
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_TRUE(ReadSnapshot(data_).hasProfile) << "the first game never saved";

  auto listing = [&] {
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(data_)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  };
  pid_t second = Spawn(Args({"--fresh-data", "--autoplay", "1"}, 2), root_ / "second.log");
  int status = 0;
  ::waitpid(second, &status, 0);
  const std::string out = Files::ReadAll((root_ / "second.log").string()).value_or("");
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << out;
  EXPECT_NE(out.find("already running"), std::string::npos) << out;
  // Its --fresh-data removed nothing and it logged nothing into the folder.
  const std::string gameLog = Files::ReadAll((data_ / "tintloop.log").string()).value_or("");
  size_t starts = 0;
  for (size_t at = gameLog.find("Tintloop starting"); at != std::string::npos; at = gameLog.find("Tintloop starting", at + 1))
    ++starts;
  EXPECT_EQ(starts, 1u);

  ::waitpid(first, &status, WNOHANG);
  EXPECT_EQ(::kill(first, 0), 0) << "the first game did not survive the second start";
  ::kill(first, SIGKILL);
  ::waitpid(first, &status, 0);
  EXPECT_TRUE(ReadSnapshot(data_).hasProfile);
  EXPECT_FALSE(listing().empty());

  // With the first game gone the folder is free again.
  const fs::path script = root_ / "free.txt";
  std::ofstream(script) << "wait 1\nquit\n";
  pid_t third = Spawn(Args({"--script", script.string()}, 3), root_ / "third.log");
  ::waitpid(third, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << Files::ReadAll((root_ / "third.log").string()).value_or("");
}

}  // namespace
