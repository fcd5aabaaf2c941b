// VideoPoker::GameLogic: the double-up game. The pending win is risked (whole or half) in a duel
// of the dealer's open card against the card the player picks among four; ace high, suits and
// the joker take no part.
#include "table/VideoPokerGameLogic.h"

#include "table/Poker.h"
#include "table/PokerAccount.h"
#include "table/PokerMoney.h"
#include "table/TCard.h"

#include "ui/Sound.h"
#include "util/Constant.h"
#include "util/MyHelpers.h"

#include "engine/Control.h"
#include "engine/Node.h"
#include "ui/MyHelpersSprite.h"

namespace VideoPoker {

namespace {

const char* const kAmountFormat = "effect_text%d";
constexpr int kAmountSprites = 23;

// Duel order: 2 lowest, ace highest.
int duelRank(const TCard* card) { return card->no == RANK_ACE ? 14 : card->no; }

}  // namespace

void GameLogic::doublePlay(bool offer, bool inGame) {
    doubleOffer = offer && !inGame;
    doubleInGame = inGame;
    setVisible("dealButton", !offer);
    setVisible("betMaxButton", !offer);
    setVisible("betOneButton", !offer);
    engine::Node* panel = getMember("doubleParent");
    if (panel) {
        panel->setVisible(offer || inGame);
        // The panel's pictures and buttons rest while a duel is on.
        for (engine::Node* child : panel->getChildren()) {
            if (auto* button = dynamic_cast<engine::Control*>(child))
                button->setEnabled(!inGame);
            else
                child->setVisible(!inGame);
        }
    }
    if (inGame) congratsShown = false;
}

void GameLogic::dealDouble() {
    doublePlay(false, true);
    if (poker) poker->dealDouble();
}

void GameLogic::onDouble(bool half) {
    if (!poker || won <= 0 || !doubleOffer) return;
    dealDouble();
    if (half) {
        // One half is banked at once and the other risked; an odd cent is lost.
        won /= 2;
        std::weak_ptr<bool> live = alive;
        account->addCoin(
            [this, live](bool) {
                if (auto l = live.lock(); l && *l) updateOwnCoin(true);
            },
            won);
        if (engine::Node* parent = getMember("gotDollarParent")) {
            MyHelpers::applyNumberAndInitCenter(parent, engine::Vec2::ZERO, kAmountSprites, gotDollarSprites,
                                                "+$" + getDollarString(won), kAmountFormat);
            MyHelpers::applyCenterToRight(gotDollarSprites);
        }
    }
    setVisible("dealButton", false);
    setVisible("betOneButton", false);
    setVisible("betMaxButton", false);
}

void GameLogic::fixDouble(int slot) {
    if (!poker || !doubleInGame || slot <= 0 || slot >= Poker::kSlots) return;
    if (poker->hand.size() < static_cast<size_t>(Poker::kSlots) || poker->hand[1]->isOpen()) return;
    Sound::getInstance()->playSE(Constant::SE::SE_STOCK_OPEN);
    for (int s = 1; s < Poker::kSlots; ++s) {
        TCard* card = poker->hand[static_cast<size_t>(s)];
        card->toOpenAnime();
        if (s != slot) card->setColor(Poker::kGrey);
    }
    pickedSlot = slot;
    after(kDuelDelay, [this, slot] { resolveDouble(slot); });
}

int64_t GameLogic::wonAfterPick() const {
    if (!poker || pickedSlot <= 0 || pickedSlot >= static_cast<int>(poker->hand.size())) return won;
    const int dealer = duelRank(poker->hand[0]);
    const int picked = duelRank(poker->hand[static_cast<size_t>(pickedSlot)]);
    if (dealer == picked && !forceDoubleWin) return won;
    if ((dealer < picked && won > 0) || forceDoubleWin) return won * 2;
    return 0;
}

void GameLogic::resolveDouble(int slot) {
    // Settled already when the table was left between the pick and its result.
    if (pickedSlot != slot) return;
    pickedSlot = -1;
    const int dealer = duelRank(poker->hand[0]);
    const int picked = duelRank(poker->hand[static_cast<size_t>(slot)]);
    if (dealer == picked && !forceDoubleWin) {
        Sound::getInstance()->playSE(Constant::SE::SE_PENDING);
        applyPokerhand("effect_text_push", HAND_NONE);
        onDoubleNo(true, slot);
        return;
    }
    if ((dealer < picked && won > 0) || forceDoubleWin) {
        Sound::getInstance()->playSE(Constant::SE::SE_HAND);
        won *= 2;
        applyPokerhand("effect_text_youwin", HAND_NONE);
        applyGotDollar(won, -1);
        poker->cardToBetAnime(poker->hand, false);
        doublePlay(true, false);
        return;
    }
    Sound::getInstance()->playSE(Constant::SE::SE_LOSE);
    won = 0;
    hideResultBack();
    toDealMode(slot);
    applyPokerhand("effect_text_youlose", HAND_NONE);
}

void GameLogic::onDoubleNo(bool, int slot) {
    // Only a win on offer (or a push in the duel) can be taken.
    if (!doubleOffer && !doubleInGame) return;
    fixGetCoin();
    toDealMode(slot);
    forceDoubleWin = false;
}

void GameLogic::toDealMode(int slot) {
    if (poker) {
        for (size_t s = 0; s < poker->hand.size(); ++s)
            if (static_cast<int>(s) != slot) poker->hand[s]->setColor(Poker::kGrey);
    }
    doublePlay(false, false);
    refreshBetDisplay();
}

}  // namespace VideoPoker
