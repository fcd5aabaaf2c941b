// Whole rounds on real tables through the play screen's buttons and card taps, on a seeded deck
// and the manual clock: stake at the deal, holds, draw, payout by the pay tables, records and
// balance; money conservation over many rounds on every table; bets the balance cannot cover;
// leaving mid-round or with a win pending; the progressive jackpot against a scripted server.
#include "support/PlaySceneTestSupport.h"

#include "account/Games.h"
#include "engine/HttpClient.h"
#include "engine/LoopbackHttpServer.h"
#include "engine/RandomHelper.h"
#include "rules/PokerHand.h"
#include "screens/AppliTopScene.h"
#include "screens/CommonMenu.h"
#include "screens/MyRecordScene.h"
#include "screens/PopupMenuCCB.h"
#include "screens/ScreenSession.h"
#include "screens/ShopScene.h"
#include "table/Poker.h"
#include "table/TCard.h"
#include "table/TableHand.h"
#include "util/Settings.h"
#include "util/StoreKeys.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <random>
#include <thread>

namespace {

using play_test::PlaySceneFixture;

constexpr int64_t kCoin = 100;  // cents per coin

class PlayRoundsTest : public PlaySceneFixture {
protected:
    Poker& poker() { return *logic().getPoker(); }
    PokerHand& evaluator() { return *logic().getPokerHand(); }
    int lines() { return logic().getLines(); }
    int64_t stake() { return int64_t(logic().getBet()) * lines() * kCoin; }

    // Deal through the deal button; waits past the flips and the auto-hold.
    void deal() { press("dealButton", 1.0); }
    // Taps the cards of the hand until exactly `held` are held.
    void holdExactly(const std::set<int>& held) {
        for (int slot = 0; slot < Poker::kSlots; ++slot) {
            if (poker().isHeld(slot) == (held.count(slot) > 0)) continue;
            tap(poker().hand[size_t(slot)]);
            advance(0.4);  // the extra lines' cards turn
        }
    }
    void draw() { press("drawButton", 2.0); }

    // What the cards on the table pay at the current bet, by the evaluator's pay table.
    int64_t tablePays() {
        auto pays = [&](const std::vector<TCard*>& cards) {
            const int handId = checkPokerHand(evaluator(), cards).handId;
            return handId > 0 ? int64_t(evaluator().getPokerHandCoin(handId, logic().getBet())) * kCoin : 0;
        };
        int64_t total = pays(poker().hand);
        for (const auto& line : poker().lineHands) total += pays(line);
        return total;
    }

    engine::Node* named(engine::Node* root, const std::string& name) {
        if (!root) return nullptr;
        if (root->getName() == name) return root;
        for (engine::Node* child : root->getChildren())
            if (engine::Node* found = named(child, name)) return found;
        return nullptr;
    }
    // Drops the popups the round opened (congratulations, shortage suggestion) so taps reach the table.
    void closePopups() {
        for (int i = 0; i < 8 && !MyHelpers::sPopups.empty(); ++i) {
            MyHelpers::removePopupLayer(nullptr);
            advance(0.3);
        }
        ASSERT_TRUE(MyHelpers::sPopups.empty());
    }
    // Takes a win waiting on the double-up offer through its button.
    void takeWin() {
        closePopups();
        if (logic().getWon() <= 0 || !logic().isDoubleOffer()) return;
        tap(named(table->getMember("doubleParent"), "takeWinButton"));
        advance(1.0);
        closePopups();
    }
    // Plays one round to the settlement: deal, then make the hold `held`, draw.
    void playRound(const std::set<int>& held) {
        deal();
        holdExactly(held);
        draw();
    }
    static int64_t record(const char* key) { return MyUserDefault::getInstance()->getLongLongForKey(key, 0); }

    // Leaves the table for a lobby (the screen's cleanup settles its money).
    void leave() {
        engine::Scene* lobby = engine::Scene::create();
        lobby->addChild(MyBaseScene::create());
        MyHelpers::replaceScene(lobby);
        advance(0.1);
        table = nullptr;
    }
};

TEST_F(PlayRoundsTest, WholeRoundsPayAsThePayTablesSayOnOneFourAndTenLines) {
    struct Case {
        int gameId;
        int bet;
        int dealtHand;       // the developer hand of the second deal
        std::set<int> held;  // the hold made by taps before the draw
        bool allHeld;        // every line then shows the dealt hand
    };
    const Case cases[] = {
        {Games::JACKS_OR_BETTER, 3, HAND_TWO_PAIR, {0, 1, 2, 3, 4}, true},
        {Games::JACKS_OR_BETTER, 1, HAND_HIGH_PAIR, {0, 1}, false},
        {Games::FOUR_LINE_JACKS_OR_BETTER, 2, HAND_THREE_OF_A_KIND, {0, 1, 2, 3, 4}, true},
        {Games::FOUR_LINE_DEUCES_WILD, 4, HAND_THREE_OF_A_KIND, {0, 1, 2}, false},
        {Games::TEN_LINE_DEUCES_WILD, 5, HAND_FULL_HOUSE, {0, 1, 2, 3, 4}, true},
        {Games::TEN_LINE_JACKS_OR_BETTER, 1, HAND_HIGH_PAIR, {0, 1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("game " + std::to_string(c.gameId) + " bet " + std::to_string(c.bet));
        engine::RandomHelper::seed(11);
        ASSERT_NE(open(c.gameId, 10000000), nullptr);
        table->updateBet(c.bet, "");
        // A first round opens the cards dealt at setup; the developer hand applies from the next deal.
        playRound({});
        takeWin();
        const int64_t before = balance();
        const int64_t betBefore = record(MyRecordScene::KEY_TOTAL_BET);
        const int64_t wonBefore = record(MyRecordScene::KEY_TOTAL_WON);
        const int64_t playsBefore = record(MyRecordScene::KEY_COUNT_PLAY);

        logic().setDebugHand(c.dealtHand);
        deal();
        EXPECT_EQ(balance(), before - stake());  // charged at the deal
        EXPECT_EQ(checkPokerHand(evaluator(), poker().hand).handId, c.dealtHand);
        EXPECT_FALSE(logic().canChangeBet());
        holdExactly(c.held);
        std::vector<std::pair<int, int>> heldCards;
        for (int slot : c.held)
            heldCards.emplace_back(poker().hand[size_t(slot)]->no, poker().hand[size_t(slot)]->type);
        // Every extra line shows the held cards in their slots before the draw.
        for (const auto& line : poker().lineHands) {
            size_t i = 0;
            for (int slot : c.held) {
                EXPECT_EQ(line[size_t(slot)]->no, heldCards[i].first) << "slot " << slot;
                EXPECT_EQ(line[size_t(slot)]->type, heldCards[i].second) << "slot " << slot;
                ++i;
            }
        }
        draw();
        ASSERT_TRUE(logic().isRoundOver());
        size_t i = 0;
        for (int slot : c.held) {
            EXPECT_EQ(poker().hand[size_t(slot)]->no, heldCards[i].first);
            EXPECT_EQ(poker().hand[size_t(slot)]->type, heldCards[i++].second);
        }
        const int64_t pays = tablePays();
        if (c.allHeld) {
            EXPECT_EQ(pays, int64_t(evaluator().getPokerHandCoin(c.dealtHand, c.bet)) * kCoin * lines());
        }
        EXPECT_EQ(logic().getWon(), pays);
        EXPECT_EQ(balance(), before - stake());  // the win waits for the double-up choice
        EXPECT_EQ(logic().isDoubleOffer(), pays > 0);
        takeWin();
        EXPECT_EQ(logic().getWon(), 0);
        EXPECT_EQ(balance(), before - stake() + pays);
        EXPECT_EQ(record(MyRecordScene::KEY_TOTAL_BET) - betBefore, stake());
        EXPECT_EQ(record(MyRecordScene::KEY_TOTAL_WON) - wonBefore, pays);
        EXPECT_EQ(record(MyRecordScene::KEY_COUNT_PLAY) - playsBefore, 1);
        EXPECT_TRUE(visible("dealButton"));
        leave();
    }
}

TEST_F(PlayRoundsTest, ManySeededRoundsOnEveryTableConserveTheMoney) {
    constexpr int kRounds = 30;
    constexpr int64_t kStart = 50000000;
    for (int gameId = 1; gameId <= 9; ++gameId) {
        SCOPED_TRACE("game " + std::to_string(gameId));
        engine::RandomHelper::seed(uint32_t(100 + gameId));
        std::mt19937 choices{uint32_t(gameId)};
        ASSERT_NE(open(gameId, kStart), nullptr);
        const int64_t initial = balance();
        const int64_t betBefore = record(MyRecordScene::KEY_TOTAL_BET);
        const int64_t wonBefore = record(MyRecordScene::KEY_TOTAL_WON);
        int64_t stakes = 0, wins = 0;
        for (int round = 0; round < kRounds; ++round) {
            table->updateBet(1 + int(choices() % 5), "");
            deal();
            stakes += stake();
            std::set<int> held;
            for (int slot = 0; slot < Poker::kSlots; ++slot)
                if (choices() % 2) held.insert(slot);
            holdExactly(held);
            draw();
            ASSERT_TRUE(logic().isRoundOver()) << "round " << round;
            const int64_t pays = tablePays();
            const int64_t pending = logic().getWon();
            // A win waits on the double-up offer; only a jackpot royal (no server here: no pot)
            // would be credited at once.
            EXPECT_EQ(pending, logic().isDoubleOffer() ? pays : 0) << "round " << round;
            EXPECT_EQ(logic().isDoubleOffer(), pays > 0) << "round " << round;
            wins += pays;
            takeWin();
            ASSERT_EQ(balance(), initial - stakes + wins) << "round " << round;
        }
        EXPECT_GT(wins, 0);  // the seeded rounds include paying ones
        EXPECT_EQ(record(MyRecordScene::KEY_TOTAL_BET) - betBefore, stakes);
        EXPECT_EQ(record(MyRecordScene::KEY_TOTAL_WON) - wonBefore, wins);
        leave();
        EXPECT_EQ(balance(), initial - stakes + wins);  // nothing was at stake when leaving
    }
}

TEST_F(PlayRoundsTest, BetsTheBalanceCannotCoverDealNothing) {
    for (bool firstDeal : {true, false}) {
        SCOPED_TRACE(firstDeal ? "first deal" : "after a round");
        engine::RandomHelper::seed(5);
        ASSERT_NE(open(Games::TEN_LINE_DEUCES_WILD, 1000000), nullptr);
        table->updateBet(5, "");
        if (!firstDeal) {
            playRound({});
            takeWin();
        }
        std::vector<std::pair<int, int>> shown;
        for (TCard* card : poker().hand) shown.emplace_back(card->no, card->type);
        const bool openBefore = poker().hand[0]->isOpen();
        setBalance(49 * kCoin);  // 5 coins on 10 lines need 50
        MyHelpers::sPopups.clear();
        logged.clear();
        press("dealButton");
        EXPECT_TRUE(!MyHelpers::sPopups.empty() || loggedContains("PopupChipShortage"));
        EXPECT_EQ(balance(), 49 * kCoin);
        EXPECT_EQ(poker().hand[0]->isOpen(), openBefore);
        for (size_t i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(poker().hand[i]->no, shown[i].first);
            EXPECT_EQ(poker().hand[i]->type, shown[i].second);
        }
        EXPECT_TRUE(logic().canChangeBet());
        EXPECT_FALSE(visible("drawButton"));
        closePopups();
        leave();
        EXPECT_EQ(balance(), 49 * kCoin);
    }
}

TEST_F(PlayRoundsTest, LeavingReturnsTheStakeOfAnUndrawnRoundOrCreditsThePendingWin) {
    // Between deal and draw: the whole stake comes back.
    engine::RandomHelper::seed(3);
    ASSERT_NE(open(Games::FOUR_LINE_DEUCES_WILD, 1000000), nullptr);
    table->updateBet(3, "");
    deal();
    ASSERT_EQ(balance(), 1000000 - 3 * 4 * kCoin);
    leave();
    EXPECT_EQ(balance(), 1000000);

    // A win left on the double-up offer is credited.
    ASSERT_NE(open(Games::JACKS_OR_BETTER, 1000000), nullptr);
    table->updateBet(2, "");
    playRound({});
    takeWin();
    const int64_t before = balance();
    logic().setDebugHand(HAND_FLUSH);
    deal();
    holdExactly({0, 1, 2, 3, 4});
    draw();
    const int64_t pays = int64_t(evaluator().getPokerHandCoin(HAND_FLUSH, 2)) * kCoin;
    ASSERT_EQ(logic().getWon(), pays);
    ASSERT_TRUE(logic().isDoubleOffer());
    leave();
    EXPECT_EQ(balance(), before - 2 * kCoin + pays);
}

// The menu's shared entries, from a table and from the lobby: the chip shop, help (and its rules
// page) and information; help and information leave the table for good (its stake comes back)
// and, from a table, lead back to a new table.
TEST_F(PlayRoundsTest, MenuOpensTheShopHelpAndInformationAndHelpLeadsBackToATable) {
    const LobbyLinks savedLobbyLinks = LobbyLinks::get();
    std::vector<std::pair<std::string, int>> helpPages;
    std::vector<int> infoModes;
    auto screenScene = [] {
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(MyBaseScene::create());
        return scene;
    };
    PlayLinks::get().createHelpScene = [&](const std::string& page, int mode) {
        helpPages.emplace_back(page, mode);
        return screenScene();
    };
    LobbyLinks::get().createInfoScene = [&](int mode) {
        infoModes.push_back(mode);
        return screenScene();
    };
    auto shownMenu = []() -> PopupMenuCCB* {
        return MyHelpers::sPopups.empty() ? nullptr : dynamic_cast<PopupMenuCCB*>(MyHelpers::sPopups.front().second);
    };
    auto openMenu = [&]() -> PopupMenuCCB* {
        tap(named(table->getParent(), "menuButton"));
        advance(0.5);  // slides in, past the click guard
        return shownMenu();
    };
    auto queuedShop = [] {
        for (const auto& entry : MyHelpers::sPopups)
            if (dynamic_cast<ShopScene*>(entry.second)) return true;
        return false;
    };

    engine::RandomHelper::seed(4);
    ASSERT_NE(open(Games::JACKS_OR_BETTER, 1000000), nullptr);
    PopupMenuCCB* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    tap(named(menu, "shopButton"));
    advance(0.5);
    EXPECT_TRUE(queuedShop());
    EXPECT_EQ(shownMenu(), nullptr);
    closePopups();

    // Help in the middle of a round.
    table->updateBet(2, "");
    deal();
    ASSERT_EQ(balance(), 1000000 - 2 * kCoin);
    menu = openMenu();
    ASSERT_NE(menu, nullptr);
    tap(named(menu, "helpButton"));
    advance(0.2);
    EXPECT_EQ(helpPages, (std::vector<std::pair<std::string, int>>{{"", 1}}));
    EXPECT_EQ(PlayScene::getCurrentScene(), nullptr);
    EXPECT_EQ(balance(), 1000000);  // the stake of the undrawn round came back
    EXPECT_TRUE(ScreenSession::get().returnToTable);
    PlayScene::popToPlayOrTop();
    advance(2.5);
    table = PlayScene::getCurrentScene();
    ASSERT_NE(table, nullptr);
    EXPECT_FALSE(ScreenSession::get().returnToTable);

    menu = openMenu();
    ASSERT_NE(menu, nullptr);
    tap(named(menu, "ruleButton"));
    advance(0.2);
    EXPECT_EQ(helpPages.back(), (std::pair<std::string, int>{CommonMenu::kRulesPage, 1}));
    PlayScene::popToPlayOrTop();
    advance(2.5);
    table = PlayScene::getCurrentScene();
    ASSERT_NE(table, nullptr);
    menu = openMenu();
    ASSERT_NE(menu, nullptr);
    tap(named(menu, "infoButton"));
    advance(0.2);
    EXPECT_EQ(infoModes, std::vector<int>{1});
    ScreenSession::get().returnToTable = false;
    table = nullptr;

    // The lobby's menu leaves every choice to the shared handling; the shop comes up on the
    // running scene.
    closePopups();
    CommonMenu::open(nullptr, [](int) { return false; });
    advance(0.5);
    menu = shownMenu();
    ASSERT_NE(menu, nullptr);
    tap(named(menu, "shopButton"));
    advance(0.5);
    EXPECT_TRUE(queuedShop());
    EXPECT_TRUE(CommonMenu::handleChoice(CommonMenu::kMenuReward, nullptr));
    EXPECT_FALSE(CommonMenu::handleChoice(0, nullptr));  // settings are the table's own
    closePopups();
    // Without a help screen nothing opens; the gap is logged.
    PlayLinks::get().createHelpScene = nullptr;
    EXPECT_TRUE(CommonMenu::handleChoice(CommonMenu::kMenuHelp, nullptr));
    EXPECT_TRUE(loggedContains("no help screen"));
    LobbyLinks::get() = savedLobbyLinks;
}

// The jackpot against a scripted server: the claim (an update with "use=1") answers the pot.
class PlayRoundsJackpotTest : public PlayRoundsTest {
protected:
    using Req = platform_test::LoopbackHttpServer::Request;
    using Res = platform_test::LoopbackHttpServer::Response;
    static constexpr int64_t kPot = 1234500;

    void SetUp() override {
        PlayRoundsTest::SetUp();
        auto answer = [](int64_t value) {
            return R"({"ret":0,"date":"2026-12-31","time":"10:00:00","list":[{"gamePJackpot":{"game_key":"1","value":")" +
                   std::to_string(value) + R"("}}]})";
        };
        server.on("POST", "/wapi_gamedata/getPJackpot/", [answer](const Req&, Res& res) { res.body = answer(999); });
        server.on("POST", "/wapi_gamedata/updatePJackpot/", [this, answer](const Req& req, Res& res) {
            if (req.body.find("use=1") == std::string::npos) {
                res.body = answer(999);
                return;
            }
            ++claims;
            if (claimFails) {
                res.status = 500;
                res.body = "down";
            } else {
                res.body = answer(kPot);
            }
        });
        const int port = server.start();
        ASSERT_GT(port, 0);
        savedSettings = Settings::get();
        Settings settings = savedSettings;
        ASSERT_TRUE(settings.parse(R"({"server": {"wapiBaseUrl": "http://127.0.0.1:)" + std::to_string(port) +
                                   R"(", "appliId": "1042", "accessKey": "k"}})"));
        Settings::set(settings);
        engine::HttpClient::destroyInstance();
    }
    void TearDown() override {
        engine::HttpClient::destroyInstance();  // nothing may still talk to the server
        server.stop();
        Settings::set(savedSettings);
        PlayRoundsTest::TearDown();
    }
    // Frames until `done` holds, the network answering in real time meanwhile (bounded).
    bool frameUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            advance(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));  // real time for the network thread
        }
        return true;
    }

    platform_test::LoopbackHttpServer server;
    Settings savedSettings;
    std::atomic<int> claims{0};
    std::atomic<bool> claimFails{false};
};

TEST_F(PlayRoundsJackpotTest, RoyalAtFiveCoinsClaimsThePotAndCreditsAtOnceOtherwiseThePayTablePays) {
    struct Case {
        const char* name;
        int bet;
        bool fails;
        bool claimed;
    };
    const Case cases[] = {
        {"five coins", 5, false, true},
        {"five coins, the claim fails", 5, true, true},
        {"four coins", 4, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        claims = 0;
        claimFails = c.fails;
        engine::RandomHelper::seed(9);
        ASSERT_NE(open(Games::JACKS_OR_BETTER, 10000000), nullptr);
        table->updateBet(c.bet, "");
        playRound({});
        takeWin();
        const int64_t before = balance();
        logic().setDebugHand(HAND_ROYAL_FLUSH);
        deal();
        holdExactly({0, 1, 2, 3, 4});
        const int64_t royal = int64_t(evaluator().getPokerHandCoin(HAND_ROYAL_FLUSH, c.bet)) * kCoin;
        press("drawButton", 0.6);  // the settlement, and with it the claim, is under way
        if (c.claimed) {
            const int64_t expected = before - c.bet * kCoin + (c.fails ? 0 : kPot) + royal;
            ASSERT_TRUE(frameUntil([&] { return balance() == expected; })) << balance() << " vs " << expected;
            EXPECT_EQ(claims, 1);
            EXPECT_EQ(logic().getWon(), 0);
            EXPECT_FALSE(logic().isDoubleOffer());  // a jackpot win never goes to the duel
            EXPECT_TRUE(logic().isCongratsShown());
            advance(2.5);                    // the chips, then the congratulation
            EXPECT_EQ(balance(), expected);  // credited once
        } else {
            advance(1.0);
            EXPECT_EQ(claims, 0);
            EXPECT_EQ(royal, 1000 * kCoin);
            EXPECT_EQ(logic().getWon(), royal);
            EXPECT_TRUE(logic().isDoubleOffer());
            takeWin();
            EXPECT_EQ(balance(), before - c.bet * kCoin + royal);
        }
        closePopups();
        leave();
    }
}

}  // namespace
