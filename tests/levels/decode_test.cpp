/*
 * Checks how level text becomes a board, in both the current form with a "data" array and the
 * older one with a flat "ids" list. Each case hands the decoder a small JSON text and compares the
 * sticks, the prescribed rows and the number of log lines. An unusable file gives no level and one
 * error, while a bad rows text or pieces above an empty slot still give a level, with one warning.
 * Sticks are stored from the bottom up, and 0 is an empty slot.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/log.hpp"
#include "levels/LevelDecoder.hpp"

namespace {

// Counts error lines while alive, and keeps the test output quiet.
class ErrorCounter {
 public:
  ErrorCounter() {
    // The sink keeps a pointer to this object, so a counter must stay where it was made and must
    // not be copied.
    id_ = Debug::AddSink([this](const std::string& level, const std::string&) {
      if (level == "ERROR") ++errors;
      if (level == "WARNING") ++warnings;
    });
  }
  // Ends the sink before the counters it writes to are gone.
  ~ErrorCounter() { Debug::RemoveSink(id_); }
  int errors = 0;
  int warnings = 0;

 private:
  int id_;
};

TEST(DecodeCurrent, PadsSticksToTheLongestArray) {
  // Starts with a leftover value to show that a file without rows empties the vector.
  std::vector<int> rows = {9};
  auto level = LevelDecoder::DecodeCurrent(
      R"({"no":7,"typeLevel":1,"data":[{"stick":[1,2,3,4]},{"stick":[4,3,2,1]},{"stick":[]}]})", rows);
  ASSERT_TRUE(level);
  EXPECT_EQ(level->no, 0);  // read from the file, not copied
  EXPECT_EQ(level->typeLevel, 1);
  ASSERT_EQ(level->CountStick(), 3);
  EXPECT_EQ(level->Capacity(), 4);
  // The longest array has four entries, so the empty stick becomes four empty slots.
  EXPECT_EQ(level->data[2].stick, (std::vector<int>{0, 0, 0, 0}));
  EXPECT_TRUE(rows.empty()) << "rows of an earlier level must not survive";

  level = LevelDecoder::DecodeCurrent(R"({"data":[{"stick":[1,1,2]},{"stick":[2,2,1,1,2]}]})", rows);
  ASSERT_TRUE(level);
  EXPECT_EQ(level->Capacity(), 5);
  // The second stick has five entries, so the first gets two zeros on top. A missing typeLevel
  // counts as 0.
  EXPECT_EQ(level->data[0].stick, (std::vector<int>{1, 1, 2, 0, 0}));
  EXPECT_EQ(level->typeLevel, 0);
}

TEST(DecodeCurrent, ReadsPrescribedRows) {
  struct Case {
    std::string rows;
    std::vector<int> expected;
    bool failed;
  };
  // Spaces and a plus sign are accepted. One bad piece discards the whole text: in "4,x,3" the 4
  // already read is dropped too, and the rows become 1, 2, 3. The last number is too large for a
  // 32-bit int.
  const std::vector<Case> cases = {
      {"4,3", {4, 3}, false},
      {" 2 , 3 ,1", {2, 3, 1}, false},
      {"+5", {5}, false},
      {"", {1, 2, 3}, true},       // an empty text is not an integer
      {"4,x,3", {1, 2, 3}, true},  // decoding ends at the bad piece
      {"4,", {1, 2, 3}, true},
      {"4.5", {1, 2, 3}, true},
      {"99999999999", {1, 2, 3}, true},
  };
  // Three sticks, yet rows of 4 and 3 are accepted: whether the rows suit the number of sticks is
  // a separate question, put to RowsFit.
  const std::string data = R"("data":[{"stick":[1,1,1,2]},{"stick":[2,2,2,1]},{"stick":[]}])";
  for (const Case& c : cases) {
    ErrorCounter log;
    std::vector<int> rows;
    bool failed = false;
    auto level = LevelDecoder::DecodeCurrent("{\"rows\":\"" + c.rows + "\"," + data + "}", rows, failed);
    ASSERT_TRUE(level) << c.rows;  // the level is still built
    EXPECT_EQ(rows, c.expected) << c.rows;
    EXPECT_EQ(failed, c.failed) << c.rows;
    EXPECT_EQ(log.warnings, c.failed ? 1 : 0) << c.rows;
  }
}

TEST(DecodeCurrent, RefusesUnusableFiles) {
  const std::map<std::string, std::string> cases = {
      {"not json", R"({"data":[{"stick":[1,1,1]})"},
      {"no data", R"({"no":1,"typeLevel":0})"},
      {"data not an array", R"({"data":{"stick":[1]}})"},
      {"entry not an object", R"({"data":[[1,1,1]]})"},
      {"entry without stick", R"({"data":[{"sticks":[1,1,1]}]})"},
      {"stick of text", R"({"data":[{"stick":["1","1","1"]}]})"},
      {"colour too high", R"({"data":[{"stick":[13,1,1]}]})"},
      {"negative colour", R"({"data":[{"stick":[-1,1,1]}]})"},
      {"no sticks", R"({"data":[]})"},
      {"capacity below three", R"({"data":[{"stick":[1,1]},{"stick":[1]}]})"},
      {"rows not text", R"({"rows":43,"data":[{"stick":[1,1,1]}]})"},
      {"typeLevel not a number", R"({"typeLevel":"1","data":[{"stick":[1,1,1]}]})"},
  };
  for (const auto& [name, text] : cases) {
    ErrorCounter log;
    // Filled beforehand, so a decoder that cleared or changed the rows before refusing the file
    // would be caught.
    std::vector<int> rows = {2, 2};
    EXPECT_FALSE(LevelDecoder::DecodeCurrent(text, rows)) << name;
    // Exactly one, so a refusal is neither silent nor reported twice.
    EXPECT_EQ(log.errors, 1) << name;
    EXPECT_EQ(rows, (std::vector<int>{2, 2})) << name << ": a refused file must leave the rows alone";
  }
}

TEST(Decode, IgnoresWhatFollowsAnEmptySlotWithOneWarning) {
  // A 0 ends the stick, so what lies above it is never checked or built.
  struct Case {
    const char* text;
    bool older;
    std::vector<std::vector<int>> sticks;
    int warnings;
  };
  // In the first case 77 is no valid colour but lies above a 0, so it is dropped rather than
  // refused, and the stick still counts as three long. The second case has two such sticks and
  // still gives one warning. In the last, nothing follows the 0, so there is no warning.
  const Case cases[] = {
      {R"({"data":[{"stick":[1,0,77]},{"stick":[1,1]}]})", false, {{1, 0, 0}, {1, 1, 0}}, 1},
      {R"({"data":[{"stick":[1,1,0,2]},{"stick":[2,0,3]},{"stick":[0,0,0,0]}]})", false,
       {{1, 1, 0, 0}, {2, 0, 0, 0}, {0, 0, 0, 0}}, 1},
      // Older groups run top first: this stick is 1, 0, 2, 0 from the bottom.
      {R"({"ids":[0,2,0,1,3,3,3,3]})", true, {{1, 0, 0, 0}, {3, 3, 3, 3}}, 1},
      {R"({"data":[{"stick":[1,2,0]},{"stick":[]}]})", false, {{1, 2, 0}, {0, 0, 0}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ErrorCounter log;
    std::vector<int> rows;
    // The older form carries no rows, so its decoder takes the text alone.
    auto level = c.older ? LevelDecoder::DecodeOlder(c.text) : LevelDecoder::DecodeCurrent(c.text, rows);
    ASSERT_TRUE(level);
    std::vector<std::vector<int>> sticks;
    for (const auto& d : level->data) sticks.push_back(d.stick);
    EXPECT_EQ(sticks, c.sticks);
    EXPECT_EQ(log.warnings, c.warnings);
    EXPECT_EQ(log.errors, 0);
  }
}

TEST(DecodeOlder, ReadsGroupsOfFourTopFirst) {
  auto level = LevelDecoder::DecodeOlder(R"({"ids":[1,1,2,2,0,0,0,0]})");
  ASSERT_TRUE(level);
  ASSERT_EQ(level->CountStick(), 2);
  EXPECT_EQ(level->Capacity(), 4);
  // The file gives 1, 1, 2, 2 from the top, so the stored order from the bottom is 2, 2, 1, 1.
  EXPECT_EQ(level->data[0].stick, (std::vector<int>{2, 2, 1, 1}));
  EXPECT_EQ(level->data[1].stick, (std::vector<int>{0, 0, 0, 0}));
  EXPECT_EQ(level->typeLevel, 0);

  level = LevelDecoder::DecodeOlder(R"({"ids":[0,3,2,1,9,9]})");  // a partial group is ignored
  ASSERT_TRUE(level);
  ASSERT_EQ(level->CountStick(), 1);
  // The first four ids are reversed and the two 9s are left out, since they do not make a group of
  // four.
  EXPECT_EQ(level->data[0].stick, (std::vector<int>{1, 2, 3, 0}));
}

TEST(DecodeOlder, RefusesUnusableFiles) {
  // In turn: no full group of four, ids given as text, the current form instead of the older, a
  // colour out of range, and broken JSON.
  for (const char* text : {R"({"ids":[1,2,3]})", R"({"ids":"1,2,3,4"})", R"({"data":[]})", R"({"ids":[1,2,3,14]})", "["}) {
    ErrorCounter log;
    EXPECT_FALSE(LevelDecoder::DecodeOlder(text)) << text;
    EXPECT_EQ(log.errors, 1) << text;
  }
}

TEST(RowsFit, NeedsEveryStickInARow) {
  // 4 + 3 gives exactly the 7 places needed, while 8 sticks would leave one without a place.
  EXPECT_TRUE(LevelDecoder::RowsFit({4, 3}, 7));
  EXPECT_FALSE(LevelDecoder::RowsFit({4, 3}, 8));
  // The sum alone is not enough: these rows and the next add up to 7 as well, but a row of 0 or -1
  // is refused.
  EXPECT_FALSE(LevelDecoder::RowsFit({4, 0, 3}, 7));
  EXPECT_FALSE(LevelDecoder::RowsFit({8, -1}, 7));
  EXPECT_FALSE(LevelDecoder::RowsFit({}, 7));
}

}  // namespace
