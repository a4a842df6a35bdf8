#pragma once
#include "engine/object.hpp"

// Draws the device's short toasts in the look of the game's messages: from
// a band under the top buttons, moved to where they cover nothing.
class ToastView : public Component {
 public:
  bool RendersUI() const override { return true; }
  void OnRenderUI(RenderContext& ctx) override;
  // Reference canvas units.
  float bandCenterY = 470;  // where a toast is wanted, from the top
  float bandWidth = 900;    // the longest line before it shrinks
  float fontSize = 40;
  Color pillColor{0.15f, 0.16f, 0.2f, 0.88f};
  Vec2 padding{36, 18};
  Rect lastBox;  // screen pixels of the toast drawn last (layout checks); empty when none
};
