// Test support for the table controller: a play screen double holding every layout member the
// controller reaches by name (buttons as controls, displays as nodes), with the screen's bet
// rules; a store of the test's own; an audio recorder; and a fixture that opens a table, plays a
// round with chosen cards and reads the results.
#pragma once

#include "PokerTestSupport.h"

#include "rules/PokerHand.h"
#include "table/GameLogicBase.h"
#include "table/VideoPokerGameLogic.h"

#include "ui/ScreenFramework.h"
#include "ui/Sound.h"
#include "util/Constant.h"
#include "util/MyUserDefault.h"
#include "util/StoreKeys.h"

#include "engine/AudioEngine.h"
#include "engine/Control.h"
#include "engine/ControlButton.h"
#include "engine/Layer.h"
#include "engine/RecordingAudioBackend.h"
#include "engine/UserDefault.h"

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace poker_test {

// The play screen as the controller sees it.
class TestScreen : public GameLogicScreen {
public:
    struct Ranking {
        int kind;
        int64_t score;
    };

    TestScreen(engine::Node* parent, RecordingAccount* playerAccount) : account(playerAccount) {
        layer = engine::Layer::create();
        parent->addChild(layer);
        area = add("playArea", engine::Node::create(), engine::Vec2(0, 20));
        area->setContentSize(engine::Size(320, 400));
        for (int i = 1; i <= 5; ++i) {
            engine::Node* hold = add("holdButton" + std::to_string(i), engine::ControlButton::create(),
                                     engine::Vec2(40.0f + 60 * (i - 1), 40));
            hold->setTag(i);
        }
        for (const char* name : {"dealButton", "drawButton", "betMaxButton", "betOneButton", "payTableButton"})
            add(name, engine::ControlButton::create(), engine::Vec2(100, 10));
        members["drawButton"]->setVisible(false);
        engine::Node* back = add("resultBack", engine::Sprite::create(), engine::Vec2(160, 300));
        back->setContentSize(engine::Size(200, 60));
        back->setVisible(false);
        engine::Node* message = engine::Sprite::create();
        message->setPosition(100, 40);
        back->addChild(message);
        members["resultMessage"] = message;
        for (const char* name : {"betMark", "betCoinMark", "title", "jackpotBack"})
            add(name, engine::Sprite::create(), engine::Vec2(250, 440));
        for (const char* name : {"jackpotParent", "gotDollarParent", "ownCoinParent", "betParent", "payTableLine"})
            add(name, engine::Node::create(), engine::Vec2(60, 440));
        add("payTableBack", engine::Node::create(), engine::Vec2(0, 300))->setContentSize(engine::Size(320, 200));
        // The double-up panel: its pictures and its three buttons.
        engine::Node* panel = add("doubleParent", engine::Node::create(), engine::Vec2(160, 200));
        panel->addChild(engine::Sprite::create());
        for (int tag : {1, 2, 3}) {
            engine::ControlButton* button = engine::ControlButton::create();
            button->setTag(tag);
            panel->addChild(button);
        }
        panel->setVisible(false);
    }

    engine::Node* getScreenNode() override { return layer; }
    engine::Node* getMember(const std::string& name) override {
        auto it = members.find(name);
        return it == members.end() ? nullptr : it->second;
    }
    bool isCurrentScreen() const override { return current; }
    int getCanBet(int perLine) override {
        const int lines = logic ? logic->getLines() : 1;
        const int64_t coins = account->balance / 100;
        return static_cast<int>(std::min<int64_t>(coins, int64_t(perLine) * lines) / lines);
    }
    bool updateBet(int perLine, const std::string&) override {
        if (logic) {
            logic->setBet(perLine);
            logic->updateDealButton();
            logic->applyPayTable();
        }
        return getCanBet(perLine) >= perLine;
    }
    void updateBetString(const std::string& text) override { betTexts.push_back(text); }
    void updateOwnCoin(bool bump) override {
        balanceRefreshes.push_back(bump);
        if (bump && logic) logic->fixDollarAnime();
    }
    void registRanking(int kind, int64_t score, RankingDone done) override {
        rankings.push_back({kind, score});
        if (done) done(0, 0);
    }
    void settingPopup() override { ++settingPopups; }
    void updateBackground() override { ++backgroundUpdates; }
    void setReturnToTable() override { returnToTable = true; }
    void showCongrats(int64_t amount, const std::string& handPicture, std::function<void(int)> choice) override {
        congrats.push_back({amount, handPicture});
        shareChoice = std::move(choice);
    }
    void showCoinShortage(bool withMessage) override { shortages.push_back(withMessage); }
    void openMenu(std::function<bool(int)> handler) override { menuHandler = std::move(handler); }
    std::function<void()> showLoading() override {
        ++loadingShown;
        return [this] { ++loadingStopped; };
    }

    bool visible(const std::string& name) { return getMember(name) && getMember(name)->isVisible(); }
    bool enabled(const std::string& name) {
        auto* control = dynamic_cast<engine::Control*>(getMember(name));
        return control && control->isEnabled();
    }

    RecordingAccount* account = nullptr;
    VideoPoker::GameLogic* logic = nullptr;
    engine::Layer* layer = nullptr;
    engine::Node* area = nullptr;
    std::map<std::string, engine::Node*> members;
    bool current = true;
    std::vector<std::string> betTexts;
    std::vector<bool> balanceRefreshes;
    std::vector<Ranking> rankings;
    int settingPopups = 0;
    int backgroundUpdates = 0;
    bool returnToTable = false;
    // The table's popups as asked: congratulations (amount, picture), shortages (with message).
    std::vector<std::pair<int64_t, std::string>> congrats;
    std::function<void(int)> shareChoice;
    std::vector<bool> shortages;
    std::function<bool(int)> menuHandler;
    int loadingShown = 0;
    int loadingStopped = 0;

private:
    engine::Node* add(const std::string& name, engine::Node* node, const engine::Vec2& at) {
        node->setPosition(at);
        layer->addChild(node);
        members[name] = node;
        return node;
    }
};

// The play sheet with the frames of the controller's displays as well.
inline std::vector<std::string> tableFrameNames() {
    std::vector<std::string> names = playFrameNames();
    for (const char* stem : {"royalflush", "straightflush", "fourofakind", "fourfiveskings", "fouraces", "four2s3s4s",
                             "fullhouse", "flush", "straight", "threeofakind", "twopair", "jacksorbetter", "fourdeuces",
                             "royalflushwithdeuces", "fiveofakind", "kingsorbetter", "jokerroyalflush", "jackpot"})
        names.push_back(std::string("paytable_text_") + stem);
    for (const char* format : {"text_lp", "text_l", "common_text"}) {
        for (int d = 0; d <= 9; ++d) names.push_back(format + std::to_string(d));
        for (const char* sign : {"plus", "dol", "comma", "period", "up", "down"})
            names.push_back(std::string(format) + sign);
    }
    for (const char* name :
         {"effect_textup", "effect_textdown", "9patch_white", "coin_text_bet", "coin_text_win", "effect_bg_white",
          "effect_bg_push", "effect_bg_youlose", "effect_text_youwin", "effect_text_push", "effect_text_youlose"})
        names.push_back(name);
    return names;
}

// Cards by rank and suit, for arranged hands.
constexpr int S = SUIT_SPADES, H = SUIT_HEARTS, C = SUIT_CLUBS, D = SUIT_DIAMONDS;

// A table on the manual clock with its own store, a recording account and the screen double.
class GameLogicFixture : public PokerCardFixture {
protected:
    void SetUp() override {
        PokerCardFixture::SetUp();
        writeSheet(dir.path(), "p03_Play", tableFrameNames());
        engine::UserDefault::setStorePath(dir.path() + "store.sqlite");
        MyUserDefault::getInstance()->setBackupNotice([] {});
        auto recorder = std::make_unique<engine::RecordingAudioBackend>();
        audio = recorder.get();
        engine::AudioEngine::getInstance()->setBackend(std::move(recorder));
        MyHelpers::cancelPopupLayer();
        tables = TableSession();
        screen = std::make_unique<TestScreen>(scene, &account);
    }
    void TearDown() override {
        logic.reset();
        screen.reset();
        MyHelpers::cancelPopupLayer();
        engine::AudioEngine::getInstance()->setBackend(nullptr);
        MyUserDefault::getInstance()->setBackupNotice(nullptr);
        engine::UserDefault::setStorePath("");
        PokerCardFixture::TearDown();
    }

    // A table of `gameId` after setup and start, with `bet` coins per line.
    VideoPoker::GameLogic& open(int gameId, int bet = 1, uint32_t seed = 7) {
        engine::RandomHelper::seed(seed);
        logic = std::make_unique<VideoPoker::GameLogic>(screen.get(), gameId, tables, &account);
        screen->logic = logic.get();
        logic->setup();
        logic->start();
        screen->updateBet(bet, "");
        step(120);  // the start sound and the engine's start
        return *logic;
    }
    Poker& poker() { return *logic->getPoker(); }
    std::vector<TCard*>& hand() { return poker().hand; }

    // Deals (charging the bet) and makes the hand show `cards` before the auto-hold looks at it.
    void deal(const std::vector<Ident>& cards) {
        logic->dealOrDraw();
        arrange(hand(), poker().deck, cards);
        step(40);  // flips and the auto-hold
    }
    // Holds exactly the slots in `held` (releasing the auto-hold's others), then draws so that
    // the free slots receive `drawn` in order, and lets the settlement run.
    void drawWith(const std::vector<int>& held, const std::vector<Ident>& drawn = {}) {
        for (int slot = 0; slot < Poker::kSlots; ++slot) {
            const bool want = std::find(held.begin(), held.end(), slot) != held.end();
            if (poker().isHeld(slot) != want) logic->changeHold(slot);
        }
        step(30);
        std::vector<TCard*> front(poker().drawPile.begin(), poker().drawPile.begin() + long(drawn.size()));
        arrange(front, poker().deck, drawn);
        logic->dealOrDraw();
        step(60);  // flips, the settlement 0.5 s later and the drawing flag 0.1 s after it
    }
    // A round whose dealt hand is kept as it is.
    void playKept(const std::vector<Ident>& cards) {
        deal(cards);
        drawWith({0, 1, 2, 3, 4});
    }
    int64_t net() const {
        int64_t sum = 0;
        for (int64_t d : account.deltas) sum += d;
        return sum;
    }
    bool played(const std::string& name) const {
        const std::string path = Sound::pathForName(name);
        for (const auto& call : audio->calls())
            if (call.op == "playEffect" && call.path == path) return true;
        return false;
    }
    static MyUserDefault* store() { return MyUserDefault::getInstance(); }

    RecordingAccount account;
    // What the tables of the test share (ranking due, hands reported, the last win).
    TableSession tables;
    std::unique_ptr<TestScreen> screen;
    std::unique_ptr<VideoPoker::GameLogic> logic;
    engine::RecordingAudioBackend* audio = nullptr;
};

}  // namespace poker_test
