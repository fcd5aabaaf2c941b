// TableView: cells from a data source, built only while in view and reused after.
#include "engine/TableView.h"

#include "TouchListenerHelper.h"

#include <algorithm>

namespace engine {

// Shows a data source's cells inside a scroll view, holding just those that overlap the visible
// span. reloadData asks for the count and sizes, turns them into running offsets and lays out the
// first view. After that, scrolling moves cells that leave the span to a free list and asks the
// data source for those that enter, which it can build from dequeueCell. Each cell in the used or
// free list carries one reference owned by the table. Touches map through the same offsets to a
// cell, which is highlighted and then either tapped or let go.
TableView* TableView::create(TableViewDataSource* dataSource, const Size& viewSize) {
    auto* table = new TableView();
    if (!table->initWithViewSize(viewSize)) {
        delete table;
        return nullptr;
    }
    table->setDataSource(dataSource);
    table->autorelease();
    return table;
}

bool TableView::initWithViewSize(const Size& viewSize, Node* container) {
    if (!ScrollView::initWithViewSize(viewSize, container)) return false;
    setDirection(Direction::VERTICAL);
    return true;
}

TableView::~TableView() {
    for (TableViewCell* c : _cellsUsed) c->release();
    for (TableViewCell* c : _cellsFree) c->release();
}

void TableView::setTableDelegate(TableViewDelegate* delegate) {
    _tableDelegate = delegate;
    setDelegate(delegate);
}

void TableView::setVerticalFillOrder(VerticalFillOrder order) {
    if (_fillOrder == order) return;
    _fillOrder = order;
    // Before the first load there are no offsets, and reloadData will apply the order then.
    if (!_cellOffsets.empty()) reloadData();
}

// Builds running totals with one entry more than there are cells: sizes 40 and 60 give 0, 40, 100.
// Negative sizes count as 0, which keeps the totals in ascending order for the binary searches.
void TableView::computeCellOffsets() {
    _cellOffsets.assign(1, 0.f);
    long n = _dataSource ? std::max(0L, _dataSource->numberOfCellsInTableView(this)) : 0;
    for (long i = 0; i < n; ++i) {
        Size s = _dataSource->tableCellSizeForIndex(this, i);
        _cellOffsets.push_back(_cellOffsets.back() + std::max(0.f, vertical() ? s.height : s.width));
    }
}

Vec2 TableView::offsetFromIndex(long idx) const {
    if (idx < 0 || idx >= numberOfCells()) return Vec2::ZERO;
    if (!vertical()) return Vec2(_cellOffsets[idx], 0);
    if (_fillOrder == VerticalFillOrder::BOTTOM_UP) return Vec2(0, _cellOffsets[idx]);
    // Top-down order measures from the top while y grows upwards. With totals 0, 40, 100, cell 0
    // sits at 100 - 40 = 60 and cell 1 at 0.
    return Vec2(0, _cellOffsets.back() - _cellOffsets[idx + 1]);
}

long TableView::indexFromOffset(const Vec2& offset) const {
    long n = numberOfCells();
    if (n == 0) return -1;
    float total = _cellOffsets.back();
    float d = !vertical() ? offset.x : _fillOrder == VerticalFillOrder::BOTTOM_UP ? offset.y : total - offset.y;
    if (d < 0 || d > total) return -1;
    // Finds the last total not above d. With totals 0, 40, 100, a d of 30 gives 0 and a d of 40
    // gives 1.
    long idx =
        static_cast<long>(std::upper_bound(_cellOffsets.begin(), _cellOffsets.end(), d) - _cellOffsets.begin()) - 1;
    // A d equal to the total would land one past the last cell.
    return std::min(idx, n - 1);
}

TableViewCell* TableView::cellAtIndex(long idx) const {
    for (TableViewCell* c : _cellsUsed)
        if (c->getIdx() == idx) return c;
    return nullptr;
}

TableViewCell* TableView::dequeueCell() {
    // Null tells the data source that it has to make a new cell.
    if (_cellsFree.empty()) return nullptr;
    TableViewCell* cell = _cellsFree.back();
    _cellsFree.pop_back();
    cell->autorelease();  // the free list's reference goes to the caller's frame
    return cell;
}

void TableView::moveCellOutOfSight(TableViewCell* cell) {
    // The used list's reference moves to the free list.
    _cellsFree.push_back(cell);
    _cellsUsed.erase(std::find(_cellsUsed.begin(), _cellsUsed.end(), cell));
    if (cell->getParent()) cell->removeFromParentAndCleanup(true);
    cell->reset();
}

void TableView::placeCell(TableViewCell* cell, long idx) {
    cell->setIdx(idx);
    cell->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    cell->setIgnoreAnchorPointForPosition(false);
    cell->setPosition(offsetFromIndex(idx));
    if (cell->getParent() != _container) {
        if (cell->getParent()) cell->removeFromParentAndCleanup(false);
        _container->addChild(cell);
    }
}

void TableView::updateCellAtIndex(long idx) {
    if (!_dataSource || idx < 0 || idx >= numberOfCells()) return;
    // The old cell is retired before the data source is asked, so it can be dequeued and reused
    // for this very index.
    if (TableViewCell* old = cellAtIndex(idx)) moveCellOutOfSight(old);
    TableViewCell* cell = _dataSource->tableCellAtIndex(this, idx);
    if (!cell) return;
    // A data source may hand back a cell already shown for another index.
    auto it = std::find(_cellsUsed.begin(), _cellsUsed.end(), cell);
    if (it == _cellsUsed.end()) {
        // This is the used list's reference. A cell already in the list has one and must not get
        // another.
        cell->retain();
        _cellsUsed.push_back(cell);
    }
    placeCell(cell, idx);
}

void TableView::layoutVisibleCells() {
    if (!_container || _cellOffsets.empty()) return;
    long n = numberOfCells();
    float total = _cellOffsets.back();
    Vec2 offset = getContentOffset();
    float lo, hi;  // visible span, as distances from the first cell's edge
    if (!vertical()) {
        lo = -offset.x;
        hi = lo + _viewSize.width;
    } else if (_fillOrder == VerticalFillOrder::BOTTOM_UP) {
        lo = -offset.y;
        hi = lo + _viewSize.height;
    } else {
        // With a total of 1000, a view 200 high and an offset of -800, yMin is 800 and the span
        // runs from 0 to 200, the first cells.
        float yMin = -offset.y;
        lo = total - (yMin + _viewSize.height);
        hi = total - yMin;
    }
    // Strict comparisons leave out a cell that merely touches the edge of the span.
    auto visible = [&](long i) { return _cellOffsets[i] < hi && _cellOffsets[i + 1] > lo; };

    // Works on a copy because moveCellOutOfSight erases from _cellsUsed.
    std::vector<TableViewCell*> used = _cellsUsed;
    for (TableViewCell* c : used)
        if (c->getIdx() < 0 || c->getIdx() >= n || !visible(c->getIdx())) moveCellOutOfSight(c);

    // Binary search for the cell at the start of the span, so long tables are not scanned from the
    // top. Scrolling past the start makes lo negative, hence the floor of 0.
    long first = static_cast<long>(std::upper_bound(_cellOffsets.begin(), _cellOffsets.end(), std::max(0.f, lo)) -
                                   _cellOffsets.begin()) -
                 1;
    for (long i = std::max(0L, first); i < n && _cellOffsets[i] < hi; ++i)
        if (visible(i) && !cellAtIndex(i)) updateCellAtIndex(i);
}

void TableView::reloadData() {
    std::vector<TableViewCell*> used = _cellsUsed;
    for (TableViewCell* c : used) moveCellOutOfSight(c);
    // The touched cell has just gone to the free list, so a later release must not report it.
    _touchedCell = nullptr;
    computeCellOffsets();
    float total = _cellOffsets.back();
    Size size = vertical() ? Size(_viewSize.width, total) : Size(total, _viewSize.height);
    // Has to precede minContainerOffset, which reads the container's size.
    _container->setContentSize(size);
    // The table's own size, without the scroll view's re-clamp of the offset: the cells are laid
    // out and the offset set next.
    Node::setContentSize(size);  // NOLINT(bugprone-parent-virtual-call)
    Vec2 start = Vec2::ZERO;
    // Top-down tables start with the container's top at the view's top: 1000 high in a view of 200
    // gives -800.
    if (vertical() && _fillOrder == VerticalFillOrder::TOP_DOWN) start = Vec2(0, minContainerOffset().y);
    _animating = _decelerating = false;
    // Set directly, as moveContainer would skip the layout when the offset happened to be
    // unchanged.
    _container->setPosition(start);
    layoutVisibleCells();
    // The base version suffices, since the cells were laid out just above.
    ScrollView::scrollDidChange();
}

void TableView::scrollDidChange() {
    // Cells are brought up to date before the listeners hear of the scroll.
    layoutVisibleCells();
    ScrollView::scrollDidChange();
}

bool TableView::onTouchBegan(Touch* touch, Event* event) {
    if (!ScrollView::onTouchBegan(touch, event)) return false;
    _touchedCell = nullptr;
    // Cell offsets are measured in the container's space, so the touch is converted there. A point
    // beyond the cells gives -1.
    long idx = indexFromOffset(_container->convertToNodeSpace(touchLocation(touch)));
    if (TableViewCell* cell = cellAtIndex(idx)) {
        _touchedCell = cell;
        if (_tableDelegate) _tableDelegate->tableCellHighlight(this, cell);
    }
    return true;
}

void TableView::onTouchMoved(Touch* touch, Event* event) {
    ScrollView::onTouchMoved(touch, event);
    // Once the touch counts as a drag, the cell is let go and the release will not tap it.
    if (_touchedCell && isTouchMoved()) {
        if (_tableDelegate) _tableDelegate->tableCellUnhighlight(this, _touchedCell);
        _touchedCell = nullptr;
    }
}

void TableView::onTouchEnded(Touch* touch, Event* event) {
    // The delegate's callbacks may drop the table or reload its cells, so both are held until this
    // method is done.
    RefPtr<TableView> keep(this);
    if (TableViewCell* cell = _touchedCell) {
        _touchedCell = nullptr;
        RefPtr<TableViewCell> keepCell(cell);
        if (_tableDelegate) {
            _tableDelegate->tableCellUnhighlight(this, cell);
            // Lifting the finger outside the view removes the highlight without a tap.
            if (getViewRect().containsPoint(touchLocation(touch))) _tableDelegate->tableCellTouched(this, cell);
        }
    }
    ScrollView::onTouchEnded(touch, event);
}

void TableView::onTouchCancelled(Touch* touch, Event* event) {
    if (_touchedCell && _tableDelegate) _tableDelegate->tableCellUnhighlight(this, _touchedCell);
    _touchedCell = nullptr;
    ScrollView::onTouchCancelled(touch, event);
}

}  // namespace engine
