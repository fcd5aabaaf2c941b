// Scheduler: per-frame updates, timers and the queue of functions handed to the frame thread.
// The director owns one and steps it once per frame.
#pragma once

#include <climits>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

// Targets are plain pointers used as identities (usually a Node); the scheduler never retains or
// dereferences them. Whoever schedules for a target must unschedule before the target goes away
// (Node does so in its destructor and cleanup).
//
// One frame, update(dt):
//   1. the functions queued with performFunctionInMainThread, in the order they were queued;
//   2. per-frame updates in priority order (lower first; equal priorities in scheduling order);
//   3. timers, in scheduling order.
// Entries added during a frame first run in the next frame; entries removed during a frame do not
// run again, even later in the same frame.
//
// Timing is exact to the frame: elapsed time is kept in double and a timer fires at the first frame
// where its accumulated time reaches its interval (within a microsecond, to absorb float dt error);
// the remainder carries over. After a long frame a timer fires once and drops whole missed periods.
class Scheduler {
public:
    using Callback = std::function<void(float dt)>;
    static constexpr unsigned REPEAT_FOREVER = UINT_MAX;
    // Priority of the action manager's update: before any node's update.
    static constexpr int PRIORITY_SYSTEM = INT_MIN;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Timer `key` of `target`: first call after `delay` seconds (after `interval` when delay is
    // 0), then every `interval` seconds (0 = every frame), 1 + repeat calls in all. Scheduling an
    // existing (target, key) replaces its callback and timing and restarts it.
    void schedule(Callback callback, const void* target, float interval, unsigned repeat, float delay, bool paused,
                  const std::string& key);
    void schedule(Callback callback, const void* target, float interval, bool paused, const std::string& key);
    void unschedule(const std::string& key, const void* target);
    bool isScheduled(const std::string& key, const void* target) const;

    // Per-frame update of `target` (one per target; scheduling again replaces it).
    void scheduleUpdate(Callback callback, const void* target, int priority, bool paused);
    void unscheduleUpdate(const void* target);
    bool hasUpdate(const void* target) const;

    // Timers and the update of `target`.
    void unscheduleAllForTarget(const void* target);
    // Everything except the system-priority updates (and the main-thread queue).
    void unscheduleAll();

    // Paused entries keep their elapsed time and do not run. Also applies to entries the target
    // schedules later while paused.
    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    // Multiplies every dt given to updates and timers (1 = real time; slow motion below 1).
    void setTimeScale(float scale) { _timeScale = scale; }
    float getTimeScale() const { return _timeScale; }

    // Thread-safe: queues `fn` to run on the frame thread at the start of the next update, in the
    // order queued. Functions queued while the queue runs wait for the following frame.
    void performFunctionInMainThread(std::function<void()> fn);
    // Drops every queued function without running it.
    void removeAllFunctionsToBePerformedInMainThread();

    // One frame (see above).
    void update(float dt);

    size_t timerCount() const;

private:
    struct Timer;
    struct UpdateEntry;

    void runQueuedFunctions();
    void purge();

    std::vector<std::shared_ptr<Timer>> _timers;
    std::vector<std::shared_ptr<UpdateEntry>> _updates;  // sorted by priority, stable
    std::unordered_set<const void*> _pausedTargets;
    float _timeScale = 1.0f;
    bool _updating = false;

    std::mutex _queueMutex;
    std::vector<std::function<void()>> _queued;
};

}  // namespace engine
