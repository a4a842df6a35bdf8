#pragma once
#include "engine/object.hpp"

// Draws the device's short toasts near the bottom of the screen.
class ToastView : public Component {
 public:
  bool RendersUI() const override { return true; }
  void OnRenderUI(RenderContext& ctx) override;
};
