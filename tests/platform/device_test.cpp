/*
 * Checks the desktop side of the device bridge: notifications, program lookup on PATH and URL
 * checks. The tests swap PATH for temporary directories holding small scripts, so a fake
 * notify-send can record what it receives. PATH and the working directory belong to the whole
 * process, so each test puts them back.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "platform/device_bridge.hpp"
#include "test_util.hpp"

namespace {
// Replaces PATH for the object's lifetime. The old value is copied before setenv, which may
// invalidate the pointer getenv returned.
class PathOverride {
 public:
  explicit PathOverride(const std::string& path) : old_(std::getenv("PATH") ? std::getenv("PATH") : "") {
    setenv("PATH", path.c_str(), 1);
  }
  ~PathOverride() { setenv("PATH", old_.c_str(), 1); }

 private:
  std::string old_;
};

void WriteExecutable(const std::string& path, const std::string& text) {
  // The temporary stream closes at the end of this statement, so the script is complete before it
  // is made executable and run.
  std::ofstream(path) << text;
  chmod(path.c_str(), 0755);
}

std::vector<std::string> ReadLines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The notifier runs detached, so its output shows up a moment later.
bool WaitForFile(const std::string& path) {
  // Polls for up to about 5 seconds, 100 waits of 50 ms, and returns as soon as the file exists.
  for (int i = 0; i < 100; ++i) {
    if (std::filesystem::exists(path)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

TEST(DesktopNotification, ArgumentsReachNotifySendUntouched) {
  TempDir dir;
  const std::string log = dir.File("args.txt");
  const std::string trap = dir.File("pwned");
  // Writes one argument a line, then renames, so the file appears whole.
  WriteExecutable(dir.File("notify-send"),
                  "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> \"" + log + ".part\"; done\nmv \"" + log +
                      ".part\" \"" + log + "\"\n");
  // The fake's directory comes first so it wins over an installed notify-send; the system
  // directories stay because the script needs mv.
  PathOverride path(dir.path.string() + ":/usr/bin:/bin");
  const std::string title = "-Daily reward $(touch " + trap + ")";
  const std::string body = "Come back; `touch " + trap + "` 'quoted' \"double\" & more";
  ASSERT_TRUE(Platform::ShowDesktopNotification(title, body));
  ASSERT_TRUE(WaitForFile(log));
  // The leading "--" ends option parsing, so a title that starts with a dash is taken as text. Had
  // a shell expanded either string, the touch command would have created the trap file.
  EXPECT_EQ(ReadLines(log), (std::vector<std::string>{"--", title, body}));
  EXPECT_FALSE(std::filesystem::exists(trap));
}

TEST(DesktopNotification, FalseWithoutNotifySend) {
  TempDir dir;
  PathOverride path(dir.path.string());
  EXPECT_EQ(Platform::FindOnPath("notify-send"), "");
  EXPECT_FALSE(Platform::ShowDesktopNotification("Title", "Body"));
}

TEST(FindOnPath, SkipsRelativeEntriesAndNonExecutables) {
  TempDir dir;
  WriteExecutable(dir.File("tool"), "#!/bin/sh\n");
  std::ofstream(dir.File("plain")) << "x";
  const std::string cwd = std::filesystem::current_path().string();
  // Makes "." the directory that does hold an executable `tool`, so the empty result comes from
  // the relative entry, not from a missing file.
  std::filesystem::current_path(dir.path);
  {
    PathOverride relative(".");
    EXPECT_EQ(Platform::FindOnPath("tool"), "");
  }
  std::filesystem::current_path(cwd);
  PathOverride absolute(dir.path.string());
  EXPECT_EQ(Platform::FindOnPath("tool"), dir.File("tool"));
  EXPECT_EQ(Platform::FindOnPath("plain"), "");
  EXPECT_EQ(Platform::FindOnPath("../tool"), "");
}

TEST(DeviceBridge, RefusesMalformedUrlsAndHasNoVibration) {
  // The cases include an empty scheme, one starting with a digit or a dash, a space in the
  // address, and nothing after the colon.
  for (const char* url : {"", "no scheme here", "://x", "1http://x", "https://a b", "market:", "-x:y"})
    EXPECT_FALSE(Platform::OpenUrl(url)) << url;
  EXPECT_FALSE(Platform::Vibrate(10));
}
}  // namespace
