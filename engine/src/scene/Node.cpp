/*
 * Implements the scene tree: a node owns references to its children, keeps them sorted by z order,
 * and passes transforms, colour and opacity down to them. Being on stage is tracked by _running;
 * entering and leaving walk the subtree and resume or pause the node's timers, actions and event
 * listeners, which live in managers fetched from the director. Those managers are keyed by the
 * node's address, so the destructor removes the node from them. Walks that call hooks use a
 * retained copy of the child list, because hooks may change it.
 */
#include "engine/Node.h"

#include "engine/Action.h"
#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/Touch.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;

Scheduler* scheduler() { return Director::getInstance()->getScheduler(); }
ActionManager* actions() { return Director::getInstance()->getActionManager(); }
EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }

// Multiplies two channel values as fractions of 255, rounding down: 255 leaves the other value
// unchanged, and 128 with 128 gives 16384 / 255 = 64.
uint8_t multiply(uint8_t a, uint8_t b) { return static_cast<uint8_t>(unsigned(a) * unsigned(b) / 255u); }

// A retaining copy of a child list, so callbacks may add or remove children while we walk it.
std::vector<RefPtr<Node>> snapshot(const std::vector<Node*>& children) {
    return std::vector<RefPtr<Node>>(children.begin(), children.end());
}

}  // namespace

Node* Node::create() {
    auto* node = new Node();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

Node::Node() = default;

Node::~Node() {
    for (Node* child : _children) {
        // A child that someone else retains outlives this node, so its pointer to the parent must
        // be cleared.
        child->_parent = nullptr;
        child->release();
    }
    _children.clear();
    Director* director = Director::getInstance();
    director->getActionManager()->removeAllActionsFromTarget(this);
    // The callback made by scheduleUpdateWithPriority captures this as a raw pointer and must not
    // outlive the node.
    director->getScheduler()->unscheduleAllForTarget(this);
    director->getEventDispatcher()->removeEventListenersForTarget(this);
    if (_userObject) _userObject->release();
}

bool Node::init() { return true; }

// --- children --------------------------------------------------------------------------------

void Node::addChild(Node* child) { addChild(child, child ? child->_localZOrder : 0); }

// A null child, one that already has a parent, or one that would close a loop is logged and
// ignored. To move a node, remove it from its old parent first. The new parent takes a reference.
void Node::addChild(Node* child, int localZOrder) {
    if (!child) {
        logTagged("node", "addChild: null child ignored");
        return;
    }
    if (child->_parent) {
        logTagged("node", "addChild: the node already has a parent");
        return;
    }
    // A loop would make the upward walks, such as getScene, run forever.
    if (child == this || child->isAncestorOf(this)) {
        logTagged("node", "addChild: a node cannot be its own descendant");
        return;
    }
    child->retain();
    insertChild(child, localZOrder);
    child->_parent = this;
    // Colour and opacity are brought up to date before onEnter, so the child's hooks already see
    // values that include the parent's.
    child->updateDisplayedOpacity(_cascadeOpacityEnabled ? _displayedOpacity : 255);
    child->updateDisplayedColor(_cascadeColorEnabled ? _displayedColor : Color3B::WHITE);
    // A child added to a running parent enters at once. Under a parent that is not running, it
    // waits for the parent's onEnter.
    if (_running) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

// The tag is set even if the add is then refused.
void Node::addChild(Node* child, int localZOrder, int tag) {
    if (child) child->setTag(tag);
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child) child->setName(name);
    addChild(child, localZOrder);
}

// Keeps _children sorted by z order, which visitChildren relies on. upper_bound places the child
// after siblings of equal z: adding z 0 to a list with 0, 0, 2 puts it at index 2. The child must
// not be in the list already. The reference count is left to the caller.
void Node::insertChild(Node* child, int localZOrder) {
    child->_localZOrder = localZOrder;
    auto at = std::upper_bound(_children.begin(), _children.end(), localZOrder,
                               [](int z, const Node* n) { return z < n->_localZOrder; });
    _children.insert(at, child);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->_parent != this) return;
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it == _children.end()) return;
    detachChild(child, size_t(it - _children.begin()), cleanup);
}

// Leaves the stage, cleans up if asked, then unlinks. The exit hooks run while the child still has
// its parent, so they can reach the tree above.
void Node::detachChild(Node* child, size_t, bool cleanup) {
    // Keeps the child alive to the end of the method, even if a hook removes it and drops the
    // list's reference.
    RefPtr<Node> keep(child);
    if (child->_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    // The exit hooks may have changed the list: look the child up again.
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it == _children.end() || child->_parent != this) return;
    _children.erase(it);
    child->_parent = nullptr;
    child->release();
}

// Removes just the first match in drawing order. A missing tag is logged, whereas
// removeChildByName ignores a missing name silently.
void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) {
        removeChild(child, cleanup);
    } else {
        logTagged("node", "removeChildByTag: no child with tag %d", tag);
    }
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

void Node::removeAllChildren() { removeAllChildrenWithCleanup(true); }

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    for (const RefPtr<Node>& child : snapshot(_children)) {
        // An exit hook of an earlier child may already have removed this one or given it to
        // another parent.
        if (child->_parent == this) removeChild(child.get(), cleanup);
    }
}

void Node::removeFromParent() { removeFromParentAndCleanup(true); }

// If the parent held the last reference, this node is destroyed before the call returns, so the
// caller must not touch it afterwards.
void Node::removeFromParentAndCleanup(bool cleanup) {
    if (_parent) _parent->removeChild(this, cleanup);
}

// Takes the child out and inserts it again without changing its reference count or running hooks.
// It ends up after siblings of equal z, even if its z did not change.
void Node::reorderChild(Node* child, int localZOrder) {
    if (!child || child->_parent != this) return;
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it == _children.end()) return;
    _children.erase(it);
    insertChild(child, localZOrder);
}

void Node::setLocalZOrder(int z) {
    // With a parent, the change must go through the parent so that its list stays sorted.
    if (_parent) {
        _parent->reorderChild(this, z);
    } else {
        _localZOrder = z;
    }
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : _children) {
        if (child->_tag == tag) return child;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    // Otherwise an empty name would match a child that has none.
    if (name.empty()) return nullptr;
    for (Node* child : _children) {
        if (child->_name == name) return child;
    }
    return nullptr;
}

// Climbs to the root and returns it only if it is a Scene, so a detached subtree gives null.
// Called on a scene, it returns that scene.
Scene* Node::getScene() const {
    const Node* top = this;
    while (top->_parent) top = top->_parent;
    return dynamic_cast<Scene*>(const_cast<Node*>(top));
}

// The walk starts at the node itself, so a node counts as its own ancestor here. Null gives false.
bool Node::isAncestorOf(const Node* node) const {
    for (const Node* n = node; n; n = n->_parent) {
        if (n == this) return true;
    }
    return false;
}

// --- geometry ----------------------------------------------------------------------------------

void Node::setPosition(const Vec2& position) { _position = position; }
void Node::setAnchorPoint(const Vec2& anchor) { _anchorPoint = anchor; }
void Node::setIgnoreAnchorPointForPosition(bool ignore) { _ignoreAnchorPointForPosition = ignore; }
void Node::setContentSize(const Size& size) { _contentSize = size; }
void Node::setScale(float scale) { _scaleX = _scaleY = scale; }
void Node::setScale(float scaleX, float scaleY) {
    setScaleX(scaleX);
    setScaleY(scaleY);
}
void Node::setScaleX(float scaleX) { _scaleX = scaleX; }
void Node::setScaleY(float scaleY) { _scaleY = scaleY; }
void Node::setRotation(float degrees) { _rotation = degrees; }

Vec2 Node::getAnchorPointInPoints() const {
    return Vec2(_anchorPoint.x * _contentSize.width, _anchorPoint.y * _contentSize.height);
}

// The result is in the parent's space and covers the node's own content box only; children that
// stick out are not included.
Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().apply(Rect(0, 0, _contentSize.width, _contentSize.height));
}

// Scales, then rotates, then moves so that the anchor lands on the position. Example without
// rotation: position (100, 50), size 40x20, anchor in the middle, scale 2. The anchor is (20, 10)
// in points, so tx = 100 - 2 * 20 = 60 and ty = 50 - 2 * 10 = 30.
AffineTransform Node::getNodeToParentTransform() const {
    const Vec2 anchor = getAnchorPointInPoints();
    float x = _position.x, y = _position.y;
    // The position then stands for the corner of the unscaled box. The anchor is still the pivot,
    // so scaling or rotating moves that corner.
    if (_ignoreAnchorPointForPosition) {
        x += anchor.x;
        y += anchor.y;
    }
    // Clockwise degrees are a negative angle in the usual y-up sense.
    float cosR = 1, sinR = 0;
    // Without rotation the cosine and sine stay exactly 1 and 0, and the trigonometry is skipped.
    if (_rotation != 0) {
        const float radians = -_rotation * kDegreesToRadians;
        cosR = std::cos(radians);
        sinR = std::sin(radians);
    }
    AffineTransform t;
    t.a = cosR * _scaleX;
    t.b = sinR * _scaleX;
    t.c = -sinR * _scaleY;
    t.d = cosR * _scaleY;
    // Subtracts the place where scale and rotation alone would put the anchor.
    t.tx = x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = y - (t.b * anchor.x + t.d * anchor.y);
    return t;
}

AffineTransform Node::getParentToNodeTransform() const { return getNodeToParentTransform().invert(); }

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Applies the node's own transform first, then each parent's up to the root. Nothing is
    // cached, so the cost grows with depth.
    for (const Node* p = _parent; p; p = p->_parent) t = t.concat(p->getNodeToParentTransform());
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().invert(); }

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }

// Measures from the anchor instead of the box corner: in a 40x20 node with a centred anchor,
// corner-based (20, 10) becomes (0, 0).
Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return touch ? convertToNodeSpace(touch->getLocation()) : Vec2();
}

Vec2 Node::convertTouchToNodeSpaceAR(const Touch* touch) const {
    return touch ? convertToNodeSpaceAR(touch->getLocation()) : Vec2();
}

// --- opacity and colour ----------------------------------------------------------------------

void Node::setOpacity(uint8_t opacity) {
    _realOpacity = opacity;
    // Without a parent, or under one that does not cascade, the factor is 255 and the node shows
    // its own opacity.
    updateDisplayedOpacity(_parent && _parent->_cascadeOpacityEnabled ? _parent->_displayedOpacity : 255);
}

void Node::setColor(const Color3B& color) {
    _realColor = color;
    updateDisplayedColor(_parent && _parent->_cascadeColorEnabled ? _parent->_displayedColor : Color3B::WHITE);
}

// Combines the node's own value with the parent's and recurses through the subtree. With 128 here
// and 128 from the parent the node shows 64. If this node does not cascade, its children get 255
// and are not faded by it.
void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    _displayedOpacity = multiply(_realOpacity, parentOpacity);
    const uint8_t passed = _cascadeOpacityEnabled ? _displayedOpacity : 255;
    for (Node* child : _children) child->updateDisplayedOpacity(passed);
}

// Works like opacity, channel by channel, with white as the factor that changes nothing.
void Node::updateDisplayedColor(const Color3B& parentColor) {
    _displayedColor = Color3B(multiply(_realColor.r, parentColor.r), multiply(_realColor.g, parentColor.g),
                              multiply(_realColor.b, parentColor.b));
    const Color3B passed = _cascadeColorEnabled ? _displayedColor : Color3B::WHITE;
    for (Node* child : _children) child->updateDisplayedColor(passed);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (_cascadeOpacityEnabled == enabled) return;
    _cascadeOpacityEnabled = enabled;
    setOpacity(_realOpacity);  // recomputes this node and, through it, the children
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (_cascadeColorEnabled == enabled) return;
    _cascadeColorEnabled = enabled;
    // Setting the same colour again pushes the new factor down to the children.
    setColor(_realColor);
}

// --- drawing ---------------------------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    // An invisible node hides its whole subtree, whatever the children's own flags say.
    if (!_visible) return;
    visitChildren(renderer, getNodeToParentTransform().concat(parentToWorld));
}

// Relies on the sorted list: children with negative z are drawn first, then the node itself, then
// the rest on top. With z -1, 0 and 3, the node is drawn between -1 and 0. The list is walked
// directly, without a retained copy, so drawing must not add or remove children.
void Node::visitChildren(Renderer& renderer, const AffineTransform& nodeToWorld) {
    size_t i = 0;
    for (; i < _children.size() && _children[i]->_localZOrder < 0; ++i) _children[i]->visit(renderer, nodeToWorld);
    draw(renderer, nodeToWorld);
    for (; i < _children.size(); ++i) _children[i]->visit(renderer, nodeToWorld);
}

void Node::draw(Renderer&, const AffineTransform&) {}

// --- lifecycle -------------------------------------------------------------------------------

void Node::onEnter() {
    // Set before the hooks below, so that actions and timers they start on this node are not
    // created paused.
    _running = true;
    resume();
    for (const RefPtr<Node>& child : snapshot(_children)) {
        // A callback may have removed and added a child again during the walk. addChild has then
        // already entered it, and the _running test avoids a second onEnter.
        if (child->_parent == this && !child->_running) child->onEnter();
    }
    // Runs once the children have entered.
    if (_onEnterCallback) _onEnterCallback();
}

void Node::onEnterTransitionDidFinish() {
    for (const RefPtr<Node>& child : snapshot(_children)) {
        if (child->_parent == this && child->_running) child->onEnterTransitionDidFinish();
    }
}

void Node::onExitTransitionDidStart() {
    for (const RefPtr<Node>& child : snapshot(_children)) {
        if (child->_parent == this && child->_running) child->onExitTransitionDidStart();
    }
}

// Children leave before their parent. The exit callback comes last, when the node is already
// paused and no longer running.
void Node::onExit() {
    for (const RefPtr<Node>& child : snapshot(_children)) {
        if (child->_parent == this && child->_running) child->onExit();
    }
    pause();  // frozen while off stage
    _running = false;
    if (_onExitCallback) _onExitCallback();
}

// Stops actions and timers in the whole subtree. Event listeners are not touched here; the
// destructor removes them.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    for (const RefPtr<Node>& child : snapshot(_children)) child->cleanup();
}

// Freezes this node's own timers, actions and listeners. Children are not paused with it.
void Node::pause() {
    _paused = true;
    scheduler()->pauseTarget(this);
    actions()->pauseTarget(this);
    dispatcher()->pauseEventListenersForTarget(this);
}

// onEnter also calls this, so a pause made before the node enters the stage does not last beyond
// that point.
void Node::resume() {
    _paused = false;
    scheduler()->resumeTarget(this);
    actions()->resumeTarget(this);
    dispatcher()->resumeEventListenersForTarget(this);
}

// --- actions ---------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) {
        logTagged("node", "runAction: null action ignored");
        return nullptr;
    }
    // An action given to a node that is off stage or paused is added in a paused state; resume,
    // which onEnter calls, sets it going.
    actions()->addAction(action, this, !_running || _paused);
    return action;
}

void Node::stopAllActions() { actions()->removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { actions()->removeAction(action); }
void Node::stopActionByTag(int tag) { actions()->removeActionByTag(tag, this); }
void Node::stopAllActionsByTag(int tag) { actions()->removeAllActionsByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return actions()->getActionByTag(tag, this); }
size_t Node::getNumberOfRunningActions() const { return actions()->getNumberOfRunningActionsInTarget(this); }
size_t Node::getNumberOfRunningActionsByTag(int tag) const {
    return actions()->getNumberOfRunningActionsByTag(this, tag);
}

// --- timers ------------------------------------------------------------------------------------

void Node::scheduleUpdate() { scheduleUpdateWithPriority(0); }

// Registers update as a per-frame callback under this node, paused from the start if the node is
// off stage or paused.
void Node::scheduleUpdateWithPriority(int priority) {
    scheduler()->scheduleUpdate([this](float dt) { update(dt); }, this, priority, !_running || _paused);
}

void Node::unscheduleUpdate() { scheduler()->unscheduleUpdate(this); }

void Node::update(float) {}

void Node::schedule(const ScheduleCallback& callback, const std::string& key) {
    schedule(callback, 0, REPEAT_FOREVER, 0, key);
}

void Node::schedule(const ScheduleCallback& callback, float interval, const std::string& key) {
    schedule(callback, interval, REPEAT_FOREVER, 0, key);
}

// The other schedule overloads and scheduleOnce end here. The key names the timer for unschedule
// and isScheduled.
void Node::schedule(const ScheduleCallback& callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    scheduler()->schedule(callback, this, interval, repeat, delay, !_running || _paused, key);
}

// A repeat count of 0 asks for no further runs after the first.
void Node::scheduleOnce(const ScheduleCallback& callback, float delay, const std::string& key) {
    schedule(callback, 0, 0, delay, key);
}

void Node::unschedule(const std::string& key) { scheduler()->unschedule(key, this); }

void Node::unscheduleAllCallbacks() {
    scheduler()->unscheduleAllForTarget(this);
    // Forgetting the target also forgot its paused state; keep new timers frozen if we are.
    if (!_running || _paused) scheduler()->pauseTarget(this);
}

bool Node::isScheduled(const std::string& key) const { return scheduler()->isScheduled(key, this); }

// --- user data ---------------------------------------------------------------------------------

void Node::setUserObject(Ref* object) {
    // Retaining first keeps the object alive when the same one is set again. Null just drops the
    // old one.
    if (object) object->retain();
    if (_userObject) _userObject->release();
    _userObject = object;
}

}  // namespace engine
