// The help, information and tutorial screens with the desktop Java component recording their
// screen views: each layout loads with every member and no missing frame, the help pay tables
// show what the evaluators pay, page names open their page, back pops a pushed screen and
// leaves a replacing one for a table or the lobby, the tutorial's pages lead back to the lobby
// and its first-run flow, and the screens are reachable through the lobby's and tables' links.
#include "BackupTestSupport.h"
#include "JvmTestEnvironment.h"

#include "account/GameOptions.h"
#include "account/GameUser.h"
#include "account/Games.h"
#include "app/AppDelegate.h"
#include "engine/AudioEngine.h"
#include "engine/ControlButton.h"
#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "rules/PokerHand.h"
#include "rules/PokerHandFactory.h"
#include "screens/AppliTopScene.h"
#include "screens/HelpScene.h"
#include "screens/InfoScene.h"
#include "screens/NicknameScene.h"
#include "screens/PlayScene.h"
#include "screens/ScreenSession.h"
#include "screens/TutorialScene.h"
#include "ui/MyScrollView.h"
#include "util/LocalizedString.h"
#include "util/MyHelpers.h"
#include "util/MyUserDefault.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// Drives the help, information and tutorial screens through real frames and checks what they show,
// play, log and report to Java. SetUp points the engine at the published resources and puts
// recorders in place of the audio backend and the log sink, so tests can read effects and log
// lines afterwards. Screens are created, then pushed or replaced, and step runs the frames in
// which the change takes effect. The links between screens are process-wide, so they are saved
// before a test and put back after it. Popups are process-wide too and are emptied at both ends.
class HelpScreensTest : public jvm_test::BridgeFixture {
protected:
    void SetUp() override {
        BridgeFixture::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone. Without this check
        // the set-up would go on with no Java VM or scene.
        if (HasFatalFailure()) return;
        files = engine::FileUtils::getInstance();
        savedPaths = files->getSearchPaths();
        files->setSearchPaths({VP_PUBLISHED_DIR});
        files->setSearchResolutionsOrder({"resources"});
        // Files written by the screens land in this test's own folder, which the base set-up has
        // just emptied.
        files->setWritablePath(jvm_test::testDir().string() + "/");
        MyUserDefault::getInstance()->setBackupNotice([] {});
        GameUser::restart();
        GameOptions::restart();
        // The server never answers: the lobby's requests stay pending.
        engine::HttpClient::getInstance()->setDispatcher(nullptr);

        auto recorder = std::make_unique<backup_test::EffectRecorder>();
        // The engine takes ownership of the recorder in the next step; this plain pointer stays
        // valid until TearDown sets the backend to null.
        audio = recorder.get();
        engine::AudioEngine::getInstance()->setBackend(std::move(recorder));
        auto* frames = engine::SpriteFrameCache::getInstance();
        frames->resetMissingFrameCount();
        // A frame that cannot be found fails the running test at once and by name. The count,
        // reset just before, lets a test also assert that the total is zero.
        frames->setMissingFrameHandler([](const std::string& name) { ADD_FAILURE() << "missing frame " << name; });
        engine::setLogSink(
            [this](const std::string& tag, const std::string& line) { logged.push_back(tag + ": " + line); });

        savedPlayLinks = PlayLinks::get();
        savedLobbyLinks = LobbyLinks::get();
        clearPopups();
        base = MyBaseScene::create();
        scene->addChild(base);
        step(1);
    }

    // The order matters: popups and scenes go before the frames and textures they draw with. The
    // log sink captures this fixture and has to be removed before it ends, or a later log line
    // would reach a destroyed object. The base TearDown comes last because it resets the bridge
    // and the settings store under everything above.
    void TearDown() override {
        clearPopups();
        PlayLinks::get() = savedPlayLinks;
        LobbyLinks::get() = savedLobbyLinks;
        director()->reset();
        engine::HttpClient::destroyInstance();
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::SpriteFrameCache::getInstance()->setMissingFrameHandler(nullptr);
        engine::setLogSink(nullptr);
        engine::AudioEngine::getInstance()->setBackend(nullptr);
        MyUserDefault::getInstance()->setBackupNotice(nullptr);
        files->setSearchPaths(savedPaths);
        BridgeFixture::TearDown();
    }

    static void clearPopups() {
        // The popup map owns one reference to each entry, so it is given back before the map is
        // cleared; clearing alone would leak the popups.
        for (auto& entry : MyHelpers::sPopups) entry.second->release();
        MyHelpers::sPopups.clear();
        MyHelpers::sToasts.clear();
    }
    static void pressBack() {
        director()->handleKeyPressed(engine::EventKeyboard::KeyCode::KEY_BACK);
        director()->handleKeyReleased(engine::EventKeyboard::KeyCode::KEY_BACK);
    }
    // The screen on show: the last child of the running scene.
    static engine::Node* shown() {
        // Null when no scene is running or the running scene has no children.
        engine::Scene* running = director()->getRunningScene();
        return running && running->getChildrenCount() ? running->getChildren().back() : nullptr;
    }
    template <class T>
    static T* screenOf(engine::Scene* s) {
        // Looks at direct children only and takes the first of the wanted type; null if there is
        // none.
        for (engine::Node* child : s->getChildren())
            if (auto* screen = dynamic_cast<T*>(child)) return screen;
        return nullptr;
    }
    int effectsPlayed(const std::string& name) const {
        int n = 0;
        // Matches part of the path, so a test can name an effect without its folder or extension.
        for (const std::string& path : audio->played)
            if (path.find(name) != std::string::npos) ++n;
        return n;
    }
    bool loggedContains(const std::string& part) const {
        for (const auto& line : logged)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    // A lobby stand-in for the return path, counting its uses.
    void fakeLobby() {
        // The counter is not reset here, so a test that loops over cases sets it to 0 itself. The
        // link stays replaced until TearDown restores the saved one.
        PlayLinks::get().createTopScene = [this] {
            ++lobbies;
            engine::Scene* s = engine::Scene::create();
            s->addChild(MyBaseScene::create());
            return s;
        };
    }

    engine::FileUtils* files = nullptr;
    std::vector<std::string> savedPaths;
    backup_test::EffectRecorder* audio = nullptr;
    std::vector<std::string> logged;
    PlayLinks savedPlayLinks;
    LobbyLinks savedLobbyLinks;
    MyBaseScene* base = nullptr;
    int lobbies = 0;
};

TEST_F(HelpScreensTest, EachLayoutLoadsWithEveryMemberAndNoMissingFrame) {
    engine::Scene* help = HelpScene::createScene("", 1);
    ASSERT_NE(help, nullptr);
    HelpScene* helpScreen = screenOf<HelpScene>(help);
    ASSERT_NE(helpScreen, nullptr);
    // Pages are opened in ascending order, each view being fetched after its page was shown; the
    // check after the loop relies on the last page being the one left open.
    for (int page = 0; page < HelpScene::PAGE_COUNT; ++page) {
        helpScreen->showPage(page);
        MyScrollView* view = helpScreen->getPageView(page);
        ASSERT_NE(view, nullptr) << page;
        EXPECT_TRUE(view->isVisible());
        EXPECT_GT(view->getContainer()->getChildrenCount(), 3u) << page;
        // The page starts at its top: the container's top edge is the view's.
        EXPECT_FLOAT_EQ(view->getContentOffset().y + view->getContentSize().height, view->getViewSize().height);
    }
    // The last page is on show now, so the loop stops one short of it and expects the earlier ones
    // to be hidden again.
    for (int page = 0; page + 1 < HelpScene::PAGE_COUNT; ++page)
        EXPECT_FALSE(helpScreen->getPageView(page)->isVisible()) << page;

    engine::Scene* info = InfoScene::createScene(1);
    ASSERT_NE(info, nullptr);
    InfoScene* infoScreen = screenOf<InfoScene>(info);
    ASSERT_NE(infoScreen, nullptr);
    ASSERT_NE(infoScreen->getPageView(), nullptr);
    ASSERT_NE(infoScreen->getVersionLabel(), nullptr);
    ASSERT_NE(infoScreen->getUserIdLabel(), nullptr);

    engine::Scene* tutorial = TutorialScene::createScene();
    ASSERT_NE(tutorial, nullptr);
    TutorialScene* tutorialScreen = screenOf<TutorialScene>(tutorial);
    ASSERT_NE(tutorialScreen, nullptr);
    EXPECT_EQ(tutorialScreen->getPageCount(), 5);
    ASSERT_NE(tutorialScreen->getPageLabel(), nullptr);
    ASSERT_NE(tutorialScreen->getNextButton(), nullptr);

    EXPECT_EQ(engine::SpriteFrameCache::getInstance()->getMissingFrameCount(), 0);
    // The sink stores lines as "tag: text". The first two checks search the whole line; rfind with
    // position 0 can match only at the start, so the third rejects any line logged under the tag
    // "layout".
    for (const auto& line : logged) {
        EXPECT_EQ(line.find("is missing"), std::string::npos) << line;
        EXPECT_EQ(line.find("layout member"), std::string::npos) << line;
        EXPECT_NE(line.rfind("layout: ", 0), 0u) << line;
    }
}

TEST_F(HelpScreensTest, PayTablesShowWhatEachTablePays) {
    engine::Scene* help = HelpScene::createScene(HelpScene::PAGE_NAME_PAY_TABLES, 1);
    ASSERT_NE(help, nullptr);
    HelpScene* screen = screenOf<HelpScene>(help);
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->getPage(), HelpScene::PAGE_PAY_TABLES);
    EXPECT_EQ(screen->shownTables(), Games::getGames());

    struct Case {
        int gameId, handId, bet;
        const char* shown;
    };
    // These figures are written out by hand because the sweep below compares the screen with the
    // evaluators and would not notice a wrong evaluator. The shown figure is for the whole bet: a
    // full house on Jacks or Better at bet 5 reads 45, which is 9 a coin. A hand the table does
    // not have gives an empty string.
    const Case cases[] = {
        {Games::JACKS_OR_BETTER, HAND_ROYAL_FLUSH, 1, "250"},
        {Games::JACKS_OR_BETTER, HAND_ROYAL_FLUSH, 5, "JACKPOT"},
        {Games::JACKS_OR_BETTER, HAND_FULL_HOUSE, 5, "45"},
        {Games::JACKS_OR_BETTER, HAND_HIGH_PAIR, 1, "1"},
        {Games::BONUS_POKER, HAND_FOUR_ACES, 3, "240"},
        {Games::BONUS_POKER, HAND_FULL_HOUSE, 1, "8"},
        {Games::DOUBLE_BONUS_POKER, HAND_ROYAL_FLUSH, 5, "4000"},  // no jackpot on this table
        {Games::DOUBLE_BONUS_POKER, HAND_FOUR_ACES, 2, "320"},
        {Games::DEUCES_WILD, HAND_FOUR_DEUCES, 1, "200"},
        {Games::DEUCES_WILD, HAND_ROYAL_FLUSH, 5, "JACKPOT"},
        {Games::JOKER_WILD, HAND_ROYAL_FLUSH, 4, "3000"},
        {Games::JOKER_WILD, HAND_FIVE_OF_A_KIND, 5, "1000"},
        {Games::FOUR_LINE_JACKS_OR_BETTER, HAND_ROYAL_FLUSH, 5, "4000"},
        {Games::FOUR_LINE_DEUCES_WILD, HAND_ROYAL_FLUSH, 5, "JACKPOT"},
        {Games::TEN_LINE_JACKS_OR_BETTER, HAND_STRAIGHT, 3, "12"},
        {Games::TEN_LINE_DEUCES_WILD, HAND_ROYAL_FLUSH_WITH_DEUCES, 2, "50"},
        {Games::JACKS_OR_BETTER, HAND_FOUR_DEUCES, 1, ""},  // not a hand of that table
    };
    for (const Case& c : cases)
        EXPECT_EQ(screen->shownPayout(c.gameId, c.handId, c.bet), c.shown)
            << "table " << c.gameId << " hand " << c.handId << " bet " << c.bet;

    // Every cell of every table, against its evaluator.
    for (int gameId : Games::getGames()) {
        std::unique_ptr<PokerHand> hand = PokerHandFactory::create(gameId);
        for (int handId : hand->getPokerHandList()) {
            for (int bet = 1; bet <= 5; ++bet) {
                // The word replaces the number only when three things meet: a royal flush, the
                // full bet of 5 and a table with a progressive jackpot. So Jacks or Better shows
                // 250 at bet 1 and JACKPOT at bet 5, while Double Bonus shows 4000 at bet 5.
                const bool jackpot = handId == HAND_ROYAL_FLUSH && bet == 5 && PokerHand::isProgressiveJackpot(gameId);
                EXPECT_EQ(screen->shownPayout(gameId, handId, bet),
                          jackpot ? "JACKPOT" : std::to_string(hand->getPokerHandCoin(handId, bet)))
                    << "table " << gameId << " hand " << handId << " bet " << bet;
            }
        }
    }
}

TEST_F(HelpScreensTest, PageNamesOpenTheirPageAndNameTheScreenView) {
    struct Case {
        const char* page;
        int opens;
        const char* screenName;
    };
    // The page opened and the name reported are separate results. An unknown name such as
    // "elsewhere" falls back to the basics page yet still reports "Rule"; the empty name opens the
    // same page and reports "Help".
    const Case cases[] = {{"", HelpScene::PAGE_BASICS, "Help"},
                          {"rule", HelpScene::PAGE_RULES, "Rule"},
                          {"hand", HelpScene::PAGE_HANDS, "Rule"},
                          {"paytable", HelpScene::PAGE_PAY_TABLES, "Rule"},
                          {"elsewhere", HelpScene::PAGE_BASICS, "Rule"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        // Emptied for each case, so that the count of exactly one below belongs to this screen and
        // not to the case before.
        jvm_test::clearJournal();
        engine::Scene* help = HelpScene::createScene(c.page, 1);
        ASSERT_NE(help, nullptr);
        HelpScene* screen = screenOf<HelpScene>(help);
        EXPECT_EQ(screen->getPage(), c.opens);
        EXPECT_TRUE(screen->getPageView(c.opens)->isVisible());
        // The help scene is never pushed here; the frame runs the fixture's own scene. The report
        // therefore cannot depend on the help screen coming on show.
        step(1);
        EXPECT_EQ(jvm_test::callsOf("sendScreenName"), 1) << jvm_test::journalText();
        EXPECT_TRUE(jvm_test::journalHas(std::string("sendScreenName(\"") + c.screenName + "\")"))
            << jvm_test::journalText();
    }
    // A tab turns the page; the tab of the page on show is disabled.
    engine::Scene* help = HelpScene::createScene("rule", 1);
    director()->pushScene(help);
    step(2);
    HelpScene* screen = screenOf<HelpScene>(help);
    // The tabs carry their page index as their tag, which is how the hands tab is found and how
    // the page constants serve as tags.
    auto* handsTab = dynamic_cast<engine::ControlButton*>(MyHelpers::findByTag(screen, HelpScene::PAGE_HANDS));
    ASSERT_NE(handsTab, nullptr);
    EXPECT_TRUE(handsTab->isEnabled());
    // The handler is called directly with the tab as its sender, without a touch. Turning the page
    // has to do three things together: change the page, disable the tab now in use and hide the
    // page that was open.
    screen->onClickTab(handsTab);
    EXPECT_EQ(screen->getPage(), HelpScene::PAGE_HANDS);
    EXPECT_FALSE(handsTab->isEnabled());
    EXPECT_FALSE(screen->getPageView(HelpScene::PAGE_RULES)->isVisible());
    EXPECT_EQ(effectsPlayed("se_bpop_2"), 1);

    jvm_test::clearJournal();
    engine::Scene* info = InfoScene::createScene(1);
    ASSERT_NE(info, nullptr);
    // Checked with no frame in between: the information screen reports its view while it is being
    // created.
    EXPECT_TRUE(jvm_test::journalHas("sendScreenName(\"Info\")")) << jvm_test::journalText();
}

TEST_F(HelpScreensTest, BackPopsAPushedScreen) {
    for (int kind = 0; kind < 2; ++kind) {
        SCOPED_TRACE(kind == 0 ? "help" : "info");
        audio->played.clear();
        fakeLobby();
        engine::Scene* screenScene = kind == 0 ? HelpScene::createScene("", 1) : InfoScene::createScene(1);
        ASSERT_NE(screenScene, nullptr);
        director()->pushScene(screenScene);
        step(2);
        ASSERT_EQ(director()->getRunningScene(), screenScene);
        pressBack();
        step(2);
        // Comparing with the fixture's own scene proves that the old scene came back, and not a
        // new one that looks like it.
        EXPECT_EQ(director()->getRunningScene(), scene) << "back on the screen below";
        EXPECT_EQ(lobbies, 0);
        EXPECT_EQ(effectsPlayed("se_bpop_2"), 1);
    }
}

// The table's menu replaces the table with the screen; the table itself may have been pushed
// over the lobby, so the stack below tells nothing: the screen remembers how it came.
TEST_F(HelpScreensTest, BackFromAReplacingScreenGoesToTheLobbyOrBackToATable) {
    struct Case {
        bool info;
        bool returnToTable;
        bool tableWasPushed;
    };
    // Both screens are tried with both destinations over a single scene. The last two cases add a
    // pushed table below, where popping would be possible but is still the wrong way back.
    const Case cases[] = {{false, false, false}, {false, true, false}, {true, false, false},
                          {true, true, false},   {false, false, true}, {true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.info ? "info" : "help") + (c.returnToTable ? " to table" : " to lobby") +
                     (c.tableWasPushed ? " over a pushed table" : ""));
        lobbies = 0;
        audio->played.clear();
        fakeLobby();
        if (c.tableWasPushed) {
            engine::Scene* table = engine::Scene::create();
            table->addChild(MyBaseScene::create());
            director()->pushScene(table);
            step(2);
        }
        // Measured after the optional push and before the replacement. With a pushed table the
        // stack holds 2 scenes, and it must still hold 2 after going back; a pop would leave 1.
        const size_t stack = director()->getSceneStackSize();
        engine::Scene* screenScene = c.info ? InfoScene::createScene(1) : HelpScene::createScene("rule", 1);
        ASSERT_NE(screenScene, nullptr);
        MyHelpers::replaceScene(screenScene);
        step(2);
        ASSERT_EQ(director()->getRunningScene(), screenScene);
        // The session is filled once the screen is already showing, so the destination has to be
        // read when back is pressed, not when the screen is created.
        ScreenSession::get().table.gameId = Games::JACKS_OR_BETTER;
        ScreenSession::get().returnToTable = c.returnToTable;

        // The information screen leaves through its button handler, which has to accept a null
        // sender, and the help screen through the back key, so both ways out are covered.
        if (c.info) {
            screenOf<InfoScene>(screenScene)->onClickBack(nullptr);
        } else {
            pressBack();
        }
        step(3);
        // Going back uses the flag up. Left set, it would send a later screen to a table when the
        // lobby was meant.
        EXPECT_FALSE(ScreenSession::get().returnToTable);
        EXPECT_NE(director()->getRunningScene(), screenScene);
        EXPECT_EQ(director()->getSceneStackSize(), stack) << "replaced, not popped";
        if (c.returnToTable) {
            EXPECT_EQ(lobbies, 0);
            ASSERT_NE(PlayScene::getCurrentScene(), nullptr);
            // The current play screen must be the one actually on show, not merely one that still
            // exists.
            EXPECT_EQ(shown(), PlayScene::getCurrentScene());
        } else {
            EXPECT_EQ(lobbies, 1);
            EXPECT_EQ(PlayScene::getCurrentScene(), nullptr);
        }
        EXPECT_EQ(effectsPlayed("se_bpop_2"), 1);
        // A single plain scene again for the next case.
        director()->popToRootScene();
        engine::Scene* plain = engine::Scene::create();
        plain->addChild(MyBaseScene::create());
        director()->replaceScene(plain);
        step(2);
    }
}

TEST_F(HelpScreensTest, TutorialTurnsItsPagesThenHandsOverToTheLobbysProfilePopup) {
    // The lobby opened it during the first-run flow: the restore offer and the tutorial are done.
    ScreenSession::get().restoreOffered = ScreenSession::get().tutorialShown = true;
    // The profile popup expected at the end belongs to a player without a user id, so the test
    // makes sure of that first.
    ASSERT_TRUE(GameUser::getInstance()->getUserId().empty());
    engine::Scene* tutorial = TutorialScene::createScene();
    ASSERT_NE(tutorial, nullptr);
    MyHelpers::replaceScene(tutorial);
    step(2);
    TutorialScene* screen = screenOf<TutorialScene>(tutorial);
    ASSERT_NE(screen, nullptr);
    const int count = screen->getPageCount();
    ASSERT_EQ(count, 5);
    for (int page = 0; page < count; ++page) {
        SCOPED_TRACE(page);
        EXPECT_EQ(screen->getPage(), page);
        // Walks through all the pages to show that exactly one is visible, not just that the right
        // one is.
        for (int other = 0; other < count; ++other)
            EXPECT_EQ(screen->getPageNode(other)->isVisible(), other == page) << other;
        // Pages count from 0 inside and from 1 on the label, so page 0 reads "1 / 5" and page 4
        // reads "5 / 5". That last page also changes the button's title from next to start.
        EXPECT_EQ(screen->getPageLabel()->getString(), std::to_string(page + 1) + " / 5");
        EXPECT_EQ(screen->getNextButton()->getTitleForState(engine::Control::State::NORMAL),
                  LocalizedString(page + 1 == count ? "はじめる" : "次へ"));
        EXPECT_FALSE(screen->isFinished());
        screen->onClickNext(nullptr);
        // 15 frames of 1/60 s are 0.25 s; without them the next click would fall within the guard.
        // After the last page no frames run here, because the screen is still to be read.
        if (page + 1 < count) step(15);  // past the click guard
    }
    // Read before the frames run: the lobby replaces the tutorial and releases it.
    EXPECT_TRUE(screen->isFinished());
    step(3);
    ASSERT_NE(screenOf<AppliTopScene>(director()->getRunningScene()), nullptr);
    bool profile = false;
    for (const auto& entry : MyHelpers::sPopups) profile = profile || dynamic_cast<NicknameScene*>(entry.second);
    EXPECT_TRUE(profile) << "the first-run flow goes on with the profile popup";
    // One sound for each click, the finishing one included: 5 clicks, 5 sounds.
    EXPECT_EQ(effectsPlayed("se_bpop_2"), count);
}

TEST_F(HelpScreensTest, TutorialSkipAndBackKeyEndItAtOnce) {
    ScreenSession::get().restoreOffered = ScreenSession::get().tutorialShown = true;
    // Both ways out are taken from the first page, with no page turned before. The second round
    // replaces the lobby that the first one ended in.
    for (int how = 0; how < 2; ++how) {
        SCOPED_TRACE(how == 0 ? "skip" : "back key");
        engine::Scene* tutorial = TutorialScene::createScene();
        ASSERT_NE(tutorial, nullptr);
        MyHelpers::replaceScene(tutorial);
        step(2);
        TutorialScene* screen = screenOf<TutorialScene>(tutorial);
        if (how == 0) {
            screen->onClickSkip(nullptr);
        } else {
            pressBack();
        }
        EXPECT_TRUE(screen->isFinished());  // read before the frames release it
        step(3);
        EXPECT_NE(screenOf<AppliTopScene>(director()->getRunningScene()), nullptr);
        // The lobby's first-run flow can open a popup, which would otherwise still be there in the
        // next round.
        clearPopups();
    }
}

TEST_F(HelpScreensTest, LinksReachTheScreensAndTheApplicationEntryReportsTheirViews) {
    // Installed at start-up by the help screen's own file.
    ASSERT_TRUE(bool(PlayLinks::get().createHelpScene));
    // An empty link would throw when called, so each is asserted before its first use.
    ASSERT_TRUE(bool(LobbyLinks::get().createInfoScene));
    ASSERT_TRUE(bool(LobbyLinks::get().createTutorialScene));

    engine::Scene* tutorial = LobbyLinks::get().createTutorialScene();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_NE(screenOf<TutorialScene>(tutorial), nullptr);

    // Back in the foreground on a help screen opened on the rules: "Rule" again.
    AppDelegate app(AppDelegate::Platform::Android);
    engine::Scene* help = PlayLinks::get().createHelpScene("rule", 1);
    ASSERT_NE(help, nullptr);
    EXPECT_NE(screenOf<HelpScene>(help), nullptr);
    director()->pushScene(help);
    step(2);
    // Creating the screen has already reported a view. With the journal emptied after that, the
    // entry found below can only come from restoreApp.
    jvm_test::clearJournal();
    app.restoreApp();
    EXPECT_TRUE(jvm_test::journalHas("sendScreenName(\"Rule\")")) << jvm_test::journalText();
    engine::Scene* info = LobbyLinks::get().createInfoScene(1);
    ASSERT_NE(info, nullptr);
    EXPECT_NE(screenOf<InfoScene>(info), nullptr);
    // Pushed over the help screen, which stays on the stack, so the report on return has to name
    // the screen on top and not the one beneath.
    director()->pushScene(info);
    step(2);
    jvm_test::clearJournal();
    app.restoreApp();
    EXPECT_TRUE(jvm_test::journalHas("sendScreenName(\"Info\")")) << jvm_test::journalText();

    // The first-run flow of a new lobby opens the tutorial in its place.
    ScreenSession::get().restoreOffered = true;
    // With the restore offer marked as done and the tutorial not, the tutorial is the next step of
    // the flow. The lobby sets the flag itself as it opens the tutorial, so the flow does not open
    // it a second time.
    ScreenSession::get().tutorialShown = false;
    engine::Scene* lobby = AppliTopScene::createScene();
    ASSERT_NE(lobby, nullptr);
    director()->replaceScene(lobby);
    step(3);
    EXPECT_TRUE(ScreenSession::get().tutorialShown);
    EXPECT_NE(dynamic_cast<TutorialScene*>(shown()), nullptr);
}

}  // namespace
