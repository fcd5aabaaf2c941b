// PopupMenu: the drop-down list. It freezes what lies under its anchor's parent, shows up to ten
// rows (PopupMenuItem) in a vertical table centred on itself, and answers the touched row's
// index; a touch outside the table closes it without an answer. Layout "PopupMenu.ccbi".
#pragma once

#include "engine/Layer.h"
#include "engine/TableView.h"

#include <functional>
#include <string>
#include <vector>

class PopupMenu : public engine::Layer, public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    using ChoiceCallback = std::function<void(long row)>;
    // Rows shown at once; longer lists scroll.
    static constexpr long MAX_VISIBLE_ROWS = 10;

    // A list with its layout loaded (autoreleased); null when the layout does not load.
    static PopupMenu* createPopup();

    // The texts, all unchecked.
    void setItems(const std::vector<std::string>& texts);
    void setChecked(size_t index, bool checked);
    // 0 keeps the row layout's size.
    void setFontSize(float size) { _fontSize = size; }
    // Adds the list to `anchor` and shows it; `callback` gets the touched row.
    void show(engine::Node* anchor, ChoiceCallback callback);
    // Removes the list and resumes what it froze.
    void close();

    engine::TableView* getTable() const { return _table; }
    const std::vector<std::string>& getItems() const { return _items; }

    long numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, long idx) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, long idx) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

private:
    PopupMenu() = default;
    bool onTouchOutside(const engine::Vec2& location);

    std::vector<std::string> _items;
    std::vector<bool> _checked;
    float _fontSize = 0;
    ChoiceCallback _callback;
    engine::Size _rowSize;
    engine::TableView* _table = nullptr;
    engine::Node* _frozen = nullptr;  // the subtree paused while the list shows
};
