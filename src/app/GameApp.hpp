#pragma once
#include <memory>
#include <string>

#include "app/Options.hpp"
#include "engine/frame_loop.hpp"
#include "engine/platform.hpp"

// One process of the game: reads where its data and assets are, opens the
// window (or the headless surface) around the one start (Boot), and runs
// the frame loop in the window or headless.
class GameApp {
 public:
  static constexpr double kFixedStep = 0.02;  // game step everywhere (50 per second)
  // The desktop loop at rest wakes this often to check what components poll
  // (timers wake it when they are due): a still screen wakes once a second.
  static constexpr double kIdlePoll = 1;
  // A routine waiting on a condition (co_await WaitUntil) has it checked this often.
  static constexpr double kConditionPoll = 0.5;
  // Game time a stalled window loop drops beyond (no burst of catch-up steps).
  static constexpr double kMaxCatchUp = 0.25;
  static FrameLoop::Settings LoopSettings();
  static double SteadySeconds();
  // Start of the log line written when the first frame is on screen.
  static constexpr const char* kFirstPresentLog = "First frame on screen";

  explicit GameApp(Options options);
  ~GameApp();
  // Prepares everything and loads the first scene; false on a fatal error.
  bool Init();
  int Run();
  void Step();  // one fixed frame
  static constexpr int kHttpWaitMs = 3000;
  void RenderNow();
  bool SaveScreenshot(const std::string& path);
  Window* window() { return window_.get(); }
  const Options& options() const { return options_; }
  void Shutdown();

 private:
  int RunDesktop();
  int RunHeadless();
  void PumpEvents();
  Options options_;
  std::unique_ptr<Window> window_;
  std::unique_ptr<Window> shotWindow_;
  bool shutDown_ = false;
  std::string dataDir_;
};
