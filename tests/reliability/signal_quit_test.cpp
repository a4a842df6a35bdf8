// Leaving by signal runs the quit path: the real game, headless on a console
// and in a window, gets a signal with progress only in memory; a second
// start finds it saved, and the first one ended as that signal ends a process.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <string>

#include "engine/quit_signals.hpp"
#include "reliability/game_run.hpp"
#include "support/TempDir.hpp"

namespace {

using reliability::GameRun;
using reliability::RunSetup;
namespace fs = std::filesystem;

constexpr double kExitSeconds = 15;

bool EndedBy(const std::optional<int>& status, int sig) {
  return status && WIFSIGNALED(*status) && WTERMSIG(*status) == sig;
}

// The second start's console reads the stored profile back.
int DiamondsAfterRestart(const test_support::TempDir& dir) {
  RunSetup setup = reliability::InFolder(dir / "data");
  GameRun again(setup, dir / "again.txt");
  if (!again.Finish("state\nquit\n", kExitSeconds)) return -1;
  auto value = reliability::StoredProfileValue(dir / "data", "diamond");
  return value && value->is_number_integer() ? value->get<int>() : -1;
}

struct SignalCase {
  int sig;
  const char* name;
  bool midWait;  // the signal comes while a `wait` runs frames, else while the console waits for a line
};

TEST(SignalQuit, EverySignalSavesWhatIsInMemoryThenEndsAsTheSignalWould) {
  const SignalCase cases[] = {
      {SIGTERM, "SIGTERM", false}, {SIGINT, "SIGINT", false}, {SIGHUP, "SIGHUP", false}, {SIGQUIT, "SIGQUIT", false},
      {SIGTERM, "SIGTERM", true},  {SIGINT, "SIGINT", true},  {SIGHUP, "SIGHUP", true},  {SIGQUIT, "SIGQUIT", true},
  };
  for (const SignalCase& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.midWait ? " during a wait" : " at the console's prompt"));
    test_support::TempDir dir;
    RunSetup setup = reliability::InFolder(dir / "data");
    GameRun run(setup, dir / "out.txt");
    ASSERT_TRUE(run.Started());
    // The console's profile change stays in memory: nothing saves it before a save point.
    run.Send("profile diamond 777\nexpect profile.diamond 777\nstate\n");
    ASSERT_TRUE(run.WaitForOutput("\"diamond\":777", kExitSeconds)) << run.Output();
    if (c.midWait) {
      run.Send("wait 100000\n");
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    run.Signal(c.sig);
    const auto status = run.Wait(kExitSeconds);
    ASSERT_TRUE(status) << "still running after the signal\n" << run.Output();
    EXPECT_TRUE(EndedBy(status, c.sig)) << "status " << *status << "\n" << run.Output();
    EXPECT_EQ(DiamondsAfterRestart(dir), 777) << run.Output();
  }
}

// A second signal while the quit path saves ends the process at once, with
// the shell's code for that signal.
TEST(SignalQuit, ASecondSignalEndsAtOnce) {
  const pid_t child = ::fork();
  if (child == 0) {
    QuitSignals::Install();
    ::raise(SIGTERM);
    if (QuitSignals::Received() != SIGTERM) ::_exit(3);
    ::raise(SIGINT);  // as if pressed again during the save
    ::_exit(4);       // never reached
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 128 + SIGINT);
}

// In a window too: SIGHUP (the terminal closed) and SIGTERM end the game
// through its quit path with the session counted five seconds after the
// start kept (the profile writes it the frame after). Needs Xvfb
// (scripts/deps.sh installs it).
TEST(SignalQuit, AWindowSavesOnSignalsToo) {
  if (::access("/usr/bin/Xvfb", X_OK) != 0) GTEST_SKIP() << "no Xvfb";
  for (int sig : {SIGHUP, SIGTERM}) {
    SCOPED_TRACE(sig);
    test_support::TempDir dir;
    // Xvfb picks a free display and writes its number to the pipe.
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t xvfb = ::fork();
    if (xvfb == 0) {
      ::close(fds[0]);
      const int devnull = ::open("/dev/null", O_WRONLY);
      ::dup2(devnull, 1);
      ::dup2(devnull, 2);
      const std::string fd = std::to_string(fds[1]);
      ::execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "720x1280x24", "-nolisten", "tcp",
              static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(fds[1]);
    std::string number;
    char ch;
    while (::read(fds[0], &ch, 1) == 1 && ch != '\n') number += ch;
    ::close(fds[0]);
    ASSERT_FALSE(number.empty()) << "Xvfb did not start";
    {
      RunSetup setup = reliability::InFolder(dir / "data");
      setup.headless = false;
      setup.display = ":" + number;
      setup.env = {"SDL_AUDIODRIVER=dummy"};
      GameRun run(setup, dir / "out.txt");
      ASSERT_TRUE(run.WaitForOutput("First frame on screen", 20)) << run.Output();
      // The session count moves five seconds into the run and is written the
      // frame after; the signal's quit path must leave it whole.
      std::this_thread::sleep_for(std::chrono::milliseconds(6500));
      auto before = reliability::StoredProfileValue(dir / "data", "countSession");
      ASSERT_TRUE(before) << run.Output();
      EXPECT_EQ(*before, 1) << "a changed profile is written by the next frame";
      run.Signal(sig);
      const auto status = run.Wait(kExitSeconds);
      ASSERT_TRUE(status) << run.Output();
      EXPECT_TRUE(EndedBy(status, sig)) << *status << "\n" << run.Output();
      auto after = reliability::StoredProfileValue(dir / "data", "countSession");
      ASSERT_TRUE(after);
      EXPECT_EQ(*after, 1) << run.Output();
    }
    ::kill(xvfb, SIGTERM);
    ::waitpid(xvfb, nullptr, 0);
  }
}

}  // namespace

namespace {

// Diamonds paid for a watched advert are on disk the moment they are
// credited: a kill right after loses nothing.
TEST(EarnedCurrency, AnAdvertRewardSurvivesAKillRightAfterIt) {
  test_support::TempDir dir;
  GameRun run(reliability::InFolder(dir / "data"), dir / "out.txt");
  run.Send(
      "press OnClickShopInMain\nwait 1\npress ButtonRewardDiamond\nwait 12\nad close\nwait 1\n"
      "expect profile.diamond 50\nstate\n");
  ASSERT_TRUE(run.WaitForOutput("\"diamond\":50", kExitSeconds)) << run.Output();
  run.Signal(SIGKILL);
  ASSERT_TRUE(run.Wait(kExitSeconds));
  EXPECT_EQ(run.Output().find("failed"), std::string::npos) << run.Output();
  EXPECT_EQ(DiamondsAfterRestart(dir), 50) << run.Output();
}

}  // namespace
