#pragma once
#include <functional>

#include "engine/object.hpp"

// Turns drags and the mouse wheel over an area into page turns. The area also
// carries a ScrollList: it clips the sliding pages and turns a drag into a
// non-tap, so a swipe that starts on a cell never buys or selects it.
class PageSwipe : public Component {
 public:
  float swipeDistance = 110;  // canvas units of horizontal drag that turn a page
  float wheelCooldown = 0.25f;  // real seconds between wheel page turns

  // Horizontal drag since it began, canvas units (negative = toward the left).
  std::function<void(float dx)> onDrag;
  // dir +1: to the next page (dragged left), -1: to the previous, 0: stay.
  std::function<void(int dir)> onRelease;
  std::function<void(int dir)> onWheel;  // wheel toward the user turns to the next page

  bool IsDragging() const { return dragging_; }
  void Update() override;
  void OnDisable() override;

 private:
  void TrackDrag(bool interactable);
  void TrackWheel(bool interactable);
  bool dragging_ = false;
  float startX_ = 0;
  float dx_ = 0;
  float wheel_ = 0;
  float nextWheelTime_ = 0;
};
