// Peak memory of the game process (maximum resident set, getrusage): after
// start-up with one frame drawn, and after the autoplay has played a few levels
// through the input path with a frame drawn after each. Its own program, so
// nothing else has raised the peak before.
//   BM_PeakMemory: counters startup_rss_mb and peak_rss_mb (goal < 200 MB).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <iostream>
#include <sstream>

#include "app/Autoplay.hpp"
#include "game_harness.hpp"

namespace {

double MaxRssMb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024.0;  // Linux reports KiB
}

constexpr int kLevels = 5;

void BM_PeakMemory(benchmark::State& state) {
  double startup = 0, peak = 0;
  int code = -1;
  for (auto _ : state) {
    bench::Game game({.offscreen = true, .splash = true, .levelsPassed = 0});
    if (!game.ok()) {
      state.SkipWithError("the game did not start");
      return;
    }
    game.app().Step();
    game.app().RenderNow();
    startup = MaxRssMb();
    // The autoplay prints a line per level; keep the bench output clean.
    std::ostringstream sink;
    auto* old = std::cout.rdbuf(sink.rdbuf());
    for (int i = 0; i < kLevels; ++i) {
      code = Autoplay::Run(game.app(), 1);
      game.app().RenderNow();
      if (code != 0) break;
    }
    std::cout.rdbuf(old);
    peak = MaxRssMb();
  }
  if (code != 0) state.SkipWithError("the autoplay did not finish its levels");
  state.counters["startup_rss_mb"] = startup;
  state.counters["peak_rss_mb"] = peak;
  state.counters["levels"] = kLevels;
}
// One repetition: the peak of a process only grows, so later runs would repeat the first.
BENCHMARK(BM_PeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(1);

}  // namespace
