// The pause menu on its real layout: members and selectors resolve and its frames are baked;
// the load step drops the other game kinds' nodes (tags 100 upwards, up to the first missing
// tag); the sound switch; continue closes the menu over the table.
#include "support/PlaySceneTestSupport.h"

#include "account/GameOptions.h"
#include "screens/PauseScene.h"

namespace {

class PauseSceneTest : public play_test::PlaySceneFixture {};

TEST_F(PauseSceneTest, LayoutLoadsWithItsMembersAndSelectorsAndDropsTheOtherGamesNodes) {
    PauseScene* menu = PauseScene::createLayer();
    ASSERT_NE(menu, nullptr);
    EXPECT_NE(menu->getSoundButton(), nullptr);
    EXPECT_NE(menu->getDetailLabel(), nullptr);
    EXPECT_NE(menu->getBestScoreParent(), nullptr);
    EXPECT_NE(menu->getBestScoreTitle(), nullptr);
    EXPECT_NE(menu->getAdParent(), nullptr);
    for (const std::string& selector : play_test::namesOf("Pause").selectors)
        EXPECT_TRUE(menu->onResolveControlSelector(menu, selector)) << selector;
    play_test::expectFramesLoaded("Pause");
    EXPECT_TRUE(loggedWithTag("assert").empty());

    // Tag 101 goes missing: the loop stops there and keeps what is tagged 102.
    ASSERT_NE(MyHelpers::findByTag(menu, 100), nullptr);
    MyHelpers::findByTag(menu, 101)->removeFromParent();
    engine::Node* kept = engine::Node::create();
    kept->setTag(102);
    menu->addChild(kept);
    scene->addChild(menu);
    menu->onLoad();
    EXPECT_EQ(MyHelpers::findByTag(menu, 100), nullptr);
    EXPECT_EQ(MyHelpers::findByTag(menu, 102), kept);
    EXPECT_NE(MyHelpers::findByTag(menu, PauseScene::CAMPAIGN_BUTTON_TAG), nullptr);  // 320 x 568
    EXPECT_TRUE(frame_test::endsWith(playedEffects().back(), "se_bpop_2.ogg"));
}

TEST_F(PauseSceneTest, SoundSwitchTurnsEffectsOnOnlyWhenEverythingWasOff) {
    struct Case {
        bool effects, music;
        float volume;
        bool effectsAfter;
        float volumeAfter;
    };
    const Case cases[] = {
        {true, false, 0.8f, false, 0.8f},
        {false, false, 0.8f, true, 0.8f},
        {false, true, 0.8f, false, 0.8f},  // music on keeps effects off
        {false, false, 0.0f, true, 0.5f},  // silent effects come back audible
    };
    PauseScene* menu = PauseScene::createLayer();
    ASSERT_NE(menu, nullptr);
    GameOptions* options = GameOptions::getInstance();
    for (const Case& c : cases) {
        options->soundEnabled = c.effects;
        options->musicEnabled = c.music;
        options->volume = c.volume;
        menu->onClickSound(nullptr);
        EXPECT_EQ(options->soundEnabled, c.effectsAfter) << c.effects << c.music;
        EXPECT_FLOAT_EQ(options->volume, c.volumeAfter);
        EXPECT_TRUE(options->musicEnabled == c.music);
    }
    options->musicEnabled = false;
    GameOptions::restart();
    EXPECT_TRUE(GameOptions::getInstance()->soundEnabled);  // the last case was saved
}

TEST_F(PauseSceneTest, ContinueAndOtherChoicesOverARound) {
    int helps = 0;
    PlayLinks::get().createHelpScene = [&helps](const std::string& page, int mode) {
        EXPECT_EQ(page, "");
        EXPECT_EQ(mode, 1);
        ++helps;
        return engine::Scene::create();
    };
    ASSERT_NE(open(1, 100000), nullptr);
    table->updateBet(1, "");
    press("dealButton");
    table->onClickPause(nullptr);
    PauseScene* menu = table->getPauseMenu();
    ASSERT_NE(menu, nullptr);
    // The table under the menu is frozen, the menu is not.
    EXPECT_TRUE(table->getLogic()->isPaused());

    menu->onClickNew(nullptr);  // nothing but its sound on a poker table
    EXPECT_EQ(table->getPauseMenu(), menu);
    advance(0.3);
    menu->onClickHelp(nullptr);
    EXPECT_EQ(helps, 1);
    advance(0.3);  // the help screen covers the table: its round and stake stay
    director()->popScene();
    advance(0.3);
    EXPECT_EQ(balance(), 100000 - 100);
    EXPECT_EQ(table->getLogic()->getBet(), 1);
    EXPECT_TRUE(table->getLogic()->isPaused());  // back under the pause menu

    menu->onClickContinue(nullptr);
    EXPECT_EQ(table->getPauseMenu(), nullptr);
    EXPECT_FALSE(table->isPaused());
    EXPECT_FALSE(table->getLogic()->isPaused());
    EXPECT_EQ(balance(), 100000 - 100);  // the round goes on
}

}  // namespace
