// Scheduler: timers at exact frames, repeat and delay, update priorities, pause, changes made
// from inside callbacks, time scale, and the queue of functions handed over from other threads.
#include "CoreTestSupport.h"

#include "engine/ActionInstant.h"
#include "engine/Scheduler.h"

#include <thread>
#include <utility>

using namespace engine;
using core_test::CoreFixture;

// Runs a scene frame by frame with chosen frame lengths and compares the frames on which callbacks
// ran with hand-worked numbers. Callbacks bump local counters or append to local journals, and the
// tests read these between steps. A default step lasts 1/60 s, so a 0.5 s timer is due on frame
// 30. Most timers sit on nodes added to the scene, because a node off stage does not get its
// calls. The last test instead fills the scheduler's function queue from several threads and lets
// one frame drain it.
class CoreSchedulerTest : public CoreFixture {
protected:
    Node* addNode() {
        Node* n = Node::create();
        scene->addChild(n);
        return n;
    }
    // Steps `frames` frames and returns the frame numbers (1-based) on which `count` grew.
    std::vector<int> firingFrames(const int& count, int frames, double dt = 1.0 / 60) {
        // The counter comes in by reference, so a callback's increment during the step shows up as
        // a difference. A frame is listed once per call: two calls in frame 7 would give 7, 7.
        std::vector<int> out;
        for (int f = 1; f <= frames; ++f) {
            const int before = count;
            step(1, dt);
            for (int i = before; i < count; ++i) out.push_back(f);
        }
        return out;
    }
};

TEST_F(CoreSchedulerTest, TimersFireOnExactFramesWithRepeatAndDelay) {
    Node* n = addNode();
    int every = 0, limited = 0, once = 0, perFrame = 0;
    n->schedule([&](float) { ++every; }, 0.5f, "every");
    // The repeat count of 2 means two more calls after the first, three in all. The 1.0 s delay
    // stands in for the first interval instead of adding to it, so the first call comes at 1.0 s
    // and not at 1.5 s.
    n->schedule([&](float) { ++limited; }, 0.5f, 2, 1.0f, "limited");  // at 1.0, 1.5, 2.0
    n->scheduleOnce([&](float) { ++once; }, 0.25f, "once");
    n->schedule([&](float) { ++perFrame; }, "perFrame");

    std::vector<int> everyFrames, limitedFrames, onceFrames;
    for (int f = 1; f <= 150; ++f) {
        const int e = every, l = limited, o = once;
        step(1);
        if (every > e) everyFrames.push_back(f);
        if (limited > l) limitedFrames.push_back(f);
        if (once > o) onceFrames.push_back(f);
    }
    // At 60 frames a second, 0.5 s is 30 frames, 1.0 s is 60 and 0.25 s is 15. A timer that lost
    // or gained a frame through rounding would show up here.
    EXPECT_EQ(everyFrames, (std::vector<int>{30, 60, 90, 120, 150}));
    EXPECT_EQ(limitedFrames, (std::vector<int>{60, 90, 120}));
    EXPECT_EQ(onceFrames, (std::vector<int>{15}));
    EXPECT_EQ(perFrame, 150);
    EXPECT_FALSE(n->isScheduled("limited")) << "gone after its last call";
    EXPECT_FALSE(n->isScheduled("once"));
    EXPECT_TRUE(n->isScheduled("every"));
}

TEST_F(CoreSchedulerTest, CallbacksGetTheTimeSinceTheirPreviousCall) {
    Node* n = addNode();
    std::vector<float> seen;
    n->schedule([&](float dt) { seen.push_back(dt); }, 0.1f, "t");
    // Ten frames of 0.05 s make 0.5 s, which holds five periods of 0.1 s. The callback must be
    // given the whole 0.1 s, not the 0.05 s of the frame it fires in.
    step(10, 0.05);
    ASSERT_EQ(seen.size(), 5u);
    for (float dt : seen) EXPECT_NEAR(dt, 0.1f, 1e-5);
}

TEST_F(CoreSchedulerTest, ALongFrameFiresOnceAndDropsWholeMissedPeriods) {
    Node* n = addNode();
    int count = 0;
    n->schedule([&](float) { ++count; }, 1.0f, "t");
    // The frame covers the calls due at 1, 2 and 3 s but makes just one. The remaining 0.5 s
    // counts towards the next period, so five frames of 0.1 s complete it.
    step(1, 3.5);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(firingFrames(count, 10, 0.1), (std::vector<int>{5})) << "0.5 s of the long frame carried over";
}

TEST_F(CoreSchedulerTest, UpdatesRunAfterActionsInPriorityOrder) {
    // Writes its name to the shared journal on each update, so the journal shows the order of
    // calls across nodes.
    struct Updating : Node {
        std::vector<std::string>* journal = nullptr;
        void update(float) override { journal->push_back(getName()); }
    };
    std::vector<std::string> journal;
    auto make = [&](const char* name, int priority) {
        auto* n = new Updating();
        // The local struct has no create function of its own, so the node is handed to the pool by
        // hand; the scene then keeps it alive once the pool drains.
        n->autorelease();
        n->setName(name);
        n->journal = &journal;
        scene->addChild(n);
        n->scheduleUpdateWithPriority(priority);
        return n;
    };
    make("zeroA", 0);
    make("late", 5);
    make("early", -5);
    make("zeroB", 0);
    Node* actor = addNode();
    actor->runAction(CallFunc::create([&] { journal.push_back("action"); }));
    step(1);
    // Lower priorities run first, and equal ones keep the order in which they were scheduled, so
    // zeroA comes before zeroB. The action leads although it was started last.
    EXPECT_EQ(journal, (std::vector<std::string>{"action", "early", "zeroA", "zeroB", "late"}));
}

TEST_F(CoreSchedulerTest, CallbacksMayUnscheduleAndRescheduleSafely) {
    Node* n = addNode();
    int self = 0, victim = 0, replaced = 0, replacement = 0;
    n->schedule(
        [&](float) {
            ++self;
            n->unschedule("self");
        },
        "self");
    n->schedule(
        [&](float) {
            n->unschedule("victim");  // removes the one scheduled after it, before it runs
        },
        "killer");
    // This must be scheduled after "killer": the test relies on the killer's turn coming first in
    // the same frame.
    n->schedule([&](float) { ++victim; }, "victim");
    n->schedule(
        [&](float) {
            ++replaced;
            // Scheduling under the key that is running replaces the callback during its own call.
            // The old one runs in frame 1 and the new one in frames 2 and 3, hence the count of 2.
            n->schedule([&](float) { ++replacement; }, "swap");
        },
        "swap");
    step(3);
    EXPECT_EQ(self, 1);
    EXPECT_EQ(victim, 0);
    EXPECT_EQ(replaced, 1);
    EXPECT_EQ(replacement, 2) << "the new callback starts the frame after";
}

TEST_F(CoreSchedulerTest, PausedTargetsKeepTheirElapsedTime) {
    Node* n = addNode();
    int count = 0;
    n->schedule([&](float) { ++count; }, 1.0f, "t");
    // Half of the 1 s period passes before the pause. The 100 paused frames add nothing, so 30
    // more frames are needed after resuming.
    step(30);
    n->pause();
    step(100);
    EXPECT_EQ(count, 0);
    n->resume();
    EXPECT_EQ(firingFrames(count, 40), (std::vector<int>{30}));

    Node* offStage = Node::create();
    RefPtr<Node> keep(offStage);  // the frames drain the pool
    int off = 0;
    // With a delay of 0 the call is due at once, so only being off stage can hold it back; it
    // comes on the first frame after the node joins the scene.
    offStage->scheduleOnce([&](float) { ++off; }, 0, "t");
    step(3);
    EXPECT_EQ(off, 0) << "a node off stage waits";
    scene->addChild(offStage);
    step(1);
    EXPECT_EQ(off, 1);
}

TEST_F(CoreSchedulerTest, TimeScaleStretchesTimers) {
    Node* n = addNode();
    int count = 0;
    n->schedule([&](float) { ++count; }, 1.0f, "t");
    // At half speed, 1 s of timer time takes 2 s of frames, which is 120 frames.
    director()->getScheduler()->setTimeScale(0.5f);
    EXPECT_EQ(firingFrames(count, 130), (std::vector<int>{120}));
}

TEST_F(CoreSchedulerTest, FunctionsFromOtherThreadsRunOnTheNextFrameInOrder) {
    Scheduler* scheduler = director()->getScheduler();
    std::vector<std::pair<int, int>> ran;  // touched only by the frame thread
    const std::thread::id frameThread = std::this_thread::get_id();
    bool allOnFrameThread = true;

    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // The thread number is captured by value, since the loop changes it while the threads are
        // already running.
        threads.emplace_back([&, t] {
            for (int i = 0; i < 200; ++i) {
                scheduler->performFunctionInMainThread([&, t, i] {
                    allOnFrameThread = allOnFrameThread && std::this_thread::get_id() == frameThread;
                    ran.emplace_back(t, i);
                });
            }
        });
    }
    // Joining first ensures that all 4 x 200 = 800 functions are queued before the frame that
    // should run them.
    for (auto& th : threads) th.join();
    EXPECT_TRUE(ran.empty()) << "nothing runs before the frame";

    step(1);
    ASSERT_EQ(ran.size(), 800u);
    EXPECT_TRUE(allOnFrameThread);
    // Threads may interleave freely, so only the order within each thread is checked: next[t]
    // holds the number expected from thread t.
    std::vector<int> next(4, 0);
    for (const auto& [t, i] : ran) {
        EXPECT_EQ(i, next[t]) << "thread " << t << " out of order";
        next[t] = i + 1;
    }

    int nested = 0;
    scheduler->performFunctionInMainThread([&] { scheduler->performFunctionInMainThread([&] { ++nested; }); });
    step(1);
    EXPECT_EQ(nested, 0) << "queued while the queue runs: waits a frame";
    step(1);
    EXPECT_EQ(nested, 1);
}
