// TableViewCell: one row (or column) of a TableView, with the index it currently shows.
#pragma once

#include "engine/Node.h"

namespace engine {

class TableViewCell : public Node {
public:
    static TableViewCell* create();
    static constexpr long INVALID_INDEX = -1;

    long getIdx() const { return _idx; }
    void setIdx(long idx) { _idx = idx; }
    // Called when the cell goes back to the reuse queue.
    virtual void reset() { _idx = INVALID_INDEX; }

protected:
    TableViewCell() = default;
    long _idx = INVALID_INDEX;
};

}  // namespace engine
