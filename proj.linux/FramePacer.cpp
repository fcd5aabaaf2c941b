// FramePacer: waiting for the next frame.
#include "FramePacer.h"

#include <thread>

namespace {
// Further behind than this many frames, the schedule restarts.
constexpr double kMaxFramesBehind = 4;
}  // namespace

FramePacer::Clock::time_point FramePacer::nextDue(Clock::time_point previousDue, Clock::time_point now,
                                                  double intervalSeconds) {
    const auto interval = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(intervalSeconds));
    const Clock::time_point due = previousDue + interval;
    if (now - due > interval * kMaxFramesBehind) return now;
    return due;
}

double FramePacer::waitForNextFrame(double intervalSeconds) {
    const Clock::time_point now = Clock::now();
    if (!_started) {
        _started = true;
        _due = now;
    }
    _due = nextDue(_due, now, intervalSeconds > 0 ? intervalSeconds : 1.0 / 60.0);
    if (_due <= now) {
        ++_late;
        return 0;
    }
    std::this_thread::sleep_until(_due);
    return std::chrono::duration<double>(_due - now).count();
}
