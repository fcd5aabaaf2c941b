// The SDL sound device on SDL's dummy audio driver: the baked Ogg effects and music play, stop
// and pause, at the levels the game's Sound sets, and files that cannot play are refused.
#include "engine/SdlAudioBackend.h"

#include "account/GameOptions.h"
#include "engine/AudioEngine.h"
#include "engine/FileUtils.h"
#include "ui/Sound.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>

namespace {

// Effects are addressed by ids the caller picks, while music is a single stream without an id. Two
// tests drive a fresh backend directly; the last hands it to AudioEngine and watches through a raw
// pointer what Sound makes it do. Expected levels are products of a group volume and the sound's
// own gain, compared within 0.01.
const std::string kSounds = std::string(VP_PUBLISHED_DIR) + "/android/sound/";

class SdlAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        // SDL chooses its driver when audio is initialised, so the variable above has to be set
        // before this call.
        audio = engine::SdlAudioBackend::create();
#if VP_HAVE_SDL_MIXER
        ASSERT_NE(audio, nullptr);
#else
        // Skipping in SetUp keeps the test bodies from running with a null backend.
        GTEST_SKIP() << "built without SDL2_mixer";
#endif
    }
    std::unique_ptr<engine::SdlAudioBackend> audio;
};

TEST_F(SdlAudioBackendTest, EffectsPlayStopAndPauseByIdAtTheirLevel) {
    audio->setEffectsVolume(0.5f);
    ASSERT_TRUE(audio->playEffect(1, kSounds + "se_hold.ogg", true, 1.0f, 0.0f, 0.8f));
    ASSERT_TRUE(audio->playEffect(2, kSounds + "se_coin.ogg", true, 1.0f, -1.0f, 1.0f));
    EXPECT_TRUE(audio->isEffectPlaying(1));
    // Own gain times effects volume: 0.8 x 0.5 = 0.4. Effect 2, panned fully to one side, still
    // reports 1.0 x 0.5 = 0.5.
    EXPECT_NEAR(audio->effectLevel(1), 0.4f, 0.01f);
    EXPECT_NEAR(audio->effectLevel(2), 0.5f, 0.01f);
    audio->setEffectsVolume(1.0f);
    // A new effects volume also reaches effects already playing: 0.8 x 1.0.
    EXPECT_NEAR(audio->effectLevel(1), 0.8f, 0.01f);
    EXPECT_EQ(audio->cachedEffectCount(), 2u);

    audio->pauseEffect(1);
    EXPECT_TRUE(audio->isEffectPlaying(1));  // paused, not over
    audio->resumeEffect(1);
    audio->stopEffect(1);
    EXPECT_FALSE(audio->isEffectPlaying(1));
    EXPECT_TRUE(audio->isEffectPlaying(2));
    // -1 is the level of an id that is not playing, distinct from a silent 0.
    EXPECT_EQ(audio->effectLevel(1), -1.0f);
    audio->stopEffect(99);  // unknown ids are ignored
    audio->stopAllEffects();
    EXPECT_FALSE(audio->isEffectPlaying(2));

    // More effects at once than the first channels hold.
    for (int id = 10; id < 50; ++id) ASSERT_TRUE(audio->playEffect(id, kSounds + "se_hold.ogg", true, 1, 0, 1)) << id;
    // The first and the last of the forty ids both play, so making room did not cut off the
    // oldest.
    EXPECT_TRUE(audio->isEffectPlaying(10));
    EXPECT_TRUE(audio->isEffectPlaying(49));
    // The cache counts files, not plays, and stopping the effects did not empty it.
    EXPECT_EQ(audio->cachedEffectCount(), 2u);
}

TEST_F(SdlAudioBackendTest, MusicPlaysLoopedUntilStoppedAndMissingFilesAreRefused) {
    audio->setMusicVolume(0.6f);
    ASSERT_TRUE(audio->playMusic(kSounds + "bgm_common.ogg", true));
    EXPECT_TRUE(audio->isMusicPlaying());
    EXPECT_NEAR(audio->musicLevel(), 0.6f, 0.01f);
    audio->pauseMusic();
    EXPECT_TRUE(audio->isMusicPlaying());
    audio->resumeMusic();
    ASSERT_TRUE(audio->playMusic(kSounds + "bgm_02.ogg", true));  // replaces the first
    audio->stopMusic();
    EXPECT_FALSE(audio->isMusicPlaying());

    EXPECT_FALSE(audio->playEffect(1, kSounds + "no_such.ogg", false, 1, 0, 1));
    EXPECT_FALSE(audio->playMusic(kSounds + "no_such.ogg", true));
    // The refused file leaves the music stopped.
    EXPECT_FALSE(audio->isMusicPlaying());
}

TEST_F(SdlAudioBackendTest, TheGamesSoundPlaysThroughItAtTheOptionVolume) {
    // The pointer is taken before the move below leaves audio null; it is valid only while the
    // engine holds the backend.
    engine::SdlAudioBackend* device = audio.get();
    engine::AudioEngine::getInstance()->setBackend(std::move(audio));
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string work = std::string(VP_TEST_WORK_DIR) + "/audio-" + std::to_string(::getpid()) + "/";
    files->createDirectory(work);
    files->setWritablePath(work);
    files->setSearchPaths({VP_PUBLISHED_DIR});
    GameOptions* options = GameOptions::getInstance();
    options->volume = 0.4f;
    options->soundEnabled = true;
    options->musicEnabled = true;

    const int id = Sound::getInstance()->playSE("se_hold", true);
    ASSERT_GE(id, 1);
    EXPECT_TRUE(device->isEffectPlaying(id));
    EXPECT_NEAR(device->effectLevel(id), 0.6f, 0.01f);  // 1.5 x the option volume
    Sound::getInstance()->playBGM("bgm_common");
    EXPECT_TRUE(device->isMusicPlaying());
    EXPECT_NEAR(device->musicLevel(), 0.48f, 0.01f);  // 1.2 x
    Sound::getInstance()->stopBGM();
    EXPECT_FALSE(device->isMusicPlaying());
    Sound::getInstance()->stopSE(id);
    EXPECT_FALSE(device->isEffectPlaying(id));

    // The engine is a singleton that outlives this test, so the backend is detached here; device
    // must not be used afterwards.
    engine::AudioEngine::getInstance()->setBackend(nullptr);
}

}  // namespace
