// Frames while a search runs. The largest board is stepped and drawn into
// memory at a 60 Hz beat, once with the worker idle and once with shortest-
// move searches on the hardest random boards queued back to back, the game's
// threads and the worker on one core (where the two compete the most). Late
// frames are those that end after the next refresh is due.
#include <benchmark/benchmark.h>

#include <sched.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

#include "app/Boot.hpp"
#include "engine/background.hpp"
#include "game_harness.hpp"
#include "random_boards.hpp"
#include "solver/query.hpp"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kInterval = 1.0 / 60.0;
constexpr int kFrames = 300;
constexpr long kSearchStates = 2'000'000;

// Pins the calling thread to the core it runs on; threads it starts later
// (the worker, restarted below) inherit that.
void PinToOneCore() {
  cpu_set_t set;
  CPU_ZERO(&set);
  CPU_SET(sched_getcpu(), &set);
  sched_setaffinity(0, sizeof(set), &set);
}

// Keeps one search queued: each answer queues the next board's.
struct Searches {
  std::vector<RuleBoard> boards = bench::RandomBoards(40);
  size_t next = 0;
  long answered = 0;
  bool on = true;

  void StartNext() {
    if (!on) return;
    auto query = std::make_shared<solver::Query>(solver::Query::Kind::NextMove, boards[next++ % boards.size()],
                                                 solver::QueryLimits{kSearchStates, nullptr});
    Background::Start([query](double seconds) { return query->StepFor(seconds); },
                      [this] { ++answered; StartNext(); });
  }
};

void BM_FramesWhileSearching(benchmark::State& state) {
  const bool searching = state.range(0) != 0;
  bench::Game game({.offscreen = true});
  if (!game.ok() || !game.Goto(bench::kRunLevel)) return state.SkipWithError("the game did not start");
  PinToOneCore();
  Background::Shutdown();  // the worker starts again on this core
  Searches searches;
  if (searching) searches.StartNext();
  game.app().RenderNow();
  long frames = 0, late = 0;
  double worst = 0;
  for (auto _ : state) {
    auto due = Clock::now();
    for (int i = 0; i < kFrames; ++i) {
      const auto start = Clock::now();
      Boot::Step(GameApp::kFixedStep, false, 0);  // the window loop's step: it never waits for a search
      game.app().RenderNow();
      const double took = std::chrono::duration<double>(Clock::now() - start).count();
      worst = std::max(worst, took);
      due += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kInterval));
      if (Clock::now() > due) ++late;
      ++frames;
      std::this_thread::sleep_until(due);
    }
  }
  searches.on = false;
  Background::Shutdown();
  state.counters["frames"] = static_cast<double>(frames);
  state.counters["late_frames"] = static_cast<double>(late);
  state.counters["worst_frame_ms"] = 1000.0 * worst;
  state.counters["searches_answered"] = static_cast<double>(searches.answered);
  state.counters["interval_ms"] = 1000.0 * kInterval;
}
BENCHMARK(BM_FramesWhileSearching)->Arg(0)->Arg(1)->ArgName("searching")->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
