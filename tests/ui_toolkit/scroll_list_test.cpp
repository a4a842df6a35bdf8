#include <map>

#include "engine/interpolation.hpp"
#include "ui_test_util.hpp"

namespace {
class ScrollListTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    // Viewport 800 x 1200 centred: screen y 360..1560; 8 rows of 150 in view.
    GameObject* g = UI::CreateScrollList(canvas, "ListLevel", AnchorPreset::MiddleCenter, {0, 0}, {800, 1200}, 150);
    list = g->GetComponent<ScrollList>();
    list->createCell = [this](GameObject* content) {
      GameObject* cell = UI::CreateButton(content, "Cell", "", AnchorPreset::TopLeft, {0, 0}, {100, 100});
      cell->GetComponent<Button>()->AddListener([this, cell] { clicked.push_back(filled[cell]); });
      return cell;
    };
    list->fillCell = [this](GameObject* cell, int index) { filled[cell] = index; };
  }
  // Every live cell shows the item it stands for, at that item's place.
  void ExpectCellsConsistent() {
    for (auto& [cell, index] : filled) {
      if (!cell->activeSelf()) continue;
      ASSERT_EQ(list->IndexOf(cell), index);
      Rect r = cell->GetComponent<RectTransform>()->GetCanvasRect();
      EXPECT_NEAR(r.y, 360 + index * 150 - list->ScrollOffset(), 0.01f);
    }
  }
  std::vector<int> VisibleIndices() {
    std::vector<int> out;
    for (int i = 0; i < list->itemCount; ++i)
      if (GameObject* c = list->CellFor(i); c && c->activeInHierarchy()) out.push_back(i);
    return out;
  }
  void DragBy(Vec2 from, float dy, int steps, bool tickBetween = false) {
    Down(from);
    for (int i = 1; i <= steps; ++i) {
      Move({from.x, from.y + dy * i / steps});
      if (tickBetween) Frames();
    }
    Up({from.x, from.y + dy});
  }

  ScrollList* list = nullptr;
  std::map<GameObject*, int> filled;
  std::vector<int> clicked;
};

TEST_F(ScrollListTest, TenThousandItemsUseAHandfulOfCells) {
  list->SetItemCount(10000);
  EXPECT_LE(list->CellsCreated(), 10) << "8 rows in view + 1 row below";
  EXPECT_EQ(VisibleIndices().front(), 0);
  ExpectCellsConsistent();

  int most = 0;
  for (float off = 0; off <= list->MaxOffset() + 200; off += 137) {
    list->SetScrollOffset(off);
    most = std::max(most, list->CellsCreated());
  }
  EXPECT_LE(most, 30);
  EXPECT_LE(list->CellsCreated(), 11);
  EXPECT_FLOAT_EQ(list->ScrollOffset(), list->MaxOffset());
  EXPECT_FLOAT_EQ(list->MaxOffset(), 10000 * 150 - 1200);
  ExpectCellsConsistent();
  EXPECT_EQ(VisibleIndices().back(), 9999);
}

TEST_F(ScrollListTest, ScrollToShowsAndFillsTheRightItems) {
  list->SetItemCount(10000);
  list->ScrollTo(5000);
  ASSERT_NE(list->CellFor(5000), nullptr);
  EXPECT_EQ(filled[list->CellFor(5000)], 5000);
  EXPECT_NEAR(list->CellFor(5000)->GetComponent<RectTransform>()->GetScreenRect().y, 360, 0.01f);
  auto shown = VisibleIndices();
  EXPECT_EQ(shown.front(), 4999) << "one row of margin above";
  EXPECT_EQ(shown.back(), 5008) << "8 rows in view and one below";
  ExpectCellsConsistent();

  list->ScrollTo(9999);  // the end cannot rise to the top
  EXPECT_FLOAT_EQ(list->ScrollOffset(), list->MaxOffset());
  Rect last = list->CellFor(9999)->GetComponent<RectTransform>()->GetScreenRect();
  EXPECT_NEAR(last.y + last.h, 1560, 0.01f);
  list->SetNormalizedPosition(0);
  EXPECT_EQ(VisibleIndices().front(), 0);

  // Fewer items than the view holds: no scrolling, surplus cells put away.
  list->SetItemCount(3);
  EXPECT_EQ(VisibleIndices(), (std::vector<int>{0, 1, 2}));
  EXPECT_FLOAT_EQ(list->MaxOffset(), 0);
  list->SetItemCount(0);
  EXPECT_TRUE(VisibleIndices().empty());
}

TEST_F(ScrollListTest, ColumnsLayOutRowsOfCells) {
  list->columns = 4;
  list->spacing = {20, 10};
  list->SetItemCount(10);
  // Cell width: (800 - 3 * 20) / 4 = 185.
  Rect r6 = list->CellFor(6)->GetComponent<RectTransform>()->GetCanvasRect();
  ExpectRect(r6, {140 + 2 * 205, 360 + 160, 185, 150});
  EXPECT_EQ(VisibleIndices().size(), 10u);
}

TEST_F(ScrollListTest, TapReachesTheCellButDragDoesNot) {
  list->SetItemCount(100);
  Frames();
  Tap({540, 360 + 2 * 150 + 75});
  EXPECT_EQ(clicked, (std::vector<int>{2}));

  // Jitter under the threshold is still a tap.
  Down({540, 420});
  Move({550, 432});
  Up({550, 432});
  EXPECT_EQ(clicked, (std::vector<int>{2, 0}));

  DragBy({540, 1000}, -300, 30);
  EXPECT_EQ(clicked.size(), 2u) << "a drag never clicks";
  // The first 20 units only decide that it is a drag.
  EXPECT_NEAR(list->ScrollOffset(), 300 - 30, 0.5f);
  ExpectCellsConsistent();
  EXPECT_FALSE(list->IsDragging());
  EXPECT_EQ(UIRaycaster::DraggedList(), nullptr);
}

TEST_F(ScrollListTest, FlingCoastsAndSettles) {
  list->SetItemCount(1000);
  Frames();
  DragBy({540, 1400}, -800, 8, true);  // 100 px per frame upward
  const float released = list->ScrollOffset();
  EXPECT_GT(list->velocity(), 500.f);
  Frames(10);
  EXPECT_GT(list->ScrollOffset(), released + 100) << "keeps moving after release";
  Frames(400);
  EXPECT_FLOAT_EQ(list->velocity(), 0);
  const float settled = list->ScrollOffset();
  Frames(10);
  EXPECT_FLOAT_EQ(list->ScrollOffset(), settled);
  ExpectCellsConsistent();

  // Touching a coasting list stops it.
  DragBy({540, 1400}, -800, 8, true);
  Down({540, 900});
  Frames(5);
  const float held = list->ScrollOffset();
  Frames(5);
  EXPECT_FLOAT_EQ(list->ScrollOffset(), held);
  Up({540, 900});
}

TEST_F(ScrollListTest, WheelScrollsTheListUnderThePointer) {
  list->SetItemCount(100);
  InputEvent wheel = Ev(InputEvent::Kind::Wheel, {540, 960});
  wheel.wheel = -2;  // toward the user: further down the list
  Engine::HandleInput(wheel);
  EXPECT_FLOAT_EQ(list->ScrollOffset(), 2 * list->wheelStep);
  wheel.wheel = 5;
  Engine::HandleInput(wheel);
  EXPECT_FLOAT_EQ(list->ScrollOffset(), 0);
  wheel.pos = {20, 20};  // not over the list
  wheel.wheel = -1;
  Engine::HandleInput(wheel);
  EXPECT_FLOAT_EQ(list->ScrollOffset(), 0);
}

TEST_F(ScrollListTest, CellsAreClippedToTheViewport) {
  list->SetItemCount(100);
  list->SetScrollOffset(75);  // row 0 half out at the top
  RecordingRenderer r({1080, 1920});
  Engine::Render(r);
  const Rect viewport{140, 360, 800, 1200};
  int cellShapes = 0;
  for (auto& g : r.geometry) {
    if (!g.clip) continue;  // the list's own (transparent) background
    ExpectRect(*g.clip, viewport);
    ++cellShapes;
  }
  EXPECT_GE(cellShapes, 9);
  EXPECT_EQ(r.clip, std::nullopt) << "the clip is released after the list";

  // Clicks on the hidden part of a cell do not reach it.
  Tap({540, 340});
  EXPECT_TRUE(clicked.empty());
}

// Drawn between two steps, the list scrolls on the way, but a cell handed to
// another row is already in that row: it does not sweep across the list.
TEST_F(ScrollListTest, ACellHandedToAnotherRowIsDrawnThereAtOnce) {
  list->SetItemCount(100);
  Frames(2);
  std::map<GameObject*, Vec2> rowBefore;
  for (auto& [cell, index] : filled) rowBefore[cell] = RectTransform::Of(cell)->anchoredPosition;
  Interpolation::Capture();
  list->SetScrollOffset(150 * 3.5f);
  Frames();
  auto* content = RectTransform::Of(list->content());
  const Vec2 scrolled = content->anchoredPosition;
  int handed = 0;
  {
    Interpolation::Blend blend(0.5f);
    EXPECT_NEAR(content->anchoredPosition.y, scrolled.y / 2, 0.01f) << "the list itself scrolls on the way";
    for (auto& [cell, index] : filled) {
      if (!cell->activeSelf()) continue;
      const Vec2 row = RectTransform::Of(cell)->anchoredPosition;
      EXPECT_NEAR(row.y, index * 150.f, 0.01f) << "cell of item " << index;
      if (rowBefore.count(cell) && rowBefore[cell] != row) ++handed;
    }
  }
  EXPECT_GT(handed, 0);
  EXPECT_EQ(content->anchoredPosition, scrolled) << "drawing between steps must leave the exact values";
  ExpectCellsConsistent();
}
}  // namespace
