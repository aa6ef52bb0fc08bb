/*
 * Lays out cells along the scroll axis and keeps only those in the visible stretch alive.
 * reloadData asks the data source for counts and sizes, builds the running sums in _positions and
 * sizes the container; until then there is nothing to show. Each scroll step reaches
 * showCellsInRange through onScrolled, which recycles cells that left and asks the data source for
 * those that came in. Recycled cells wait in _cellsFree until the data source takes them with
 * dequeueCell. Touches are mapped to a cell through the same sums and reported to the delegate.
 */
#include "engine/widgets/TableView.h"

#include <algorithm>

#include "engine/base/Create.h"
#include "engine/events/Touch.h"

namespace engine {

TableView* TableView::create(TableViewDataSource* dataSource, const Size& viewSize) {
  return createRef(new TableView(), [&](TableView* t) {
    if (!t->initWithViewSize(viewSize)) return false;
    t->_dataSource = dataSource;
    t->setDirection(Direction::VERTICAL);
    return true;
  });
}

// The delegate is stored twice: here for the cell callbacks and in the base class for the scroll
// callbacks.
void TableView::setDelegate(TableViewDelegate* delegate) {
  _tableDelegate = delegate;
  ScrollView::setDelegate(delegate);
}

void TableView::setVerticalFillOrder(VerticalFillOrder order) {
  if (_fillOrder == order) return;
  _fillOrder = order;
  if (!_cellsUsed.empty()) reloadData();
}

// A negative count from the data source is treated as zero, so the array sizes built from it stay
// valid.
long TableView::cellCount() const {
  if (_dataSource == nullptr) return 0;
  return std::max(0L, _dataSource->numberOfCellsInTableView(const_cast<TableView*>(this)));
}

// Sizes 40, 60 and 50 give 0, 40, 100, 150. The extra last entry is the total length, so cell i
// spans entries i to i + 1, and an empty list holds a single 0.
void TableView::updateCellPositions() {
  const long n = cellCount();
  _positions.assign(static_cast<size_t>(n) + 1, 0.0f);
  float at = 0;
  for (long i = 0; i < n; ++i) {
    _positions[static_cast<size_t>(i)] = at;
    const Size s = _dataSource->tableCellSizeForIndex(this, i);
    at += getDirection() == Direction::HORIZONTAL ? s.width : s.height;
  }
  _positions[static_cast<size_t>(n)] = at;
}

// Across the scroll axis the container is as large as the view, which leaves no room to scroll
// that way.
void TableView::updateContentSize() {
  updateCellPositions();
  const float total = _positions.empty() ? 0 : _positions.back();
  const Size view = getViewSize();
  if (getDirection() == Direction::HORIZONTAL) {
    setContainerSize(Size(total, view.height));
  } else {
    setContainerSize(Size(view.width, total));
  }
}

Vec2 TableView::offsetFromIndex(long idx) const {
  if (idx < 0 || static_cast<size_t>(idx) + 1 >= _positions.size()) return Vec2::ZERO;
  const size_t i = static_cast<size_t>(idx);
  if (getDirection() == Direction::HORIZONTAL) return Vec2(_positions[i], 0);
  // Container y grows upwards, so a top-down cell sits at the total minus its end: with sizes 40,
  // 60 and 50, cell 0 is at 150 - 40 = 110.
  if (_fillOrder == VerticalFillOrder::TOP_DOWN) return Vec2(0, _positions.back() - _positions[i + 1]);
  return Vec2(0, _positions[i]);
}

// The point is in container space. With sizes 40, 60 and 50 top-down, y 120 becomes 30 from the
// top and falls in cell 0. The result is -1 outside the content or before the first load.
long TableView::indexFromOffset(const Vec2& point) const {
  if (_positions.size() < 2) return -1;
  float along = getDirection() == Direction::HORIZONTAL ? point.x : point.y;
  if (getDirection() != Direction::HORIZONTAL && _fillOrder == VerticalFillOrder::TOP_DOWN) {
    along = _positions.back() - along;
  }
  if (along < 0 || along >= _positions.back()) return -1;
  auto it = std::upper_bound(_positions.begin(), _positions.end(), along);
  return static_cast<long>(it - _positions.begin()) - 1;
}

// The order matters: old cells go back to the queue so they can be reused, then the new sizes fix
// the bounds, and only then can the starting offset be worked out.
void TableView::reloadData() {
  while (!_cellsUsed.empty()) recycle(_cellsUsed.at(_cellsUsed.size() - 1));
  _touchedCell = nullptr;
  updateContentSize();
  const bool topDown = getDirection() != Direction::HORIZONTAL && _fillOrder == VerticalFillOrder::TOP_DOWN;
  // A fresh list starts at its first cell: the top for a top-down list.
  ScrollView::setContentOffset(topDown ? Vec2(0, minContainerOffset().y) : Vec2::ZERO, false);
  // Needed even after setting the offset, because an unchanged offset triggers no onScrolled and
  // the list would stay empty.
  showCellsInRange();
}

TableViewCell* TableView::dequeueCell() {
  if (_cellsFree.empty()) return nullptr;
  TableViewCell* cell = _cellsFree.at(0);
  // This reference carries the cell across the erase, and autorelease drops it later, so the
  // caller need not release the cell.
  cell->retain();
  _cellsFree.erase(static_cast<size_t>(0));
  cell->autorelease();
  return cell;
}

TableViewCell* TableView::cellAtIndex(long idx) const {
  for (TableViewCell* c : _cellsUsed) {
    if (c->getIdx() == idx) return c;
  }
  return nullptr;
}

// Can be given a cell that is new, reused or already in place: it is attached and listed only
// where that is not yet so. The zero anchor makes offsetFromIndex its bottom-left corner.
void TableView::placeCell(TableViewCell* cell, long idx) {
  cell->setIdx(idx);
  cell->setIgnoreAnchorPointForPosition(false);
  cell->setAnchorPoint(Vec2::ZERO);
  cell->setPosition(offsetFromIndex(idx));
  if (cell->getParent() != _container.get()) {
    if (cell->getParent() != nullptr) cell->removeFromParentAndCleanup(false);
    _container->addChild(cell);
  }
  if (!_cellsUsed.contains(cell)) _cellsUsed.pushBack(cell);
}

void TableView::recycle(TableViewCell* cell) {
  // Holds the cell while the list and the parent let go of it, until the free queue has taken it.
  RefPtr<TableViewCell> keep(cell);
  // The delegate is told before reset, while the cell still has its index and its parent.
  if (_tableDelegate != nullptr) _tableDelegate->tableCellWillRecycle(this, cell);
  // Otherwise the end of the touch could report a cell that by then stands for another index.
  if (_touchedCell == cell) _touchedCell = nullptr;
  _cellsUsed.eraseObject(cell);
  if (cell->getParent() != nullptr) cell->removeFromParentAndCleanup(true);
  cell->reset();
  if (!_cellsFree.contains(cell)) _cellsFree.pushBack(cell);
}

void TableView::updateCellAtIndex(long idx) {
  if (_dataSource == nullptr || idx < 0 || idx >= cellCount()) return;
  // Only a cell on screen exists to refresh; one scrolled out is asked for when it comes back.
  TableViewCell* old = cellAtIndex(idx);
  if (old == nullptr) return;
  // Recycled before asking, so the data source can get this very cell back from dequeueCell.
  // Positions are not recomputed here, so a row whose size changed needs reloadData.
  recycle(old);
  if (TableViewCell* cell = _dataSource->tableCellAtIndex(this, idx)) placeCell(cell, idx);
}

// The data source must already contain the change, since count and sizes are read again here. The
// offset is kept, unlike in reloadData.
void TableView::insertCellAtIndex(long idx) {
  // Positions of every later cell change; a reload of the visible range is the simple exact answer.
  const Vec2 offset = getContentOffset();
  while (!_cellsUsed.empty()) recycle(_cellsUsed.at(_cellsUsed.size() - 1));
  updateContentSize();
  ScrollView::setContentOffset(offset, false);
  showCellsInRange();
  (void)idx;
}

void TableView::removeCellAtIndex(long idx) { insertCellAtIndex(idx); }

std::vector<long> TableView::getIndicesInUse() const {
  std::vector<long> out;
  for (TableViewCell* c : _cellsUsed) out.push_back(c->getIdx());
  std::sort(out.begin(), out.end());
  return out;
}

// Cells are brought up to date first, so a delegate reacting to the scroll finds the ones now
// visible.
void TableView::onScrolled() {
  showCellsInRange();
  ScrollView::onScrolled();
}

void TableView::showCellsInRange() {
  if (_updating || _dataSource == nullptr || !_container) return;
  // Data source and delegate callbacks below may move the table, which leads back here; the flag
  // stops a nested pass from changing _cellsUsed in the middle of these loops.
  _updating = true;
  const long n = static_cast<long>(_positions.size()) - 1;
  if (n <= 0) {
    while (!_cellsUsed.empty()) recycle(_cellsUsed.at(_cellsUsed.size() - 1));
    _updating = false;
    return;
  }
  const Vec2 offset = getContentOffset();
  const Size view = getViewSize();
  float from, to;  // visible stretch along the fill direction, measured from the first cell
  if (getDirection() == Direction::HORIZONTAL) {
    from = -offset.x;
    to = from + view.width;
  } else if (_fillOrder == VerticalFillOrder::TOP_DOWN) {
    const float bottom = -offset.y;
    from = _positions.back() - (bottom + view.height);
    to = _positions.back() - bottom;
  } else {
    from = -offset.y;
    to = from + view.height;
  }
  // With positions 0, 40, 100, 150 and a stretch from 0 to 60, first is 0 and last is 1. The two
  // different searches leave out cells that merely touch an edge: from 40 starts at cell 1, and to
  // 40 ends at cell 0.
  long first = static_cast<long>(std::upper_bound(_positions.begin(), _positions.end(), from) - _positions.begin()) - 1;
  long last = static_cast<long>(std::lower_bound(_positions.begin(), _positions.end(), to) - _positions.begin()) - 1;
  // When pulled past an end the raw index can be -1 or n; clamping keeps the end cell alive during
  // the bounce.
  first = std::clamp(first, 0L, n - 1);
  last = std::clamp(last, 0L, n - 1);
  // Runs backwards because recycle removes the entry from the list being walked.
  for (size_t i = _cellsUsed.size(); i-- > 0;) {
    TableViewCell* c = _cellsUsed.at(i);
    if (c->getIdx() < first || c->getIdx() > last) recycle(c);
  }
  for (long idx = first; idx <= last; ++idx) {
    if (cellAtIndex(idx) != nullptr) continue;
    TableViewCell* cell = _dataSource->tableCellAtIndex(this, idx);
    // A null cell leaves a gap, and the index is asked for again on the next pass.
    if (cell != nullptr) placeCell(cell, idx);
  }
  _updating = false;
}

bool TableView::onTouchBegan(Touch* touch, Event* event) {
  if (!ScrollView::onTouchBegan(touch, event)) return false;
  _touchedCell = nullptr;
  const long idx = indexFromOffset(_container->convertTouchToNodeSpace(touch));
  if (idx >= 0) _touchedCell = cellAtIndex(idx);
  if (_touchedCell != nullptr && _tableDelegate != nullptr) _tableDelegate->tableCellHighlight(this, _touchedCell);
  return true;
}

void TableView::onTouchMoved(Touch* touch, Event* event) {
  ScrollView::onTouchMoved(touch, event);
  // Once the touch counts as a drag it can no longer become a tap, so the highlight goes at once.
  // The base call comes first because it decides this.
  if (_touchedCell != nullptr && isTouchMoved()) {
    if (_tableDelegate != nullptr) _tableDelegate->tableCellUnhighlight(this, _touchedCell);
    _touchedCell = nullptr;
  }
}

void TableView::onTouchEnded(Touch* touch, Event* event) {
  // Taken before the touch state is cleared; the callbacks run last, when the table is ready for
  // the next touch.
  TableViewCell* cell = isTouchMoved() ? nullptr : _touchedCell;
  _touchedCell = nullptr;
  ScrollView::onTouchEnded(touch, event);
  if (cell != nullptr && _tableDelegate != nullptr) {
    _tableDelegate->tableCellUnhighlight(this, cell);
    _tableDelegate->tableCellTouched(this, cell);
  }
}

void TableView::onTouchCancelled(Touch* touch, Event* event) {
  if (_touchedCell != nullptr && _tableDelegate != nullptr) _tableDelegate->tableCellUnhighlight(this, _touchedCell);
  _touchedCell = nullptr;
  ScrollView::onTouchCancelled(touch, event);
}

}  // namespace engine
