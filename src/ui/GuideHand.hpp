#pragma once
#include <string>

#include "engine/object.hpp"

// The pointing hand of the first-level tutorial; it follows a stick.
class GuideHand : public Component {
 public:
  int stickIndex = 0;
  float frameRate = 0;  // frames a second of its bob; 0: every step
  static GameObject* Create(GameObject* canvas, const std::string& name, int stickIndex);
  void Update() override;
};
