// Events: touch delivery order by drawing order and fixed priority, claiming and swallowing,
// paused and off-stage nodes, listeners going away with their node or during a dispatch,
// the back key and host input converted from window pixels.
#include "CoreTestSupport.h"

#include "engine/EventDispatcher.h"
#include "engine/EventListenerCustom.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Touch.h"

using namespace engine;
using core_test::CoreFixture;

// Feeds touches, keys and named events to the dispatcher and compares the journal its listeners
// write with an expected order. A touch begins by asking the listeners one after another; those
// that answer true claim it and receive its later phases, and a claimer that swallows keeps it
// from the listeners behind. listen() ties a journaling listener to a node, and tap() sends one
// complete touch. The tests for the back key and for host touches enter through the director
// instead, which for touches also converts window pixels to design points.
class CoreEventsTest : public CoreFixture {
protected:
    EventDispatcher* events() { return director()->getEventDispatcher(); }

    // A node with a touch listener that journals "<name>:<phase>" and claims when `claim` is set.
    EventListenerTouchOneByOne* listen(Node* node, const std::string& name, bool claim, bool swallow) {
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        // The name is captured by value, since the listener lives on after listen() returns.
        l->onTouchBegan = [this, name, claim](Touch*, Event*) {
            journal.push_back(name + ":began");
            return claim;
        };
        l->onTouchMoved = [this, name](Touch*, Event*) { journal.push_back(name + ":moved"); };
        l->onTouchEnded = [this, name](Touch*, Event*) { journal.push_back(name + ":ended"); };
        l->onTouchCancelled = [this, name](Touch*, Event*) { journal.push_back(name + ":cancelled"); };
        events()->addEventListenerWithSceneGraphPriority(l, node);
        return l;
    }
    Node* addNode(Node* parent, int z = 0) {
        Node* n = Node::create();
        parent->addChild(n, z);
        return n;
    }
    // The nodes in these tests have no size, yet they hear these points: the listener's answer
    // decides about a claim, not the node's bounds.
    void tap(int id = 0) {
        events()->dispatchTouchBegan(id, Vec2(10, 10));
        events()->dispatchTouchMoved(id, Vec2(12, 10));
        events()->dispatchTouchEnded(id, Vec2(12, 10));
    }

    std::vector<std::string> journal;
};

TEST_F(CoreEventsTest, TheNodeDrawnOnTopHearsFirstAndSwallowingStopsTheRest) {
    Node* bottom = addNode(scene, 0);
    Node* top = addNode(scene, 1);
    Node* behindParent = addNode(top, -1);  // drawn before `top` itself
    // A z order counts only among siblings, so 5 does not lift this node above `top`, whose z of 1
    // is compared with its parent's 0.
    Node* child = addNode(bottom, 5);       // under `top`, whatever its own z
    listen(bottom, "bottom", true, false);
    listen(child, "child", true, false);
    listen(behindParent, "behind", false, false);
    listen(top, "top", true, true);

    // `top` is asked first because it is drawn last; it swallows, so "behind", "child" and
    // "bottom" are not even asked.
    tap();
    EXPECT_EQ(journal, (std::vector<std::string>{"top:began", "top:moved", "top:ended"}));

    journal.clear();
    top->removeFromParent();  // its listener and its child's go with it
    // A child with a positive z is drawn over its parent and so is asked before it. The later
    // phases follow the same order.
    tap();
    EXPECT_EQ(journal, (std::vector<std::string>{"child:began", "bottom:began", "child:moved", "bottom:moved",
                                                 "child:ended", "bottom:ended"}))
        << "claims without swallowing let the touch through";
}

TEST_F(CoreEventsTest, FixedPrioritiesSurroundTheSceneGraph) {
    Node* n = addNode(scene);
    listen(n, "graph", false, false);
    auto fixed = [&](const std::string& name, int priority) {
        auto* l = EventListenerTouchOneByOne::create();
        l->onTouchBegan = [this, name](Touch*, Event*) {
            journal.push_back(name);
            // Nobody claims the touch, so it travels past every listener and the journal shows the
            // whole order.
            return false;
        };
        events()->addEventListenerWithFixedPriority(l, priority);
        return l;
    };
    // Registered out of order on purpose: the result has to come from sorting. Negative priorities
    // run before the scene graph, from the lowest up, and positive ones after it.
    fixed("high", 10);
    fixed("low", -10);
    fixed("mid", -1);
    EventListenerTouchOneByOne* zero = fixed("zero", 0);
    EXPECT_FALSE(zero->isRegistered()) << "priority 0 belongs to the scene graph";
    events()->dispatchTouchBegan(0, Vec2());
    EXPECT_EQ(journal, (std::vector<std::string>{"low", "mid", "graph:began", "high"}));
}

TEST_F(CoreEventsTest, OnlyClaimersHearTheRestOfATouchAndTouchesAreCounted) {
    Node* a = addNode(scene, 1);
    Node* b = addNode(scene, 0);
    listen(a, "a", false, false);
    listen(b, "b", true, false);
    // Both touches ask "a" and "b", but only "b" claims, so "a" appears with "began" and nothing
    // more.
    events()->dispatchTouchBegan(1, Vec2(1, 1));
    events()->dispatchTouchBegan(2, Vec2(2, 2));
    EXPECT_EQ(events()->getTouchCount(), 2);
    events()->dispatchTouchEnded(1, Vec2(1, 1));
    EXPECT_EQ(events()->getTouchCount(), 1);
    events()->dispatchTouchMoved(9, Vec2());  // never began: ignored
    // Touch 1 has already ended, so only touch 2 is left to cancel and "b:cancelled" is written
    // once.
    events()->cancelAllTouches();
    EXPECT_EQ(events()->getTouchCount(), 0);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"a:began", "b:began", "a:began", "b:began", "b:ended", "b:cancelled"}));
}

TEST_F(CoreEventsTest, PausedAndOffStageNodesHearNothing) {
    Node* paused = addNode(scene, 2);
    Node* live = addNode(scene, 1);
    Node* offStage = Node::create();
    // The node has no parent to hold it; this reference keeps it alive when the pool is drained.
    RefPtr<Node> keep(offStage);
    listen(paused, "paused", true, true);
    listen(live, "live", true, false);
    listen(offStage, "off", true, true);
    // This node lies above `live` and would swallow the touch. That `live` still hears it shows
    // that a paused listener is passed over completely.
    paused->pause();
    tap();
    EXPECT_EQ(journal, (std::vector<std::string>{"live:began", "live:moved", "live:ended"}));

    journal.clear();
    // Resumed, it is back in front and swallows, so `live` falls silent.
    paused->resume();
    tap();
    EXPECT_EQ(journal, (std::vector<std::string>{"paused:began", "paused:moved", "paused:ended"}));

    // A listener paused mid-touch hears neither the moves nor the end, but its claim is released.
    journal.clear();
    events()->dispatchTouchBegan(0, Vec2());
    paused->pause();
    events()->dispatchTouchEnded(0, Vec2());
    // Resuming after the end does not deliver the missed phase later.
    paused->resume();
    EXPECT_EQ(journal, (std::vector<std::string>{"paused:began"}));
    // The touch is forgotten although no listener heard it end.
    EXPECT_EQ(events()->getTouchCount(), 0);
}

TEST_F(CoreEventsTest, ListenersGoAwayWithTheirNodeAndMayBeRemovedDuringADispatch) {
    // Counts are compared with this starting value, so listeners registered by others do not
    // matter.
    const size_t before = events()->getListenerCount();
    {
        Node* doomed = addNode(scene);
        listen(doomed, "doomed", true, false);
        EXPECT_EQ(events()->getListenerCount(), before + 1);
        doomed->removeFromParent();
        director()->mainLoop();  // the pool lets go of it: freed
    }
    EXPECT_EQ(events()->getListenerCount(), before);

    // The top listener removes the node below it, mid-dispatch.
    Node* lower = addNode(scene, 0);
    Node* upper = addNode(scene, 1);
    listen(lower, "lower", true, false);
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch*, Event*) {
        journal.push_back("upper:began");
        // `lower` was next in line for this very touch, so the dispatcher has to notice in the
        // middle of its round that the listener is gone.
        lower->removeFromParent();
        // Not claiming leaves the touch free to go on; only the removal can explain why `lower`
        // stays silent.
        return false;
    };
    events()->addEventListenerWithSceneGraphPriority(l, upper);
    tap();
    EXPECT_EQ(journal, (std::vector<std::string>{"upper:began"}));
}

TEST_F(CoreEventsTest, TheBackKeyArrivesAsCodeSixThroughTheDirector) {
    Node* screen = addNode(scene);
    // The key code, with true for a press and false for a release.
    std::vector<std::pair<int, bool>> keys;
    auto* l = EventListenerKeyboard::create();
    l->onKeyPressed = [&](EventKeyboard::KeyCode code, Event*) { keys.emplace_back(static_cast<int>(code), true); };
    l->onKeyReleased = [&](EventKeyboard::KeyCode code, Event*) { keys.emplace_back(static_cast<int>(code), false); };
    events()->addEventListenerWithSceneGraphPriority(l, screen);

    director()->handleKeyPressed(EventKeyboard::KeyCode::KEY_BACK);
    director()->handleKeyReleased(EventKeyboard::KeyCode::KEY_BACK);
    screen->pause();
    // The node is paused, so this release is lost and only two entries remain.
    director()->handleKeyReleased(EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_EQ(keys, (std::vector<std::pair<int, bool>>{{6, true}, {6, false}}));
}

TEST_F(CoreEventsTest, HostTouchesArriveInDesignPointsAndTheLetterBoxIsIgnored) {
    director()->setFrameSize(768, 1024);  // show-all: scale 2.1333, 42.67 px bars left and right
    director()->setDesignResolutionSize(320, 480);
    Node* n = addNode(scene);
    std::vector<Vec2> seen;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch* t, Event*) {
        seen.push_back(t->getLocation());
        return true;
    };
    l->onTouchEnded = [&](Touch* t, Event*) { seen.push_back(t->getLocation()); };
    events()->addEventListenerWithSceneGraphPriority(l, n);

    // The design area starts (768 - 682.67) / 2 = 42.67 pixels from the left edge.
    const float scale = 1024.0f / 480, bar = (768 - 320 * scale) / 2;
    // The window point is about (384, 810.67). Less the bar, x is 341.33 / 2.1333 = 160; y lies
    // 213.33 pixels above the bottom, which is 100 points.
    director()->handleTouchBegan(0, bar + 160 * scale, 1024 - 100 * scale);  // window y grows downward
    // The top left of the design area in the window, which is (0, 480) in design points because y
    // grows upward there.
    director()->handleTouchEnded(0, bar, 0);
    // About 21 pixels from the left edge, outside the design area: no touch begins, so nothing is
    // added to `seen` and the count ends at 0.
    director()->handleTouchBegan(1, bar / 2, 500);  // in the bar
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NEAR(seen[0].x, 160, 1e-3);
    EXPECT_NEAR(seen[0].y, 100, 1e-3);
    EXPECT_NEAR(seen[1].x, 0, 1e-3);
    EXPECT_NEAR(seen[1].y, 480, 1e-3);
    EXPECT_EQ(events()->getTouchCount(), 0);
}

TEST_F(CoreEventsTest, CustomEventsReachListenersOfThatName) {
    int hits = 0;
    void* got = nullptr;
    events()->addCustomEventListener("came_back", [&](EventCustom* e) {
        ++hits;
        got = e->getUserData();
    });
    // Adds 100 so that a wrongly delivered event would show at once in `hits`.
    events()->addCustomEventListener("other", [&](EventCustom*) { hits += 100; });
    int payload = 0;
    // The payload travels as a plain pointer. The listeners have run when this call returns, so a
    // local is enough.
    events()->dispatchCustomEvent("came_back", &payload);
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(got, &payload);
    events()->removeCustomEventListeners("came_back");
    // No listener of that name is left, so `hits` stays 1.
    events()->dispatchCustomEvent("came_back");
    EXPECT_EQ(hits, 1);
}
