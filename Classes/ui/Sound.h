// Sound: the one place where the game starts and stops music and sound effects. It applies the
// player's sound options (volume, effects switch, music switch; read on every call), turns short
// sound names into file paths and forwards to the engine's audio player (one music channel, many
// effect channels). Frame thread only.
#pragma once

#include "engine/Ref.h"

#include <string>

class Sound : public engine::Ref {
public:
    // Created on the first call, never destroyed.
    static Sound* getInstance();

    // Effects play at this factor of the option volume, music at MUSIC_VOLUME_FACTOR.
    static constexpr float EFFECTS_VOLUME_FACTOR = 1.5f;
    static constexpr float MUSIC_VOLUME_FACTOR = 1.2f;

    // A short name (no ".") is "android/sound/" + name + ".ogg"; a name with a dot is a path as is.
    static std::string pathForName(const std::string& name);

    // Plays an effect unless the volume is 0 or less or effects are off. Answers the engine's
    // effect id, or -1 when nothing was played.
    int playSE(const std::string& name);
    int playSE(const std::string& name, bool loop);
    // Only while the volume is above 0 and effects are on.
    void stopSE(int id);
    void stopAllSE();
    // Always forwarded.
    void pauseSE(int id);
    void resumeSE(int id);

    // Starts `name` from its beginning, looping (stopping what played before), unless the volume
    // is 0 or less or music is off.
    void playBGM(const std::string& name);
    // Only while the volume is above 0 and music is on: switch music off after stopping it.
    void stopBGM();
    bool isBGMPlaying();
    void updateBGMVolume();

private:
    Sound() = default;
};
