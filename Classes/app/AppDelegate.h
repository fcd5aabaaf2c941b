// AppDelegate: the application entry the host drives. It fixes the design resolution and the
// asset search order at launch, picks the first screen, and passes going to the background and
// returning on to the play screen, the current screen, the account and the sound.
// Everything runs on the frame-loop thread.
#pragma once

#include <functional>

namespace engine {
class Scene;
}
class MyBaseScene;

class AppDelegate {
public:
    // The graphics context the host is asked for.
    struct GLContextAttrs {
        int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8, depthBits = 24, stencilBits = 8;
    };

    // Which kind of host runs the game: the splash screen is shown first only on Android.
    enum class Platform { Android, IPhone, Desktop };

    explicit AppDelegate(Platform platform = Platform::Android);
    virtual ~AppDelegate() = default;

    static GLContextAttrs glContextAttrs() { return GLContextAttrs{}; }

    // Connects what the lower layers cannot reach themselves: the screens' presenter and
    // navigation (through which the model shows and opens what it needs), the store's platform
    // side, and the bridge's hooks to the account and the screens. The constructor does it;
    // programs that build no entry (tests) call it.
    static void installServices();
    // The bridge's part of it: the Java side's answers reach the account and the screens.
    static void connectBridge();

    // Launch. The host sets the window size first (engine::Director::setFrameSize); a zero size
    // stands for a 320 x 480 window. Always answers true.
    bool applicationDidFinishLaunching();
    // Going to the background; a repeated notice only stops the frame loop again.
    void applicationDidEnterBackground();
    // Returning to the foreground.
    void applicationWillEnterForeground();
    // For hosts that rotate the screen: the new window size in pixels.
    void applicationScreenSizeChanged(float newWidth, float newHeight);

    // Renews appActiveTime.
    void onForeground();
    // The game-state part of going to the background: pause and save the table, store the account.
    void pauseApp();
    // The screen part of returning: resume the table or restart the lobby music.
    void restoreApp();

    bool isInBackground() const { return _inBackground; }
    Platform platform() const { return _platform; }

    // MyHelpers::getCurrentTime() at launch and at every return to the foreground; 0 before (the
    // account's server clock keeps the same stamp).
    double appActiveTime() const { return _appActiveTime; }

    // Launch values, derived from the window size (pixels) and the device class; public for tests.
    struct LaunchSizes {
        float designWidth = 320, designHeight = 480;
        float resourceWidth = 320, resourceHeight = 480;
        bool hd = false;  // "resources-hd" instead of "resources"
        float contentScaleFactor() const { return resourceWidth / designWidth; }
    };
    static LaunchSizes launchSizes(float windowWidth, float windowHeight, bool oldDevice);

private:
    engine::Scene* firstScene() const;

    Platform _platform;
    bool _inBackground = false;
    double _appActiveTime = 0;
};
