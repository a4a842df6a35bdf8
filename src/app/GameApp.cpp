/*
 * Carries one run of the game from start to exit. Init opens the data, settles on a window or a
 * headless surface and then starts the game at that surface's size; it has to succeed before Step,
 * RenderNow or SaveScreenshot, which use the window. Init may switch the headless option on, and
 * Run reads it afterwards to choose between the window loop and the scripted, autoplay or
 * screenshot run. Both ways end in Shutdown.
 */
#include "app/GameApp.hpp"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "app/Autoplay.hpp"
#include "app/Boot.hpp"
#include "app/Console.hpp"
#include "app/InterruptibleInput.hpp"
#include "engine/clock.hpp"
#include "engine/engine.hpp"
#include "engine/files.hpp"
#include "engine/frame_loop.hpp"
#include "engine/log.hpp"
#include "engine/resources.hpp"
#include "engine/scene.hpp"
#include "engine/time.hpp"
#include "platform/platform_factory.hpp"

#ifndef TINTLOOP_SOURCE_DIR
#define TINTLOOP_SOURCE_DIR ""
#endif

namespace fs = std::filesystem;

namespace {
// The kernel's start time of this process (clock ticks since boot) against now.
long MsSinceProcessStart() {
  std::ifstream stat("/proc/self/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The process name stands in parentheses and may itself hold spaces or parentheses, so fields
  // are counted from the last one.
  const auto close = text.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream rest(text.substr(close + 2));
  std::string field;
  // The text now begins at field 3. Nineteen reads skip fields 3 to 21, which leaves field 22, the
  // start time, for the next read.
  for (int i = 3; i < 22 && rest >> field; ++i) {
  }
  unsigned long long startTicks = 0;
  if (!(rest >> startTicks)) return -1;
  timespec boot{};
  clock_gettime(CLOCK_BOOTTIME, &boot);
  const double now = boot.tv_sec + boot.tv_nsec / 1e9;
  // With 100 ticks per second, a start at tick 250000 is second 2500; if now is 2500.8, the result
  // is about 800 ms.
  return static_cast<long>((now - static_cast<double>(startTicks) / sysconf(_SC_CLK_TCK)) * 1000);
}

std::string ExeDir() {
  std::error_code ec;
  auto p = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string(".") : p.parent_path().string();
}

}  // namespace

GameApp::GameApp(Options options) : options_(std::move(options)) {}

GameApp::~GameApp() { Shutdown(); }

bool GameApp::Init() {
  dataDir_ = options_.dataDir.empty() ? Files::DefaultDataDir() : options_.dataDir;
  Options data = options_;
  // The assets root that was found goes into the copy; options_ keeps the folder as it was given.
  data.assets = Resources::FindAssetsRoot(ExeDir(), TINTLOOP_SOURCE_DIR, options_.assets);
  if (!Boot::OpenData(data, dataDir_)) return false;

  bool wantDesktop = !options_.headless;
  if (wantDesktop && !DisplayAvailable()) {
    std::cout << "tintloop: no display found; running headless" << std::endl;
    wantDesktop = false;
    options_.headless = true;
  }
  std::string error;
  if (wantDesktop) window_ = CreateWindow(WindowMode::Desktop, options_.screenW, options_.screenH, &error);
  if (!window_) {
    if (wantDesktop) std::cout << "tintloop: cannot open a window (" << error << "); running headless" << std::endl;
    options_.headless = true;
    // A null window cannot give a picture, so a requested screenshot needs the off-screen kind.
    WindowMode mode = options_.screenshot.empty() ? WindowMode::Null : WindowMode::Offscreen;
    window_ = CreateWindow(mode, options_.screenW, options_.screenH, &error);
  }
  if (!window_) {
    std::cerr << "tintloop: cannot create a drawing surface: " << error << "\n";
    return false;
  }
  // Needs the window first, because the game is started with its size.
  Boot::StartGame(options_, dataDir_, window_->Size());
  Boot::LoadFirstScene(options_);
  return true;
}

void GameApp::PumpEvents() {
  for (auto& ev : window_->PollEvents()) Engine::HandleInput(ev);
}

// Input is handed over before the tick, so a press takes effect in the same step.
void GameApp::Step() {
  PumpEvents();
  // Letting the HTTP worker answer first keeps scripted runs the same on a busy machine.
  Boot::Step(kFixedStep, options_.headless, kHttpWaitMs);
}

void GameApp::RenderNow() {
  Engine::SetScreenSize(window_->Size());
  Engine::Render(window_->GetRenderer());
  window_->GetRenderer().Present();
}

bool GameApp::SaveScreenshot(const std::string& path) {
  Window* target = window_.get();
  if (target->IsHeadless() && !shotWindow_) {
    // A null window draws nothing: make an off-screen surface for the picture.
    shotWindow_ = CreateWindow(WindowMode::Offscreen, options_.screenW, options_.screenH, nullptr);
  }
  // The extra surface is kept for later pictures. If it could not be made, the main window is
  // used.
  if (shotWindow_) target = shotWindow_.get();
  if (!target) return false;
  Engine::SetScreenSize(target->Size());
  Engine::Render(target->GetRenderer());
  bool ok = target->GetRenderer().SavePng(path);
  // Puts the main window's size back, so later steps do not work with the size of the picture's
  // surface.
  Engine::SetScreenSize(window_->Size());
  if (ok) std::cout << "screenshot: " << path << std::endl;
  else Debug::LogError("Screenshot: could not write " + path);
  return ok;
}

// The result is the script's or autoplay's code; 2 means an unreadable script, and 3 a failed
// screenshot after a run that gave 0. With no task, 150 steps of 0.02 s make 3 seconds of game
// time.
int GameApp::RunHeadless() {
  int code = 0;
  if (!options_.script.empty()) {
    Console console(*this);
    if (options_.script == "-") {
      InterruptibleInput input(STDIN_FILENO);
      std::istream in(&input);
      code = console.Run(in);
    } else {
      std::ifstream file(options_.script);
      if (!file) {
        std::cerr << "tintloop: cannot read script " << options_.script << "\n";
        return 2;
      }
      code = console.Run(file);
    }
  } else if (options_.autoplay > 0) {
    code = Autoplay::Run(*this, options_.autoplay);
  }
  // The small tolerance absorbs rounding in the summed steps: at 1.9999999 a moment of 2 counts as
  // reached and no extra step runs. If a script has already gone past the moment, the picture is
  // taken at once.
  if (!options_.screenshot.empty()) {
    while (Time::time + 1e-6 < options_.at && !Engine::QuitRequested()) Step();
    if (!SaveScreenshot(options_.screenshot)) code = code ? code : 3;
  } else if (options_.script.empty() && options_.autoplay <= 0) {
    // Nothing asked for: run a few seconds so the start-up path is exercised.
    for (int i = 0; i < 150 && !Engine::QuitRequested(); ++i) Step();
  }
  return code;
}

int GameApp::RunDesktop() {
  if (options_.autoplay > 0) return Autoplay::Run(*this, options_.autoplay);
  FrameLoop loop(*window_, SteadySeconds, LoopSettings());
  loop.beforeStep = [](double dt) { Boot::BeforeTick(dt, false, 0); };
  loop.afterFirstPresent = [] {
    Debug::Log(std::string(kFirstPresentLog) + " " + std::to_string(MsSinceProcessStart()) + " ms after process start");
  };
  loop.Run();
  return 0;
}

FrameLoop::Settings GameApp::LoopSettings() {
  FrameLoop::Settings s;
  s.step = kFixedStep;
  s.idlePoll = kIdlePoll;
  s.conditionPoll = kConditionPoll;
  s.maxCatchUp = kMaxCatchUp;
  return s;
}

double GameApp::SteadySeconds() {
  // A steady clock, so setting the system time does not disturb the frame timing.
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

int GameApp::Run() {
  int code = options_.headless ? RunHeadless() : RunDesktop();
  Shutdown();
  return code;
}

void GameApp::Shutdown() {
  if (shutDown_) return;
  // Set before the work, so the destructor's call after Run does nothing. The game is released
  // before its windows, and the platform goes last.
  shutDown_ = true;
  Engine::Quit();
  Boot::EndRun();
  Boot::Release();
  shotWindow_.reset();
  window_.reset();
  PlatformShutdown();
}
