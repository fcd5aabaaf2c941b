// Navigation: the install point and the logging navigation in force until the screens install theirs.
#include "account/Navigation.h"

#include "engine/Log.h"

namespace {

constexpr const char* kTag = "Navigation";

class LoggingNavigation : public Navigation {
public:
    void openLobby() override { engine::logTagged(kTag, "no screens: the lobby is not opened"); }
    bool openDailyRoulette() override {
        engine::logTagged(kTag, "no screens: the daily roulette is not opened");
        return false;
    }
    bool isFirstRunFlow() const override { return false; }
};

LoggingNavigation sLogging;
Navigation* sInstalled = &sLogging;

}  // namespace

Navigation& Navigation::get() { return *sInstalled; }

Navigation* Navigation::install(Navigation* navigation) {
    Navigation* previous = sInstalled;
    sInstalled = navigation ? navigation : &sLogging;
    return previous;
}
