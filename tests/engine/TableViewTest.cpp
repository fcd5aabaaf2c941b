// TableView: which cells exist for an offset, reuse, fill order and taps.
#include "engine/TableView.h"

#include "UiTestSupport.h"

#include <gmock/gmock.h>

#include <set>

using namespace engine;
using ::testing::ElementsAre;

namespace {

// Feeds a table from a plain row count and records what the table does with it. One Rows object is
// both data source and delegate: the table asks it for cells, which it takes from the reuse queue
// when it can, and reports taps back to it. Cells are 100x40 in a 100x100 view, so the expected
// indices and positions can be worked out by hand. A test that changes the row count must call
// reloadData before the table follows.
class Rows : public TableViewDataSource, public TableViewDelegate {
public:
    long numberOfCellsInTableView(TableView*) override { return count; }
    Size tableCellSizeForIndex(TableView*, long) override { return Size(100, 40); }
    TableViewCell* tableCellAtIndex(TableView* table, long) override {
        // The queue is asked first, and a cell is created only when it has none. The two counters
        // let tests see how often each happens.
        TableViewCell* cell = table->dequeueCell();
        if (cell) {
            ++reused;
        } else {
            cell = TableViewCell::create();
            ++created;
        }
        cell->setContentSize(Size(100, 40));
        return cell;
    }
    void tableCellTouched(TableView*, TableViewCell* cell) override { touched.push_back(cell->getIdx()); }

    long count = 10;
    int created = 0, reused = 0;
    std::vector<long> touched;
};

class UiTableView : public ui_test::SceneFixture {
protected:
    // The base fixture goes first, since the scene must exist before the table joins it. Reloading
    // comes last, once source, delegate and position are set.
    void SetUp() override {
        SceneFixture::SetUp();
        table = TableView::create(&rows, Size(100, 100));
        table->setTableDelegate(&rows);
        table->setPosition(Vec2(100, 100));  // the view spans 100..200 both ways
        scene->addChild(table);
        table->reloadData();
    }
    std::set<long> shown() const {
        // An index without a live cell answers null, so the set holds just the rows that exist as
        // nodes.
        std::set<long> s;
        for (long i = 0; i < table->numberOfCells(); ++i)
            if (table->cellAtIndex(i)) s.insert(i);
        return s;
    }
    Rows rows;
    TableView* table = nullptr;
};

}  // namespace

TEST_F(UiTableView, TopDownTableStartsAtTheTopWithIndexZeroThere) {
    EXPECT_EQ(table->numberOfCells(), 10);
    EXPECT_EQ(table->getContainer()->getContentSize(), Size(100, 400));
    // Ten rows of 40 make 400, and 100 - 400 = -300 brings the container's top to the view's top.
    // The view then shows y 300..400, where row 2 at 280..320 is half visible.
    EXPECT_EQ(table->getContentOffset(), Vec2(0, -300));
    EXPECT_EQ(shown(), (std::set<long>{0, 1, 2}));
    EXPECT_EQ(table->cellAtIndex(0)->getPosition(), Vec2(0, 360));
    EXPECT_EQ(table->cellAtIndex(2)->getPosition(), Vec2(0, 280));
    // Row 0 covers y 360..400 and row 9 covers 0..40; 401 lies above the content and gives -1.
    EXPECT_EQ(table->indexFromOffset(Vec2(10, 399)), 0);
    EXPECT_EQ(table->indexFromOffset(Vec2(10, 1)), 9);
    EXPECT_EQ(table->indexFromOffset(Vec2(10, 401)), -1);
}

TEST_F(UiTableView, ScrollingReusesCellsThatLeftTheView) {
    table->setContentOffset(Vec2(0, -220));  // shows container y 220..320
    // Row 1 starts at y 320, exactly on the view's edge, and does not count as shown.
    EXPECT_EQ(shown(), (std::set<long>{2, 3, 4}));
    table->setContentOffset(Vec2(0, 0));  // the bottom: y 0..100
    EXPECT_EQ(shown(), (std::set<long>{7, 8, 9}));
    EXPECT_EQ(table->cellAtIndex(9)->getPosition(), Vec2(0, 0));
    // Three rows fill the view at first, and the two jumps need five more: 3 and 4, then 7, 8 and
    // 9. At least three of them must come from the queue.
    EXPECT_LE(rows.created, 4);
    EXPECT_GE(rows.reused, 3);
    // Cells that left the view must also leave the container, not just be hidden.
    EXPECT_EQ(table->getContainer()->getChildrenCount(), 3u);
}

TEST_F(UiTableView, BottomUpOrderAndReloadWithFewerCells) {
    table->setVerticalFillOrder(TableView::VerticalFillOrder::BOTTOM_UP);
    // Changing the fill order takes effect without a reloadData call.
    EXPECT_EQ(table->getContentOffset(), Vec2(0, 0));
    EXPECT_EQ(shown(), (std::set<long>{0, 1, 2}));
    EXPECT_EQ(table->cellAtIndex(0)->getPosition(), Vec2(0, 0));
    rows.count = 1;
    table->reloadData();
    EXPECT_EQ(shown(), (std::set<long>{0}));
    EXPECT_EQ(table->getContainer()->getChildrenCount(), 1u);
    rows.count = 0;
    table->reloadData();
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(table->getContainer()->getChildrenCount(), 0u);
}

TEST_F(UiTableView, TapTellsTheDelegateWhichCellButADragDoesNot) {
    // View y 190 is 90 above the view's bottom, and adding the offset of 300 gives container y
    // 390, inside row 0.
    tap(150, 190);  // top row: index 0
    tap(150, 150);  // container y 350: index 1
    touchDown(150, 190);
    touchMove(150, 150);
    touchUp(150, 150);
    // The 40 point drag adds no entry, though it starts on row 0.
    EXPECT_THAT(rows.touched, ElementsAre(0, 1));
}

TEST_F(UiTableView, HorizontalTableLaysCellsLeftToRight) {
    table->setDirection(ScrollView::Direction::HORIZONTAL);
    table->reloadData();  // cells are 100 wide: one fills the view
    EXPECT_EQ(table->getContainer()->getContentSize(), Size(1000, 100));
    EXPECT_EQ(table->getContentOffset(), Vec2::ZERO);
    // Row 1 begins at x 100, right on the edge, so it has no cell yet.
    EXPECT_EQ(shown(), (std::set<long>{0}));
    table->setContentOffset(Vec2(-150, 0));
    // The view now shows x 150..250, the right half of row 1 and the left half of row 2.
    EXPECT_EQ(shown(), (std::set<long>{1, 2}));
    EXPECT_EQ(table->cellAtIndex(2)->getPosition(), Vec2(200, 0));
}
