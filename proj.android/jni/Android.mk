# NDK build of the game library: the start hook plus every source of Classes/ and the engine.
LOCAL_PATH := $(call my-dir)

include $(CLEAR_VARS)
LOCAL_MODULE := videopoker_shared
LOCAL_MODULE_FILENAME := libvideopoker
GAME_ROOT := $(LOCAL_PATH)/../..
LOCAL_SRC_FILES := main.cpp \
    $(patsubst $(LOCAL_PATH)/%,%,$(wildcard $(GAME_ROOT)/Classes/*/*.cpp)) \
    $(patsubst $(LOCAL_PATH)/%,%,$(shell find $(GAME_ROOT)/engine/src -name '*.cpp' ! -name 'Sdl*'))
# picojson and the OpenSSL crypto library come from the prebuilts named on the ndk-build line
# (PICOJSON_DIR=..., OPENSSL_DIR=...).
LOCAL_C_INCLUDES := $(GAME_ROOT)/Classes $(GAME_ROOT)/engine/include $(PICOJSON_DIR) $(OPENSSL_DIR)/include
LOCAL_CPPFLAGS := -std=c++17 -Wall -Wextra
LOCAL_LDLIBS := -llog -lz -L$(OPENSSL_DIR)/lib -lcrypto
include $(BUILD_SHARED_LIBRARY)
