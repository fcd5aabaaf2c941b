// AnalyzeService: usage-event calls into the Java side.
#include "platform/AnalyzeService.h"

#include "platform/JavaCall.h"

namespace AnalyzeService {

namespace {
const char* kAnalyze = "velmora/util/AnalyzeServiceHelpers";

// The fixed "()V" fits Java methods without arguments or result; an event that gains an argument
// needs its own JavaCall, like those below.
void callVoidNoArgs(const char* method) {
    JavaCall call(kAnalyze, method, "()V");
    call.callVoid();
}
}  // namespace

// Java finds the method by name and signature at run time, so a changed argument list has to
// change in the Java helper too.
void addEventPlayGame(int game, int stage, int value) {
    JavaCall call(kAnalyze, "addEventPlayGame", "(III)V");
    call.callVoid(static_cast<jint>(game), static_cast<jint>(stage), static_cast<jint>(value));
}

void save() { callVoidNoArgs("save"); }
void activeEventIf0() { callVoidNoArgs("activeEventIf0"); }
void addEventAppForeground() { callVoidNoArgs("addEventAppForeground"); }

void addEventViewChange(const std::string& view) {
    JavaCall call(kAnalyze, "addEventViewChange", "(Ljava/lang/String;)V");
    call.callVoid(call.string(view));
}

// Both arguments are strings, so swapping view and button would raise no error.
void addEventButton(const std::string& view, const std::string& button) {
    JavaCall call(kAnalyze, "addEventButton", "(Ljava/lang/String;Ljava/lang/String;)V");
    call.callVoid(call.string(view), call.string(button));
}

}  // namespace AnalyzeService
