// Actions: exact frame timing with the manual clock, composite end states, eases, tags, pause
// and the cases where an action's callback removes its own node.
#include "CoreTestSupport.h"

#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/ActionManager.h"

#include <cmath>
#include <functional>
#include <memory>

using namespace engine;
using core_test::CoreFixture;
using core_test::JournalNode;

// Each test puts nodes on the fixture's scene, starts actions on them, moves the manual clock
// forward with step() and compares the node's state with exact frame counts. A frame is 1/60 s
// unless a test passes its own dt, so durations in seconds translate directly into frames. Within
// one frame the actions run before the scheduled callbacks, and the tests that count frames with
// schedule() depend on that order. The ease test also drives actions by hand through
// startWithTarget() and update(), which leaves the clock out and gives exact progress values.
class CoreActionTest : public CoreFixture {
protected:
    Node* addNode() {
        Node* n = Node::create();
        scene->addChild(n);
        return n;
    }
    // Frames (1-based) on which `fired` became true, stepping until `maxFrames`.
    int frameOf(const bool& fired, int maxFrames, double dt) {
        // The flag comes in by reference because the action's callback sets it during step(). It
        // is read after each step, so 1 is the earliest possible answer, even for a zero delay,
        // and -1 can't match an expected frame.
        for (int frame = 1; frame <= maxFrames; ++frame) {
            step(1, dt);
            if (fired) return frame;
        }
        return -1;
    }
};

TEST_F(CoreActionTest, DelayThenCallFiresOnTheFrameWhereTimeFirstReachesTheDelay) {
    struct Case {
        float delay;
        double dt;
        int frame;
    };
    // Several delays aren't exact as floats. 0.3f lies slightly above 0.3, so three steps of 0.1
    // added as doubles stay just below it, yet the call is due on frame 3 and not on frame 4.
    const Case cases[] = {
        {0.5f, 1.0 / 60, 30}, {1.0f, 1.0 / 60, 60}, {0.25f, 1.0 / 60, 15}, {0.1f, 1.0 / 60, 6},
        {0.5f, 1.0 / 30, 15}, {0.4f, 1.0 / 60, 24}, {0.3f, 0.1, 3},        {0.0f, 1.0 / 60, 1},
    };
    for (const Case& c : cases) {
        bool fired = false;
        addNode()->runAction(Sequence::create({DelayTime::create(c.delay), CallFunc::create([&] { fired = true; })}));
        EXPECT_EQ(frameOf(fired, 200, c.dt), c.frame) << "delay " << c.delay << " dt " << c.dt;
    }
}

TEST_F(CoreActionTest, LeftoverTimeCarriesIntoTheNextPartOfASequence) {
    Node* n = addNode();
    n->runAction(Sequence::create({MoveBy::create(0.25f, Vec2(100, 0)), MoveBy::create(0.25f, Vec2(0, 100))}));
    step(3, 0.1);  // 0.3 s: the first move is over and 0.05 s of the second has run
    EXPECT_FLOAT_EQ(n->getPositionX(), 100);
    // The second move has run 0.05 of its 0.25 s, a fifth of 100. If the leftover were dropped at
    // the switch, y would still be 0 here.
    EXPECT_NEAR(n->getPositionY(), 20, 1e-3);
    step(2, 0.1);
    EXPECT_EQ(n->getPosition(), Vec2(100, 100));
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(CoreActionTest, FinishedActionsApplyTheirExactFinalState) {
    Node* n = addNode();
    n->setOpacity(10);
    n->setColor(Color3B(0, 0, 0));
    // Going from 350 to 10 is a difference of -340, which wraps to +20, so the node ends at 370
    // and the angle isn't reduced to 10.
    n->setRotation(350);
    // JumpBy and MoveTo both change the position. The jump covers no distance and ends at 0.4 s,
    // so it must leave no offset in the place where the move ends at 0.7 s.
    n->runAction(Spawn::create({MoveTo::create(0.7f, Vec2(33.3f, -7.1f)), ScaleTo::create(0.3f, 1.7f, 0.2f),
                                RotateTo::create(0.5f, 10), FadeTo::create(0.9f, 201), TintTo::create(0.2f, 10, 20, 30),
                                JumpBy::create(0.4f, Vec2(0, 0), 50, 3)}));
    step(53);  // 0.883 s: everything but the fade is over
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    step(1);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u) << "done on the frame the longest part ends (0.9 s = frame 54)";
    EXPECT_EQ(n->getPosition(), Vec2(33.3f, -7.1f));
    EXPECT_EQ(n->getScaleX(), 1.7f);
    EXPECT_EQ(n->getScaleY(), 0.2f);
    EXPECT_FLOAT_EQ(n->getRotation(), 370) << "the short way round";
    EXPECT_EQ(n->getOpacity(), 201);
    EXPECT_EQ(n->getColor(), Color3B(10, 20, 30));
}

TEST_F(CoreActionTest, ByActionsAddUpAndJumpsLiftInTheMiddle) {
    Node* n = addNode();
    n->setPosition(5, 5);
    n->setScale(2);
    // Both moves run at once on the same node, so each has to add its own share to the current
    // position. If each wrote its start plus its progress, the later one would erase the other and
    // one coordinate would stay at 5.
    n->runAction(MoveBy::create(1, Vec2(60, 0)));
    n->runAction(MoveBy::create(1, Vec2(0, 60)));
    n->runAction(ScaleBy::create(1, 3));
    n->runAction(RotateBy::create(1, -90));
    // From white, red goes 255 - 255 = 0, green stays at 255, and blue would reach 265 but is held
    // at 255.
    n->runAction(TintBy::create(1, -255, 0, 10));
    step(60);
    EXPECT_NEAR(n->getPositionX(), 65, 1e-4);
    EXPECT_NEAR(n->getPositionY(), 65, 1e-4);
    EXPECT_FLOAT_EQ(n->getScale(), 6);
    EXPECT_FLOAT_EQ(n->getRotation(), -90);
    EXPECT_EQ(n->getColor(), Color3B(0, 255, 255)) << "channels clamp";

    Node* j = addNode();
    j->runAction(JumpTo::create(1, Vec2(100, 0), 50, 1));
    step(30);
    EXPECT_NEAR(j->getPositionX(), 50, 1e-3);
    EXPECT_NEAR(j->getPositionY(), 50, 1e-3) << "top of the hop at half time";
    step(30);
    EXPECT_EQ(j->getPosition(), Vec2(100, 0));
}

TEST_F(CoreActionTest, RepeatAndRepeatForeverKeepTheirRhythm) {
    Node* n = addNode();
    std::vector<int> frames;
    int frame = 0;
    n->schedule([&](float) { ++frame; }, "count");  // runs after the actions of the same frame
    // The counter ticks after the actions, so inside the callback it still holds the previous
    // frame, hence the + 1.
    n->runAction(Repeat::create(
        Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { frames.push_back(frame + 1); })}), 3));
    // Thirty frames leave room for further rounds at 24 and 30, which would show up in the list if
    // Repeat went past three.
    step(30);
    EXPECT_EQ(frames, (std::vector<int>{6, 12, 18}));
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);

    Node* wheel = addNode();
    wheel->runAction(RepeatForever::create(RotateBy::create(0.5f, 360)));
    step(75);  // 1.25 s
    // 1.25 s is two and a half rounds of 360 degrees. The angle keeps growing across rounds and
    // isn't wrapped at 360.
    EXPECT_NEAR(wheel->getRotation(), 900, 1e-2);
    EXPECT_EQ(wheel->getNumberOfRunningActions(), 1u);

    int calls = 0;
    Node* busy = addNode();
    // The inner action has no duration, so a loop that kept starting rounds while time was left
    // would never leave the frame.
    busy->runAction(RepeatForever::create(CallFunc::create([&] { ++calls; })));
    step(5);
    EXPECT_EQ(calls, 5) << "an instant round runs once per frame";
}

TEST_F(CoreActionTest, EveryEaseStartsAtZeroAndEndsAtOne) {
    using Factory = std::function<ActionInterval*(ActionInterval*)>;
    const std::pair<const char*, Factory> eases[] = {
        {"EaseIn", [](ActionInterval* a) { return EaseIn::create(a, 2); }},
        {"EaseOut", [](ActionInterval* a) { return EaseOut::create(a, 3); }},
        {"EaseInOut", [](ActionInterval* a) { return EaseInOut::create(a, 2); }},
        {"EaseSineIn", [](ActionInterval* a) { return EaseSineIn::create(a); }},
        {"EaseSineOut", [](ActionInterval* a) { return EaseSineOut::create(a); }},
        {"EaseBounceOut", [](ActionInterval* a) { return EaseBounceOut::create(a); }},
        {"EaseElasticOut", [](ActionInterval* a) { return EaseElasticOut::create(a, 0.3f); }},
    };
    for (const auto& [name, make] : eases) {
        Node* n = addNode();
        ActionInterval* eased = make(MoveTo::create(1, Vec2(100, 0)));
        eased->startWithTarget(n);
        eased->update(0);
        EXPECT_EQ(n->getPositionX(), 0) << name;
        eased->update(1);
        EXPECT_EQ(n->getPositionX(), 100) << name;

        Node* m = addNode();
        m->runAction(make(MoveTo::create(0.5f, Vec2(100, 0))));
        step(30);
        EXPECT_EQ(m->getPositionX(), 100) << name << " through the frame loop";
    }

    Node* n = addNode();
    struct Mid {
        ActionInterval* action;
        float x;
    };
    // At half time a rate of 2 gives 0.5 squared = 0.25 for EaseIn and the square root of 0.5 =
    // 0.7071 for EaseOut, each times the distance of 100.
    const Mid mids[] = {{EaseIn::create(MoveTo::create(1, Vec2(100, 0)), 2), 25},
                        {EaseOut::create(MoveTo::create(1, Vec2(100, 0)), 2), 70.7107f},
                        {EaseInOut::create(MoveTo::create(1, Vec2(100, 0)), 2), 50},
                        {EaseBounceOut::create(MoveTo::create(1, Vec2(100, 0))), 76.5625f}};
    for (const Mid& m : mids) {
        // MoveTo measures from where the node stands when it starts. Without the reset the second
        // case would begin at 25 and reach about 78 instead of 70.7.
        n->setPosition(0, 0);
        m.action->startWithTarget(n);
        m.action->update(0.5f);
        EXPECT_NEAR(n->getPositionX(), m.x, 1e-3);
    }
    ActionInterval* elastic = EaseElasticOut::create(MoveTo::create(1, Vec2(100, 0)));
    n->setPosition(0, 0);
    elastic->startWithTarget(n);
    elastic->update(0.2f);
    EXPECT_GT(n->getPositionX(), 100) << "the spring overshoots";
}

TEST_F(CoreActionTest, AnEasedSequenceTurnsForwardAndStopsExactly) {
    // One full turn, then 180 degrees, eased out as a whole.
    Node* wheel = addNode();
    wheel->runAction(EaseOut::create(Sequence::create({RotateBy::create(2, 360), RotateBy::create(1, 180)}), 2));
    float previous = 0;
    // The whole lasts 3 s or 180 frames, so this loop stops one frame early. Eased progress passes
    // the switch at 2/3 around frame 80, because (2/3) squared is 4/9 of the time, and the angle
    // must not fall back there.
    for (int i = 0; i < 179; ++i) {
        step(1);
        EXPECT_GE(wheel->getRotation(), previous) << "frame " << i + 1;
        previous = wheel->getRotation();
    }
    EXPECT_LT(wheel->getRotation(), 540);
    step(1);
    EXPECT_FLOAT_EQ(wheel->getRotation(), 540);
    EXPECT_EQ(wheel->getNumberOfRunningActions(), 0u);
}

TEST_F(CoreActionTest, TagsFindAndStopActions) {
    Node* n = addNode();
    // One action gets its tag after it has started and the other before, and lookups must find
    // both.
    Action* a = n->runAction(MoveBy::create(1, Vec2(10, 0)));
    a->setTag(7);
    Action* b = MoveBy::create(1, Vec2(0, 10));
    b->setTag(7);
    n->runAction(b);
    Action* c = n->runAction(DelayTime::create(1));
    c->setTag(8);
    EXPECT_EQ(n->getActionByTag(7), a);
    EXPECT_EQ(n->getActionByTag(9), nullptr);

    n->stopActionByTag(7);
    EXPECT_EQ(n->getActionByTag(7), b) << "only the first with the tag";
    n->stopAllActionsByTag(7);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    n->stopAction(c);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(a->getTarget(), nullptr) << "a stopped action forgets its node";
}

TEST_F(CoreActionTest, PausedOrOffStageNodesKeepTheirActionsFrozen) {
    Node* n = addNode();
    n->runAction(MoveBy::create(1, Vec2(60, 0)));
    step(10);
    n->pause();
    step(20);
    EXPECT_NEAR(n->getPositionX(), 10, 1e-3);
    n->resume();
    // Ten frames ran before the pause, so these 50 are exactly the rest of the one-second move.
    step(50);
    EXPECT_EQ(n->getPositionX(), 60) << "the remaining time runs after resume";

    Node* offStage = Node::create();
    offStage->runAction(MoveBy::create(1, Vec2(60, 0)));
    step(30);
    EXPECT_EQ(offStage->getPositionX(), 0) << "not running yet";
    scene->addChild(offStage);
    // The 30 frames spent off stage don't count, so the move needs its full 60 frames from here.
    step(60);
    EXPECT_EQ(offStage->getPositionX(), 60);
}

TEST_F(CoreActionTest, AnActionMayRemoveItsOwnNode) {
    bool destroyed = false, after = false;
    auto* n = JournalNode::create("n", nullptr, &destroyed);
    scene->addChild(n);
    n->runAction(
        Sequence::create({DelayTime::create(0.1f), RemoveSelf::create(), CallFunc::create([&] { after = true; })}));
    step(6);
    EXPECT_TRUE(destroyed) << "freed once the manager lets go";
    EXPECT_FALSE(after) << "cleanup stopped the rest of the sequence";

    // Without cleanup the rest of the sequence still runs.
    bool mGone = false, later = false;
    auto* m = JournalNode::create("m", nullptr, &mGone);
    scene->addChild(m);
    m->runAction(Sequence::create({RemoveSelf::create(false), CallFunc::create([&] { later = true; })}));
    // Both parts are instant, so a single frame covers the removal and the call after it.
    step(1);
    EXPECT_TRUE(later);
    EXPECT_TRUE(mGone) << "freed when its last action ended";

    // A callback that drops the last reference of a node whose other actions are mid-step.
    bool third = false;
    auto* p = JournalNode::create("p", nullptr, &third);
    scene->addChild(p);
    p->runAction(CallFunc::create([p] { p->removeFromParent(); }));
    p->runAction(MoveBy::create(1, Vec2(1, 1)));
    // The test requires p to be gone within two frames but doesn't pin down which one.
    step(2);
    EXPECT_TRUE(third);
}

TEST_F(CoreActionTest, ClonesRunIndependentlyAndActionsStartedInACallbackWaitAFrame) {
    Node* a = addNode();
    Node* b = addNode();
    ActionInterval* move = Sequence::create({MoveBy::create(0.5f, Vec2(30, 0)), MoveBy::create(0.5f, Vec2(0, 30))});
    a->runAction(move);
    step(30);
    b->runAction(move);  // still running on a: refused
    EXPECT_EQ(b->getNumberOfRunningActions(), 0u);
    // The clone starts from the beginning although the original is already halfway, so 30 frames
    // later a has finished both moves and b only its first.
    b->runAction(move->clone());
    step(30);
    EXPECT_EQ(a->getPosition(), Vec2(30, 30));
    EXPECT_EQ(b->getPositionX(), 30);
    EXPECT_NEAR(b->getPositionY(), 0, 1e-4) << "the second move has barely started";

    Node* c = addNode();
    int frame = 0, startedAt = -1;
    c->schedule([&](float) { ++frame; }, "frames");
    // The inner action is added while the actions of frame 1 are being stepped. Had it run in that
    // same frame, startedAt would be 0, and -1 would mean it never ran.
    c->runAction(CallFunc::create([&] { c->runAction(CallFunc::create([&] { startedAt = frame; })); }));
    step(3);
    EXPECT_EQ(startedAt, 1) << "queued in frame 1, runs in frame 2 before the frame counter ticks";
}
