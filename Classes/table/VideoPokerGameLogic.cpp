// VideoPoker::GameLogic: table life, the deal/draw button, holds and touches, the bet rules,
// the menu and the developer hand. Displays, the double-up game, the settlement, the saved round
// and the strategy advisor live in GameLogicDisplays.cpp, DoubleUpGame.cpp, Settlement.cpp,
// GameLogicSavedRound.cpp, GameLogicAdvisor.cpp.
#include "table/VideoPokerGameLogic.h"

#include "table/Poker.h"
#include "table/PokerAccount.h"
#include "table/PokerMoney.h"
#include "table/TCard.h"
#include "table/TableHand.h"

#include "account/GameOptions.h"
#include "account/Games.h"
#include "platform/AnalyzeService.h"
#include "platform/MyOSService.h"
#include "rules/PokerHand.h"
#include "rules/StrategyAdvisor.h"
#include "ui/PopupMenu.h"
#include "ui/ScreenFramework.h"
#include "ui/Sound.h"
#include "util/Constant.h"
#include "util/MyHelpers.h"
#include "util/MyUserDefault.h"
#include "util/StoreKeys.h"

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Control.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"

#include <algorithm>

namespace VideoPoker {

namespace {

// Runs a video poker table in which one button deals or draws, depending on whether the first hand
// card is open and roundOver is set. A round goes from dealOrDraw, which takes the stake and opens
// the cards, through changeHold to fixDraw and, after a delay, to settle. These steps share bet,
// won, jackpotPending, drawing and roundOver, and returnCoin reads the same state to decide what
// goes back to the account. setup must come before play because it creates the Poker object.
// Delayed steps and menu callbacks check the `alive` flag and do nothing once the table is gone.
constexpr int kDelayTag = 0x474C01;  // the controller's delayed steps on the screen
constexpr float kDelayedStartSeconds = 0.5f;
const char* const kTableMusic = Constant::BGM::PLAY_NORMAL;

// Menu choices the controller answers itself.
enum MenuChoice : int {
    MENU_SETTINGS = 0,
    MENU_WORLD_RANKING = 1,
    MENU_HELP_FIRST = 6,
    MENU_HELP_LAST = 8,
    MENU_DEV_ADD_COIN = 101,
    MENU_DEV_HAND = 102,
    MENU_DEV_DOUBLE_WIN = 103,
    MENU_DEV_RESET_COIN = 104,
};

// In cents, like the account's balance: 1000 is the $10 named in the toast.
constexpr int64_t kDevCoinGift = 1000;

// Five cards that make each hand id; the evaluator has the last word (checked after the deal).
HandValues sampleHand(int handId) {
    auto c = [](int no, int type) { return CardValue{no, type}; };
    const int S = SUIT_SPADES, H = SUIT_HEARTS, C = SUIT_CLUBS, D = SUIT_DIAMONDS;
    switch (handId) {
        case HAND_ROYAL_FLUSH: return {c(1, S), c(13, S), c(12, S), c(11, S), c(10, S)};
        case HAND_STRAIGHT_FLUSH: return {c(9, H), c(8, H), c(7, H), c(6, H), c(5, H)};
        case HAND_FOUR_OF_A_KIND: return {c(8, S), c(8, H), c(8, C), c(8, D), c(3, S)};
        case HAND_FOUR_ACES: return {c(1, S), c(1, H), c(1, C), c(1, D), c(3, S)};
        case HAND_FOUR_2S_3S_4S: return {c(3, S), c(3, H), c(3, C), c(3, D), c(9, S)};
        case HAND_FULL_HOUSE: return {c(8, S), c(8, H), c(8, C), c(5, D), c(5, S)};
        case HAND_FLUSH: return {c(3, H), c(5, H), c(8, H), c(11, H), c(13, H)};
        case HAND_STRAIGHT: return {c(4, S), c(5, H), c(6, D), c(7, C), c(8, S)};
        case HAND_THREE_OF_A_KIND: return {c(8, S), c(8, H), c(8, C), c(3, D), c(13, S)};
        case HAND_TWO_PAIR: return {c(8, S), c(8, H), c(5, C), c(5, D), c(13, S)};
        case HAND_HIGH_PAIR: return {c(13, S), c(13, H), c(3, C), c(6, D), c(9, S)};
        case HAND_FOUR_DEUCES: return {c(2, S), c(2, H), c(2, C), c(2, D), c(9, S)};
        // The deuce takes the place of the missing ten. The two samples below use wild cards the
        // same way: two deuces turn three eights into five of a kind, and the joker stands in for
        // the ten.
        case HAND_ROYAL_FLUSH_WITH_DEUCES: return {c(2, H), c(1, S), c(13, S), c(12, S), c(11, S)};
        case HAND_FIVE_OF_A_KIND: return {c(2, S), c(2, H), c(8, C), c(8, D), c(8, S)};
        case HAND_JOKER_ROYAL_FLUSH: return {c(RANK_JOKER, SUIT_JOKER), c(1, S), c(13, S), c(12, S), c(11, S)};
        // An id without a sample gives the empty set, which applyDebugHand recognizes by a first
        // rank of 0.
        default: return {};
    }
}

}  // namespace

GameLogic::GameLogic(GameLogicScreen* screen, int id, TableSession& tables, PokerAccount* playerAccount)
    : GameLogicBase(screen, id), session(tables), account(playerAccount ? playerAccount : PokerAccount::player()) {}

GameLogic::~GameLogic() {
    *alive = false;
    // The delayed steps belong to the screen's node, which can outlive this controller, so they
    // are stopped here; one that fires all the same finds the flag cleared and skips its work.
    if (engine::Node* node = scene ? scene->getScreenNode() : nullptr) node->stopAllActionsByTag(kDelayTag);
    stopRepeatTimer();
    poker.reset();
    // Also forgets the sheet's name, so the next table loads the sheet of whatever face design is
    // chosen by then.
    TCard::releaseCardImage();
    for (auto& chip : chipPool)
        if (chip) chip->removeFromParent();
    chipPool.clear();
    if (payTableHighlight) payTableHighlight->removeFromParent();
}

// --- helpers -----------------------------------------------------------------------------------

void GameLogic::after(float seconds, std::function<void()> fn) {
    engine::Node* node = scene ? scene->getScreenNode() : nullptr;
    if (!node) {
        // Without a node there is nothing to wait on and fn runs inside this call. Callers must
        // therefore finish their own state changes before calling after.
        fn();
        return;
    }
    // A weak pointer keeps the waiting action from prolonging the flag's life.
    std::weak_ptr<bool> live = alive;
    engine::Sequence* wait = engine::Sequence::create({
        engine::DelayTime::create(seconds),
        engine::CallFunc::create([live, fn = std::move(fn)] {
            // Two tests are needed: lock fails once the controller's members are gone, and a false
            // flag covers the time while its destructor runs.
            if (auto l = live.lock(); l && *l) fn();
        }),
    });
    wait->setTag(kDelayTag);
    node->runAction(wait);
}

engine::Node* GameLogic::getMember(const std::string& name) { return scene ? scene->getMember(name) : nullptr; }

engine::Node* GameLogic::getPlayArea() { return getMember("playArea"); }

bool GameLogic::isSmallScreen() const { return MyHelpers::isUnder4InchDevice(); }

bool GameLogic::isCurrentTable() const { return scene && scene->isCurrentScreen(); }

void GameLogic::updateBet(int perLine) {
    if (scene) scene->updateBet(perLine, std::string());
}

void GameLogic::updateOwnCoin(bool bump) {
    if (scene) scene->updateOwnCoin(bump);
}

void GameLogic::setVisible(const char* member, bool visible) {
    if (engine::Node* node = getMember(member)) node->setVisible(visible);
}

void GameLogic::setEnabled(const char* member, bool enabled) {
    // A member that is absent or is no control gives null here and is ignored, so screens may
    // leave members out.
    if (auto* control = dynamic_cast<engine::Control*>(getMember(member))) control->setEnabled(enabled);
}

bool GameLogic::isVisible(const char* member) {
    engine::Node* node = getMember(member);
    return node && node->isVisible();
}

// bet counts coins per line: 5 coins on 10 lines stake 50 times kCoinValue. Widening the first
// factor makes the whole product 64 bits wide.
int64_t GameLogic::totalBet() const { return int64_t(bet) * PokerMoney::kCoinValue * getLines(); }

int GameLogic::getLines() const { return poker ? poker->getLines() : 1; }

PokerHand* GameLogic::getPokerHand() const { return poker ? poker->getPokerHand() : nullptr; }

// --- table life --------------------------------------------------------------------------------

void GameLogic::setup() {
    // Noted before play starts, as the position to which the message belongs.
    if (engine::Node* message = getMember("resultMessage")) resultMessageHome = message->getPosition();
    poker = std::make_unique<Poker>(gameId, this, account);
    if (auto* title = dynamic_cast<engine::Sprite*>(getMember("title"))) {
        const std::string frame = Games::getTitleFileName(gameId);
        // When the game has no title frame, the title keeps the picture it came with.
        if (engine::SpriteFrameCache::getInstance()->findSpriteFrame(frame)) title->setSpriteFrame(frame);
    }
    poker->setup();
    // A single line leaves the pay table on view; with more lines a button takes its place.
    const bool single = getLines() == 1;
    setVisible("payTableBack", single);
    setVisible("payTableLine", single);
    setVisible("payTableButton", !single);
    applyPayTable();
    applyProgressiveJackpot(0);
    applyProgressiveJackpot();
    updateDealButton();
    if (GameOptions::getInstance()->advisor) prepareAdvisor();
}

void GameLogic::start() {
    GameLogicBase::start();
    // Does the timer's work now instead of waiting for the first tick. It follows the base start
    // because onRepeatTimer does nothing while `started` is false.
    onRepeatTimer(0);
    const bool firstRun = scene && scene->isFirstRunFlow();
    // The first-run flow and a table without a deck do not count as plays.
    if (!firstRun && poker && !poker->deck.empty()) {
        MyUserDefault* store = MyUserDefault::getInstance();
        const std::string key = StoreKeys::GAME_PLAY_COUNT(gameId);
        store->setIntegerForKey(key, store->getIntegerForKey(key, 0) + 1);
    }
    auto begin = [this] {
        Sound::getInstance()->stopAllSE();
        Sound::getInstance()->playSE(Constant::SE::PLAY_START);
        // Music and the first deal wait until the start sound has had its time; music that is
        // already playing is not restarted.
        after(Constant::SE::PLAY_START_SEC, [this] {
            if (!Sound::getInstance()->isBGMPlaying()) Sound::getInstance()->playBGM(kTableMusic);
            if (poker) poker->startGame();
        });
    };
    if (scene && scene->isDelayedStart())
        after(kDelayedStartSeconds, begin);
    else
        begin();
    AnalyzeService::addEventPlayGame(gameId, 0, 0);
}

void GameLogic::pause() {
    if (paused) return;
    GameLogicBase::pause();
    Sound::getInstance()->stopBGM();
}

void GameLogic::resume() {
    // Must be read before the base call, which ends the pause. Without it, a resume with no pause
    // before it would start the music again.
    const bool wasPaused = paused;
    GameLogicBase::resume();
    if (wasPaused && started) Sound::getInstance()->playBGM(kTableMusic);
}

void GameLogic::onRepeatTimer(float) {
    if (started && account) account->checkCoinRecovery();
}

bool GameLogic::isCanceledGame() { return !poker || poker->deck.empty(); }

std::string GameLogic::getHighScoreKey() { return "Tessaly_" + std::to_string(gameId); }

void GameLogic::toScreenPauseMode(bool on) {
    if (engine::Node* area = getPlayArea()) area->setVisible(!on);
}

void GameLogic::changedOptions(int what) {
    if (!poker) return;
    // 0 stands for the face design, 1 for the back and 2 for the background; other values change
    // nothing.
    if (what == 2) {
        if (scene) scene->updateBackground();
        return;
    }
    // The new sheet must be loaded before the cards are refreshed, because updateTexture looks its
    // frames up by name.
    if (what == 0) TCard::changeCardImage();
    if (what != 0 && what != 1) return;
    // A face change redraws every card; a back change only shows on the face-down ones.
    auto refresh = [what](TCard* card) {
        if (what == 0 || card->isClose()) card->updateTexture();
    };
    for (TCard* card : poker->deck) refresh(card);
    for (auto& line : poker->lineDecks)
        for (TCard* card : line) refresh(card);
}

// --- the round ---------------------------------------------------------------------------------

bool GameLogic::isBusy() const { return poker && poker->isBusy(); }

bool GameLogic::canChangeBet() const {
    if (!poker || poker->hand.empty()) return true;
    // The bet is locked from the moment the first card opens until the round is over. Face-down
    // cards have not been charged yet, so it may still change then.
    return !(poker->hand.front()->isOpen() && !roundOver);
}

bool GameLogic::isBettingCoin() const {
    // A pending win is at stake in every state (the double-up deal shows face-down cards).
    if (won > 0 || jackpotPending > 0) return true;
    // Cards dealt face down at setup carry no stake until dealOrDraw opens them.
    if (!poker || poker->hand.empty() || poker->hand.front()->isClose()) return false;
    return !roundOver;
}

int64_t GameLogic::drawnPayout() const {
    PokerHand* evaluator = getPokerHand();
    if (!poker || !evaluator) return 0;
    auto pays = [&](const std::vector<TCard*>& cards) -> int64_t {
        // A line that is not complete pays nothing, and leaving here avoids checkPokerHand's log
        // entry.
        if (cards.size() < static_cast<size_t>(Poker::kSlots)) return 0;
        const int handId = checkPokerHand(*evaluator, cards).handId;
        return handId > 0 ? int64_t(evaluator->getPokerHandCoin(handId, bet)) * PokerMoney::kCoinValue : 0;
    };
    int64_t total = pays(poker->hand);
    // Each line is judged and paid on its own: a hand paying 10 coins with lines paying 0 and 5
    // gives 15 times kCoinValue.
    for (const auto& line : poker->lineHands) total += pays(line);
    return total;
}

int64_t GameLogic::returnCoin() {
    int64_t amount = 0;
    if (pickedSlot >= 0) {
        // Left between the duel's pick and its result: the picked card is on view, so the duel
        // counts as it falls.
        won = wonAfterPick();
        // Cleared so that a later call does not count the same pick twice.
        pickedSlot = -1;
    }
    // The pending win, and the royal of a jackpot claim still out (a new round may have been
    // dealt meanwhile: its stake comes back as well).
    amount = won + jackpotPending;
    // Both amounts are cleared before isBettingCoin is asked below, since it reports a stake while
    // either is set. A finished round with a win of 500 and a stake of 125 returns 500; with `won`
    // still set it would return 625.
    won = 0;
    jackpotPending = 0;
    if (isDrawPending()) {
        // Left between the draw and its settlement: the drawn cards are on view, so they are
        // paid as they stand; giving the stake back would refund a drawn losing round.
        amount += drawnPayout();
        roundOver = true;  // the settlement still to come has nothing to pay
    } else if (isBettingCoin()) {
        // Added before bet is cleared, because totalBet is computed from it.
        amount += totalBet();
        bet = 0;
        roundOver = true;  // the stake is back: a late settlement has nothing to pay
    }
    if (amount > 0 && account) account->addCoin(nullptr, amount);
    return amount;
}

void GameLogic::updateDealButton() { setEnabled("dealButton", bet > 0); }

void GameLogic::toDraw(bool on) {
    setVisible("drawButton", on);
    // In the double-up game the deal button stays hidden as well. changeHold relies on this and
    // reads two hidden buttons as a double-up pick.
    setVisible("dealButton", !on && !isVisible("doubleParent"));
    setEnabled("betMaxButton", !on);
    setEnabled("betOneButton", !on);
}

void GameLogic::dealOrDraw() {
    // `drawing` refuses a second press while the draw waits for its settlement.
    if (drawing || !poker || poker->hand.empty()) return;
    won = 0;
    TCard* first = poker->hand.front();
    if (first->isOpen() && !roundOver) {
        fixDraw();
        return;
    }
    // No deal without a stake: a bet of 0 would start a round that charges nothing.
    const bool affordable = bet > 0 && scene && scene->updateBet(bet, std::string());
    if (!affordable) {
        popupCoinShortage(true);
        return;
    }
    if (GameOptions::getInstance()->advisor) prepareAdvisor();
    if (first->isOpen()) {
        // Reached only once the stake is accepted; a refused deal leaves roundOver set and the
        // finished cards on view.
        roundOver = false;
        poker->dealCard(true);
        toDraw(true);
        // The chosen hand serves one deal and is then forgotten. It applies only to a fresh deal,
        // so it stays waiting when the face-down setup cards are opened.
        if (debugHand != HAND_NONE) {
            applyDebugHand(debugHand);
            debugHand = HAND_NONE;
        }
    } else {
        // The face-down cards dealt at setup are charged and opened without a new shuffle.
        roundOver = false;
        toDraw(true);
        poker->openCard();
    }
}

void GameLogic::fixDraw() {
    // Set before anything else: from here on dealOrDraw and changeHold turn input away.
    drawing = true;
    Sound::getInstance()->playSE(Constant::SE::SE_PENDING);
    Sound::getInstance()->playSE(Constant::SE::SE_STOCK_OPEN);
    // Has to run while the dealt cards and their holds still stand, since the draw on the next
    // line replaces the cards that are not held.
    judgeHold();
    poker->fixDraw();
    after(kSettleDelay, [this] {
        settle();
        showHoldReport();
    });
}

void GameLogic::changeHold(engine::Node* holdButton) {
    // Button tags count from 1, so tag 1 is slot 0. A tag of 0 gives -1, which the range check
    // refuses.
    if (holdButton) changeHold(holdButton->getTag() - 1);
}

void GameLogic::changeHold(int slot) {
    if (!poker || slot < 0 || slot >= Poker::kSlots) return;
    if (!isVisible("dealButton") && !isVisible("drawButton")) {
        fixDouble(slot);
        return;
    }
    // While the draw resolves the drawn cards are on view: a hold then would change the lines.
    if (roundOver || drawing) return;
    if (poker->hand.empty() || poker->hand.front()->isClose()) {
        Sound::getInstance()->playSE(Constant::SE::SE_BEEP);
        return;
    }
    Sound::getInstance()->playSE(Constant::SE::SE_HOLD);
    if (poker->isLineSlotBusy(slot)) return;
    poker->toggleHold(slot);
}

void GameLogic::onTouchDown(const engine::Vec2& location) {
    if (!started || !poker) return;
    engine::Node* area = getPlayArea();
    // Cards compare touches with their bounding box in the play area's coordinates, so the screen
    // location is converted first.
    const engine::Vec2 point = area ? area->convertToNodeSpace(location) : location;
    TCard* card = poker->findTapCard(point);
    // A card that is still moving or flipping ignores the touch.
    if (!card || card->getNumberOfRunningActions() > 0) return;
    const auto at = std::find(poker->hand.begin(), poker->hand.end(), card);
    // The card's position in the hand is its slot; a tapped card that is not part of the hand does
    // nothing.
    if (at != poker->hand.end()) changeHold(static_cast<int>(at - poker->hand.begin()));
}

void GameLogic::applyDebugHand(int handId) {
    const HandValues wanted = sampleHand(handId);
    if (!poker || wanted[0].no == 0 || poker->hand.size() < static_cast<size_t>(Poker::kSlots)) return;
    for (int slot = 0; slot < Poker::kSlots; ++slot) {
        const CardValue& value = wanted[static_cast<size_t>(slot)];
        TCard* owner = poker->findCard(poker->deck, value.no, value.type, false);
        if (!owner) {
            engine::logTagged("GameLogic", "debug hand %d: no %d/%d in this deck", handId, value.no, value.type);
            // Slots already exchanged keep their new cards, so the hand can end up partly
            // replaced, for instance up to a joker the deck does not have.
            return;
        }
        // Swapping with the card that owns the value keeps each card in the deck once. If slot 0
        // wants the ace now in slot 3, slot 3 receives slot 0's old card, and the next search sees
        // the deck as changed.
        poker->hand[static_cast<size_t>(slot)]->exchange(owner);
    }
    PokerHand* evaluator = getPokerHand();
    const int made = evaluator->checkPokerHand(wanted);
    if (made != handId) engine::logTagged("GameLogic", "debug hand %d makes %d on this table", handId, made);
}

// --- menu --------------------------------------------------------------------------------------

void GameLogic::onMenu() {
    if (!scene) return;
    std::weak_ptr<bool> live = alive;
    scene->openMenu([this, live](int choice) {
        auto l = live.lock();
        // true tells the menu that the choice has been dealt with; false, as in onMenuChoice's
        // default case, passes it on to the shared menu.
        if (!l || !*l) return true;  // the table is gone: nothing more to do
        return onMenuChoice(choice);
    });
}

bool GameLogic::onMenuChoice(int choice) {
    switch (choice) {
        case MENU_SETTINGS:
            if (scene) scene->settingPopup();
            return true;
        case MENU_WORLD_RANKING: {
            const int board = Constant::RANKING::getLeaderBoardId(0, 0, 0);
            if (GameOptions::getInstance()->ranking && session.rankingDue && scene) {
                // Cleared before the request goes out, so opening the ranking again does not send
                // the same balance twice.
                session.rankingDue = false;
                std::function<void()> stopLoading = scene->showLoading();
                // The balance is in cents and is sent in whole dollars: 12345 becomes 123. The
                // callback holds no pointer to this table, so it can finish after the table has
                // closed.
                scene->registRanking(board, account->getCoin() / 100, [stopLoading, board](int, int) {
                    if (stopLoading) stopLoading();
                    MyOSService::showWorldRanking(board, 0);
                });
            } else {
                MyOSService::showWorldRanking(board, 0);
            }
            return true;
        }
        case MENU_DEV_ADD_COIN: {
            std::weak_ptr<bool> live = alive;
            account->addCoin(
                [this, live](bool) {
                    if (auto l = live.lock(); l && *l) updateOwnCoin(false);
                },
                kDevCoinGift);
            if (scene) MyHelpers::toast(scene->getScreenNode(), "$10付与しました。", 2.0f);
            return true;
        }
        case MENU_DEV_HAND: {
            PokerHand* evaluator = getPokerHand();
            PopupMenu* list = evaluator ? PopupMenu::createPopup() : nullptr;
            if (!list || !scene) return true;
            const std::vector<int> hands = evaluator->getPokerHandList();
            std::vector<std::string> names;
            for (int h : hands) names.push_back(evaluator->getPokerHandName(h));
            list->setItems(names);
            std::weak_ptr<bool> live = alive;
            // The ids are copied into the callback because the local list is gone by the time a
            // row is tapped. Row n of the names matches hands[n], and a row outside the list
            // changes nothing.
            list->show(scene->getScreenNode(), [this, live, hands](long row) {
                auto l = live.lock();
                if (l && *l && row >= 0 && static_cast<size_t>(row) < hands.size())
                    debugHand = hands[static_cast<size_t>(row)];
            });
            return true;
        }
        case MENU_DEV_DOUBLE_WIN: forceDoubleWin = true; return true;
        case MENU_DEV_RESET_COIN:
            account->resetCoin();
            updateOwnCoin(false);
            return true;
        default:
            // The help entries only note that the player is to come back to this table; the false
            // below still lets the shared menu open them.
            if (choice >= MENU_HELP_FIRST && choice <= MENU_HELP_LAST && scene) scene->setReturnToTable();
            // Help, information and the other entries are the shared menu's own.
            return false;
    }
}

}  // namespace VideoPoker
