// The host's frame schedule at 60 frames a second: frames fall due one interval apart without
// drifting, a slightly late frame keeps the schedule, and a long stall restarts it instead of
// rushing frames to catch up.
#include "FramePacer.h"

#include <gtest/gtest.h>

namespace {

using Clock = FramePacer::Clock;
using std::chrono::microseconds;

TEST(FramePacerTest, FramesFallDueOneIntervalApartAndAStallRestartsTheSchedule) {
    const Clock::time_point start{};
    const double interval = 1.0 / 60.0;
    const auto step = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(interval));
    struct Case {
        const char* what;
        microseconds nowAfterStart;
        Clock::time_point due;
    };
    for (const Case& c : {Case{"early in the frame", microseconds(2000), start + step},
                          Case{"a little late", microseconds(25000), start + step},
                          Case{"four frames behind", microseconds(80000), start + step},
                          Case{"stalled", microseconds(500000), start + microseconds(500000)}}) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FramePacer::nextDue(start, start + c.nowAfterStart, interval), c.due);
    }
    // A run of frames lands on the schedule, not on when each was asked for.
    Clock::time_point due = start;
    for (int i = 1; i <= 60; ++i) due = FramePacer::nextDue(due, due + microseconds(3000), interval);
    EXPECT_NEAR(std::chrono::duration<double>(due - start).count(), 1.0, 1e-6);
}

}  // namespace
