// AudioBackend: what the audio engine needs of a sound device. The desktop host plugs in a real
// one; the null backend plays nothing, and tests use the recording backend.
#pragma once

#include <string>

namespace engine {

// Called on the frame thread only. Paths are full paths when the file was found, the name as
// given otherwise.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Starts effect `id` (chosen by the audio engine, unique per run); false when it cannot play.
    virtual bool playEffect(int id, const std::string& path, bool loop, float pitch, float pan, float gain) = 0;
    virtual void stopEffect(int id) = 0;
    virtual void pauseEffect(int id) = 0;
    virtual void resumeEffect(int id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0;
    virtual void preloadEffect(const std::string& path) = 0;

    virtual bool playMusic(const std::string& path, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    // True while music is playing (a track that was not looped and has ended is not).
    virtual bool isMusicPlaying() const = 0;
    virtual void setMusicVolume(float volume) = 0;
};

// Plays nothing, reports every effect as started and music as playing until stopped.
class NullAudioBackend : public AudioBackend {
public:
    bool playEffect(int, const std::string&, bool, float, float, float) override { return true; }
    void stopEffect(int) override {}
    void pauseEffect(int) override {}
    void resumeEffect(int) override {}
    void stopAllEffects() override {}
    void setEffectsVolume(float) override {}
    void preloadEffect(const std::string&) override {}
    bool playMusic(const std::string&, bool) override {
        _playing = true;
        return true;
    }
    void stopMusic() override { _playing = false; }
    void pauseMusic() override {}
    void resumeMusic() override {}
    bool isMusicPlaying() const override { return _playing; }
    void setMusicVolume(float) override {}

private:
    bool _playing = false;
};

}  // namespace engine
