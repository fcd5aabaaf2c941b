/*
 * Applies the player's sound options in front of the engine's audio player. Each call reads the
 * options anew, so nothing is cached here and a changed switch or volume counts from the next
 * call. Starting a sound checks the switches, sets the volume, then hands the resolved path to the
 * engine.
 */
#include "ui/Sound.h"

#include "account/GameOptions.h"
#include "engine/AudioEngine.h"
#include "platform/MyOSService.h"

using engine::AudioEngine;

namespace {

bool audible() { return GameOptions::getInstance()->volume > 0; }
bool effectsOn() { return audible() && GameOptions::getInstance()->soundEnabled; }
bool musicOn() { return audible() && GameOptions::getInstance()->musicEnabled; }

}  // namespace

Sound* Sound::getInstance() {
    static Sound* instance = new Sound();
    return instance;
}

std::string Sound::pathForName(const std::string& name) {
    // A dot anywhere in the name counts, so "bgm_02" becomes "android/sound/bgm_02.ogg" while
    // "bgm_02.ogg" passes through without the folder.
    if (name.find('.') != std::string::npos) return name;
    return "android/sound/" + name + ".ogg";
}

int Sound::playSE(const std::string& name) { return playSE(name, false); }

int Sound::playSE(const std::string& name, bool loop) {
    if (!effectsOn()) return AudioEngine::INVALID_ID;
    MyOSService::setCategoryAmbient();
    AudioEngine* audio = AudioEngine::getInstance();
    // Set before every effect so that it follows the current option: a volume of 1 gives 1.5.
    audio->setEffectsVolume(EFFECTS_VOLUME_FACTOR * GameOptions::getInstance()->volume);
    return audio->playEffect(pathForName(name), loop, 1.0f, 0.0f, 1.0f);
}

void Sound::stopSE(int id) {
    if (effectsOn()) AudioEngine::getInstance()->stopEffect(id);
}

void Sound::stopAllSE() {
    if (effectsOn()) AudioEngine::getInstance()->stopAllEffects();
}

void Sound::pauseSE(int id) { AudioEngine::getInstance()->pauseEffect(id); }

void Sound::resumeSE(int id) { AudioEngine::getInstance()->resumeEffect(id); }

void Sound::playBGM(const std::string& name) {
    if (!musicOn()) return;
    MyOSService::setCategoryAmbient();
    AudioEngine* audio = AudioEngine::getInstance();
    audio->stopBackgroundMusic();
    // Set before the new track starts, so that its first moments don't play at an outdated level.
    updateBGMVolume();
    audio->playBackgroundMusic(pathForName(name), true);
}

void Sound::stopBGM() {
    if (musicOn()) AudioEngine::getInstance()->stopBackgroundMusic();
}

bool Sound::isBGMPlaying() { return AudioEngine::getInstance()->isBackgroundMusicPlaying(); }

void Sound::updateBGMVolume() {
    AudioEngine::getInstance()->setBackgroundMusicVolume(MUSIC_VOLUME_FACTOR * GameOptions::getInstance()->volume);
}
