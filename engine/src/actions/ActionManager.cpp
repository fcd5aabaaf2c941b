/*
 * Runs actions on nodes, with one entry per target that holds the target, its paused flag and a
 * slot for each action. Adding an action starts it at once, and update() then steps the slots of
 * unpaused targets. Removal has two stages: a slot is first marked removed and its action stopped,
 * and purge() later erases the marked slots and the entries left empty. While update() is looping,
 * the purge waits until the outermost call ends, so callbacks can add and remove actions without
 * breaking the loop. Lookups go through _byTarget, which must stay in step with _entries.
 */
#include "engine/ActionManager.h"

#include "engine/Action.h"
#include "engine/Log.h"
#include "engine/Node.h"

#include <algorithm>

namespace engine {

struct ActionManager::Slot {
    RefPtr<Action> action;
    bool removed = false;
};

struct ActionManager::Entry {
    RefPtr<Node> target;  // kept alive while it has actions
    std::vector<Slot> slots;
    bool paused = false;
    // Set when the whole target is being cleared. update() skips the entry and purge() erases it,
    // unless addAction() revives it first.
    bool removed = false;
};

ActionManager::ActionManager() = default;
ActionManager::~ActionManager() { removeAllActions(); }

ActionManager::Entry* ActionManager::find(const Node* target) const {
    auto it = _byTarget.find(target);
    return it == _byTarget.end() ? nullptr : it->second;
}

// Refuses an action that already has a target, since one object can follow only one run. The
// paused argument counts only when the target gets a new entry; a target that already has one
// keeps its current state.
void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        logTagged("action", "addAction refused: %s", action ? "no target" : "no action");
        return;
    }
    if (action->getTarget()) {
        logTagged("action", "addAction refused: the action is already running (clone it to run it twice)");
        return;
    }
    Entry* entry = find(target);
    if (!entry) {
        auto created = std::make_unique<Entry>();
        created->target = target;
        created->paused = paused;
        entry = created.get();
        _entries.push_back(std::move(created));
        // A plain pointer into the object owned by _entries. It stays valid when the vector grows,
        // because only the unique_ptr moves.
        _byTarget[target] = entry;
    }
    // The entry may have been cleared earlier in this frame and still be waiting for the purge.
    // Without this reset the new action would be thrown out with it.
    entry->removed = false;
    entry->slots.push_back(Slot{RefPtr<Action>(action), false});
    // Started after the slot is stored, so a removal requested during the start can already find
    // the action.
    action->startWithTarget(target);
}

// Marks the slot before calling stop(), so a callback that removes the same action again returns
// at the first check and stop() does not run twice. Erasing is left to purge(), which keeps the
// indexes of the calling loops valid.
void ActionManager::removeSlot(Entry& entry, size_t index) {
    Slot& slot = entry.slots[index];
    if (slot.removed) return;
    slot.removed = true;
    RefPtr<Action> keep = slot.action;  // stop() may run while the slot vector changes
    keep->stop();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    for (auto& entry : _entries) {
        for (size_t i = 0; i < entry->slots.size(); ++i) {
            if (!entry->slots[i].removed && entry->slots[i].action.get() == action) {
                removeSlot(*entry, i);
                if (!_updating) purge();
                return;
            }
        }
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Entry* entry = find(target);
    if (!entry) return;
    entry->removed = true;
    for (size_t i = 0; i < entry->slots.size(); ++i) removeSlot(*entry, i);
    if (!_updating) purge();
}

// Stops the first live action with this tag and leaves later ones running; removeAllActionsByTag()
// takes them all.
void ActionManager::removeActionByTag(int tag, Node* target) {
    Entry* entry = find(target);
    if (!entry) return;
    for (size_t i = 0; i < entry->slots.size(); ++i) {
        if (!entry->slots[i].removed && entry->slots[i].action->getTag() == tag) {
            removeSlot(*entry, i);
            break;
        }
    }
    if (!_updating) purge();
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    Entry* entry = find(target);
    if (!entry) return;
    for (size_t i = 0; i < entry->slots.size(); ++i) {
        if (!entry->slots[i].removed && entry->slots[i].action->getTag() == tag) removeSlot(*entry, i);
    }
    if (!_updating) purge();
}

void ActionManager::removeAllActions() {
    for (size_t e = 0; e < _entries.size(); ++e) {
        Entry& entry = *_entries[e];
        entry.removed = true;
        for (size_t i = 0; i < entry.slots.size(); ++i) removeSlot(entry, i);
    }
    if (!_updating) purge();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Entry* entry = find(target);
    if (!entry) return nullptr;
    for (const Slot& s : entry->slots) {
        if (!s.removed && s.action->getTag() == tag) return s.action.get();
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Entry* entry = find(target);
    if (!entry) return 0;
    return static_cast<size_t>(
        std::count_if(entry->slots.begin(), entry->slots.end(), [](const Slot& s) { return !s.removed; }));
}

size_t ActionManager::getNumberOfRunningActionsByTag(const Node* target, int tag) const {
    Entry* entry = find(target);
    if (!entry) return 0;
    return static_cast<size_t>(std::count_if(entry->slots.begin(), entry->slots.end(),
                                             [tag](const Slot& s) { return !s.removed && s.action->getTag() == tag; }));
}

size_t ActionManager::getNumberOfTargets() const {
    return static_cast<size_t>(
        std::count_if(_entries.begin(), _entries.end(), [](const std::unique_ptr<Entry>& e) { return !e->removed; }));
}

void ActionManager::pauseTarget(Node* target) {
    if (Entry* entry = find(target)) entry->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Entry* entry = find(target)) entry->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    Entry* entry = find(target);
    return entry && entry->paused;
}

// Steps each live action by dt. Slots are read by index every time, because a callback may add an
// action and make the vector reallocate.
void ActionManager::update(float dt) {
    // A callback may call update() again. Only the outermost call clears the flag and purges, so
    // an inner one cannot erase entries the outer loop is still using.
    const bool outer = !_updating;
    _updating = true;
    // Entries and slots added during the loop are past these counts and wait for the next frame.
    const size_t entryCount = _entries.size();
    for (size_t e = 0; e < entryCount; ++e) {
        Entry* entry = _entries[e].get();  // Entry objects do not move while updating
        if (entry->removed || entry->paused) continue;
        const size_t slotCount = entry->slots.size();
        for (size_t i = 0; i < slotCount; ++i) {
            if (entry->slots[i].removed) continue;
            // Holds the action through its own step, whatever happens to its slot in the meantime.
            RefPtr<Action> action = entry->slots[i].action;
            action->step(dt);
            if (entry->slots[i].removed) continue;  // stopped by its own callback
            if (action->isDone()) {
                // Marked before stop(), so a removal made from inside stop() finds nothing left to
                // do.
                entry->slots[i].removed = true;
                action->stop();
            }
            // A callback may have paused or cleared the node: the rest waits.
            if (entry->paused || entry->removed) break;
        }
    }
    if (outer) {
        _updating = false;
        purge();
    }
}

void ActionManager::purge() {
    // Released last, after the bookkeeping is consistent: releasing may delete nodes, whose
    // destructors call back into this manager.
    std::vector<RefPtr<Action>> deadActions;
    std::vector<RefPtr<Node>> deadTargets;
    for (auto& entry : _entries) {
        auto& slots = entry->slots;
        for (Slot& s : slots) {
            if (s.removed) deadActions.push_back(std::move(s.action));
        }
        slots.erase(std::remove_if(slots.begin(), slots.end(), [](const Slot& s) { return s.removed; }), slots.end());
        // An entry whose last action has gone is dropped too, which lets go of the target node.
        if (slots.empty()) entry->removed = true;
        if (entry->removed) {
            // The key is read from entry->target, so the map has to be updated before that pointer
            // is moved away.
            _byTarget.erase(entry->target.get());
            deadTargets.push_back(std::move(entry->target));
        }
    }
    _entries.erase(
        std::remove_if(_entries.begin(), _entries.end(), [](const std::unique_ptr<Entry>& e) { return e->removed; }),
        _entries.end());
}

}  // namespace engine
