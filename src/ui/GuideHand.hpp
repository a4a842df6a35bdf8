#pragma once
#include <string>

#include "engine/object.hpp"

// The pointing hand of the first-level tutorial; it follows a stick.
class GuideHand : public Component {
 public:
  int stickIndex = 0;
  static GameObject* Create(GameObject* canvas, const std::string& name, int stickIndex);
  void Update() override;
};
