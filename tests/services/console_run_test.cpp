// The real binary driven by a console script, as an operator runs it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "support/TempDir.hpp"

namespace {

struct ScriptRun {
  int exitCode = -1;
  std::string output;
};

// Runs `script` from inside `cwd` with a data folder given relative to it.
ScriptRun RunScript(const test_support::TempDir& cwd, const std::string& script, const std::string& options = "") {
  cwd.Write("script.txt", script);
  const std::string cmd = "cd '" + cwd.str() + "' && env -u DISPLAY '" + std::string(TINTLOOP_BINARY_DIR) +
                          "/tintloop' --headless " + options + " --script script.txt --data-dir data/run --fresh-data --seed 1 --assets '" +
                          TINTLOOP_SOURCE_DIR + "/assets' 2>&1";
  ScriptRun r;
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  while (size_t n = std::fread(buf, 1, sizeof buf, p)) r.output.append(buf, n);
  const int status = ::pclose(p);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

TEST(ConsoleRun, GeoAnswersWorkWithARelativeDataFolderAndStateShowsTheRemoteLayers) {
  test_support::TempDir cwd("tintloop-console");
  const ScriptRun r = RunScript(cwd, R"(wait 0.5
press ButtonConsentAccept
geo VN
net offline
wait 16
expect device.online false
net online
wait 2
expect device.locationVietnam true
expect remote.ads_interval.layer fetched
expect remote.fullads_enable.layer fetched
quit
)");
  EXPECT_EQ(r.exitCode, 0) << r.output;
}

// Without the splash the run-long services still start with the run, so the
// first interstitial request after the start-up wait finds an advert loaded.
TEST(ConsoleRun, NoSplashStartsTheAdvertManagersWithTheRun) {
  test_support::TempDir cwd("tintloop-console");
  const ScriptRun r = RunScript(cwd, R"(profile level 12
wait 31
press ButtonListLevel
wait 1.5
expect ads.card.format interstitial
quit
)", "--no-splash");
  EXPECT_EQ(r.exitCode, 0) << r.output;
}

}  // namespace
