// JavaCall: one call of a static Java method — looked up through engine::JniHelper, arguments
// converted, the call made with the matching call-static variant, every local reference it
// created released when it goes out of scope. The bridges (MyOSService, AdService, ...) are
// built from it.
#pragma once

#include <string>
#include <vector>

#include "engine/JniHelper.h"

class JavaCall {
public:
    // Looks the method up. Without a VM, or with the class or method missing, the call is
    // unusable: every call*() then does nothing and answers its neutral value.
    JavaCall(const char* classPath, const char* methodName, const char* signature);
    ~JavaCall();
    JavaCall(const JavaCall&) = delete;
    JavaCall& operator=(const JavaCall&) = delete;

    explicit operator bool() const { return _info.methodID != nullptr; }

    // A new Java string released with this call; null for a null text or an unusable call.
    jstring string(const char* text);
    jstring string(const std::string& text);

#if VP_HAVE_JNI
    template <class... Args>
    void callVoid(Args... args) {
        if (!*this) return;
        _info.env->CallStaticVoidMethod(_info.classID, _info.methodID, args...);
        engine::JniHelper::clearException(_info.env);
    }
    template <class... Args>
    int callInt(Args... args) {
        if (!*this) return 0;
        jint result = _info.env->CallStaticIntMethod(_info.classID, _info.methodID, args...);
        return engine::JniHelper::clearException(_info.env) ? 0 : result;
    }
    template <class... Args>
    bool callBool(Args... args) {
        if (!*this) return false;
        jboolean result = _info.env->CallStaticBooleanMethod(_info.classID, _info.methodID, args...);
        return engine::JniHelper::clearException(_info.env) ? false : result == JNI_TRUE;
    }
    // A returned Java string as UTF-8 ("" for null or on an exception).
    template <class... Args>
    std::string callString(Args... args) {
        if (!*this) return std::string();
        auto result = static_cast<jstring>(_info.env->CallStaticObjectMethod(_info.classID, _info.methodID, args...));
        engine::JniLocalRef<jstring> ref(_info.env, result);
        if (engine::JniHelper::clearException(_info.env)) return std::string();
        return engine::JniHelper::jstring2string(result);
    }
#else
    template <class... Args>
    void callVoid(Args...) {}
    template <class... Args>
    int callInt(Args...) {
        return 0;
    }
    template <class... Args>
    bool callBool(Args...) {
        return false;
    }
    template <class... Args>
    std::string callString(Args...) {
        return std::string();
    }
#endif

private:
    engine::JniMethodInfo _info;
    std::vector<jstring> _strings;
};
