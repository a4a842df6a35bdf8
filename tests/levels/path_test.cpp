/*
 * Checks how a level index turns into a file path, which file is tried when one cannot be used,
 * and what the loader hands back and logs on the way. The first two tests run the path functions
 * over tables of cases. The others pass a chosen path to LevelDecoder::Load with an in-memory map
 * as the file system, then look at the returned flags, the rows vector that Load fills, and the
 * number of ERROR lines.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "engine/log.hpp"
#include "levels/LevelDecoder.hpp"
#include "levels/LevelPath.hpp"

namespace {

// The index counts from 0 and file numbers from 1, so index 4 gives Lv_5. An index of 1000 or more
// starts again at the first file: 1004 gives Lv_5, while 999 still gives Lv_1000. Special levels
// share one file per ten indexes, so 10, 14 and 1012 all give Lv_2.
TEST(LevelPathChoose, FollowsTheFileTable) {
  struct Case {
    int index, design;
    bool special, hard, select;
    // The second value is the older flag, true just for paths under levels/.
    LevelChoice expected;
  };
  const std::vector<Case> cases = {
      {0, 1, false, false, false, {"Level2Step/Level/Lv_1", false, true}},
      {4, 1, false, true, false, {"Level2Step/LevelHard/Lv_5", false, true}},
      {3, 1, false, true, false, {"Level2Step/Level/Lv_4", false, true}},  // no hard file below 5
      {4, 1, false, true, true, {"Level2Step/Level/Lv_5", false, true}},   // a pick from the list
      {1004, 1, false, false, false, {"Level2Step/Level/Lv_5", false, true}},
      {1004, 1, false, true, false, {"Level2Step/LevelHard/Lv_5", false, true}},
      {999, 1, false, true, false, {"Level2Step/LevelHard/Lv_1000", false, true}},
      {10, 1, true, false, false, {"SpecialLevel/Lv_2", false, false}},
      {14, 1, true, true, false, {"SpecialLevel/Lv_2", false, false}},
      {1012, 1, true, false, false, {"SpecialLevel/Lv_2", false, false}},
      {7, 0, true, true, false, {"levels/Lv_8", true, false}},  // switch 0: older layout for every kind
      {1000, 0, false, false, false, {"levels/Lv_1", true, false}},
      {6, 2, false, false, false, {"Level2Step/Level/Lv_7", false, true}},  // any non-zero switch
  };
  for (const Case& c : cases)
    EXPECT_EQ(LevelPath::Choose(c.index, c.design, c.special, c.hard, c.select), c.expected)
        << c.index << " design " << c.design;
}

TEST(LevelPathFallback, TakesTheNearestLowerFileOfTheSameKind) {
  // The numbers have gaps on purpose. Hard Lv_9 has to step over 8, 7 and 6 to reach Lv_5, and
  // hard Lv_5 has nothing lower of its kind, so it goes to the normal Lv_1 and not to Lv_2.
  const std::set<std::string> files = {"Level2Step/Level/Lv_1", "Level2Step/Level/Lv_2", "Level2Step/LevelHard/Lv_5",
                                       "levels/Lv_2", "SpecialLevel/Lv_1"};
  auto exists = [&](const std::string& p) { return files.count(p) > 0; };
  struct Case {
    std::string failed;
    std::optional<LevelChoice> expected;
  };
  const std::vector<Case> cases = {
      {"Level2Step/LevelHard/Lv_9", LevelChoice{"Level2Step/LevelHard/Lv_5", false, false}},
      {"Level2Step/LevelHard/Lv_5", LevelChoice{"Level2Step/Level/Lv_1", false, false}},
      {"levels/Lv_40", LevelChoice{"levels/Lv_2", true, false}},
      {"SpecialLevel/Lv_3", LevelChoice{"SpecialLevel/Lv_1", false, false}},
      {"SpecialLevel/Lv_0", LevelChoice{"Level2Step/Level/Lv_1", false, false}},
      {"Level2Step/Level/Lv_700", LevelChoice{"Level2Step/Level/Lv_2", false, false}},
      {"nonsense", LevelChoice{"Level2Step/Level/Lv_1", false, false}},
      {"Level2Step/Level/Lv_1", std::nullopt},  // nothing is left to try
  };
  for (const Case& c : cases) EXPECT_EQ(LevelPath::Fallback(c.failed, exists), c.expected) << c.failed;
}

class LoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The sink captures this, so TearDown must remove it before the fixture is destroyed. The
    // comparison adds 1 for an ERROR line and 0 for other levels.
    sink_ = Debug::AddSink([this](const std::string& level, const std::string&) { errors += level == "ERROR"; });
  }
  void TearDown() override { Debug::RemoveSink(sink_); }

  // The lambda reads the map when it is called, so a test can fill files at any time before Load.
  // A path that is not in the map gives nullopt, which differs from a file that is there but holds
  // broken text.
  LevelDecoder::TextLoader Loader() {
    return [this](const std::string& path) -> std::optional<std::string> {
      auto it = files.find(path);
      if (it == files.end()) return std::nullopt;
      return it->second;
    };
  }

  std::map<std::string, std::string> files;
  int errors = 0;
  int sink_ = 0;
};

TEST_F(LoadTest, DecodesTheChosenFile) {
  // Index 2 asks for Lv_3. Colours 1 and 2 appear four times each, which fills one stick of four
  // apiece, and the third stick is free.
  files["Level2Step/Level/Lv_3"] = R"({"no":3,"typeLevel":0,"rows":"2,1","data":[{"stick":[1,1,1,2]},{"stick":[2,2,2,1]},{"stick":[]}]})";
  std::vector<int> rows;
  LoadedLevel out = LevelDecoder::Load(LevelPath::Choose(2, 1, false, false, false), Loader(), rows);
  EXPECT_FALSE(out.fellBack);
  EXPECT_FALSE(out.builtIn);
  EXPECT_EQ(out.file.path, "Level2Step/Level/Lv_3");
  EXPECT_EQ(out.level.CountStick(), 3);
  EXPECT_EQ(rows, (std::vector<int>{2, 1}));
  EXPECT_EQ(errors, 0);
}

TEST_F(LoadTest, FallsBackPastMissingAndBrokenFiles) {
  files["Level2Step/LevelHard/Lv_6"] = "{ broken";
  files["Level2Step/LevelHard/Lv_5"] = R"({"data":[{"stick":[3,3,3,4]},{"stick":[4,4,4,3]},{"stick":[]}]})";
  std::vector<int> rows;
  // Index 7 asks for hard Lv_8. Lv_7 is absent too but adds no error: the fallback passes over
  // files that do not exist, and just the first request and the broken Lv_6 are counted.
  LoadedLevel out = LevelDecoder::Load(LevelPath::Choose(7, 1, false, true, false), Loader(), rows);
  EXPECT_TRUE(out.fellBack);
  EXPECT_EQ(out.file.path, "Level2Step/LevelHard/Lv_5");
  EXPECT_EQ(out.level.data[0].stick, (std::vector<int>{3, 3, 3, 4}));
  EXPECT_EQ(errors, 2);  // Lv_8 missing, Lv_6 broken
}

TEST_F(LoadTest, SlotsAfterTheFirstEmptyOneAreIgnoredNotRefused) {
  // The third stick starts with 0, so it reads as empty and its two 3s are dropped. If they
  // counted, colour 3 would not fill a stick and the board would be refused.
  files["Level2Step/Level/Lv_3"] = R"({"data":[{"stick":[1,2,1,2]},{"stick":[2,1,2,1]},{"stick":[0,3,3]},{"stick":[]}]})";
  std::vector<int> rows;
  LoadedLevel out = LevelDecoder::Load(LevelPath::Choose(2, 1, false, false, false), Loader(), rows);
  EXPECT_FALSE(out.fellBack);
  EXPECT_EQ(out.file.path, "Level2Step/Level/Lv_3");
  EXPECT_EQ(out.level.data[2].stick, (std::vector<int>{0, 0, 0, 0}));
  EXPECT_EQ(errors, 0);
}

TEST_F(LoadTest, OlderLayoutKeepsTheRows) {
  // The older layout is one flat list, cut into fours and read backwards within each: 2,1,1,1
  // becomes the stick {1,1,1,2}.
  files["levels/Lv_1"] = R"({"ids":[2,1,1,1,1,2,2,2,0,0,0,0]})";
  // Set beforehand because this file has no rows of its own; Load must leave the caller's values
  // alone.
  std::vector<int> rows = {2, 1};
  LoadedLevel out = LevelDecoder::Load(LevelPath::Choose(0, 0, false, false, false), Loader(), rows);
  EXPECT_TRUE(out.file.older);
  EXPECT_EQ(out.level.data[0].stick, (std::vector<int>{1, 1, 1, 2}));
  EXPECT_EQ(rows, (std::vector<int>{2, 1}));
}

TEST_F(LoadTest, ReportsBadRowsWithoutFallingBack) {
  // The board itself is sound, with three of each colour for sticks of three. Just the rows text
  // cannot be read, so the level is kept and the rows become kBadRows.
  files["Level2Step/Level/Lv_1"] = R"({"rows":"a","data":[{"stick":[1,1,2]},{"stick":[2,2,1]},{"stick":[]}]})";
  std::vector<int> rows;
  LoadedLevel out = LevelDecoder::Load(LevelPath::Choose(0, 1, false, false, false), Loader(), rows);
  EXPECT_TRUE(out.rowsFailed);
  EXPECT_FALSE(out.fellBack);
  EXPECT_EQ(rows, LevelDecoder::kBadRows);
}

TEST_F(LoadTest, NothingReadableGivesTheBuiltInLevel) {
  files["Level2Step/Level/Lv_1"] = R"({"data":[]})";
  // Filled beforehand to show that rows from an earlier level do not stay behind with the built-in
  // board.
  std::vector<int> rows = {3, 3};
  // Index 41 asks for Lv_42, which is missing, and the fallback finds Lv_1 with no sticks. Both
  // failures are logged, hence at least two errors.
  LoadedLevel out = LevelDecoder::Load(LevelPath::Choose(41, 1, false, false, false), Loader(), rows);
  EXPECT_TRUE(out.builtIn);
  EXPECT_EQ(out.level, LevelDecoder::BuiltIn());
  EXPECT_TRUE(rows.empty());
  EXPECT_GE(errors, 2);
}

TEST_F(LoadTest, LevelsTheBoardCannotPlayAreRefusedAndFallenBackFrom) {
  // Builds a level of identical sticks: sticks(2, "[1]") gives
  // {"data":[{"stick":[1]},{"stick":[1]}]}.
  auto sticks = [](int count, const std::string& stick) {
    std::string data;
    for (int i = 0; i < count; ++i) data += (i ? "," : "") + std::string("{\"stick\":") + stick + "}";
    return "{\"data\":[" + data + "]}";
  };
  // One stick of a thousand equal rings is whole by colour, so its capacity is what gets it
  // refused.
  std::string tall = "[";
  for (int i = 0; i < 1000; ++i) tall += (i ? ",1" : "1");
  tall += "]";
  // Each name maps to the level text and a word that the first error must contain. In the last
  // case colour 1 appears four times and colour 2 twice, and neither fills sticks of three.
  const std::map<std::string, std::pair<std::string, std::string>> cases = {
      // What follows the 0 is ignored, which leaves colour 1 short of a stick.
      {"gap inside a stick", {R"({"data":[{"stick":[1,0,1,1]},{"stick":[1,2,2,2]},{"stick":[2]}]})", "whole sticks"}},
      {"1,000 sticks", {sticks(1000, "[1,1,1]"), "sticks"}},
      {"fifteen sticks", {sticks(15, "[1,1,1]"), "sticks"}},
      {"capacity of 1,000", {"{\"data\":[{\"stick\":" + tall + "}]}", "capacity"}},
      {"colours that fill no whole sticks", {R"({"data":[{"stick":[1,1,2]},{"stick":[2,1,1]},{"stick":[]}]})", "whole sticks"}},
  };
  for (const auto& [name, c] : cases) {
    SCOPED_TRACE(name);
    files.clear();
    files["Level2Step/Level/Lv_3"] = c.first;
    files["Level2Step/Level/Lv_2"] = R"({"data":[{"stick":[1,1,1,2]},{"stick":[2,2,2,1]},{"stick":[]}]})";
    std::vector<std::string> lines, warnings;
    int sink = Debug::AddSink([&lines, &warnings](const std::string& level, const std::string& line) {
      if (level == "ERROR") lines.push_back(line);
      if (level == "WARNING") warnings.push_back(line);
    });
    std::vector<int> rows;
    LoadedLevel out = LevelDecoder::Load(LevelPath::Choose(2, 1, false, false, false), Loader(), rows);
    // Removed before the assertions, since a failed ASSERT leaves the test at once and the sink
    // would still refer to the two local vectors.
    Debug::RemoveSink(sink);
    EXPECT_TRUE(out.fellBack);
    EXPECT_EQ(out.file.path, "Level2Step/Level/Lv_2");
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines[0].find("Lv_3"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(c.second), std::string::npos) << lines[0];
    // Another file's board under the number asked for: one line names both.
    EXPECT_TRUE(std::any_of(warnings.begin(), warnings.end(), [](const std::string& l) {
      return l.find("Lv_3") != std::string::npos && l.find("Lv_2") != std::string::npos;
    }));
  }
}

}  // namespace
