// SdlAudioBackend: the desktop's sound device — effects on SDL2_mixer channels, music on its
// music stream, Ogg files decoded by the mixer. Pitch is not supported by the mixer and is
// ignored; pan and gain are applied per channel.
#pragma once

#include "engine/AudioBackend.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

class SdlAudioBackend : public AudioBackend {
public:
    // Opens the audio device (starting SDL's audio subsystem when needed). Null, with a log line,
    // when no device opens or the build has no mixer; the host then keeps the null backend.
    static std::unique_ptr<SdlAudioBackend> create();
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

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
    bool isMusicPlaying() const override;
    void setMusicVolume(float volume) override;

    // What the mixer is doing, read back from it (tests, the stats display).
    bool isEffectPlaying(int id) const;
    // The channel level of effect `id` in [0, 1] (effects volume x gain); -1 when it is not playing.
    float effectLevel(int id) const;
    // The music stream's level in [0, 1].
    float musicLevel() const;
    // Decoded effects held in memory.
    size_t cachedEffectCount() const { return _chunks.size(); }

private:
    SdlAudioBackend() = default;
    Mix_Chunk* chunkFor(const std::string& path);
    // The channel effect `id` plays on, or -1 once another effect took it or it has finished.
    int channelOf(int id) const;
    void applyChannelVolume(int channel);

    bool _ownsAudioSubsystem = false;
    float _effectsVolume = 1.0f;
    float _musicVolume = 1.0f;
    std::map<std::string, Mix_Chunk*> _chunks;  // null entries: files that failed to load
    // Per channel: the effect id on it (0 = none) and its gain.
    std::vector<int> _channelEffect;
    std::vector<float> _channelGain;
    std::map<int, int> _effectChannel;  // effect id -> channel
    Mix_Music* _music = nullptr;
    bool _musicStarted = false;
};

}  // namespace engine
