// VideoPoker::GameLogic: the controller of one poker table. The play screen creates it when the
// table opens, forwards every button and touch to it and destroys it when the table closes. It
// owns the table's Poker engine, keeps the bet and the pending win (`won`, cents, not yet in the
// balance), runs the round from deal to settlement, the double-up game after a win, the on-screen
// pay table and the hand announcement, and moves every coin through the player's account.
//
// Layout members are reached by name through the screen ("dealButton", "drawButton",
// "betMaxButton", "betOneButton", "payTableButton", "holdButton1".."holdButton5", "resultBack",
// "resultMessage", "betMark", "betCoinMark", "doubleParent", "title", "jackpotBack",
// "jackpotParent", "gotDollarParent", "ownCoinParent", "betParent", "payTableBack",
// "payTableLine", "playArea"); a missing member is skipped. Frame thread only.
#pragma once

#include "table/GameLogicBase.h"
#include "table/PokerTable.h"
#include "table/TableSession.h"

#include "engine/Ref.h"

#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Node;
class Sprite;
}  // namespace engine
class Poker;
class PokerAccount;
class PokerHand;
class StrategyAdvisor;
struct RoundPayout;

namespace VideoPoker {

class GameLogic : public GameLogicBase, public PokerTable {
public:
    static constexpr int kMaxBet = 5;
    static constexpr float kSettleDelay = 0.5f;   // from the draw to the settlement
    static constexpr float kDrawingClear = 0.1f;  // from the settlement to the next deal
    static constexpr float kDuelDelay = 0.4f;     // from the pick to the duel's result
    static constexpr float kCoinFlight = 0.4f;
    static constexpr double kCoinSoundGap = 0.11;  // the chip sound plays at most this often
    static constexpr int kJackpotChips = 10;

    // `session` is what the tables of the process share (it must outlive the controller);
    // `account` defaults to the player's account (tests give their own).
    GameLogic(GameLogicScreen* scene, int gameId, TableSession& session, PokerAccount* account = nullptr);
    ~GameLogic() override;

    // --- table life ------------------------------------------------------------------------
    // The engine and its five face-down cards, the title, the pay table, the jackpot display.
    void setup() override;
    // Counts the table's play, the start sound, then the music and the engine's start.
    void start() override;
    void pause() override;
    void resume() override;
    // Checks the coin recovery while the table has started.
    void onRepeatTimer(float dt) override;
    // A tap on a card of the hand holds it (or picks it in the double-up game).
    void onTouchDown(const engine::Vec2& location) override;
    // Asks the screen for the shared menu "OtherMenu.ccbi" with onMenuChoice as its handler.
    void onMenu() override;
    // The menu's choices the table answers itself: 0 settings, 1 world ranking, and the
    // developer entries 101 (+1000 cents), 102 (the next deal's hand), 103 (the next duels are
    // won), 104 (balance reset). For 6-8 (help and information) the screens are asked to come
    // back to a table; those and the others are left to the menu's shared handling (answers
    // false).
    bool onMenuChoice(int choice);
    bool isCanceledGame() override;
    void changedOptions(int what) override;
    std::string getHighScoreKey() override;
    void toScreenPauseMode(bool on) override;

    // --- the round -------------------------------------------------------------------------
    // The deal/draw button.
    void dealOrDraw();
    // A hold button (tag = slot + 1): holds or releases the slot, or picks a card in the
    // double-up game.
    void changeHold(engine::Node* holdButton);
    // True while any card of the hand or of an extra line animates: deal, draw and hold wait.
    bool isBusy() const;
    // False between the deal and the settlement.
    bool canChangeBet() const;
    // Whether coins are at stake: between deal and settlement, or while a win is pending.
    bool isBettingCoin() const;
    // Leaving the table: credits the pending win, or the stake of a round not yet drawn.
    // Answers the cents credited.
    int64_t returnCoin();
    // The deal button is enabled exactly when the bet is above 0.
    void updateDealButton();
    // On: the draw button shows; off: the deal button (unless the double-up panel shows) and
    // the bet buttons are enabled.
    void toDraw(bool on);
    void setBet(int perLine) { bet = perLine; }
    int getLines() const;
    PokerHand* getPokerHand() const;
    Poker* getPoker() const { return poker.get(); }
    const TableSession& getSession() const { return session; }
    int64_t getWon() const { return won; }
    bool isRoundOver() const { return roundOver; }
    bool isDrawing() const { return drawing; }
    // The handled-win flag: the win was already handled by a jackpot or congratulation popup.
    bool isCongratsShown() const { return congratsShown; }
    void setCongratsShown(bool shown) { congratsShown = shown; }
    // Developer switches: the next deal makes hand `handId`; the next duels are won.
    void setDebugHand(int handId) { debugHand = handId; }
    int getDebugHand() const { return debugHand; }
    void setForceDoubleWin(bool on) { forceDoubleWin = on; }

    // --- displays --------------------------------------------------------------------------
    // The on-screen pay table of single-line tables, rebuilt for the current bet.
    void applyPayTable();
    void highlightPaytableHand(int handId);
    // The row pictures of the on-screen pay table, in hand-list order, and its highlight box.
    const std::vector<engine::Node*>& getPayTableRows() const { return payTableRows; }
    engine::Node* getPayTableHighlight() const { return payTableHighlight.get(); }
    // The hand announcement; "" means the evaluator's picture of `handId`.
    void applyPokerhand(const std::string& picture, int handId) override;
    void hideResultBack();
    // The bet display shows the bet again (bet x lines coins).
    void refreshBetDisplay();
    // The picture the announcement shows now ("" before any).
    const std::string& getAnnouncedPicture() const { return announcedPicture; }
    // Flies a chip (0.4 s jump) in `layer` from `from` to `to`; the chip returns to the pool.
    float moveCoinAnime(engine::Node* layer, const engine::Vec2& from, const engine::Vec2& to, bool particle) override;
    // Pulses `node` once after `delay` unless it animates already.
    void receiveCoinAnime(float delay, engine::Node* node) override;
    // Pulses every digit sprite unless the first one animates already.
    void numSpritesAnime(const std::vector<engine::Sprite*>& sprites);
    size_t getChipPoolSize() const { return chipPool.size(); }

    // --- double-up -------------------------------------------------------------------------
    // Shows the offer (offer), the game (inGame), or neither.
    void doublePlay(bool offer, bool inGame);
    // Starts the duel; `half` banks half of the win first and risks the other half.
    void onDouble(bool half);
    void dealDouble();
    // The pick of slot 1..4.
    void fixDouble(int slot);
    // Takes the win: credits it and returns to the deal.
    void onDoubleNo(bool flag, int slot);
    // Greys every card of the hand but `slot` (all for -1) and shows the deal button again.
    void toDealMode(int slot);
    // Whether the double-up panel shows the offer or the game.
    bool isDoubleOffer() const { return doubleOffer; }
    bool isInDoubleGame() const { return doubleInGame; }

    // --- settlement ------------------------------------------------------------------------
    // Books, evaluates and pays the drawn round (0.5 s after the draw): its RoundPayout is
    // worked out first, then booked (records, achievements) and shown.
    void settle();
    // Credits `won` and books it.
    void fixGetCoin();
    // The win displays: the got-dollar amount (`lineAmount`, or `win` for -1), the bet display,
    // the floating text.
    void applyGotDollar(int64_t win, int64_t lineAmount);
    static std::string getDollarString(int64_t cents);
    // Chips fly from the bet mark to the balance when the balance display bumps.
    void fixDollarAnime();
    // Shows a jackpot amount (cents) with the royal flush's pay at 5 coins added.
    void applyProgressiveJackpot(int64_t amount) override;
    // Asks the server for the jackpot, shows it, and asks again every "jackpot.updateSec".
    void applyProgressiveJackpot();
    // The world-ranking registration after a credit of `win` cents.
    void registRanking(int64_t win);
    // The screen's congratulation popup for amount (cents) or, with a hand id, the hand's
    // picture; its share choices come back to shareOnPlay.
    void popupCongrats(int64_t amount, int handId);
    // The screen's coin-shortage popup (shop and video choices), with its message or without.
    void popupCoinShortage(bool withMessage);
    // Shares the balance and the last winning hand: 0..2 a network post with a screenshot, 3 a
    // mail, 4 the review prompt.
    void shareOnPlay(int choice);

    // --- saved round -----------------------------------------------------------------------
    // Going to the background: "play.gotCent" = won; "play.betCent" = the stake of a round
    // dealt and not drawn.
    void saveOnBackground();
    // Returning to the foreground: nothing was lost, both keys back to 0.
    static void clearSavedRound();
    // The next start after the process ended in the background (the lobby's load step): the
    // two keys are cleared and their sum credited once. Answers the cents credited.
    static int64_t creditSavedRound(PokerAccount* account = nullptr);

    // --- strategy advisor (GameOptions::advisor) -------------------------------------------
    // How the player's hold of a drawn round compares with the best hold of the dealt hand, in
    // expected coins paid on all lines at the round's bet (masks: bit i holds slot i).
    struct HoldReport {
        int ownMask = 0;
        int bestMask = 0;
        double ownValue = 0;
        double bestValue = 0;
        bool gaveUp = false;  // the best hold is worth strictly more than the player's
        double lost() const { return bestValue - ownValue; }
    };
    // With the advisor on, between the deal and the draw while no card animates: holds exactly
    // the advisor's best hold through the hold buttons' path, so the hold labels show it and the
    // player may still change any of it. With the advisor off, nothing.
    void onHint() override;
    // The table's advisor, built once and kept (the build starts off the frame thread when the
    // table opens or deals with the advisor on; a call before it ends waits for it). Null when
    // it cannot be built.
    const StrategyAdvisor* getAdvisor();
    // The last drawn round's report; empty when the advisor was off at its draw.
    const std::optional<HoldReport>& getHoldReport() const { return holdReport; }

    // --- PokerTable (the engine's back-reference) ------------------------------------------
    engine::Node* getPlayArea() override;
    engine::Node* getMember(const std::string& name) override;
    bool isSmallScreen() const override;
    int getBet() const override { return bet; }
    void updateBet(int perLine) override;
    void updateOwnCoin(bool bump) override;
    void changeHold(int slot) override;
    bool isCurrentTable() const override;
    void setNeedRegistRanking() override { session.rankingDue = true; }

protected:
    // Runs `fn` on the screen after `seconds` unless the controller is gone by then.
    void after(float seconds, std::function<void()> fn);
    void holdSlot(int slot);
    // The settlement's steps: the round's records, the paying hands' records and achievements,
    // and what the player sees of a lost or a paying round.
    void bookPlayedRound();
    void bookPayingHands(const std::vector<int>& results, const RoundPayout& payout);
    void showLostRound();
    void showPayingRound(const std::vector<int>& results, const RoundPayout& payout);
    void fixDraw();
    void resolveDouble(int slot);
    void jackpotPayout(int64_t pot);
    void recordBestHand(int handId);
    void floatingText(int64_t win);
    void setVisible(const char* member, bool visible);
    void setEnabled(const char* member, bool enabled);
    bool isVisible(const char* member);
    void applyDebugHand(int handId);
    int64_t totalBet() const;
    // True from the draw to its settlement: the drawn cards are final, the stake is spent.
    bool isDrawPending() const { return drawing && !roundOver; }
    // What the cards on the table pay at the bet, every line (cents); the pay table's royal
    // flush, without the jackpot.
    int64_t drawnPayout() const;
    // The pending win once the duel's pick (shown at once, resolved 0.4 s later) is resolved.
    int64_t wonAfterPick() const;
    // Starts the advisor's build unless it exists or is under way.
    void prepareAdvisor();
    // At the draw, before the free slots are replaced: the report of the round's hold.
    void judgeHold();
    // After the settlement: a toast of the expected value the hold gave up, if any.
    void showHoldReport();

    std::unique_ptr<Poker> poker;
    TableSession& session;
    PokerAccount* account = nullptr;
    int bet = 0;
    int64_t won = 0;
    // The pay-table win of a royal flush whose jackpot claim is still out (cents); paid with the
    // pot, or by returnCoin when the table closes first.
    int64_t jackpotPending = 0;
    bool roundOver = false;
    bool drawing = false;
    bool congratsShown = false;
    bool forceDoubleWin = false;
    int debugHand = -1;
    double lastRankingTime = 0;
    double lastCoinSoundTime = 0;
    engine::Vec2 resultMessageHome;
    std::string announcedPicture;
    engine::RefPtr<engine::Node> payTableHighlight;
    std::vector<engine::Node*> payTableRows;     // row pictures, children of "payTableBack"
    std::vector<engine::Node*> payTablePayouts;  // their payouts
    bool doubleOffer = false;
    bool doubleInGame = false;
    int pickedSlot = -1;  // the duel's pick until its result
    std::vector<engine::Sprite*> jackpotSprites;
    std::vector<engine::Sprite*> gotDollarSprites;
    std::vector<engine::RefPtr<engine::Sprite>> chipPool;
    std::unique_ptr<StrategyAdvisor> advisor;
    std::future<std::unique_ptr<StrategyAdvisor>> advisorBuild;  // waited for by the destructor
    std::optional<HoldReport> holdReport;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);  // late callbacks check it
};

}  // namespace VideoPoker
