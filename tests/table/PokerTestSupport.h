// Test support for the deal engine: the play sheet written at test time, the smallest table a
// Poker needs (a play area, the hold buttons and the displays, holds passed straight to the
// engine, everything else recorded) and an account that records the stake and the jackpot feed.
#pragma once

#include "CardTestSupport.h"

#include "table/Poker.h"
#include "table/PokerAccount.h"
#include "table/PokerTable.h"
#include "table/TCard.h"

#include "util/MyHelpers.h"

#include "engine/Node.h"
#include "engine/RandomHelper.h"
#include "engine/Sprite.h"
#include "ui/MyHelpersSprite.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace poker_test {

// Every frame of the play sheet the engine uses.
inline std::vector<std::string> playFrameNames() {
    std::vector<std::string> names = {"label_hold", "label_wild", "effect_bg_white_s", "particle_chip"};
    for (const char* stem : {"royalflush", "straightflush", "fourofakind", "fourfiveskings", "fouraces", "four2s3s4s",
                             "fullhouse", "flush", "straight", "threeofakind", "twopair", "jacksorbetter", "fourdeuces",
                             "royalflushwithdeuces", "fiveofakind", "kingsorbetter", "jokerroyalflush", "youlose"})
        names.push_back(std::string("effect_text_") + stem + "_s");
    for (int d = 0; d <= 9; ++d) names.push_back("effect_text" + std::to_string(d));
    for (const char* sign : {"plus", "dol", "comma", "period"}) names.push_back(std::string("effect_text") + sign);
    return names;
}

// The account side of a deal: every stake and jackpot feed, answered with a chosen pot.
class RecordingAccount : public PokerAccount {
public:
    struct Feed {
        int gameId;
        int64_t totalBet;
        int lines;
    };
    void addCoin(Done done, int64_t delta) override {
        deltas.push_back(delta);
        balance += delta;
        if (done) done(true);
    }
    void updateProgressiveJackpot(int gameId, int64_t totalBet, int lines, JackpotDone done) override {
        feeds.push_back({gameId, totalBet, lines});
        if (answerLater)
            pending.push_back(std::move(done));
        else if (done)
            done(true, pot);
    }

    int64_t getCoin() const override { return balance; }
    void getProgressiveJackpot(int gameId, PotDone done) override {
        potQueries.push_back(gameId);
        if (done) done(true, pot);
    }
    void useProgressiveJackpot(int gameId, PotDone done) override {
        claims.push_back(gameId);
        if (answerClaimLater)
            pendingClaims.push_back(std::move(done));
        else if (done)
            done(claimOk, claimOk ? pot : 0);
    }
    void checkCoinRecovery() override { ++recoveryChecks; }
    void uploadCoin() override { ++uploads; }
    void resetCoin() override { balance = 10000; }
    Parameters getParameters() const override { return parameters; }

    std::vector<int64_t> deltas;
    std::vector<Feed> feeds;
    int64_t balance = 100000;
    int pot = 0;
    bool answerLater = false;  // keep the jackpot answers for the test to deliver
    std::vector<JackpotDone> pending;
    std::vector<int> potQueries;
    std::vector<int> claims;
    bool claimOk = true;
    bool answerClaimLater = false;
    std::vector<PotDone> pendingClaims;
    int recoveryChecks = 0;
    int uploads = 0;
    Parameters parameters;
};

// The smallest controller: holds go straight to the engine, the rest is recorded.
class TestTable : public PokerTable {
public:
    struct Flight {
        engine::Vec2 from, to;
        bool particle;
    };

    explicit TestTable(engine::Node* parent) {
        screen = engine::Node::create();
        parent->addChild(screen);
        area = engine::Node::create();
        area->setContentSize(engine::Size(320, 400));
        area->setPosition(0, 20);  // the play area is not at the screen's origin
        screen->addChild(area);
        for (int i = 1; i <= 5; ++i)
            addMember("holdButton" + std::to_string(i), engine::Vec2(40.0f + 60 * (i - 1), 40));
        addMember("resultBack", engine::Vec2(160, 300));
        addMember("betCoinMark", engine::Vec2(250, 440));
        addMember("ownCoinParent", engine::Vec2(60, 440));
        addMember("betParent", engine::Vec2(280, 440));
    }

    engine::Node* getPlayArea() override { return area; }
    engine::Node* getMember(const std::string& name) override {
        auto it = members.find(name);
        return it == members.end() ? nullptr : it->second;
    }
    bool isSmallScreen() const override { return small; }
    int getBet() const override { return bet; }
    void updateBet(int b) override { shownBets.push_back(b); }
    void updateOwnCoin(bool bump) override { balanceRefreshes.push_back(bump); }
    void changeHold(int slot) override {
        holdCalls.push_back(slot);
        if (poker) poker->toggleHold(slot);
    }
    void applyPokerhand(const std::string& picture, int handId) override { announced.push_back({picture, handId}); }
    void applyProgressiveJackpot(int64_t amount) override { jackpotsShown.push_back(amount); }
    bool isCurrentTable() const override { return current; }
    void setNeedRegistRanking() override { ++rankingRequests; }
    float moveCoinAnime(engine::Node* layer, const engine::Vec2& from, const engine::Vec2& to, bool particle) override {
        EXPECT_EQ(layer, area);
        flights.push_back({from, to, particle});
        return 0.4f;
    }
    void receiveCoinAnime(float, engine::Node* node) override { pulsed.push_back(node); }

    engine::Node* screen = nullptr;
    engine::Node* area = nullptr;
    std::map<std::string, engine::Node*> members;
    Poker* poker = nullptr;
    bool small = false;
    int bet = 1;
    bool current = true;
    std::vector<int> shownBets;
    std::vector<bool> balanceRefreshes;
    std::vector<int> holdCalls;
    std::vector<std::pair<std::string, int>> announced;
    std::vector<int64_t> jackpotsShown;
    int rankingRequests = 0;
    std::vector<Flight> flights;
    std::vector<engine::Node*> pulsed;

private:
    void addMember(const std::string& name, const engine::Vec2& at) {
        engine::Node* node = engine::Sprite::create();
        node->setPosition(at);
        screen->addChild(node);
        members[name] = node;
    }
};

// A running scene on the manual clock, the card and play sheets, a table and its account.
class PokerFixture : public PokerCardFixture {
protected:
    void SetUp() override {
        PokerCardFixture::SetUp();
        writeSheet(dir.path(), "p03_Play", playFrameNames());
        table = std::make_unique<TestTable>(scene);
    }
    void TearDown() override {
        poker.reset();
        table.reset();
        PokerCardFixture::TearDown();
    }
    // A table of `gameId` after its setup: five face-down cards, nothing charged.
    Poker& open(int gameId, uint32_t seed = 7) {
        engine::RandomHelper::seed(seed);
        poker = std::make_unique<Poker>(gameId, table.get(), &account);
        table->poker = poker.get();
        poker->setup();
        return *poker;
    }
    // Opens the dealt hand and lets the flips and the auto-hold finish.
    void openAndSettle() {
        poker->openCard();
        step(30);
    }
    // Releases every hold (the auto-hold's too) and lets the lines turn back.
    void releaseAll() {
        for (int slot = 0; slot < Poker::kSlots; ++slot)
            if (poker->isHeld(slot)) poker->toggleHold(slot);
        step(20);
    }

    RecordingAccount account;
    std::unique_ptr<TestTable> table;
    std::unique_ptr<Poker> poker;
};

// A card's identity, for comparisons that must not depend on which object carries it.
using Ident = std::pair<int, int>;
inline Ident ident(const TCard* card) { return {card->no, card->type}; }
inline std::vector<Ident> idents(const std::vector<TCard*>& cards) {
    std::vector<Ident> out;
    for (const TCard* c : cards) out.push_back(ident(c));
    return out;
}

// Makes `cards` (a list inside `pool`) show the wanted identities, slot by slot, by exchanging
// identities inside `pool` as the engine itself does.
inline void arrange(const std::vector<TCard*>& cards, std::vector<TCard*>& pool, const std::vector<Ident>& wanted) {
    for (size_t i = 0; i < wanted.size() && i < cards.size(); ++i) {
        TCard* owner = nullptr;
        for (TCard* c : pool)
            if (c->no == wanted[i].first && c->type == wanted[i].second) owner = c;
        ASSERT_NE(owner, nullptr) << wanted[i].first << "/" << wanted[i].second;
        cards[i]->exchange(owner);
    }
}

// The characters shown by digit sprites of the "effect_text%d" frames, left to right.
inline std::string shownText(const std::vector<engine::Sprite*>& sprites) {
    static const std::string kChars = "0123456789+$,.";
    std::string text;
    for (engine::Sprite* s : sprites) {
        if (!s || !s->isVisible()) continue;
        char shown = '?';
        for (char c : kChars) {
            engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->findSpriteFrame(
                MyHelpers::getNumberFrameName(c, "effect_text%d"));
            if (frame && s->isFrameDisplayed(frame)) shown = c;
        }
        text += shown;
    }
    return text;
}

}  // namespace poker_test
