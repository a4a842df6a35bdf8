/*
 * Keeps the keys pressed during one frame; EndFrame must run after their readers.
 */
#include "engine/input.hpp"

bool Input::GetKeyDown(const std::string& key) { return keysDown_.count(key) > 0; }
void Input::PressKey(const std::string& key) { keysDown_.insert(key); }
void Input::EndFrame() {
  keysDown_.clear();
  mouseScrollDelta = 0;
}
