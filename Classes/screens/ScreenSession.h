// ScreenSession: what the screens carry from one to the next while the process lives — the table
// chosen last, the world rank announced last, whether help and information lead back to a table,
// the lobby's first-run steps already taken, the campaign downloads under way, and what the
// tables share. One object holds all of it so that nothing of the kind hides in a screen's
// statics: the process has one, and a test puts a fresh one in place for itself
// (ScopedScreenSession).
// Frame thread only.
#pragma once

#include "table/TableSession.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

// The table a play screen opens, and the ids saved rounds carry with it.
struct TableChoice {
    int gameId = 1;
    int gameId2 = -1;
    int gameId3 = -1;
    int stageIndex = -1;
};

struct ScreenSession {
    // The table opened last (the lobby's start button opens it again).
    TableChoice table;
    // The world rank a table announced last (-1: none yet).
    int announcedRank = -1;
    // Set by a table's help and information choices: those screens lead back to a table.
    bool returnToTable = false;
    // The lobby's first-run flow: the restore offer and the tutorial already shown.
    bool restoreOffered = false;
    bool tutorialShown = false;
    // The lobby's drum debug switch (0 or 1).
    int debugDrum = 0;
    // The campaign's downloads under way: (kind, file path) in order, the next one's index, and
    // the campaign key the last download link named.
    std::vector<std::pair<std::string, std::string>> campaignDownloads;
    size_t campaignIndex = 0;
    std::string campaignKey;
    // What the tables share.
    TableSession tables;

    // The session in force.
    static ScreenSession& get();
};

// A fresh session in force for the scope's life; the one before comes back after it.
class ScopedScreenSession {
public:
    ScopedScreenSession();
    ~ScopedScreenSession();
    ScopedScreenSession(const ScopedScreenSession&) = delete;
    ScopedScreenSession& operator=(const ScopedScreenSession&) = delete;
    ScreenSession& session() { return _session; }

private:
    ScreenSession _session;
    ScreenSession* _previous;
};
