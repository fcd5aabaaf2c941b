// Scene-graph nodes: child order, geometry and conversions, cascading opacity and colour,
// lifecycle hooks, removal with and without cleanup, ownership.
#include "CoreTestSupport.h"

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/HeadlessRenderer.h"
#include "engine/Touch.h"

#include <cmath>

using namespace engine;
using core_test::CoreFixture;
using core_test::JournalNode;

namespace {

// Checks the node tree's rules by building small trees and comparing what can be observed: child
// names in order, converted points, displayed colours, and journals that nodes write as they are
// drawn, entered and left. Points are compared within a tolerance because they pass through float
// transforms. Nodes come from create() autoreleased, so a test that runs frames must have them
// held by the scene, a parent or a RefPtr. Tests of running state, timers and lifetime attach
// their nodes to the fixture's scene for that reason.
std::vector<std::string> namesOf(const Node* parent) {
    std::vector<std::string> out;
    for (const Node* c : parent->getChildren()) out.push_back(c->getName());
    return out;
}

Node* named(const std::string& name) {
    Node* n = Node::create();
    n->setName(name);
    return n;
}

void expectNear(const Vec2& actual, const Vec2& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

}  // namespace

using CoreNodeTest = CoreFixture;

// Each letter's arrival order differs from its z order, so both sort keys show: b and e share -1,
// d has 0, a and c share 1, and within a group the earlier arrival comes first.
TEST_F(CoreNodeTest, ChildrenSortByZThenByArrivalAndReorderGoesLastInGroup) {
    Node* parent = Node::create();
    parent->addChild(named("a"), 1);
    parent->addChild(named("b"), -1);
    parent->addChild(named("c"), 1);
    parent->addChild(named("d"), 0);
    parent->addChild(named("e"), -1);
    EXPECT_EQ(namesOf(parent), (std::vector<std::string>{"b", "e", "d", "a", "c"}));

    parent->getChildByName("a")->setLocalZOrder(1);  // same z: moves behind "c"
    EXPECT_EQ(namesOf(parent), (std::vector<std::string>{"b", "e", "d", "c", "a"}));
    // Moving to a z no other child has puts b alone at the end, behind the group at 1.
    parent->reorderChild(parent->getChildByName("b"), 5);
    EXPECT_EQ(namesOf(parent), (std::vector<std::string>{"e", "d", "c", "a", "b"}));

    Node* tagged = named("t");
    parent->addChild(tagged, 0, 42);
    EXPECT_EQ(parent->getChildByTag(42), tagged);
    EXPECT_EQ(parent->getChildByTag(7), nullptr);
    EXPECT_EQ(parent->getChildByName("missing"), nullptr);
    EXPECT_EQ(tagged->getParent(), parent);
    EXPECT_EQ(parent->getChildrenCount(), 6u);
}

// A refused call must leave both sides unchanged, which is why parents and child counts are
// checked together: b stays under a, other and b stay empty, and a still has exactly one child
// after being offered itself and null.
TEST_F(CoreNodeTest, AddingANodeTwiceOrUnderItselfIsRefused) {
    Node* a = Node::create();
    Node* b = Node::create();
    a->addChild(b);
    Node* other = Node::create();
    other->addChild(b);  // already has a parent
    b->addChild(a);      // would make a cycle
    a->addChild(a);
    a->addChild(nullptr);
    EXPECT_EQ(b->getParent(), a);
    EXPECT_EQ(other->getChildrenCount(), 0u);
    EXPECT_EQ(b->getChildrenCount(), 0u);
    EXPECT_EQ(a->getChildrenCount(), 1u);
}

// Children are added out of z order, so the journal shows the sorting: back at -3 comes before
// root itself, then zero at 0 and front at 2. The hidden node at 1 takes its visible child out of
// the drawing with it.
TEST_F(CoreNodeTest, VisitDrawsNegativeZChildrenThenTheNodeThenTheRestAndSkipsHidden) {
    std::vector<std::string> journal;
    auto* root = JournalNode::create("root", &journal);
    root->addChild(JournalNode::create("front", &journal), 2);
    root->addChild(JournalNode::create("back", &journal), -3);
    auto* hidden = JournalNode::create("hidden", &journal);
    hidden->addChild(JournalNode::create("underHidden", &journal));
    hidden->setVisible(false);
    root->addChild(hidden, 1);
    root->addChild(JournalNode::create("zero", &journal), 0);

    HeadlessRenderer renderer;
    root->visit(renderer, AffineTransform::IDENTITY);
    EXPECT_EQ(journal, (std::vector<std::string>{"back:draw", "root:draw", "zero:draw", "front:draw"}));
}

TEST_F(CoreNodeTest, TransformsPlaceContentAroundTheAnchor) {
    struct Case {
        const char* what;
        Vec2 position, anchor;
        float scaleX, scaleY, rotation;
        bool ignoreAnchor;
        Vec2 local, expectedInParent;
    };
    const Size size(100, 50);
    // Expected values follow from the 100 x 50 size, whose middle anchor is the point (50, 25).
    // For "scaled about anchor", local (100, 50) is (50, 25) from the anchor, which scaling by 2
    // and 3 makes (100, 75). For "anchor middle", (0, 0) is (-50, -25) from it, and adding the
    // position (10, 20) gives (-40, -5). With y pointing up, a clockwise quarter turn takes (1, 0)
    // to (0, -1).
    const Case cases[] = {
        {"plain", {10, 20}, {0, 0}, 1, 1, 0, false, {5, 5}, {15, 25}},
        {"anchor middle", {10, 20}, {0.5f, 0.5f}, 1, 1, 0, false, {0, 0}, {-40, -5}},
        {"scaled about anchor", {0, 0}, {0.5f, 0.5f}, 2, 3, 0, false, {100, 50}, {100, 75}},
        {"rotation is clockwise", {0, 0}, {0, 0}, 1, 1, 90, false, {1, 0}, {0, -1}},
        {"rotation about anchor", {50, 25}, {0.5f, 0.5f}, 1, 1, 180, false, {0, 0}, {100, 50}},
        {"ignore anchor: corner at position", {10, 20}, {0.5f, 0.5f}, 1, 1, 0, true, {0, 0}, {10, 20}},
        {"ignore anchor still turns about it", {0, 0}, {0.5f, 0.5f}, 1, 1, 180, true, {0, 0}, {100, 50}},
    };
    for (const Case& c : cases) {
        Node* n = Node::create();
        n->setContentSize(size);
        n->setPosition(c.position);
        n->setAnchorPoint(c.anchor);
        n->setScale(c.scaleX, c.scaleY);
        n->setRotation(c.rotation);
        n->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
        expectNear(n->getNodeToParentTransform().apply(c.local), c.expectedInParent, c.what);
        // The opposite transform must bring the expected point back to the local one, so each row
        // checks both directions.
        expectNear(n->getParentToNodeTransform().apply(c.expectedInParent), c.local, c.what);
    }
}

TEST_F(CoreNodeTest, WorldConversionsGoThroughEveryAncestorAndBack) {
    Node* outer = Node::create();
    outer->setPosition(100, 100);
    outer->setScale(2);
    Node* inner = Node::create();
    inner->setContentSize(Size(10, 10));
    inner->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    inner->setPosition(10, 0);
    inner->setRotation(90);
    outer->addChild(inner);
    scene->addChild(outer);

    // inner's (5,5) is its anchor: at (10,0) in outer, (120,100) in the world.
    expectNear(inner->convertToWorldSpace(Vec2(5, 5)), Vec2(120, 100), "anchor to world");
    // The AR forms measure from the anchor instead of the lower left corner, so (0, 0) here is the
    // same point as (5, 5) above.
    expectNear(inner->convertToWorldSpaceAR(Vec2(0, 0)), Vec2(120, 100), "AR form");
    // One unit right in inner is one unit down (clockwise) then doubled by outer.
    expectNear(inner->convertToWorldSpace(Vec2(6, 5)), Vec2(120, 98), "rotated and scaled");
    // Undone step by step: outer turns (120, 98) into (10, -1), one unit below inner's anchor, and
    // inner's rotation turns that into one unit to the right, (6, 5).
    expectNear(inner->convertToNodeSpace(Vec2(120, 98)), Vec2(6, 5), "back to node space");
    expectNear(inner->convertToNodeSpaceAR(Vec2(120, 100)), Vec2(0, 0), "back, AR form");

    Touch touch(1, Vec2(120, 100));
    expectNear(inner->convertTouchToNodeSpace(&touch), Vec2(5, 5), "touch");

    // The bounding box is in the parent's space and covers the rotated content.
    const Rect box = inner->getBoundingBox();
    // The anchor sits at (10, 0) in outer, and a 10 x 10 square turned by 90 degrees still reaches
    // 5 to each side. Outer's scale of 2 must not show in the size.
    EXPECT_NEAR(box.getMinX(), 5, 1e-3f);
    EXPECT_NEAR(box.getMinY(), -5, 1e-3f);
    EXPECT_NEAR(box.size.width, 10, 1e-3f);
    EXPECT_NEAR(box.size.height, 10, 1e-3f);
}

TEST_F(CoreNodeTest, OpacityAndColourCascadeOnlyWhereEnabled) {
    Node* parent = Node::create();
    Node* child = Node::create();
    Node* grandchild = Node::create();
    parent->addChild(child);
    child->addChild(grandchild);

    parent->setOpacity(128);
    child->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 128) << "no cascade by default";

    parent->setCascadeOpacityEnabled(true);
    // Displayed opacity is the product of own and inherited values over 255: 128 * 128 / 255 is
    // 64. The grandchild's own 255 leaves the inherited 64 unchanged below.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 255) << "child does not cascade";
    child->setCascadeOpacityEnabled(true);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 64);

    Node* late = Node::create();
    child->addChild(late);
    EXPECT_EQ(late->getDisplayedOpacity(), 64) << "a child added later takes the cascade";

    parent->setCascadeOpacityEnabled(false);
    // Switching the cascade off must refresh the whole subtree: child returns to its own 128, and
    // grandchild, still under a cascading child, follows from 64 to 128.
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 128);
    EXPECT_EQ(child->getOpacity(), 128) << "own value untouched";

    parent->setColor(Color3B(255, 0, 128));
    parent->setCascadeColorEnabled(true);
    child->setColor(Color3B(128, 255, 255));
    // Each channel is multiplied separately: red 255 * 128 / 255 is 128, green 0 * 255 / 255 is 0,
    // blue 128 * 255 / 255 is 128. The grandchild stays white because child does not cascade its
    // colour.
    EXPECT_EQ(child->getDisplayedColor(), Color3B(128, 0, 128));
    EXPECT_EQ(grandchild->getDisplayedColor(), Color3B::WHITE);
}

TEST_F(CoreNodeTest, EnterAndExitReachTheWholeSubtreeOnce) {
    std::vector<std::string> journal;
    auto* parent = JournalNode::create("parent", &journal);
    parent->addChild(JournalNode::create("child", &journal));
    EXPECT_FALSE(parent->isRunning());

    scene->addChild(parent);
    EXPECT_TRUE(parent->isRunning());
    EXPECT_TRUE(parent->getChildren()[0]->isRunning());
    // The base onEnter enters the children, so the parent's own code runs after them.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"child:enter", "parent:enter", "child:enterDone", "parent:enterDone"}));

    journal.clear();
    // Joining a parent that is already running gives the new child both enter hooks at once, and
    // the nodes entered before are not entered again.
    parent->addChild(JournalNode::create("late", &journal));
    EXPECT_EQ(journal, (std::vector<std::string>{"late:enter", "late:enterDone"}));

    journal.clear();
    parent->removeFromParent();
    // Leaving takes two passes: exitStart reaches the whole subtree before the first exit, and in
    // both passes children come before their parent.
    EXPECT_EQ(journal, (std::vector<std::string>{"child:exitStart", "late:exitStart", "parent:exitStart", "child:exit",
                                                 "late:exit", "parent:exit"}));
    EXPECT_FALSE(parent->isRunning());
}

TEST_F(CoreNodeTest, RemovalWithCleanupStopsActionsAndTimersWithoutCleanupKeepsThem) {
    for (bool cleanup : {true, false}) {
        Node* parent = Node::create();
        Node* child = Node::create();
        parent->addChild(child);
        scene->addChild(parent);
        int ticks = 0;
        child->schedule([&](float) { ++ticks; }, "tick");
        child->runAction(MoveBy::create(1, Vec2(60, 0)));
        step(1);
        ASSERT_EQ(ticks, 1);

        // Once the scene lets go, this reference keeps the parent, and through it the child, alive
        // while it is off stage.
        RefPtr<Node> keep(parent);
        parent->removeFromParentAndCleanup(cleanup);
        step(10);
        EXPECT_EQ(ticks, 1) << "off stage nothing runs (cleanup " << cleanup << ")";

        scene->addChild(parent);
        step(1);
        EXPECT_EQ(ticks, cleanup ? 1 : 2) << "cleanup " << cleanup;
        EXPECT_EQ(child->getNumberOfRunningActions(), cleanup ? 0u : 1u);
        // The action moves 60 units in one second and each step advances it by 1. After cleanup
        // the child stays at 1; without it the kept action resumes where it paused and reaches 2,
        // as the ten steps off stage do not count.
        EXPECT_NEAR(child->getPositionX(), cleanup ? 1 : 2, 1e-3) << "cleanup " << cleanup;
        // The timer holds a reference to this round's ticks, so the parent has to be off stage
        // before that variable goes out of scope.
        parent->removeFromParent();
    }
}

TEST_F(CoreNodeTest, AutoreleasedNodesLiveUntilTheDrainUnlessSomeoneHoldsThem) {
    bool loose = false, held = false, child = false;
    // Held by nothing but the autorelease pool, so it lives until the frame ends. The flag passed
    // to create() turns true when the node is destroyed.
    JournalNode::create("loose", nullptr, &loose);
    auto* h = JournalNode::create("held", nullptr, &held);
    scene->addChild(h);
    h->addChild(JournalNode::create("child", nullptr, &child));
    EXPECT_FALSE(loose);

    director()->mainLoop();  // drains the pool at the end of the frame
    EXPECT_TRUE(loose);
    EXPECT_FALSE(held);

    h->removeFromParent();  // the last reference goes: freed at once, with its children
    EXPECT_TRUE(held);
    EXPECT_TRUE(child);
}

TEST_F(CoreNodeTest, UserObjectIsRetainedWhileSet) {
    bool gone = false;
    Node* n = Node::create();
    // The node itself must be on the scene, or the drain would free it and its payload along with
    // it.
    scene->addChild(n);
    n->setUserObject(JournalNode::create("payload", nullptr, &gone));
    director()->mainLoop();
    EXPECT_FALSE(gone);
    // After the drain the node holds the only reference to the payload, so clearing the slot frees
    // it at once, without waiting for another frame.
    n->setUserObject(nullptr);
    EXPECT_TRUE(gone);
}
