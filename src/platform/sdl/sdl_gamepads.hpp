#pragma once
#include <SDL2/SDL.h>

#include <map>
#include <vector>

#include "engine/pad_presses.hpp"
#include "engine/platform.hpp"

// Game controllers through SDL's game-controller API: opened as they are
// plugged in (SDL announces the ones present at start the same way), closed
// as they go. Their buttons and left stick press as PadPresses says.
class SdlGamepads {
 public:
  SdlGamepads();
  ~SdlGamepads();
  SdlGamepads(const SdlGamepads&) = delete;
  SdlGamepads& operator=(const SdlGamepads&) = delete;

  // True when `event` is a game-controller event (its presses go to `out`).
  bool Handle(const SDL_Event& event, std::vector<InputEvent>& out);
  int Count() const { return static_cast<int>(open_.size()); }

 private:
  void Open(int deviceIndex);
  void Close(SDL_JoystickID id);
  void Axis(const SDL_ControllerAxisEvent& e, std::vector<InputEvent>& out);

  bool started_ = false;
  std::map<SDL_JoystickID, SDL_GameController*> open_;
  std::map<SDL_JoystickID, PadPresses> presses_;
};

// The engine's name of an SDL game-controller button, nullptr for others.
const char* PadButtonName(Uint8 button);
