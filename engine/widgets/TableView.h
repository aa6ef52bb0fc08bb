#pragma once
#include <deque>
#include <vector>

#include "engine/base/Vector.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/TableViewCell.h"

namespace engine {

class TableView;

class TableViewDataSource {
 public:
  virtual ~TableViewDataSource() = default;
  virtual Size cellSizeForTable(TableView* table) { return Size::ZERO; }
  virtual Size tableCellSizeForIndex(TableView* table, long idx) { return cellSizeForTable(table); }
  // Returns a cell for idx, ideally one taken from table->dequeueCell().
  virtual TableViewCell* tableCellAtIndex(TableView* table, long idx) = 0;
  virtual long numberOfCellsInTableView(TableView* table) = 0;
};

class TableViewDelegate : public ScrollViewDelegate {
 public:
  virtual void tableCellTouched(TableView* table, TableViewCell* cell) {}
  virtual void tableCellHighlight(TableView* table, TableViewCell* cell) {}
  virtual void tableCellUnhighlight(TableView* table, TableViewCell* cell) {}
  virtual void tableCellWillRecycle(TableView* table, TableViewCell* cell) {}
};

// A scroll view of cells asked from a data source, of which only the visible ones exist: cells
// that scroll out go to a reuse queue and come back for other indices.
class TableView : public ScrollView {
 public:
  enum class VerticalFillOrder { TOP_DOWN, BOTTOM_UP };

  static TableView* create(TableViewDataSource* dataSource, const Size& viewSize);

  void setDataSource(TableViewDataSource* source) { _dataSource = source; }
  TableViewDataSource* getDataSource() const { return _dataSource; }
  void setDelegate(TableViewDelegate* delegate);
  TableViewDelegate* getTableDelegate() const { return _tableDelegate; }
  void setVerticalFillOrder(VerticalFillOrder order);
  VerticalFillOrder getVerticalFillOrder() const { return _fillOrder; }

  // Asks the data source again for everything; the offset goes to the start of the list.
  void reloadData();
  // A cell from the reuse queue, or null.
  TableViewCell* dequeueCell();
  // The live cell showing idx, or null when it is not visible.
  TableViewCell* cellAtIndex(long idx) const;
  // Asks the data source for idx again when that cell is on screen; otherwise does nothing.
  void updateCellAtIndex(long idx);
  void insertCellAtIndex(long idx);
  void removeCellAtIndex(long idx);
  // Indices of the cells that exist now, ascending.
  std::vector<long> getIndicesInUse() const;
  size_t getCellsInUseCount() const { return _cellsUsed.size(); }
  size_t getFreeCellCount() const { return _cellsFree.size(); }
  // Container offset of a cell's bottom-left corner.
  Vec2 offsetFromIndex(long idx) const;
  long indexFromOffset(const Vec2& offset) const;

  void onTouchEnded(Touch* touch, Event* event) override;
  bool onTouchBegan(Touch* touch, Event* event) override;
  void onTouchMoved(Touch* touch, Event* event) override;
  void onTouchCancelled(Touch* touch, Event* event) override;

 protected:
  TableView() = default;
  void onScrolled() override;
  void updateCellPositions();
  void updateContentSize();
  void showCellsInRange();
  void placeCell(TableViewCell* cell, long idx);
  void recycle(TableViewCell* cell);
  long cellCount() const;

  TableViewDataSource* _dataSource = nullptr;
  TableViewDelegate* _tableDelegate = nullptr;
  VerticalFillOrder _fillOrder = VerticalFillOrder::BOTTOM_UP;
  std::vector<float> _positions;  // start of every cell along the scroll axis, plus the end
  Vector<TableViewCell*> _cellsUsed;
  Vector<TableViewCell*> _cellsFree;
  TableViewCell* _touchedCell = nullptr;
  bool _updating = false;
};

}  // namespace engine
