// Navigation: the screens the model opens itself — the lobby after a registration, the daily
// bonus roulette — and what it needs to know of the screens' flow. The application installs the
// screens' navigation at start; until then nothing opens (with a log line). Frame thread only.
#pragma once

class Navigation {
public:
    virtual ~Navigation() = default;

    // Replaces the running scene with a new lobby.
    virtual void openLobby() = 0;
    // The daily bonus roulette as a popup on the running scene; false when no popup may go there
    // (or the roulette does not load), and nothing was opened.
    virtual bool openDailyRoulette() = 0;
    // Whether the lobby's first-run flow (restore offer, tutorial, profile) is under way.
    virtual bool isFirstRunFlow() const = 0;

    // The installed navigation (the logging one until the application installs its own).
    static Navigation& get();
    // Installs `navigation` (not owned); null goes back to the logging one.
    // Answers the one installed before, so a test can put it back.
    static Navigation* install(Navigation* navigation);
};
