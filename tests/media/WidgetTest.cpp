/*
 * Drives tables, scroll views, layouts and menus in a running scene with frame steps and simulated
 * touches, then checks offsets, cell indices and callbacks. In the table tests a reload or a
 * change of offset makes the table ask its data source for cells, and the source hands back a
 * recycled cell or a new one. Offsets place the container relative to the view with y growing
 * upwards, so a top-down list starts at its most negative y and ends at 0. Gesture tests step
 * frames after the release to let glides and spring-backs run out.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/label/Label.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Layout.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/TableView.h"
#include "engine/widgets/UIScrollView.h"
#include "tests/media/MediaTest.h"

using namespace engine;

namespace {

// Cells of 100 points (every tenth 150), each tagged with the index it was filled for.
class Rows : public TableViewDataSource, public TableViewDelegate {
 public:
  long count = 1000;
  // Counts only the cells that had to be made because none could be recycled, which lets a test
  // prove reuse.
  int created = 0;
  std::vector<long> touched;
  Size tableCellSizeForIndex(TableView*, long idx) override { return Size(720, idx % 10 == 9 ? 150.0f : 100.0f); }
  TableViewCell* tableCellAtIndex(TableView* table, long idx) override {
    TableViewCell* cell = table->dequeueCell();
    if (cell == nullptr) {
      cell = TableViewCell::create();
      ++created;
    }
    // A recycled cell still carries its old tag, so it is set on every request.
    // expectOnlyVisibleCells compares it with the table's own index to catch a cell shown for the
    // wrong row.
    cell->setTag(static_cast<int>(idx));
    return cell;
  }
  long numberOfCellsInTableView(TableView*) override { return count; }
  void tableCellTouched(TableView*, TableViewCell* cell) override { touched.push_back(cell->getIdx()); }
};

// How many cells a window of the view's height can touch at once, at most.
size_t mostVisible(float viewHeight, float smallestCell) {
  // The extra one is for a window that cuts a cell at both ends: 500 / 100 = 5 cells when aligned,
  // 6 when shifted by half a cell.
  return static_cast<size_t>(viewHeight / smallestCell) + 1;
}

void expectOnlyVisibleCells(TableView* table, const char* where) {
  const Size view = table->getViewSize();
  const Vec2 offset = table->getContentOffset();
  const size_t live = table->getContainer()->getChildrenCount();
  // Assumes that no cell of the table is lower than 100 points. For a 500-point view the limit is
  // 6 + 2 = 8.
  EXPECT_LE(live, mostVisible(view.height, 100) + 2) << where;
  // Equal counts mean that the container holds nothing but cells in use, which the cast below
  // relies on.
  EXPECT_EQ(live, table->getCellsInUseCount()) << where;
  for (Node* child : table->getContainer()->getChildren()) {
    auto* cell = static_cast<TableViewCell*>(child);
    EXPECT_EQ(cell->getTag(), cell->getIdx()) << where;
    // Every live cell overlaps the visible window.
    const float bottom = cell->getPositionY() + offset.y;
    const float top = bottom + table->getDataSource()->tableCellSizeForIndex(table, cell->getIdx()).height;
    // Both comparisons are strict, so a cell that merely touches the edge of the window counts as
    // hidden and should have been recycled.
    EXPECT_GT(top, 0) << where << " cell " << cell->getIdx();
    EXPECT_LT(bottom, view.height) << where << " cell " << cell->getIdx();
  }
}

}  // namespace

TEST_F(MediaTest, TableOfAThousandCellsHoldsOnlyTheVisibleOnesEndToEnd) {
  Scene* scene = runScene();
  Rows rows;
  TableView* table = TableView::create(&rows, Size(720, 500));
  table->setDelegate(&rows);
  table->setVerticalFillOrder(TableView::VerticalFillOrder::TOP_DOWN);
  table->setBounceable(false);
  scene->addChild(table);
  table->reloadData();
  // One cell in ten is 150 high: 900 x 100 + 100 x 150 = 105000 points.
  const float total = 900 * 100 + 100 * 150;
  EXPECT_EQ(table->getContainerSize().height, total);
  EXPECT_EQ(table->getIndicesInUse(), (std::vector<long>{0, 1, 2, 3, 4})) << "top-down: the list starts at cell 0";
  expectOnlyVisibleCells(table, "start");

  // Scroll the whole list by offsets, in uneven steps.
  const float bottom = table->minContainerOffset().y;  // the start: the top of the list
  long last = -1;
  // A step of 37 is smaller than any cell, so no row is skipped, and it does not divide 100, so
  // the window edges fall at varying places within the cells.
  for (float y = bottom; y <= 0; y += 37) {
    table->setContentOffset(Vec2(0, y));
    expectOnlyVisibleCells(table, "offset scroll");
    last = std::max(last, table->getIndicesInUse().back());
  }
  // The loop stops short of the end, since 2824 steps of 37 from -104500 reach -12, so the last
  // offset is set by hand.
  table->setContentOffset(Vec2(0, 0));
  EXPECT_EQ(table->getIndicesInUse().back(), 999);
  expectOnlyVisibleCells(table, "end");
  EXPECT_LE(rows.created, static_cast<int>(mostVisible(500, 100) + 2)) << "cells are reused, not remade";
  // The last window holds five cells, 995 to 999, while six were needed on the way, so at least
  // one must be waiting for reuse.
  EXPECT_GE(table->getFreeCellCount(), 1u);
}

TEST_F(MediaTest, VisibleCellsRefreshWithoutAReload) {
  struct Labels : TableViewDataSource {
    std::vector<std::string> texts{"a", "b", "c", "d", "e", "f", "g", "h"};
    // Counts the requests for cells, to tell a refresh of single cells from a reload.
    int asked = 0;
    Size tableCellSizeForIndex(TableView*, long) override { return Size(300, 100); }
    TableViewCell* tableCellAtIndex(TableView* table, long idx) override {
      ++asked;
      TableViewCell* cell = table->dequeueCell();
      if (cell == nullptr) cell = TableViewCell::create();
      cell->setName(texts[static_cast<size_t>(idx)]);
      return cell;
    }
    long numberOfCellsInTableView(TableView*) override { return static_cast<long>(texts.size()); }
  } source;
  Scene* scene = runScene();
  TableView* table = TableView::create(&source, Size(300, 250));
  table->setVerticalFillOrder(TableView::VerticalFillOrder::TOP_DOWN);
  scene->addChild(table);
  table->reloadData();
  // Eight cells of 100 in a 250-point view start at 250 - 800 = -550. Moving on by 120 gives -430
  // and shows cells 1, 2 and 3, so the refresh is tried away from the top, where a jump back would
  // be noticed.
  const Vec2 offset(0, table->getContentOffset().y + 120);
  table->setContentOffset(offset);
  const std::vector<long> shown = table->getIndicesInUse();
  ASSERT_FALSE(shown.empty());
  source.texts[static_cast<size_t>(shown.front())] = "changed";
  source.asked = 0;
  for (long idx : shown) table->updateCellAtIndex(idx);
  // One request for each visible cell, here three; a higher count would mean that other rows were
  // filled again.
  EXPECT_EQ(source.asked, static_cast<int>(shown.size()));
  EXPECT_EQ(table->cellAtIndex(shown.front())->getName(), "changed");
  EXPECT_EQ(table->getIndicesInUse(), shown) << "same cells, same place";
  EXPECT_EQ(table->getContentOffset(), offset) << "no reload, no jump back to the top";
  table->updateCellAtIndex(7);  // not visible: nothing to refresh
  EXPECT_EQ(table->cellAtIndex(7), nullptr);
}

TEST_F(MediaTest, TableScrollsByDragWithInertiaAndTapsACell) {
  Scene* scene = runScene();
  Rows rows;
  rows.count = 50;
  TableView* table = TableView::create(&rows, Size(720, 500));
  table->setDelegate(&rows);
  table->setVerticalFillOrder(TableView::VerticalFillOrder::TOP_DOWN);
  table->setPosition(0, 100);
  scene->addChild(table);
  table->reloadData();
  const float start = table->getContentOffset().y;

  // A tap on the second cell from the top (view top at y 600; cell 1 spans 400..500 on screen).
  tap(300, 450);
  EXPECT_EQ(rows.touched, (std::vector<long>{1}));

  // Drag up by 200 points in 10 frames: the list follows, then glides on after the release.
  touchDown(300, 200);
  for (int i = 1; i <= 10; ++i) {
    touchMove(300, 200 + 20.0f * i);
    step();
  }
  const float dragged = table->getContentOffset().y;
  // The first kMoveThreshold points of a touch only decide that it is a drag, so the list trails
  // the finger by about that much. The tolerance of 25 is a little more than one 20-point move.
  EXPECT_NEAR(dragged - start, 200 - ScrollView::kMoveThreshold, 25);
  touchUp(300, 400);
  step(30);
  EXPECT_GT(table->getContentOffset().y, dragged + 50) << "inertia";
  step(300);
  EXPECT_FALSE(table->isScrolling());
  EXPECT_TRUE(rows.touched.size() == 1) << "a drag is not a tap";
  expectOnlyVisibleCells(table, "after inertia");

  // Dragged past the end, it follows at half speed and springs back to the last cell's edge.
  table->setContentOffset(Vec2(0, 0));
  touchDown(300, 200);
  for (int i = 1; i <= 10; ++i) {
    touchMove(300, 200 + 10.0f * i);
    step();
  }
  // The finger went up 100 points beyond the end; half of that, less the threshold, has to lie
  // between 20 and 60.
  EXPECT_GT(table->getContentOffset().y, 20);
  EXPECT_LT(table->getContentOffset().y, 60);
  // The finger rests for 10 frames before it lifts, so that this is no flick like the one above.
  step(10);
  touchUp(300, 300);
  step(120);
  EXPECT_NEAR(table->getContentOffset().y, 0, 0.5f);
  EXPECT_EQ(table->getIndicesInUse().back(), 49);
}

TEST_F(MediaTest, UIScrollViewAddsToItsInnerContainerAndJumps) {
  Scene* scene = runScene();
  UIScrollView* view = UIScrollView::create();
  view->setContentSize(Size(720, 400));
  view->setInnerContainerSize(Size(720, 1000));
  view->setBounceEnabled(true);
  view->setInertiaScrollEnabled(true);
  scene->addChild(view);
  Node* item = Node::create();
  view->addChild(item);
  EXPECT_EQ(item->getParent(), view->getInnerContainer());
  // The view height less the inner height: 400 - 1000 = -600 puts the top edges together.
  EXPECT_EQ(view->getInnerContainerPosition().y, -600) << "starts top-aligned";
  view->jumpToBottom();
  EXPECT_EQ(view->getInnerContainerPosition().y, 0);
  view->jumpToTop();
  EXPECT_EQ(view->getInnerContainerPosition().y, -600);
  view->scrollToBottom(0.5f, true);
  // 15 frames must fall inside the half-second scroll and 30 more must finish it, so the first
  // check sees the container on its way.
  step(15);
  EXPECT_GT(view->getInnerContainerPosition().y, -600);
  EXPECT_LT(view->getInnerContainerPosition().y, 0);
  step(30);
  EXPECT_EQ(view->getInnerContainerPosition().y, 0);
}

TEST_F(MediaTest, LayoutClicksOnlyOnATapThatStaysPut) {
  Scene* scene = runScene();
  UIScrollView* view = UIScrollView::create();
  view->setContentSize(Size(720, 400));
  view->setInnerContainerSize(Size(720, 1000));
  scene->addChild(view);
  Layout* row = Layout::create();
  row->setContentSize(Size(682, 170));
  row->setTouchEnabled(true);
  row->setPosition(0, 700);  // shows at 100..270 with the container at -600
  int clicks = 0;
  row->addClickEventListener([&](Ref* sender) {
    EXPECT_EQ(sender, row);
    ++clicks;
  });
  view->addChild(row);
  tap(300, 200);
  EXPECT_EQ(clicks, 1);
  // A drag on the row scrolls the view and is no click.
  touchDown(300, 150);
  touchMove(300, 170);
  step();
  touchUp(300, 170);
  EXPECT_EQ(clicks, 1);
  EXPECT_GT(view->getInnerContainerPosition().y, -600);
  row->setTouchEnabled(false);
  // Lets any movement left from the drag run out, so that the tap below is judged by the disabled
  // row alone.
  step(200);
  tap(300, 200);
  EXPECT_EQ(clicks, 1);
}

TEST_F(MediaTest, MenuItemsAlignAndRunTheirCallbacks) {
  Scene* scene = runScene();
  std::vector<std::string> hits;
  MenuItemFont* use = MenuItemFont::create("Use", [&](Ref*) { hits.push_back("Use"); }, 50);
  MenuItemFont* full = MenuItemFont::create("Full", [&](Ref*) { hits.push_back("Full"); }, 50);
  Menu* menu = Menu::create(use, full, nullptr);
  ASSERT_NE(menu, nullptr);
  menu->alignItemsVerticallyWithPadding(20);
  menu->setPosition(360, 256);
  scene->addChild(menu);
  // The bottom edge of the upper item less the top edge of the lower one, with positions taken as
  // centres. It also fails if the items are stacked in the opposite order, as the gap would be
  // negative.
  const float gap = (use->getPositionY() - use->getContentSize().height / 2) -
                    (full->getPositionY() + full->getContentSize().height / 2);
  EXPECT_NEAR(gap, 20, 0.01);
  EXPECT_EQ(use->getPositionX(), 0);
  // Item positions are relative to the menu, so the menu's own y of 256 is added to get the screen
  // point.
  tap(360, 256 + full->getPositionY());
  tap(360, 256 + use->getPositionY());
  tap(360, 900);
  // The order is that of the taps, not of creation, and the tap at y 900 adds nothing.
  EXPECT_EQ(hits, (std::vector<std::string>{"Full", "Use"}));
}

TEST_F(MediaTest, HorizontalTableLaysCellsLeftToRight) {
  struct Columns : TableViewDataSource {
    Size tableCellSizeForIndex(TableView*, long) override { return Size(120, 300); }
    TableViewCell* tableCellAtIndex(TableView* table, long idx) override {
      TableViewCell* cell = table->dequeueCell();
      return cell != nullptr ? cell : TableViewCell::create();
    }
    long numberOfCellsInTableView(TableView*) override { return 100; }
  } columns;
  Scene* scene = runScene();
  TableView* table = TableView::create(&columns, Size(700, 300));
  table->setDirection(ScrollView::Direction::HORIZONTAL);
  scene->addChild(table);
  table->reloadData();
  EXPECT_EQ(table->getContainerSize(), Size(12000, 300));
  // 700 / 120 is a little under 6, so cell 5, at 600 to 720, is cut by the right edge but still
  // counts.
  EXPECT_EQ(table->getIndicesInUse(), (std::vector<long>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(table->cellAtIndex(3)->getPosition(), Vec2(360, 0));
  // Runs from 0 towards 700 - 12000 = -11300. The last stop is -11289, so the exact end is set
  // after the loop.
  for (float x = 0; x >= table->minContainerOffset().x; x -= 53) {
    table->setContentOffset(Vec2(x, 0));
    EXPECT_LE(table->getContainer()->getChildrenCount(), static_cast<size_t>(700 / 120) + 1 + 2);
  }
  table->setContentOffset(Vec2(table->minContainerOffset().x, 0));
  EXPECT_EQ(table->getIndicesInUse().back(), 99);
  // At the end the window covers 11300 to 12000, and cell 94, at 11280 to 11400, still shows 100
  // of its 120 points.
  EXPECT_EQ(table->getIndicesInUse().front(), 94);
}
