// The window's events as the engine hears them: the mouse as one finger in design points at every
// window size the game is laid out for, Escape as the back key (or closing an open keyboard),
// the wheel moving the list under the pointer, and the host's own keys.
#include "InputMapper.h"

#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/EditBox.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "engine/Touch.h"

#include <cmath>

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Director;
using engine::EventKeyboard;
using engine::Vec2;
using Action = InputMapper::HostAction;

namespace {

// The event is zeroed first, so fields not set here stay 0. Coordinates are window positions with
// y running down, and a caller that names no button gets the left one.
SDL_Event mouseButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event mouseMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event key(bool down, SDL_Keycode sym) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = sym;
    return e;
}

// Sets both wheel fields: preciseY keeps fractions while y is cut toward zero, so 0.5 would give a
// y of 0. The NORMAL direction means the sign is taken as it stands: negative is a turn toward the
// user.
SDL_Event wheel(int x, int y, float notchesAway) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.mouseX = x;
    e.wheel.mouseY = y;
    e.wheel.preciseY = notchesAway;
    e.wheel.y = int(notchesAway);
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    return e;
}

// Records what reaches the engine's listeners as short strings in arrival order, so a test
// compares one vector and catches missing, extra and misordered events alike. The listeners
// capture the fixture, so the director is reset before the fixture goes away.
class InputMapperTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Clock::setManual();
        director = Director::getInstance();
        // The director is shared by the whole process. This reset also has to drop earlier
        // listeners: the window size test runs SetUp a second time, and two sets of listeners
        // would record each event twice.
        director->reset();
        scene = engine::Scene::create();
        auto* touches = engine::EventListenerTouchOneByOne::create();
        touches->onTouchBegan = [this](engine::Touch* t, engine::Event*) {
            seen.push_back("began " + where(t->getLocation()));
            // Claims the touch, so the moves and the end of the same finger are reported to this
            // listener too.
            return true;
        };
        touches->onTouchMoved = [this](engine::Touch* t, engine::Event*) {
            seen.push_back("moved " + where(t->getLocation()));
        };
        touches->onTouchEnded = [this](engine::Touch* t, engine::Event*) {
            seen.push_back("ended " + where(t->getLocation()));
        };
        touches->onTouchCancelled = [this](engine::Touch*, engine::Event*) { seen.push_back("cancelled"); };
        director->getEventDispatcher()->addEventListenerWithFixedPriority(touches, 1);
        auto* keys = engine::EventListenerKeyboard::create();
        keys->onKeyPressed = [this](EventKeyboard::KeyCode c, engine::Event*) {
            seen.push_back("down " + std::to_string(int(c)));
        };
        keys->onKeyReleased = [this](EventKeyboard::KeyCode c, engine::Event*) {
            seen.push_back("up " + std::to_string(int(c)));
        };
        director->getEventDispatcher()->addEventListenerWithFixedPriority(keys, 1);
    }
    void TearDown() override {
        director->reset();
        engine::Clock::setSystem();
    }
    // Window and design as the game sets them up: 320 wide, 568 high for tall windows.
    void layOut(float width, float height) {
        director->setFrameSize(width, height);
        // The limit lies midway between the two shapes: 480 / 320 = 1.5 and 568 / 320 = 1.775. A
        // 640x1136 window is 1.775 as well, so it gets the 568 design at twice the scale.
        director->setDesignResolutionSize(320, height / width >= 1.6375f ? 568 : 480);
        director->runWithScene(scene);
        director->mainLoop();
    }
    static std::string where(const Vec2& p) {
        // Rounds to the nearest whole point, so a small float error in the conversion, such as
        // 9.9999 for 10, does not change the string.
        return std::to_string(std::lround(p.x)) + "," + std::to_string(std::lround(p.y));
    }

    Director* director = nullptr;
    engine::Scene* scene = nullptr;
    std::vector<std::string> seen;
};

TEST_F(InputMapperTest, TheMouseTouchesAtTheSameDesignPointAtEveryWindowSize) {
    struct Case {
        int width, height;
        float designHeight;
    };
    // Each design height is tried at one and at two pixels a point, which separates a wrong scale
    // from a wrong flip of y.
    for (const Case& c : {Case{320, 480, 480}, Case{320, 568, 568}, Case{640, 960, 480}, Case{640, 1136, 568}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // Called by hand for each size, on top of the framework's own call before the test, so
        // each window starts from a fresh director and scene.
        SetUp();
        layOut(float(c.width), float(c.height));
        InputMapper input(director);
        const int scale = c.width / 320;
        // Window y runs down from the top; design y runs up from the bottom.
        input.handle(mouseButton(true, 10 * scale, 20 * scale));
        input.handle(mouseMotion(100 * scale, 20 * scale));
        // Releases one design point above the bottom edge: in a 960 high window y is 958, and (960
        // - 958) / 2 = 1.
        input.handle(mouseButton(false, 300 * scale, c.height - 1 * scale));
        const int top = int(c.designHeight);
        EXPECT_EQ(seen, (std::vector<std::string>{"began 10," + std::to_string(top - 20),
                                                  "moved 100," + std::to_string(top - 20), "ended 300,1"}));
        EXPECT_FALSE(input.isTouching());
        TearDown();
        // SetUp leaves this list alone, so without the clear the next size would also see these
        // three entries.
        seen.clear();
    }
}

TEST_F(InputMapperTest, OnlyTheLeftButtonTouchesAndMotionWithoutAPressIsNoDrag) {
    layOut(320, 480);
    InputMapper input(director);
    input.handle(mouseMotion(50, 50));
    input.handle(mouseButton(true, 50, 50, SDL_BUTTON_RIGHT));
    input.handle(mouseButton(false, 50, 50, SDL_BUTTON_RIGHT));
    EXPECT_TRUE(seen.empty());

    // Drawing more pixels than the window has coordinates (a high-density screen).
    director->setFrameSize(640, 960);
    director->setDesignResolutionSize(320, 480);
    // The mouse still reports window coordinates: 160,240 becomes pixel 320,480 in the 640x960
    // frame, then 160,240 in design points. It is the middle of the window, so flipping y leaves
    // it unchanged.
    input.setPixelRatio(2, 2);
    input.handle(mouseButton(true, 160, 240));
    EXPECT_EQ(seen, std::vector<std::string>{"began 160,240"});

    // Losing the window's focus, or a video taking the screen, lifts the finger.
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // The press above was never released, so there is still a finger down to cancel.
    input.handle(focus);
    EXPECT_EQ(seen.back(), "cancelled");
    input.handle(mouseButton(true, 10, 10));
    input.setBlocked(true);
    EXPECT_EQ(seen.back(), "cancelled");
    // Drops the cancel just recorded, so the check below covers only what is sent while blocked:
    // neither the press nor Escape may get through.
    seen.clear();
    input.handle(mouseButton(true, 10, 10));
    input.handle(key(true, SDLK_ESCAPE));
    EXPECT_TRUE(seen.empty());
}

TEST_F(InputMapperTest, EscapeIsTheBackKeyAndClosesAnOpenKeyboardFirst) {
    layOut(320, 480);
    InputMapper input(director);
    input.handle(key(true, SDLK_ESCAPE));
    SDL_Event repeat = key(true, SDLK_ESCAPE);
    // SDL sets this for the presses a held key generates. The repeat must not count as a second
    // press of back, so the expected list has a single "down 6".
    repeat.key.repeat = 1;
    input.handle(repeat);
    input.handle(key(false, SDLK_ESCAPE));
    input.handle(key(true, SDLK_q));
    EXPECT_EQ(seen, (std::vector<std::string>{"down 6", "up 6"}));
    // Ties the literal 6 in the strings to the back key; if the enum changes, this check shows why
    // the others fail.
    EXPECT_EQ(int(EventKeyboard::KeyCode::KEY_BACK), 6);

    seen.clear();
    engine::EditBox* box = engine::EditBox::create(engine::Size(200, 30), nullptr);
    scene->addChild(box);
    box->openKeyboard();
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "Ab");
    input.handle(text);
    // Editing keys go to the open box: "Ab" loses its last letter, and nothing is recorded as a
    // game key.
    input.handle(key(true, SDLK_BACKSPACE));
    EXPECT_EQ(box->getText(), "A");
    input.handle(key(true, SDLK_ESCAPE));
    EXPECT_FALSE(box->isEditing());
    EXPECT_TRUE(seen.empty());
    // The first Escape was used up by closing the keyboard. This one is a fresh press, not a
    // repeat, and with no box editing it reaches the game as back.
    input.handle(key(true, SDLK_ESCAPE));
    EXPECT_EQ(seen, std::vector<std::string>{"down 6"});
}

TEST_F(InputMapperTest, TheWheelMovesTheListUnderThePointer) {
    layOut(640, 960);  // 2 pixels a point
    // A vertical list at x 20..220, y 100..300 (design) whose content is 1000 high, showing its top.
    engine::Layer* content = engine::Layer::create();
    content->setContentSize(engine::Size(200, 1000));
    engine::ScrollView* list = engine::ScrollView::create(engine::Size(200, 200), content);
    list->setDirection(engine::ScrollView::Direction::VERTICAL);
    list->setPosition(20, 100);
    scene->addChild(list);
    // With y running up, the content's top meets the view's top at an offset of 200 - 1000 = -800,
    // the lowest the list allows.
    list->setContentOffset(list->minContainerOffset());
    const float top = list->getContentOffset().y;

    InputMapper input(director);
    // Inside the list: (100, 200) design = (200, 560) window pixels. A turn toward the user
    // (negative) shows what lies further down, as dragging the content up would.
    input.handle(wheel(200, 560, -1));
    EXPECT_FLOAT_EQ(list->getContentOffset().y, top + InputMapper::WHEEL_STEP);
    // Two notches back from one step down would end at top - WHEEL_STEP, so this checks the clamp
    // as well as the direction.
    input.handle(wheel(200, 560, 2));
    EXPECT_FLOAT_EQ(list->getContentOffset().y, top);  // clamped at the top edge
    // Outside it, nothing moves.
    input.handle(wheel(600, 100, -1));
    // Window pixel (600, 100) is design (300, 430), right of the list's edge at 220 and above its
    // top at 300.
    EXPECT_FLOAT_EQ(list->getContentOffset().y, top);
    EXPECT_EQ(InputMapper::scrollViewAt(scene, Vec2(300, 50)), nullptr);
    EXPECT_EQ(InputMapper::scrollViewAt(scene, Vec2(100, 200)), list);
    // Hiding the list leaves its place and size as they were, so the lookup has to test visibility
    // as well as bounds.
    list->setVisible(false);
    EXPECT_EQ(InputMapper::scrollViewAt(scene, Vec2(100, 200)), nullptr);
    EXPECT_TRUE(seen.empty());  // no touch was made of it
}

TEST_F(InputMapperTest, HostKeysAndWindowEventsBecomeHostActions) {
    layOut(320, 480);
    InputMapper input(director);
    // Host keys are answered through the return value alone; the empty list at the end shows that
    // the game never hears them.
    EXPECT_EQ(input.handle(key(true, SDLK_F2)), Action::TO_BACKGROUND);
    EXPECT_EQ(input.handle(key(true, SDLK_F3)), Action::TO_FOREGROUND);
    // The action belongs to the press. If the release gave it too, one tap of the key would ask
    // for it twice.
    EXPECT_EQ(input.handle(key(false, SDLK_F2)), Action::NONE);
    SDL_Event window{};
    window.type = SDL_WINDOWEVENT;
    window.window.event = SDL_WINDOWEVENT_MINIMIZED;
    EXPECT_EQ(input.handle(window), Action::TO_BACKGROUND);
    window.window.event = SDL_WINDOWEVENT_RESTORED;
    EXPECT_EQ(input.handle(window), Action::TO_FOREGROUND);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(input.handle(quit), Action::QUIT);
    EXPECT_TRUE(seen.empty());
}

}  // namespace
