#pragma once
#include "engine/math.hpp"
#include "engine/object.hpp"

class CanvasScaler;

// Canvas units <-> screen pixels for one canvas at one screen size.
// Canvas y grows downward, like the screen. The reference rectangle
// (0, 0)-(1080, 1920) is centred on the screen; when the window is wider or
// taller than the reference aspect the canvas extends on that axis, so
// `rect` may start below zero and stretching anchors follow the real edges.
struct CanvasMapping {
  float scale = 1;  // pixels per canvas unit
  Rect rect;        // the whole canvas, in canvas units

  Vec2 ToScreen(Vec2 canvas) const { return (canvas - Vec2{rect.x, rect.y}) * scale; }
  Vec2 ToCanvas(Vec2 screen) const {
    return scale > 0 ? Vec2{screen.x / scale + rect.x, screen.y / scale + rect.y} : Vec2{};
  }
  Rect ToScreen(Rect r) const {
    Vec2 p = ToScreen(Vec2{r.x, r.y});
    return {p.x, p.y, r.w * scale, r.h * scale};
  }
  Rect ToCanvas(Rect r) const {
    Vec2 p = ToCanvas(Vec2{r.x, r.y});
    return scale > 0 ? Rect{p.x, p.y, r.w / scale, r.h / scale} : Rect{};
  }
};

// Root of a UI tree. Scaling comes from a CanvasScaler on the same object
// (1080 x 1920, match width when absent). Draw order between canvases is
// GameObject::uiOrder. Enabling a canvas installs the UI event handler.
class Canvas : public Component {
 public:
  static constexpr Vec2 kReference{1080, 1920};

  void OnEnable() override;

  CanvasMapping Mapping(Vec2 screen) const;
  CanvasMapping Mapping() const;  // at Engine::ScreenSize()
  CanvasScaler* scaler() const;

  static CanvasMapping Compute(Vec2 screen, Vec2 reference, float matchWidthOrHeight);
  // The nearest canvas at or above `g`; nullptr when none.
  static Canvas* Of(const GameObject* g);
  // Mapping for `g`'s canvas; with no canvas (or g null) the first active
  // canvas's, else the default reference mapping. Used for console taps.
  static CanvasMapping MappingFor(const GameObject* g, Vec2 screen);
  static CanvasMapping MappingFor(const GameObject* g);
  // Reference canvas point -> window pixels, through the main canvas.
  static Vec2 CanvasToScreen(Vec2 canvasPoint);
  static Vec2 ScreenToCanvas(Vec2 screenPoint);
};
