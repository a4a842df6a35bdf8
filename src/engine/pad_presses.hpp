#pragma once
#include <set>
#include <string>
#include <vector>

#include "engine/platform.hpp"

// What one game controller presses, whichever platform reads it: a button
// presses once on the way down (holding it does not repeat), and the left
// stick acts as the d-pad, one press each time it is pushed past kPressAt.
// It must come back inside the dead zone (kReleaseAt) to press again.
class PadPresses {
 public:
  // Of a full push (1); SDL's 16000 and 8000 of 32767.
  static constexpr float kPressAt = 16000.f / 32767.f;
  static constexpr float kReleaseAt = 8000.f / 32767.f;

  // A button of PadButtons went down or up.
  void Button(const char* name, bool down, std::vector<InputEvent>& out);
  // The left stick on one axis: -1 is full left or up, 1 full right or down.
  void StickX(float value, std::vector<InputEvent>& out);
  void StickY(float value, std::vector<InputEvent>& out);

 private:
  static int Direction(float value, int held);
  static void Stick(float value, int& held, const char* negative, const char* positive, std::vector<InputEvent>& out);

  std::set<std::string> held_;
  int x_ = 0, y_ = 0;  // -1, 0, 1: the stick's direction held
};
