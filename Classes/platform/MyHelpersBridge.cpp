// MyHelpers: the platform log and the application version, through the Java bridge.
#include "platform/MyHelpersBridge.h"

#include "platform/MyOSService.h"
#include "util/MyHelpers.h"

#include <cstdarg>

namespace MyHelpers {

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = formatStringV(format, args);
    va_end(args);
    MyOSService::log(text);
}

std::string getAppVersion() { return MyOSService::getAppVersion(); }

}  // namespace MyHelpers
