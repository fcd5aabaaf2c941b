// The library's start hook: the engine's Java activity calls it once the library is loaded.
// It logs one debug line under the tag "main" and creates the application object.
#pragma once

#include <jni.h>

class AppDelegate;

extern "C" {
// Creates the application object on the first call; later calls (the activity made again in
// the same process) keep the one that exists, so the game's singletons are never built twice.
JNIEXPORT void vp_android_app_init(JNIEnv* env);
}

// The application object the start hook created, or null before it ran.
AppDelegate* vpAndroidApplication();
