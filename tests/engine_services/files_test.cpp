/*
 * Exercises the file helpers and the data folder lock against real temporary directories. The
 * write tests follow one path through success, a simulated crash and a plain failure, reading the
 * target and its ".tmp" neighbour to see what is left on disk. The lock tests take the lock twice
 * from one process and look at the refusal text. Environment variables and the armed crash point
 * are state shared by the process, so the tests restore or use them up.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <cstdlib>
#include <optional>

#include <unistd.h>

#include "engine/data_lock.hpp"
#include "engine/files.hpp"
#include "test_util.hpp"

using namespace services_test;
namespace fs = std::filesystem;

TEST(FilesTest, WriteAtomicReplacesWholeFileAndLeavesNoTemporary) {
  TempDir dir;
  const std::string path = dir / "data.json";
  ASSERT_TRUE(Files::WriteAtomic(path, "first, longer content"));
  // Shorter than the first text, 6 bytes against 21, so a write in place without truncation would
  // leave a visible tail.
  ASSERT_TRUE(Files::WriteAtomic(path, "second"));
  EXPECT_EQ(Files::ReadAll(path), "second");
  EXPECT_FALSE(fs::exists(path + ".tmp"));
}

TEST(FilesTest, SimulatedCrashesLeaveTheOldFileInPlace) {
  TempDir dir;
  const std::string path = dir / "data.json";
  ASSERT_TRUE(Files::WriteAtomic(path, "old"));
  struct Case {
    Files::CrashPoint point;
    std::string tmp;
  };
  for (const Case& c : {Case{Files::CrashPoint::MidTempWrite, "new-"},
                        Case{Files::CrashPoint::BeforeRename, "new-content"}}) {
    Files::SimulateCrashOnNextWrite(c.point);
    EXPECT_FALSE(Files::WriteAtomic(path, "new-content-"));
    EXPECT_EQ(Files::ReadAll(path), "old");
    // Only a prefix is compared, so the test does not fix how many bytes reach the temporary file
    // before the crash.
    EXPECT_EQ(Files::ReadAll(path + ".tmp")->substr(0, c.tmp.size()), c.tmp);
  }
  EXPECT_TRUE(Files::WriteAtomic(path, "after"));  // the crash point is one-shot
  EXPECT_EQ(Files::ReadAll(path), "after");
}

TEST(FilesTest, FailuresAreReportedNotHidden) {
  TempDir dir;
  LogCapture errors;
  // The parent folder does not exist, and WriteAtomic is expected to fail rather than create it.
  EXPECT_FALSE(Files::WriteAtomic(dir / "missing/data.json", "x"));
  EXPECT_FALSE(errors.lines.empty());
  EXPECT_EQ(Files::ReadAll(dir / "missing.json"), std::nullopt);
  EXPECT_EQ(Files::ReadAll(dir.str()), std::nullopt);  // a directory
  EXPECT_TRUE(Files::EnsureDir(dir / "a/b/c"));
  EXPECT_TRUE(fs::is_directory(dir / "a/b/c"));
  WriteFile(dir / "plain", "x");
  EXPECT_FALSE(Files::EnsureDir(dir / "plain"));
}

TEST(FilesTest, DefaultDataDirFollowsXdgThenHome) {
  // Keeps unset apart from empty, and copies the text because a later setenv may invalidate the
  // pointer from getenv.
  auto saveVar = [](const char* name) -> std::optional<std::string> {
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
  };
  auto setVar = [](const char* name, const std::optional<std::string>& v) {
    if (v)
      setenv(name, v->c_str(), 1);
    else
      unsetenv(name);
  };
  const auto xdg = saveVar("XDG_DATA_HOME"), home = saveVar("HOME");
  struct Case {
    std::optional<std::string> xdg, home;
    std::string expected;
  };
  // An empty or relative XDG_DATA_HOME is ignored in favour of HOME; with neither variable set the
  // result is a relative folder name.
  const Case cases[] = {
      {"/x/data", "/home/p", "/x/data/tintloop"},
      {std::nullopt, "/home/p", "/home/p/.local/share/tintloop"},
      {"", "/home/p", "/home/p/.local/share/tintloop"},
      {"relative", "/home/p", "/home/p/.local/share/tintloop"},
      {std::nullopt, std::nullopt, "tintloop-data"},
  };
  LogCapture quiet("WARNING");
  for (const Case& c : cases) {
    setVar("XDG_DATA_HOME", c.xdg);
    setVar("HOME", c.home);
    EXPECT_EQ(Files::DefaultDataDir(), c.expected);
  }
  setVar("XDG_DATA_HOME", xdg);
  setVar("HOME", home);
}

TEST(DataLockTest, OneHolderAtATimeAndFreeAgainWhenReleased) {
  test_support::TempDir dir;
  std::string why;
  auto first = DataLock::Acquire(dir.str(), &why);
  ASSERT_TRUE(first) << why;
  // Asked from the same process while first is alive. A lock owned by the process as a whole, such
  // as a POSIX fcntl record lock, would be granted here.
  auto second = DataLock::Acquire(dir.str(), &why);
  EXPECT_FALSE(second);
  EXPECT_NE(why.find("already running"), std::string::npos) << why;
  EXPECT_NE(why.find(std::to_string(::getpid())), std::string::npos) << why;
  first.reset();
  EXPECT_TRUE(DataLock::Acquire(dir.str(), &why)) << why;
}

// The lock file names a process; the refusal names it only while it runs.
TEST(DataLockTest, TheRefusalNamesOnlyAProcessThatRuns) {
  struct Case {
    std::string written;
    bool named;
  };
  // The parent process stands for a running one, since it is alive while the test runs.
  const Case cases[] = {{std::to_string(::getppid()) + "\n", true},
                        {"999999999\n", false},  // beyond any pid: long gone
                        {"", false},
                        {"not a pid", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written);
    test_support::TempDir dir;
    std::string why;
    auto holder = DataLock::Acquire(dir.str(), &why);
    ASSERT_TRUE(holder) << why;
    // Replaces the text while holder keeps the lock, so the refusal has to come from the lock
    // itself and the text can only affect the message.
    std::ofstream(dir / DataLock::kFileName, std::ios::trunc) << c.written;
    DataLock::Refusal refusal = DataLock::Refusal::None;
    EXPECT_FALSE(DataLock::Acquire(dir.str(), &why, &refusal));
    EXPECT_EQ(refusal, DataLock::Refusal::Held);
    if (c.named)
      EXPECT_NE(why.find("already running on " + dir.str() + " (process " + std::to_string(::getppid()) + ")"),
                std::string::npos)
          << why;
    else
      EXPECT_EQ(why, dir.str() + " is in use by another process");
  }
}
