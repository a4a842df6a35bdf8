#pragma once
#include <string>

#include "engine/math.hpp"
#include "engine/object.hpp"

class RectTransform;

// The pointing hand of the first-level tutorial; it follows a stick.
class GuideHand : public Component {
 public:
  int stickIndex = 0;
  float frameRate = 0;  // frames a second of its bob; 0: every step
  static GameObject* Create(GameObject* canvas, const std::string& name, int stickIndex);
  void Update() override;

 private:
  // A stick's screen point in the layout space of the hand's parent.
  Vec2 StickInParent(const RectTransform& rt, Vec3 screen) const;
};
