#pragma once
#include "engine/object.hpp"

// The cap that closes a finished stick, drawn in the stick's colour. The
// transform follows the closing tween; the cap is drawn `restLift` above it,
// which is where the top ring's face lies once the lid has fallen.
class StickLid : public Component {
 public:
  Color color{1, 1, 1, 1};
  float restLift = 0;       // world units from the transform to the cap's bottom
  float capHeight = 0.13f;  // world height of the cap's side
  float radius = 0.66f;     // world radius at resting scale, just over a ring's
  bool RendersWorld() const override { return true; }
  void OnRenderWorld(RenderContext& ctx) override;
  float WorldDepth(const Camera& cam) const override;
};
