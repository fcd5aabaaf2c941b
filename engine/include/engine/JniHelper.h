// JniHelper: the engine's JNI utility — the process's Java VM, per-thread environments, static
// method lookups that leave no exception pending, string conversions and scoped local references.
#pragma once

#include <string>

#if __has_include(<jni.h>)
#include <jni.h>
#define VP_HAVE_JNI 1
#else
// Built without the JDK headers: the same type names as <jni.h> declares them, so code that only
// passes these handles around compiles; every lookup then fails as with no VM.
extern "C" {
typedef int jint;
typedef unsigned char jboolean;
class _jobject {};
class _jclass : public _jobject {};
class _jstring : public _jobject {};
typedef _jobject* jobject;
typedef _jclass* jclass;
typedef _jstring* jstring;
struct _jmethodID;
typedef struct _jmethodID* jmethodID;
struct JNIEnv_;
typedef JNIEnv_ JNIEnv;
struct JavaVM_;
typedef JavaVM_ JavaVM;
}
#define VP_HAVE_JNI 0
#endif

namespace engine {

// The result of a method lookup. classID is a local reference owned by the caller (delete it, or
// hold it in a JniLocalRef); env is the calling thread's environment.
struct JniMethodInfo {
    JNIEnv* env = nullptr;
    jclass classID = nullptr;
    jmethodID methodID = nullptr;
};

class JniHelper {
public:
    // The VM the host created (or null: no Java side; every lookup then fails).
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();

    // The calling thread's environment, attaching the thread to the VM when needed (it stays
    // attached until the thread ends, when it is detached). Null without a VM.
    static JNIEnv* getEnv();

    // Looks up a static method of the class at classPath ("velmora/util/OSServiceHelpers") by
    // name and JNI signature. On failure answers false, with a log line and with the Java
    // exception of the failed lookup cleared, so the next JNI call is safe. Without a VM it
    // answers false and logs that once per process.
    static bool getStaticMethodInfo(JniMethodInfo& info, const char* classPath, const char* methodName,
                                    const char* signature);
    // The same for an instance method.
    static bool getMethodInfo(JniMethodInfo& info, const char* classPath, const char* methodName,
                              const char* signature);

    // Java string -> UTF-8 ("" for null).
    static std::string jstring2string(jstring text);
    // UTF-8 -> new local Java string. Invalid UTF-8 bytes become U+FFFD instead of reaching the VM
    // (which aborts on them). Null without an environment.
    static jstring newStringUTF(JNIEnv* env, const std::string& text);

    // Clears a pending Java exception (logging it); answers whether there was one.
    static bool clearException(JNIEnv* env);
};

// Owns one local reference and deletes it when the scope ends.
template <class T>
class JniLocalRef {
public:
    JniLocalRef(JNIEnv* env, T ref) : _env(env), _ref(ref) {}
    ~JniLocalRef() { reset(); }
    JniLocalRef(const JniLocalRef&) = delete;
    JniLocalRef& operator=(const JniLocalRef&) = delete;
    JniLocalRef(JniLocalRef&& other) noexcept : _env(other._env), _ref(other._ref) { other._ref = nullptr; }

    T get() const { return _ref; }
    explicit operator bool() const { return _ref != nullptr; }
    T release() {
        T r = _ref;
        _ref = nullptr;
        return r;
    }
    void reset() {
#if VP_HAVE_JNI
        if (_env && _ref) _env->DeleteLocalRef(_ref);
#endif
        _ref = nullptr;
    }

private:
    JNIEnv* _env;
    T _ref;
};

// Attaches the calling thread for the guard's lifetime when it was not attached, and detaches it
// again at the end if the guard attached it.
class JniEnvGuard {
public:
    JniEnvGuard();
    ~JniEnvGuard();
    JniEnvGuard(const JniEnvGuard&) = delete;
    JniEnvGuard& operator=(const JniEnvGuard&) = delete;
    JNIEnv* env() const { return _env; }
    // Whether this guard attached the thread (and will detach it).
    bool attached() const { return _attached; }

private:
    JNIEnv* _env = nullptr;
    bool _attached = false;
};

}  // namespace engine
