/*
 * Adapts a table view to a single fill callback. When the table asks for a cell, a reusable one or
 * null becomes the current cell, the callback runs on it, and whatever is current afterwards goes
 * back to the table. The current cell and index are shared state that each fill overwrites, so
 * they are meaningful mainly inside the callback. Set cellCount and the callbacks before calling
 * reloadData.
 */
#include "ui/qevUITableView.h"

#include "engine/base/Create.h"
#include "engine/actions/ActionInstant.h"

qevUITableView* qevUITableView::create(const engine::Size& viewSize, const engine::Size& cellSize, bool vertical)
{
    return engine::createRef(new qevUITableView(), [&](qevUITableView* view) {
        return view->init() && view->initWithSizes(viewSize, cellSize, vertical);
    });
}

qevUITableView::~qevUITableView()
{
    // The table may outlive this node for a moment in the autorelease pool; it must not ask a
    // source that is gone.
    if (_tableView) {
        _tableView->setDataSource(nullptr);
        _tableView->setDelegate(nullptr);
    }
}

bool qevUITableView::initWithSizes(const engine::Size& viewSize, const engine::Size& cellSize, bool vertical)
{
    _viewSize = viewSize;
    _cellSize = cellSize;
    // The sizes are stored first, so they are ready if the table questions its source while being
    // created.
    _tableView = engine::TableView::create(this, viewSize);
    if (_tableView == nullptr)
        return false;
    _tableView->setDirection(vertical ? engine::ScrollView::Direction::VERTICAL : engine::ScrollView::Direction::HORIZONTAL);
    _tableView->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TOP_DOWN);
    _tableView->setDelegate(this);
    _tableView->setContentOffset(engine::Vec2(0, 0));
    setContentSize(viewSize);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    addChild(_tableView);
    return true;
}

void qevUITableView::setCellProcessCallback(engine::CallFuncN* action)
{
    _processCallback = action;
}

engine::TableViewCell* qevUITableView::addCell()
{
    engine::TableViewCell* cell = engine::TableViewCell::create();
    cell->setIdx(_currentIndex);
    cell->setContentSize(_sizeFunction ? _sizeFunction(_tableView, _currentIndex) : _cellSize);
    _currentCell = cell;
    return cell;
}

void qevUITableView::runProcess(engine::TableViewCell* cell, long index)
{
    // Both fields must be set before the callback starts, because it reads them and addCell takes
    // the new cell's index and size from the current index.
    _currentCell = cell;
    _currentIndex = index;
    if (_processCallback) {
        // Run at once rather than through the action manager: the cell must be filled before the
        // table places it.
        _processCallback->startWithTarget(_currentCell);
        _processCallback->update(1.0f);
    }
}

void qevUITableView::reloadData()
{
    if (_tableView)
        _tableView->reloadData();
}

void qevUITableView::refreshTable()
{
    if (_tableView == nullptr)
        return;
    for (long index : _tableView->getIndicesInUse()) {
        // The callback gets a cell that is already in the table, so it must overwrite the old
        // content; a cell made with addCell here would not be handed to the table.
        if (engine::TableViewCell* cell = _tableView->cellAtIndex(index))
            runProcess(cell, index);
    }
}

engine::Size qevUITableView::tableCellSizeForIndex(engine::TableView* table, long idx)
{
    return _sizeFunction ? _sizeFunction(table, idx) : _cellSize;
}

engine::TableViewCell* qevUITableView::tableCellAtIndex(engine::TableView* table, long idx)
{
    // The callback may replace a null current cell through addCell. If it does not, or none is
    // set, an empty cell is made below so the table still gets one.
    runProcess(table->dequeueCell(), idx);
    if (_currentCell == nullptr)
        addCell();
    // A reused cell may carry another row's size: one last used at height 40 must become 80 if
    // this index needs 80.
    if (_sizeFunction)
        _currentCell->setContentSize(_sizeFunction(table, idx));
    return _currentCell;
}

long qevUITableView::numberOfCellsInTableView(engine::TableView*)
{
    return cellCount;
}

void qevUITableView::tableCellTouched(engine::TableView*, engine::TableViewCell* cell)
{
    if (_cellTouchCallback)
        _cellTouchCallback(cell);
}
