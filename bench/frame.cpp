// A full frame of the game scene in play: HUD up, the 14-stick, capacity-8
// board, 540 x 960, drawn by SDL's software renderer into memory.
//   BM_GameFrameUpdate: one frame update (goal < 1 ms).
//   BM_GameFrameRender: one frame render (goal < 8 ms).
#include <benchmark/benchmark.h>

#include "engine/engine.hpp"
#include "game_harness.hpp"

namespace {

int ActiveObjects() {
  int n = 0;
  for (auto& o : Engine::Objects())
    if (!o->isDestroyed() && o->activeInHierarchy()) ++n;
  return n;
}

bool StartInPlay(bench::Game& game, benchmark::State& state) {
  if (!game.ok() || !game.Goto(bench::kBigLevel)) {
    state.SkipWithError("the game did not start");
    return false;
  }
  auto* ui = UIManager::instance;
  if (!ui || (ui->uiStart && ui->uiStart->activeSelf())) {
    state.SkipWithError("the HUD is not in play");
    return false;
  }
  game.driver().Run(1.f);  // let every opening tween end
  return true;
}

void BM_GameFrameUpdate(benchmark::State& state) {
  bench::Game game({.offscreen = true});
  if (!StartInPlay(game, state)) return;
  for (auto _ : state) game.app().Step();
  state.counters["sticks"] = static_cast<double>(game.gm().sticks.size());
  state.counters["active_objects"] = ActiveObjects();
}
BENCHMARK(BM_GameFrameUpdate)->Unit(benchmark::kMicrosecond);

void BM_GameFrameRender(benchmark::State& state) {
  bench::Game game({.offscreen = true});
  if (!StartInPlay(game, state)) return;
  if (!game.app().window() || game.app().window()->Size().x != 540) {
    state.SkipWithError("no 540 x 960 off-screen surface");
    return;
  }
  game.app().RenderNow();  // first draw builds text and theme textures
  for (auto _ : state) game.app().RenderNow();
  state.counters["sticks"] = static_cast<double>(game.gm().sticks.size());
  state.counters["active_objects"] = ActiveObjects();
}
BENCHMARK(BM_GameFrameRender)->Unit(benchmark::kMillisecond);

}  // namespace
