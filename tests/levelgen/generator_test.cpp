/*
 * Checks the level generator from three sides: repeatability, the content rules and the files
 * under assets. Levels are made either through the command, which writes files, or directly with
 * Generator::Make, whose result FileText turns into the same text. Generated levels then go back
 * through CheckText, CheckSolvable and the solver, and shipped ones are also replayed move by move
 * on a RuleBoard. The tests on shipped files need the source tree at TINTLOOP_SOURCE_DIR.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "board/GameConfig.hpp"
#include "levelgen/checks.hpp"
#include "levelgen/cli.hpp"
#include "levelgen/generator.hpp"
#include "levelgen/level_files.hpp"
#include "temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using namespace levelgen;

// The seed the shipped content was generated with (see tools/levelgen/regenerate.sh).
constexpr std::uint64_t kShippedSeed = 1;

// The tests on shipped files, content rules and replay loop over this list, so a kind left out of
// it would go untested there without any failure.
const std::vector<LevelKind> kKinds = {LevelKind::Normal, LevelKind::Hard, LevelKind::Special, LevelKind::Old};

std::string Joined(const std::vector<std::string>& problems) {
  std::string s;
  for (const auto& p : problems) s += p + "; ";
  return s;
}

// Runs the command in-process and returns its exit code. Both output streams are dropped, so a
// failing call shows only the code.
int Generate(LevelKind kind, int from, int to, std::uint64_t seed, const fs::path& out, int jobs) {
  std::ostringstream o, e;
  return RunLevelTool({"generate", "--kind", KindName(kind), "--from", std::to_string(from), "--to",
                       std::to_string(to), "--seed", std::to_string(seed), "--out", out.string(), "--jobs",
                       std::to_string(jobs)},
                      o, e);
}

TEST(Generator, SameSeedSameFilesOnAnyNumberOfThreads) {
  levelgen_test::TempDir dir;
  struct Range {
    LevelKind kind;
    int from, to;
  };
  for (const Range r : {Range{LevelKind::Normal, 1, 24}, Range{LevelKind::Hard, 5, 16}, Range{LevelKind::Special, 1, 8},
                        Range{LevelKind::Old, 1, 12}}) {
    const fs::path a = dir.path() / "a" / KindName(r.kind), b = dir.path() / "b" / KindName(r.kind),
                   c = dir.path() / "c" / KindName(r.kind);
    // Folders a and b share seed 42 but use 1 and 4 jobs, so they must match byte for byte. Folder
    // c differs in its seed.
    ASSERT_EQ(Generate(r.kind, r.from, r.to, 42, a, 1), 0);
    ASSERT_EQ(Generate(r.kind, r.from, r.to, 42, b, 4), 0);
    ASSERT_EQ(Generate(r.kind, r.from, r.to, 43, c, 2), 0);
    int differ = 0;
    for (int n = r.from; n <= r.to; ++n) {
      const std::string name = "Lv_" + std::to_string(n) + ".json";
      const auto ta = ReadText(a / name), tb = ReadText(b / name), tc = ReadText(c / name);
      ASSERT_TRUE(ta && tb && tc) << KindName(r.kind) << ' ' << name;
      EXPECT_EQ(*ta, *tb) << KindName(r.kind) << ' ' << name;
      differ += *ta != *tc;
    }
    // Some levels may come out equal under both seeds, so only a majority has to differ. For 1 to
    // 24 the bound is 23 / 2 = 11, which means at least 12 changed files.
    EXPECT_GT(differ, (r.to - r.from) / 2) << KindName(r.kind) << ": another seed should give other levels";
    EXPECT_FALSE(fs::exists(a / ("Lv_" + std::to_string(r.to + 1) + ".json")));
  }
}

// The shipped files are exactly what the documented command makes, so the
// content can always be regenerated (a sample of each kind; verify checks all).
TEST(Generator, ShippedContentIsWhatTheCommandMakes) {
  const Generator gen(kShippedSeed);
  const fs::path assets = fs::path(TINTLOOP_SOURCE_DIR) / "assets";
  for (LevelKind kind : kKinds) {
    const int first = FirstNumber(kind), last = LastNumber(kind);
    // Samples the start, the middle and the end of the range; a range of 1 to 400 would give 1, 2,
    // 3, 10, 200, 393 and 400. Each level is made on its own here, so the comparison also fails if
    // a level starts to depend on the ones made before it.
    for (int n : {first, first + 1, first + 2, first + 9, (first + last) / 2, last - 7, last}) {
      const auto shipped = ReadText(assets / KindDir(kind) / ("Lv_" + std::to_string(n) + ".json"));
      ASSERT_TRUE(shipped) << KindName(kind) << ' ' << n;
      EXPECT_EQ(*shipped, FileText(gen.Make(kind, n))) << KindName(kind) << ' ' << n;
    }
  }
}

// With another seed the generator still keeps every content rule.
TEST(Generator, GeneratedLevelsKeepTheRules) {
  const Generator gen(2024);
  for (LevelKind kind : kKinds) {
    const int first = FirstNumber(kind);
    for (int n : {first, first + 1, first + 3, 15, 40, 96, 150, 200}) {
      // The fixed numbers are shared by all kinds, and those outside a kind's range are skipped.
      if (n < first || n > LastNumber(kind)) continue;
      const GeneratedLevel g = gen.Make(kind, n);
      // Checks the level as read back from its file text, so a mistake in writing the file shows
      // up as well as one in the board.
      LevelFacts f = CheckText(FileText(g), OlderLayout(kind), n, kind);
      CheckSolvable(f, {});
      EXPECT_TRUE(f.Ok()) << KindName(kind) << ' ' << n << ": " << Joined(f.problems);
      const solver::SolveResult r = solver::Solver::Solve(f.board);
      // An unproven solution may be longer than necessary, so its length could not be compared
      // with g.shortest.
      ASSERT_TRUE(r.provenShortest) << KindName(kind) << ' ' << n;
      EXPECT_EQ(static_cast<int>(r.moves.size()), g.shortest) << KindName(kind) << ' ' << n;
      if (kind == LevelKind::Hard) {
        // The twin is the normal level with the same number and seed. The hard level must need
        // more moves and also pass CheckHardTwin, where a false result means no complaint.
        const GeneratedLevel twin = gen.Make(LevelKind::Normal, n);
        EXPECT_GT(g.shortest, twin.shortest) << n;
        const LevelFacts nf = CheckText(FileText(twin), false, n, LevelKind::Normal);
        EXPECT_FALSE(CheckHardTwin(nf, f)) << n;
      }
      if (kind == LevelKind::Old) {
        EXPECT_EQ(f.capacity, 4) << n;
      }
    }
    if (kind == LevelKind::Normal || kind == LevelKind::Old) {
      EXPECT_EQ(gen.Make(kind, 1).shortest, 2) << KindName(kind) << ": the tutorial";
    }
  }
}

TEST(Generator, LeavesRoomForTheAddStickHelp) {
  // The help adds one stick during play, so the generator has to stop one below the game's
  // maximum.
  EXPECT_EQ(Generator::kMaxSticks, GameConfig{}.maxStick - 1);
  const Generator gen(kShippedSeed);
  for (LevelKind kind : {LevelKind::Hard, LevelKind::Special})
    for (int n : {400, 190, 199}) {
      if (n > LastNumber(kind)) continue;
      EXPECT_LE(gen.Make(kind, n).level.CountStick(), Generator::kMaxSticks) << KindName(kind) << ' ' << n;
    }
}

TEST(Generator, RowPatternsMatchTheStickCount) {
  for (int sticks = 2; sticks <= Generator::kMaxSticks; ++sticks)
    for (int variant = 0; variant < 3; ++variant) {
      // Whatever the variant, a row holds 1 to 5 sticks and the rows together hold them all.
      const auto rows = Generator::RowPattern(sticks, variant);
      int total = 0;
      for (int r : rows) {
        EXPECT_GE(r, 1);
        EXPECT_LE(r, 5);
        total += r;
      }
      EXPECT_EQ(total, sticks) << sticks << " sticks, variant " << variant;
    }
}

// Every move of the solver's solution to a shipped level, replayed one by one
// through the rules core, is legal and carries what the rules say.
TEST(Generator, ShippedSolutionsReplayThroughTheRules) {
  const fs::path assets = fs::path(TINTLOOP_SOURCE_DIR) / "assets";
  for (LevelKind kind : kKinds) {
    const auto files = ListLevelFiles(assets / KindDir(kind));
    ASSERT_FALSE(files.empty()) << KindName(kind);
    // Solving each file would take long, so only every 37th is replayed: indexes 0, 37, 74 and so
    // on.
    for (size_t i = 0; i < files.size(); i += 37) {
      const LevelFacts f = CheckText(*ReadText(files[i].path), files[i].older, files[i].number, kind);
      ASSERT_TRUE(f.decoded) << files[i].path;
      const solver::SolveResult r = solver::Solver::Solve(f.board);
      ASSERT_TRUE(r.solvable) << files[i].path;
      RuleBoard b = f.board;
      for (const solver::Move& m : r.moves) {
        ASSERT_TRUE(Rules::CanMove(b, m.first, m.second)) << files[i].path;
        // The count has to be read before ApplyMove changes the board. It must also be above 0, or
        // a move that carries nothing would pass the equality check.
        const int expected = Rules::MoveCount(b, m.first, m.second);
        ASSERT_GT(expected, 0);
        ASSERT_EQ(Rules::ApplyMove(b, m.first, m.second), expected) << files[i].path;
      }
      EXPECT_TRUE(Rules::IsComplete(b)) << files[i].path;
    }
  }
}

}  // namespace
