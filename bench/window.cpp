// The game in a real window, measured as a player feels it. Needs a display
// (scripts/bench.sh starts Xvfb when there is none); every row reports an
// error without one. CPU is the game process's own (this process is the
// game: CLOCK_PROCESS_CPUTIME_ID, every thread), wake-ups are the voluntary
// context switches of all its threads, both over the measured window of the
// real frame loop on the real clock.
//   BM_Motion/<scene>: a moving screen over 10 s, beside the minimal SDL
//     program (bench/minimal) presenting one 540 x 960 frame at the rate the
//     game presented, run right after it in the same run.
//   BM_Idle/<scene>: a still screen over 60 s from the moment it is reached;
//     on a playing board the in-game reward button's whole cycle (up at 15 s
//     for 10 s, again at 40 s) lies inside.
//   BM_WindowFrame<...>: one frame drawn and presented in a 540 x 960 window
//     by SDL's software renderer (goal < 6 ms).
//   BM_FirstPresent/<player>: process start to the first frame on screen.
//   BM_SessionPeakMemory: the game process's own peak memory (VmHWM) of an
//     autoplay session, 30 levels in a window and 30 / 1,000 levels headless.
// On a machine without a graphics card the game's own renderer choice is the
// software renderer: those rows say so instead of running the same path twice.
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
#include <dirent.h>
#include <fstream>
#include <functional>
#include <limits>
#include <poll.h>
#include <sstream>
#include <string>

#include "app/Boot.hpp"
#include "engine/engine.hpp"
#include "engine/frame_loop.hpp"
#include "engine/prefs.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_list.hpp"
#include "game_harness.hpp"
#include "platform/platform_factory.hpp"
#include "platform/sdl/sdl_window.hpp"
#include "sdk/consent.hpp"
#include "ui/PopupListLevel.hpp"

extern char** environ;

namespace {

constexpr double kMotionSeconds = 10;
constexpr double kIdleSeconds = 60;
constexpr double kSettleSeconds = 1.5;

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec + t.tv_nsec / 1e9;
}

// Voluntary context switches of every thread of this process: each is a
// sleep that something woke.
uint64_t Wakes() {
  uint64_t total = 0;
  DIR* d = opendir("/proc/self/task");
  if (!d) return 0;
  while (dirent* e = readdir(d)) {
    if (e->d_name[0] == '.') continue;
    std::ifstream status(std::string("/proc/self/task/") + e->d_name + "/status");
    std::string line;
    while (std::getline(status, line))
      if (line.rfind("voluntary_ctxt_switches:", 0) == 0) total += std::stoull(line.substr(24));
  }
  closedir(d);
  return total;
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

// Without a graphics card the game draws with the software renderer anyway.
bool SameAsSoftware(benchmark::State& state) {
  if (HasGpuDevice("/dev")) return false;
  state.SkipWithError("same path as the software row: no graphics card, the game's own choice is the software renderer");
  return true;
}

bool InWindow(bench::Game& game, benchmark::State& state) {
  if (!game.ok() || !game.app().window() || game.app().window()->IsHeadless()) {
    state.SkipWithError("no window (needs a display; scripts/bench.sh starts Xvfb)");
    return false;
  }
  return true;
}

// Called at every wake of the loop with the time; may add input and returns
// when it wants to be called again.
using Drive = std::function<double(double now, std::vector<InputEvent>& events)>;

struct Span {
  double seconds = 0;
  uint64_t presents = 0;
  double cpuPct = 0;
  double wakesPerSecond = 0;
  double PresentsPerSecond() const { return seconds > 0 ? presents / seconds : 0; }
};

// The real window loop for `seconds` on the real clock, as the game runs it.
Span RunLoop(FrameLoop& loop, Window& window, double seconds, const Drive& drive = {}) {
  const uint64_t presents0 = loop.Presents(), wakes0 = Wakes();
  const double cpu0 = CpuSeconds(), t0 = GameApp::SteadySeconds(), end = t0 + seconds;
  double wait = 0;
  for (double now = t0; now < end; now = GameApp::SteadySeconds()) {
    std::vector<InputEvent> added;
    const double wanted = drive ? drive(now, added) : end;
    const double until = std::min(end, wanted) - now;
    auto events = wait > 0 && until > 0 ? window.WaitEvents(std::min(wait, until)) : window.PollEvents();
    events.insert(events.end(), added.begin(), added.end());
    wait = loop.Frame(events);
  }
  Span s;
  s.seconds = GameApp::SteadySeconds() - t0;
  s.presents = loop.Presents() - presents0;
  s.cpuPct = 100 * (CpuSeconds() - cpu0) / s.seconds;
  s.wakesPerSecond = static_cast<double>(Wakes() - wakes0) / s.seconds;
  return s;
}

// Runs the loop until `done` (at most `limit` seconds); false if it never was.
bool RunUntil(FrameLoop& loop, Window& window, const std::function<bool()>& done, double limit) {
  for (double t = 0; t < limit; t += 0.1) {
    if (done()) return true;
    RunLoop(loop, window, 0.1);
  }
  return done();
}

FrameLoop MakeLoop(Window& window) {
  FrameLoop loop(window, GameApp::SteadySeconds, GameApp::LoopSettings());
  loop.beforeStep = [](double dt) { Boot::BeforeTick(dt, false, 0); };
  return loop;
}

void Report(benchmark::State& state, const Span& s, double displayHz) {
  state.counters["cpu_pct"] = s.cpuPct;
  state.counters["wakes_per_s"] = s.wakesPerSecond;
  state.counters["presents_per_s"] = s.PresentsPerSecond();
  state.counters["display_hz"] = displayHz;
  state.counters["seconds"] = s.seconds;
}

double DisplayHz(Window& w) { return w.RefreshRate() > 0 ? w.RefreshRate() : GameApp::LoopSettings().assumedRefreshRate; }

// ------------------------------------------------------------ minimal program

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

std::string ReadAll(int fd) {
  std::string all;
  char chunk[4096];
  for (ssize_t n; (n = read(fd, chunk, sizeof chunk)) > 0;) all.append(chunk, static_cast<size_t>(n));
  return all;
}

// The minimal program's CPU (% of one core) presenting at `hz` for `seconds`; < 0 if it failed.
double MinimalCpu(double hz, double seconds) {
  if (hz <= 0) return 0;
  Child c = Spawn({MINIMAL_PRESENT_EXE, "--hz", std::to_string(hz), "--seconds", std::to_string(seconds), "--settle", "1"});
  if (c.pid <= 0) return -1;
  const std::string out = ReadAll(c.out);
  close(c.out);
  int status = 0;
  waitpid(c.pid, &status, 0);
  const size_t at = out.find("cpu_pct=");
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || at == std::string::npos) return -1;
  return std::atof(out.c_str() + at + 8);
}

// ------------------------------------------------------------ moving screens

enum class Motion { TutorialStart, LevelComplete, RingMove, ListFlung };

bool ReachMotion(bench::Game& game, FrameLoop& loop, Window& w, Motion m) {
  auto* ui = UIManager::instance;
  switch (m) {
    case Motion::TutorialStart:
      return game.driver().WaitForBoard(30.f) && UIManager::instance && UIManager::instance->guideHand1 &&
             RunUntil(loop, w, [] { return UIManager::instance->guideHand1->activeInHierarchy(); }, 5);
    case Motion::LevelComplete:
      if (!game.ReadyToPlay()) return false;
      game.gm().SkipLevel();
      ui = UIManager::instance;
      return RunUntil(loop, w, [ui] { return ui->uiLevelPassed->activeInHierarchy(); }, 10);
    case Motion::RingMove:
      return game.ReadyToPlay() && static_cast<int>(game.gm().sticks.size()) == bench::kBigSticks;
    case Motion::ListFlung:
      if (!game.driver().WaitForBoard(30.f)) return false;
      UIManager::instance->popupListLevel->SetActive(true);
      return RunUntil(loop, w, [] { return UIManager::instance->popupListLevel->activeInHierarchy(); }, 2);
  }
  return false;
}

// Six rings from stick 0 to the empty last stick and back, again and again.
Drive RingMoves(bench::Game& game) {
  auto from = std::make_shared<int>(0), to = std::make_shared<int>(bench::kBigSticks - 1);
  auto phase = std::make_shared<int>(0);
  return [&game, from, to, phase](double now, std::vector<InputEvent>&) {
    auto& gm = game.gm();
    if (*phase == 0 && gm.isMoveDone && gm.cacheIndexTap1 < 0) {
      game.driver().TapStick(*from);
      *phase = 1;
    } else if (*phase == 1) {
      game.driver().TapStick(*to);
      std::swap(*from, *to);
      *phase = 0;
    }
    return now + GameApp::kFixedStep;
  };
}

// A quick drag let go over the list every 1.5 s, up and down in turn.
Drive Flings() {
  auto start = std::make_shared<double>(-1);
  auto sent = std::make_shared<int>(-1);
  auto count = std::make_shared<int>(0);
  return [start, sent, count](double now, std::vector<InputEvent>& events) {
    auto* list = UIManager::instance->popupListLevel->GetComponent<PopupListLevel>()->_recyclableScrollRect;
    const Vec2 c = RectTransform::Of(list->gameObject)->GetScreenRect().Center();
    if (*start < 0 || now - *start >= 1.5) {
      *start = now;
      *sent = -1;
      ++*count;
    }
    const float dir = *count % 2 ? -1.f : 1.f;
    const int step = static_cast<int>((now - *start) / 0.016);  // a drag event each 16 ms
    for (int k = *sent + 1; k <= std::min(step, 7); ++k) {
      InputEvent e;
      e.kind = k == 0 ? InputEvent::Kind::PointerDown : k == 7 ? InputEvent::Kind::PointerUp : InputEvent::Kind::PointerMove;
      e.pos = {c.x, c.y + dir * 40.f * static_cast<float>(k)};
      events.push_back(e);
      *sent = k;
    }
    return *sent < 7 ? now + 0.016 : *start + 1.5;
  };
}

void BM_Motion(benchmark::State& state) {
  const auto m = static_cast<Motion>(state.range(0));
  const bool software = state.range(1) == 1;
  if (!software && SameAsSoftware(state)) return;
  ChooseRenderer(software, true);
  const int levels[] = {0, 1, bench::kRunLevel - 1, 120};
  bench::Game game({.window = true, .levelsPassed = levels[state.range(0)], .music = false});
  if (!InWindow(game, state)) return;
  Window& window = *game.app().window();
  FrameLoop loop = MakeLoop(window);
  if (!ReachMotion(game, loop, window, m)) return state.SkipWithError("the screen was not reached");
  Drive drive = m == Motion::RingMove ? RingMoves(game) : m == Motion::ListFlung ? Flings() : Drive{};
  Span s;
  double minimal = -1;
  for (auto _ : state) {
    RunLoop(loop, window, m == Motion::LevelComplete ? kSettleSeconds : 0.2, drive);
    s = RunLoop(loop, window, kMotionSeconds, drive);
    minimal = MinimalCpu(s.PresentsPerSecond(), kMotionSeconds);
  }
  Report(state, s, DisplayHz(window));
  if (minimal < 0) return state.SkipWithError("the minimal program did not run");
  state.counters["minimal_cpu_pct"] = minimal;
  state.counters["vs_minimal"] = minimal > 0 ? s.cpuPct / minimal : 0;
  ChooseRenderer(false);
}
// Scenes: 0 tutorial-hand start screen, 1 level complete, 2 ring moves on the
// largest board, 3 level list flung; renderers: 0 default, 1 software.
BENCHMARK(BM_Motion)
    ->ArgsProduct({{0, 1, 2, 3}, {1, 0}})
    ->ArgNames({"scene", "software"})
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->Repetitions(1);

// ------------------------------------------------------------ still screens

enum class Idle { StartScreen, PlayingBoard, ListOverBoard, SettingsOverBoard, StartScreenMusic };

void BM_Idle(benchmark::State& state) {
  const auto idle = static_cast<Idle>(state.range(0));
  const bool software = state.range(1) == 1;
  if (!software && SameAsSoftware(state)) return;
  ChooseRenderer(software, true);
  bench::Game game({.window = true, .levelsPassed = 12, .music = idle == Idle::StartScreenMusic});
  if (!InWindow(game, state) || !game.driver().WaitForBoard(30.f)) return state.SkipWithError("no board");
  Window& window = *game.app().window();
  FrameLoop loop = MakeLoop(window);
  UIManager* ui = UIManager::instance;
  const bool playing = idle == Idle::PlayingBoard || idle == Idle::ListOverBoard || idle == Idle::SettingsOverBoard;
  if (playing && !game.ReadyToPlay()) return state.SkipWithError("not playing");
  auto buttonUp = [ui] { return ui->buttonFreeRewarded && ui->buttonFreeRewarded->activeInHierarchy(); };
  if (idle == Idle::ListOverBoard || idle == Idle::SettingsOverBoard) {
    // Opened during play once the reward button is up, as the study found it.
    if (!RunUntil(loop, window, buttonUp, 20)) return state.SkipWithError("the reward button never came up");
    if (idle == Idle::ListOverBoard)
      ui->popupListLevel->SetActive(true);
    else
      ui->ButtonSetting();
  }
  // While the button is up on a playing board: its pulse's presents a second.
  double pulseSeconds = 0;
  uint64_t pulsePresents = 0;
  auto last = std::make_shared<std::pair<double, uint64_t>>(-1, 0);
  Drive watch = [&](double now, std::vector<InputEvent>&) {
    const bool up = idle == Idle::PlayingBoard && buttonUp() && ui->freeRewarded_showing;
    if (up && last->first >= 0) {
      pulseSeconds += now - last->first;
      pulsePresents += loop.Presents() - last->second;
    }
    *last = {up ? now : -1.0, loop.Presents()};
    return std::numeric_limits<double>::infinity();
  };
  const double seconds = idle == Idle::StartScreenMusic ? 20 : kIdleSeconds;
  Span s;
  for (auto _ : state) s = RunLoop(loop, window, seconds, watch);
  Report(state, s, DisplayHz(window));
  if (pulseSeconds > 0) {
    state.counters["pulse_presents_per_s"] = static_cast<double>(pulsePresents) / pulseSeconds;
    state.counters["pulse_seconds"] = pulseSeconds;
  }
  ChooseRenderer(false);
}
// Screens: 0 start screen, 1 playing board (reward button timers running),
// 2 level list and 3 settings opened over it once the button is up, 4 the
// start screen with the music playing (20 s); renderers: 0 default, 1 software.
BENCHMARK(BM_Idle)
    ->ArgsProduct({{0, 1, 2, 3}, {1, 0}})
    ->Args({4, 1})
    ->ArgNames({"screen", "software"})
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->Repetitions(1);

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

// The game process's own high-water mark (VmHWM, kB) while it lives; 0 once
// it is gone. Not wait4's ru_maxrss: a spawned child starts from its
// parent's memory, whose high-water mark the kernel carries over.
double HighWaterMb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
  return 0;
}

// Runs the game with `args` to its end, draining its log and reading its
// high-water mark every 20 ms; the last one read is its peak (it only grows).
bool PeakOfRun(const std::vector<std::string>& args, double* peakMb) {
  Child c = Spawn(args);
  if (c.pid <= 0) return false;
  double peak = 0;
  char chunk[4096];
  for (;;) {
    pollfd p{c.out, POLLIN, 0};
    const int ready = poll(&p, 1, 20);
    peak = std::max(peak, HighWaterMb(c.pid));
    if (ready > 0 && read(c.out, chunk, sizeof chunk) <= 0) break;
  }
  close(c.out);
  int status = -1;
  waitpid(c.pid, &status, 0);
  *peakMb = peak;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Levels 30 or 1,000; 0 in a window with the software renderer, 1 headless
// (a 1,000-level session in a window would take about half an hour).
void BM_SessionPeakMemory(benchmark::State& state) {
  const int levels = static_cast<int>(state.range(0));
  const bool headless = state.range(1) == 1;
  if (!headless && !DisplayAvailable()) return state.SkipWithError("needs a display");
  setenv("SDL_RENDER_DRIVER", "software", 1);
  // The shipped levels: the bench's own replace level 43 with a board that has no move.
  const bench::fs::path dir = bench::MakeTempDir("session");
  const bench::fs::path assets = bench::fs::path(TINTLOOP_SOURCE_DIR) / "assets";
  double peak = 0;
  bool ok = false;
  for (auto _ : state) {
    std::error_code ec;
    bench::fs::remove_all(dir / "data", ec);
    auto args = GameArgs(dir / "data", assets);
    args.insert(args.end(), {"--autoplay", std::to_string(levels)});
    if (headless) args.push_back("--headless");
    ok = PeakOfRun(args, &peak);
  }
  unsetenv("SDL_RENDER_DRIVER");
  std::error_code ec;
  bench::fs::remove_all(dir, ec);
  if (!ok) return state.SkipWithError("the autoplay session failed");
  state.counters["peak_rss_mb"] = peak;
  state.counters["levels"] = levels;
}
BENCHMARK(BM_SessionPeakMemory)
    ->Args({30, 0})
    ->Args({30, 1})
    ->Args({1000, 1})
    ->ArgNames({"levels", "headless"})
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->Repetitions(1);

}  // namespace
