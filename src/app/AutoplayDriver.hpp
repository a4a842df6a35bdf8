#pragma once

class GameApp;
class GameManager;

// Frame stepping and player input for the autoplay.
class AutoplayDriver {
 public:
  explicit AutoplayDriver(GameApp& app) : app_(app) {}
  void Frame();
  void Run(float seconds);
  bool WaitForBoard(float timeout);
  void WaitUntilMovable(float timeout);
  void TapStick(int index);
  void TapToStart();
  // Plays through everything after the last move until the next board is up.
  bool FinishLevel(GameManager& gm, float timeout);
  // Presses the first visible button of the offers the autoplay declines.
  bool DismissOffers();

 private:
  GameApp& app_;
};
