// AudioEngine: the engine's sound player — many effect channels addressed by id and one music
// channel — forwarding to a pluggable AudioBackend.
#pragma once

#include <memory>
#include <string>

#include "engine/AudioBackend.h"

namespace engine {

// Process-wide, frame thread only. Names are resolved through FileUtils (a name that is not
// found is passed to the backend as given). Volumes are clamped to [0, 1].
class AudioEngine {
public:
    static constexpr int INVALID_ID = -1;

    static AudioEngine* getInstance();
    static void destroyInstance();

    // Replaces the backend (null restores the null backend). The old backend is destroyed.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend* getBackend() const { return _backend.get(); }

    // Answers the new effect's id (from 1, increasing), or INVALID_ID when it did not start.
    int playEffect(const std::string& name, bool loop = false, float pitch = 1.0f, float pan = 0.0f, float gain = 1.0f);
    void stopEffect(int id);
    void pauseEffect(int id);
    void resumeEffect(int id);
    void stopAllEffects();
    void preloadEffect(const std::string& name);
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return _effectsVolume; }

    void playBackgroundMusic(const std::string& name, bool loop = true);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const;
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return _musicVolume; }

private:
    AudioEngine();
    std::string resolve(const std::string& name) const;

    std::unique_ptr<AudioBackend> _backend;
    int _nextId = 1;
    float _effectsVolume = 1.0f;
    float _musicVolume = 1.0f;
};

}  // namespace engine
