// Start-up of the game as a player launches it: engine, services, fonts, the
// first scene (the splash), its first update and its first frame drawn at
// 540 x 960 in SDL's software renderer. The data folder and assets tree are
// made outside the timing; process start and dynamic loading are not counted.
//   BM_StartupToFirstFrame (goal < 500 ms).
#include <benchmark/benchmark.h>

#include "game_harness.hpp"

namespace {

void BM_StartupToFirstFrame(benchmark::State& state) {
  Debug::SetQuiet(true);
  const bench::fs::path dir = bench::MakeTempDir("startup");
  if (!bench::MakeAssets(dir / "assets")) {
    state.SkipWithError("no assets");
    return;
  }
  int run = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const bench::fs::path data = dir / ("data" + std::to_string(run++));
    bench::WriteProfile(data, 10);
    Options o;
    o.headless = true;
    o.dataDir = data.string();
    o.assets = (dir / "assets").string();
    o.seed = 1;
    o.now = "2026-03-10T10:00:00";
    o.remoteConfig = "none";
    o.screenshot = (dir / "unused.png").string();  // an off-screen surface to draw the frame into
    state.ResumeTiming();

    auto app = std::make_unique<GameApp>(o);
    if (!app->Init()) {
      state.SkipWithError("Init failed");
      break;
    }
    app->Step();
    app->RenderNow();

    state.PauseTiming();
    app->Shutdown();
    app.reset();
    std::error_code ec;
    bench::fs::remove_all(data, ec);
    state.ResumeTiming();
  }
  std::error_code ec;
  bench::fs::remove_all(dir, ec);
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
