#pragma once
#include <vector>

#include "engine/math.hpp"
#include "engine/object.hpp"

class StickManager;

// The highlight that keyboard and gamepad play moves over the sticks. It is
// UI state only: a position in the on-screen order, never part of the
// profile, the undo history or the rules; a press on it is a tap on the stick.
class StickCursor : public Component {
 public:
  static inline StickCursor* instance = nullptr;
  int position = 0;  // in on-screen order
  // Editor values of its look.
  Color color{0.24f, 0.55f, 0.99f, 1};
  float innerRadius = 0.86f;  // world units, just outside the stick's base
  float outerRadius = 1.f;

  void Awake() override;
  void OnDestroy() override;

  // Shown from a key press until the next mouse or touch press.
  bool Shown() const;
  void Show();
  void Hide();
  // Left/Right: along the on-screen order, wrapping.
  void Step(int delta);
  // Up/Down: the nearest stick of the row above or below.
  void StepRow(int delta);
  void Select(int onScreenPosition);
  StickManager* Current() const;
  // The sticks as the player sees them: rows from the top of the screen,
  // each from the left.
  static std::vector<std::vector<StickManager*>> Rows();
  static std::vector<StickManager*> Order();

  bool RendersWorld() const override { return true; }
  float WorldDepth(const Camera& cam) const override;
  void OnRenderWorld(RenderContext& ctx) override;

 private:
  bool shown_ = false;
};
