// GoogleAnalyticsService: analytics calls into the Java side.
#include "platform/GoogleAnalyticsService.h"

#include "platform/JavaCall.h"

namespace GoogleAnalyticsService {

namespace {
const char* kAnalytics = "velmora/util/GoogleAnalyticsServiceHelpers";
}

void sendScreenName(const std::string& name) {
    JavaCall call(kAnalytics, "sendScreenName", "(Ljava/lang/String;)V");
    call.callVoid(call.string(name));
}

void sendEvent(const std::string& category, const std::string& action, const std::string& label) {
    // Each string becomes a local reference owned by call, so all three stay valid through the
    // Java call and are released when call goes out of scope. Without a usable method they are
    // null and callVoid returns at once.
    JavaCall call(kAnalytics, "sendEvent", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
    call.callVoid(call.string(category), call.string(action), call.string(label));
}

}  // namespace GoogleAnalyticsService
