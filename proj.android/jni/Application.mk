APP_STL := c++_shared
APP_CPPFLAGS := -frtti -fexceptions -std=c++17
APP_ABI := arm64-v8a armeabi-v7a
APP_PLATFORM := android-21
APP_OPTIM := release
