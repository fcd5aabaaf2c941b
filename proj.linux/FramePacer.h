// FramePacer: keeps the host's frame loop at the director's frame rate (60 per second) by
// waiting out what is left of each frame's interval.
#pragma once

#include <chrono>

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // Waits until the next frame is due, `intervalSeconds` after the previous one was due. When
    // the loop has fallen more than a few frames behind (a modal dialog, a stall) the schedule
    // restarts from now instead of rushing frames to catch up. Answers the seconds waited.
    double waitForNextFrame(double intervalSeconds);

    // The schedule starts again from now (after the loop was held up on purpose).
    void restart() { _started = false; }

    // Frames that were already late when their turn came.
    unsigned lateFrames() const { return _late; }

    // When the frame after one due at `previousDue` is due, read at `now`: one interval later,
    // or `now` when that is more than a few frames in the past.
    static Clock::time_point nextDue(Clock::time_point previousDue, Clock::time_point now, double intervalSeconds);

private:
    bool _started = false;
    Clock::time_point _due;
    unsigned _late = 0;
};
