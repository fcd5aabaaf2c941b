// Operational log of the server: one line per event on standard error, or into a sink that a
// test installs. Request lines are built by RequestLog; secrets are never passed here.
// Lines to standard error are handed to a writer thread, so a request never waits for the
// write (nor for another request's write); flush() and the end of the process write what is left.
#pragma once

#include <functional>
#include <string>

namespace vpserver {

namespace ServerLog {

using Sink = std::function<void(const std::string& line)>;

// Writes one line (a newline is added). Thread-safe; lines keep the order of the calls.
void write(const std::string& line);
// Returns once every line written so far has reached standard error.
void flush();
// Replaces the destination of every line (called synchronously); an empty sink restores
// standard error.
void setSink(Sink sink);

}  // namespace ServerLog

}  // namespace vpserver
