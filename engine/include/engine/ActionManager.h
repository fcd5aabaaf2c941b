// ActionManager: holds the running actions of every node and steps them once per frame.
// The director owns one; nodes reach it through runAction and friends.
#pragma once

#include "engine/Ref.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

// A node with running actions is retained until its last action ends or is removed, so an action
// may remove its own node from the scene without the node vanishing under it.
// Actions added during a frame's update are first stepped at the next frame. Actions removed
// during the update are not stepped again. Targets are stepped in the order they got their first
// action, each target's actions in the order they were added.
class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts `action` on `target` (startWithTarget is called now). `paused` applies to a target
    // seen for the first time; a target that already has actions keeps its paused state.
    // An action that is already running (here or on another node) is refused with a log line.
    void addAction(Action* action, Node* target, bool paused);
    // Removed actions get stop().
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    size_t getNumberOfRunningActionsByTag(const Node* target, int tag) const;
    size_t getNumberOfTargets() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    // Steps every action of every unpaused target by dt.
    void update(float dt);

private:
    struct Slot;
    struct Entry;

    Entry* find(const Node* target) const;
    void removeSlot(Entry& entry, size_t index);
    void purge();

    std::vector<std::unique_ptr<Entry>> _entries;
    std::unordered_map<const Node*, Entry*> _byTarget;
    bool _updating = false;
};

}  // namespace engine
