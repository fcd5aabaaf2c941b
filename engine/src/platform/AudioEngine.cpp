// AudioEngine: ids, volumes and path resolution; the sound itself is the backend's.
#include "engine/AudioEngine.h"

#include <algorithm>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {

namespace {
AudioEngine* sInstance = nullptr;
// The argument order also turns NaN into 0, because std::max keeps its first argument when the
// comparison is false.
float clampVolume(float v) { return std::min(1.0f, std::max(0.0f, v)); }
}  // namespace

AudioEngine* AudioEngine::getInstance() {
    if (!sInstance) sInstance = new AudioEngine();
    return sInstance;
}

// Pointers obtained earlier dangle after this. A later getInstance builds a new engine with a
// NullAudioBackend, so the backend has to be set again.
void AudioEngine::destroyInstance() {
    delete sInstance;
    sInstance = nullptr;
}

AudioEngine::AudioEngine() : _backend(new NullAudioBackend()) {}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    // A null argument selects the silent backend, which lets the other methods use _backend
    // without a null check. The assignment destroys the previous backend.
    _backend = backend ? std::move(backend) : std::unique_ptr<AudioBackend>(new NullAudioBackend());
    // The engine holds the volumes, so a new backend receives the current ones rather than
    // starting with its own.
    _backend->setEffectsVolume(_effectsVolume);
    _backend->setMusicVolume(_musicVolume);
}

std::string AudioEngine::resolve(const std::string& name) const {
    std::string full = FileUtils::getInstance()->fullPathForFilename(name);
    // A name that cannot be resolved goes to the backend unchanged, and the backend then decides
    // whether it can play it.
    return full.empty() ? name : full;
}

int AudioEngine::playEffect(const std::string& name, bool loop, float pitch, float pan, float gain) {
    if (name.empty()) return INVALID_ID;
    // The engine picks the id and the backend files the sound under it. A failed start still uses
    // up its id, so the next effect gets the following number.
    int id = _nextId++;
    if (!_backend->playEffect(id, resolve(name), loop, pitch, pan, gain)) {
        logTagged("AudioEngine", "effect %s did not start", name.c_str());
        return INVALID_ID;
    }
    return id;
}

void AudioEngine::stopEffect(int id) {
    // INVALID_ID is what a failed playEffect returns, so callers can pass its result here
    // unchecked.
    if (id != INVALID_ID) _backend->stopEffect(id);
}

void AudioEngine::pauseEffect(int id) {
    if (id != INVALID_ID) _backend->pauseEffect(id);
}

void AudioEngine::resumeEffect(int id) {
    if (id != INVALID_ID) _backend->resumeEffect(id);
}

void AudioEngine::stopAllEffects() { _backend->stopAllEffects(); }

void AudioEngine::preloadEffect(const std::string& name) {
    if (!name.empty()) _backend->preloadEffect(resolve(name));
}

void AudioEngine::setEffectsVolume(float volume) {
    // The clamped value is stored as well as sent, since setBackend replays it later.
    _effectsVolume = clampVolume(volume);
    _backend->setEffectsVolume(_effectsVolume);
}

void AudioEngine::playBackgroundMusic(const std::string& name, bool loop) {
    if (name.empty()) return;
    // Music has no id; a failed start is only logged, and callers can ask isBackgroundMusicPlaying
    // afterwards.
    if (!_backend->playMusic(resolve(name), loop)) logTagged("AudioEngine", "music %s did not start", name.c_str());
}

void AudioEngine::stopBackgroundMusic() { _backend->stopMusic(); }
void AudioEngine::pauseBackgroundMusic() { _backend->pauseMusic(); }
void AudioEngine::resumeBackgroundMusic() { _backend->resumeMusic(); }
bool AudioEngine::isBackgroundMusicPlaying() const { return _backend->isMusicPlaying(); }

void AudioEngine::setBackgroundMusicVolume(float volume) {
    _musicVolume = clampVolume(volume);
    _backend->setMusicVolume(_musicVolume);
}

}  // namespace engine
