// MyHelpers, the part that needs the Java side: the platform log and the application version.
#pragma once

#include <string>

namespace MyHelpers {

// A formatted line for the platform log (through the Java bridge's logger).
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The application version as the Java side reports it ("" without an answer).
std::string getAppVersion();

}  // namespace MyHelpers
