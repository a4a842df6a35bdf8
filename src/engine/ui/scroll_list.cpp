/*
 * Shows a long list through a small pool of cells under a content object that moves with the
 * scroll offset. Pointer, wheel and setter calls change offset_ or velocity_; Layout then clamps
 * the offset, shifts the content, frees slots outside the row window, gives them to items that
 * entered it, and places or hides the cells. Update turns drag movement into velocity, coasts on
 * it after release and runs Layout each frame. Layout does nothing until Awake has made content_.
 */
#include "engine/ui/scroll_list.hpp"

#include <algorithm>
#include <cmath>

#include "engine/engine.hpp"
#include "engine/interpolation.hpp"
#include "engine/log.hpp"
#include "engine/time.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_raycaster.hpp"

void ScrollList::Awake() {
  RectTransform::Ensure(gameObject);
  content_ = GameObject::Create("Content", gameObject);
  auto* rt = content_->AddComponent<RectTransform>();
  rt->SetAnchorPreset(AnchorPreset::TopStretch);
  rt->sizeDelta = {0, 0};
}

void ScrollList::Start() { Layout(); }

int ScrollList::Rows() const {
  const int cols = std::max(1, columns);
  // Rounds up so a part-filled last row counts: 10 items in 3 columns give (10 + 2) / 3 = 4 rows.
  return itemCount <= 0 ? 0 : (itemCount + cols - 1) / cols;
}

float ScrollList::ContentHeight() const {
  const int rows = Rows();
  // Spacing lies only between rows: 4 rows of 100 with spacing 10 and padding 20 at both ends give
  // 40 + 400 + 30 = 470.
  return paddingTop + paddingBottom + rows * cellHeight + std::max(0, rows - 1) * spacing.y;
}

float ScrollList::MaxOffset() const {
  const RectTransform* rt = RectTransform::Of(gameObject);
  const float view = rt ? rt->Size().y : 0;
  return std::max(0.f, ContentHeight() - view);
}

void ScrollList::SetItemCount(int n) {
  itemCount = std::max(0, n);
  Layout(true);
}

void ScrollList::Refresh() { Layout(true); }

// Stores the raw value and leaves the clamp to Layout, so callers may overshoot either end.
// Zeroing the velocity stops a coast from carrying on from the new place.
void ScrollList::SetScrollOffset(float offset) {
  offset_ = offset;
  velocity_ = 0;
  Layout();
}

float ScrollList::NormalizedPosition() const {
  const float max = MaxOffset();
  return max > 0 ? offset_ / max : 0.f;
}

void ScrollList::SetNormalizedPosition(float t) { SetScrollOffset(std::clamp(t, 0.f, 1.f) * MaxOffset()); }

void ScrollList::ScrollTo(int index) {
  const int cols = std::max(1, columns);
  const int row = std::clamp(index, 0, std::max(0, itemCount - 1)) / cols;
  // With 3 columns, index 7 is in row 2; cellHeight 100, spacing 10 and paddingTop 20 give 20 + 2
  // * 110 = 240.
  SetScrollOffset(paddingTop + row * (cellHeight + spacing.y));
}

GameObject* ScrollList::CellFor(int index) const {
  // Free slots hold index -1, so without the sign test a query for -1 would return an unused cell.
  for (auto& s : slots_)
    if (s.index == index && index >= 0) return s.cell;
  return nullptr;
}

int ScrollList::IndexOf(const GameObject* cell) const {
  for (auto& s : slots_)
    if (s.cell == cell) return s.index;
  return -1;
}

// Prefers a free slot over building a cell. The pointer leads into slots_, so it is good only
// until the vector next grows or is pruned.
ScrollList::Slot* ScrollList::TakeFreeSlot() {
  for (auto& s : slots_)
    if (s.index < 0) return &s;
  if (!createCell) return nullptr;
  GameObject* cell = createCell(content_);
  if (!cell) {
    Debug::LogError("ScrollList " + gameObject->name + ": createCell returned no cell");
    return nullptr;
  }
  ++created_;
  if (cell->transform.parent() != &content_->transform) cell->transform.SetParent(&content_->transform);
  RectTransform::Ensure(cell);
  slots_.push_back({cell, -1});
  return &slots_.back();
}

void ScrollList::PlaceCell(GameObject* cell, int index, float cellWidth) const {
  const int cols = std::max(1, columns);
  auto* rt = RectTransform::Ensure(cell);
  rt->anchorMin = rt->anchorMax = {0, 0};
  rt->pivot = {0, 0};
  rt->sizeDelta = {cellWidth, cellHeight};
  rt->anchoredPosition = {paddingLeft + (index % cols) * (cellWidth + spacing.x),
                          paddingTop + (index / cols) * (cellHeight + spacing.y)};
}

void ScrollList::Layout(bool refillAll) {
  if (!content_) return;
  RectTransform* rt = RectTransform::Of(gameObject);
  if (!rt) return;
  itemCount = std::max(0, itemCount);
  // A new count may mean different items behind the same indices, so cells already on show are
  // refilled too.
  if (itemCount != laidOutCount_) refillAll = true;
  laidOutCount_ = itemCount;
  slots_.erase(std::remove_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.cell->isDestroyed(); }),
               slots_.end());

  const Vec2 view = rt->Size();
  const int cols = std::max(1, columns);
  // Kept at 1 or more because the row window below divides by it.
  const float pitch = std::max(1.f, cellHeight + spacing.y);
  offset_ = std::clamp(offset_, 0.f, MaxOffset());
  auto* crt = RectTransform::Ensure(content_);
  crt->anchoredPosition = {0, -offset_};
  crt->sizeDelta = {0, ContentHeight()};

  // Rows in view, plus one row of margin on each side.
  const int rows = Rows();
  // With pitch 100, no padding, offset 250 and a view of 300, rows 2 to 5 are in view: firstRow is
  // 2 - 1 = 1, lastInView is 6 - 1 = 5 and lastRow is 6.
  const int firstRow = std::max(0, static_cast<int>(std::floor((offset_ - paddingTop) / pitch)) - 1);
  const int lastInView = static_cast<int>(std::ceil((offset_ + view.y - paddingTop) / pitch)) - 1;
  const int lastRow = std::min(rows - 1, lastInView + 1);
  const int first = firstRow * cols;
  const int end = lastRow < firstRow ? first : std::min(itemCount, (lastRow + 1) * cols);

  // Slots must be freed before the fill loop, or entering items would build new cells instead of
  // reusing these.
  for (auto& s : slots_)
    if (s.index < first || s.index >= end) s.index = -1;
  const float cellWidth = std::max(0.f, (view.x - paddingLeft - paddingRight - (cols - 1) * spacing.x) / cols);
  for (int i = first; i < end; ++i) {
    const bool shown = CellFor(i) != nullptr;
    if (shown && !refillAll) continue;
    if (!shown) {
      Slot* s = TakeFreeSlot();
      if (!s) break;
      s->index = i;
      Interpolation::Teleport(s->cell);  // a cell handed to another row jumps there
    }
    GameObject* cell = CellFor(i);
    if (!cell->activeSelf()) cell->SetActive(true);
    if (fillCell) fillCell(cell, i);
  }
  // Hiding waits until reuse is settled, so a cell that changes items in this pass is not switched
  // off and on again.
  for (auto& s : slots_) {
    if (s.index < 0) {
      if (s.cell->activeSelf()) s.cell->SetActive(false);
    } else {
      PlaceCell(s.cell, s.index, cellWidth);
    }
  }
}

void ScrollList::Update() {
  const float dt = Time::unscaledDeltaTime;
  if (dt > 0) {
    if (dragging_) {
      // Blends in this frame's speed, fully once dt reaches 0.1 s. A finger resting before release
      // adds zero movement, so the speed fades and the list is not flung.
      velocity_ = Lerp(velocity_, dragMoved_ / dt, std::min(1.f, dt * 10));
      dragMoved_ = 0;
    } else if (inertia && velocity_ != 0 && !held_) {
      // The power of dt makes the decay independent of frame rate: at 0.135, a speed of 1000 falls
      // to 135 after one second.
      velocity_ *= std::pow(std::clamp(decelerationRate, 0.f, 1.f), dt);
      if (std::abs(velocity_) < 1) velocity_ = 0;
      const float before = offset_;
      offset_ += velocity_ * dt;
      const float max = MaxOffset();
      if (offset_ <= 0 || offset_ >= max) velocity_ = 0;
      // A step too small to change the float offset also ends the coast.
      if (offset_ == before) velocity_ = 0;
    }
  }
  if (velocity_ != 0) Engine::KeepAwake();  // coasting
  Layout();
}

void ScrollList::PointerDown(Vec2 screen) {
  held_ = true;
  dragging_ = false;
  velocity_ = 0;  // a touch catches a coasting list
  dragMoved_ = 0;
  pressPos_ = lastPos_ = screen;
}

void ScrollList::PointerMove(Vec2 screen) {
  if (!held_) return;
  const RectTransform* rt = RectTransform::Of(gameObject);
  if (!rt) return;
  const Vec2 px = rt->PixelScale();
  if (px.x <= 0 || px.y <= 0) return;
  if (!dragging_) {
    const Vec2 moved{(screen.x - pressPos_.x) / px.x, (screen.y - pressPos_.y) / px.y};
    if (moved.Length() <= dragThreshold) return;
    dragging_ = true;
    // Restarts measuring here, so the list does not jump by the threshold distance when the drag
    // begins.
    lastPos_ = screen;
    return;
  }
  const float delta = (screen.y - lastPos_.y) / px.y;
  lastPos_ = screen;
  const float before = offset_;
  offset_ = std::clamp(offset_ - delta, 0.f, MaxOffset());
  // Counts the clamped change, so pulling against an end builds up no speed.
  dragMoved_ += offset_ - before;
  Layout();
}

// Leaves velocity_ alone: it is what Update coasts on once held_ is false.
void ScrollList::PointerUp(Vec2 screen) {
  held_ = false;
  dragging_ = false;
  dragMoved_ = 0;
}

void ScrollList::Scroll(float wheelSteps) {
  // Positive steps roll away from the user: back toward the top.
  SetScrollOffset(offset_ - wheelSteps * wheelStep);
}

void ScrollList::OnDisable() {
  UIRaycaster::Forget(this);
  held_ = dragging_ = false;
  velocity_ = 0;
}

// Walks up from g's parent and intersects the enabled lists' rectangles. No value means nothing
// clips; viewports that don't overlap give a rectangle with zero width or height instead.
std::optional<Rect> ScrollList::ClipFor(const GameObject* g, Vec2 screen, const GameObject* within) {
  std::optional<Rect> clip;
  if (g == within) return clip;
  for (const Transform* t = g ? g->transform.parent() : nullptr; t; t = t->parent()) {
    if (within && t == within->transform.parent()) break;
    auto* list = t->gameObject->GetComponent<ScrollList>();
    if (!list || !list->enabled()) continue;
    auto* rt = RectTransform::Of(t->gameObject);
    if (!rt) continue;
    Rect r = rt->GetScreenRect(screen);
    if (clip) {
      const float x0 = std::max(r.x, clip->x), y0 = std::max(r.y, clip->y);
      const float x1 = std::min(r.x + r.w, clip->x + clip->w), y1 = std::min(r.y + r.h, clip->y + clip->h);
      r = {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
    }
    clip = r;
  }
  return clip;
}
