// Solver speed over every shipped level file.
//   BM_ProveAllSolvable: all files proven solvable, one core (goal < 1 s).
//   BM_ShortestEachLevel: proven-shortest search per level; reports the median
//   and worst time and the share proven within 1 s (goal >= 95 %).
// Then 1,000 random 12 x 8 + 2 boards, and the hint and lost-cause searches
// over positions of random play on the shipped levels.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>

#include <time.h>

#include "rules/rules.hpp"
#include "levelgen/checks.hpp"
#include "levelgen/level_files.hpp"
#include "board/GameConfig.hpp"
#include "levelgen/random.hpp"
#include "solver/dfs.hpp"
#include "solver/query.hpp"
#include "solver/search_core.hpp"
#include "solver/solver.hpp"
#include "random_boards.hpp"

namespace {

namespace fs = std::filesystem;
using namespace levelgen;
using namespace solver;

// The shipped level files of these kinds, as they start.
std::vector<RuleBoard> LevelBoards(std::initializer_list<LevelKind> kinds) {
  std::vector<RuleBoard> out;
  const fs::path root = fs::path(TINTLOOP_SOURCE_DIR) / "assets";
  for (LevelKind k : kinds) {
    if (!fs::is_directory(root / KindDir(k))) continue;
    for (const LevelFile& f : ListLevelFiles(root / KindDir(k))) {
      auto text = ReadText(f.path);
      if (!text) continue;
      LevelFacts facts = CheckText(*text, f.older, f.number, f.kind);
      if (facts.decoded) out.push_back(facts.board);
    }
  }
  return out;
}

// Every shipped file, older ones too.
const std::vector<RuleBoard>& ShippedBoards() {
  static const std::vector<RuleBoard> boards =
      LevelBoards({LevelKind::Normal, LevelKind::Hard, LevelKind::Special, LevelKind::Old});
  return boards;
}

// What the game plays: normal, hard and special levels.
const std::vector<RuleBoard>& ShippedStarts() {
  static const std::vector<RuleBoard> boards = LevelBoards({LevelKind::Normal, LevelKind::Hard, LevelKind::Special});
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

const std::vector<RuleBoard>& Random1000() {
  static const std::vector<RuleBoard> boards = bench::RandomBoards(1000);
  return boards;
}

template <typename F>
double Ms(F&& f) {
  const auto t0 = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// The fastest of three runs: on a shared machine one run of a few
// milliseconds can lose its core for a while.
template <typename F>
double BestOf3(F&& f) {
  return std::min({Ms(f), Ms(f), Ms(f)});
}

// p50, p99, worst and total of per-case times, as counters.
void Spread(benchmark::State& state, std::vector<double> ms, const std::string& prefix = "") {
  double total = 0;
  for (double m : ms) total += m;
  std::sort(ms.begin(), ms.end());
  state.counters[prefix + "total_ms"] = total;
  state.counters[prefix + "p50_ms"] = ms[ms.size() / 2];
  state.counters[prefix + "p99_ms"] = ms[static_cast<size_t>(0.99 * (ms.size() - 1))];
  state.counters[prefix + "max_ms"] = ms.back();
}

// A plain depth-first search, in move order: the yardstick of the row below.
double PlainDfsMs(const RuleBoard& b) {
  return BestOf3([&] {
    detail::Context ctx(b, {});
    detail::Dfs dfs(b, ctx, detail::Dfs::Ordering::Plain);
    benchmark::DoNotOptimize(dfs.Run());
  });
}

// 1,000 random boards, one core, each time the best of three runs: can each still be won (the lost-cause
// question, the two depth-first searches raced over one set of states), and
// the level tool's IsSolvable, each beside a plain depth-first search of the
// same board. Goals: total < 0.5 s, max < 25 ms, no board > 5 ms slower than
// the plain search.
void BM_RandomBoards(benchmark::State& state) {
  const auto& boards = Random1000();
  std::vector<double> race, check, plain;
  int decided = 0, solvable = 0;
  for (auto _ : state) {
    race.clear();
    check.clear();
    plain.clear();
    decided = solvable = 0;
    for (const RuleBoard& b : boards) {
      Advice a;
      race.push_back(BestOf3([&] { a = CanStillWin(b); }));
      check.push_back(BestOf3([&] { benchmark::DoNotOptimize(Solver::IsSolvable(b)); }));
      plain.push_back(PlainDfsMs(b));
      decided += a.verdict != Verdict::Unknown ? 1 : 0;
      solvable += a.verdict == Verdict::Winnable ? 1 : 0;
    }
  }
  int over = 0, overCheck = 0;
  double worstOver = 0;
  for (size_t i = 0; i < race.size(); ++i) {
    over += race[i] > plain[i] + 5 ? 1 : 0;
    overCheck += check[i] > plain[i] + 5 ? 1 : 0;
    worstOver = std::max(worstOver, race[i] - plain[i]);
  }
  Spread(state, race);
  Spread(state, check, "is_solvable_");
  Spread(state, plain, "plain_dfs_");
  state.counters["over_plain_5ms"] = over;
  state.counters["is_solvable_over_plain_5ms"] = overCheck;
  state.counters["worst_over_plain_ms"] = worstOver;
  state.counters["decided"] = decided;
  state.counters["solvable"] = solvable;
}
BENCHMARK(BM_RandomBoards)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// Proven-shortest search (A*) on the same 1,000 boards (goal p99 < 50 ms).
void BM_ShortestRandomBoards(benchmark::State& state) {
  const auto& boards = Random1000();
  std::vector<double> ms, states;
  int proven = 0;
  for (auto _ : state) {
    ms.clear();
    states.clear();
    proven = 0;
    SolveBudget budget;
    budget.maxSeconds = 1.0;
    for (const RuleBoard& b : boards) {
      SolveResult r;
      ms.push_back(Ms([&] { r = Solver::Solve(b, budget); }));
      states.push_back(static_cast<double>(r.expanded));
      proven += r.provenShortest || r.provenUnsolvable ? 1 : 0;
    }
  }
  Spread(state, ms);
  // States are the machine-independent side of the same spread.
  std::sort(states.begin(), states.end());
  state.counters["states_p99"] = states[static_cast<size_t>(0.99 * (states.size() - 1))];
  state.counters["states_max"] = states.back();
  state.counters["decided"] = proven;
}
BENCHMARK(BM_ShortestRandomBoards)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// 10,000 positions reached by random play from every shipped normal, hard and
// special level, half of them with an added empty stick, as the hint and the
// lost-cause check meet them.
const std::vector<RuleBoard>& PlayedPositions() {
  static const std::vector<RuleBoard> positions = [] {
    const std::vector<RuleBoard>& starts = ShippedStarts();
    std::vector<RuleBoard> out;
    if (starts.empty()) return out;
    Rng rng(3030);
    while (out.size() < 10000) {
      RuleBoard b = starts[rng.Below(static_cast<int>(starts.size()))];
      if (out.size() % 2 == 1 && b.sticks.size() < 15) b.sticks.emplace_back();  // an added stick
      for (int step = 0, steps = rng.Below(30); step < steps; ++step) {
        const auto legal = Rules::LegalMoves(b);
        if (legal.empty()) break;
        const auto m = legal[rng.Below(static_cast<int>(legal.size()))];
        Rules::ApplyMove(b, m.first, m.second);
      }
      if (!Rules::IsComplete(b) && Rules::HasAnyMove(b)) out.push_back(std::move(b));
    }
    return out;
  }();
  return positions;
}

// One search per played position with the game's state budget, on one core.
void PositionRow(benchmark::State& state, Query::Kind kind, long maxStates) {
  const auto& positions = PlayedPositions();
  if (positions.empty()) {
    state.SkipWithError("no level files under assets/");
    return;
  }
  std::vector<double> ms;
  int unknown = 0, lost = 0;
  for (auto _ : state) {
    ms.clear();
    unknown = lost = 0;
    QueryLimits limits;
    limits.maxStates = maxStates;
    for (const RuleBoard& b : positions) {
      Advice a;
      ms.push_back(Ms([&] { a = kind == Query::Kind::NextMove ? ShortestNextMove(b, limits) : CanStillWin(b, limits); }));
      unknown += a.verdict == Verdict::Unknown ? 1 : 0;
      lost += a.verdict == Verdict::Lost ? 1 : 0;
    }
  }
  Spread(state, ms);
  state.counters["positions"] = static_cast<double>(positions.size());
  state.counters["unknown"] = unknown;
  state.counters["lost"] = lost;
}

// The search behind a hint (goals p99 < 50 ms, worst < 250 ms); the answer
// reaches the screen at the next game step after it (at most 20 ms more).
void BM_HintLatency(benchmark::State& state) { PositionRow(state, Query::Kind::NextMove, GameConfig{}.hintMaxStates); }
BENCHMARK(BM_HintLatency)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// The lost-cause check after a move (goal p99 < 100 ms).
void BM_LostCauseVerdict(benchmark::State& state) {
  PositionRow(state, Query::Kind::CanWin, GameConfig{}.lostCauseMaxStates);
}
BENCHMARK(BM_LostCauseVerdict)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// CPU time of this thread: what a slice costs the frame it runs in, without
// the time another process on a shared machine took the core meanwhile.
double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct SliceSpread {
  double longestCpu = 0;
  double longestWall = 0;
  long slices = 0;
  long over2ms = 0;  // by CPU time
};

// Every board's question run to its end in 2 ms slices, as the browser runs it.
void Slices(const std::vector<RuleBoard>& boards, Query::Kind kind, long maxStates, SliceSpread& out) {
  for (const RuleBoard& b : boards) {
    QueryLimits limits;
    limits.maxStates = maxStates;
    Query q(kind, b, limits);
    for (bool done = false; !done;) {
      const double cpu0 = ThreadCpuMs();
      const double wall = Ms([&] { done = q.StepFor(0.002); });
      const double cpu = ThreadCpuMs() - cpu0;
      out.longestCpu = std::max(out.longestCpu, cpu);
      out.longestWall = std::max(out.longestWall, wall);
      out.over2ms += cpu > 2.0 ? 1 : 0;
      ++out.slices;
    }
  }
}

// The browser's time slices: the longest a 2 ms slice of a search held its
// step (goal <= 2 ms), for the hint and the lost-cause searches with the
// game's budgets, over the first 100 random boards (the hardest searches:
// up to the whole budget, tables in the megabytes) and every shipped level.
void BM_SliceLength(benchmark::State& state) {
  const GameConfig config;
  const std::vector<RuleBoard> random(Random1000().begin(), Random1000().begin() + 100);
  SliceSpread all, randomHint, randomLost, shippedHint, shippedLost;
  for (auto _ : state) {
    Slices(random, Query::Kind::NextMove, config.hintMaxStates, randomHint);
    Slices(random, Query::Kind::CanWin, config.lostCauseMaxStates, randomLost);
    Slices(ShippedStarts(), Query::Kind::NextMove, config.hintMaxStates, shippedHint);
    Slices(ShippedStarts(), Query::Kind::CanWin, config.lostCauseMaxStates, shippedLost);
  }
  for (const SliceSpread* s : {&randomHint, &randomLost, &shippedHint, &shippedLost}) {
    all.longestCpu = std::max(all.longestCpu, s->longestCpu);
    all.longestWall = std::max(all.longestWall, s->longestWall);
    all.slices += s->slices;
    all.over2ms += s->over2ms;
  }
  state.counters["longest_slice_ms"] = all.longestCpu;
  state.counters["longest_slice_wall_ms"] = all.longestWall;
  state.counters["slices_over_2ms"] = static_cast<double>(all.over2ms);
  state.counters["slices"] = static_cast<double>(all.slices);
  state.counters["random_hint_ms"] = randomHint.longestCpu;
  state.counters["random_lost_cause_ms"] = randomLost.longestCpu;
  state.counters["shipped_hint_ms"] = shippedHint.longestCpu;
  state.counters["shipped_lost_cause_ms"] = shippedLost.longestCpu;
}
BENCHMARK(BM_SliceLength)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// The board's no-more-moves check on 15 sticks (goal < 5 us).
void BM_HasAnyMove15(benchmark::State& state) {
  RuleBoard b;
  b.capacity = 4;
  for (int s = 0; s < 15; ++s) b.sticks.push_back({{s % 12, false}, {(s + 1) % 12, false}, {(s + 2) % 12, false}, {(s + 3) % 12, false}});
  for (auto _ : state) benchmark::DoNotOptimize(Rules::HasAnyMove(b));
}
BENCHMARK(BM_HasAnyMove15);

}  // namespace
