#pragma once
#include "engine/object.hpp"

// Draws the device's short toasts near the bottom of the screen.
class ToastView : public Component {
 public:
  bool RendersUI() const override { return true; }
  void OnRenderUI(RenderContext& ctx) override;
  // The band toasts sit in, in reference canvas units: clear of every button.
  float bandCenterY = 470;
  float bandWidth = 760;
  float fontSize = 36;
  Rect lastBox;  // screen pixels of the toast drawn last (layout checks); empty when none

};
