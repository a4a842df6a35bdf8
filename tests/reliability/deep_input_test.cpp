// JSON nested far deeper than any real file is refused before anything
// recursive (a copy, a dump, a comparison) touches it: every reader logs
// which source it refused and takes its usual fallback. Before, such input
// overflowed the stack.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/json_read.hpp"
#include "engine/log.hpp"
#include "levels/LevelDecoder.hpp"
#include "profile/Database.hpp"
#include "reliability/game_run.hpp"
#include "services/CountryData.hpp"
#include "services/NotificationData.hpp"
#include "support/TempDir.hpp"

namespace {

using reliability::GameRun;
using reliability::RunSetup;
namespace fs = std::filesystem;

// Deep enough to overflow any stack a recursive walk would use.
constexpr int kDeep = 200000;

std::string Nested(int depth, const std::string& inner = "0") {
  return std::string(static_cast<size_t>(depth), '[') + inner + std::string(static_cast<size_t>(depth), ']');
}

TEST(JsonDepth, CountsBracketsOutsideStringsOnly) {
  struct Case {
    std::string text;
    int depth;
  };
  const Case cases[] = {
      {"", 0},
      {"1", 0},
      {"[]", 1},
      {R"({"a":[{"b":[]}]})", 4},
      {R"(["[[[[", "{{{"])", 1},       // brackets inside strings
      {R"(["\"[[[", "\\", [0]])", 2},  // escaped quotes and backslashes
      {"]]]][[", 2},                   // malformed: never below zero
      {Nested(JsonRead::kMaxDepth), JsonRead::kMaxDepth},
  };
  for (const Case& c : cases) EXPECT_EQ(JsonRead::Depth(c.text), c.depth) << c.text.substr(0, 40);
  // Counting stops just past the limit, so a huge input costs no more than that.
  EXPECT_EQ(JsonRead::Depth(Nested(kDeep)), JsonRead::kMaxDepth + 1);
}

TEST(JsonDepth, ParseRefusesOnlyWhatIsTooDeepAndSaysWhere) {
  std::vector<std::string> lines;
  const int sink = Debug::AddSink([&](const std::string&, const std::string& l) { lines.push_back(l); });
  Debug::SetQuiet(true);
  EXPECT_FALSE(JsonRead::Parse(Nested(JsonRead::kMaxDepth), "ok source").is_discarded());
  EXPECT_TRUE(lines.empty());
  EXPECT_TRUE(JsonRead::Parse(Nested(JsonRead::kMaxDepth + 1), "deep source").is_discarded());
  EXPECT_TRUE(JsonRead::Parse<nlohmann::ordered_json>(Nested(kDeep), "deep ordered").is_discarded());
  Debug::SetQuiet(false);
  Debug::RemoveSink(sink);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("deep source: JSON nested deeper than"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("deep ordered"), std::string::npos) << lines[1];
}

// Each reader of outside text, fed a deep input inside an otherwise good
// shape: no crash, its fallback, and a log line naming the source.
TEST(DeepInput, EveryReaderRefusesItWithALogLineAndItsFallback) {
  struct Case {
    const char* reader;
    std::function<bool(const std::string& deep)> fellBack;
  };
  const std::string deepValue = Nested(kDeep);
  const Case cases[] = {
      {"Level",
       [](const std::string& d) {
         std::vector<int> rows;
         bool failed = false;
         return !LevelDecoder::DecodeCurrent(R"({"data":)" + d + "}", rows, failed, "deep.json");
       }},
      {"Level", [](const std::string& d) { return !LevelDecoder::DecodeOlder(R"({"data":)" + d + "}", "old.json"); }},
      {"Database: the profile",
       [](const std::string& d) { return !Database::ProfileProblem(R"({"level":1,"x":)" + d + "}").empty(); }},
      {"NotificationData",
       [](const std::string& d) {
         return NotificationData::FromJson(R"({"notificationID":)" + d + "}").notificationID.empty();
       }},
      {"CountryData",
       [](const std::string& d) {
         return CountryData::FromJson(R"({"countryCode":"VN","x":)" + d + "}").countryCode.empty();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reader);
    std::vector<std::string> lines;
    const int sink = Debug::AddSink([&](const std::string&, const std::string& l) { lines.push_back(l); });
    Debug::SetQuiet(true);
    const bool fellBack = c.fellBack(deepValue);
    Debug::SetQuiet(false);
    Debug::RemoveSink(sink);
    EXPECT_TRUE(fellBack);
    bool named = false;
    for (const auto& l : lines)
      named = named || (l.find(c.reader) != std::string::npos && l.find("nested deeper") != std::string::npos);
    EXPECT_TRUE(named) << (lines.empty() ? "no log line" : lines.front());
  }
}

// The real start with deep files in the data folder and a deep remote
// answer: the game starts, keeps the good backup's progress and says what it
// refused. Before, each of these crashed every start.
TEST(DeepInput, TheGameStartsPastDeepFilesAndUsesTheGoodBackup) {
  test_support::TempDir dir;
  const std::string data = dir / "data";
  {
    GameRun first(reliability::InFolder(data), dir / "first.txt");
    ASSERT_TRUE(first.Finish("profile diamond 321\nquit\n", 20)) << first.Output();
  }
  ASSERT_EQ(reliability::StoredProfileValue(data, "diamond"), 321);
  fs::copy_file(data + "/settings.json", data + "/settings.json.bak", fs::copy_options::overwrite_existing);
  // settings.json: the profile kept, one more entry nested far too deep.
  auto store = nlohmann::json::parse(*Files::ReadAll(data + "/settings.json"));
  std::string text = store.dump();
  text.insert(text.size() - 1, R"(,"deep":{"t":"string","v":)" + Nested(70000) + "}");
  test_support::WriteFile(data + "/settings.json", text);
  test_support::WriteFile(data + "/notifications.json", R"({"scheduled":)" + Nested(kDeep) + "}");
  test_support::WriteFile(data + "/secrets.json", R"({"cheat_pass_code":)" + Nested(kDeep) + "}");
  test_support::WriteFile(dir / "remote.json", R"({"time_load_startapp":)" + Nested(kDeep) + "}");

  RunSetup setup = reliability::InFolder(data);
  setup.extraArgs = {"--remote-config", "file://" + (dir / "remote.json")};
  GameRun run(setup, dir / "out.txt");
  const auto status = run.Finish("wait 3\nexpect profile.diamond 321\nquit\n", 30);
  ASSERT_TRUE(status) << run.Output();
  const std::string out = run.Output();
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << *status << "\n" << out;
  for (const char* source :
       {"settings.json: JSON nested deeper", "RemoteConfig: the fetched answer: JSON nested deeper"})
    EXPECT_NE(out.find(source), std::string::npos) << source << "\n" << out;
  EXPECT_EQ(reliability::StoredProfileValue(data, "diamond"), 321);
}

// A console value nested too deep is a refused value: an error line and a
// non-zero exit, the profile unchanged.
TEST(DeepInput, TheConsoleRefusesADeepValue) {
  test_support::TempDir dir;
  GameRun run(reliability::InFolder(dir / "data"), dir / "out.txt");
  const auto status = run.Finish("profile diamond " + Nested(kDeep) + "\nexpect profile.diamond 0\nquit\n", 30);
  ASSERT_TRUE(status) << run.Output();
  const std::string out = run.Output();
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 1) << *status << "\n" << out.substr(0, 2000);
  EXPECT_NE(out.find("error line 1"), std::string::npos) << out.substr(0, 2000);
  EXPECT_EQ(out.find("expect failed"), std::string::npos) << out.substr(0, 2000);
}

}  // namespace
