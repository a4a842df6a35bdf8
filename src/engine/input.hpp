#pragma once
#include <functional>
#include <set>
#include <string>

#include "engine/math.hpp"
#include "engine/platform.hpp"

// Pointer and keyboard state for the current frame, and the UI hook that
// sees every pointer event before the world does.
class Input {
 public:
  static inline Vec2 mousePosition;
  static inline bool mouseHeld = false;
  // Wheel steps of this frame (positive = away from the user), cleared at its end.
  static inline float mouseScrollDelta = 0;
  // Returns true when the UI consumed the event.
  static inline std::function<bool(const InputEvent&)> uiHandler;
  // Sees every key and gamepad press as it arrives (keyboard and gamepad play).
  static inline std::function<bool(const InputEvent&)> keyHandler;
  // True while the player plays by keys or gamepad: set by that play, cleared
  // by the next mouse or touch press. The stick cursor and the focus ring show
  // only then.
  static inline bool navigating = false;
  static bool GetKeyDown(const std::string& key);
  static void PressKey(const std::string& key);
  static void EndFrame();

 private:
  static inline std::set<std::string> keysDown_;
};
