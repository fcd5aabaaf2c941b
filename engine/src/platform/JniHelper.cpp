// JniHelper: lookups, thread attachment and UTF-8 <-> UTF-16 strings.
#include "engine/JniHelper.h"

#include <pthread.h>

#include <atomic>
#include <cstdint>
#include <vector>

#include "engine/Log.h"

namespace engine {

namespace {

// Finds Java classes and methods through JNI, gives the calling thread a usable JNIEnv and
// converts strings between UTF-8 and UTF-16. It all depends on the VM pointer stored by setJavaVM,
// which has to come first; until then lookups return false and a single message is logged. getEnv
// attaches a native thread once and leaves it attached until the thread ends, while JniEnvGuard
// attaches for its own scope only. Builds without JNI get versions that return false, null or
// empty values.
const char* kTag = "JniHelper";
std::atomic<JavaVM*> sVm{nullptr};
std::atomic<bool> sLoggedNoVm{false};

void logNoVmOnce(const char* classPath, const char* methodName) {
    // exchange sets the flag and returns its old value in one atomic step, so of several threads
    // arriving together just one logs. Storing a VM rearms the message.
    if (!sLoggedNoVm.exchange(true)) {
        logTagged(kTag, "no Java VM: %s.%s and every later Java call are skipped", classPath, methodName);
    }
}

#if VP_HAVE_JNI
// pthread runs a key's destructor only in threads whose value for that key is non-null, so threads
// that getEnv() did not attach are left alone.
pthread_key_t sDetachKey;
pthread_once_t sDetachOnce = PTHREAD_ONCE_INIT;

// Runs when a thread that getEnv() attached ends.
void detachAtThreadExit(void*) {
    if (JavaVM* vm = sVm.load()) vm->DetachCurrentThread();
}

void makeDetachKey() { pthread_key_create(&sDetachKey, detachAtThreadExit); }

// Appends code point cp as UTF-16.
void appendUtf16(std::vector<jchar>& out, uint32_t cp) {
    // Code points past U+FFFF become a surrogate pair: U+1F600 less 0x10000 is 0xF600, which gives
    // 0xD800 + 0x3D = 0xD83D and 0xDC00 + 0x200 = 0xDE00.
    if (cp >= 0x10000) {
        cp -= 0x10000;
        out.push_back(static_cast<jchar>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<jchar>(0xDC00 + (cp & 0x3FF)));
    } else {
        out.push_back(static_cast<jchar>(cp));
    }
}

// The lead byte gives the length and the first bits, and each continuation byte adds six more.
// Malformed input does not make the conversion fail; it turns into U+FFFD characters.
std::vector<jchar> utf8ToUtf16(const std::string& text) {
    std::vector<jchar> out;
    // No UTF-8 byte produces more than one UTF-16 unit, so this capacity is enough.
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    size_t n = text.size(), i = 0;
    while (i < n) {
        unsigned char c = s[i];
        uint32_t cp = 0;
        size_t len = 0;
        if (c < 0x80) {
            cp = c;
            len = 1;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            len = 2;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            len = 3;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            len = 4;
        }
        // len is still 0 for a byte that cannot start a sequence, such as a stray 0x80. The bounds
        // test stops the loop below from reading past the end of a sequence that is cut short.
        bool valid = len > 0 && i + len <= n;
        for (size_t k = 1; valid && k < len; ++k) {
            if ((s[i + k] & 0xC0) != 0x80)
                valid = false;
            else
                cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not characters.
        static const uint32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
        // kMin is indexed by sequence length: C0 80 decodes to 0, under the two-byte minimum of
        // 0x80, so it is refused.
        if (valid && (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) valid = false;
        if (!valid) {
            out.push_back(0xFFFD);
            // Advances one byte, not len, so that a good character after a broken lead byte
            // survives: E2 41 gives U+FFFD and then A.
            i += 1;
            continue;
        }
        appendUtf16(out, cp);
        i += len;
    }
    return out;
}

void appendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // U+20AC takes this branch: 0xE0 | 2, 0x80 | 0x02 and 0x80 | 0x2C give E2 82 AC.
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Serves both public lookups. On success info holds the env, the method ID and a local class
// reference that the caller has to delete; on failure info is left reset, so no earlier result
// lingers in it.
bool lookup(JniMethodInfo& info, const char* classPath, const char* methodName, const char* signature, bool isStatic) {
    info = JniMethodInfo();
    if (!classPath || !methodName || !signature) return false;
    JNIEnv* env = JniHelper::getEnv();
    if (!env) {
        logNoVmOnce(classPath, methodName);
        return false;
    }
    jclass cls = env->FindClass(classPath);
    if (!cls) {
        // A failed FindClass leaves a Java exception pending, and further lookups are not allowed
        // until it is cleared.
        JniHelper::clearException(env);
        logTagged(kTag, "class %s not found", classPath);
        return false;
    }
    jmethodID method =
        isStatic ? env->GetStaticMethodID(cls, methodName, signature) : env->GetMethodID(cls, methodName, signature);
    if (!method) {
        JniHelper::clearException(env);
        // The class is not handed out on this path, so its local reference is dropped here;
        // otherwise references would pile up in a long-lived native thread.
        env->DeleteLocalRef(cls);
        logTagged(kTag, "method %s.%s %s not found", classPath, methodName, signature);
        return false;
    }
    info.env = env;
    info.classID = cls;
    info.methodID = method;
    return true;
}
#endif

}  // namespace

void JniHelper::setJavaVM(JavaVM* vm) {
    sVm.store(vm);
    if (vm) sLoggedNoVm.store(false);
}

JavaVM* JniHelper::getJavaVM() { return sVm.load(); }

#if VP_HAVE_JNI

// The result belongs to the current thread and must not be passed to another one.
JNIEnv* JniHelper::getEnv() {
    JavaVM* vm = sVm.load();
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    jint rc = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    // No key is set here, so a thread that other code attached is not detached by this helper when
    // it ends.
    if (rc == JNI_OK) return env;
    if (rc != JNI_EDETACHED) {
        logTagged(kTag, "GetEnv failed (%d)", static_cast<int>(rc));
        return nullptr;
    }
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
        logTagged(kTag, "cannot attach the thread to the VM");
        return nullptr;
    }
    // Several threads may attach at once; the key is created by just one of them, and before the
    // pthread_setspecific call that needs it.
    pthread_once(&sDetachOnce, makeDetachKey);
    pthread_setspecific(sDetachKey, env);  // non-null value: the destructor detaches at exit
    return env;
}

bool JniHelper::getStaticMethodInfo(JniMethodInfo& info, const char* classPath, const char* methodName,
                                    const char* signature) {
    return lookup(info, classPath, methodName, signature, true);
}

bool JniHelper::getMethodInfo(JniMethodInfo& info, const char* classPath, const char* methodName,
                              const char* signature) {
    return lookup(info, classPath, methodName, signature, false);
}

std::string JniHelper::jstring2string(jstring text) {
    if (!text) return std::string();
    JNIEnv* env = getEnv();
    if (!env) return std::string();
    jsize length = env->GetStringLength(text);
    // Reads UTF-16 because JNI's own UTF-8 calls use a modified form that writes characters past
    // U+FFFF as two encoded surrogates.
    const jchar* chars = env->GetStringChars(text, nullptr);
    if (!chars) {
        clearException(env);
        return std::string();
    }
    std::string out;
    out.reserve(static_cast<size_t>(length));
    for (jsize i = 0; i < length; ++i) {
        uint32_t c = chars[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < length && chars[i + 1] >= 0xDC00 && chars[i + 1] <= 0xDFFF) {
            // Joins a pair: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600. The extra
            // increment skips the low half.
            c = 0x10000 + ((c - 0xD800) << 10) + (chars[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;  // a lone surrogate
        }
        appendUtf8(out, c);
    }
    env->ReleaseStringChars(text, chars);
    return out;
}

// Returns a local reference, or null on failure. Converting to UTF-16 first avoids the modified
// UTF-8 that JNI's NewStringUTF expects.
jstring JniHelper::newStringUTF(JNIEnv* env, const std::string& text) {
    if (!env) return nullptr;
    std::vector<jchar> utf16 = utf8ToUtf16(text);
    jstring s = env->NewString(utf16.data(), static_cast<jsize>(utf16.size()));
    if (!s) clearException(env);
    return s;
}

// Returns true only if an exception was pending, so the result also tells whether the preceding
// Java call threw.
bool JniHelper::clearException(JNIEnv* env) {
    if (!env || !env->ExceptionCheck()) return false;
    env->ExceptionClear();
    logTagged(kTag, "cleared a pending Java exception");
    return true;
}

// _attached is set only when this guard did the attaching. A guard nested in another finds an env
// already there and leaves the detaching to the outer one.
JniEnvGuard::JniEnvGuard() {
    JavaVM* vm = JniHelper::getJavaVM();
    if (!vm) return;
    if (vm->GetEnv(reinterpret_cast<void**>(&_env), JNI_VERSION_1_6) == JNI_OK) return;
    _env = nullptr;
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&_env), nullptr) == JNI_OK) {
        _attached = true;
    } else {
        _env = nullptr;
        logTagged(kTag, "cannot attach the thread to the VM");
    }
}

JniEnvGuard::~JniEnvGuard() {
    if (_attached) {
        if (JavaVM* vm = JniHelper::getJavaVM()) vm->DetachCurrentThread();
    }
}

#else  // built without the JDK headers: there is never a usable VM

JNIEnv* JniHelper::getEnv() { return nullptr; }

bool JniHelper::getStaticMethodInfo(JniMethodInfo& info, const char* classPath, const char* methodName, const char*) {
    info = JniMethodInfo();
    // The names go to a %s format, where a null pointer would be undefined behaviour.
    logNoVmOnce(classPath ? classPath : "?", methodName ? methodName : "?");
    return false;
}

bool JniHelper::getMethodInfo(JniMethodInfo& info, const char* classPath, const char* methodName,
                              const char* signature) {
    return getStaticMethodInfo(info, classPath, methodName, signature);
}

std::string JniHelper::jstring2string(jstring) { return std::string(); }
jstring JniHelper::newStringUTF(JNIEnv*, const std::string&) { return nullptr; }
bool JniHelper::clearException(JNIEnv*) { return false; }

JniEnvGuard::JniEnvGuard() {}
JniEnvGuard::~JniEnvGuard() {}

#endif

}  // namespace engine
