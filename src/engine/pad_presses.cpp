/*
 * Turns button and stick readings into single press events, remembering what is held so that
 * repeated readings add nothing to out.
 */
#include "engine/pad_presses.hpp"

#include "engine/input_actions.hpp"

int PadPresses::Direction(float value, int held) {
  if (value >= kPressAt) return 1;
  if (value <= -kPressAt) return -1;
  // The product is positive only on the held side: with held 1, a value of 0.3 keeps 1, while 0.2
  // or -0.3 gives 0.
  if (held != 0 && value * static_cast<float>(held) > kReleaseAt) return held;
  return 0;
}

void PadPresses::Button(const char* name, bool down, std::vector<InputEvent>& out) {
  if (!name) return;
  if (!down) {
    held_.erase(name);
    return;
  }
  if (held_.insert(name).second) out.push_back(InputActions::PadEvent(name));
}

void PadPresses::Stick(float value, int& held, const char* negative, const char* positive,
                       std::vector<InputEvent>& out) {
  const int now = Direction(value, held);
  // A swing straight from 1 to -1 still counts as a change and presses.
  if (now == held) return;
  held = now;
  if (now != 0) out.push_back(InputActions::PadEvent(now < 0 ? negative : positive));
}

void PadPresses::StickX(float value, std::vector<InputEvent>& out) {
  Stick(value, x_, PadButtons::DPadLeft, PadButtons::DPadRight, out);
}

void PadPresses::StickY(float value, std::vector<InputEvent>& out) {
  Stick(value, y_, PadButtons::DPadUp, PadButtons::DPadDown, out);
}
