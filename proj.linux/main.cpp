// videopoker: the desktop host's program. See docs/desktop.md and --help.
#define SDL_MAIN_HANDLED
#include "DesktopHost.h"

#include "app/AppDelegate.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The game's application entry, driven as the phone's host drives it. The desktop stands in for
// the Android phone (its Java side, its asset folder, its splash screen).
class GameApp : public HostedApp {
public:
    bool launch() override { return _app.applicationDidFinishLaunching(); }
    void toBackground() override { _app.applicationDidEnterBackground(); }
    void toForeground() override { _app.applicationWillEnterForeground(); }

private:
    AppDelegate _app{AppDelegate::Platform::Android};
};

}  // namespace

int main(int argc, char** argv) {
    HostOptions options;
    std::string error;
    if (!parseHostOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::fprintf(stderr, "videopoker: %s\n%s", error.c_str(), hostUsage("videopoker").c_str());
        return 64;
    }
    if (options.help) {
        std::fputs(hostUsage("videopoker").c_str(), stdout);
        return 0;
    }
    DesktopHost host(options);
    if (!options.scriptFile.empty()) {
        HostScript script;
        if (!HostScript::load(options.scriptFile, script, error)) {
            std::fprintf(stderr, "videopoker: %s\n", error.c_str());
            return 64;
        }
        host.setScript(std::move(script));
    }
    if (!host.start()) return 1;
    GameApp app;
    return host.run(app);
}
