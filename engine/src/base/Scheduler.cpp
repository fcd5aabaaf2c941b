/*
 * Runs per-frame callbacks and interval timers from a single update() call, after first running
 * functions that were queued under a mutex. Entries are shared pointers with a removed flag:
 * unscheduling sets the flag, and purge() erases the entry at once or, during an update, when the
 * outermost update ends. A callback can therefore unschedule itself or others without disturbing
 * the loop that called it. A set of paused targets is kept beside the entries, so entries
 * scheduled later for a paused target start paused too. Apart from the function queue nothing here
 * is locked, so the other calls belong on the thread that runs update().
 */
#include "engine/Scheduler.h"

#include "engine/Action.h"
#include "engine/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

struct Scheduler::Timer {
    Callback callback;
    const void* target = nullptr;
    std::string key;
    double interval = 0;
    // Firings after the first one: 0 fires once, 2 fires three times.
    unsigned repeat = 0;
    double delay = 0;
    bool waitingForDelay = false;
    // Time counted towards the next firing, measured against the delay at first and against the
    // interval after that.
    double elapsed = 0;
    unsigned timesFired = 0;
    bool paused = false;
    bool removed = false;
};

struct Scheduler::UpdateEntry {
    Callback callback;
    const void* target = nullptr;
    int priority = 0;
    bool paused = false;
    bool removed = false;
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

// At most one live timer exists for a pair of target and key, because a second call replaces the
// first. The replacement starts with its elapsed time and firing count at zero.
void Scheduler::schedule(Callback callback, const void* target, float interval, unsigned repeat, float delay,
                         bool paused, const std::string& key) {
    if (!callback || !target) {
        logTagged("scheduler", "schedule '%s' refused: no callback or no target", key.c_str());
        return;
    }
    // A replaced timer is marked removed rather than changed in place: its callback may be the one
    // running right now.
    unschedule(key, target);
    auto timer = std::make_shared<Timer>();
    timer->callback = std::move(callback);
    timer->target = target;
    timer->key = key;
    // Zero or a negative interval means once per frame.
    timer->interval = interval > 0 ? interval : 0;
    timer->repeat = repeat;
    timer->delay = delay > 0 ? delay : 0;
    timer->waitingForDelay = delay > 0;
    timer->paused = paused || _pausedTargets.count(target) != 0;
    _timers.push_back(std::move(timer));
}

void Scheduler::schedule(Callback callback, const void* target, float interval, bool paused, const std::string& key) {
    schedule(std::move(callback), target, interval, REPEAT_FOREVER, 0, paused, key);
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    for (auto& t : _timers) {
        if (!t->removed && t->target == target && t->key == key) t->removed = true;
    }
    if (!_updating) purge();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return std::any_of(_timers.begin(), _timers.end(), [&](const std::shared_ptr<Timer>& t) {
        return !t->removed && t->target == target && t->key == key;
    });
}

// A target has at most one live update callback, so scheduling again replaces it, and with it the
// old priority. Lower priority numbers run earlier.
void Scheduler::scheduleUpdate(Callback callback, const void* target, int priority, bool paused) {
    if (!callback || !target) {
        logTagged("scheduler", "scheduleUpdate refused: no callback or no target");
        return;
    }
    unscheduleUpdate(target);
    auto entry = std::make_shared<UpdateEntry>();
    entry->callback = std::move(callback);
    entry->target = target;
    entry->priority = priority;
    entry->paused = paused || _pausedTargets.count(target) != 0;
    // After every entry of the same or a lower priority: equal priorities run in scheduling order.
    auto at = std::upper_bound(_updates.begin(), _updates.end(), priority,
                               [](int p, const std::shared_ptr<UpdateEntry>& e) { return p < e->priority; });
    _updates.insert(at, std::move(entry));
}

void Scheduler::unscheduleUpdate(const void* target) {
    for (auto& u : _updates) {
        if (!u->removed && u->target == target) u->removed = true;
    }
    if (!_updating) purge();
}

bool Scheduler::hasUpdate(const void* target) const {
    return std::any_of(_updates.begin(), _updates.end(),
                       [&](const std::shared_ptr<UpdateEntry>& u) { return !u->removed && u->target == target; });
}

// The target pointer is only compared here, not followed, but callbacks may well use it. An object
// that is going away has to call this first.
void Scheduler::unscheduleAllForTarget(const void* target) {
    for (auto& t : _timers) {
        if (t->target == target) t->removed = true;
    }
    for (auto& u : _updates) {
        if (u->target == target) u->removed = true;
    }
    // The address may be reused by a new object, which must not start paused.
    _pausedTargets.erase(target);
    if (!_updating) purge();
}

// Update entries at PRIORITY_SYSTEM survive, while timers go whatever their target.
void Scheduler::unscheduleAll() {
    for (auto& t : _timers) t->removed = true;
    for (auto& u : _updates) {
        if (u->priority != PRIORITY_SYSTEM) u->removed = true;
    }
    _pausedTargets.clear();
    if (!_updating) purge();
}

void Scheduler::pauseTarget(const void* target) {
    _pausedTargets.insert(target);
    for (auto& t : _timers) {
        if (t->target == target) t->paused = true;
    }
    for (auto& u : _updates) {
        if (u->target == target) u->paused = true;
    }
}

// Clears the flag on the entries themselves, so an entry that was scheduled with paused set to
// true starts running as well.
void Scheduler::resumeTarget(const void* target) {
    _pausedTargets.erase(target);
    for (auto& t : _timers) {
        if (t->target == target) t->paused = false;
    }
    for (auto& u : _updates) {
        if (u->target == target) u->paused = false;
    }
}

bool Scheduler::isTargetPaused(const void* target) const { return _pausedTargets.count(target) != 0; }

void Scheduler::performFunctionInMainThread(std::function<void()> fn) {
    if (!fn) return;
    std::lock_guard<std::mutex> lock(_queueMutex);
    _queued.push_back(std::move(fn));
}

void Scheduler::removeAllFunctionsToBePerformedInMainThread() {
    std::lock_guard<std::mutex> lock(_queueMutex);
    _queued.clear();
}

// The batch is swapped out under the lock and run outside it. A queued function can then queue
// another without deadlocking, and that one waits for the next update.
void Scheduler::runQueuedFunctions() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(_queueMutex);
        batch.swap(_queued);
    }
    for (auto& fn : batch) fn();
}

size_t Scheduler::timerCount() const {
    return static_cast<size_t>(
        std::count_if(_timers.begin(), _timers.end(), [](const std::shared_ptr<Timer>& t) { return !t->removed; }));
}

void Scheduler::update(float frameDt) {
    runQueuedFunctions();

    const double dt = double(frameDt) * _timeScale;
    const bool outer = !_updating;  // an update called from inside a callback is not expected; be safe
    _updating = true;

    // Snapshots: entries added by callbacks wait for the next frame.
    const std::vector<std::shared_ptr<UpdateEntry>> updates = _updates;
    for (const auto& u : updates) {
        // The flags are read through the shared entry, so an earlier callback in this frame that
        // removes or pauses this one takes effect at once.
        if (u->removed || u->paused) continue;
        u->callback(static_cast<float>(dt));
    }

    const std::vector<std::shared_ptr<Timer>> timers = _timers;
    for (const auto& t : timers) {
        if (t->removed || t->paused) continue;
        t->elapsed += dt;
        const double due = t->waitingForDelay ? t->delay : t->interval;
        // The tolerance lets a sum of frame times that falls a rounding error short of the due
        // time still fire in this frame.
        if (t->elapsed + Action::TIME_EPSILON < due) continue;

        const double sinceLast = t->elapsed;
        t->elapsed -= due;  // keep the remainder (possibly a hair below 0) so timing stays exact
        t->waitingForDelay = false;
        if (t->interval <= 0) {
            t->elapsed = 0;
        } else if (t->elapsed >= t->interval) {
            // With an interval of 0.5 and 1.7 elapsed, the subtraction leaves 1.2 and this leaves
            // 0.2. The callback runs once and is told 1.7.
            t->elapsed = std::fmod(t->elapsed, t->interval);  // a long frame: drop missed periods
        }
        ++t->timesFired;
        const bool last = t->repeat != REPEAT_FOREVER && t->timesFired > t->repeat;
        // Marked before the call, so isScheduled() already answers false inside the final
        // callback, which may schedule the same key again.
        if (last) t->removed = true;
        t->callback(static_cast<float>(sinceLast));
    }

    // A nested update leaves the flag and the cleanup to the outer one.
    if (outer) {
        _updating = false;
        purge();
    }
}

// Erasing keeps the survivors in order, which the sorted insert in scheduleUpdate() depends on.
void Scheduler::purge() {
    _timers.erase(
        std::remove_if(_timers.begin(), _timers.end(), [](const std::shared_ptr<Timer>& t) { return t->removed; }),
        _timers.end());
    _updates.erase(std::remove_if(_updates.begin(), _updates.end(),
                                  [](const std::shared_ptr<UpdateEntry>& u) { return u->removed; }),
                   _updates.end());
}

}  // namespace engine
