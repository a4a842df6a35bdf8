#pragma once
#include "engine/math.hpp"
#include "engine/object.hpp"

struct CanvasMapping;

// Common anchor setups. The first word is the vertical place, the second the
// horizontal; "Stretch" follows the parent's edges on that axis.
enum class AnchorPreset {
  TopLeft, TopCenter, TopRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  BottomLeft, BottomCenter, BottomRight,
  TopStretch, MiddleStretch, BottomStretch,  // horizontal stretch
  StretchLeft, StretchCenter, StretchRight,  // vertical stretch
  StretchAll,
};

// Layout of a UI element inside its parent's rectangle, in canvas units.
//
// Convention: y grows DOWNWARD everywhere (canvas, anchors, pivot, positions).
// anchor (0, 0) is the parent's top-left corner, (1, 1) its bottom-right;
// pivot (0.5, 0) is the middle of the element's top edge; a positive
// anchoredPosition.y moves the element down.
//
// The element's rectangle: the anchors give a reference area in the parent
// (a point when anchorMin == anchorMax); its size is that area's size plus
// sizeDelta; the pivot point sits at the anchors' pivot-weighted point plus
// anchoredPosition. The object's Transform supplies only the parent chain
// and localScale, which scales the element and its children about the pivot.
class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition;
  Vec2 sizeDelta{100, 100};
  // Extra scale for transient feedback (a held button); multiplies localScale
  // without touching it, so tweens of localScale are never disturbed.
  float feedbackScale = 1;

  // Sets anchors and the matching pivot; keeps position and size.
  void SetAnchorPreset(AnchorPreset preset, bool setPivot = true);
  // Anchors + pivot from the preset, then position and size.
  void Set(AnchorPreset preset, Vec2 position, Vec2 size);
  // Stretch on both axes with the given insets from the parent's edges.
  void SetInsets(float left, float top, float right, float bottom);

  // The unscaled rectangle in the parent's layout space (before any scale of
  // this element or its parents); what sizeDelta and the anchors produce.
  Rect LayoutRect() const;
  Vec2 Size() const;  // unscaled width and height
  // Final rectangle in canvas units, after every scale up the chain.
  Rect GetCanvasRect() const;
  // Final rectangle in screen pixels (window pixels at Engine::ScreenSize()).
  Rect GetScreenRect() const;
  Rect GetScreenRect(Vec2 screen) const;
  // The same under a mapping already worked out for this element's canvas
  // (raycasts ask many elements of one canvas at once).
  Rect ScreenRectIn(const CanvasMapping& mapping) const;
  // Canvas units to canvas units, product of the scales up the chain (this one included).
  Vec2 LossyScale() const;
  // Pixels per canvas unit of this element's content: canvas scale * LossyScale().
  Vec2 PixelScale(Vec2 screen) const;
  Vec2 PixelScale() const;
  bool ContainsScreenPoint(Vec2 screen) const;

  // The nearest RectTransform strictly above this one, or nullptr.
  RectTransform* ParentRect() const;
  // The RectTransform of `g`, added if missing.
  static RectTransform* Ensure(GameObject* g);
  static RectTransform* Of(const GameObject* g) { return g ? g->GetComponent<RectTransform>() : nullptr; }

 private:
  // p -> p * s + t, per axis; maps a layout space into canvas units.
  struct Affine {
    Vec2 s{1, 1};
    Vec2 t;
    Vec2 Apply(Vec2 p) const { return {p.x * s.x + t.x, p.y * s.y + t.y}; }
    Rect Apply(Rect r) const {
      Vec2 a = Apply(Vec2{r.x, r.y});
      return {a.x, a.y, r.w * s.x, r.h * s.y};
    }
    Affine Then(const Affine& inner) const {  // this ∘ inner
      return {{s.x * inner.s.x, s.y * inner.s.y}, {s.x * inner.t.x + t.x, s.y * inner.t.y + t.y}};
    }
  };
  struct Placed {
    Rect layout;     // in the parent's layout space
    Affine toCanvas; // parent's layout space -> canvas units
  };
  Placed Place(const Rect& canvasRect) const;
  Affine OwnScale(const Rect& layout) const;
  Rect RootRect() const;
  Rect ParentLayoutRect() const;
};
