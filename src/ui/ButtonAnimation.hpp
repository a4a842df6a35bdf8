#pragma once
#include "engine/object.hpp"

class RectTransform;

// A button that pulses forever to draw the eye.
class ButtonAnimation : public Component {
 public:
  RectTransform* m_RectTransform = nullptr;
  float pulseScale = 0.9f;
  float halfPeriod = 0.3f;
  void Start() override;
};
