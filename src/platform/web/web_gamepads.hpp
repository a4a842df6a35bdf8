#pragma once
#include <map>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/pad_presses.hpp"
#include "engine/platform.hpp"

// Game controllers through the browser's Gamepad API. The page reads them
// once per animation frame while one is plugged in and reports only changes
// that can press something (tintloop_web.js); this side makes the presses,
// exactly as the desktop's controllers do. Only pads in the browser's
// standard layout are played, as SDL plays only the controllers it knows.
class WebGamepads {
 public:
  WebGamepads();
  // "padon", "padoff" and "pad" events from the page; true when `event` was one.
  bool Handle(const std::string& kind, const nlohmann::json& event, std::vector<InputEvent>& out);

 private:
  void Changed(int index, const nlohmann::json& event, std::vector<InputEvent>& out);

  struct Pad {
    PadPresses presses;
    unsigned buttons = 0;  // bit i: the standard layout's button i is held
  };
  std::map<int, Pad> pads_;  // by the browser's gamepad index
};

// The engine's name of a button of the standard layout, nullptr for others.
const char* StandardPadButtonName(int index);
