// The engine's log: formatted lines with a tag on standard error (the platform log on a phone).
// Tests may install a sink to read back what was logged.
#pragma once

#include <functional>
#include <string>

namespace engine {

// printf-style line under the tag "engine".
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
// printf-style line under a tag of the caller's choice.
void logTagged(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Replaces where lines go (nullptr restores standard error). The sink gets (tag, line).
using LogSink = std::function<void(const std::string& tag, const std::string& line)>;
void setLogSink(LogSink sink);

}  // namespace engine
