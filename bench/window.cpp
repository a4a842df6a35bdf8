// The game in a real window, measured as a player feels it. Needs a display
// (scripts/bench.sh starts Xvfb when there is none); every row reports an
// error without one.
//   BM_IdleCpu/<screen>/<renderer>: % of one core over 10 s of the real frame
//     loop on a still screen (goal < 3 % software, < 5 % default renderer).
//   BM_WindowFrame<...>: one frame drawn and presented in a 540 x 960 window
//     by SDL's software renderer (goal < 6 ms).
//   BM_FirstPresent/<player>: process start to the first frame on screen.
//   BM_SessionPeakMemory: peak memory of a 30-level autoplay in a window,
//     with the game's own renderer choice, software and OpenGL; three runs
//     each, whatever REPS says, as one OpenGL run on the CPU takes minutes.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/engine.hpp"
#include "engine/frame_loop.hpp"
#include "engine/prefs.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_list.hpp"
#include "game_harness.hpp"
#include "platform/platform_factory.hpp"
#include "sdk/consent.hpp"
#include "ui/PopupListLevel.hpp"

extern char** environ;

namespace {

constexpr double kIdleSeconds = 10;
constexpr double kSettleSeconds = 1.5;

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec + t.tv_nsec / 1e9;
}

// SDL reads the driver choice when the renderer is made. The frame rows
// time the work of a frame, so present does not wait for the display there.
void ChooseRenderer(bool software, bool vsync = false) {
  if (software)
    setenv("SDL_RENDER_DRIVER", "software", 1);
  else
    unsetenv("SDL_RENDER_DRIVER");
  if (vsync)
    unsetenv("SDL_RENDER_VSYNC");
  else
    setenv("SDL_RENDER_VSYNC", "0", 1);
}

bool InWindow(bench::Game& game, benchmark::State& state) {
  if (!game.ok() || !game.app().window() || game.app().window()->IsHeadless()) {
    state.SkipWithError("no window (needs a display; scripts/bench.sh starts Xvfb)");
    return false;
  }
  return true;
}

// The real window loop for `seconds`; the presents it made.
uint64_t RunLoop(FrameLoop& loop, Window& window, double seconds) {
  const uint64_t before = loop.Presents();
  const double end = GameApp::SteadySeconds() + seconds;
  double wait = 0;
  while (GameApp::SteadySeconds() < end) {
    const double left = end - GameApp::SteadySeconds();
    auto events = wait > 0 ? window.WaitEvents(std::min(wait, left)) : window.PollEvents();
    wait = loop.Frame(events);
  }
  return loop.Presents() - before;
}

enum class Screen { Start, Board, Popup };

bool ReachScreen(bench::Game& game, Screen screen) {
  if (!game.driver().WaitForBoard(30.f)) return false;
  if (screen == Screen::Start) return UIManager::instance && UIManager::instance->uiStart->activeSelf();
  if (!game.ReadyToPlay()) return false;
  if (screen == Screen::Popup) UIManager::instance->popupListLevel->SetActive(true);
  return true;
}

void BM_IdleCpu(benchmark::State& state) {
  const auto screen = static_cast<Screen>(state.range(0));
  const bool software = state.range(1) == 1;
  ChooseRenderer(software, true);
  bench::Game game({.window = true, .levelsPassed = 12});
  if (!InWindow(game, state)) return;
  if (!ReachScreen(game, screen)) {
    state.SkipWithError("the screen was not reached");
    return;
  }
  Window& window = *game.app().window();
  FrameLoop loop(window, GameApp::SteadySeconds, GameApp::LoopSettings());
  double pct = 0;
  uint64_t frames = 0;
  for (auto _ : state) {
    RunLoop(loop, window, kSettleSeconds);
    const double cpu0 = CpuSeconds(), wall0 = GameApp::SteadySeconds();
    frames = RunLoop(loop, window, kIdleSeconds);
    pct = 100 * (CpuSeconds() - cpu0) / (GameApp::SteadySeconds() - wall0);
  }
  state.counters["cpu_pct"] = pct;
  state.counters["frames"] = static_cast<double>(frames);
  ChooseRenderer(false);
}
// Screens: 0 start, 1 still board, 2 level list open; renderers: 0 default, 1 software.
BENCHMARK(BM_IdleCpu)
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->ArgNames({"screen", "software"})
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->Repetitions(3);

// One frame in full: drawn whether or not it changed, then presented.
void DrawAndPresent(bench::Game& game) {
  Window& w = *game.app().window();
  Engine::SetScreenSize(w.Size());
  Engine::RequestRedraw();
  Engine::DrawIfChanged(w.GetRenderer());
  w.GetRenderer().Present();
}

void BM_WindowFrameStillBoard(benchmark::State& state) {
  ChooseRenderer(true);
  bench::Game game({.window = true});
  if (!InWindow(game, state) || !game.Goto(bench::kBigLevel)) return state.SkipWithError("no board");
  game.driver().Run(1.f);
  DrawAndPresent(game);
  for (auto _ : state) DrawAndPresent(game);
}
BENCHMARK(BM_WindowFrameStillBoard)->Unit(benchmark::kMillisecond);

// Six hops from stick 0 to the empty stick 13 and back, every frame of the
// move stepped, drawn and presented; frame_ms is the mean frame.
void BM_WindowFrameMove6(benchmark::State& state) {
  ChooseRenderer(true);
  // The profile's current level is the bench's run board.
  bench::Game game({.window = true, .levelsPassed = bench::kRunLevel - 1});
  if (!InWindow(game, state) || !game.ReadyToPlay()) return state.SkipWithError("no board");
  game.driver().Run(1.f);
  auto& gm = game.gm();
  if (static_cast<int>(gm.sticks.size()) != bench::kBigSticks) return state.SkipWithError("not the 14-stick run board");
  int from = 0, to = static_cast<int>(gm.sticks.size()) - 1;
  long frames = 0;
  double wall = 0;
  auto frame = [&] {
    game.app().Step();
    DrawAndPresent(game);
    ++frames;
  };
  for (auto _ : state) {
    const double t0 = GameApp::SteadySeconds();
    game.driver().TapStick(from);
    frame();
    game.driver().TapStick(to);
    frame();
    for (int i = 0; i < 250 && !(gm.isMoveDone && gm.cacheIndexTap1 < 0); ++i) frame();
    wall += GameApp::SteadySeconds() - t0;
    if (gm.sticks[to]->hops.size() != 6) {
      std::fprintf(stderr, "to=%d has %zu, from has %zu\n", to, gm.sticks[to]->hops.size(), gm.sticks[from]->hops.size());
      return state.SkipWithError("the move did not carry six hops");
    }
    std::swap(from, to);
  }
  if (frames > 0) state.counters["frame_ms"] = 1000 * wall / static_cast<double>(frames);
  state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_WindowFrameMove6)->Unit(benchmark::kMillisecond);

bool OpenList(bench::Game& game) {
  UIManager::instance->popupListLevel->SetActive(true);
  game.driver().Run(0.5f);
  return UIManager::instance->popupListLevel->activeInHierarchy();
}

void BM_WindowFrameLevelList(benchmark::State& state) {
  ChooseRenderer(true);
  bench::Game game({.window = true, .levelsPassed = 120});
  if (!InWindow(game, state) || !game.driver().WaitForBoard(30.f) || !OpenList(game))
    return state.SkipWithError("no level list");
  DrawAndPresent(game);  // the first open makes the cells' pictures
  for (auto _ : state) {
    game.app().Step();
    DrawAndPresent(game);
  }
}
BENCHMARK(BM_WindowFrameLevelList)->Unit(benchmark::kMillisecond);

// A wheel step over the list every frame, turning at either end.
void BM_WindowFrameLevelListScroll(benchmark::State& state) {
  ChooseRenderer(true);
  bench::Game game({.window = true, .levelsPassed = 120});
  if (!InWindow(game, state) || !game.driver().WaitForBoard(30.f) || !OpenList(game))
    return state.SkipWithError("no level list");
  auto* list = UIManager::instance->popupListLevel->GetComponent<PopupListLevel>()->_recyclableScrollRect;
  const Rect area = RectTransform::Of(list->gameObject)->GetScreenRect();
  InputEvent wheel;
  wheel.kind = InputEvent::Kind::Wheel;
  wheel.pos = area.Center();
  int frame = 0;
  for (auto _ : state) {
    wheel.wheel = (frame++ / 120) % 2 == 0 ? -1.f : 1.f;
    Engine::HandleInput(wheel);
    game.app().Step();
    DrawAndPresent(game);
  }
}
BENCHMARK(BM_WindowFrameLevelListScroll)->Unit(benchmark::kMillisecond);

void BM_WindowFrameShop(benchmark::State& state) {
  ChooseRenderer(true);
  bench::Game game({.window = true});
  if (!InWindow(game, state) || !game.ReadyToPlay()) return state.SkipWithError("no board");
  UIManager::instance->popupShop->SetActive(true);
  game.driver().Run(0.5f);
  DrawAndPresent(game);
  for (auto _ : state) {
    game.app().Step();
    DrawAndPresent(game);
  }
}
BENCHMARK(BM_WindowFrameShop)->Unit(benchmark::kMillisecond);

// ------------------------------------------------------------ whole process

struct Child {
  pid_t pid = -1;
  int out = -1;  // read end of its stderr
};

Child Spawn(const std::vector<std::string>& args) {
  int fds[2];
  Child c;
  if (pipe(fds) != 0) return c;
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, fds[1], 2);
  posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclose(&fa, fds[0]);
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  if (posix_spawn(&c.pid, argv[0], &fa, nullptr, argv.data(), environ) != 0) c.pid = -1;
  posix_spawn_file_actions_destroy(&fa);
  close(fds[1]);
  c.out = fds[0];
  return c;
}

// Reads the child's log until a line holds `marker`; false at its end.
bool ReadUntil(int fd, const std::string& marker) {
  std::string buf;
  char chunk[4096];
  for (;;) {
    const ssize_t n = read(fd, chunk, sizeof chunk);
    if (n <= 0) return false;
    buf.append(chunk, static_cast<size_t>(n));
    if (buf.find(marker) != std::string::npos) return true;
    if (buf.size() > (1 << 20)) buf.erase(0, buf.size() - 4096);
  }
}

std::vector<std::string> GameArgs(const bench::fs::path& data, const bench::fs::path& assets) {
  return {TINTLOOP_EXE, "--data-dir", data.string(), "--assets", assets.string(), "--remote-config", "none",
          "--seed", "1"};
}

void SeedReturningPlayer(const bench::fs::path& data) {
  bench::WriteProfile(data, 12);
  PlayerPrefs::Open(data.string());
  PlayerPrefs::SetString(sdk::LocalConsent::kDecisionKey, "granted");
  PlayerPrefs::SetInt("FIRSTOPEN", 1);
  PlayerPrefs::Close();
}

void BM_FirstPresent(benchmark::State& state) {
  const bool returning = state.range(0) == 1;
  if (!DisplayAvailable()) return state.SkipWithError("needs a display");
  const bench::fs::path dir = bench::MakeTempDir("first");
  bench::MakeAssets(dir / "assets");
  int run = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const bench::fs::path data = dir / ("data" + std::to_string(run++));
    bench::fs::create_directories(data);
    if (returning) SeedReturningPlayer(data);
    state.ResumeTiming();
    Child c = Spawn(GameArgs(data, dir / "assets"));
    const bool seen = c.pid > 0 && ReadUntil(c.out, GameApp::kFirstPresentLog);
    state.PauseTiming();
    if (c.pid > 0) {
      kill(c.pid, SIGTERM);
      waitpid(c.pid, nullptr, 0);
    }
    if (c.out >= 0) close(c.out);
    if (!seen) {
      state.SkipWithError("the game showed no frame");
      break;
    }
    state.ResumeTiming();
  }
  std::error_code ec;
  bench::fs::remove_all(dir, ec);
}
BENCHMARK(BM_FirstPresent)->Arg(0)->Arg(1)->ArgName("returning")->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// Renderers: 0 the game's own choice, 1 software, 2 OpenGL (on a machine
// without a graphics card that is Mesa's llvmpipe, which the game avoids).
void BM_SessionPeakMemory(benchmark::State& state) {
  if (!DisplayAvailable()) return state.SkipWithError("needs a display");
  const char* kDrivers[] = {nullptr, "software", "opengl"};
  const char* driver = kDrivers[state.range(0)];
  if (driver)
    setenv("SDL_RENDER_DRIVER", driver, 1);
  else
    unsetenv("SDL_RENDER_DRIVER");
  const bench::fs::path dir = bench::MakeTempDir("session");
  bench::MakeAssets(dir / "assets");
  double peak = 0;
  int status = -1;
  for (auto _ : state) {
    auto args = GameArgs(dir / "data", dir / "assets");
    args.insert(args.end(), {"--autoplay", "30"});
    Child c = Spawn(args);
    if (c.pid <= 0) break;
    // Drain its log so it never blocks on a full pipe.
    char chunk[4096];
    while (read(c.out, chunk, sizeof chunk) > 0) {
    }
    close(c.out);
    rusage u{};
    wait4(c.pid, &status, 0, &u);
    peak = static_cast<double>(u.ru_maxrss) / 1024.0;
  }
  unsetenv("SDL_RENDER_DRIVER");
  std::error_code ec;
  bench::fs::remove_all(dir, ec);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return state.SkipWithError("the autoplay session failed");
  state.counters["peak_rss_mb"] = peak;
  state.counters["levels"] = 30;
}
BENCHMARK(BM_SessionPeakMemory)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->ArgName("renderer")
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->Repetitions(3);

}  // namespace
