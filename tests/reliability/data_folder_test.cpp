// The data folder is the game's to keep, through the real start: made again
// when it vanishes, a folder that cannot be written said once (a toast, one
// warning) with quiet retries, a read-only folder played in memory rather
// than taken for a second game, new folders made 0700, leftovers of
// interrupted saves removed.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "reliability/game_run.hpp"
#include "support/TempDir.hpp"

namespace {

using reliability::Count;
using reliability::GameRun;
using reliability::RunSetup;
namespace fs = std::filesystem;

constexpr double kSeconds = 30;

// The mask drops the file type and keeps the permission bits, so a private folder gives 0700; the
// -1 of a failed stat matches no mode.
int Mode(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
}

// Read from settings.json on disk, not from the running game, so it shows what was really saved. A
// missing, unparsable or non-integer value gives nullopt, which equals no number.
std::optional<int> Diamonds(const std::string& dir) {
  auto v = reliability::StoredProfileValue(dir, "diamond");
  if (!v || !v->is_number_integer()) return std::nullopt;
  return v->get<int>();
}

// A folder the game, run as a plain user, may write until the test says no.
struct PlainUserFolder {
  explicit PlainUserFolder(const test_support::TempDir& root) : path(root / "data") {
    fs::create_directories(path);
    // Under root the game drops to uid 65534, so that user must own the folder; otherwise it could
    // not write even at 0700.
    if (::geteuid() == 0) (void)!::chown(path.c_str(), 65534, 65534);
  }
  // 0500 still allows reading and entering, but no entry can be created, renamed or removed, so
  // the old save stays loadable. Root would ignore these bits, hence asPlainUser in Setup.
  void Writable(bool yes) const { fs::permissions(path, yes ? fs::perms(0700) : fs::perms(0500)); }
  RunSetup Setup() const {
    RunSetup s = reliability::InFolder(path);
    s.asPlainUser = true;
    return s;
  }
  std::string path;
};

TEST(DataFolder, NewFoldersAreMadeForThePlayerOnly) {
  test_support::TempDir dir;
  const std::string data = dir / "a/b/tintloop";
  GameRun run(reliability::InFolder(data), dir / "out.txt");
  ASSERT_TRUE(run.Finish("quit\n", kSeconds)) << run.Output();
  // Three levels are missing at the start, and each one made on the way down must be closed to
  // others, not just the last.
  for (const std::string& made : {dir / "a", dir / "a/b", data}) EXPECT_EQ(Mode(made), 0700) << made;
}

TEST(DataFolder, AFolderThatVanishesIsMadeAgainAndSavedInto) {
  test_support::TempDir dir;
  const std::string data = dir / "data";
  GameRun run(reliability::InFolder(data), dir / "out.txt");
  run.Send("profile diamond 5\nwait 0.5\nstate\n");
  ASSERT_TRUE(run.WaitForOutput("\"diamond\":5", kSeconds)) << run.Output();
  ASSERT_EQ(Diamonds(data), 5);
  fs::remove_all(data);
  const auto status = run.Finish("profile diamond 6\nwait 1\nprofile diamond 7\nwait 1\nquit\n", kSeconds);
  ASSERT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << run.Output();
  EXPECT_EQ(Diamonds(data), 7);
  EXPECT_EQ(Mode(data), 0700);
  const std::string out = run.Output();
  EXPECT_EQ(Count(out, "vanished"), 1u) << out;
  // Cutting the text at the first "vanished" checks that nothing from that message on is logged as
  // an error.
  EXPECT_EQ(Count(out.substr(out.find("vanished")), "ERROR"), 0u) << out;
  // The log goes on in the new folder, and the new folder is locked again.
  EXPECT_NE(Files::ReadAll(data + "/tintloop.log").value_or("").find("vanished"), std::string::npos);
  EXPECT_TRUE(fs::exists(data + "/tintloop.lock"));
}

TEST(DataFolder, AFolderThatCannotBeWrittenIsSaidOnceAndRetriedQuietly) {
  test_support::TempDir dir;
  PlainUserFolder folder(dir);
  GameRun run(folder.Setup(), dir / "out.txt");
  run.Send("profile diamond 5\nwait 0.5\nstate\n");
  ASSERT_TRUE(run.WaitForOutput("\"diamond\":5", kSeconds)) << run.Output();
  folder.Writable(false);
  // Two seconds of frames with unsaved changes: one warning, one toast.
  run.Send("profile diamond 6\nwait 1\nprofile diamond 8\nwait 1\nstate\n");
  // The state command comes after both waits in the script, so seeing 8 means the two seconds with
  // a closed folder have passed.
  ASSERT_TRUE(run.WaitForOutput("\"diamond\":8", kSeconds)) << run.Output();
  const std::string failing = run.Output();
  EXPECT_EQ(Diamonds(folder.path), 5);
  EXPECT_EQ(Count(failing, "WARNING: PlayerPrefs: saving"), 1u) << failing;
  EXPECT_EQ(Count(failing, "Toast: Progress cannot be saved right now"), 1u) << failing;
  // A message per frame would give far more than 40 lines in two seconds, so this bound also
  // catches one with a different wording.
  EXPECT_LT(Count(failing, "\n"), 40u) << "a line per frame?\n" << failing;
  // No new change is sent after this, so a stored 8 must come from the value the game kept in
  // memory.
  folder.Writable(true);
  ASSERT_TRUE(run.Finish("wait 0.5\nquit\n", kSeconds)) << run.Output();
  EXPECT_EQ(Diamonds(folder.path), 8) << "the quiet retry saved once the folder could be written";
  EXPECT_NE(run.Output().find("saving works again"), std::string::npos) << run.Output();
}

TEST(DataFolder, AReadOnlyFolderIsPlayedInMemoryNotTakenForASecondGame) {
  test_support::TempDir dir;
  PlainUserFolder folder(dir);
  {
    GameRun first(folder.Setup(), dir / "first.txt");
    ASSERT_TRUE(first.Finish("profile diamond 40\nquit\n", kSeconds)) << first.Output();
  }
  // With the lock file gone, the next start would have to create it, which a 0500 folder forbids;
  // that failure must not read as another game holding the lock.
  fs::remove(folder.path + "/tintloop.lock");  // as in a folder copied from elsewhere
  folder.Writable(false);
  GameRun run(folder.Setup(), dir / "out.txt");
  const auto status =
      run.Finish("expect profile.diamond 40\nprofile diamond 41\nwait 1\nexpect profile.diamond 41\nquit\n", kSeconds);
  // Restored before the ASSERT, which returns from the test on failure and would leave the folder
  // closed.
  folder.Writable(true);
  ASSERT_TRUE(status) << run.Output();
  const std::string out = run.Output();
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << out;
  EXPECT_EQ(out.find("second game"), std::string::npos) << out;
  EXPECT_EQ(Count(out, "progress cannot be saved"), 1u) << out;
  EXPECT_EQ(Count(out, "Toast: Progress cannot be saved right now"), 1u) << out;
  EXPECT_EQ(Diamonds(folder.path), 40);
}

TEST(DataFolder, ASecondGameOnTheFolderIsStillRefused) {
  test_support::TempDir dir;
  const std::string data = dir / "data";
  GameRun first(reliability::InFolder(data), dir / "first.txt");
  first.Send("state\n");
  // The first game must be up before the second starts, or the second could take the folder
  // itself.
  ASSERT_TRUE(first.WaitForOutput("\"diamond\"", kSeconds)) << first.Output();
  GameRun second(reliability::InFolder(data), dir / "second.txt");
  const auto status = second.Finish("", kSeconds);
  ASSERT_TRUE(status);
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 1) << second.Output();
  EXPECT_NE(second.Output().find("already running on " + data + " (process " + std::to_string(first.pid()) + ")"),
            std::string::npos)
      << second.Output();
  // Not waited for: the destructor kills the game if it is still running, and does so before the
  // temp folder, declared earlier, is destroyed.
  first.Send("quit\n");
}

TEST(DataFolder, LeftoversOfInterruptedSavesAreRemovedAtTheNextStart) {
  test_support::TempDir dir;
  const std::string data = dir / "data";
  const std::vector<std::string> leftovers = {"settings.json.tmp", "settings.json.bak.tmp", "notifications.json.tmp",
                                              "device_id.tmp"};
  for (const auto& name : leftovers) test_support::WriteFile(data + "/" + name, "torn");
  // Same suffix, but not one of the leftover names above: the cleanup must not take every .tmp
  // file.
  test_support::WriteFile(data + "/notes.tmp", "not the game's");
  GameRun run(reliability::InFolder(data), dir / "out.txt");
  ASSERT_TRUE(run.Finish("quit\n", kSeconds)) << run.Output();
  for (const auto& name : leftovers) EXPECT_FALSE(fs::exists(data + "/" + name)) << name;
  EXPECT_TRUE(fs::exists(data + "/notes.tmp"));
}

}  // namespace
