// JavaEntryPoints: the native methods the Java side calls (the Java_velmora_... functions, all
// exported with C linkage), and their registration with RegisterNatives.
//
// A phone loads the game as a shared library with System.load: the VM hands itself over through
// JNI_OnLoad (also defined here) and finds the functions by their exported names. A program that
// links the game archive itself (the desktop host, the tests) has JavaHost register them
// instead: an executable's own symbols are not searched by the VM, and registering keeps one copy
// of the game's state in the process.
//
// Every entry point must be called on the frame thread (the Java side guarantees it).
#pragma once

#include <string>
#include <vector>

#include "engine/JniHelper.h"

class JavaEntryPoints {
public:
    struct Method {
        std::string classPath;  // "velmora/util/OSServiceHelpers"
        std::string name;       // "showAlertCallback"
        std::string signature;  // "(I)V"
    };
    // Every entry point registerNatives connects (empty when built without JNI).
    static std::vector<Method> methods();

    // Registers every entry point on its Java class. A class that is missing is skipped with a
    // log line; answers whether all classes were found and registered.
    static bool registerNatives(JNIEnv* env);
};
