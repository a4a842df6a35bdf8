#include "platform/sdl/sdl_gamepads.hpp"

#include <string>

#include "engine/input_actions.hpp"
#include "engine/log.hpp"

namespace {
InputEvent Press(const char* name) {
  InputEvent e;
  e.kind = InputEvent::Kind::PadButton;
  e.key = name;
  return e;
}

// -1, 0 or 1 for an axis value, keeping the held direction until it is let go.
int Direction(int value, int held) {
  if (value >= SdlGamepads::kPressAt) return 1;
  if (value <= -SdlGamepads::kPressAt) return -1;
  if (held != 0 && value * held > SdlGamepads::kReleaseAt) return held;
  return 0;
}
}  // namespace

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
    default: return nullptr;
  }
}

SdlGamepads::SdlGamepads() {
  started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!started_) Debug::LogWarning(std::string("No game controllers: ") + SDL_GetError());
}

SdlGamepads::~SdlGamepads() {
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
  sticks_.erase(id);
  Debug::Log("Game controller disconnected");
}

void SdlGamepads::Axis(const SDL_ControllerAxisEvent& e, std::vector<InputEvent>& out) {
  if (e.axis != SDL_CONTROLLER_AXIS_LEFTX && e.axis != SDL_CONTROLLER_AXIS_LEFTY) return;
  Stick& s = sticks_[e.which];
  const bool horizontal = e.axis == SDL_CONTROLLER_AXIS_LEFTX;
  int& held = horizontal ? s.x : s.y;
  const int now = Direction(e.value, held);
  if (now == held) return;
  held = now;
  if (now == 0) return;
  using namespace PadButtons;
  out.push_back(Press(horizontal ? (now < 0 ? DPadLeft : DPadRight) : (now < 0 ? DPadUp : DPadDown)));
}

bool SdlGamepads::Handle(const SDL_Event& event, std::vector<InputEvent>& out) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      Open(event.cdevice.which);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      Close(event.cdevice.which);
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
      if (const char* name = PadButtonName(event.cbutton.button)) out.push_back(Press(name));
      return true;
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERDEVICEREMAPPED:
      return true;
    case SDL_CONTROLLERAXISMOTION:
      Axis(event.caxis, out);
      return true;
    default:
      return false;
  }
}
