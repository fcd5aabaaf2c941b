/*
 * Shows a list of text rows over a frozen part of the screen and reports the row chosen. The texts
 * are set first, then the ticks, and show() pauses the surroundings, builds the table and attaches
 * the popup to its anchor. The table then pulls its rows from _items and _checked through the cell
 * methods. A touch on a row or outside the table ends in close(), which resumes what was paused;
 * only a row touch calls the callback.
 */
#include "ui/PopupMenu.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Label.h"
#include "engine/Touch.h"
#include "ui/LocalizedLabels.h"
#include "ui/PopupMenuItem.h"
#include "ui/ScreenFramework.h"

#include <algorithm>

using namespace engine;

namespace {
constexpr int ROW_TAG = 1;  // the PopupMenuItem inside each cell
}

PopupMenu* PopupMenu::createPopup() {
    auto* popup = new PopupMenu();
    if (!popup->init()) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    MyHelpers::loadFrameAtlas();
    Node* root = MyHelpers::createNodeWithCcbi("PopupMenu.ccbi", popup);
    // The popup is already autoreleased here, so it must not be deleted as in the branch above.
    if (!root) return nullptr;
    MyHelpers::localizeStringAndFont(root);
    popup->addChild(root);
    return popup;
}

void PopupMenu::setItems(const std::vector<std::string>& texts) {
    _items = texts;
    // Every tick is dropped with the old texts, so setChecked has to follow setItems; an index
    // beyond the list is ignored.
    _checked.assign(texts.size(), false);
}

void PopupMenu::setChecked(size_t index, bool checked) {
    if (index < _checked.size()) _checked[index] = checked;
}

void PopupMenu::show(Node* anchor, ChoiceCallback callback) {
    if (!anchor || getParent()) return;
    _callback = std::move(callback);
    // Freezing the anchor's parent also stops the anchor's siblings. It happens before this list
    // is attached below, so the list is not paused with them.
    _frozen = anchor->getParent() ? anchor->getParent() : anchor;
    MyHelpers::pauseAll(_frozen);

    PopupMenuItem* probe = PopupMenuItem::createItem();
    _rowSize = probe ? probe->getContentSize() : Size(getContentSize().width, 40);
    const float separator = probe && probe->getSeparater() ? probe->getSeparater()->getContentSize().height : 0;
    const long rows = std::min<long>(static_cast<long>(_items.size()), MAX_VISIBLE_ROWS);
    // The last row's separator is hidden, so its height is taken off: 3 rows of 50 with a
    // separator of 2 give 148. The max keeps an empty list from going negative.
    const Size listSize(_rowSize.width, std::max(0.0f, rows * _rowSize.height - separator));

    _table = TableView::create(this, listSize);
    _table->setDirection(ScrollView::Direction::VERTICAL);
    _table->setVerticalFillOrder(TableView::VerticalFillOrder::TOP_DOWN);
    _table->setTableDelegate(this);
    _table->setAnchorPoint(Vec2(0, 0.5f));
    _table->setPosition((getContentSize().width - listSize.width) * 0.5f,
                        (getContentSize().height - listSize.height) * 0.5f);
    addChild(_table);

    auto* outside = EventListenerTouchOneByOne::create();
    outside->setSwallowTouches(true);
    outside->onTouchBegan = [this](Touch* touch, Event*) { return onTouchOutside(touch->getLocation()); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(outside, this);

    anchor->addChild(this);
    _table->reloadData();
}

bool PopupMenu::onTouchOutside(const Vec2& location) {
    // Declining the touch leaves it to the table; one outside is claimed and swallowed, so it only
    // closes the list.
    if (_table && _table->getViewRect().containsPoint(location)) return false;  // the table's own
    close();
    return true;
}

void PopupMenu::close() {
    // Having no parent means not shown, so a repeated close does not resume the screen twice.
    if (!getParent()) return;
    // Callers are often this list's own touch handlers: it stays alive to the end of the frame.
    retain();
    autorelease();
    Node* frozen = _frozen;
    _frozen = nullptr;
    removeFromParent();
    MyHelpers::resumeAll(frozen);
}

long PopupMenu::numberOfCellsInTableView(TableView*) { return static_cast<long>(_items.size()); }

Size PopupMenu::tableCellSizeForIndex(TableView*, long) { return _rowSize; }

TableViewCell* PopupMenu::tableCellAtIndex(TableView* table, long idx) {
    TableViewCell* cell = table->dequeueCell();
    if (!cell) {
        cell = TableViewCell::create();
        if (PopupMenuItem* row = PopupMenuItem::createItem()) {
            row->setTag(ROW_TAG);
            cell->addChild(row);
        }
    }
    // A reused cell still carries its row, found by tag, with the previous item's state; text,
    // tick and line are therefore all set again.
    auto* row = dynamic_cast<PopupMenuItem*>(cell->getChildByTag(ROW_TAG));
    if (!row || idx < 0 || idx >= static_cast<long>(_items.size())) return cell;
    const size_t i = static_cast<size_t>(idx);
    if (Label* label = row->getTextLabel()) {
        label->setString(_items[i]);
        if (_fontSize > 0) label->setSystemFontSize(_fontSize);
    }
    if (Node* check = row->getCheckBox()) check->setVisible(_checked[i]);
    // With 3 items, the line shows under rows 0 and 1 only.
    if (Node* line = row->getSeparater()) line->setVisible(i + 1 < _items.size());
    return cell;
}

void PopupMenu::tableCellTouched(TableView*, TableViewCell* cell) {
    // Callback and index are taken before closing, and the call comes last, so the callback finds
    // the screen resumed and may show this list again without replacing the function being run.
    ChoiceCallback callback = _callback;
    const long row = cell->getIdx();
    close();
    if (callback) callback(row);
}
