// The choice popup (tag clean-up, answers, the back-key flag, the campaign button), the
// drop-down list and the list row's button, through their layouts.
#include "support/FrameTestSupport.h"

#include "engine/ControlButton.h"
#include "engine/Label.h"
#include "engine/TableView.h"
#include "screens/PopupMenuCCB.h"
#include "ui/PopupMenu.h"
#include "ui/PopupMenuItem.h"
#include "ui/SelectListItem.h"

namespace {

using frame_test::FrameFixture;

// Each test here runs the same path: open() loads the popup, gives it a callback that appends to
// the test's vector, and adds it to the screen. The test then presses buttons or the back key and
// reads that vector and the popup's parent.
class ChoicePopupTest : public FrameFixture {
protected:
    // The fixtures directory comes before the published one, so a layout found in both is taken
    // from the fixtures.
    std::vector<std::string> searchPaths() const override {
        return {std::string(VP_FIXTURES_DIR) + "/frame", VP_PUBLISHED_DIR};
    }
    // The callback keeps the bare pointer `answers`, so the vector has to outlive every answer the
    // popup can still give. Several popups may share one vector, which then lists their answers in
    // order.
    PopupMenuCCB* open(std::vector<int>* answers) {
        PopupMenuCCB* popup = PopupMenuCCB::createLayer("PopupTags.ccbi", true);
        EXPECT_NE(popup, nullptr);
        popup->setCallback([answers](int choice) { answers->push_back(choice); });
        // The reference is taken before the popup goes on screen, so closing it later cannot free
        // the object a test still reads.
        held.emplace_back(popup);
        MyHelpers::addPopupLayer(screen, popup);
        advance(0.2);
        return popup;
    }
    // Popups opened by the test stay alive to its end, so they can be inspected after they went.
    std::vector<engine::RefPtr<PopupMenuCCB>> held;
    static engine::ControlButton* button(engine::Node* popup, const std::string& name) {
        // The buttons are found by position first and by name second: the popup's first child,
        // then that node's second child, then its direct children. Reordering those levels in the
        // layout breaks the lookup. A node with the right name but another type gives null, and
        // press() needs a real button.
        for (engine::Node* child : popup->getChildren()[0]->getChildren()[1]->getChildren())
            if (child->getName() == name) return dynamic_cast<engine::ControlButton*>(child);
        return nullptr;
    }
    static void press(engine::ControlButton* b) {
        // The release event goes straight to the control without a touch, so the button's position
        // and whatever lies over it play no part.
        b->sendActionsForControlEvents(static_cast<unsigned>(engine::Control::EventType::TOUCH_UP_INSIDE));
    }
};

TEST_F(ChoicePopupTest, LoadRemovesTaggedPartsUpToTheFirstMissingTagAndPlaysTheShortSound) {
    // Sounds from the set-up are dropped first, because the test below expects exactly one effect,
    // the one the popup plays.
    audio->clear();
    std::vector<int> answers;
    PopupMenuCCB* popup = open(&answers);
    EXPECT_EQ(MyHelpers::findByTag(popup, 100), nullptr);
    EXPECT_NE(MyHelpers::findByTag(popup, 102), nullptr);  // no node tagged 101: the loop stopped
    ASSERT_EQ(playedEffects().size(), 1u);
    EXPECT_TRUE(frame_test::endsWith(playedEffects()[0], "se_bpop_2.ogg"));
    // Without the reward programme connected its parts are hidden.
    PopupMenuCCB* chips = PopupMenuCCB::createLayer("PopupChipGet.ccbi", false);
    // This popup is never added to a screen, so its parts must already be hidden when createLayer
    // returns.
    EXPECT_FALSE(chips->getRakutenText()->isVisible());
    EXPECT_FALSE(chips->getRakutenButton()->isVisible());
}

TEST_F(ChoicePopupTest, ButtonsAnswerTheirTagOnceAndCloseAnswersMinusOne) {
    std::vector<int> answers;
    PopupMenuCCB* popup = open(&answers);
    // The answer arrives during the press itself, while the removal takes time: the vector is
    // compared before the clock moves, the parent only after 0.2.
    press(button(popup, "yes"));
    press(button(popup, "no"));  // within the click guard and already closing
    EXPECT_EQ(answers, (std::vector<int>{1}));
    advance(0.2);
    EXPECT_TRUE(MyHelpers::sPopups.empty());
    EXPECT_EQ(popup->getParent(), nullptr);

    PopupMenuCCB* second = open(&answers);
    press(button(second, "close"));
    // The vector still holds the 1 from the first popup, so the close button's answer shows up as
    // the second entry, -1.
    EXPECT_EQ(answers, (std::vector<int>{1, -1}));
}

TEST_F(ChoicePopupTest, BackKeyClosesUnlessItsFlagWasCleared) {
    std::vector<int> answers;
    PopupMenuCCB* popup = open(&answers);
    // With the flag cleared the key must neither answer nor remove the popup. The same popup then
    // closes once the flag is set again, which shows that the ignored press left it in working
    // order.
    popup->setBackKeyEnabled(false);
    pressBack();
    advance(0.2);
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(popup->getParent(), screen);
    popup->setBackKeyEnabled(true);
    pressBack();
    advance(0.2);
    EXPECT_EQ(answers, (std::vector<int>{-1}));
    EXPECT_TRUE(MyHelpers::sPopups.empty());
}

TEST_F(ChoicePopupTest, ShortLayoutLosesTheCampaignButton) {
    PopupMenuCCB* tall = PopupMenuCCB::createLayer("PopupTags.ccbi", false);
    MyHelpers::addPopupLayer(screen, tall);
    EXPECT_NE(MyHelpers::findByTag(tall, PopupMenuCCB::CAMPAIGN_BUTTON_TAG), nullptr);
    // The size changes only after the first popup has been checked, and before the second is
    // created. Both creation and adding follow the change, so the test holds whichever of the two
    // steps removes the button.
    director()->setDesignResolutionSize(320, 480);
    PopupMenuCCB* shortOne = PopupMenuCCB::createLayer("PopupTags.ccbi", false);
    MyHelpers::addPopupLayer(screen, shortOne);
    EXPECT_EQ(MyHelpers::findByTag(shortOne, PopupMenuCCB::CAMPAIGN_BUTTON_TAG), nullptr);
}

// The list is shown on `anchor`, while `sibling` is a second child of the screen that serves only
// to show whether nodes beside the anchor are paused while a list is open.
class PopupMenuTest : public FrameFixture {
protected:
    void SetUp() override {
        // The base set-up has to run first, since `screen` is used right after it.
        FrameFixture::SetUp();
        anchor = engine::Node::create();
        screen->addChild(anchor);
        sibling = engine::Node::create();
        screen->addChild(sibling);
    }
    PopupMenu* show(size_t count, std::vector<long>* chosen) {
        PopupMenu* list = PopupMenu::createPopup();
        EXPECT_NE(list, nullptr);
        std::vector<std::string> texts;
        for (size_t i = 0; i < count; ++i) texts.push_back("item " + std::to_string(i));
        list->setItems(texts);
        // Rows count from zero, so this ticks the second one, "item 1", and `count` should be at
        // least 2 for the tick to have a row.
        list->setChecked(1, true);
        list->show(anchor, [chosen](long row) { chosen->push_back(row); });
        held.emplace_back(list);
        return list;
    }
    static void tapAt(const engine::Vec2& p) {
        // Points are given with y growing upwards, but the director takes y from the top, hence
        // the flip: (5, 5) goes in as (5, HEIGHT - 5). Began and ended use the same point and
        // touch id, so the pair is a tap and not a drag.
        director()->handleTouchBegan(0, p.x, HEIGHT - p.y);
        director()->handleTouchEnded(0, p.x, HEIGHT - p.y);
    }
    engine::Node* anchor = nullptr;
    engine::Node* sibling = nullptr;
    std::vector<engine::RefPtr<PopupMenu>> held;
};

TEST_F(PopupMenuTest, ListShowsAtMostTenRowsCentred) {
    PopupMenuItem* probe = PopupMenuItem::createItem();
    const engine::Size row = probe->getContentSize();
    // The last row shows no separator, so the visible height is the rows' height less one
    // separator. The probe item supplies both measures, which keeps the test independent of the
    // layout's actual sizes.
    const float line = probe->getSeparater()->getContentSize().height;
    struct Case {
        size_t items;
        float rows;
    };
    // Twelve items are cut to a view of ten rows, three stay three, and ten sits exactly on the
    // limit. The table still reports all twelve cells, so the limit applies to the view and not to
    // the content.
    for (const Case& c : std::vector<Case>{{12, 10}, {3, 3}, {10, 10}}) {
        std::vector<long> chosen;
        PopupMenu* list = show(c.items, &chosen);
        engine::TableView* table = list->getTable();
        EXPECT_FLOAT_EQ(table->getViewSize().height, c.rows * row.height - line) << c.items;
        EXPECT_FLOAT_EQ(table->getViewSize().width, row.width);
        EXPECT_FLOAT_EQ(table->getPositionX(), (WIDTH - row.width) / 2);
        EXPECT_EQ(table->numberOfCells(), static_cast<long>(c.items));
        // The list's callback points at this round's `chosen`, so the list is closed before that
        // vector goes out of scope.
        list->close();
    }
}

TEST_F(PopupMenuTest, RowsShowTextCheckAndSeparatorExceptOnTheLast) {
    std::vector<long> chosen;
    PopupMenu* list = show(3, &chosen);
    for (long i = 0; i < 3; ++i) {
        engine::TableViewCell* cell = list->getTable()->cellAtIndex(i);
        ASSERT_NE(cell, nullptr);
        auto* row = dynamic_cast<PopupMenuItem*>(cell->getChildren()[0]);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->getTextLabel()->getString(), "item " + std::to_string(i));
        EXPECT_EQ(row->getCheckBox()->isVisible(), i == 1);
        // With three items, rows 0 and 1 have a separator and row 2, the last, has none.
        EXPECT_EQ(row->getSeparater()->isVisible(), i < 2);
    }
}

TEST_F(PopupMenuTest, TouchingARowAnswersItAndTouchingOutsideOnlyCloses) {
    auto* scheduler = director()->getScheduler();
    std::vector<long> chosen;
    PopupMenu* list = show(3, &chosen);
    EXPECT_TRUE(scheduler->isTargetPaused(sibling));
    engine::TableView* table = list->getTable();
    engine::TableViewCell* second = table->cellAtIndex(1);
    const float rowHeight = second->getChildren()[0]->getContentSize().height;
    // The middle of the row is computed in the cell's own coordinates and converted to world
    // space, the form tapAt() expects. It is taken before the tap, because the tap takes the list
    // off the screen.
    const engine::Vec2 inSecond =
        second->convertToWorldSpace(engine::Vec2(table->getViewSize().width / 2, rowHeight / 2));
    tapAt(inSecond);
    EXPECT_EQ(chosen, (std::vector<long>{1}));
    // Unlike the choice popup, the list is gone within the tap itself, and the paused sibling runs
    // again at once, so no time is advanced here.
    EXPECT_EQ(list->getParent(), nullptr);
    EXPECT_FALSE(scheduler->isTargetPaused(sibling));

    PopupMenu* again = show(3, &chosen);
    tapAt(engine::Vec2(5, 5));
    // The vector still holds the 1 from the first list. An answer to the outside tap would have
    // added a second entry.
    EXPECT_EQ(chosen, (std::vector<long>{1}));
    EXPECT_EQ(again->getParent(), nullptr);
    EXPECT_FALSE(scheduler->isTargetPaused(sibling));
}

}  // namespace

namespace {

using SelectListItemTest = frame_test::FrameFixture;

TEST_F(SelectListItemTest, ButtonAnswersTheIndexOfItsCell) {
    std::vector<long> rows;
    SelectListItem* item = SelectListItem::createItem();
    ASSERT_NE(item, nullptr);
    item->setCallback([&](long row) { rows.push_back(row); });
    auto* button = dynamic_cast<engine::ControlButton*>(item->getButton());
    ASSERT_NE(button, nullptr);
    button->sendActionsForControlEvents(static_cast<unsigned>(engine::Control::EventType::TOUCH_UP_INSIDE));
    EXPECT_TRUE(rows.empty());  // not in a table yet
    engine::TableViewCell* cell = engine::TableViewCell::create();
    // The row learns its index from the cell it sits in when pressed, not from a value stored at
    // creation. The same button that was silent without a cell now answers 4.
    cell->setIdx(4);
    cell->addChild(item);
    button->sendActionsForControlEvents(static_cast<unsigned>(engine::Control::EventType::TOUCH_UP_INSIDE));
    EXPECT_EQ(rows, (std::vector<long>{4}));
}

}  // namespace
