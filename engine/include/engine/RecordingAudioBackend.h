// RecordingAudioBackend: an audio backend for tests that records every call it receives.
#pragma once

#include <string>
#include <vector>

#include "engine/AudioBackend.h"

namespace engine {

class RecordingAudioBackend : public AudioBackend {
public:
    // One received call. Fields not used by an operation keep their defaults.
    struct Call {
        std::string op;  // "playEffect", "stopEffect", ..., "playMusic", "setMusicVolume"
        int id = -1;
        std::string path;
        bool loop = false;
        float pitch = 0, pan = 0, gain = 0;
        float volume = 0;
    };

    const std::vector<Call>& calls() const { return _calls; }
    // The op names in order, for compact assertions.
    std::vector<std::string> ops() const;
    void clear() { _calls.clear(); }
    // Makes the next plays fail (as a device that cannot open the file would).
    void setFailPlays(bool fail) { _failPlays = fail; }

    bool playEffect(int id, const std::string& path, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(int id) override;
    void pauseEffect(int id) override;
    void resumeEffect(int id) override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;
    void preloadEffect(const std::string& path) override;
    bool playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override { return _musicPlaying; }
    void setMusicVolume(float volume) override;

private:
    std::vector<Call> _calls;
    bool _failPlays = false;
    bool _musicPlaying = false;
};

}  // namespace engine
