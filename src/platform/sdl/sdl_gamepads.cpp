/*
 * Turns SDL's controller events into the engine's input events. Device events open and close
 * controllers, while buttons and the left stick pass through a PadPresses kept for each
 * controller. Both maps are keyed by SDL's instance id, which stays fixed while a device is
 * connected, unlike its index.
 */
#include "platform/sdl/sdl_gamepads.hpp"

#include <string>

#include "engine/input_actions.hpp"
#include "engine/log.hpp"

const char* PadButtonName(Uint8 button) {
  using namespace PadButtons;
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return A;
    case SDL_CONTROLLER_BUTTON_B: return B;
    case SDL_CONTROLLER_BUTTON_X: return X;
    case SDL_CONTROLLER_BUTTON_Y: return Y;
    case SDL_CONTROLLER_BUTTON_BACK: return Back;
    case SDL_CONTROLLER_BUTTON_START: return Start;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return DPadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return DPadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return DPadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return DPadRight;
    // Buttons such as the guide button and the stick clicks have no name here.
    default: return nullptr;
  }
}

SdlGamepads::SdlGamepads() {
  started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!started_) Debug::LogWarning(std::string("No game controllers: ") + SDL_GetError());
}

SdlGamepads::~SdlGamepads() {
  // Controllers are closed while the subsystem they belong to still runs.
  for (auto& [id, pad] : open_) SDL_GameControllerClose(pad);
  open_.clear();
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlGamepads::Open(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (!pad) {
    Debug::LogWarning(std::string("Game controller could not be opened: ") + SDL_GetError());
    return;
  }
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
  if (open_.count(id)) {
    SDL_GameControllerClose(pad);  // announced twice; SDL counts opens
    return;
  }
  open_[id] = pad;
  const char* name = SDL_GameControllerName(pad);
  Debug::Log(std::string("Game controller connected: ") + (name ? name : "unnamed"));
}

void SdlGamepads::Close(SDL_JoystickID id) {
  auto it = open_.find(id);
  if (it == open_.end()) return;
  SDL_GameControllerClose(it->second);
  open_.erase(it);
  // A controller plugged in again gets a new id, so its old press state would never be used.
  presses_.erase(id);
  Debug::Log("Game controller disconnected");
}

void SdlGamepads::Axis(const SDL_ControllerAxisEvent& e, std::vector<InputEvent>& out) {
  // The axis runs from -32768 to 32767, so full right or down is exactly 1 and the far left or top
  // lies a hair beyond -1.
  const float value = static_cast<float>(e.value) / 32767.f;
  if (e.axis == SDL_CONTROLLER_AXIS_LEFTX) presses_[e.which].StickX(value, out);
  if (e.axis == SDL_CONTROLLER_AXIS_LEFTY) presses_[e.which].StickY(value, out);
}

bool SdlGamepads::Handle(const SDL_Event& event, std::vector<InputEvent>& out) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // `which` is a device index in this event, but an instance id in the removal, button and
      // axis events below.
      Open(event.cdevice.which);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      Close(event.cdevice.which);
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      presses_[event.cbutton.which].Button(PadButtonName(event.cbutton.button),
                                           event.type == SDL_CONTROLLERBUTTONDOWN, out);
      return true;
    // Nothing needs doing, but it is still a controller event, so the caller gets true.
    case SDL_CONTROLLERDEVICEREMAPPED:
      return true;
    case SDL_CONTROLLERAXISMOTION:
      Axis(event.caxis, out);
      return true;
    default:
      return false;
  }
}
