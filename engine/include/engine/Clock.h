// Clock: the one source of time for the whole engine. The frame dt, wall-clock readings and any
// timeout bookkeeping go through it, so tests can install a manual clock and step time by hand.
#pragma once

namespace engine {

// All members are static and safe to call from any thread.
//
// Two readings are kept:
// - now(): wall-clock seconds since 1970 (what local-time stamps are made of);
// - monotonic(): seconds on a clock that never goes back (what frame dt is measured on).
// The system clock reads the machine's clocks. The manual clock moves only when a test calls
// advance() or setNow(); both readings move together on advance().
class Clock {
public:
    // Wall-clock seconds since 1970, with a fractional part.
    static double now();
    // Seconds on a clock that only moves forward; its origin is arbitrary.
    static double monotonic();

    // Switches to the manual clock, reading `wallSeconds` (and monotonic() == 0).
    static void setManual(double wallSeconds = 1700000000.0);
    // Back to the machine's clocks.
    static void setSystem();
    static bool isManual();

    // Manual clock only: moves both readings forward by `seconds` (negative values are ignored,
    // with a log line). Does nothing, with a log line, on the system clock.
    static void advance(double seconds);
    // Manual clock only: sets the wall reading (as if the device clock were changed); the
    // monotonic reading does not move.
    static void setNow(double wallSeconds);
};

}  // namespace engine
