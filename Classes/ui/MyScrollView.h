// MyScrollView: the engine's scroll view with tap detection, for the lobby and the list screens.
// A touch is a tap on the child under its start point unless it travels 0.04375 inch or more
// (measured in inches on the device, so the rule is the same on every screen density).
// Callbacks run on the frame thread.
#pragma once

#include "engine/ScrollView.h"

#include <functional>

class MyScrollView : public engine::ScrollView {
public:
    // A touch that travels this far from its start is a drag, not a tap.
    static constexpr float TAP_SLOP_INCHES = 0.04375f;

    // (touch location in world space, the container's child under it)
    using TouchCallback = std::function<void(const engine::Vec2& location, engine::Node* child)>;
    using ScrollCallback = std::function<void(MyScrollView* view, const engine::Vec2& contentOffset)>;

    // A view of `viewSize` with an empty container.
    static MyScrollView* create(const engine::Size& viewSize);

    // When a touch begins on a child (not called when it begins between children).
    void setTouchDownCallback(TouchCallback callback) { _touchDown = std::move(callback); }
    // When a touch ends without having dragged, with the child under its start point.
    void setTapCallback(TouchCallback callback) { _tap = std::move(callback); }
    // After every move and at the end of a touch, with the content offset; also whenever the
    // content moves by itself (the glide after a release, a wheel, an animated offset).
    void setScrollCallback(ScrollCallback callback) { _scroll = std::move(callback); }

    // The first visible child of the container whose box holds `worldPoint`; null when none.
    engine::Node* childAt(const engine::Vec2& worldPoint) const;
    // Points on the design area to inches on the device.
    static float pointsToInches(float points);

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

protected:
    void scrollDidChange() override;

private:
    MyScrollView() = default;
    bool tapPending() const { return _start.x >= 0; }

    TouchCallback _touchDown, _tap;
    ScrollCallback _scroll;
    engine::Vec2 _start{-1, -1};   // world; x < 0 once the touch became a drag
    bool _inTouchHandler = false;  // the touch handlers report the offset themselves
};
