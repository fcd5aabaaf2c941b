/*
 * Tells taps from drags on top of the engine's scrolling. A touch's start point is kept in _start;
 * moving too far or cancelling sets it to (-1, -1), and a release with it still set reports a tap.
 * Scroll offsets are reported once per handled move or release, with _inTouchHandler muting the
 * reports the base class triggers meanwhile.
 */
#include "ui/MyScrollView.h"

#include "engine/Device.h"
#include "engine/Director.h"
#include "engine/Touch.h"

using namespace engine;

MyScrollView* MyScrollView::create(const Size& viewSize) {
    auto* view = new MyScrollView();
    if (!view->initWithViewSize(viewSize, nullptr)) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

Node* MyScrollView::childAt(const Vec2& worldPoint) const {
    // The offset is the container's position in the view: with offset (0, -200), view point (50,
    // 100) is (50, 300) in the container.
    const Vec2 inContainer = convertToNodeSpace(worldPoint) - getContentOffset();
    for (Node* child : getContainer()->getChildren()) {
        if (child->isVisible() && child->getBoundingBox().containsPoint(inContainer)) return child;
    }
    return nullptr;
}

float MyScrollView::pointsToInches(float points) {
    const Director* director = Director::getInstance();
    const float scale = (director->getScaleX() + director->getScaleY()) / 2;
    const int dpi = Device::getDPI();
    // At scale 2 and 320 dpi, 7 points are 14 / 320 = 0.04375 inch, just enough for a drag. An
    // unknown dpi gives 0, so no distance counts as one.
    return dpi > 0 ? points * scale / dpi : 0;
}

bool MyScrollView::onTouchBegan(Touch* touch, Event* event) {
    if (!ScrollView::onTouchBegan(touch, event)) return false;
    _start = touch->getLocation();
    if (_touchDown) {
        if (Node* child = childAt(_start)) _touchDown(_start, child);
    }
    return true;
}

void MyScrollView::scrollDidChange() {
    ScrollView::scrollDidChange();
    if (_scroll && !_inTouchHandler) _scroll(this, getContentOffset());
}

void MyScrollView::onTouchMoved(Touch* touch, Event* event) {
    _inTouchHandler = true;
    ScrollView::onTouchMoved(touch, event);
    _inTouchHandler = false;
    if (_scroll) _scroll(this, getContentOffset());
    // Once cleared, the start stays cleared, so returning to it does not revive the tap.
    if (tapPending() && pointsToInches(_start.distance(touch->getLocation())) >= TAP_SLOP_INCHES) _start = Vec2(-1, -1);
}

void MyScrollView::onTouchEnded(Touch* touch, Event* event) {
    _inTouchHandler = true;
    ScrollView::onTouchEnded(touch, event);
    _inTouchHandler = false;
    if (_scroll) _scroll(this, getContentOffset());
    // Cleared before the callback runs; the child is looked up with the offset at release.
    const Vec2 start = _start;
    _start = Vec2(-1, -1);
    if (_tap && start.x >= 0) {
        if (Node* child = childAt(start)) _tap(start, child);
    }
}

void MyScrollView::onTouchCancelled(Touch* touch, Event* event) {
    ScrollView::onTouchCancelled(touch, event);
    _start = Vec2(-1, -1);
}
