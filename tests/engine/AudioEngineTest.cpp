// The audio engine: effect ids, volumes and path resolution as the backend receives them.
#include <gtest/gtest.h>

#include <fstream>

#include "PlatformTestSupport.h"
#include "engine/AudioEngine.h"
#include "engine/FileUtils.h"
#include "engine/RecordingAudioBackend.h"

using engine::AudioEngine;
using engine::RecordingAudioBackend;

namespace {

// Drives the audio engine through its public calls and compares what a recording backend received
// with what was asked for. The fixture builds a new engine for each test, hands it the recorder
// and keeps a plain pointer to read the calls back. Return values and getters are checked beside
// the recorded calls, so both the caller's view and the backend's view are covered. Both
// singletons are destroyed after a test, because volumes, backend and search paths would otherwise
// carry over into the next one.
class PlatformAudioEngine : public ::testing::Test {
protected:
    void SetUp() override {
        AudioEngine::destroyInstance();
        auto backend = std::make_unique<RecordingAudioBackend>();
        recorder = backend.get();
        audio = AudioEngine::getInstance();
        audio->setBackend(std::move(backend));
        // setBackend already sends the two current volumes to the new backend, so the record is
        // emptied here; otherwise every index into calls() below would be off by two.
        recorder->clear();
    }
    void TearDown() override {
        AudioEngine::destroyInstance();
        engine::FileUtils::destroyInstance();
    }

    AudioEngine* audio = nullptr;
    // Borrowed: the engine owns the backend, so this must not be used once the engine is destroyed
    // or given another backend.
    RecordingAudioBackend* recorder = nullptr;
};

}  // namespace

TEST_F(PlatformAudioEngine, EffectsGetDistinctIdsThatTheBackendSees) {
    int a = audio->playEffect("android/sound/se_coin.ogg", false, 1.0f, 0.0f, 1.0f);
    int b = audio->playEffect("android/sound/se_hold.ogg", true, 1.5f, -0.5f, 0.8f);
    ASSERT_NE(AudioEngine::INVALID_ID, a);
    ASSERT_NE(a, b);
    audio->pauseEffect(b);
    audio->resumeEffect(b);
    audio->stopEffect(a);
    audio->stopEffect(AudioEngine::INVALID_ID);  // nothing to stop: not forwarded
    audio->stopAllEffects();

    EXPECT_EQ((std::vector<std::string>{"playEffect", "playEffect", "pauseEffect", "resumeEffect", "stopEffect",
                                        "stopAllEffects"}),
              recorder->ops());
    const auto& second = recorder->calls()[1];
    EXPECT_EQ(b, second.id);
    EXPECT_EQ("android/sound/se_hold.ogg", second.path);  // not found: passed on as given
    EXPECT_TRUE(second.loop);
    EXPECT_FLOAT_EQ(1.5f, second.pitch);
    EXPECT_FLOAT_EQ(-0.5f, second.pan);
    EXPECT_FLOAT_EQ(0.8f, second.gain);
    // Index 4 is the stopEffect call: two plays, a pause and a resume come before it.
    EXPECT_EQ(a, recorder->calls()[4].id);
}

TEST_F(PlatformAudioEngine, FailedPlayAnswersInvalidId) {
    recorder->setFailPlays(true);
    EXPECT_EQ(AudioEngine::INVALID_ID, audio->playEffect("android/sound/se_coin.ogg"));
    EXPECT_EQ(AudioEngine::INVALID_ID, audio->playEffect(""));
    audio->playBackgroundMusic("android/sound/bgm_common.ogg");
    // A refused start must not leave the music channel marked as playing.
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
}

TEST_F(PlatformAudioEngine, MusicChannelAndVolumesAreClamped) {
    audio->playBackgroundMusic("android/sound/bgm_02.ogg", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->stopBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());

    // Pairs of requested and expected volume: 1.5 is cut to 1, -0.2 is raised to 0, and 0.3 passes
    // unchanged.
    for (const auto& c : std::vector<std::pair<float, float>>{{1.5f, 1.0f}, {-0.2f, 0.0f}, {0.3f, 0.3f}}) {
        audio->setEffectsVolume(c.first);
        EXPECT_FLOAT_EQ(c.second, audio->getEffectsVolume());
        // Read before the music volume is set, since back() is the effects call only until then.
        EXPECT_FLOAT_EQ(c.second, recorder->calls().back().volume);
        audio->setBackgroundMusicVolume(c.first);
        EXPECT_FLOAT_EQ(c.second, audio->getBackgroundMusicVolume());
    }
}

TEST_F(PlatformAudioEngine, NamesResolveThroughTheSearchPaths) {
    platform_test::ScratchDir dir;
    std::filesystem::create_directories(dir.path() + "android/sound");
    // The temporary stream closes at the end of the statement, so the file is on disk before the
    // engine looks it up.
    std::ofstream(dir.path() + "android/sound/se_coin.ogg") << "ogg";
    engine::FileUtils::getInstance()->setSearchPaths({dir.path()});
    audio->playEffect("android/sound/se_coin.ogg");
    audio->preloadEffect("android/sound/se_coin.ogg");
    ASSERT_EQ(2u, recorder->calls().size());
    EXPECT_EQ(dir.path() + "android/sound/se_coin.ogg", recorder->calls()[0].path);
    EXPECT_EQ(dir.path() + "android/sound/se_coin.ogg", recorder->calls()[1].path);
}

TEST_F(PlatformAudioEngine, ANewBackendReceivesTheCurrentVolumes) {
    audio->setEffectsVolume(0.4f);
    audio->setBackgroundMusicVolume(0.6f);
    auto next = std::make_unique<RecordingAudioBackend>();
    // Taken before the move, which leaves `next` null.
    RecordingAudioBackend* seen = next.get();
    audio->setBackend(std::move(next));
    // Exactly two calls, the effects volume first and the music volume second.
    ASSERT_EQ(2u, seen->calls().size());
    EXPECT_FLOAT_EQ(0.4f, seen->calls()[0].volume);
    EXPECT_FLOAT_EQ(0.6f, seen->calls()[1].volume);
}
