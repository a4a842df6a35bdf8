#pragma once
#include <string>
#include <vector>

class GameApp;
class GameManager;
class GameObject;
class UIManager;

// Frame stepping and player input for the autoplay.
class AutoplayDriver {
 public:
  explicit AutoplayDriver(GameApp& app) : app_(app) {}
  void Frame();
  void Run(float seconds);
  bool WaitForBoard(float timeout);
  void WaitUntilMovable(float timeout);
  void TapStick(int index);
  // A touch on the area behind the board, where no stick and no button is.
  void TapToStart();
  // Plays through everything after the last move until the next board is up.
  bool FinishLevel(GameManager& gm, float timeout);
  // Presses the first visible button of the offers the autoplay declines.
  bool DismissOffers();

 private:
  // The offer buttons of the game scene, found by name once per scene.
  void FindOffers();
  GameApp& app_;
  std::vector<GameObject*> offers_;
  const UIManager* offersOf_ = nullptr;
};
