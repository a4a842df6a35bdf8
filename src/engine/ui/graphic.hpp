#pragma once
#include <optional>

#include "engine/math.hpp"
#include "engine/object.hpp"

class Image;
class Renderer;
class RectTransform;

// What a graphic needs to draw itself this frame, all in output pixels.
struct UIDrawArgs {
  Rect rect;                  // final screen rectangle
  Vec2 pixelScale{1, 1};      // pixels per canvas unit of this element
  float alpha = 1;            // CanvasGroup alphas above, times tint alpha
  std::optional<Rect> clip;   // scroll viewports above, when any
  float Px(float canvasUnits) const { return canvasUnits * std::min(pixelScale.x, pixelScale.y); }
};

// Base of the drawn UI elements (Image, Text): colour, raycast flag, and the
// shared drawing path (rect, group alpha, clipping, culling).
class Graphic : public Component {
 public:
  Color color{1, 1, 1, 1};
  bool raycastTarget = true;
  // Multiplied into the colour; Button drives it for press/disabled states.
  Color tint{1, 1, 1, 1};

  void Awake() override;
  bool RendersUI() const override { return true; }
  void OnRenderUI(RenderContext& ctx) final;

  RectTransform* rectTransform() const;
  // Whether screen point `p` lies on the drawn shape inside `screenRect`;
  // `pixelScale`: pixels per canvas unit. Taps count only there, never
  // outside `screenRect` (raycasts ask only for points inside it).
  virtual bool HitTest(Rect screenRect, Vec2 pixelScale, Vec2 p) const { return screenRect.Contains(p); }
  // This graphic as an Image, or nullptr: buttons ask every frame, without a cast.
  virtual Image* AsImage() { return nullptr; }
  // `c` with tint applied and alpha multiplied by `alpha`.
  Color Final(Color c, float alpha) const;

 protected:
  virtual void Draw(Renderer& r, const UIDrawArgs& args) = 0;
};
