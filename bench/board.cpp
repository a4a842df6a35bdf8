// The board in the real game scene, headless, on a 14-stick, capacity-8 level.
//   BM_LevelLoad14x8: choosing + decoding + InitLevel, as a pick from the level list (goal < 1 ms).
//   BM_FrameAllHopsTweening: one frame update while every hop is tweening (goal < 1 ms).
//   BM_Move6HopRun: one move of a six-hop run, taps to the last landing; reports the frame cost.
//   BM_CheckNoMove14: the no-more-moves check on 14 full sticks, every pair looked at (goal < 5 us).
//   BM_PacedMove6/hz:N: the same move through the real frame loop on a simulated N Hz display with
//     vsync; counts the refreshes that showed no new frame while the rings flew (goal 0).
#include <benchmark/benchmark.h>

#include "rules/rules.hpp"
#include "app/Boot.hpp"
#include "engine/frame_loop.hpp"
#include "engine/interpolation.hpp"
#include "platform/headless/display_window.hpp"
#include "engine/tween.hpp"
#include "engine/time.hpp"
#include "game_harness.hpp"

namespace {

int CountHops(const GameManager& gm) {
  int n = 0;
  for (auto* s : gm.sticks) n += static_cast<int>(s->hops.size());
  return n;
}

void BM_LevelLoad14x8(benchmark::State& state) {
  bench::Game game;
  if (!game.ok() || !game.Goto(bench::kBigLevel)) {
    state.SkipWithError("the game did not start");
    return;
  }
  for (auto _ : state) {
    game.gm().LoadSelectLevel(bench::kBigLevel - 1, true);
    benchmark::ClobberMemory();
    // A frame between loads, as in play: it sweeps the routines the load ended.
    state.PauseTiming();
    game.app().Step();
    state.ResumeTiming();
  }
  auto& gm = game.gm();
  if (gm.countStick != bench::kBigSticks || gm.countHop != bench::kBigCapacity)
    state.SkipWithError("the bench level did not load as 14 x 8");
  state.counters["sticks"] = gm.countStick;
  state.counters["capacity"] = gm.countHop;
  state.counters["hops"] = CountHops(gm);
}
BENCHMARK(BM_LevelLoad14x8)->Unit(benchmark::kMicrosecond);

void BM_FrameAllHopsTweening(benchmark::State& state) {
  bench::Game game;
  if (!game.ok() || !game.Goto(bench::kBigLevel)) {
    state.SkipWithError("the game did not start");
    return;
  }
  // Every hop bobs forever, so each measured frame advances 96 live tweens.
  int hops = 0;
  for (auto* s : game.gm().sticks)
    for (auto* h : s->hops) {
      Transform& t = h->transform();
      DOLocalMoveY(t, t.localPosition.y + 0.4f, 0.8f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine);
      ++hops;
    }
  game.app().Step();
  const int tweens = Tweens::ActiveCount();
  for (auto _ : state) game.app().Step();
  if (hops < 90 || tweens < hops) state.SkipWithError("not every hop was tweening");
  state.counters["hops"] = hops;
  state.counters["tweens"] = tweens;
}
BENCHMARK(BM_FrameAllHopsTweening)->Unit(benchmark::kMicrosecond);

void BM_Move6HopRun(benchmark::State& state) {
  bench::Game game;
  if (!game.ok() || !game.Goto(bench::kRunLevel)) {
    state.SkipWithError("the game did not start");
    return;
  }
  auto& gm = game.gm();
  const int last = static_cast<int>(gm.sticks.size()) - 1;
  int from = 0, to = last;
  long frames = 0, moves = 0, carried = 0;
  double gameSeconds = 0, wallSeconds = 0;
  for (auto _ : state) {
    const int startFrame = Time::frameCount;
    const double startTime = Time::time;
    const auto wall0 = std::chrono::steady_clock::now();
    game.driver().TapStick(from);
    game.app().Step();
    game.driver().TapStick(to);
    game.app().Step();
    if (!game.Settle()) {
      state.SkipWithError("the move did not finish");
      break;
    }
    wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
    frames += Time::frameCount - startFrame;
    gameSeconds += Time::time - startTime;
    carried += static_cast<long>(gm.sticks[to]->hops.size());
    ++moves;
    std::swap(from, to);
  }
  if (moves > 0 && carried != 6 * moves) state.SkipWithError("a move did not carry six hops");
  state.counters["sticks"] = static_cast<double>(gm.sticks.size());
  if (moves > 0) {
    state.counters["frames_per_move"] = static_cast<double>(frames) / moves;
    state.counters["game_s_per_move"] = gameSeconds / moves;
    state.counters["frame_us"] = 1e6 * wallSeconds / static_cast<double>(frames);  // real time per frame of the move
  }
}
BENCHMARK(BM_Move6HopRun)->Unit(benchmark::kMillisecond);

void BM_PacedMove6(benchmark::State& state) {
  bench::Game game;
  if (!game.ok() || !game.Goto(bench::kRunLevel)) {
    state.SkipWithError("the game did not start");
    return;
  }
  const double hz = static_cast<double>(state.range(0));
  DisplayWindow window(hz, true);
  FrameLoop loop(window, [&window] { return window.now; }, GameApp::LoopSettings());
  loop.beforeStep = [](double dt) { Boot::BeforeTick(dt, false, 0); };
  auto& gm = game.gm();
  auto settled = [&gm] { return gm.isMoveDone && gm.cacheIndexTap1 < 0; };
  auto frame = [&loop, &window](double wait) {
    return loop.Frame(wait > 0 ? window.WaitEvents(wait) : window.PollEvents());
  };
  double wait = 0;
  for (int i = 0; i < 100; ++i) wait = frame(wait);
  int from = 0, to = static_cast<int>(gm.sticks.size()) - 1;
  double flight = 0, repeats = 0;
  size_t blended = 0;
  for (auto _ : state) {
    game.driver().TapStick(from);
    wait = frame(0);
    game.driver().TapStick(to);
    // Once motion is on screen, every refresh the loop lets pass without a
    // new frame while something is in flight shows the one before again.
    // (Steps where the move itself pauses, between lifting and carrying, are
    // not in flight; the first refresh of a motion shows its start.)
    const double start = window.now;
    bool shown = false;
    wait = frame(0);
    while (!settled() && window.now - start < 10) {
      const bool inFlight = loop.Moving() && shown;
      const double t0 = window.now;
      const uint64_t p0 = loop.Presents();
      wait = frame(wait);
      if (!loop.Moving()) shown = false;
      else if (loop.Presents() != p0) shown = true;
      if (inFlight) {
        const double refreshes = std::round((window.now - t0) * hz);
        repeats += std::max(0.0, refreshes - static_cast<double>(loop.Presents() - p0));
      }
      blended = std::max(blended, Interpolation::Remembered());
    }
    flight += window.now - start;
    for (int i = 0; i < 60; ++i) wait = frame(wait);
    std::swap(from, to);
  }
  if (flight <= 0) return state.SkipWithError("nothing flew");
  state.counters["repeats_per_s"] = repeats / flight;
  state.counters["refreshes_per_s"] = hz;
  state.counters["blended_objects"] = static_cast<double>(blended);
}
BENCHMARK(BM_PacedMove6)->Arg(60)->Arg(120)->ArgName("hz")->Unit(benchmark::kMillisecond);

void BM_CheckNoMove14(benchmark::State& state) {
  bench::Game game;
  if (!game.ok() || !game.Goto(bench::kFullLevel)) {
    state.SkipWithError("the game did not start");
    return;
  }
  const GameManager& gm = game.gm();
  bool none = false;
  for (auto _ : state) {
    none = gm.CheckNoMove();
    benchmark::DoNotOptimize(none);
  }
  if (!none) state.SkipWithError("the full bench board should have no move left");
  state.counters["sticks"] = static_cast<double>(gm.sticks.size());
}
BENCHMARK(BM_CheckNoMove14);

}  // namespace
