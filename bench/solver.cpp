// Solver speed over every shipped level file.
//   BM_ProveAllSolvable: all files proven solvable, one core (goal < 1 s).
//   BM_ShortestEachLevel: proven-shortest search per level; reports the median
//   and worst time and the share proven within 1 s (goal >= 95 %).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>

#include "rules/rules.hpp"
#include "levelgen/checks.hpp"
#include "levelgen/level_files.hpp"
#include "solver/solver.hpp"

namespace {

namespace fs = std::filesystem;
using namespace levelgen;
using namespace solver;

const std::vector<RuleBoard>& ShippedBoards() {
  static const std::vector<RuleBoard> boards = [] {
    std::vector<RuleBoard> out;
    const fs::path root = fs::path(TINTLOOP_SOURCE_DIR) / "assets";
    for (LevelKind k : {LevelKind::Normal, LevelKind::Hard, LevelKind::Special, LevelKind::Old}) {
      if (!fs::is_directory(root / KindDir(k))) continue;
      for (const LevelFile& f : ListLevelFiles(root / KindDir(k))) {
        auto text = ReadText(f.path);
        if (!text) continue;
        LevelFacts facts = CheckText(*text, f.older, f.number, f.kind);
        if (facts.decoded) out.push_back(facts.board);
      }
    }
    return out;
  }();
  return boards;
}

void BM_ProveAllSolvable(benchmark::State& state) {
  const auto& boards = ShippedBoards();
  if (boards.empty()) {
    state.SkipWithError("no level files under assets/");
    return;
  }
  int solved = 0;
  for (auto _ : state) {
    solved = 0;
    for (const RuleBoard& b : boards) solved += Solver::IsSolvable(b).solvable ? 1 : 0;
    benchmark::DoNotOptimize(solved);
  }
  state.counters["files"] = static_cast<double>(boards.size());
  state.counters["solved"] = solved;
  // A time for a set that was not all proven would claim what was not shown.
  if (solved != static_cast<int>(boards.size()))
    state.SkipWithError((std::to_string(boards.size() - solved) + " level files not proven solvable").c_str());
}
BENCHMARK(BM_ProveAllSolvable)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ShortestEachLevel(benchmark::State& state) {
  const auto& boards = ShippedBoards();
  if (boards.empty()) {
    state.SkipWithError("no level files under assets/");
    return;
  }
  std::vector<double> ms;
  int proven = 0;
  for (auto _ : state) {
    ms.clear();
    proven = 0;
    SolveBudget budget;
    budget.maxSeconds = 1.0;
    for (const RuleBoard& b : boards) {
      const auto t0 = std::chrono::steady_clock::now();
      SolveResult r = Solver::Solve(b, budget);
      const double took = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
      ms.push_back(took);
      if (r.provenShortest && took <= 1000.0) ++proven;
    }
  }
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["worst_ms"] = ms.back();
  state.counters["proven_1s_pct"] = 100.0 * proven / static_cast<double>(ms.size());
}
BENCHMARK(BM_ShortestEachLevel)->Unit(benchmark::kMillisecond)->Iterations(1);

// Twelve colours of eight shuffled over twelve sticks, two sticks empty:
// the hardest shape the game ships, drawn at random with a fixed seed.
std::vector<RuleBoard> RandomBoards(int count) {
  std::mt19937 rng(20261230);
  std::vector<RuleBoard> out;
  for (int n = 0; n < count; ++n) {
    std::vector<int> hops;
    for (int c = 0; c < Rules::kColorCount; ++c) hops.insert(hops.end(), 8, c);
    std::shuffle(hops.begin(), hops.end(), rng);
    RuleBoard b;
    b.capacity = 8;
    b.sticks.resize(14);
    for (size_t i = 0; i < hops.size(); ++i) b.sticks[i / 8].push_back(RuleHop{hops[i], false});
    out.push_back(std::move(b));
  }
  return out;
}

// IsSolvable over 200 random boards, in process: total (the row's time),
// p99 and worst per board, and how many the default budget decided.
void BM_RandomBoards(benchmark::State& state) {
  static const std::vector<RuleBoard> boards = RandomBoards(200);
  std::vector<double> ms;
  int decided = 0, solvable = 0;
  for (auto _ : state) {
    ms.clear();
    decided = solvable = 0;
    for (const RuleBoard& b : boards) {
      const auto t0 = std::chrono::steady_clock::now();
      const SolveResult r = Solver::IsSolvable(b);
      ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
      decided += r.Decided() ? 1 : 0;
      solvable += r.solvable ? 1 : 0;
    }
  }
  std::sort(ms.begin(), ms.end());
  state.counters["p99_ms"] = ms[static_cast<size_t>(0.99 * (ms.size() - 1))];
  state.counters["max_ms"] = ms.back();
  state.counters["decided"] = decided;
  state.counters["solvable"] = solvable;
}
BENCHMARK(BM_RandomBoards)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// The board's no-more-moves check on 15 sticks (goal < 5 us).
void BM_HasAnyMove15(benchmark::State& state) {
  RuleBoard b;
  b.capacity = 4;
  for (int s = 0; s < 15; ++s) b.sticks.push_back({{s % 12, false}, {(s + 1) % 12, false}, {(s + 2) % 12, false}, {(s + 3) % 12, false}});
  for (auto _ : state) benchmark::DoNotOptimize(Rules::HasAnyMove(b));
}
BENCHMARK(BM_HasAnyMove15);

}  // namespace
