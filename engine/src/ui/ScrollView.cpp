// ScrollView: dragging, gliding, bouncing back and clipping of a container node.
#include "engine/ScrollView.h"

#include "TouchListenerHelper.h"
#include "engine/Renderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Per-frame (at 60 frames a second) slow-down of the glide after a release.
constexpr float kDecelerationPerFrame = 0.95f;
// The glide stops below this speed (points per frame).
constexpr float kMinGlideStep = 0.5f;
// Time taken to spring back inside the limits.
constexpr float kBounceDuration = 0.15f;
}  // namespace

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
    auto* view = new ScrollView();
    if (!view->initWithViewSize(viewSize, container)) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

ScrollView* ScrollView::create() { return create(Size(200, 200)); }

bool ScrollView::init() { return initWithViewSize(Size(200, 200)); }

// A null container is replaced by a fresh node. If the container has no size yet, it takes the
// view's size; otherwise this node takes the container's size through Node's setter, which leaves
// the container's position alone.
bool ScrollView::initWithViewSize(const Size& viewSize, Node* container) {
    if (!Node::init()) return false;
    _viewSize = viewSize;
    setContainer(container ? container : Node::create());
    if (_container->getContentSize().width == 0 && _container->getContentSize().height == 0)
        setContentSize(viewSize);
    else
        Node::setContentSize(_container->getContentSize());
    attachTouchListener(
        this,
        {[this](Touch* t, Event* e) { return onTouchBegan(t, e); }, [this](Touch* t, Event* e) { onTouchMoved(t, e); },
         [this](Touch* t, Event* e) { onTouchEnded(t, e); }, [this](Touch* t, Event* e) { onTouchCancelled(t, e); }});
    // Both the glide and the spring back advance in update, so neither would move without this.
    scheduleUpdate();
    return true;
}

void ScrollView::setViewSize(const Size& size) { _viewSize = size; }

void ScrollView::setContainer(Node* container) {
    // Null is refused, so a container once set is replaced but not cleared here.
    if (!container || container == _container) return;
    if (_container) removeChild(_container, true);
    _container = container;
    _container->setIgnoreAnchorPointForPosition(false);
    _container->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    _container->setPosition(Vec2::ZERO);
    addChild(_container);
}

void ScrollView::setContentSize(const Size& size) {
    Node::setContentSize(size);
    if (_container) {
        _container->setContentSize(size);
        // A smaller container must not stay where it no longer fits.
        if (!_dragging) moveContainer(clampOffset(getContentOffset()));
    }
}

Vec2 ScrollView::getContentOffset() const { return _container ? _container->getPosition() : Vec2::ZERO; }

// The offset at which the container's far edges meet the view's. A container 500 wide at scale 1
// in a view 200 wide gives -300. The result is positive when the scaled container is smaller than
// the view.
Vec2 ScrollView::minContainerOffset() const {
    if (!_container) return Vec2::ZERO;
    const Size& c = _container->getContentSize();
    return Vec2(_viewSize.width - c.width * _container->getScaleX(),
                _viewSize.height - c.height * _container->getScaleY());
}

Vec2 ScrollView::maxContainerOffset() const { return Vec2::ZERO; }

// The lower limit is applied last, so it wins when the limits cross. A container 120 high in a
// view 200 high has limits 80 and 0, and any offset ends at 80, which keeps the content at the
// top.
Vec2 ScrollView::clampOffset(const Vec2& offset) const {
    Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
    return Vec2(std::max(lo.x, std::min(hi.x, offset.x)), std::max(lo.y, std::min(hi.y, offset.y)));
}

bool ScrollView::isOutOfBounds() const { return clampOffset(getContentOffset()) != getContentOffset(); }

void ScrollView::setContentOffset(const Vec2& offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, kBounceDuration);
        return;
    }
    _animating = false;
    // A bounceable view accepts an offset beyond the limits here.
    moveContainer(_bounceable ? offset : clampOffset(offset));
}

// The target is used as given, without clamping. A running glide is cancelled because it would
// move the container as well.
void ScrollView::setContentOffsetInDuration(const Vec2& offset, float seconds) {
    _decelerating = false;
    // Jumping at once also keeps a zero duration out of the division in update.
    if (seconds <= 0) {
        _animating = false;
        moveContainer(offset);
        return;
    }
    _animating = true;
    _animFrom = getContentOffset();
    _animTo = offset;
    _animTime = 0;
    _animDuration = seconds;
}

void ScrollView::moveContainer(const Vec2& offset) {
    if (!_container) return;
    // Listeners hear of a scroll only when the offset really changes.
    if (_container->getPosition() == offset) return;
    _container->setPosition(offset);
    scrollDidChange();
}

void ScrollView::scrollDidChange() {
    if (_delegate) _delegate->scrollViewDidScroll(this);
    if (_scrollCallback) _scrollCallback(this);
}

void ScrollView::relocateContainer(bool animated) {
    Vec2 target = clampOffset(getContentOffset());
    if (target == getContentOffset()) return;
    if (animated)
        setContentOffsetInDuration(target, kBounceDuration);
    else
        moveContainer(target);
}

// Uses the view size, since this node's content size follows the container and may be much larger.
Rect ScrollView::getViewRect() const {
    return getNodeToWorldTransform().apply(Rect(0, 0, _viewSize.width, _viewSize.height));
}

bool ScrollView::isNodeVisible(Node* node) const {
    if (!node) return false;
    Rect box =
        node->getNodeToWorldTransform().apply(Rect(0, 0, node->getContentSize().width, node->getContentSize().height));
    return getViewRect().intersectsRect(box);
}

// A hidden ancestor hides this view too, so the view's own flag is not enough to decide whether it
// may take touches.
bool ScrollView::ancestorsVisible() const {
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

bool ScrollView::onTouchBegan(Touch* touch, Event*) {
    // One touch at a time: a second finger is refused until the first ends or is cancelled.
    if (_tracking || !_touchEnabled || !ancestorsVisible()) return false;
    Vec2 loc = touchLocation(touch);
    if (!getViewRect().containsPoint(loc)) return false;
    _tracking = true;
    _dragging = true;
    _touchMoved = false;
    // Touching the view stops a glide or spring back where it is.
    _decelerating = false;
    _animating = false;
    _touchStart = _lastTouch = loc;
    _scrollDistance = Vec2::ZERO;
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event*) {
    if (!_tracking) return;
    Vec2 loc = touchLocation(touch);
    // Both points are converted before subtracting, so the step is in this node's units. Under a
    // parent scaled by 2, a finger movement of 10 world points scrolls 5.
    Vec2 step = convertToNodeSpace(loc) - convertToNodeSpace(_lastTouch);
    if (!_touchMoved) {
        Vec2 fromStart = convertToNodeSpace(loc) - convertToNodeSpace(_touchStart);
        // Only travel along the scroll direction counts towards the threshold, so a sideways swipe
        // does not start a vertical drag.
        float along = _direction == Direction::HORIZONTAL ? std::fabs(fromStart.x)
                      : _direction == Direction::VERTICAL ? std::fabs(fromStart.y)
                                                          : fromStart.length();
        // With a threshold of 10, travel of 6 moves nothing and travel of 12 then gives a first
        // step of 12.
        if (along < _touchMoveThreshold) return;
        // The first step counts from the start so no distance is lost to the threshold.
        step = fromStart;
        _touchMoved = true;
    }
    _lastTouch = loc;
    if (_direction == Direction::HORIZONTAL) step.y = 0;
    if (_direction == Direction::VERTICAL) step.x = 0;
    if (_direction == Direction::NONE) step = Vec2::ZERO;
    // The latest step is kept as the starting speed of the glide.
    _scrollDistance = step;
    Vec2 target = getContentOffset() + step;
    moveContainer(_bounceable ? target : clampOffset(target));
}

void ScrollView::onTouchEnded(Touch*, Event*) {
    if (!_tracking) return;
    _tracking = false;
    _dragging = false;
    // A drag that was still moving turns into a glide, which does its own relocation when it ends.
    // Otherwise the container springs back now if it lies outside the limits.
    if (_touchMoved && _scrollDistance != Vec2::ZERO)
        _decelerating = true;
    else
        relocateContainer(true);
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) { onTouchEnded(touch, event); }

void ScrollView::update(float dt) {
    // A timed move takes precedence over the glide and ends exactly on its target, because t is
    // capped at 1.
    if (_animating) {
        _animTime += dt;
        float t = std::min(1.f, _animTime / _animDuration);
        // Halfway through the time, t = 0.5 gives 0.75 of the distance.
        float eased = 1 - (1 - t) * (1 - t);  // ease out
        moveContainer(_animFrom + (_animTo - _animFrom) * eased);
        if (t >= 1) _animating = false;
        return;
    }
    if (!_decelerating) return;
    // Scaling by elapsed frames keeps the glide alike at other frame rates. A dt of 1/30 counts as
    // 2 frames, so a step of 10 decays to 10 * 0.9025 = 9.025 and moves the container 18.05.
    float frames = dt * 60.f;
    _scrollDistance = _scrollDistance * std::pow(kDecelerationPerFrame, frames);
    Vec2 target = getContentOffset() + _scrollDistance * frames;
    Vec2 clamped = clampOffset(target);
    bool hitEdge = clamped != target;
    moveContainer(_bounceable ? target : clamped);
    // Past an edge the glide gives way to the spring back (with bounces) or simply stops.
    if (_scrollDistance.length() < kMinGlideStep || hitEdge) {
        _decelerating = false;
        // Does nothing if the glide stopped inside the limits.
        relocateContainer(true);
    }
}

void ScrollView::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!isVisible()) return;
    AffineTransform nodeToWorld = getNodeToParentTransform().concat(parentToWorld);
    if (!_clipping) {
        visitChildren(renderer, nodeToWorld);
        return;
    }
    // The clip must be popped after the children, or it would go on applying to what is drawn
    // next.
    renderer.pushClip(nodeToWorld.apply(Rect(0, 0, _viewSize.width, _viewSize.height)));
    visitChildren(renderer, nodeToWorld);
    renderer.popClip();
}

void ScrollView::onExit() {
    // The end of a touch may not arrive once the node has left the scene. A leftover _tracking
    // would make onTouchBegan refuse later touches.
    _tracking = false;
    _dragging = false;
    Node::onExit();
}

}  // namespace engine
