// TableView: a ScrollView that shows a list of cells supplied by a data source, building only the
// cells in view and reusing those that scroll out (dequeueCell). Vertical tables fill from the top
// down (index 0 at the top) or bottom up.
#pragma once

#include "engine/ScrollView.h"
#include "engine/TableViewCell.h"

#include <vector>

namespace engine {

class TableView;

// Supplies the cells. Called on the frame thread during reloadData and scrolling.
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual long numberOfCellsInTableView(TableView* table) = 0;
    virtual Size tableCellSizeForIndex(TableView* table, long idx) = 0;
    // An autoreleased cell (new, or from table->dequeueCell()) for `idx`.
    virtual TableViewCell* tableCellAtIndex(TableView* table, long idx) = 0;
};

// Told about taps on cells (a touch that began and ended on the same cell without dragging).
class TableViewDelegate : public ScrollViewDelegate {
public:
    void scrollViewDidScroll(ScrollView*) override {}
    virtual void tableCellTouched(TableView* table, TableViewCell* cell) = 0;
    virtual void tableCellHighlight(TableView*, TableViewCell*) {}
    virtual void tableCellUnhighlight(TableView*, TableViewCell*) {}
};

class TableView : public ScrollView {
public:
    enum class VerticalFillOrder { TOP_DOWN, BOTTOM_UP };

    static TableView* create(TableViewDataSource* dataSource, const Size& viewSize);
    bool initWithViewSize(const Size& viewSize, Node* container = nullptr) override;

    void setDataSource(TableViewDataSource* source) { _dataSource = source; }
    TableViewDataSource* getDataSource() const { return _dataSource; }
    void setTableDelegate(TableViewDelegate* delegate);
    TableViewDelegate* getTableDelegate() const { return _tableDelegate; }
    void setVerticalFillOrder(VerticalFillOrder order);
    VerticalFillOrder getVerticalFillOrder() const { return _fillOrder; }

    // Drops every cell into the reuse queue, asks the data source again and shows the cells in
    // view (the offset goes back to the start: the top for top-down tables).
    void reloadData();
    // A cell that left the view, ready for reuse, or null.
    TableViewCell* dequeueCell();
    // The cell shown for `idx`, or null when it is not in view.
    TableViewCell* cellAtIndex(long idx) const;
    void updateCellAtIndex(long idx);
    // The index whose cell covers a point in the container's space; -1 when none.
    long indexFromOffset(const Vec2& offset) const;
    // The container-space origin of cell `idx`.
    Vec2 offsetFromIndex(long idx) const;
    long numberOfCells() const { return static_cast<long>(_cellOffsets.empty() ? 0 : _cellOffsets.size() - 1); }

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

    ~TableView() override;

protected:
    TableView() = default;
    void scrollDidChange() override;
    void computeCellOffsets();
    void layoutVisibleCells();
    void moveCellOutOfSight(TableViewCell* cell);
    void placeCell(TableViewCell* cell, long idx);
    bool vertical() const { return getDirection() != Direction::HORIZONTAL; }

    TableViewDataSource* _dataSource = nullptr;
    TableViewDelegate* _tableDelegate = nullptr;
    VerticalFillOrder _fillOrder = VerticalFillOrder::TOP_DOWN;
    std::vector<float> _cellOffsets;         // along the scroll axis, from the start; size n + 1
    std::vector<TableViewCell*> _cellsUsed;  // children of the container, retained
    std::vector<TableViewCell*> _cellsFree;  // retained, not in the tree
    TableViewCell* _touchedCell = nullptr;
};

}  // namespace engine
