#pragma once
#include "engine/object.hpp"

// Draws the theme shown on the board behind everything else.
class ThemeView : public Component {
 public:
  bool RendersWorld() const override { return true; }
  float WorldDepth(const Camera&) const override { return 1e9f; }
  void OnRenderWorld(RenderContext& ctx) override;
};
