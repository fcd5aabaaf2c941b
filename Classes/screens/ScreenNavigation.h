// ScreenNavigation: the navigation the screens give the model — a new lobby, the daily roulette
// as a popup of the running scene, the play screen's first-run flow. The application installs
// it at start.
#pragma once

#include "account/Navigation.h"

class ScreenNavigation : public Navigation {
public:
    void openLobby() override;
    bool openDailyRoulette() override;
    bool isFirstRunFlow() const override;
};
