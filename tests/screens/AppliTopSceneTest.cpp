// The lobby through its real layout: members and handlers, the refund of a cut-off round, the
// drum's focus band and shrinking, rank and balance, tables opening or explaining their lock,
// and the first-run flow up to the profile popup.
#include "support/PlaySceneTestSupport.h"

#include "account/Games.h"
#include "engine/ControlButton.h"
#include "engine/EditBox.h"
#include "engine/HttpClient.h"
#include "engine/Json.h"
#include "engine/Label.h"
#include "screens/AppliTopScene.h"
#include "screens/NicknameScene.h"
#include "screens/PopupMenuCCB.h"
#include "screens/ScreenSession.h"
#include "ui/MyScrollView.h"
#include "util/StoreKeys.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

using play_test::PlaySceneFixture;

// Runs the lobby from its real layout inside a play scene fixture. A test first seeds the store
// and the GameUser, because the lobby takes the last table, the rank, the balance and a cut-off
// round from there while it loads. openLobby() then makes the scene the running one and leaves the
// screen in `lobby`, whose handlers and getters the tests call directly. The store, GameUser and
// ScreenSession are shared singletons, so their order of setup matters.
class AppliTopFixture : public PlaySceneFixture {
protected:
    void SetUp() override {
        PlaySceneFixture::SetUp();
        // The server never answers: no error popup comes up at a moment the network decides.
        engine::HttpClient::getInstance()->setDispatcher(nullptr);
        // The session outlives a single test: a first run sets restoreOffered, and a later test
        // would then start as if the offer had already been made. TearDown clears the same flags
        // again for tests outside this fixture.
        ScreenSession::get().restoreOffered = ScreenSession::get().tutorialShown = false;
        ScreenSession::get().debugDrum = 0;
    }
    void TearDown() override {
        ScreenSession::get().restoreOffered = ScreenSession::get().tutorialShown = false;
        // Dropping the client also drops the null dispatcher set in SetUp, so it does not carry
        // over to whoever asks for the client next.
        engine::HttpClient::destroyInstance();
        PlaySceneFixture::TearDown();
    }
    // A registered player (the id with its integrity tag), so no first-run flow starts.
    static void registerPlayer() {
        MyUserDefault* store = MyUserDefault::getInstance();
        store->setStringForKey(StoreKeys::USER_ID, "1234");
        // The tag has to be computed from the very string stored as the id, here "1234" in both
        // calls.
        store->setStringForKey(StoreKeys::USER_ID_DIGIT, GameUser::createUserIdMD5("1234"));
        // The running account still holds what it read before; the restart makes it take up the id
        // just stored.
        GameUser::restart();
    }
    // Rank parameters: rank 37 of 100, table 3 (Double Bonus) locked until rank 50.
    static void applyRankParameters() {
        // The two raw strings are adjacent literals and join into one JSON object, split only for
        // line length.
        auto section =
            engine::Json::parseUnique(R"({"initial": 37, "max": 100, "upBetCoin": 1000, "up": 1, "shareUp": 5,)"
                                      R"( "lockGame": [3], "unlockGame": [{"rank": 50, "game": 3}]})");
        // A fatal assertion returns from this helper only; the calling test carries on without the
        // rank parameters.
        ASSERT_TRUE(section);
        GameUser::getInstance()->loadRank(section.get());
    }
    // Returns the lobby layer, not the scene around it, or null with a recorded failure. It uses
    // EXPECT because gtest's ASSERT macros need a function that returns void, so callers wrap the
    // call in ASSERT_NE.
    AppliTopScene* openLobby() {
        engine::Scene* created = AppliTopScene::createScene();
        EXPECT_NE(created, nullptr);
        if (!created) return nullptr;
        director()->replaceScene(created);
        // The director switches scenes while frames run, so a short advance is needed before the
        // new scene counts as running.
        advance(0.05);
        // A second call would otherwise keep the pointer into the scene just replaced when the
        // search below finds nothing.
        lobby = nullptr;
        for (engine::Node* child : created->getChildren())  // a first-run popup may lie above it
            if (auto* screen = dynamic_cast<AppliTopScene*>(child)) lobby = screen;
        EXPECT_NE(lobby, nullptr);
        return lobby;
    }
    // Items, base positions and jackpot digits are all addressed by this position in
    // Games::getGames(), not by game id. An unknown id gives the size of the list, which is past
    // the last item.
    int indexOf(int gameId) const {
        const std::vector<int> games = Games::getGames();
        return int(std::find(games.begin(), games.end(), gameId) - games.begin());
    }
    // The last child of the running scene is the one drawn on top. Gives null when no scene runs
    // or the scene is empty.
    static engine::Node* shownLayer() {
        engine::Scene* scene = director()->getRunningScene();
        return scene && scene->getChildrenCount() ? scene->getChildren().back() : nullptr;
    }
    AppliTopScene* lobby = nullptr;
};

TEST_F(AppliTopFixture, LayoutProvidesEveryMemberAndHandler) {
    const play_test::LayoutNames names = play_test::namesOf("AppliTop");
    const auto& members = AppliTopScene::memberNames();
    const auto& selectors = AppliTopScene::selectorNames();
    // Comparing whole sets fails in both directions: for a name the layout has and the class does
    // not know, and for one the class expects and the layout lacks.
    EXPECT_EQ(names.members, std::set<std::string>(members.begin(), members.end()));
    EXPECT_EQ(names.selectors, std::set<std::string>(selectors.begin(), selectors.end()));

    registerPlayer();
    ASSERT_NE(openLobby(), nullptr);
    play_test::expectFramesLoaded("AppliTop");
    for (const std::string& name : members) {
        // These two are in the layout and so in memberNames(), yet the loaded screen must answer
        // null for them.
        if (name == "puzzleButton" || name == "startButton") {
            EXPECT_EQ(lobby->getMember(name), nullptr) << name << " is removed at load";
        } else {
            EXPECT_NE(lobby->getMember(name), nullptr) << name;
        }
    }
    for (const std::string& selector : selectors)
        EXPECT_TRUE(lobby->onResolveControlSelector(lobby, selector)) << selector;
    EXPECT_FALSE(loggedContains("layout member"));
    ASSERT_EQ(lobby->getItems().size(), Games::getGames().size());
}

TEST_F(AppliTopFixture, LoadRefundsTheRoundCutOffByTheProcessEnding) {
    registerPlayer();
    setBalance(10000);
    MyUserDefault* store = MyUserDefault::getInstance();
    store->setLongLongForKey(StoreKeys::PLAY_GOT_CENT, 0);
    // A stake of 500 cents with nothing won stands for a round that never finished, so loading
    // must raise 10000 to 10500.
    store->setIntegerForKey(StoreKeys::PLAY_BET_CENT, 500);
    ASSERT_NE(openLobby(), nullptr);
    EXPECT_EQ(balance(), 10500);
    // The default of -1 tells a key written as 0 from a key that is missing. Both amounts must be
    // cleared, or the next load would pay the stake again.
    EXPECT_EQ(store->getLongLongForKey(StoreKeys::PLAY_GOT_CENT, -1), 0);
    EXPECT_EQ(store->getIntegerForKey(StoreKeys::PLAY_BET_CENT, -1), 0);
    // Opening the lobby again credits nothing more.
    ASSERT_NE(openLobby(), nullptr);
    EXPECT_EQ(balance(), 10500);
}

TEST_F(AppliTopFixture, DrumOpensOnTheLastTableAndShrinksItemsAwayFromTheCentre) {
    registerPlayer();
    MyUserDefault::getInstance()->setIntegerForKey(AppliTopScene::LAST_GAME_KEY, 5);
    ASSERT_NE(openLobby(), nullptr);
    const int k = indexOf(5);
    const auto& focused = lobby->getFocusedItems();
    EXPECT_NE(std::find(focused.begin(), focused.end(), k), focused.end()) << "the last table is in the band";
    EXPECT_FLOAT_EQ(lobby->getItems()[size_t(k)]->getScaleX(), 1);

    // Scroll so that item k sits half the drum's height above the centre line.
    const float h = lobby->getMember("drumBack")->getContentSize().height;
    const engine::Vec2 base = lobby->getBasePositions()[size_t(k)];
    // An item is shown at its base position plus the offset: base.y + (h - base.y) = h, which is h
    // / 2 above the centre line at h / 2.
    lobby->applyDrum(lobby->getDrum(), engine::Vec2(0, h - base.y));
    engine::Sprite* item = lobby->getItems()[size_t(k)];
    EXPECT_NEAR(item->getScaleX(), 0.91, 1e-5);
    // The height shrinks more than the width: 0.728 is 0.8 of 0.91.
    EXPECT_NEAR(item->getScaleY(), 0.728, 1e-5);
    EXPECT_FLOAT_EQ(item->getAnchorPoint().y, 0) << "above the centre: anchored at its bottom";
    // With the anchor at the bottom edge, the position drops by half the item's height. The lower
    // edge thus stays where it is at full size, and the item shrinks towards the centre.
    EXPECT_FLOAT_EQ(item->getPositionY(), base.y - item->getContentSize().height / 2);
    EXPECT_EQ(std::find(lobby->getFocusedItems().begin(), lobby->getFocusedItems().end(), k),
              lobby->getFocusedItems().end());

    // Back in the band: full size, centred anchor, base position.
    lobby->applyDrum(lobby->getDrum(), engine::Vec2(0, h / 2 - base.y));
    EXPECT_FLOAT_EQ(item->getScaleX(), 1);
    EXPECT_FLOAT_EQ(item->getAnchorPoint().y, 0.5f);
    EXPECT_EQ(item->getPosition(), base);
}

TEST_F(AppliTopFixture, RankGaugeBalanceAndJackpotDigits) {
    registerPlayer();
    applyRankParameters();
    setBalance(123456789);  // 1,234,567.89 chips: the whole chips are shown
    ASSERT_NE(openLobby(), nullptr);
    EXPECT_EQ(play_test::shownDigits(lobby->getRankDigits(), "text_jackpot%d"), "37");
    auto* gauge = dynamic_cast<engine::Sprite*>(lobby->getMember("rankGauge"));
    ASSERT_NE(gauge, nullptr);
    // The gauge is filled by cropping its texture, not by scaling: rank 37 of 100 shows 0.37 of
    // the full width.
    EXPECT_NEAR(gauge->getTextureRect().size.width, 0.37f * lobby->getGaugeFullWidth(), 1e-3);
    EXPECT_EQ(play_test::shownDigits(lobby->getCoinDigits(), "text_l%d"), "1,234,567");

    const int index = indexOf(1);  // Jacks or Better carries a jackpot
    lobby->applyProgressiveJackpot(index, 1, 1234500);
    // 12,345 chips in the pot plus the royal flush's 4000 coins of 100 cents.
    EXPECT_EQ(play_test::shownDigits(lobby->getJackpotDigits(index), "text_jackpot%d"), "16,345");
}

TEST_F(AppliTopFixture, TappingAnUnlockedTableOpensItAndALockedOneExplainsTheRank) {
    registerPlayer();
    applyRankParameters();
    // Opening on table 3 brings its item into the focus band, where the tap can reach it.
    MyUserDefault::getInstance()->setIntegerForKey(AppliTopScene::LAST_GAME_KEY, 3);
    ASSERT_NE(openLobby(), nullptr);
    engine::Sprite* locked = lobby->getItems()[size_t(indexOf(3))];
    // A tag of -1 marks a locked table; an unlocked item carries its index in the list.
    EXPECT_EQ(locked->getTag(), -1);
    tap(locked);
    advance(0.1);
    ASSERT_FALSE(MyHelpers::sPopups.empty()) << "the rank-and-unlock popup";
    EXPECT_NE(dynamic_cast<PopupMenuCCB*>(MyHelpers::sPopups.front().second), nullptr);
    play_test::expectFramesLoaded("PopupRankAndUnlock");
    auto* bonus = dynamic_cast<engine::Label*>(MyHelpers::findByTag(MyHelpers::sPopups.front().second, 11));
    ASSERT_NE(bonus, nullptr);
    EXPECT_NE(bonus->getString().find('5'), std::string::npos)
        << "the sharing bonus of 5 ranks: " << bonus->getString();
    // A leftover "%d" would mean the layout's text was shown without the number filled in.
    EXPECT_EQ(bonus->getString().find("%d"), std::string::npos);
    clearQueues();

    MyUserDefault::getInstance()->setIntegerForKey(AppliTopScene::LAST_GAME_KEY, 1);
    ASSERT_NE(openLobby(), nullptr);
    engine::Sprite* open = lobby->getItems()[size_t(indexOf(1))];
    ASSERT_GE(open->getTag(), 0);
    advance(0.5);  // past the click guard of the load
    tap(open);
    advance(0.1);
    EXPECT_EQ(dynamic_cast<PlayScene*>(shownLayer()), nullptr) << "the selection effect shows 0.2 s first";
    // Now 0.3 s have passed since the tap, beyond the 0.2 s of the effect; the check before it was
    // made at 0.1 s.
    advance(0.2);
    EXPECT_NE(dynamic_cast<PlayScene*>(shownLayer()), nullptr);
    EXPECT_EQ(ScreenSession::get().table.gameId, 1);
    // The opened table becomes the stored last table, the one on which the drum opens next time.
    EXPECT_EQ(MyUserDefault::getInstance()->getIntegerForKey(AppliTopScene::LAST_GAME_KEY, -1), 1);
}

TEST_F(AppliTopFixture, UnlockingRebuildsTheListWhereItWas) {
    registerPlayer();
    applyRankParameters();
    MyUserDefault::getInstance()->setIntegerForKey(AppliTopScene::LAST_GAME_KEY, 3);
    ASSERT_NE(openLobby(), nullptr);
    const engine::Vec2 offset = lobby->getDrum()->getContentOffset();
    ASSERT_EQ(lobby->getItems()[size_t(indexOf(3))]->getTag(), -1);

    // The rank passes 50 (as a rank-up stores it); the account tells the screen.
    MyUserDefault::getInstance()->setIntegerForKey(StoreKeys::RANK_RANK, 60);
    // If the rebuild went to the last table as a fresh load does, it would scroll to table 1 and
    // the offset comparison at the end would fail.
    MyUserDefault::getInstance()->setIntegerForKey(AppliTopScene::LAST_GAME_KEY, 1);  // not where the list opens
    GameUser::restart();
    ASSERT_EQ(GameUser::getInstance()->getRank(), 60);
    ASSERT_FALSE(GameUser::getInstance()->isLockedGame(3));
    // The restarted account does not reach the open screen by itself here, so the test makes the
    // call that reports the unlock. The item's tag must then change from -1 to its index.
    lobby->onUnlockedGame();
    EXPECT_EQ(lobby->getItems()[size_t(indexOf(3))]->getTag(), indexOf(3));
    EXPECT_EQ(lobby->getDrum()->getContentOffset(), offset);
}

// Several tags may lead to one table, as 1 and 2 both give game 1, and tags outside the buttons'
// range, 0 and 15, give -1.
TEST_F(AppliTopFixture, PlayButtonTagsChooseTables) {
    const std::pair<int, int> cases[] = {{1, 1},  {2, 1},  {3, 2},  {6, 3},  {7, 4},  {10, 5},
                                         {11, 6}, {12, 7}, {13, 8}, {14, 9}, {0, -1}, {15, -1}};
    for (const auto& [tag, gameId] : cases) EXPECT_EQ(AppliTopScene::gameIdForPlayTag(tag), gameId) << tag;
}

TEST_F(AppliTopFixture, FirstRunOffersRestoreThenTheProfilePopup) {
    // Without a tutorial screen the profile popup follows the offer at once.
    auto& tutorialLink = LobbyLinks::get().createTutorialScene;
    const auto savedTutorial = tutorialLink;
    tutorialLink = nullptr;
    // The destructor puts the link back even when an ASSERT leaves the test early. `link` must be
    // a reference, or only a copy would be restored.
    struct Restore {
        std::function<engine::Scene*()>& link;
        std::function<engine::Scene*()> saved;
        ~Restore() { link = saved; }
    } restore{tutorialLink, savedTutorial};
    // registerPlayer() is left out on purpose: the empty user id is what starts the first-run
    // flow.
    ASSERT_TRUE(GameUser::getInstance()->getUserId().empty());
    ASSERT_NE(openLobby(), nullptr);
    ASSERT_FALSE(MyHelpers::sPopups.empty()) << "the restore offer";
    auto* offer = dynamic_cast<PopupMenuCCB*>(MyHelpers::sPopups.front().second);
    ASSERT_NE(offer, nullptr);
    EXPECT_TRUE(ScreenSession::get().restoreOffered);

    // "Start fresh" (tag 1).
    engine::Node* fresh = MyHelpers::findByTag(offer, 1);
    ASSERT_NE(fresh, nullptr);
    offer->onClickButton(fresh);
    advance(0.5);
    NicknameScene* profile = nullptr;
    // The whole popup list is searched, so the test does not depend on where the profile popup
    // stands in it.
    for (const auto& entry : MyHelpers::sPopups)
        if (auto* popup = dynamic_cast<NicknameScene*>(entry.second)) profile = popup;
    ASSERT_NE(profile, nullptr);
    play_test::expectFramesLoaded("PopupNickname");
    ASSERT_NE(profile->getField(), nullptr);
    // Seventeen letters, A to Q; the limit drops the Q.
    profile->getField()->setText("ABCDEFGHIJKLMNOPQ");
    EXPECT_EQ(profile->getField()->getText(), "ABCDEFGHIJKLMNOP") << "16 characters at most";
    EXPECT_GE(profile->getPortraitTag(), 0);
    EXPECT_LT(profile->getPortraitTag(), NicknameScene::PORTRAIT_COUNT);

    // An empty nickname never reaches the server.
    profile->getField()->setText("");
    profile->onClickOK(nullptr);
    EXPECT_TRUE(GameUser::getInstance()->getUserId().empty());
    EXPECT_TRUE(profile->getRegisteredImage().empty());

    // An album photo, then a portrait tap: the portrait is what registers.
    profile->onImagePicked(true, "/tmp/album.png");
    // Portrait and album photo exclude each other: picking a photo sets the portrait tag to -1,
    // and choosing a portrait empties the album path.
    EXPECT_EQ(profile->getPortraitTag(), -1);
    EXPECT_EQ(profile->getAlbumPath(), "/tmp/album.png");
    profile->selectPortrait(3);
    EXPECT_EQ(profile->getPortraitTag(), 3);
    EXPECT_TRUE(profile->getAlbumPath().empty());
}

TEST_F(AppliTopFixture, SoundButtonSwitchesBothSoundsTogether) {
    registerPlayer();
    ASSERT_NE(openLobby(), nullptr);
    GameOptions* options = GameOptions::getInstance();
    // A mixed state counts as on: with only one of the two enabled, the first press turns both off
    // instead of swapping them.
    options->soundEnabled = true;
    options->musicEnabled = false;
    lobby->onClickSound(nullptr);
    EXPECT_FALSE(options->soundEnabled);
    EXPECT_FALSE(options->musicEnabled);
    // Sound switched on at volume 0 would still be silent, so the press that enables both must
    // also raise the volume, to 0.5.
    options->volume = 0;
    lobby->onClickSound(nullptr);
    EXPECT_TRUE(options->soundEnabled);
    EXPECT_TRUE(options->musicEnabled);
    EXPECT_FLOAT_EQ(options->volume, 0.5f);
}

}  // namespace
