// What a start costs the reminder file: through the real start, the
// withdrawn reminders of the last run and the new week reach the disk in one
// write (each write is an fsync).
#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/files.hpp"
#include "engine/prefs.hpp"
#include "sdk/notifications.hpp"
#include "support/TestWorld.hpp"

namespace {
namespace fs = std::filesystem;

// Counts the times one file of a folder is put in place: renamed over (as an
// atomic write does) or written and closed.
class FileWrites {
 public:
  FileWrites(const fs::path& dir, std::string name) : fd_(inotify_init1(IN_NONBLOCK)), name_(std::move(name)) {
    if (fd_ >= 0) watching_ = inotify_add_watch(fd_, dir.c_str(), IN_MOVED_TO | IN_CLOSE_WRITE) >= 0;
  }
  ~FileWrites() {
    if (fd_ >= 0) close(fd_);
  }
  FileWrites(const FileWrites&) = delete;
  FileWrites& operator=(const FileWrites&) = delete;
  bool Watching() const { return watching_; }
  int Count() {
    alignas(inotify_event) char buf[16384];
    for (ssize_t n; (n = read(fd_, buf, sizeof buf)) > 0;)
      for (char* p = buf; p < buf + n;) {
        auto* e = reinterpret_cast<inotify_event*>(p);
        if (e->len > 0 && name_ == e->name) ++count_;
        p += sizeof(inotify_event) + e->len;
      }
    return count_;
  }

 private:
  int fd_;
  std::string name_;
  bool watching_ = false;
  int count_ = 0;
};

size_t ScheduledIn(const fs::path& dir) {
  auto text = Files::ReadAll((dir / sdk::LocalNotifications::kFileName).string());
  auto j = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
  return j.is_object() && j["scheduled"].is_array() ? j["scheduled"].size() : 0;
}

struct StartRun {
  int writes;
  size_t scheduled;
  std::vector<std::pair<std::string, std::string>> files;  // the data folder afterwards
};

// One start of the game at `now` over `files`, and a second of play after it.
StartRun StartOnce(const std::string& now, std::vector<std::pair<std::string, std::string>> files) {
  TestWorld::Setup setup;
  setup.now = now;
  setup.startGame = false;
  setup.dataFiles = std::move(files);
  TestWorld world(setup);
  FileWrites writes(world.dataDir(), sdk::LocalNotifications::kFileName);
  EXPECT_TRUE(writes.Watching());
  world.StartGame();
  world.Advance(1);
  PlayerPrefs::Save();
  StartRun run{writes.Count(), ScheduledIn(world.dataDir()), {}};
  for (const char* name : {"settings.json", sdk::LocalNotifications::kFileName})
    if (auto text = Files::ReadAll((world.dataDir() / name).string())) run.files.emplace_back(name, *text);
  return run;
}
}  // namespace

TEST(StartWrites, EachStartWritesTheReminderFileOnce) {
  const StartRun first = StartOnce("2026-03-10T10:00:00", {});
  EXPECT_EQ(first.writes, 1);
  ASSERT_GT(first.scheduled, 1u);
  // The next day's start withdraws every reminder of the first one and schedules the week again.
  const StartRun later = StartOnce("2026-03-11T10:00:00", first.files);
  EXPECT_EQ(later.writes, 1);
  EXPECT_EQ(later.scheduled, first.scheduled);
  // A start that ends with the very reminders on disk writes nothing.
  const StartRun same = StartOnce("2026-03-11T10:00:00", later.files);
  EXPECT_EQ(same.writes, 0);
  EXPECT_EQ(same.scheduled, first.scheduled);
}
