#pragma once
#include <iosfwd>
#include <string>

class GameApp;

// The automation console: one command per line, the real game underneath.
class Console {
 public:
  explicit Console(GameApp& app) : app_(app) {}
  // Runs every line of the stream; returns the process exit code.
  int Run(std::istream& in);
  // One command; false when the run must stop (quit, failed expect).
  bool Execute(const std::string& line);
  int exitCode() const { return exitCode_; }

 private:
  void Wait(float seconds);
  bool GameReady() const;
  void WaitForGame();
  static constexpr float kGameWaitSeconds = 30;
  static constexpr double kMaxWaitSeconds = 86400;              // one `wait`: a day of game time at most
  static constexpr double kMaxClockStep = 100 * 366 * 86400.0;  // one `clock +S`: a century at most
  bool TapCanvas(float x, float y);
  GameApp& app_;
  int exitCode_ = 0;
  int lineNo_ = 0;
};
