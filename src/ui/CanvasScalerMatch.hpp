#pragma once
#include <vector>

#include "engine/math.hpp"
#include "engine/object.hpp"

class CanvasScaler;

// Tall phones match the canvas width, squarer screens (tablets) its height.
class CanvasScalerMatch : public Component {
 public:
  std::vector<CanvasScaler*> arAanvasScaler;
  static constexpr float kSquareAspect = 0.65f;

  void OnEnable() override;
  void Update() override;  // follows window resizes
  void Apply(Vec2 screen);
  // Keeps `canvas`'s own scaler matched from now on.
  static CanvasScalerMatch* Attach(GameObject* canvas);

 private:
  Vec2 applied_;
};
