#pragma once
#include "engine/object.hpp"

// The cap that closes a finished stick, drawn in the stick's colour.
class StickLid : public Component {
 public:
  Color color{1, 1, 1, 1};
  bool RendersWorld() const override { return true; }
  void OnRenderWorld(RenderContext& ctx) override;
  float WorldDepth(const Camera& cam) const override;
};
