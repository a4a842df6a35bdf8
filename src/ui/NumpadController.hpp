#pragma once
#include <string>

#include "engine/object.hpp"

// One key of the cheat keypad; it types the name of its own object.
class NumpadController : public Component {
 public:
  std::string value;

  void Start() override;
  void OnClick();
};
