#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "engine/math.hpp"
#include "engine/object.hpp"

// A vertical, recycling list in its own rect (the viewport, which clips).
// `itemCount` items in rows of `columns` cells of `cellHeight`; only the rows
// in view plus one row above and below have cell objects, and scrolling hands
// cells that leave the view to items that enter it. The list owns the cells'
// layout (anchors, size, position); `createCell` builds a cell's look and
// `fillCell` shows item `index` in it.
class ScrollList : public Component {
 public:
  using CreateCellFn = std::function<GameObject*(GameObject* content)>;
  using FillCellFn = std::function<void(GameObject* cell, int index)>;

  CreateCellFn createCell;
  FillCellFn fillCell;
  int itemCount = 0;  // changes are picked up each frame; SetItemCount applies at once
  float cellHeight = 100;
  int columns = 1;
  Vec2 spacing{0, 0};
  float paddingTop = 0, paddingBottom = 0, paddingLeft = 0, paddingRight = 0;
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity kept per second of coasting
  float wheelStep = 120;            // canvas units per wheel step
  float dragThreshold = 20;         // canvas units before a press becomes a drag

  void SetItemCount(int n);
  void Refresh();  // refills every live cell
  // Scroll position in canvas units from the top, 0..MaxOffset().
  float ScrollOffset() const { return offset_; }
  void SetScrollOffset(float offset);
  float MaxOffset() const;
  // 0 = top, 1 = bottom.
  float NormalizedPosition() const;
  void SetNormalizedPosition(float t);
  // Puts item `index`'s row at the top of the view (as far as the end allows).
  void ScrollTo(int index);

  GameObject* content() const { return content_; }
  int CellsCreated() const { return created_; }
  // The cell showing `index`, or nullptr; the index a cell shows, or -1.
  GameObject* CellFor(int index) const;
  int IndexOf(const GameObject* cell) const;
  float velocity() const { return velocity_; }
  bool IsDragging() const { return dragging_; }

  // Driven by UIRaycaster (window pixels).
  void PointerDown(Vec2 screen);
  void PointerMove(Vec2 screen);
  void PointerUp(Vec2 screen);
  void Scroll(float wheelSteps);

  // The intersection of the viewports of the lists above `g` (not g's own).
  // With `within`, only the lists up to that object count (a cached group).
  static std::optional<Rect> ClipFor(const GameObject* g, Vec2 screen, const GameObject* within = nullptr);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  struct Slot {
    GameObject* cell = nullptr;
    int index = -1;
  };
  void Layout(bool refillAll = false);
  float ContentHeight() const;
  int Rows() const;
  Slot* TakeFreeSlot();
  void PlaceCell(GameObject* cell, int index, float cellWidth) const;

  GameObject* content_ = nullptr;
  std::vector<Slot> slots_;
  int created_ = 0;
  int laidOutCount_ = -1;
  float offset_ = 0;
  float velocity_ = 0;   // canvas units per second, positive = scrolling down the list
  float dragMoved_ = 0;  // offset change since the last Update while dragging
  bool held_ = false;
  bool dragging_ = false;
  Vec2 pressPos_, lastPos_;
};
