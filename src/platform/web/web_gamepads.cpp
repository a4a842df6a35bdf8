/*
 * Turns the page's controller messages into engine input events. A "padon" message enters the pad
 * under its browser index, "pad" brings its whole button mask and stick position, and "padoff"
 * forgets it. Each pad keeps its last mask, so that only differences are passed on to its
 * PadPresses.
 */
#include "platform/web/web_gamepads.hpp"

#include <string>

#include "engine/input_actions.hpp"
#include "engine/log.hpp"
#include "platform/web/web_js.hpp"

const char* StandardPadButtonName(int index) {
  using namespace PadButtons;
  // The triggers, the stick clicks and the home button do nothing, as on the desktop.
  static const char* const kNames[] = {A,       B,       X,      Y,     LeftShoulder, RightShoulder,
                                       nullptr, nullptr, Back,   Start, nullptr,      nullptr,
                                       DPadUp,  DPadDown, DPadLeft, DPadRight};
  constexpr int kCount = static_cast<int>(sizeof kNames / sizeof kNames[0]);
  return index >= 0 && index < kCount ? kNames[index] : nullptr;
}

// The page gets the same two thresholds that PadPresses defines, so its stick reports come where a
// press can start or end.
WebGamepads::WebGamepads() { tl_pads_watch(PadPresses::kPressAt, PadPresses::kReleaseAt); }

bool WebGamepads::Handle(const std::string& kind, const nlohmann::json& event, std::vector<InputEvent>& out) {
  const int index = event.value("i", -1);
  if (kind == "padon") {
    const std::string name = event.value("name", "");
    // Still true, as the message was a controller's; with no entry in pads_, Changed drops
    // whatever this pad sends later.
    if (event.value("std", 0) == 0) {
      Debug::LogWarning("Game controller ignored (not in the standard layout): " + name);
      return true;
    }
    pads_[index] = Pad{};
    Debug::Log("Game controller connected: " + (name.empty() ? std::string("unnamed") : name));
    return true;
  }
  if (kind == "padoff") {
    if (pads_.erase(index)) Debug::Log("Game controller disconnected");
    return true;
  }
  if (kind == "pad") {
    Changed(index, event, out);
    return true;
  }
  return false;
}

void WebGamepads::Changed(int index, const nlohmann::json& event, std::vector<InputEvent>& out) {
  auto it = pads_.find(index);
  if (it == pads_.end()) return;
  Pad& pad = it->second;
  const unsigned buttons = event.value("b", 0u);
  for (int i = 0; i < 32; ++i) {
    const unsigned bit = 1u << i;
    // XOR leaves the bits that changed: from 0001 to 1001 only bit 3 differs, so Y alone is
    // pressed and A, still held, is not repeated.
    if ((buttons ^ pad.buttons) & bit) pad.presses.Button(StandardPadButtonName(i), (buttons & bit) != 0, out);
  }
  pad.buttons = buttons;
  pad.presses.StickX(event.value("x", 0.f), out);
  pad.presses.StickY(event.value("y", 0.f), out);
}
