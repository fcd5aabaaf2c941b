#include "AppStart.h"

#include "app/AppDelegate.h"
#include "engine/Log.h"

namespace {
// Lives as long as the process, like the engine that drives it.
AppDelegate* sApplication = nullptr;
}  // namespace

extern "C" JNIEXPORT void vp_android_app_init(JNIEnv*) {
    engine::logTagged("main", "[debug] vp_android_app_init");
    if (!sApplication) sApplication = new AppDelegate(AppDelegate::Platform::Android);
}

AppDelegate* vpAndroidApplication() { return sApplication; }
