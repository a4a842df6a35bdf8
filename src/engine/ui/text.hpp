#pragma once
#include <string>
#include <vector>

#include "engine/renderer.hpp"
#include "engine/ui/graphic.hpp"

// A UTF-8 label. Lines break at '\n' and, with wordWrap, at spaces to fit the
// rect's width; the block is centred vertically in the rect. Sizes are
// canvas units; the font is rendered at the real pixel size.
class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }

  std::string text;
  float fontSize = 36;
  bool bold = false;
  TextAlign alignment = TextAlign::Center;
  Color outlineColor{0, 0, 0, 0};  // alpha 0 = none
  float outlineWidth = 0;          // canvas units
  bool wordWrap = true;
  // Shrinks the font (down to minFontSize) until every line fits the rect.
  bool autoShrink = false;
  float minFontSize = 14;
  float lineSpacing = 1.15f;  // line height in font sizes

  // The platform's floor for legible text, in pixels (0: none). A label
  // whose size on this screen comes out smaller is drawn at the floor; the
  // element's own scale (a popup growing in) still scales it.
  static inline float minLegiblePx = 0;
  // A rounded pill behind the lines (alpha 0 = none), `backdropPadding`
  // canvas units around their ink; it fades with the text's own colour.
  Color backdropColor{0, 0, 0, 0};
  Vec2 backdropPadding{0, 0};

  Text& Set(const std::string& s) {
    text = s;
    return *this;
  }

  // The lines and pixel size the last draw used (tests, layout checks).
  const std::vector<std::string>& LastLines() const { return cache_.lines; }
  float LastPixelSize() const { return cache_.pixelSize; }

  // Breaks `text` into lines no wider than `maxWidth` pixels at `style`
  // (a word longer than the width keeps a line to itself).
  static std::vector<std::string> Wrap(Renderer& r, const std::string& text, const TextStyle& style, float maxWidth,
                                       bool wrap);

 protected:
  void Draw(Renderer& r, const UIDrawArgs& args) override;

 private:
  struct Layout {
    std::string text;
    float basePx = 0, width = 0, height = 0;
    bool bold = false, wrap = false, shrink = false;
    float minPx = 0, spacing = 0;
    std::vector<std::string> lines;
    float pixelSize = 0;
  };
  const Layout& LayoutFor(Renderer& r, float basePx, float minPx, const Rect& rect);
  void DrawBackdrop(Renderer& r, const TextStyle& style, const Layout& layout, float x, float centreY, float inkHeight,
                    float scale);
  Layout cache_;
};
