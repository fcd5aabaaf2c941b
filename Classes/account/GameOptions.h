// GameOptions: the player's settings — loudness, the sound switches, notifications, ranking
// participation, the strategy advisor at the tables and the chosen card face, card back and
// background designs. The settings screen, the lobby's sound button and the sound player read
// and write the fields directly; whoever changes one calls save() (nothing is saved
// automatically).
//
// Design numbers 0 to 2 are the built-in card faces and backs; larger ones are downloaded
// designs; 98 is the campaign design. Frame thread only.
#pragma once

#include "engine/Ref.h"

class GameOptions : public engine::Ref {
public:
    static constexpr float DEFAULT_VOLUME = 0.5f;
    // The campaign design number of every kind.
    static constexpr int CAMPAIGN_DESIGN_NO = 98;

    // Created on first use from the store, followed by checkFileContents().
    static GameOptions* getInstance();
    // Drops the options and builds them again from the store (after a restore).
    static void restart();

    // Writes the stored fields, synchronises the store and sends the backup notice.
    void save();
    // Falls back to design 0 for each chosen downloaded design whose file is missing or is not a
    // valid sprite sheet (picture, for card backs). Nothing is written; the next save() stores it.
    void checkFileContents();

    float volume = DEFAULT_VOLUME;  // base loudness of the sound player; not stored
    bool soundEnabled = true;       // sound effects
    bool musicEnabled = false;      // not stored: off at every launch
    bool notificationEnabled = true;
    bool ranking = true;  // world-ranking participation
    bool ghost = false;
    bool advisor = false;  // the tables' hint button and the after-draw hold report
    int reserved = 0;      // not stored
    int cardNo = 1;        // card face design
    int cardBackNo = 0;    // card back design
    int backgroundNo = 0;  // background design

protected:
    GameOptions() = default;
    ~GameOptions() override = default;

private:
    void load();
};
