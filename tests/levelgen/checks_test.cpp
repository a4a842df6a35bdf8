/*
 * Feeds hand-written level JSON through the level checks and compares the problems they collect.
 * CheckText decodes one text into a LevelFacts, CheckSolvable then adds the solver's verdict to
 * the same object, and CheckHardTwin and CheckCatalogue judge facts against each other. The
 * LevelCommand tests run the same rules through RunLevelTool, with files in a temporary folder,
 * and look at the exit code and the printed text. Expected problems are mostly matched by a part
 * of their wording, so rewording a message in the checks can break a test here.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "levelgen/checks.hpp"
#include "levelgen/cli.hpp"
#include "temp_dir.hpp"

namespace {

using namespace levelgen;

// Ends each problem with "; ", the last one too, so an exact comparison has to include that tail.
// Facts without problems give an empty string.
std::string Joined(const LevelFacts& f) {
  std::string s;
  for (const auto& p : f.problems) s += p + "; ";
  return s;
}

// Derives the layout flag from the kind, so an Old case is read as the "ids" layout and the others
// as "data". CheckSolvable comes second because it works on what CheckText decoded and appends to
// the same problem list.
LevelFacts Checked(const std::string& text, int number, LevelKind kind) {
  LevelFacts f = CheckText(text, kind == LevelKind::Old, number, kind);
  CheckSolvable(f, {});
  return f;
}

// Twelve colours of capacity 3 and three empty sticks: one stick too many.
std::string FifteenSticks() {
  // Stick s holds three neighbouring colours, wrapping after 12: s = 0 gives 1,2,3, s = 10 gives
  // 11,12,1 and s = 11 gives 12,1,2. Each colour thus appears exactly three times and no stick
  // starts in one colour, which keeps those two rules satisfied while the stick count is tested.
  std::string data;
  for (int s = 0; s < 12; ++s) {
    const int a = s + 1, b = (s + 1) % 12 + 1, c = (s + 2) % 12 + 1;
    data += "{\"stick\":[" + std::to_string(a) + "," + std::to_string(b) + "," + std::to_string(c) + "]},";
  }
  // The loop leaves a comma after its last stick, and the empty sticks appended here continue the
  // list from it.
  return "{\"no\":9,\"typeLevel\":0,\"data\":[" + data + "{\"stick\":[]},{\"stick\":[]},{\"stick\":[]}]}";
}

TEST(LevelChecks, FindsEveryBrokenContentRule) {
  struct Case {
    const char* name;
    std::string text;
    int number;
    LevelKind kind;
    const char* problem;  // a part of the expected problem; "" = the file is fine
  };
  // Two colours with four hops each on four sticks of capacity 4. Cases that break something
  // outside the board share it: rows "2,2" add up to its 4 sticks, while "2,1" covers only 3.
  const std::string sticks = R"("data":[{"stick":[1,2,1,2]},{"stick":[2,1,2,1]},{"stick":[]},{"stick":[]}])";
  // A case may break more than one rule, as only the named problem is looked for. In the
  // short-colour case the sticks 1,2,1,2 and 2,1,2,2 hold colour 1 three times and colour 2 five
  // times. The unsolvable case has three full sticks and no empty one, so no first move exists.
  // The part-group case has nine ids, two groups of four and one left over.
  const std::vector<Case> cases = {
      {"a good level", R"({"no":9,"typeLevel":0,)" + sticks + "}", 9, LevelKind::Normal, ""},
      {"good rows", R"({"no":9,"typeLevel":1,"rows":"2,2",)" + sticks + "}", 9, LevelKind::Special, ""},
      {"a good older level", R"({"ids":[2,1,2,1,1,2,1,2,0,0,0,0,0,0,0,0]})", 9, LevelKind::Old, ""},
      {"broken JSON", R"({"no":9,)", 9, LevelKind::Normal, "not valid JSON"},
      {"a key the game does not read", R"({"no":9,"typeLevel":0,"minSteps":4,)" + sticks + "}", 9,
       LevelKind::Normal, "\"minSteps\" is not read"},
      {"a stick key the game does not read",
       R"({"no":9,"typeLevel":0,"data":[{"stick":[1,2,1,2],"n":1},{"stick":[2,1,2,1]},{"stick":[]}]})", 9,
       LevelKind::Normal, "stick key \"n\""},
      {"a wrong number", R"({"no":8,"typeLevel":0,)" + sticks + "}", 9, LevelKind::Normal, "\"no\" is 8"},
      {"an unknown level type", R"({"no":9,"typeLevel":3,)" + sticks + "}", 9, LevelKind::Normal, "typeLevel 3"},
      {"rows that miss a stick", R"({"no":9,"typeLevel":0,"rows":"2,1",)" + sticks + "}", 9, LevelKind::Normal,
       "does not add up"},
      {"rows that are not numbers", R"({"no":9,"typeLevel":0,"rows":"2,x",)" + sticks + "}", 9,
       LevelKind::Normal, "not a list of integers"},
      {"a stick full of one colour",
       R"({"no":9,"typeLevel":0,"data":[{"stick":[1,1,1,1]},{"stick":[2,3,2,3]},{"stick":[3,2,3,2]},{"stick":[]}]})",
       9, LevelKind::Normal, "starts full of one colour"},
      {"a colour short of the capacity",
       R"({"no":9,"typeLevel":0,"data":[{"stick":[1,2,1,2]},{"stick":[2,1,2,2]},{"stick":[]},{"stick":[]}]})", 9,
       LevelKind::Normal, "colour 1 appears 3 times"},
      {"a hop after an empty slot",
       R"({"no":9,"typeLevel":0,"data":[{"stick":[1,2,1,2]},{"stick":[2,1,2,1]},{"stick":[0,3]},{"stick":[]}]})",
       9, LevelKind::Normal, "after an empty slot"},
      {"a colour outside the table", R"({"no":9,"typeLevel":0,"data":[{"stick":[13,13,13]},{"stick":[]}]})", 9,
       LevelKind::Normal, "cannot decode"},
      {"no room for the add-stick help", FifteenSticks(), 9, LevelKind::Normal, "15 sticks"},
      {"unsolvable", R"({"no":9,"typeLevel":0,"data":[{"stick":[1,2,3]},{"stick":[2,3,1]},{"stick":[3,1,2]}]})", 9,
       LevelKind::Normal, "unsolvable"},
      {"a plain special level", R"({"no":9,"typeLevel":0,)" + sticks + "}", 9, LevelKind::Special,
       "a special level needs"},
      {"older ids in part groups", R"({"ids":[2,1,2,1,1,2,1,2,0]})", 9, LevelKind::Old, "whole groups of four"},
  };
  for (const Case& c : cases) {
    const LevelFacts f = Checked(c.text, c.number, c.kind);
    // A fine file needs its own branch: searching for an empty text succeeds at position 0 in any
    // string, so the find below would pass whatever problems were reported.
    if (*c.problem == '\0') {
      EXPECT_TRUE(f.Ok()) << c.name << ": " << Joined(f);
    } else {
      EXPECT_NE(Joined(f).find(c.problem), std::string::npos) << c.name << ": " << Joined(f);
    }
  }
}

// A board the budget cannot decide is reported as undecided with the budget
// named, never as solvable or unsolvable.
TEST(LevelChecks, NamesTheBudgetWhenTheSolverCannotDecide) {
  // Three colours with four hops each and two empty sticks. The board is solvable, so the budget
  // alone decides which answer comes out.
  const std::string text =
      R"({"no":9,"typeLevel":0,"data":[{"stick":[1,2,3,1]},{"stick":[2,3,1,2]},{"stick":[3,1,2,3]},{"stick":[]},{"stick":[]}]})";
  LevelFacts f = CheckText(text, false, 9, LevelKind::Normal);
  solver::SolveBudget tiny;
  tiny.maxDfsNodes = 2;
  tiny.maxExpansions = 3;
  CheckSolvable(f, tiny);
  // Compares the whole text, which proves that this is the only problem and that both limits are
  // printed from the budget passed in, 2 and 3, and not from the defaults.
  EXPECT_EQ(Joined(f), "not decided within the search budget (2 depth-first states, then 3 A* states); ");
  // Decodes the text again because f already carries the undecided problem; the default budget has
  // to start from facts with an empty list.
  LevelFacts enough = CheckText(text, false, 9, LevelKind::Normal);
  CheckSolvable(enough, {});
  EXPECT_TRUE(enough.Ok()) << Joined(enough);
}

// The normal level goes in first and the hard one second, and a result that tests true is a
// complaint. Reordering the hops of two colours over two empty sticks is not enough to count as
// harder. Taking away one empty stick, or adding a third colour, is.
TEST(LevelChecks, AHardLevelMustBeHarderThanItsTwin) {
  const auto normal = Checked(
      R"({"no":9,"typeLevel":0,"data":[{"stick":[1,2,1,2]},{"stick":[2,1,2,1]},{"stick":[]},{"stick":[]}]})", 9,
      LevelKind::Normal);
  const auto sameMakeUp = Checked(
      R"({"no":9,"typeLevel":0,"data":[{"stick":[2,1,1,2]},{"stick":[1,2,2,1]},{"stick":[]},{"stick":[]}]})", 9,
      LevelKind::Hard);
  const auto oneEmpty = Checked(
      R"({"no":9,"typeLevel":0,"data":[{"stick":[1,2,1,2]},{"stick":[2,1,2,1]},{"stick":[]}]})", 9,
      LevelKind::Hard);
  const auto moreColours = Checked(
      R"({"no":9,"typeLevel":0,"data":[{"stick":[1,2,3,1]},{"stick":[2,3,1,2]},{"stick":[3,1,2,3]},{"stick":[]},{"stick":[]}]})",
      9, LevelKind::Hard);
  EXPECT_TRUE(CheckHardTwin(normal, sameMakeUp));
  EXPECT_FALSE(CheckHardTwin(normal, oneEmpty));
  EXPECT_FALSE(CheckHardTwin(normal, moreColours));
}

TEST(LevelChecks, CatalogueRules) {
  // Stick arrays run from bottom to top, so the 3 lies on top of stick 0. Moving it to stick 1
  // completes the 3s, and a second move brings the 11s together.
  const std::string tutorial =
      R"({"no":1,"typeLevel":0,"data":[{"stick":[11,11,3]},{"stick":[3,3,0]},{"stick":[11,0,0]}]})";
  // Six separate colour runs have to become two, and a move joins at most one pair of runs, so
  // this board takes at least four moves.
  const std::string threeMoves =
      R"({"no":1,"typeLevel":0,"data":[{"stick":[1,2,1]},{"stick":[2,1,2]},{"stick":[]}]})";
  auto level = [](int n, bool hidden) {
    return "{\"no\":" + std::to_string(n) + ",\"typeLevel\":" + (hidden ? "1" : "0") +
           R"(,"data":[{"stick":[1,2,1,2]},{"stick":[2,1,2,1]},{"stick":[]},{"stick":[]}]})";
  };
  // Numbers the facts consecutively from first and hands CheckCatalogue pointers into the caller's
  // vector. That vector has to stay alive and unchanged until the problems are returned, which
  // holds for the temporaries passed below.
  auto run = [](LevelKind kind, const std::vector<LevelFacts>& facts, int first) {
    std::vector<std::pair<int, const LevelFacts*>> files;
    for (size_t i = 0; i < facts.size(); ++i) files.push_back({first + static_cast<int>(i), &facts[i]});
    std::string all;
    for (const auto& p : CheckCatalogue(kind, files)) all += p + "; ";
    return all;
  };
  // Builds a run of levels that differ only in number and hidden flag, so a complaint can come
  // only from the catalogue rules. Number 1 gets the tutorial board, as the ordinary one would
  // break the rule for the first level.
  auto series = [&](int first, int last, const std::vector<int>& hidden) {
    std::vector<LevelFacts> out;
    for (int n = first; n <= last; ++n) {
      const bool h = std::find(hidden.begin(), hidden.end(), n) != hidden.end();
      out.push_back(CheckText(n == 1 ? tutorial : level(n, h), false, n, LevelKind::Normal));
    }
    return out;
  };

  // The accepted pattern: the first hidden level is 15 and the next ones follow 6 apart, with 39
  // close enough to the end at 40.
  EXPECT_EQ(run(LevelKind::Normal, series(1, 40, {15, 21, 27, 33, 39}), 1), "");
  EXPECT_NE(run(LevelKind::Normal, {CheckText(threeMoves, false, 1, LevelKind::Normal)}, 1).find("two moves"),
            std::string::npos);
  EXPECT_NE(run(LevelKind::Normal, series(1, 40, {5, 15, 21, 27, 33, 39}), 1).find("Lv_5.json: hidden too early"),
            std::string::npos);
  // Without 27 and 33 the gap runs from 21 to 39, and the complaint is put on the file that ends
  // it. In the next check no hidden level ends the gap, so the last hidden file, 21, is named
  // instead.
  EXPECT_NE(run(LevelKind::Normal, series(1, 40, {15, 21, 39}), 1).find("Lv_39.json: no hidden level"),
            std::string::npos);
  EXPECT_NE(run(LevelKind::Normal, series(1, 40, {15, 21}), 1).find("no hidden level after Lv_21"),
            std::string::npos);
  // A folder holding only later numbers is judged from its first file.
  EXPECT_EQ(run(LevelKind::Normal, series(500, 520, {505, 511, 517}), 500), "");
  // The older layout cannot hide hops.
  EXPECT_EQ(run(LevelKind::Old, series(2, 40, {}), 2), "");
}

TEST(LevelCommand, VerifyFailsOnABrokenOrMissingFile) {
  levelgen_test::TempDir dir;
  const auto folder = dir.path() / "Level2Step" / "Level";
  dir.Write("Level2Step/Level/Lv_1.json",
            R"({"no":1,"typeLevel":0,"data":[{"stick":[11,11,3]},{"stick":[3,3,0]},{"stick":[11,0,0]}]})");
  dir.Write("Level2Step/Level/Lv_2.json",
            R"({"no":2,"typeLevel":0,"data":[{"stick":[1,2,1,2]},{"stick":[2,1,2,1]},{"stick":[]},{"stick":[]}]})");
  // Joins both output streams, so the checks don't depend on which of them a message goes to. The
  // text is replaced on each call.
  auto verify = [&](std::string& text) {
    std::ostringstream out, err;
    const int code = RunLevelTool({"verify", folder.string(), "--jobs", "2"}, out, err);
    text = out.str() + err.str();
    return code;
  };
  std::string text;
  EXPECT_EQ(verify(text), 0) << text;

  // Adds level 4 without a level 3, so one run has to report both a gap in the numbers and a bad
  // board. The new board consists of three full sticks, which leaves no legal move.
  dir.Write("Level2Step/Level/Lv_4.json", R"({"no":4,"typeLevel":0,"data":[{"stick":[1,2,3]},{"stick":[2,3,1]},{"stick":[3,1,2]}]})");
  EXPECT_EQ(verify(text), 1);
  EXPECT_NE(text.find("Lv_3.json: missing"), std::string::npos) << text;
  EXPECT_NE(text.find("Lv_4.json: unsolvable"), std::string::npos) << text;
}

TEST(LevelCommand, SolvePrintsTheShortestSolution) {
  levelgen_test::TempDir dir;
  dir.Write("Lv_1.json", R"({"no":1,"typeLevel":0,"data":[{"stick":[11,11,3]},{"stick":[3,3,0]},{"stick":[11,0,0]}]})");
  std::ostringstream out, err;
  EXPECT_EQ(RunLevelTool({"solve", (dir.path() / "Lv_1.json").string()}, out, err), 0) << err.str();
  // Sticks are printed counting from 0 and moves counting from 1. The first move carries one hop,
  // the single 3 on top of stick 0.
  EXPECT_NE(out.str().find("1. stick 0 -> stick 1 (1 hop)"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("length 2 (proven shortest)"), std::string::npos) << out.str();

  std::ostringstream out2, err2;
  // An unknown kind is a usage error and returns 2, which keeps it apart from the 1 that verify
  // returns for bad content.
  EXPECT_EQ(RunLevelTool({"generate", "--kind", "sideways", "--from", "1", "--to", "2", "--seed", "1", "--out",
                          dir.path().string()},
                         out2, err2),
            2);
}

}  // namespace
