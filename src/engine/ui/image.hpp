#pragma once
#include <functional>
#include <optional>

#include "engine/renderer.hpp"
#include "engine/sprite_cache.hpp"
#include "engine/ui/graphic.hpp"

enum class ImageType {
  Solid,             // plain rectangle in `color`
  Rounded,           // rounded rectangle, `cornerRadius`
  Circle,            // the largest circle centred in the rect
  Ellipse,           // ellipse filling the rect
  VerticalGradient,  // `color` at the top to `gradientBottom`; rounded when cornerRadius > 0
  Sprite,            // drawn by `sprite`
};

enum class FillMethod {
  Horizontal,  // left to right
  Radial360,   // clockwise from 12 o'clock
};

// A filled shape or a procedural sprite. Sizes are canvas units; drawing
// happens at the real pixel size.
class Image : public Graphic {
 public:
  Image* AsImage() override { return this; }
  // Draws into `screenRect` (pixels); `alpha` = groups x colour alpha x tint alpha.
  using SpriteFn = std::function<void(Renderer&, Rect screenRect, float alpha)>;

  ImageType type = ImageType::Solid;
  float cornerRadius = 0;
  Color gradientBottom{1, 1, 1, 1};
  SpriteFn sprite;

  // Only the shape's body is cut by the fill; shadow and outline stay whole.
  float fillAmount = 1;
  FillMethod fillMethod = FillMethod::Horizontal;

  bool shadow = false;
  Vec2 shadowOffset{0, 8};
  Color shadowColor{0, 0, 0, 0.25f};
  float shadowBlur = 0;  // 0 = hard edge

  float outlineWidth = 0;  // drawn inside the edge
  Color outlineColor{0, 0, 0, 1};

  // Convenience setters for the common looks.
  Image& SetRounded(float radius);
  Image& SetGradient(Color top, Color bottom, float radius = 0);
  Image& SetSprite(SpriteFn fn);
  Image& SetShadow(Vec2 offset, Color c, float blur = 0);
  Image& SetOutline(float width, Color c);

  // Circles, ellipses and rounded corners take taps only where they are drawn.
  bool HitTest(Rect screenRect, Vec2 pixelScale, Vec2 p) const override;

  // The rounded bodies, shadows and outlines drawn once per look and size.
  static SpriteCache& ShapeCache();

  // The rectangle inside `screenRect` where its body covers every pixel
  // fully (clear of the rounded corners), at the group alpha `alpha`; none
  // when some of it shows through.
  std::optional<Rect> OpaqueCore(Rect screenRect, Vec2 pixelScale, float alpha = 1) const;

 protected:
  void Draw(Renderer& r, const UIDrawArgs& args) override;

 private:
  void DrawShape(Renderer& r, Rect rect, float radius, Color top, Color bottom) const;
  void DrawShadow(Renderer& r, const UIDrawArgs& args, float radius) const;
  void DrawBody(Renderer& r, const UIDrawArgs& args, float radius) const;
  void DrawOutline(Renderer& r, const UIDrawArgs& args, float radius) const;
  bool HasCorners() const { return type == ImageType::Rounded || type == ImageType::VerticalGradient; }
  // Shadow, body and outline as one picture, made once per size and colours
  // and copied at the group's alpha; false when drawn directly instead.
  bool DrawCached(Renderer& r, const UIDrawArgs& args, float radius);
  float lastW_ = -1, lastH_ = -1;      // pixel size drawn in frame sizeFrame_
  float beforeW_ = -1, beforeH_ = -1;  // and in the frame it was drawn before that
  int sizeFrame_ = -1;
};
