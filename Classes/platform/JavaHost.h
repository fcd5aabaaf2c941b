// JavaHost: the process's one Java VM for the desktop and the tests — created with the desktop
// Java component on its class path, the game's native methods connected, the component
// configured, and its main-thread queue drained once per frame.
#pragma once

#include <string>
#include <vector>

class JavaHost {
public:
    struct Options {
        std::string classPath;    // the component's jar (and any others, ':'-separated)
        std::string writableDir;  // the engine's writable directory, handed to the component
        std::string properties;   // the component's settings as Java properties text
                                  // (the desktop: Settings::get().desktopPropertiesText())
        // Empty: the game's native methods are registered from this program (RegisterNatives).
        // Else the path of the game's shared library, loaded by the component (System.load).
        std::string nativeLibrary;
        std::vector<std::string> vmOptions;  // extra VM options ("-Xcheck:jni", ...)
    };

    // Creates the VM (or takes the one already created in this process: a process holds at most
    // one), hands it to engine::JniHelper, connects the native methods and calls
    // velmora.desktop.Host.configure. False, with a log line, when any step fails; the game then
    // runs on without a Java side if no VM could be made.
    static bool start(const Options& options);
    static bool isStarted();

    // Runs the component's queued answers (velmora.desktop.MainThread.drain); the number run, or
    // -1 without a VM. Call on the frame thread.
    static int drain();
    // Drains once per frame from the director's scheduler (again after Director::reset).
    static void scheduleDrain();
    static void unscheduleDrain();
};
