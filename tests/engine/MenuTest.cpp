// Menus: which item a touch selects, when it activates, images by state, toggles.
#include "engine/Menu.h"

#include "UiTestSupport.h"
#include "engine/MenuItemLabel.h"
#include "engine/MenuItemSprite.h"
#include "engine/MenuItemToggle.h"

#include <gmock/gmock.h>

using namespace engine;
using ::testing::ElementsAre;

namespace {

// Drives menus with simulated touches and checks which callbacks ran, and in what order. Items
// built by item() append their name to calls on activation, so one list compared at the end of a
// test also proves that the touches in between activated nothing. Tests that need another callback
// or item type build their items themselves.
class UiMenu : public ui_test::SceneFixture {
protected:
    // An item of 60 x 40 centred at (x, y) that records its name when activated.
    MenuItem* item(const std::string& name, float x, float y) {
        auto* i = MenuItem::create([this, name](Ref*) { calls.push_back(name); });
        i->setContentSize(Size(60, 40));
        i->setPosition(Vec2(x, y));
        return i;
    }
    std::vector<std::string> calls;
};

}  // namespace

// Item a covers x 20 to 80 and b covers x 120 to 180, both y 30 to 70. So (160, 60) is off b's
// centre but still inside it, while (100, 200) and (150, 150) miss both.
TEST_F(UiMenu, TapActivatesTheItemUnderTheTouchAndOnlyWhenItEndsInside) {
    Menu* menu = Menu::createWithArray({item("a", 50, 50), item("b", 150, 50)});
    scene->addChild(menu);

    tap(50, 50);
    tap(160, 60);
    tap(100, 200);  // on no item: the menu does not claim it
    touchDown(150, 50);
    touchMove(150, 150);  // slid off: nothing when it ends
    touchUp(150, 150);
    touchDown(150, 150);  // began outside, ended on an item: not a tap
    touchUp(150, 50);
    EXPECT_THAT(calls, ElementsAre("a", "b"));
}

// The point (45, 50) lies in both items, a spanning x 20 to 80 and top x 30 to 90. The first tap
// goes to top and the second, with top disabled, to a. The last three must record nothing: top
// stays disabled throughout, and first a, then the menu is hidden, then the menu is disabled.
TEST_F(UiMenu, DisabledHiddenAndCoveredItems) {
    MenuItem* a = item("a", 50, 50);
    MenuItem* top = item("top", 60, 50);  // overlaps a; added later, so drawn on top
    Menu* menu = Menu::createWithArray({a, top});
    scene->addChild(menu);
    tap(45, 50);
    top->setEnabled(false);
    tap(45, 50);
    a->setVisible(false);
    tap(45, 50);
    a->setVisible(true);
    menu->setVisible(false);
    tap(45, 50);
    menu->setVisible(true);
    menu->setEnabled(false);
    tap(45, 50);
    EXPECT_THAT(calls, ElementsAre("top", "a"));
}

// Sliding from one item to another moves the selection, and the release activates the item then
// under the finger, not the one where the touch began.
TEST_F(UiMenu, SelectedItemIsTheOneUnderTheFingerWhileItMoves) {
    MenuItem* a = item("a", 50, 50);
    MenuItem* b = item("b", 150, 50);
    scene->addChild(Menu::createWithArray({a, b}));
    touchDown(50, 50);
    EXPECT_TRUE(a->isSelected());
    touchMove(150, 50);
    EXPECT_FALSE(a->isSelected());
    EXPECT_TRUE(b->isSelected());
    touchUp(150, 50);
    EXPECT_FALSE(b->isSelected());
    EXPECT_THAT(calls, ElementsAre("b"));
}

TEST_F(UiMenu, SpriteItemShowsOneImagePerState) {
    auto image = [](float w) {
        Node* n = Node::create();
        n->setContentSize(Size(w, 10));
        return n;
    };
    // The widths differ so that the size check can tell which image the item takes its size from:
    // 30 is the normal one.
    Node *normal = image(30), *selected = image(31), *disabled = image(32);
    auto* i = MenuItemSprite::create(normal, selected, disabled);
    EXPECT_EQ(i->getContentSize(), Size(30, 10));
    auto shown = [&] {
        std::string s;
        for (Node* n : {normal, selected, disabled}) s += n->isVisible() ? "1" : "0";
        return s;
    };
    EXPECT_EQ(shown(), "100");
    i->selected();
    EXPECT_EQ(shown(), "010");
    i->unselected();
    i->setEnabled(false);
    EXPECT_EQ(shown(), "001");
    // With no selected or disabled image the normal one has to stay visible, or the item would
    // vanish while pressed.
    auto* noExtras = MenuItemSprite::create(image(5), nullptr, nullptr);
    noExtras->selected();
    EXPECT_TRUE(noExtras->getNormalImage()->isVisible());
}

TEST_F(UiMenu, ToggleAdvancesBeforeItsCallbackAndWraps) {
    std::vector<unsigned> seen;
    auto sub = [] {
        MenuItem* i = MenuItem::create();
        i->setContentSize(Size(60, 40));
        return i;
    };
    auto* t = MenuItemToggle::createWithCallback(
        [&](Ref* sender) { seen.push_back(static_cast<MenuItemToggle*>(sender)->getSelectedIndex()); },
        {sub(), sub(), sub()});
    t->setPosition(Vec2(100, 100));
    scene->addChild(Menu::createWithArray({t}));
    EXPECT_EQ(t->getSelectedItem()->getParent(), t);
    for (int i = 0; i < 3; ++i) tap(100, 100);
    // The index starts at 0 and has already moved on when the callback reads it, so three taps on
    // three sub-items give 1, 2 and then 0 again.
    EXPECT_THAT(seen, ElementsAre(1u, 2u, 0u));
    t->setSelectedIndex(7);  // out of range: ignored
    EXPECT_EQ(t->getSelectedIndex(), 0u);
    // Only the selected sub-item is a child of the toggle; the other two are kept outside the node
    // tree.
    EXPECT_EQ(t->getChildrenCount(), 1u);
}

TEST_F(UiMenu, HandlerMayRemoveTheMenu) {
    Menu* menu = Menu::create();
    auto* i = MenuItem::create([&](Ref*) {
        // The menu leaves the scene while it is still handling the touch, and the callback must be
        // able to go on and record its name. The second tap then finds no menu.
        menu->removeFromParent();
        calls.push_back("closed");
    });
    i->setContentSize(Size(60, 40));
    i->setPosition(Vec2(50, 50));
    menu->addChild(i);
    scene->addChild(menu);
    tap(50, 50);
    tap(50, 50);
    EXPECT_THAT(calls, ElementsAre("closed"));
}
