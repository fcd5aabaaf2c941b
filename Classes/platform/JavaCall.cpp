// JavaCall: lookup and release of the local references of one static Java call.
#include "platform/JavaCall.h"

JavaCall::JavaCall(const char* classPath, const char* methodName, const char* signature) {
    if (!engine::JniHelper::getStaticMethodInfo(_info, classPath, methodName, signature)) {
        // Resetting the whole record leaves methodID null, which operator bool tests, and env
        // null, which makes the destructor skip its releases.
        _info = engine::JniMethodInfo();
    }
}

JavaCall::~JavaCall() {
#if VP_HAVE_JNI
    if (_info.env) {
        for (jstring s : _strings) _info.env->DeleteLocalRef(s);
        if (_info.classID) _info.env->DeleteLocalRef(_info.classID);
    }
#endif
}

jstring JavaCall::string(const char* text) {
    // A null text has to stop here, because building a std::string from a null pointer is
    // undefined behaviour.
    if (!text || !*this) return nullptr;
    return string(std::string(text));
}

jstring JavaCall::string(const std::string& text) {
    if (!*this) return nullptr;
    jstring s = engine::JniHelper::newStringUTF(_info.env, text);
    if (s) _strings.push_back(s);
    return s;
}
