// SdlAudioBackend: effects on mixer channels, music on the mixer's music stream.
#include "engine/SdlAudioBackend.h"

#include "engine/Log.h"

#if VP_HAVE_SDL_MIXER
#include <SDL.h>
#include <SDL_mixer.h>
#endif

#include <algorithm>
#include <cmath>

namespace engine {

#if VP_HAVE_SDL_MIXER

namespace {
// Plays sound through SDL_mixer, with effects on numbered channels and one music track at a time.
// create() opens the device, and the destructor stops playback and frees everything in turn.
// playEffect takes a cached chunk, finds or adds a channel and records the caller's id in two
// directions: _effectChannel maps id to channel, _channelEffect maps channel to id. The later
// calls for an effect go through channelOf, which checks both. Volumes are stored as given and
// clamped only on their way to the mixer.
const char* kTag = "audio";
// Channels to start with; more are added when every one is busy.
constexpr int kInitialChannels = 16;
constexpr int kMaxChannels = 64;

// Maps 0..1 to the mixer's 0..128 and clamps the rest: 0.5 gives 64, and 1.5 gives 128.
int mixLevel(float level) { return int(std::lround(std::min(1.0f, std::max(0.0f, level)) * MIX_MAX_VOLUME)); }
}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::create() {
    std::unique_ptr<SdlAudioBackend> out(new SdlAudioBackend());
    // If the audio subsystem is already running, it belongs to other code and is left running when
    // this object goes.
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            logTagged(kTag, "no audio: %s", SDL_GetError());
            return nullptr;
        }
        out->_ownsAudioSubsystem = true;
    }
    // A missing Ogg decoder is only logged; creation carries on.
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) logTagged(kTag, "no Ogg decoder: %s", Mix_GetError());
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        logTagged(kTag, "cannot open the audio device: %s", Mix_GetError());
        Mix_Quit();
        if (out->_ownsAudioSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        // Cleared because out is destroyed on return, and its destructor would otherwise quit the
        // subsystem a second time.
        out->_ownsAudioSubsystem = false;
        return nullptr;
    }
    const int channels = Mix_AllocateChannels(kInitialChannels);
    // Both vectors are indexed by channel and must keep the same size. Id 0 marks a channel with
    // no effect recorded.
    out->_channelEffect.assign(size_t(channels), 0);
    out->_channelGain.assign(size_t(channels), 1.0f);
    return out;
}

// Playback stops first, then the music and chunks it was reading are freed, and only then is the
// device closed.
SdlAudioBackend::~SdlAudioBackend() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (_music) Mix_FreeMusic(_music);
    for (auto& entry : _chunks)
        if (entry.second) Mix_FreeChunk(entry.second);
    Mix_CloseAudio();
    Mix_Quit();
    if (_ownsAudioSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioBackend::chunkFor(const std::string& path) {
    auto it = _chunks.find(path);
    if (it != _chunks.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) logTagged(kTag, "cannot load %s: %s", path.c_str(), Mix_GetError());
    // A failed load is cached as null too, so a bad path is read and logged once and later plays
    // of it fail at once.
    _chunks[path] = chunk;
    return chunk;
}

// Gives the channel where id is still sounding, or -1. The id must match the channel's current
// one, since a later effect may have taken the channel over. The mixer counts a paused channel as
// playing, so paused effects are found and can be resumed.
int SdlAudioBackend::channelOf(int id) const {
    auto it = _effectChannel.find(id);
    if (it == _effectChannel.end()) return -1;
    const int channel = it->second;
    if (channel < 0 || size_t(channel) >= _channelEffect.size() || _channelEffect[size_t(channel)] != id) return -1;
    return Mix_Playing(channel) ? channel : -1;
}

void SdlAudioBackend::applyChannelVolume(int channel) {
    // Clamping happens after the multiplication, so a gain above 1 can offset a low master volume:
    // 0.5 * 1.5 = 0.75 gives level 96.
    Mix_Volume(channel, mixLevel(_effectsVolume * _channelGain[size_t(channel)]));
}

bool SdlAudioBackend::playEffect(int id, const std::string& path, bool loop, float /*pitch*/, float pan, float gain) {
    Mix_Chunk* chunk = chunkFor(path);
    if (!chunk) return false;
    // Channel -1 asks for any free one. For effects the loop count is the number of repeats: -1 is
    // endless, 0 plays once.
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 && int(_channelEffect.size()) < kMaxChannels) {
        // Doubles the channels up to the limit, 16 to 32 to 64, and then tries once more.
        const int channels = Mix_AllocateChannels(std::min(kMaxChannels, int(_channelEffect.size()) * 2));
        _channelEffect.resize(size_t(channels), 0);
        _channelGain.resize(size_t(channels), 1.0f);
        channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    }
    // A channel beyond the two vectors could not be tracked, so it is halted and the play reported
    // as failed.
    if (channel < 0 || size_t(channel) >= _channelEffect.size()) {
        logTagged(kTag, "no free channel for %s: %s", path.c_str(), Mix_GetError());
        if (channel >= 0) Mix_HaltChannel(channel);
        return false;
    }
    // The channel's previous effect, if any, is over.
    _effectChannel.erase(_channelEffect[size_t(channel)]);
    _channelEffect[size_t(channel)] = id;
    _channelGain[size_t(channel)] = gain;
    _effectChannel[id] = channel;
    applyChannelVolume(channel);
    // Pan -1 (left) .. 1 (right); centre keeps both sides at full level.
    const float p = std::min(1.0f, std::max(-1.0f, pan));
    // Only the side away from the pan is turned down: pan 0.5 gives left 128 and right 255.
    const Uint8 left = Uint8(std::lround(255 * std::min(1.0f, 1.0f - p)));
    const Uint8 right = Uint8(std::lround(255 * std::min(1.0f, 1.0f + p)));
    Mix_SetPanning(channel, left, right);
    // Drop the ids of effects that have finished, so the map stays small.
    for (auto it = _effectChannel.begin(); it != _effectChannel.end();) {
        // Effects that were stopped or ran out keep their map entry until a later playEffect comes
        // through here; channelOf already ignores them.
        if (it->first != id && !Mix_Playing(it->second)) {
            _channelEffect[size_t(it->second)] = 0;
            it = _effectChannel.erase(it);
        } else {
            ++it;
        }
    }
    return true;
}

void SdlAudioBackend::stopEffect(int id) {
    const int channel = channelOf(id);
    if (channel >= 0) Mix_HaltChannel(channel);
}

void SdlAudioBackend::pauseEffect(int id) {
    const int channel = channelOf(id);
    if (channel >= 0) Mix_Pause(channel);
}

void SdlAudioBackend::resumeEffect(int id) {
    const int channel = channelOf(id);
    if (channel >= 0) Mix_Resume(channel);
}

void SdlAudioBackend::stopAllEffects() { Mix_HaltChannel(-1); }

void SdlAudioBackend::setEffectsVolume(float volume) {
    _effectsVolume = volume;
    // Reapplies each channel's own gain, so effects already sounding change level at once and keep
    // their balance.
    for (size_t c = 0; c < _channelEffect.size(); ++c) applyChannelVolume(int(c));
}

void SdlAudioBackend::preloadEffect(const std::string& path) { chunkFor(path); }

bool SdlAudioBackend::playMusic(const std::string& path, bool loop) {
    // The new track is loaded before the old one is stopped, so a path that cannot be loaded
    // leaves the current music playing.
    Mix_Music* music = Mix_LoadMUS(path.c_str());
    if (!music) {
        logTagged(kTag, "cannot load music %s: %s", path.c_str(), Mix_GetError());
        return false;
    }
    stopMusic();
    _music = music;
    Mix_VolumeMusic(mixLevel(_musicVolume));
    // For music the count is the number of plays, not repeats: -1 is endless, 1 plays once.
    if (Mix_PlayMusic(_music, loop ? -1 : 1) != 0) {
        logTagged(kTag, "cannot play music %s: %s", path.c_str(), Mix_GetError());
        stopMusic();
        return false;
    }
    _musicStarted = true;
    return true;
}

// Halts before freeing, and resets the pointer so that a repeated call or the destructor does not
// free the track again.
void SdlAudioBackend::stopMusic() {
    Mix_HaltMusic();
    if (_music) Mix_FreeMusic(_music);
    _music = nullptr;
    _musicStarted = false;
}

void SdlAudioBackend::pauseMusic() { Mix_PauseMusic(); }
void SdlAudioBackend::resumeMusic() { Mix_ResumeMusic(); }

// A paused track still counts as playing, as with the engine's other backends.
bool SdlAudioBackend::isMusicPlaying() const { return _musicStarted && Mix_PlayingMusic(); }

void SdlAudioBackend::setMusicVolume(float volume) {
    _musicVolume = volume;
    Mix_VolumeMusic(mixLevel(volume));
}

bool SdlAudioBackend::isEffectPlaying(int id) const { return channelOf(id) >= 0; }

// Passing -1 as the volume only queries it. The result is the rounded mixer level, so 0.3 reads
// back as 38/128, about 0.297; -1 means the effect is not playing.
float SdlAudioBackend::effectLevel(int id) const {
    const int channel = channelOf(id);
    return channel < 0 ? -1.0f : float(Mix_Volume(channel, -1)) / MIX_MAX_VOLUME;
}

float SdlAudioBackend::musicLevel() const { return float(Mix_VolumeMusic(-1)) / MIX_MAX_VOLUME; }

#else  // no SDL2_mixer in this build

// Callers must handle a null result here, as they must when the device cannot be opened.
std::unique_ptr<SdlAudioBackend> SdlAudioBackend::create() {
    logTagged("audio", "built without SDL2_mixer: no sound");
    return nullptr;
}
SdlAudioBackend::~SdlAudioBackend() = default;
bool SdlAudioBackend::playEffect(int, const std::string&, bool, float, float, float) { return false; }
void SdlAudioBackend::stopEffect(int) {}
void SdlAudioBackend::pauseEffect(int) {}
void SdlAudioBackend::resumeEffect(int) {}
void SdlAudioBackend::stopAllEffects() {}
void SdlAudioBackend::setEffectsVolume(float volume) { _effectsVolume = volume; }
void SdlAudioBackend::preloadEffect(const std::string&) {}
bool SdlAudioBackend::playMusic(const std::string&, bool) { return false; }
void SdlAudioBackend::stopMusic() {}
void SdlAudioBackend::pauseMusic() {}
void SdlAudioBackend::resumeMusic() {}
bool SdlAudioBackend::isMusicPlaying() const { return false; }
void SdlAudioBackend::setMusicVolume(float volume) { _musicVolume = volume; }
bool SdlAudioBackend::isEffectPlaying(int) const { return false; }
// Gives the same "not playing" value as the build with sound.
float SdlAudioBackend::effectLevel(int) const { return -1.0f; }
float SdlAudioBackend::musicLevel() const { return 0.0f; }

#endif

}  // namespace engine
