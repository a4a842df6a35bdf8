/*
 * Measures drags and wheel steps over the area and reports them through callbacks, leaving the
 * page movement to its owner. Each frame checks both inputs against the area's interactable state:
 * a drag reports its running offset and, at the end, a direction; the wheel reports a direction
 * once enough has gathered. Losing interactability in mid-drag counts as a release.
 */
#include "shop/PageSwipe.hpp"

#include <cmath>

#include "engine/input.hpp"
#include "engine/time.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_list.hpp"
#include "engine/ui/ui_raycaster.hpp"

namespace {
bool Within(const GameObject* hit, const GameObject* owner) {
  for (const Transform* t = hit ? &hit->transform : nullptr; t; t = t->parent())
    if (t->gameObject == owner) return true;
  return false;
}
}  // namespace

void PageSwipe::Update() {
  const bool interactable = CanvasGroup::InteractableFor(gameObject);
  TrackDrag(interactable);
  TrackWheel(interactable);
}

void PageSwipe::TrackDrag(bool interactable) {
  auto* list = gameObject->GetComponent<ScrollList>();
  const bool held = list && list->IsDragging() && interactable;
  if (held) {
    const float x = Canvas::ScreenToCanvas(Input::mousePosition).x;
    if (!dragging_) {
      dragging_ = true;
      startX_ = x;
    }
    dx_ = x - startX_;
    if (onDrag) onDrag(dx_);
    return;
  }
  if (!dragging_) return;
  dragging_ = false;
  // With a swipeDistance of 110, a drag of -130 gives 1, 130 gives -1 and 60 gives 0.
  const int dir = dx_ <= -swipeDistance ? 1 : dx_ >= swipeDistance ? -1 : 0;
  dx_ = 0;
  if (onRelease) onRelease(dir);
}

void PageSwipe::TrackWheel(bool interactable) {
  const float steps = Input::mouseScrollDelta;
  if (steps == 0) return;
  auto* rt = RectTransform::Of(gameObject);
  const Vec2 p = Input::mousePosition;
  // Only when the pointer is over this area and nothing lies on top of it.
  if (!interactable || !rt || !rt->ContainsScreenPoint(p) || !Within(UIRaycaster::Pick(p), gameObject)) {
    wheel_ = 0;
    return;
  }
  wheel_ += steps;
  // Partial steps add up: 0.4 three times makes 1.2 and turns one page. Steps made during the
  // cooldown are kept.
  if (std::abs(wheel_) < 1 || Time::unscaledTime < nextWheelTime_) return;
  const int dir = wheel_ < 0 ? 1 : -1;
  wheel_ = 0;
  nextWheelTime_ = Time::unscaledTime + wheelCooldown;
  if (onWheel) onWheel(dir);
}

void PageSwipe::OnDisable() {
  // Being disabled drops the drag without calling onRelease.
  dragging_ = false;
  dx_ = wheel_ = 0;
}
