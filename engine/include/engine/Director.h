// Director: the one object that runs the game: the scene stack, the frame loop, the mapping from
// the design area to the window's pixels, and the entry points through which the host delivers
// input. It owns the scheduler, the action manager and the event dispatcher.
#pragma once

#include "engine/EventKeyboard.h"
#include "engine/Geometry.h"
#include "engine/Ref.h"

#include <memory>
#include <vector>

namespace engine {

class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;

// How the design area is fitted into the frame (window). Scale is frame pixels per design point.
enum class ResolutionPolicy {
    SHOW_ALL,      // scale = min(frameW/designW, frameH/designH); the rest letter-boxed, centred
    NO_BORDER,     // scale = max(...); the overflow is cut, centred
    EXACT_FIT,     // x and y scaled apart to fill the frame
    FIXED_WIDTH,   // scale = frameW/designW; the design height grows or shrinks to fill
    FIXED_HEIGHT,  // scale = frameH/designH; the design width grows or shrinks to fill
};

// One frame, mainLoop():
//   1. dt = the clock's monotonic time since the previous frame (0 on the first frame and on the
//      first frame after startAnimation/resume; never negative);
//   2. the scheduler: the main-thread queue, the action manager, node updates, timers
//      (skipped while paused);
//   3. a pending scene change takes effect (see below);
//   4. the running scene is visited through the renderer when one is set;
//   5. the autorelease pool is drained.
// A stopped director (stopAnimation) does nothing in mainLoop.
//
// Scene changes (run, push, pop, replace) take effect in the next frame, after the updates and
// before drawing, so a scene can replace itself from its own callbacks. The scene leaving gets
// onExitTransitionDidStart then onExit (and cleanup unless it was pushed); the scene arriving gets
// onEnter then onEnterTransitionDidFinish.
//
// Everything runs on the frame thread, except Scheduler::performFunctionInMainThread.
class Director {
public:
    static Director* getInstance();

    // Back to the state of a new process, for tests: scenes exited and dropped, every action,
    // timer, listener and queued function removed, sizes and settings at their defaults, no
    // renderer, the autorelease pool drained. The clock is left as it is.
    void reset();

    // --- scenes ------------------------------------------------------------------------------
    void runWithScene(Scene* scene);
    void pushScene(Scene* scene);
    // With one scene left, popping ends the director (isEnded()).
    void popScene();
    void popToRootScene();
    void replaceScene(Scene* scene);
    // The scene being shown (the scene still showing until a pending change takes effect).
    Scene* getRunningScene() const { return _runningScene.get(); }
    size_t getSceneStackSize() const { return _stack.size(); }
    // Ends the run: every scene exits and is dropped; the host quits when it sees isEnded().
    void end();
    bool isEnded() const { return _ended; }

    // --- view --------------------------------------------------------------------------------
    // The window (or surface) size in pixels.
    void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return _frameSize; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy = ResolutionPolicy::SHOW_ALL);
    // The design size as set (before FIXED_* adjust it).
    const Size& getDesignResolutionSize() const { return _designSize; }
    ResolutionPolicy getResolutionPolicy() const { return _policy; }
    // Frame pixels per design point.
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    // Where the design area lands in the frame (pixels, origin bottom-left).
    Rect getViewportRect() const;
    // Design points (scene space) to frame pixels (origin bottom-left): what the scene is visited with.
    AffineTransform getDesignToFrameTransform() const;
    // Window pixels (origin top-left, y down, as hosts deliver them) to design points.
    Vec2 convertWindowToDesign(const Vec2& windowPixel) const;

    // Size of the design area in points (the running scene's size).
    Size getWinSize() const { return _winSize; }
    Size getWinSizeInPixels() const { return _winSize * _contentScaleFactor; }
    // The part of the design area that is on screen, and its origin.
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;

    // Texture pixels per point (resources made for a bigger screen have 2).
    void setContentScaleFactor(float factor);
    float getContentScaleFactor() const { return _contentScaleFactor; }

    // --- frame loop ----------------------------------------------------------------------------
    void mainLoop();
    // Tests with the manual clock: `frames` times, advance the clock by `dt` and run mainLoop.
    void stepFrames(int frames, double dt = 1.0 / 60.0);

    // Seconds between frames that the host aims for.
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return _animationInterval; }
    void setDisplayStats(bool on) { _displayStats = on; }
    bool isDisplayStats() const { return _displayStats; }

    void stopAnimation();
    void startAnimation();
    bool isAnimating() const { return _animating; }
    // Paused: frames still draw, but no updates, actions or timers run.
    void pause();
    void resume();
    bool isPaused() const { return _paused; }

    float getDeltaTime() const { return _deltaTime; }
    unsigned getTotalFrames() const { return _totalFrames; }

    Scheduler* getScheduler() const { return _scheduler.get(); }
    ActionManager* getActionManager() const { return _actionManager.get(); }
    EventDispatcher* getEventDispatcher() const { return _eventDispatcher.get(); }

    // The renderer frames are drawn through (not owned; null = headless, nothing drawn).
    void setRenderer(Renderer* renderer) { _renderer = renderer; }
    Renderer* getRenderer() const { return _renderer; }

    // --- input from the host (window pixels, origin top-left, y down) ----------------------------
    // A touch that begins outside the design area's viewport is ignored.
    void handleTouchBegan(int id, float x, float y);
    void handleTouchMoved(int id, float x, float y);
    void handleTouchEnded(int id, float x, float y);
    void handleTouchCancelled(int id);
    void handleKeyPressed(EventKeyboard::KeyCode code);
    void handleKeyReleased(EventKeyboard::KeyCode code);

private:
    Director();
    void updateViewport();
    void applyPendingScene();
    void exitScene(Scene* scene, bool cleanup);
    void enterScene(Scene* scene);
    void dropAllScenes();
    float takeDeltaTime();
    void runFrame(float dt);

    std::unique_ptr<Scheduler> _scheduler;
    std::unique_ptr<ActionManager> _actionManager;
    std::unique_ptr<EventDispatcher> _eventDispatcher;

    std::vector<RefPtr<Scene>> _stack;
    RefPtr<Scene> _runningScene;
    RefPtr<Scene> _nextScene;
    bool _ended = false;
    bool _endPending = false;

    Size _frameSize;
    Size _designSize;
    Size _winSize;
    ResolutionPolicy _policy = ResolutionPolicy::SHOW_ALL;
    float _scaleX = 1, _scaleY = 1;
    float _contentScaleFactor = 1;

    double _animationInterval = 1.0 / 60.0;
    bool _displayStats = false;
    bool _animating = true;
    bool _paused = false;
    bool _nextDeltaZero = true;
    double _lastFrameTime = 0;
    float _deltaTime = 0;
    unsigned _totalFrames = 0;

    Renderer* _renderer = nullptr;
};

}  // namespace engine
