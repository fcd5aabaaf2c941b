// Node: the element of the scene graph. Every visible thing (scenes, layers, sprites, labels,
// buttons) is a node: it has a place in its parent, children kept in drawing order, actions,
// timers, and the hooks the director calls as it enters and leaves the running scene.
#pragma once

#include "engine/Color.h"
#include "engine/Geometry.h"
#include "engine/Ref.h"

#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Action;
class Renderer;
class Scene;
class Touch;

// Geometry. Coordinates are points, y up. A node's own space has its origin at the bottom-left of
// its content rectangle (0,0)-(contentSize). Its place in the parent is:
//   parent = translate(position) * rotate(-rotation, clockwise degrees) * scale(sx, sy)
//            * translate(-anchorPointInPoints)
// so the anchor point sits at `position` and rotation/scale turn around it. With
// ignoreAnchorPointForPosition (scenes and layers) the bottom-left corner sits at `position`
// instead (rotation and scale still turn around the anchor).
// "World" space is the running scene's space (design points); the director maps it to frame pixels.
//
// Children are kept sorted by local z-order, then by the order they were added (or last
// re-ordered): getChildren() is drawing order, back to front.
//
// Lifecycle. A node is "running" while it is part of the running scene. onEnter() is called
// (parents before children) when it joins the running scene, onEnterTransitionDidFinish() right
// after, onExitTransitionDidStart() and onExit() (children first for onExit) when it leaves.
// Overrides must call the base. The base onEnter enters the children, so code after the base
// call sees them running. Actions, timers and listeners of a node that is not running are
// paused: onEnter resumes them (also undoing an earlier pause()), onExit pauses them.
//
// Ownership. create() factories return autoreleased nodes; addChild retains, removal releases.
// "cleanup" on removal stops the node's actions and timers (recursively); without it they are
// kept and continue when the node is added again.
//
// Every member runs on the frame-loop thread.
//
// Subclasses that override one form of an overloaded setter (setPosition, setScale) should add
// `using Node::setPosition;` (or setScale) so the other forms stay visible.
class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;
    // Repeat count meaning "until unscheduled".
    static constexpr unsigned REPEAT_FOREVER = UINT_MAX;

    using ScheduleCallback = std::function<void(float dt)>;

    static Node* create();

    Node();
    ~Node() override;
    // Initialiser for derived classes, called by their create(); false means the object is unusable.
    virtual bool init();

    // --- children ----------------------------------------------------------------------------
    // Adding a node that already has a parent, or a null node, is refused with a log line.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeFromParent();
    virtual void removeFromParentAndCleanup(bool cleanup);
    // Moves `child` to another z-order (it goes last among its new z-order).
    virtual void reorderChild(Node* child, int localZOrder);

    // First child (in drawing order) with that tag/name; null when none.
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    template <class T>
    T* getChildByTag(int tag) const {
        return dynamic_cast<T*>(getChildByTag(tag));
    }
    template <class T>
    T* getChildByName(const std::string& name) const {
        return dynamic_cast<T*>(getChildByName(name));
    }
    const std::vector<Node*>& getChildren() const { return _children; }
    size_t getChildrenCount() const { return _children.size(); }
    Node* getParent() const { return _parent; }
    // The scene this node belongs to (itself for a scene); null when not under one.
    virtual Scene* getScene() const;
    // True when `node` is this node or one of its descendants.
    bool isAncestorOf(const Node* node) const;

    // --- identity and order ----------------------------------------------------------------
    void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }
    void setName(const std::string& name) { _name = name; }
    const std::string& getName() const { return _name; }
    // Setting the z-order of a node that has a parent re-sorts it among its siblings.
    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return _localZOrder; }

    // --- geometry ----------------------------------------------------------------------------
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return _position; }
    void setPositionX(float x) { setPosition(Vec2(x, _position.y)); }
    void setPositionY(float y) { setPosition(Vec2(_position.x, y)); }
    float getPositionX() const { return _position.x; }
    float getPositionY() const { return _position.y; }

    // Normalised: (0,0) bottom-left, (1,1) top-right of the content. Default (0,0) for a plain node.
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return _anchorPoint; }
    Vec2 getAnchorPointInPoints() const;
    virtual void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return _ignoreAnchorPointForPosition; }

    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return _contentSize; }

    virtual void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    // The x scale (use getScaleX/Y when they differ).
    float getScale() const { return _scaleX; }
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }

    // Degrees, clockwise.
    virtual void setRotation(float degrees);
    float getRotation() const { return _rotation; }

    virtual void setVisible(bool visible) { _visible = visible; }
    bool isVisible() const { return _visible; }

    // The content rectangle in the parent's space (axis-aligned box around it when rotated).
    Rect getBoundingBox() const;

    AffineTransform getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const;
    // To the space of the topmost ancestor (the scene's space when under the running scene).
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;

    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // The same, measured from the anchor point instead of the bottom-left corner.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    // A touch's location (design points, world space) in this node's space.
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    Vec2 convertTouchToNodeSpaceAR(const Touch* touch) const;

    // --- opacity and colour ------------------------------------------------------------------
    // The displayed value is the node's own value times its parent's displayed value when the
    // parent cascades (opacity/255 per level; colour per channel /255), the node's own otherwise.
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return _realOpacity; }
    uint8_t getDisplayedOpacity() const { return _displayedOpacity; }
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return _realColor; }
    const Color3B& getDisplayedColor() const { return _displayedColor; }
    // Whether this node passes its displayed opacity/colour on to its children. Off by default.
    virtual void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return _cascadeOpacityEnabled; }
    virtual void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return _cascadeColorEnabled; }
    // Recomputes the displayed values from the parent's and passes them down when cascading.
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual void updateDisplayedColor(const Color3B& parentColor);

    // --- drawing -----------------------------------------------------------------------------
    // Renderer contract. The director calls scene->visit(renderer, designToFrame) once a frame.
    // visit(): returns at once when the node is invisible; otherwise computes
    // nodeToWorld = getNodeToParentTransform() followed by parentToWorld, visits the children with
    // negative z-order (in order), calls draw(renderer, nodeToWorld), then visits the other
    // children. "World" here is whatever space `parentToWorld` maps to (frame pixels when called by
    // the director). draw() maps the node's content (0,0)-(contentSize) through nodeToWorld and
    // should tint with getDisplayedColor()/getDisplayedOpacity(). The default draw draws nothing.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld);
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld);

    // --- lifecycle ---------------------------------------------------------------------------
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops the actions and timers of this node and of its descendants.
    virtual void cleanup();
    bool isRunning() const { return _running; }
    // Optional hooks called at the end of onEnter / onExit (handy for nodes made without subclassing).
    void setOnEnterCallback(std::function<void()> callback) { _onEnterCallback = std::move(callback); }
    void setOnExitCallback(std::function<void()> callback) { _onExitCallback = std::move(callback); }

    // Pauses/resumes this node's actions, timers and event listeners (not its children's).
    // Resuming a node that is not running lets its timers and actions run before it is shown;
    // onEnter/onExit set the state anyway.
    virtual void pause();
    virtual void resume();

    // --- actions -----------------------------------------------------------------------------
    // Starts `action` on this node (retained by the action manager until it ends or is stopped).
    // It is first stepped at the next frame, with that frame's dt. Returns the action.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;
    size_t getNumberOfRunningActionsByTag(int tag) const;

    // --- timers ------------------------------------------------------------------------------
    // Calls update(dt) every frame, after the actions. Lower priorities run first.
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt);

    // A timer named `key` (per node; scheduling an existing key replaces its interval, repeat and
    // delay). It first fires `delay` seconds after scheduling (or `interval` seconds when delay is
    // 0), then every `interval` seconds (0 = every frame), 1 + repeat times in all (REPEAT_FOREVER
    // for no end). The callback gets the time since its previous call (or since scheduling).
    void schedule(const ScheduleCallback& callback, const std::string& key);
    void schedule(const ScheduleCallback& callback, float interval, const std::string& key);
    void schedule(const ScheduleCallback& callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    // One call after `delay` seconds.
    void scheduleOnce(const ScheduleCallback& callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();  // timers and the update
    bool isScheduled(const std::string& key) const;

    // --- user data -----------------------------------------------------------------------------
    void setUserData(void* data) { _userData = data; }
    void* getUserData() const { return _userData; }
    // Retained while set.
    void setUserObject(Ref* object);
    Ref* getUserObject() const { return _userObject; }

protected:
    // Calls draw and visits children in order; for nodes that override visit.
    void visitChildren(Renderer& renderer, const AffineTransform& nodeToWorld);
    // Inserts `child` at its sorted place; used by addChild.
    void insertChild(Node* child, int localZOrder);
    void detachChild(Node* child, size_t index, bool cleanup);

    std::vector<Node*> _children;  // retained, drawing order
    Node* _parent = nullptr;       // not retained

    int _tag = INVALID_TAG;
    std::string _name;
    int _localZOrder = 0;

    Vec2 _position;
    Vec2 _anchorPoint;
    bool _ignoreAnchorPointForPosition = false;
    Size _contentSize;
    float _scaleX = 1, _scaleY = 1;
    float _rotation = 0;
    bool _visible = true;

    uint8_t _realOpacity = 255, _displayedOpacity = 255;
    Color3B _realColor, _displayedColor;
    bool _cascadeOpacityEnabled = false, _cascadeColorEnabled = false;

    bool _running = false;
    bool _paused = false;  // by pause(); a node that is not running counts as paused as well

    void* _userData = nullptr;
    Ref* _userObject = nullptr;  // retained

    std::function<void()> _onEnterCallback, _onExitCallback;
};

}  // namespace engine
