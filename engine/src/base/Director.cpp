/*
 * Owns the scheduler, action manager and event dispatcher, keeps the scene stack, and drives the
 * frame loop. Scene calls edit the stack and note the wanted scene in _nextScene; the switch
 * itself happens in runFrame(), after the timers and before drawing, so no scene is swapped out in
 * the middle of an update. end() likewise leaves a flag that the next mainLoop() acts on. The view
 * part derives scale and logical size from frame size, design size and policy, and both drawing
 * and touch input go through that same mapping.
 */
#include "engine/Director.h"

#include "engine/ActionManager.h"
#include "engine/Clock.h"
#include "engine/EventDispatcher.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"

#include <algorithm>

namespace engine {
namespace {

constexpr float kDefaultWidth = 320, kDefaultHeight = 480;

}  // namespace

Director* Director::getInstance() {
    // Never destroyed: nodes released during static destruction still reach it.
    static Director* instance = new Director();
    return instance;
}

Director::Director()
    : _scheduler(std::make_unique<Scheduler>()),
      _actionManager(std::make_unique<ActionManager>()),
      _eventDispatcher(std::make_unique<EventDispatcher>()) {
    ActionManager* manager = _actionManager.get();
    // Actions advance as part of the scheduler's update, so pausing the director stops them along
    // with the timers. The lambda keeps a plain pointer, so the manager has to exist for as long
    // as this callback can run.
    _scheduler->scheduleUpdate([manager](float dt) { manager->update(dt); }, manager, Scheduler::PRIORITY_SYSTEM,
                               false);
    _frameSize = Size(kDefaultWidth, kDefaultHeight);
    _designSize = _winSize = _frameSize;
    _lastFrameTime = Clock::monotonic();
    _nextDeltaZero = false;
}

void Director::reset() {
    // Scenes go first, so their exit and cleanup callbacks run before the listeners, actions and
    // timers are cleared.
    dropAllScenes();
    _eventDispatcher->removeAllEventListeners();
    // The listeners are already gone, so this empties the touch list without calling anyone.
    _eventDispatcher->cancelAllTouches();
    _eventDispatcher->setEnabled(true);
    _actionManager->removeAllActions();
    _scheduler->unscheduleAll();
    _scheduler->removeAllFunctionsToBePerformedInMainThread();
    _scheduler->setTimeScale(1);

    _frameSize = Size(kDefaultWidth, kDefaultHeight);
    _designSize = _frameSize;
    _policy = ResolutionPolicy::SHOW_ALL;
    _contentScaleFactor = 1;
    // Has to come after the sizes and the policy are set, as the scale is computed from them.
    updateViewport();

    _animationInterval = 1.0 / 60.0;
    _displayStats = false;
    _animating = true;
    _paused = false;
    _ended = false;
    _endPending = false;
    // Without a renderer runFrame() still updates timers and scenes, and just skips drawing.
    _renderer = nullptr;
    _deltaTime = 0;
    _totalFrames = 0;
    _lastFrameTime = Clock::monotonic();
    _nextDeltaZero = false;

    // Objects freed by a drain may autorelease others; a few rounds settle it.
    for (int i = 0; i < 8 && AutoreleasePool::getInstance()->size() > 0; ++i) AutoreleasePool::getInstance()->clear();
}

// --- scenes ------------------------------------------------------------------------------------

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        logTagged("director", "runWithScene: no scene");
        return;
    }
    if (!_stack.empty()) {
        logTagged("director", "runWithScene: a scene is already running; use replaceScene");
        return;
    }
    pushScene(scene);
    startAnimation();
}

// The scene becomes current at the next applyPendingScene(). If several scene calls come before
// that, the last one wins and the scenes between are never entered.
void Director::pushScene(Scene* scene) {
    if (!scene) {
        logTagged("director", "pushScene: no scene");
        return;
    }
    _stack.emplace_back(scene);
    _nextScene = scene;
}

void Director::popScene() {
    if (_stack.empty()) {
        logTagged("director", "popScene: no scene to pop");
        return;
    }
    _stack.pop_back();
    // Popping the last scene ends the director. The scene keeps running until the next mainLoop()
    // drops it, since _runningScene still holds it.
    if (_stack.empty()) {
        end();
        return;
    }
    _nextScene = _stack.back();
}

void Director::popToRootScene() {
    if (_stack.size() <= 1) return;
    _stack.resize(1);
    _nextScene = _stack.back();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        logTagged("director", "replaceScene: no scene");
        return;
    }
    if (_stack.empty()) {
        runWithScene(scene);
        return;
    }
    // Only the top of the stack changes. The old scene is then no longer stacked, so it is cleaned
    // up when it leaves.
    _stack.back() = scene;
    _nextScene = scene;
}

void Director::end() { _endPending = true; }

void Director::exitScene(Scene* scene, bool cleanup) {
    scene->onExitTransitionDidStart();
    scene->onExit();
    if (cleanup) scene->cleanup();
}

void Director::enterScene(Scene* scene) {
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
}

void Director::applyPendingScene() {
    if (!_nextScene) return;
    RefPtr<Scene> next = _nextScene;
    // Cleared before any callback runs, so a scene change requested from onExit() or onEnter() is
    // kept for the next frame.
    _nextScene = RefPtr<Scene>();
    // A push and a pop within one frame lead back to the running scene, which then gets no exit or
    // enter calls.
    if (next == _runningScene.get()) return;
    RefPtr<Scene> leaving = _runningScene;
    if (leaving) {
        // A scene still on the stack (pushed over) keeps its actions and timers for its return.
        const bool stillStacked =
            std::any_of(_stack.begin(), _stack.end(), [&](const RefPtr<Scene>& s) { return s.get() == leaving.get(); });
        exitScene(leaving.get(), !stillStacked);
    }
    // The leaving scene is still the running one during its exit callbacks, and the new one is
    // already in place for its enter callbacks.
    _runningScene = next;
    enterScene(next.get());
}

void Director::dropAllScenes() {
    RefPtr<Scene> leaving = _runningScene;
    // The members are emptied before the callbacks, which therefore see no running scene. The
    // local pointers keep the scenes alive until the end.
    _runningScene = RefPtr<Scene>();
    _nextScene = RefPtr<Scene>();
    if (leaving) exitScene(leaving.get(), true);
    std::vector<RefPtr<Scene>> stack;
    stack.swap(_stack);
    // The other stacked scenes are not on screen, so they get cleanup() but no exit calls.
    for (const auto& s : stack) {
        if (s.get() != leaving.get()) s->cleanup();
    }
}

// --- view --------------------------------------------------------------------------------------

void Director::setFrameSize(float width, float height) {
    // Written as a negated test so that NaN is refused as well as zero and negative sizes. Zero
    // would later end up as a divisor.
    if (!(width > 0 && height > 0)) {
        logTagged("director", "setFrameSize(%g, %g) refused", width, height);
        return;
    }
    _frameSize = Size(width, height);
    updateViewport();
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (!(width > 0 && height > 0)) {
        logTagged("director", "setDesignResolutionSize(%g, %g) refused", width, height);
        return;
    }
    _designSize = Size(width, height);
    _policy = policy;
    updateViewport();
}

// Takes a 1280x720 frame and a 320x240 design, so sx = 4 and sy = 3. SHOW_ALL scales by 3 and
// leaves bars at the sides, and NO_BORDER scales by 4 and cuts off top and bottom. FIXED_WIDTH
// scales by 4 and makes the logical height 720 / 4 = 180; FIXED_HEIGHT scales by 3 and widens the
// logical size to about 427.
void Director::updateViewport() {
    const float sx = _frameSize.width / _designSize.width;
    const float sy = _frameSize.height / _designSize.height;
    _winSize = _designSize;
    switch (_policy) {
        case ResolutionPolicy::SHOW_ALL: _scaleX = _scaleY = std::min(sx, sy); break;
        case ResolutionPolicy::NO_BORDER: _scaleX = _scaleY = std::max(sx, sy); break;
        case ResolutionPolicy::EXACT_FIT:
            _scaleX = sx;
            _scaleY = sy;
            break;
        case ResolutionPolicy::FIXED_WIDTH:
            _scaleX = _scaleY = sx;
            _winSize.height = _frameSize.height / sx;
            break;
        case ResolutionPolicy::FIXED_HEIGHT:
            _scaleX = _scaleY = sy;
            _winSize.width = _frameSize.width / sy;
            break;
    }
}

// Centres the scaled design in the frame. In the 1280x720 example SHOW_ALL gives 960x720 at (160,
// 0), while NO_BORDER gives 1280x960 at (0, -120), partly outside the frame.
Rect Director::getViewportRect() const {
    const float w = _winSize.width * _scaleX, h = _winSize.height * _scaleY;
    return Rect((_frameSize.width - w) / 2, (_frameSize.height - h) / 2, w, h);
}

AffineTransform Director::getDesignToFrameTransform() const {
    const Rect viewport = getViewportRect();
    AffineTransform t;
    t.a = _scaleX;
    t.d = _scaleY;
    t.tx = viewport.origin.x;
    t.ty = viewport.origin.y;
    return t;
}

// Window pixels count y from the top and the design counts it from the bottom, hence the flip.
// With SHOW_ALL at scale 3, window pixel (640, 360) becomes ((640 - 160) / 3, 360 / 3) = (160,
// 120), the middle of the 320x240 design.
Vec2 Director::convertWindowToDesign(const Vec2& windowPixel) const {
    const Rect viewport = getViewportRect();
    const float frameY = _frameSize.height - windowPixel.y;
    return Vec2((windowPixel.x - viewport.origin.x) / _scaleX, (frameY - viewport.origin.y) / _scaleY);
}

Size Director::getVisibleSize() const {
    if (_policy == ResolutionPolicy::NO_BORDER) return Size(_frameSize.width / _scaleX, _frameSize.height / _scaleY);
    return _winSize;
}

Vec2 Director::getVisibleOrigin() const {
    // Only NO_BORDER hides part of the design. In the example 320x180 of 320x240 is visible, so
    // the visible part starts at y = (240 - 180) / 2 = 30.
    if (_policy == ResolutionPolicy::NO_BORDER) {
        const Size visible = getVisibleSize();
        return Vec2((_winSize.width - visible.width) / 2, (_winSize.height - visible.height) / 2);
    }
    return Vec2::ZERO;
}

void Director::setContentScaleFactor(float factor) {
    if (!(factor > 0)) {
        logTagged("director", "setContentScaleFactor(%g) refused", factor);
        return;
    }
    _contentScaleFactor = factor;
}

// --- frame loop --------------------------------------------------------------------------------

float Director::takeDeltaTime() {
    const double now = Clock::monotonic();
    double dt = now - _lastFrameTime;
    // Stored even when the delta is forced to zero, so the skipped time does not turn up in the
    // following frame.
    _lastFrameTime = now;
    if (_nextDeltaZero || dt < 0) {  // a clock that went back (switched) counts as no time
        _nextDeltaZero = false;
        dt = 0;
    }
    return static_cast<float>(dt);
}

void Director::mainLoop() {
    if (_endPending) {
        _endPending = false;
        dropAllScenes();
        _ended = true;
        // This path does not reach runFrame(), so the pool is drained here.
        AutoreleasePool::getInstance()->clear();
        return;
    }
    if (!_animating || _ended) return;
    runFrame(takeDeltaTime());
}

void Director::runFrame(float dt) {
    _deltaTime = dt;
    // Pausing stops timers and actions only; scene changes and drawing go on.
    if (!_paused) _scheduler->update(dt);
    applyPendingScene();
    if (_renderer) {
        _renderer->beginFrame(_frameSize);
        if (_runningScene) _runningScene->visit(*_renderer, getDesignToFrameTransform());
        _renderer->endFrame();
    }
    ++_totalFrames;
    // Drained last, so objects autoreleased during the frame last until it has been drawn.
    AutoreleasePool::getInstance()->clear();
}

void Director::stepFrames(int frames, double dt) {
    if (!Clock::isManual()) {
        logTagged("director", "stepFrames needs the manual clock");
        return;
    }
    for (int i = 0; i < frames; ++i) {
        Clock::advance(dt);
        if (_endPending || !_animating || _ended) {
            // Here mainLoop() either carries out the pending end or returns without a frame. The
            // clock has still advanced, so the frame time is moved along with it.
            mainLoop();
            _lastFrameTime = Clock::monotonic();
            continue;
        }
        // Exactly dt, whatever the clock read at the previous frame.
        _lastFrameTime = Clock::monotonic();
        // Drops a zero delta left by resume() or startAnimation(), since this frame has already
        // been given its own dt.
        _nextDeltaZero = false;
        runFrame(static_cast<float>(dt));
    }
}

void Director::setAnimationInterval(double seconds) {
    if (!(seconds > 0)) {
        logTagged("director", "setAnimationInterval(%g) refused", seconds);
        return;
    }
    _animationInterval = seconds;
}

void Director::stopAnimation() { _animating = false; }

void Director::startAnimation() {
    if (_animating) return;
    _animating = true;
    // No frames ran while stopped, so the next delta would cover the whole break. The early return
    // above keeps a loop that is already running from losing a frame's time.
    _nextDeltaZero = true;
}

void Director::pause() { _paused = true; }

void Director::resume() {
    if (!_paused) return;
    _paused = false;
    _nextDeltaZero = true;
}

// --- input -------------------------------------------------------------------------------------

void Director::handleTouchBegan(int id, float x, float y) {
    const Rect viewport = getViewportRect();
    // A refused touch never reaches the dispatcher, which then ignores the later moves and the end
    // of that id.
    if (!viewport.containsPoint(Vec2(x, _frameSize.height - y))) return;  // in the letter-box
    _eventDispatcher->dispatchTouchBegan(id, convertWindowToDesign(Vec2(x, y)));
}

void Director::handleTouchMoved(int id, float x, float y) {
    // Not limited to the viewport, so a drag that began inside can be followed outside it and
    // still end properly.
    _eventDispatcher->dispatchTouchMoved(id, convertWindowToDesign(Vec2(x, y)));
}

void Director::handleTouchEnded(int id, float x, float y) {
    _eventDispatcher->dispatchTouchEnded(id, convertWindowToDesign(Vec2(x, y)));
}

void Director::handleTouchCancelled(int id) { _eventDispatcher->dispatchTouchCancelled(id); }

void Director::handleKeyPressed(EventKeyboard::KeyCode code) { _eventDispatcher->dispatchKeyboard(code, true); }

void Director::handleKeyReleased(EventKeyboard::KeyCode code) { _eventDispatcher->dispatchKeyboard(code, false); }

}  // namespace engine
