// ControlButton: control events from touches, per-state looks, sizing.
#include "engine/ControlButton.h"

#include "UiTestSupport.h"
#include "engine/Label.h"

#include <gmock/gmock.h>

using namespace engine;
using ::testing::ElementsAre;
using E = Control::EventType;

namespace {

// Sends touches to one button in a running scene and compares the control events it emits with an
// expected order. The fixture registers a target for all events, which turns each one into a word
// through eventName and appends it to a list. The tests then cross the button's edge, disable,
// hide or zoom it, or change its titles, and check state, scale and label next to that list.
const char* eventName(E e) {
    switch (e) {
        case E::TOUCH_DOWN: return "down";
        case E::DRAG_INSIDE: return "dragInside";
        case E::DRAG_OUTSIDE: return "dragOutside";
        case E::DRAG_ENTER: return "enter";
        case E::DRAG_EXIT: return "exit";
        case E::TOUCH_UP_INSIDE: return "upInside";
        case E::TOUCH_UP_OUTSIDE: return "upOutside";
        case E::TOUCH_CANCEL: return "cancel";
        case E::VALUE_CHANGED: return "changed";
    }
    return "?";
}

class UiControlButton : public ui_test::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        button = ControlButton::create();
        button->setPreferredSize(Size(100, 50));
        button->setPosition(Vec2(160, 240));  // spans 110..210 x 215..265
        // Zoom stays off so that the button keeps its size while touched; the zoom test switches
        // it on.
        button->setZoomOnTouchDown(false);
        // The mask 0x1FF has nine bits set, one for each of the nine event types eventName knows,
        // so this target hears everything.
        button->addTargetWithAction([this](Ref*, E e) { events.push_back(eventName(e)); }, 0x1FFu);
        scene->addChild(button);
    }
    ControlButton* button = nullptr;
    std::vector<std::string> events;
};

}  // namespace

TEST_F(UiControlButton, TouchUpInsideVersusOutside) {
    tap(160, 240);
    touchDown(200, 260);
    // The move that crosses the edge gives only "exit"; the next one, still outside, gives
    // "dragOutside", and the way back in gives "enter".
    touchMove(300, 300);
    touchMove(305, 300);
    touchMove(190, 250);
    // The release point decides, not the last move: the finger was inside at (190, 250), but (300,
    // 400) is outside, so this is "upOutside" with no "exit" before it.
    touchUp(300, 400);
    EXPECT_THAT(events, ElementsAre("down", "upInside", "down", "exit", "dragOutside", "enter", "upOutside"));
}

TEST_F(UiControlButton, HighlightFollowsTheFingerAndOnlyMaskedEventsAreSent) {
    std::vector<std::string> upInside;
    // A second target beside the fixture's: both are served, each according to its own mask.
    button->addTargetWithAction([&](Ref*, E e) { upInside.push_back(eventName(e)); }, E::TOUCH_UP_INSIDE);
    touchDown(160, 240);
    EXPECT_TRUE(button->isHighlighted());
    EXPECT_EQ(button->getState(), Control::State::HIGH_LIGHTED);
    touchMove(170, 240);
    touchMove(0, 0);
    EXPECT_FALSE(button->isHighlighted());
    touchMove(160, 240);
    touchUp(160, 240);
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_THAT(upInside, ElementsAre("upInside"));
    EXPECT_THAT(events, ElementsAre("down", "dragInside", "exit", "enter", "upInside"));
}

TEST_F(UiControlButton, DisabledOrHiddenButtonsIgnoreTouches) {
    button->setEnabled(false);
    tap(160, 240);
    // Enabled again so that only the visibility can stop the second tap.
    button->setEnabled(true);
    button->setVisible(false);
    tap(160, 240);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(button->getState(), Control::State::NORMAL);
    button->setEnabled(false);
    EXPECT_EQ(button->getState(), Control::State::DISABLED);
}

TEST_F(UiControlButton, ZoomOnTouchDownGrowsThenRestoresTheScale) {
    button->setZoomOnTouchDown(true);
    button->setScale(2);
    touchDown(160, 240);
    // The zoom multiplies the current scale: 2 x 1.1 = 2.2. The release has to bring back 2, not
    // 1.
    EXPECT_FLOAT_EQ(button->getScale(), 2.2f);
    touchUp(160, 240);
    EXPECT_FLOAT_EQ(button->getScale(), 2.0f);
    EXPECT_THAT(events, ElementsAre("down", "upInside"));
}

TEST_F(UiControlButton, TitlesAndColoursFallBackToTheNormalState) {
    button->setTitleForState("DEAL", Control::State::NORMAL);
    button->setTitleForState("...", Control::State::DISABLED);
    button->setTitleColorForState(Color3B::RED, Control::State::NORMAL);
    ASSERT_NE(button->getTitleLabel(), nullptr);
    EXPECT_EQ(button->getTitleLabel()->getString(), "DEAL");
    // No title was set for the highlighted state, so the normal one answers; the selected colour
    // below works the same way.
    EXPECT_EQ(button->getTitleForState(Control::State::HIGH_LIGHTED), "DEAL");
    EXPECT_EQ(button->getTitleColorForState(Control::State::SELECTED), Color3B::RED);
    // Disabling changes the shown label at once, because this state has a title of its own.
    button->setEnabled(false);
    EXPECT_EQ(button->getTitleLabel()->getString(), "...");
    // The preferred size wins over the title's size.
    EXPECT_EQ(button->getContentSize(), Size(100, 50));
}

TEST_F(UiControlButton, HandlerMayRemoveTheButtonAndDropTargets) {
    // Drops the fixture's recording target too, which is why `events` stays empty.
    button->removeAllTargetsForEvents(0x1FFu);
    int ups = 0;
    button->addTargetWithAction(
        [&](Ref*, E) {
            ++ups;
            // The button is still sending the event when it leaves its parent, so it must stay
            // usable until the handler returns. The second tap finds no button there and `ups`
            // stays 1.
            button->removeFromParent();
        },
        E::TOUCH_UP_INSIDE);
    tap(160, 240);
    tap(160, 240);
    EXPECT_EQ(ups, 1);
    EXPECT_TRUE(events.empty());
}
