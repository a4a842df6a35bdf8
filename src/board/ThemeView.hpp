#pragma once
#include "engine/object.hpp"

// Draws the theme shown on the board behind everything else.
class ThemeView : public Component {
 public:
  // A moving background advances in steps this long (seconds), so a board
  // where nothing else moves is drawn only that often.
  float movingStep = 0.1f;

  void Update() override;
  bool RendersWorld() const override { return true; }
  float WorldDepth(const Camera&) const override { return 1e9f; }
  bool CoversScreen() const override { return true; }
  void OnRenderWorld(RenderContext& ctx) override;
};
