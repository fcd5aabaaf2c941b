// Pictures of every screen as the headless desktop game draws them, at the small and the hd
// tall sizes: the splash, the lobby, tables of one, four and ten lines during a round, the
// double-up, the pay-table popup, the roulette, the settings pages, the shop and the pause
// menu. Each asks for no frame, layout or sheet the build lacks, is a drawn screen, and draws
// its content where it belongs. The PNGs stay in the build's test folder ("screens/").
#include "ScreensSession.h"

#include "engine/ControlButton.h"
#include "engine/RandomHelper.h"
#include "rules/PokerHand.h"
#include "screens/PauseScene.h"
#include "screens/PopupPayTable.h"
#include "screens/RouletteScene.h"
#include "screens/SettingScene.h"
#include "screens/ShopScene.h"
#include "table/Poker.h"
#include "table/TCard.h"
#include "ui/MyScrollView.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <set>
#include <string>

namespace {

using screens::ScreensSession;

struct WindowSize {
    int width, height;
};

void PrintTo(const WindowSize& size, std::ostream* out) { *out << size.width << "x" << size.height; }

std::string sizeName(const WindowSize& size) { return std::to_string(size.width) + "x" + std::to_string(size.height); }

class ScreensTest : public ::testing::TestWithParam<WindowSize> {
protected:
    void SetUp() override {
        ::mkdir(VP_TEST_WORK_DIR, 0755);
        ::mkdir(VP_SCREENS_DIR, 0755);
        session =
            std::make_unique<ScreensSession>(GetParam().width, GetParam().height,
                                             std::string(VP_TEST_WORK_DIR) + "/screens-" + std::to_string(::getpid()));
        ASSERT_TRUE(session->launch(VP_PUBLISHED_DIR, VP_JAVA_JAR, VP_CONFIG_DIR)) << session->error();
        engine::RandomHelper::seed(7);
    }
    void TearDown() override { session.reset(); }

    // The lobby, once the splash has made way for it.
    AppliTopScene* toLobby() {
        session->advance(1.0);
        AppliTopScene* lobby = ScreensSession::lobby();
        EXPECT_NE(lobby, nullptr) << "the splash gave way to the lobby";
        return lobby;
    }

    // Writes the screen as "<name>-<size>.png" and checks it is a drawn screen whose every
    // asset was found.
    void shoot(const std::string& name) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(session->capture(shot));
        const std::string path = std::string(VP_SCREENS_DIR) + "/" + name + "-" + sizeName(GetParam()) + ".png";
        EXPECT_TRUE(shot.saveToFile(path)) << path;
        EXPECT_EQ(shot.getWidth(), GetParam().width);
        EXPECT_EQ(shot.getHeight(), GetParam().height);
        for (const std::string& fault : session->takeFaults()) ADD_FAILURE() << fault;
        EXPECT_EQ(engine::SpriteFrameCache::getInstance()->getMissingFrameCount(), 0);

        // Many colours, none covering nearly all of it, and not letter-boxed black.
        std::map<uint32_t, size_t> colours;
        size_t samples = 0;
        for (int y = 0; y < shot.getHeight(); y += 3)
            for (int x = 0; x < shot.getWidth(); x += 3, ++samples) {
                const engine::Color4B p = shot.getPixel(x, y);
                ++colours[uint32_t(p.r) << 16 | uint32_t(p.g) << 8 | p.b];
            }
        size_t top = 0;
        for (const auto& entry : colours) top = std::max(top, entry.second);
        EXPECT_GT(colours.size(), 32u);
        EXPECT_LT(double(top) / double(samples), 0.6);
        for (int y : {1, shot.getHeight() - 2}) {
            int black = 0;
            for (int x = 0; x < shot.getWidth(); ++x) {
                const engine::Color4B p = shot.getPixel(x, y);
                if (p.r + p.g + p.b == 0) ++black;
            }
            EXPECT_LT(black, shot.getWidth() / 2) << "row " << y << " is drawn, not letter-boxed";
        }
    }

    // `node` puts a picture on at least `share` of its own rectangle.
    void expectDrawn(engine::Node* node, const std::string& what, double share = 0.4) {
        ASSERT_NE(node, nullptr) << what;
        EXPECT_TRUE(node->isVisible()) << what;
        EXPECT_GE(session->drawnShare(node), share) << what;
    }

    // The cards of every line of the table, dealt face up, each drawn in its slot.
    void expectCardsDrawn(PlayScene* table) {
        Poker* poker = table->getLogic()->getPoker();
        ASSERT_EQ(poker->hand.size(), 5u);
        for (size_t slot = 0; slot < poker->hand.size(); ++slot) {
            EXPECT_TRUE(poker->hand[slot]->isOpen()) << "slot " << slot;
            expectDrawn(poker->hand[slot], "main line card " + std::to_string(slot), 0.6);
        }
        // The cards of an extra line overlap: one partly under the next shows a strip of itself.
        for (size_t line = 0; line < poker->lineHands.size(); ++line)
            for (size_t slot = 0; slot < poker->lineHands[line].size(); ++slot)
                expectDrawn(poker->lineHands[line][slot],
                            "line " + std::to_string(line + 2) + " card " + std::to_string(slot), 0.2);
    }

    // Opens table `gameId` with the maximum bet and deals.
    PlayScene* dealAt(int gameId) {
        PlayScene* table = session->openTable(gameId);
        EXPECT_NE(table, nullptr) << "table " << gameId;
        if (!table) return nullptr;
        table->updateBet(5, "");
        session->press(table, "dealButton", 1.5);
        EXPECT_TRUE(table->getLogic()->isBettingCoin()) << "the round is under way";
        return table;
    }

    std::unique_ptr<ScreensSession> session;
    engine::Image shot;
};

TEST_P(ScreensTest, SplashThenLobby) {
    session->advance(0.1);
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(ScreensSession::lobby(), nullptr) << "the splash comes first";
    shoot("splash");

    AppliTopScene* lobby = toLobby();
    ASSERT_NE(lobby, nullptr);
    EXPECT_TRUE(MyHelpers::sPopups.empty()) << "a registered player gets no first-run popup";
    shoot("lobby");
    for (size_t i : lobby->getFocusedItems()) expectDrawn(lobby->getItems()[i], "table item " + std::to_string(i), 0.5);
    for (engine::Sprite* digit : lobby->getCoinDigits())
        if (digit->isVisible()) expectDrawn(digit, "balance digit", 0.1);
    for (const char* member : {"drumBack", "rankParent", "ownCoinParent"})
        expectDrawn(lobby->getMember(member), member, 0.05);
}

TEST_P(ScreensTest, TablesOfOneFourAndTenLinesDuringARound) {
    ASSERT_NE(toLobby(), nullptr);
    struct Case {
        int gameId;
        const char* name;
        size_t extraLines;
    };
    for (const Case& c : {Case{1, "table-1line", 0}, Case{6, "table-4lines", 3}, Case{8, "table-10lines", 9}}) {
        SCOPED_TRACE(c.name);
        PlayScene* table = dealAt(c.gameId);
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->getLogic()->getPoker()->lineHands.size(), c.extraLines);
        shoot(c.name);
        expectCardsDrawn(table);
        // Three hands a row on ten lines: side by side, apart, inside the screen.
        const auto& lines = table->getLogic()->getPoker()->lineHands;
        for (size_t line = 0; c.extraLines == 9 && line < lines.size(); ++line) {
            const engine::Rect first = lines[line].front()->getBoundingBox();
            const engine::Rect last = lines[line].back()->getBoundingBox();
            EXPECT_GE(first.getMinX(), 0) << "line " << line + 2;
            EXPECT_LE(last.getMaxX(), lines[line].back()->getParent()->getContentSize().width) << "line " << line + 2;
            if (line % 3 != 2) {
                EXPECT_LE(last.getMaxX(), lines[line + 1].front()->getBoundingBox().getMinX()) << "line " << line + 2;
            }
        }
        for (const char* member : {"drawButton", "ownCoinParent", "betParent"})
            expectDrawn(table->getMember(member), member, 0.1);
        // Back to the lobby for the next table (the stake of the undrawn round comes back).
        table->onClickPause(nullptr);
        session->advance(0.5);
        ASSERT_NE(table->getPauseMenu(), nullptr);
        table->getPauseMenu()->onClickHome(nullptr);
        session->advance(1.0);
        ASSERT_NE(ScreensSession::lobby(), nullptr);
    }
}

TEST_P(ScreensTest, DoubleUpAfterAWin) {
    ASSERT_NE(toLobby(), nullptr);
    PlayScene* table = session->openTable(1);
    ASSERT_NE(table, nullptr);
    VideoPoker::GameLogic& logic = *table->getLogic();
    table->updateBet(5, "");
    // The cards dealt at the table's start come first; the chosen hand from the next deal on.
    session->press(table, "dealButton", 1.5);
    session->press(table, "drawButton", 2.0);
    MyHelpers::cancelPopupLayer();
    session->advance(0.3);
    engine::Node* panel = table->getMember("doubleParent");
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->getChildrenCount(), 3u);
    // The panel's buttons in layout order: double, half double, take the win.
    engine::Node* doubleButton = panel->getChildren().at(0);
    engine::Node* takeWinButton = panel->getChildren().at(2);
    if (logic.isDoubleOffer()) {
        session->tap(takeWinButton);
        session->advance(1.0);
    }
    MyHelpers::cancelPopupLayer();
    session->advance(0.3);

    logic.setDebugHand(HAND_FULL_HOUSE);
    session->press(table, "dealButton", 1.5);
    Poker* poker = logic.getPoker();
    for (int slot = 0; slot < Poker::kSlots; ++slot)
        if (!poker->isHeld(slot)) {
            session->tap(poker->hand[size_t(slot)]);
            session->advance(0.4);
        }
    session->press(table, "drawButton", 2.0);
    ASSERT_GT(logic.getWon(), 0);
    ASSERT_TRUE(logic.isDoubleOffer());
    MyHelpers::cancelPopupLayer();  // the congratulations
    session->advance(0.3);
    shoot("doubleup-offer");
    for (size_t i = 0; i < panel->getChildrenCount(); ++i)
        expectDrawn(panel->getChildren().at(i), "double-up button " + std::to_string(i), 0.3);

    session->tap(doubleButton);
    session->advance(1.5);
    ASSERT_TRUE(logic.isInDoubleGame());
    shoot("doubleup");
    expectDrawn(table->getMember("doubleParent"), "doubleParent", 0.05);
    expectDrawn(poker->hand[0], "the dealer's card", 0.6);
    EXPECT_TRUE(poker->hand[0]->isOpen()) << "the dealer's card is face up";
}

TEST_P(ScreensTest, PayTablePopupOfATenLineTable) {
    ASSERT_NE(toLobby(), nullptr);
    PlayScene* table = session->openTable(8);
    ASSERT_NE(table, nullptr);
    table->updateBet(3, "");
    session->press(table, "payTableButton", 0.6);
    PopupPayTable* popup = PopupPayTable::getCurrent();
    ASSERT_NE(popup, nullptr);
    shoot("paytable");
    ASSERT_FALSE(popup->getChildren().empty());
    expectDrawn(popup->getChildren().front(), "the pay table's panel", 0.3);
}

TEST_P(ScreensTest, RouletteFromTheLobby) {
    ASSERT_NE(toLobby(), nullptr);
    RouletteScene* roulette = RouletteScene::createLayer();
    ASSERT_NE(roulette, nullptr);
    MyHelpers::addPopupLayer(nullptr, roulette);
    session->advance(0.6);  // slides in; STOP is enabled
    shoot("roulette");
    expectDrawn(roulette->getWheel(), "the wheel", 0.4);
    expectDrawn(roulette->getStopButton(), "STOP", 0.3);
}

TEST_P(ScreensTest, SettingsPages) {
    AppliTopScene* lobby = toLobby();
    ASSERT_NE(lobby, nullptr);
    session->advance(0.5);
    lobby->onClickSetting(nullptr);
    session->advance(0.5);
    SettingScene* settings = SettingScene::getOpenLayer();
    ASSERT_NE(settings, nullptr);
    struct Page {
        int tab;
        const char* name;
    };
    std::set<std::vector<uint8_t>> pictures;
    for (const Page& page :
         {Page{SettingScene::TAB_OPTIONS, "settings-options"}, Page{SettingScene::TAB_DESIGN, "settings-designs"}}) {
        SCOPED_TRACE(page.name);
        settings->changeTab(page.tab);
        session->advance(0.3);
        EXPECT_EQ(settings->getCurrentTab(), page.tab);
        shoot(page.name);
        pictures.insert(shot.getPixels());
        if (page.tab == SettingScene::TAB_DESIGN) {
            ASSERT_NE(settings->getCardList(), nullptr);
            expectDrawn(settings->getCardList(), "the card designs", 0.2);
            expectDrawn(settings->getCardBackList(), "the card backs", 0.2);
        }
    }
    EXPECT_EQ(pictures.size(), 2u) << "each tab shows a page of its own";
}

TEST_P(ScreensTest, ShopFromTheLobby) {
    AppliTopScene* lobby = toLobby();
    ASSERT_NE(lobby, nullptr);
    lobby->onClickCoinShop(nullptr);
    session->advance(0.5);
    ShopScene* shop = nullptr;
    for (const auto& entry : MyHelpers::sPopups)
        if (auto* popup = dynamic_cast<ShopScene*>(entry.second)) shop = popup;
    ASSERT_NE(shop, nullptr);
    shoot("shop");
    EXPECT_EQ(shop->getListedProducts().size(), 5u);
    EXPECT_FALSE(shop->getNothingLabel()->isVisible());
    expectDrawn(shop->getPopupPanel(), "the shop's panel", 0.5);
    ASSERT_NE(shop->getProductList(), nullptr);
    expectDrawn(shop->getProductList(), "the product rows", 0.2);
}

TEST_P(ScreensTest, PauseMenuDuringARound) {
    ASSERT_NE(toLobby(), nullptr);
    PlayScene* table = dealAt(1);
    ASSERT_NE(table, nullptr);
    table->onClickPause(nullptr);
    session->advance(0.5);
    ASSERT_NE(table->getPauseMenu(), nullptr);
    shoot("pause");
    expectDrawn(table->getPauseMenu(), "the pause menu", 0.3);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScreensTest, ::testing::Values(WindowSize{320, 568}, WindowSize{640, 1136}),
                         [](const ::testing::TestParamInfo<WindowSize>& info) {
                             return "w" + std::to_string(info.param.width) + "h" + std::to_string(info.param.height);
                         });

}  // namespace
