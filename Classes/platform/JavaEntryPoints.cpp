// JavaEntryPoints: what each answer from the Java side does on the native side.
#include "platform/JavaEntryPoints.h"

#include <picojson.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/UserDefault.h"
#include "platform/AdService.h"
#include "platform/BridgeHooks.h"
#include "platform/MyHelpersBridge.h"
#include "platform/MyOSService.h"
#include "util/MyHelpers.h"

#if VP_HAVE_JNI

namespace {

std::string text(jstring s) { return engine::JniHelper::jstring2string(s); }

// Runs fn one frame from now on the running scene's actions (the next frame's queue without a
// scene).
void nextFrame(std::function<void()> fn) {
    engine::Director* director = engine::Director::getInstance();
    // Both branches put the call off rather than making it here, so fn must own whatever it needs
    // and must check shared state again when it finally runs.
    if (engine::Scene* scene = director->getRunningScene()) {
        scene->runAction(
            engine::Sequence::create({engine::DelayTime::create(0.0f), engine::CallFunc::create(std::move(fn))}));
    } else {
        director->getScheduler()->performFunctionInMainThread(std::move(fn));
    }
}

// The backup document: every stored entry under one of the comma-separated prefixes.
std::string dumpStore(const std::string& prefixList) {
    std::vector<std::string> prefixes;
    size_t start = 0;
    // Splits on commas and drops empty pieces. For "a,,b" the pieces start at 0, 2 and 3: "a" is
    // kept, the empty one at 2 fails comma > start, and "b" ends at the string's size, 4; start
    // then becomes 5 and the loop ends. An empty list yields no prefixes, so no key is wanted.
    while (start <= prefixList.size()) {
        size_t comma = prefixList.find(',', start);
        if (comma == std::string::npos) comma = prefixList.size();
        if (comma > start) prefixes.push_back(prefixList.substr(start, comma - start));
        start = comma + 1;
    }
    engine::UserDefault* store = engine::UserDefault::getInstance();
    // A store that is not open gives the empty string, while an open store without a matching key
    // gives "{}". dumpJson relies on this difference to choose between null and a document.
    if (!store->isOpen()) return std::string();
    picojson::object document;
    for (const std::string& key : store->getAllKeys()) {
        bool wanted = false;
        for (const std::string& prefix : prefixes) {
            // Compares at most prefix.size() characters, so a key shorter than the prefix never
            // matches: "car" is not under "card", but "card1" is. A key equal to the prefix
            // matches too.
            if (key.compare(0, prefix.size(), prefix) == 0) {
                wanted = true;
                break;
            }
        }
        if (!wanted) continue;
        engine::Value value = store->getValueForKey(key);
        switch (value.getType()) {
            case engine::Value::Type::BOOLEAN: document[key] = picojson::value(value.asBool()); break;
            case engine::Value::Type::INTEGER:
                // picojson is handed numbers as double, which holds every 32-bit integer exactly,
                // but the document no longer tells an integer from a floating-point entry.
                document[key] = picojson::value(static_cast<double>(value.asInt()));
                break;
            case engine::Value::Type::FLOAT:
            case engine::Value::Type::DOUBLE: {
                double d = value.asDouble();
                if (std::isfinite(d)) document[key] = picojson::value(d);  // JSON has no NaN or infinity
                break;
            }
            case engine::Value::Type::STRING: document[key] = picojson::value(value.asString()); break;
            // A value of another type is left out without a log line, so a new kind of stored
            // value needs its own case here to reach the backup.
            default: break;
        }
    }
    return picojson::value(document).serialize();
}

}  // namespace

extern "C" {

// The VM calls this when it loads the game as a shared library (System.load, as on a phone): the
// library's JNI utility gets the VM, so its calls into Java work. A program that links the game
// itself hands the VM over through JavaHost instead, and the VM never calls this there.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    engine::JniHelper::setJavaVM(vm);
    // The VM refuses to load the library if it does not support the version returned here.
    return JNI_VERSION_1_6;
}

JNIEXPORT void JNICALL Java_velmora_util_OSServiceHelpers_imagePickerCallback(JNIEnv*, jclass, jint flag,
                                                                              jstring path) {
    std::string picked = text(path);
    engine::log("Java_velmora_util_OSServiceHelpers_imagePickerCallback %d,%s", static_cast<int>(flag), picked.c_str());
    // The callback is taken out and its slot emptied before it is called. It can therefore start
    // another pick that fills the slot again without that being wiped afterwards, and a second
    // answer to the same request finds nothing to call. The explicit nullptr is needed because a
    // moved-from std::function is not guaranteed to be empty.
    if (auto callback = std::move(MyOSService::sImagePickerCallbackFunc)) {
        MyOSService::sImagePickerCallbackFunc = nullptr;
        callback(flag != 0, picked);
    }
}

JNIEXPORT void JNICALL Java_velmora_util_OSServiceHelpers_openedURL(JNIEnv*, jclass, jstring url) {
    std::string link = text(url);
    if (BridgeHooks::get().openedURL)
        BridgeHooks::get().openedURL(link);
    else
        engine::log("openedURL: no play screen to hand %s to", link.c_str());
}

JNIEXPORT jboolean JNICALL Java_velmora_util_OSServiceHelpers_isExistScene(JNIEnv*, jclass) {
    return engine::Director::getInstance()->getRunningScene() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_velmora_util_OSServiceHelpers_sendActiveController(JNIEnv*, jclass) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene && BridgeHooks::get().activeController) BridgeHooks::get().activeController(scene);
}

JNIEXPORT void JNICALL Java_velmora_util_OSServiceHelpers_setUrlPlayStart(JNIEnv*, jclass, jint flag) {
    MyOSService::setUrlPlayStart(flag != 0);
}

JNIEXPORT void JNICALL Java_velmora_util_OSServiceHelpers_showAlertCallback(JNIEnv*, jclass, jint button) {
    // Without a waiting callback no work is queued. Otherwise the callback stays in its slot until
    // the deferred step takes it.
    if (!MyOSService::sAlertCallbackFunc) return;
    // Only the low byte carries the answer.
    const bool positive = (button & 0xFF) != 0;
    nextFrame([positive] {
        // The slot is tested again because it may have been emptied in the meantime, by an earlier
        // queued answer or by showReviewCallback, which uses the same slot.
        if (auto callback = std::move(MyOSService::sAlertCallbackFunc)) {
            MyOSService::sAlertCallbackFunc = nullptr;
            callback(positive);
        }
    });
}

JNIEXPORT void JNICALL Java_velmora_util_OSServiceHelpers_showReviewCallback(JNIEnv*, jclass, jint button) {
    engine::log("Java_velmora_util_OSServiceHelpers_showReviewCallback %d", static_cast<int>(button));
    // Takes the callback from the alert slot but, unlike showAlertCallback, calls it at once
    // instead of a frame later and tests the whole value rather than the low byte.
    if (auto callback = std::move(MyOSService::sAlertCallbackFunc)) {
        MyOSService::sAlertCallbackFunc = nullptr;
        callback(button != 0);
    }
}

JNIEXPORT void JNICALL Java_velmora_util_OSServiceHelpers_afterSignIn(JNIEnv*, jclass, jint flag, jstring email) {
    std::string address = text(email);
    if (BridgeHooks::get().signInGoogle)
        BridgeHooks::get().signInGoogle(flag != 0, address);
    else
        engine::log("afterSignIn %d: no account to tell", static_cast<int>(flag));
}

JNIEXPORT jboolean JNICALL Java_velmora_util_OSServiceHelpers_shouldOverrideUrlLoadingNative(JNIEnv*, jclass,
                                                                                             jint viewId, jstring url) {
    // A copy: the callback may replace its own slot by opening another web view.
    MyOSService::WebViewUrlCallback callback = MyOSService::sWebViewCallbackFunc;
    // With no callback set, the answer is "not overridden", so the web view goes on to load the
    // page itself.
    if (!callback) return JNI_FALSE;
    std::string link = text(url);
    // Going through unsigned int first keeps a negative id from being sign-extended where unsigned
    // long has 64 bits: -1 becomes 4294967295. The text pointer is valid only during the call, so
    // a callback that needs the link later must copy it.
    bool load = callback(static_cast<unsigned long>(static_cast<unsigned int>(viewId)), link.c_str());
    // The two sides mean opposite things: the callback answers whether to load the page, Java asks
    // whether the load is overridden. True therefore becomes JNI_FALSE.
    return load ? JNI_FALSE : JNI_TRUE;
}

JNIEXPORT void JNICALL Java_velmora_util_OSServiceHelpers_webViewLoadEndNative(JNIEnv*, jclass, jint viewId,
                                                                               jint flag) {
    // Unlike the one-shot answers, the slot keeps its callback, so later load ends are reported to
    // it as well. The local copy keeps the running function alive if the callback replaces the
    // slot.
    MyOSService::WebViewLoadEndCallback callback = MyOSService::sWebViewLoadEndCallbackFunc;
    if (callback) callback(static_cast<unsigned long>(static_cast<unsigned int>(viewId)), flag != 0);
}

JNIEXPORT void JNICALL Java_velmora_util_OSServiceHelpers_afterBackup(JNIEnv*, jclass, jint flag) {
    // The slot is emptied before anything else, so the log and the call both work on the local
    // callback, and a backup started from inside it can store a new one.
    auto callback = std::move(MyOSService::sBackupCallback);
    MyOSService::sBackupCallback = nullptr;
    MyHelpers::log("Google+ sBackupCallback %d", callback ? 1 : 0);
    if (callback) callback(flag != 0);
}

JNIEXPORT void JNICALL Java_velmora_util_OSServiceHelpers_afterRestore(JNIEnv*, jclass, jint flag, jstring document) {
    auto callback = std::move(MyOSService::sRestoreCallback);
    MyOSService::sRestoreCallback = nullptr;
    // Converted even when nobody waits for the answer, because the log line reports the document's
    // size.
    std::string doc = text(document);
    // The document carries the whole store (ids, integrity tags): log its size, never its text.
    MyHelpers::log("Google+ sRestoreCallback %d,%d,[%zu bytes]", static_cast<int>(flag), callback ? 1 : 0, doc.size());
    if (callback) callback(flag != 0, doc);
}

JNIEXPORT void JNICALL Java_velmora_util_OSServiceHelpers_stringCallback(JNIEnv*, jclass, jint flag, jstring value) {
    auto callback = std::move(MyOSService::sStringCallback);
    MyOSService::sStringCallback = nullptr;
    // The text is converted only when a callback is waiting; the flag is passed beside it, so the
    // receiver can tell a failure from an empty value.
    if (callback) callback(flag != 0, text(value));
}

JNIEXPORT void JNICALL Java_velmora_util_AdServiceHelpers_showMovieCallback(JNIEnv*, jclass, jint flag) {
    engine::log("Java_velmora_util_AdServiceHelpers_showMovieCallback %d", static_cast<int>(flag));
    // One movie answer uses up one callback. Emptying the slot first lets the callback ask for the
    // next movie right away.
    if (auto callback = std::move(AdService::sCallbackFunc)) {
        AdService::sCallbackFunc = nullptr;
        callback(flag != 0);
    }
}

JNIEXPORT jboolean JNICALL Java_velmora_desktop_NativeStore_hasKey(JNIEnv*, jclass, jstring key) {
    return engine::UserDefault::getInstance()->hasKey(text(key)) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jstring JNICALL Java_velmora_desktop_NativeStore_dumpJson(JNIEnv* env, jclass, jstring prefixes) {
    std::string document = dumpStore(text(prefixes));
    // Java gets null only for a store that is not open or a string that could not be created; a
    // store without matching entries still arrives as "{}".
    if (document.empty()) return nullptr;
    return engine::JniHelper::newStringUTF(env, document);
}

}  // extern "C"

namespace {

struct NativeClass {
    const char* classPath;
    std::vector<JNINativeMethod> methods;
};

// The const_casts are there for JNI headers that declare name and signature as plain char*. The
// reinterpret_cast removes all type checking, so each signature must be matched by hand with its
// function: "(ILjava/lang/String;)V" needs jint and jstring after JNIEnv* and jclass, and a void
// return.
#define VP_NATIVE(name, signature, fn) \
    JNINativeMethod { const_cast<char*>(name), const_cast<char*>(signature), reinterpret_cast<void*>(fn) }

// The one table behind both methods() and registerNatives(). A new entry point must be added here
// as well as exported, or a program that links the game itself will not have it connected.
// JNI_OnLoad is absent because it is no method of a Java class.
std::vector<NativeClass> nativeClasses() {
    return {
        {"velmora/util/OSServiceHelpers",
         {
             VP_NATIVE("imagePickerCallback", "(ILjava/lang/String;)V",
                       Java_velmora_util_OSServiceHelpers_imagePickerCallback),
             VP_NATIVE("openedURL", "(Ljava/lang/String;)V", Java_velmora_util_OSServiceHelpers_openedURL),
             VP_NATIVE("isExistScene", "()Z", Java_velmora_util_OSServiceHelpers_isExistScene),
             VP_NATIVE("sendActiveController", "()V", Java_velmora_util_OSServiceHelpers_sendActiveController),
             VP_NATIVE("setUrlPlayStart", "(I)V", Java_velmora_util_OSServiceHelpers_setUrlPlayStart),
             VP_NATIVE("showAlertCallback", "(I)V", Java_velmora_util_OSServiceHelpers_showAlertCallback),
             VP_NATIVE("showReviewCallback", "(I)V", Java_velmora_util_OSServiceHelpers_showReviewCallback),
             VP_NATIVE("afterSignIn", "(ILjava/lang/String;)V", Java_velmora_util_OSServiceHelpers_afterSignIn),
             VP_NATIVE("shouldOverrideUrlLoadingNative", "(ILjava/lang/String;)Z",
                       Java_velmora_util_OSServiceHelpers_shouldOverrideUrlLoadingNative),
             VP_NATIVE("webViewLoadEndNative", "(II)V", Java_velmora_util_OSServiceHelpers_webViewLoadEndNative),
             VP_NATIVE("afterBackup", "(I)V", Java_velmora_util_OSServiceHelpers_afterBackup),
             VP_NATIVE("afterRestore", "(ILjava/lang/String;)V", Java_velmora_util_OSServiceHelpers_afterRestore),
             VP_NATIVE("stringCallback", "(ILjava/lang/String;)V", Java_velmora_util_OSServiceHelpers_stringCallback),
         }},
        {"velmora/util/AdServiceHelpers",
         {VP_NATIVE("showMovieCallback", "(I)V", Java_velmora_util_AdServiceHelpers_showMovieCallback)}},
        {"velmora/desktop/NativeStore",
         {
             VP_NATIVE("hasKey", "(Ljava/lang/String;)Z", Java_velmora_desktop_NativeStore_hasKey),
             VP_NATIVE("dumpJson", "(Ljava/lang/String;)Ljava/lang/String;", Java_velmora_desktop_NativeStore_dumpJson),
         }},
    };
}

#undef VP_NATIVE

}  // namespace

std::vector<JavaEntryPoints::Method> JavaEntryPoints::methods() {
    std::vector<Method> out;
    for (const NativeClass& native : nativeClasses()) {
        // The fields are copied into std::string, so the caller's list does not depend on the
        // table, which is built anew for each call and dropped after the loop.
        for (const JNINativeMethod& m : native.methods) out.push_back({native.classPath, m.name, m.signature});
    }
    return out;
}

bool JavaEntryPoints::registerNatives(JNIEnv* env) {
    if (!env) return false;
    bool all = true;
    for (const NativeClass& native : nativeClasses()) {
        engine::JniLocalRef<jclass> cls(env, env->FindClass(native.classPath));
        if (!cls) {
            // A failed FindClass leaves an exception pending, and most JNI calls, including the
            // next FindClass, must not be made until it is cleared. The loop then goes on, so one
            // missing class does not disconnect the others.
            engine::JniHelper::clearException(env);
            engine::log("JavaEntryPoints: class %s not found; its answers are not connected", native.classPath);
            all = false;
            continue;
        }
        // Registration is per class: a name or signature that the Java class does not declare as
        // native makes the call fail with a pending NoSuchMethodError, which is cleared before the
        // next class is tried.
        if (env->RegisterNatives(cls.get(), native.methods.data(), static_cast<jint>(native.methods.size())) !=
            JNI_OK) {
            engine::JniHelper::clearException(env);
            engine::log("JavaEntryPoints: registering the native methods of %s failed", native.classPath);
            all = false;
        }
    }
    return all;
}

#else  // no <jni.h>: nothing to register

std::vector<JavaEntryPoints::Method> JavaEntryPoints::methods() { return {}; }
bool JavaEntryPoints::registerNatives(JNIEnv*) { return false; }

#endif
