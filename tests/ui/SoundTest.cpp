// Sound: short names to files, the options that silence it, the volume factors, and music
// restarting from the beginning — seen through the engine's recording audio backend.
#include "support/FrameTestSupport.h"

#include "ui/Sound.h"

namespace {

using frame_test::endsWith;
using frame_test::FrameFixture;

// Plays, stops and pauses sounds through the Sound singleton and checks which calls reach the
// recording backend. SetUp puts the shared options at a known state and clears the recorder, so
// each test starts with volume 0.5 and both kinds of sound on. Tests then change the options, call
// Sound and look up the recorded operations by name.
class SoundTest : public FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        options = GameOptions::getInstance();
        options->volume = 0.5f;
        options->soundEnabled = true;
        options->musicEnabled = true;
        audio->clear();
    }
    // Keeps overwriting the match, so the latest call with this name wins; null means none was
    // recorded. Fetch it again after playing more or clearing.
    const engine::RecordingAudioBackend::Call* last(const std::string& op) const {
        const engine::RecordingAudioBackend::Call* found = nullptr;
        for (const auto& call : audio->calls())
            if (call.op == op) found = &call;
        return found;
    }
    Sound* sound = Sound::getInstance();
    GameOptions* options = nullptr;
};

TEST_F(SoundTest, ShortNamesAreOggFilesUnderTheSoundFolderNamesWithADotAreKept) {
    EXPECT_EQ(Sound::pathForName("se_hold"), "android/sound/se_hold.ogg");
    EXPECT_EQ(Sound::pathForName("sounds/custom.wav"), "sounds/custom.wav");

    const int id = sound->playSE("se_hold");
    EXPECT_GE(id, 1);
    const auto* play = last("playEffect");
    ASSERT_NE(play, nullptr);
    EXPECT_TRUE(endsWith(play->path, "android/sound/se_hold.ogg")) << play->path;
    EXPECT_FALSE(play->loop);
    EXPECT_FLOAT_EQ(play->pitch, 1.0f);
    EXPECT_FLOAT_EQ(play->pan, 0.0f);
    EXPECT_FLOAT_EQ(play->gain, 1.0f);

    sound->playSE("extra/beep.wav", true);
    EXPECT_EQ(last("playEffect")->path, "extra/beep.wav");
    EXPECT_TRUE(last("playEffect")->loop);
}

TEST_F(SoundTest, VolumesFollowTheOptionVolume) {
    sound->playSE("se_coin");
    ASSERT_NE(last("setEffectsVolume"), nullptr);
    // 0.75 is 1.5 times the option volume of 0.5, while music gets 1.2 times: 0.6 here, and 0.3
    // once the option is 0.25.
    EXPECT_FLOAT_EQ(last("setEffectsVolume")->volume, 0.75f);
    sound->playBGM("bgm_common");
    ASSERT_NE(last("setMusicVolume"), nullptr);
    EXPECT_FLOAT_EQ(last("setMusicVolume")->volume, 0.6f);
    options->volume = 0.25f;
    // Applies the changed option to the current music without playing it again.
    sound->updateBGMVolume();
    EXPECT_FLOAT_EQ(last("setMusicVolume")->volume, 0.3f);
}

TEST_F(SoundTest, SilentOptionsPlayAndStopNothing) {
    struct Case {
        const char* name;
        float volume;
        bool effects, music;
        bool effectPlays, musicPlays;
    };
    const std::vector<Case> cases = {
        {"all on", 0.5f, true, true, true, true},
        {"volume 0", 0.0f, true, true, false, false},
        {"negative volume", -0.1f, true, true, false, false},
        {"effects off", 0.5f, false, true, false, true},
        {"music off", 0.5f, true, false, true, false},
    };
    for (const Case& c : cases) {
        options->volume = c.volume;
        options->soundEnabled = c.effects;
        options->musicEnabled = c.music;
        audio->clear();
        const int id = sound->playSE("se_hold");
        // A played effect has an id of 1 or more; a silenced one gives a smaller id, which is
        // still passed to stopSE below.
        EXPECT_EQ(id >= 1, c.effectPlays) << c.name;
        EXPECT_EQ(last("playEffect") != nullptr, c.effectPlays) << c.name;
        sound->stopSE(id);
        sound->stopAllSE();
        // Stops obey the same options as plays, so silenced effects forward neither stop call.
        EXPECT_EQ(last("stopEffect") != nullptr, c.effectPlays) << c.name;
        EXPECT_EQ(last("stopAllEffects") != nullptr, c.effectPlays) << c.name;
        sound->playBGM("bgm_02");
        EXPECT_EQ(last("playMusic") != nullptr, c.musicPlays) << c.name;
    }
}

TEST_F(SoundTest, StopBgmWithVolumeZeroLeavesTheMusicPlaying) {
    sound->playBGM("bgm_common");
    ASSERT_TRUE(sound->isBGMPlaying());
    options->volume = 0;
    // Drops the calls made by playBGM, so any stopMusic found afterwards comes from stopBGM.
    audio->clear();
    sound->stopBGM();
    EXPECT_EQ(last("stopMusic"), nullptr);
    EXPECT_TRUE(sound->isBGMPlaying());
    options->volume = 0.5f;
    sound->stopBGM();
    EXPECT_FALSE(sound->isBGMPlaying());
}

TEST_F(SoundTest, PlayBgmRestartsMusicAlreadyPlaying) {
    sound->playBGM("bgm_common");
    audio->clear();
    sound->playBGM("bgm_common");
    const std::vector<std::string> ops = audio->ops();
    const auto stop = std::find(ops.begin(), ops.end(), "stopMusic");
    const auto play = std::find(ops.begin(), ops.end(), "playMusic");
    ASSERT_NE(stop, ops.end());
    ASSERT_NE(play, ops.end());
    // Both iterators point into the same copied list, so this compares positions: the stop must
    // precede the new play.
    EXPECT_LT(stop, play);
    EXPECT_TRUE(endsWith(last("playMusic")->path, "android/sound/bgm_common.ogg"));
    EXPECT_TRUE(last("playMusic")->loop);
}

TEST_F(SoundTest, PauseAndResumeAlwaysForward) {
    options->volume = 0;
    sound->pauseSE(3);
    sound->resumeSE(3);
    // Volume 0 blocks plays and stops but not these two. Comparing the whole list also rules out
    // extra calls.
    EXPECT_EQ(audio->ops(), (std::vector<std::string>{"pauseEffect", "resumeEffect"}));
}

}  // namespace
