/*
 * Checks that unusable numbers are refused, first by calling Options::Parse directly and then by
 * running the built tintloop binary through a shell and reading its output and exit code. The
 * binary tests need a POSIX shell and an already built program under TINTLOOP_BINARY_DIR.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "app/Options.hpp"
#include "support/TempDir.hpp"

namespace {

// Runs a shell command; its output and wait status.
std::pair<std::string, int> RunCommand(const std::string& cmd) {
  // popen captures standard output only, so a command that needs its error stream checked must
  // redirect it. The returned status is in wait format and has to go through WIFEXITED and
  // WEXITSTATUS.
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return {"", -1};
  std::string out;
  char buf[256];
  while (size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  return {out, ::pclose(p)};
}

std::optional<std::string> Parse(std::vector<std::string> args, Options& o) {
  // The program name takes slot 0 as in a real argv. It goes in before the pointers are collected,
  // since an insertion can move the strings and leave them dangling.
  args.insert(args.begin(), "tintloop");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  return Options::Parse(static_cast<int>(argv.size()), argv.data(), o);
}

TEST(OptionValues, NonFiniteNegativeOrOutOfRangeNumbersAreRefused) {
  // Some cases guard against silent wrapping: 4294967297 is 2^32 + 1 and would become 1 if cut to
  // 32 bits, and the twenty-digit seed exceeds the 64-bit maximum accepted below.
  const std::vector<std::vector<std::string>> refused = {
      {"--at", "inf"},       {"--at", "nan"},         {"--at", "-1"},          {"--at", "1e30"},
      {"--at", ""},          {"--seed", "-1"},        {"--seed", ""},          {"--seed", "1.5"},
      {"--seed", "99999999999999999999"},             {"--autoplay", ""},      {"--autoplay", "4294967297"},
      {"--autoplay", "-3"},  {"--autoplay", "2x"},    {"--autoplay", "nan"},
  };
  for (const auto& args : refused) {
    // A fresh Options for each case keeps one refusal from affecting the next.
    Options o;
    auto error = Parse(args, o);
    EXPECT_TRUE(error) << args[0] << " '" << args[1] << "'";
  }
  Options o;
  EXPECT_FALSE(Parse({"--at", "2.5", "--seed", "18446744073709551615", "--autoplay", "12"}, o));
  EXPECT_FLOAT_EQ(o.at, 2.5f);
  EXPECT_EQ(*o.seed, 18446744073709551615ull);
  EXPECT_EQ(o.autoplay, 12);
}

TEST(OptionValues, TheBinaryExitsNonZeroWithAMessage) {
  auto [out, status] = RunCommand(std::string(TINTLOOP_BINARY_DIR) + "/tintloop --headless --at inf 2>&1");
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << out;
  EXPECT_NE(out.find("--at"), std::string::npos) << out;
}

// Console lines with values the game cannot use: each is refused with an
// error line and makes the script end with a non-zero code.
TEST(ConsoleValues, BadNumbersAreRefusedWithAnErrorAndANonZeroExit) {
  test_support::TempDir dir;
  const std::vector<std::string> lines = {"wait 1e30", "wait nan",          "wait -1",          "wait inf",
                                          "clock +nan", "clock +1e300",     "clock +",          "profile diamond 1e30",
                                          "profile level -4", "profile diamond 2147483647"};
  std::string script;
  for (const auto& l : lines) script += l + "\n";
  // Runs after the refused lines, so it also proves that the script carries on past an error.
  script += "expect profile.diamond 0\nquit\n";
  // The script sits inside single quotes, so no line may contain one. The pipeline's status is
  // that of its last command, tintloop, and with stderr discarded the error lines must come from
  // stdout.
  const std::string cmd = "printf '%s' '" + script + "' | env -u DISPLAY " + std::string(TINTLOOP_BINARY_DIR) +
                          "/tintloop --headless --script - --no-splash --remote-config none --assets " +
                          TINTLOOP_SOURCE_DIR + "/assets --data-dir " + dir.str() + " 2>/dev/null";
  auto [out, status] = RunCommand(cmd);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << out;
  for (size_t i = 1; i <= lines.size(); ++i)
    EXPECT_NE(out.find("error line " + std::to_string(i) + ":"), std::string::npos) << lines[i - 1] << "\n" << out;
  EXPECT_EQ(out.find("expect failed"), std::string::npos) << out;  // no refused value reached the profile
}

}  // namespace
