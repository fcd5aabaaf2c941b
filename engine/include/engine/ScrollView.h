// ScrollView: a window (the view size) onto a larger container node. Touches drag the container,
// a released drag keeps gliding and slows down, and with bounces on it may pass the edges while
// dragged and springs back after. Its visit clips the container to the view rectangle.
#pragma once

#include "engine/Node.h"

#include <functional>

namespace engine {

class Touch;
class Event;
class ScrollView;

// Told, on the frame thread, whenever the content offset changes.
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView* view) = 0;
};

class ScrollView : public Node {
public:
    enum class Direction { NONE, HORIZONTAL, VERTICAL, BOTH };

    // `container` may be null: an empty node is made. The view keeps it as its only child.
    static ScrollView* create(const Size& viewSize, Node* container = nullptr);
    static ScrollView* create();
    bool init() override;
    virtual bool initWithViewSize(const Size& viewSize, Node* container = nullptr);

    void setViewSize(const Size& size);
    const Size& getViewSize() const { return _viewSize; }
    // Replaces the container (content offset back to zero).
    void setContainer(Node* container);
    Node* getContainer() const { return _container; }
    void setDirection(Direction direction) { _direction = direction; }
    Direction getDirection() const { return _direction; }
    void setBounceable(bool bounces) { _bounceable = bounces; }
    bool isBounceable() const { return _bounceable; }
    // The container's content size (what scrolls); getContentSize() answers it too.
    void setContentSize(const Size& size) override;

    // The container's position. Without animation the offset is taken at once (clamped to the
    // limits unless bounces are on and it is a drag); with animation it glides there in `seconds`.
    void setContentOffset(const Vec2& offset, bool animated = false);
    void setContentOffsetInDuration(const Vec2& offset, float seconds);
    Vec2 getContentOffset() const;
    // The offset range: min = view size - scaled container size (each axis), max = 0. When the
    // container is smaller than the view, min is above max and clamping pins the offset to min
    // (the container's top / right edge at the view's).
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;

    void setDelegate(ScrollViewDelegate* delegate) { _delegate = delegate; }
    ScrollViewDelegate* getDelegate() const { return _delegate; }
    // Called, like the delegate, whenever the content offset changes.
    void setDidScrollCallback(const std::function<void(ScrollView*)>& cb) { _scrollCallback = cb; }

    bool isDragging() const { return _dragging; }
    bool isTouchMoved() const { return _touchMoved; }
    bool isScrolling() const { return _decelerating || _animating; }
    // Distance in points a touch must travel before it counts as a drag.
    void setTouchMoveThreshold(float points) { _touchMoveThreshold = points; }
    void setTouchEnabled(bool enabled) { _touchEnabled = enabled; }
    bool isTouchEnabled() const { return _touchEnabled; }
    void setClippingToBounds(bool clipping) { _clipping = clipping; }
    bool isClippingToBounds() const { return _clipping; }

    // The view's rectangle in world space.
    Rect getViewRect() const;
    bool isNodeVisible(Node* node) const;

    // Touch handlers, driven by the view's one-by-one listener. Virtual so screens can add tap
    // detection (call these first).
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    // Steps the glide after a release and offset animations.
    void update(float dt) override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;
    void onExit() override;

protected:
    ScrollView() = default;
    Vec2 clampOffset(const Vec2& offset) const;
    bool isOutOfBounds() const;
    bool ancestorsVisible() const;
    void moveContainer(const Vec2& offset);
    void relocateContainer(bool animated);
    virtual void scrollDidChange();

    Size _viewSize;
    Node* _container = nullptr;  // child
    Direction _direction = Direction::BOTH;
    bool _bounceable = true;
    bool _clipping = true;
    bool _touchEnabled = true;
    ScrollViewDelegate* _delegate = nullptr;
    std::function<void(ScrollView*)> _scrollCallback;

    bool _dragging = false;
    bool _touchMoved = false;
    bool _tracking = false;
    float _touchMoveThreshold = 7;
    Vec2 _touchStart;      // world
    Vec2 _lastTouch;       // world
    Vec2 _scrollDistance;  // last move step, for the glide
    bool _decelerating = false;
    bool _animating = false;
    Vec2 _animFrom, _animTo;
    float _animTime = 0, _animDuration = 0;
};

}  // namespace engine
