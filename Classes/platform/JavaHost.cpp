// JavaHost: creating the VM, connecting the game and driving the component's queue.
#include "platform/JavaHost.h"

#include <climits>

#include "engine/Director.h"
#include "engine/JniHelper.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"
#include "platform/JavaCall.h"
#include "platform/JavaEntryPoints.h"

namespace {

const char* kTag = "JavaHost";
// The drain's identity in the scheduler.
const int kDrainTarget = 0;

#if VP_HAVE_JNI
JavaVM* createOrFindVm(const JavaHost::Options& options) {
    JavaVM* existing = nullptr;
    jsize count = 0;
    // An existing VM is reused as it is, so the class path and VM options passed in have no effect
    // in that case.
    if (JNI_GetCreatedJavaVMs(&existing, 1, &count) == JNI_OK && count > 0) {
        engine::logTagged(kTag, "using the Java VM already created in this process");
        return existing;
    }
    std::vector<std::string> texts = {"-Djava.class.path=" + options.classPath, "-Djava.awt.headless=true"};
    texts.insert(texts.end(), options.vmOptions.begin(), options.vmOptions.end());
    // The option records point into texts, so that vector must be complete before the pointers are
    // taken and must stay unchanged until JNI_CreateJavaVM has returned.
    std::vector<JavaVMOption> vmOptions(texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        vmOptions[i].optionString = const_cast<char*>(texts[i].c_str());
        vmOptions[i].extraInfo = nullptr;
    }
    JavaVMInitArgs args;
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(vmOptions.size());
    args.options = vmOptions.data();
    // An option the VM does not know makes creation fail instead of being skipped.
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    jint rc = JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args);
    if (rc != JNI_OK) {
        engine::logTagged(kTag, "JNI_CreateJavaVM failed (%d)", static_cast<int>(rc));
        return nullptr;
    }
    return vm;
}
#endif

}  // namespace

bool JavaHost::start(const Options& options) {
#if VP_HAVE_JNI
    JavaVM* vm = engine::JniHelper::getJavaVM();
    if (!vm) vm = createOrFindVm(options);
    if (!vm) return false;
    // Must come before the steps below, since getEnv() and JavaCall reach Java through the VM
    // stored here.
    engine::JniHelper::setJavaVM(vm);

    bool ok = true;
    // The entry points are connected in one of two ways: registered from this program, or found by
    // the VM in the library that the Java side loads.
    if (options.nativeLibrary.empty()) {
        ok = JavaEntryPoints::registerNatives(engine::JniHelper::getEnv());
    } else {
        JavaCall load("velmora/desktop/Host", "loadLibrary", "(Ljava/lang/String;)Z");
        if (!load.callBool(load.string(options.nativeLibrary))) {
            engine::logTagged(kTag, "the component could not load %s", options.nativeLibrary.c_str());
            ok = false;
        }
    }
    JavaCall configure("velmora/desktop/Host", "configure", "(Ljava/lang/String;Ljava/lang/String;)Z");
    // Runs even when the previous step failed; ok keeps that failure, so start() still answers
    // false.
    if (!configure.callBool(configure.string(options.writableDir), configure.string(options.properties))) {
        engine::logTagged(kTag, "the component refused its configuration");
        ok = false;
    }
    return ok;
#else
    (void)options;
    engine::logTagged(kTag, "built without JNI: no Java side");
    return false;
#endif
}

// Tells only that a VM is known. It is also true after a start() that answered false because
// loading or configuring failed.
bool JavaHost::isStarted() { return engine::JniHelper::getJavaVM() != nullptr; }

int JavaHost::drain() {
    if (!isStarted()) return -1;
    JavaCall call("velmora/desktop/MainThread", "drain", "()I");
    // Tested separately because callInt() answers 0 for an unusable call, which would look like a
    // drain that returned 0. An exception thrown inside drain still gives 0.
    if (!call) return -1;
    return call.callInt();
}

void JavaHost::scheduleDrain() {
    // The address of kDrainTarget, not its value, is the key, so unscheduleDrain() must pass the
    // same address. The count from drain() is ignored, and without a VM each run does nothing.
    engine::Director::getInstance()->getScheduler()->scheduleUpdate([](float) { drain(); }, &kDrainTarget,
                                                                    engine::Scheduler::PRIORITY_SYSTEM, false);
}

void JavaHost::unscheduleDrain() { engine::Director::getInstance()->getScheduler()->unscheduleUpdate(&kDrainTarget); }
