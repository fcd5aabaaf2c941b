// TestNavigation: the navigation of a test, installed for its lifetime (the one installed before
// comes back at the end). It counts what the model opens, runs `onLobby` for a lobby and answers
// the first-run flow as set.
#pragma once

#include "account/Navigation.h"

#include <functional>

namespace test_support {

class TestNavigation : public Navigation {
public:
    TestNavigation() : _previous(Navigation::install(this)) {}
    ~TestNavigation() override { Navigation::install(_previous); }
    TestNavigation(const TestNavigation&) = delete;
    TestNavigation& operator=(const TestNavigation&) = delete;

    void openLobby() override {
        ++lobbies;
        if (onLobby) onLobby();
    }
    bool openDailyRoulette() override {
        ++roulettes;
        return true;
    }
    bool isFirstRunFlow() const override { return firstRunFlow; }

    int lobbies = 0;
    int roulettes = 0;
    bool firstRunFlow = false;
    std::function<void()> onLobby;

private:
    Navigation* _previous;
};

}  // namespace test_support
