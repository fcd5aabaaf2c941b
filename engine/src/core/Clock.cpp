/*
 * Supplies wall time and monotonic time in seconds, either from the system clocks or from readings
 * that are set by hand. An atomic flag picks the source, so system readings take no lock, while
 * the manual values are read and written under a mutex. setManual() has to come before advance()
 * or setNow(), which otherwise log and do nothing.
 */
#include "engine/Clock.h"

#include "engine/Log.h"

#include <atomic>
#include <chrono>
#include <mutex>

namespace engine {
namespace {

// The manual readings are guarded by one mutex: the network thread reads the clock too.
struct ManualState {
    std::mutex mutex;
    std::atomic<bool> manual{false};
    double wall = 0;
    double monotonic = 0;
};

ManualState& state() {
    static ManualState s;
    return s;
}

}  // namespace

double Clock::now() {
    ManualState& s = state();
    if (s.manual.load()) {
        std::lock_guard<std::mutex> lock(s.mutex);
        return s.wall;
    }
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

double Clock::monotonic() {
    ManualState& s = state();
    if (s.manual.load()) {
        std::lock_guard<std::mutex> lock(s.mutex);
        return s.monotonic;
    }
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Monotonic time restarts at 0. The flag is set last and under the lock, so a reader that sees it
// finds both values in place.
void Clock::setManual(double wallSeconds) {
    ManualState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.wall = wallSeconds;
    s.monotonic = 0;
    s.manual.store(true);
}

void Clock::setSystem() { state().manual.store(false); }

bool Clock::isManual() { return state().manual.load(); }

void Clock::advance(double seconds) {
    ManualState& s = state();
    if (!s.manual.load()) {
        logTagged("clock", "advance(%f) ignored: the system clock is in use", seconds);
        return;
    }
    // Written as a negated comparison so that NaN is refused along with negative values.
    if (!(seconds >= 0)) {
        logTagged("clock", "advance(%f) ignored: time only moves forward", seconds);
        return;
    }
    std::lock_guard<std::mutex> lock(s.mutex);
    s.wall += seconds;
    s.monotonic += seconds;
}

// Moves wall time alone, backwards too if asked. Monotonic time stays put, as it would when a user
// changes the system date.
void Clock::setNow(double wallSeconds) {
    ManualState& s = state();
    if (!s.manual.load()) {
        logTagged("clock", "setNow ignored: the system clock is in use");
        return;
    }
    std::lock_guard<std::mutex> lock(s.mutex);
    s.wall = wallSeconds;
}

}  // namespace engine
