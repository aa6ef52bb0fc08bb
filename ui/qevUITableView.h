#pragma once

#include <functional>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/widgets/TableView.h"

namespace engine {
class CallFuncN;
}

// A node around the engine's table view that answers its questions from a cell count, a cell size
// and one process callback, so a screen fills its cells in one place. The process callback runs
// with the cell to fill (getCurrentCell(), null when there was none to reuse: call addCell()) and
// the index getCurrentIndex().
class qevUITableView : public engine::Node, public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    using CellSizeFunction = std::function<engine::Size(engine::TableView*, long)>;
    using CellCallback = std::function<void(engine::Ref*)>;

    static qevUITableView* create(const engine::Size& viewSize, const engine::Size& cellSize, bool vertical);
    ~qevUITableView() override;

    // Retained while set; run with the current cell as its node.
    void setCellProcessCallback(engine::CallFuncN* action);
    engine::CallFuncN* getCellProcessCallback() const { return _processCallback.get(); }
    void setTabelViewNonFixCellSizeCallback(const CellSizeFunction& function) { _sizeFunction = function; }

    // Makes a new cell for the current index and makes it the current cell.
    engine::TableViewCell* addCell();
    engine::TableViewCell* getCurrentCell() const { return _currentCell; }
    long getCurrentIndex() const { return _currentIndex; }
    engine::TableView* getTableView() const { return _tableView; }
    void reloadData();
    // Fills the cells on the screen again without reloading.
    void refreshTable();

    int cellCount = 0;

    engine::Size tableCellSizeForIndex(engine::TableView* table, long idx) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, long idx) override;
    long numberOfCellsInTableView(engine::TableView* table) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

    virtual CellCallback getCellTouchCallback() const { return _cellTouchCallback; }
    virtual void setCellTouchCallback(const CellCallback& callback) { _cellTouchCallback = callback; }
    virtual CellCallback getCellSizeCallback() const { return _cellSizeCallback; }
    virtual void setCellSizeCallback(const CellCallback& callback) { _cellSizeCallback = callback; }
    virtual CellCallback getCellShowCallback() const { return _cellShowCallback; }
    virtual void setCellShowCallback(const CellCallback& callback) { _cellShowCallback = callback; }
    virtual engine::Vec2 getOriginContentOffset() const { return _originContentOffset; }
    virtual void setOriginContentOffset(const engine::Vec2& offset) { _originContentOffset = offset; }

private:
    qevUITableView() = default;
    bool initWithSizes(const engine::Size& viewSize, const engine::Size& cellSize, bool vertical);
    void runProcess(engine::TableViewCell* cell, long index);

    engine::TableView* _tableView = nullptr;
    engine::Size _viewSize;
    engine::Size _cellSize;
    engine::TableViewCell* _currentCell = nullptr;
    long _currentIndex = 0;
    engine::RefPtr<engine::CallFuncN> _processCallback;
    CellSizeFunction _sizeFunction;
    CellCallback _cellTouchCallback;
    CellCallback _cellSizeCallback;
    CellCallback _cellShowCallback;
    engine::Vec2 _originContentOffset;
};
