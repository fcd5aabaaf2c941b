// VideoPoker::GameLogic: the settlement of a drawn round (its payout booked in the records and
// shown: announcement, sounds, the progressive jackpot claim), how a win reaches the balance, the
// amount and jackpot displays, ranking registration, the congratulation and coin-shortage
// popups asked of the screen, and sharing.
#include "table/VideoPokerGameLogic.h"

#include "table/Poker.h"
#include "table/PokerAccount.h"
#include "table/PokerMoney.h"
#include "table/RoundPayout.h"
#include "table/TCard.h"

#include "account/GameHelpers.h"
#include "account/GameOptions.h"
#include "account/Games.h"
#include "platform/AdService.h"
#include "platform/MyOSService.h"
#include "rules/PokerHand.h"
#include "ui/ScreenFramework.h"
#include "ui/Sound.h"
#include "util/Constant.h"
#include "util/LocalizedString.h"
#include "util/MyHelpers.h"
#include "util/MyUserDefault.h"
#include "util/Settings.h"
#include "util/StoreKeys.h"

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "ui/MyHelpersSprite.h"

#include <algorithm>
#include <cstdlib>

namespace VideoPoker {

namespace {

// Settles a drawn round: settle() counts the bet, has RoundPayout work out the pay, then shows the
// loss or books and shows the win. The win travels in `won`, which showPayingRound() or
// jackpotPayout() sets and fixGetCoin() credits to the account and clears. A jackpot claim parks
// the pay-table win in `jackpotPending` until the pot is answered. Account and popup answers can
// come late, so they check `alive` before touching the table. The remaining methods draw amounts,
// refresh the jackpot, open popups and share results.
const char* const kPlaySheet = "p03_Play.plist";
const char* const kAmountFormat = "effect_text%d";
constexpr int kAmountSprites = 23;
const char* const kJackpotFormat = "text_l%d";
constexpr int kJackpotSprites = 30;
const char* const kFloatFormat = "common_text%d";
constexpr float kFloatRise = 30, kFloatSeconds = 1;
constexpr int kFloatZ = 600;
constexpr float kCongratsDelay = 1.0f;
constexpr float kShortageDelay = 0.5f;
constexpr float kJackpotChipGap = 0.1f;
constexpr int kRoyalCoinsAtMax = 4000, kJokerRoyalCoinsAtMax = 5000;

void loadPlaySheet() { engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kPlaySheet); }

// Does nothing when the node is null or no sprite, or when the frame is not in the cache, so
// callers can pass getMember() results unchecked.
void showFrame(engine::Node* node, const std::string& frame) {
    auto* sprite = dynamic_cast<engine::Sprite*>(node);
    if (sprite && engine::SpriteFrameCache::getInstance()->findSpriteFrame(frame)) sprite->setSpriteFrame(frame);
}

MyUserDefault* store() { return MyUserDefault::getInstance(); }

// A missing key counts as 0. The new total is returned so that callers can post it without reading
// the store again.
int64_t addToRecord(const char* key, int64_t amount) {
    const int64_t total = store()->getLongLongForKey(key, 0) + amount;
    store()->setLongLongForKey(key, total);
    return total;
}

// Where `member` stands in `layer`'s space.
engine::Vec2 positionIn(engine::Node* layer, engine::Node* member) {
    if (!member) return engine::Vec2::ZERO;
    if (!layer || !member->getParent()) return member->getPosition();
    // A node's position is given in its parent's space, so the parent does the conversion to world
    // space, not the member itself.
    return layer->convertToNodeSpace(member->getParent()->convertToWorldSpace(member->getPosition()));
}

// Whole chips only, the cents are dropped: 1234567 cents give "12,345".
std::string chipsText(int64_t cents) { return MyHelpers::addNumberComma(std::to_string(cents / 100)); }

}  // namespace

std::string GameLogic::getDollarString(int64_t cents) { return PokerMoney::getDollarString(cents); }

// --- the settlement ----------------------------------------------------------------------------

void GameLogic::settle() {
    if (!poker) return;
    if (roundOver) {
        // Already paid when the table was left before the settlement.
        drawing = false;
        return;
    }
    // Booked before the hands are looked at, so lost rounds count in the play and bet records too.
    bookPlayedRound();
    const std::vector<int> results = poker->checkPokerHand();
    const RoundPayout payout = RoundPayout::of(*getPokerHand(), results, bet, gameId, getLines(), poker->lastMainHand,
                                               account->getParameters().congratsCoin);
    if (results.empty()) {
        showLostRound();
    } else {
        bookPayingHands(results, payout);
        showPayingRound(results, payout);
    }
    // From here on a further settle() of this round takes the early return above instead of
    // booking and paying it twice.
    roundOver = true;
    toDraw(false);
    after(kDrawingClear, [this] { drawing = false; });
}

void GameLogic::bookPlayedRound() {
    addToRecord(StoreKeys::MYR_COUNT_PLAY, 1);
    const int64_t betTotal = addToRecord(StoreKeys::MYR_TOTAL_BET, totalBet());
    // The record is kept in cents while the leaderboard gets whole chips.
    MyOSService::postScoreToOSRanking(Constant::getOSTotalBetLeaderboardId(), betTotal / 100);
}

void GameLogic::bookPayingHands(const std::vector<int>& results, const RoundPayout& payout) {
    // insert().second is true only for a hand not yet in the set, so a hand made on several lines,
    // or again in a later round, is not reported again while the session remembers it.
    for (int h : results)
        if (session.reportedHands.insert(h).second) GameHelpers::reportAchivementItemPokerHand(h);
    recordBestHand(payout.bestHand);
    // The last win feeds the share texts; a round whose best hand pays 0 leaves the earlier one in
    // place.
    if (payout.bestPay > 0) {
        session.lastWinCoin = payout.bestPay;
        session.lastWinHandName = getPokerHand()->getPokerHandShortName(payout.bestHand);
    }
}

void GameLogic::showLostRound() {
    Sound::getInstance()->playSE(Constant::SE::SE_LOSE);
    applyPokerhand("effect_text_youlose", HAND_NONE);
    for (TCard* card : poker->hand) card->setColor(Poker::kGrey);
    refreshBetDisplay();
    const PokerAccount::Parameters params = account->getParameters();
    const int64_t coin = account->getCoin();
    const double now = MyHelpers::getCurrentTime();
    // A promptMovieCoin of 0 turns the offer off. The balance must also still cover one line's bet
    // in whole chips: at bet 5, 500 cents qualify and 499 do not, as 499 / 100 is 4.
    if (params.promptMovieCoin > 0 && coin < params.promptMovieCoin && coin / 100 >= bet &&
        now - store()->getDoubleForKey(StoreKeys::MOVIE_PREV_TIME, 0) > params.promptMovieSec) {
        // Stored when the offer is scheduled, so the waiting time runs from here whether or not
        // the player accepts it.
        store()->setDoubleForKey(StoreKeys::MOVIE_PREV_TIME, now);
        after(kShortageDelay, [this] { popupCoinShortage(false); });
    }
}

// Ends in one of two ways. A round that claims the jackpot returns early and is finished by
// jackpotPayout() once the pot is answered; any other sets `won` here and goes on to the double-up
// or straight to fixGetCoin().
void GameLogic::showPayingRound(const std::vector<int>& results, const RoundPayout& payout) {
    if (payout.bestPay > 0) highlightPaytableHand(payout.bestHand);
    if (payout.claimsJackpot) {
        Sound::getInstance()->playSE(Constant::SE::SE_CONGRATS);
        congratsShown = true;
        // Kept apart until the pot arrives, so that leaving the table still pays the royal.
        jackpotPending = payout.total;
        std::weak_ptr<bool> live = alive;
        // Copied out of the member because the answer may come after this table is gone, when
        // `this` must not be read any more.
        PokerAccount* payer = account;
        account->useProgressiveJackpot(gameId, [this, live, payer](bool ok, int64_t pot) {
            // A failed claim counts as a pot of 0, so jackpotPayout() still runs and pays the
            // royal's pay-table win.
            const int64_t claimed = ok && pot > 0 ? pot : 0;
            if (auto l = live.lock(); l && *l) {
                jackpotPayout(claimed);
            } else if (claimed > 0) {
                // The table has closed (its pay-table win was credited then).
                payer->addCoin(nullptr, claimed);
            }
        });
        return;
    }
    if (payout.congratulate) {
        congratsShown = true;
        // Copied because `payout` is a reference to a local of settle(), which has ended by the
        // time the delayed popup runs.
        const int64_t total = payout.total;
        const int best = payout.bestHand;
        after(kCongratsDelay, [this, total, best] { popupCongrats(total, best); });
    } else {
        Sound::getInstance()->playSE(Constant::SE::SE_HAND);
    }
    won = payout.total;
    // front() needs a non-empty list, which holds because settle() comes here only when some line
    // has a hand.
    if (getLines() <= 1) applyPokerhand(std::string(), results.front());
    applyGotDollar(won, payout.mainLinePay);
    // With double-up enabled nothing is credited at this point; `won` stays set as the amount at
    // stake.
    if (getPokerHand()->doubleUpEnabled)
        doublePlay(true, false);
    else
        fixGetCoin();
}

void GameLogic::recordBestHand(int best) {
    PokerHand* evaluator = getPokerHand();
    if (best == HAND_NONE || !evaluator) return;
    const std::string key = StoreKeys::MYR_BEST(gameId);
    // The entry has the form "hand id,picture name". One that does not split into two parts is
    // treated as no record and overwritten.
    const std::vector<std::string> parts = MyHelpers::splitString(store()->getStringForKey(key, ""), ",");
    if (parts.size() == 2) {
        const int stored = static_cast<int>(std::strtol(parts[0].c_str(), nullptr, 10));
        // Both hands are priced at the current bet, so the comparison does not depend on the bet
        // at which the stored one was made. On equal pay the stored hand stays.
        if (evaluator->getPokerHandCoin(stored, bet) >= evaluator->getPokerHandCoin(best, bet)) return;
    }
    store()->setStringForKey(key, std::to_string(best) + "," + evaluator->getPokerHandFileName(best) + "_s");
}

void GameLogic::jackpotPayout(int64_t pot) {
    // The pot has been claimed, so the display falls back to the fixed royal pay alone.
    applyProgressiveJackpot(0);
    // Joins the pot to the pay-table win parked by showPayingRound(). With 400000 cents parked and
    // a pot of 250000, `won` grows by 650000; with a pot of 0 it still grows by 400000. Clearing
    // the parked amount right after keeps it from being paid a second time.
    won += pot + jackpotPending;
    jackpotPending = 0;
    // Kept for the popup, which opens after fixGetCoin() has set `won` back to 0.
    const int64_t amount = won;
    applyPokerhand(std::string(), HAND_ROYAL_FLUSH);
    applyGotDollar(won, -1);
    fixGetCoin();
    engine::Node* layer = scene ? scene->getScreenNode() : nullptr;
    const engine::Vec2 from = positionIn(layer, getMember("jackpotBack"));
    const engine::Vec2 to = positionIn(layer, getMember("ownCoinParent"));
    for (int i = 0; i < kJackpotChips; ++i)
        after(kJackpotChipGap * float(i), [this, layer, from, to] { moveCoinAnime(layer, from, to, false); });
    // The last chip starts at kJackpotChipGap * (kJackpotChips - 1) seconds, and the popup follows
    // kCongratsDelay after that.
    after(kJackpotChipGap * float(kJackpotChips - 1) + kCongratsDelay,
          [this, amount] { popupCongrats(amount, HAND_NONE); });
}

// --- crediting ---------------------------------------------------------------------------------

void GameLogic::fixGetCoin() {
    // The amount is held in a local because `won` is cleared halfway through, while the records,
    // rankings and achievements below still need it.
    const int64_t x = won;
    std::weak_ptr<bool> live = alive;
    // The balance bump reads `won` for its chips, so it is cleared after the credit.
    account->addCoin(
        [this, live](bool) {
            if (auto l = live.lock(); l && *l) updateOwnCoin(true);
        },
        x);
    won = 0;
    const int64_t totalWon = addToRecord(StoreKeys::MYR_TOTAL_WON, x);
    MyOSService::postScoreToOSRanking(Constant::getOSTotalWinningsLeaderboardId(), totalWon / 100);
    if (x > store()->getLongLongForKey(StoreKeys::MYR_BIGGEST_WIN, 0))
        store()->setLongLongForKey(StoreKeys::MYR_BIGGEST_WIN, x);
    // Marked due first: registRanking() clears the mark when it registers the balance, otherwise
    // it stays set for a later attempt.
    session.rankingDue = true;
    registRanking(x);
    showFrame(getMember("betMark"), "coin_text_bet");
    refreshBetDisplay();
    GameHelpers::reportAchivementItemMaxWinning(x / 100);
    MyOSService::postScoreToOSRanking(Constant::getOSMaxWinningsLeaderboardId(), x / 100);
    // Both sides are cents, so the default threshold of 200000 means a win of 2,000 chips.
    if (x >= account->getParameters().rakutenGetChip) AdService::callRakutenMission(1);
}

void GameLogic::registRanking(int64_t win) {
    const PokerAccount::Parameters params = account->getParameters();
    // The win less the round's whole stake, in coins. A win of 10500 cents at bet 5 on one line
    // nets 105 - 5 = 100, just enough to pass the trigger without waiting for the interval.
    const int64_t netCoins = win / 100 - int64_t(bet) * getLines();
    auto trigger = [&] {
        const double interval = params.rankingRegistSec;
        // An interval of 0 or less switches the timed path off, which leaves only large net wins
        // as a trigger.
        return (interval > 0 && MyHelpers::getCurrentTime() - lastRankingTime >= interval) || netCoins >= 100;
    };
    const int64_t coin = account->getCoin();
    if (GameOptions::getInstance()->ranking && coin >= params.rankingMinCoin && trigger()) {
        lastRankingTime = MyHelpers::getCurrentTime();
        if (scene) scene->registRanking(Constant::RANKING::getLeaderBoardId(0, 0, 0), coin / 100, nullptr);
        session.rankingDue = false;
    }
    if (coin >= params.rankingMinCoin && trigger()) account->uploadCoin();
}

// --- displays ----------------------------------------------------------------------------------

void GameLogic::applyGotDollar(int64_t win, int64_t lineAmount) {
    loadPlaySheet();
    if (engine::Node* parent = getMember("gotDollarParent")) {
        // Multi-line tables show the main line's pay here while the bet display below gets the
        // whole win. A line amount of 0 is a real value and shows "+$0"; only a negative one falls
        // back to the win.
        MyHelpers::applyNumberAndInitCenter(parent, engine::Vec2::ZERO, kAmountSprites, gotDollarSprites,
                                            "+$" + getDollarString(lineAmount >= 0 ? lineAmount : win), kAmountFormat);
        MyHelpers::applyCenterToRight(gotDollarSprites);
    }
    showFrame(getMember("betMark"), "coin_text_win");
    if (scene) scene->updateBetString(getDollarString(win));
    receiveCoinAnime(0, getMember("betParent"));
    floatingText(win);
}

void GameLogic::floatingText(int64_t win) {
    engine::Node* layer = scene ? scene->getScreenNode() : nullptr;
    if (!layer) return;
    const int64_t stake = totalBet();
    const bool down = win < stake;
    // Compares the win with the whole stake. At a stake of 500 cents, 800 gives "U+$8", 500 gives
    // "+$5" and 300 gives "D+$3"; only the last one sinks, the other two rise.
    const std::string prefix = win > stake ? "U" : down ? "D" : "";
    engine::Node* text = MyHelpers::createNumberFromNumber(prefix + "+$" + getDollarString(win), kFloatFormat);
    if (!text) return;
    const engine::Size size = engine::Director::getInstance()->getWinSize();
    // The screen centre is a world position, so it is converted into the space of the layer that
    // becomes the text's parent.
    text->setPosition(layer->convertToNodeSpace(engine::Vec2(size.width / 2, size.height / 2)));
    layer->addChild(text, kFloatZ);
    // The sequence ends by removing the text from its parent, so nobody has to keep a pointer to
    // it.
    text->runAction(engine::Sequence::create({
        engine::MoveBy::create(kFloatSeconds, engine::Vec2(0, down ? -kFloatRise : kFloatRise)),
        engine::CallFuncN::create([](engine::Node* node) { node->removeFromParent(); }),
    }));
}

// Flies chips from the bet mark to the balance, more of them for a better result. It reads `won`,
// so it has to run before that is cleared.
void GameLogic::fixDollarAnime() {
    engine::Node* layer = scene ? scene->getScreenNode() : nullptr;
    const int64_t stakeCoins = int64_t(bet) * getLines();
    const int64_t wonCoins = won / 100;
    // At bet 5 on one line, a win of 800 cents flies three chips, 500 flies two and 300 flies one.
    const int chips = wonCoins > stakeCoins ? 3 : wonCoins == stakeCoins ? 2 : 1;
    const engine::Vec2 from = positionIn(layer, getMember("betCoinMark"));
    const engine::Vec2 to = positionIn(layer, getMember("ownCoinParent"));
    for (int i = 0; i < chips; ++i)
        after(0.1f * float(i), [this, layer, from, to] { moveCoinAnime(layer, from, to, false); });
    receiveCoinAnime(kCoinFlight, getMember("ownCoinParent"));
}

void GameLogic::applyProgressiveJackpot(int64_t amount) {
    engine::Node* parent = getMember("jackpotParent");
    if (!parent) return;
    loadPlaySheet();
    const int64_t royal = gameId == Games::JOKER_WILD ? kJokerRoyalCoinsAtMax : kRoyalCoinsAtMax;
    // The royal's pay at the maximum bet is added to the pot before it is shown. On a table other
    // than Joker Wild, a pot of 123456 cents shows (123456 + 400000) / 100 = "5,234", and an empty
    // pot shows "4,000".
    const int64_t shown = (amount + royal * PokerMoney::kCoinValue) / 100;
    MyHelpers::applyNumberAndInitCenter(parent, engine::Vec2::ZERO, kJackpotSprites, jackpotSprites,
                                        MyHelpers::addNumberComma(std::to_string(shown)), kJackpotFormat);
    MyHelpers::applyCenterToRight(jackpotSprites);
}

void GameLogic::applyProgressiveJackpot() {
    std::weak_ptr<bool> live = alive;
    account->getProgressiveJackpot(gameId, [this, live](bool, int64_t value) {
        // Besides being alive, the table must still be the running one, or a late answer would
        // draw on a screen that has been replaced.
        if (auto l = live.lock(); l && *l && isCurrentTable()) applyProgressiveJackpot(value);
    });
    double seconds = account->getParameters().jackpotUpdateSec;
    // Written as a negated comparison so that NaN is caught along with 0 and negative values;
    // without a positive delay the refresh would repeat with no pause.
    if (!(seconds > 0)) seconds = 60;
    // Schedules the next refresh without waiting for the answer, so a failed request does not end
    // the cycle. One call is enough to keep it going, and a second would start another cycle
    // beside it.
    after(static_cast<float>(seconds), [this] { applyProgressiveJackpot(); });
}

// --- popups ------------------------------------------------------------------------------------

void GameLogic::popupCongrats(int64_t amount, int handId) {
    Sound::getInstance()->playSE(Constant::SE::SE_CONGRATS);
    if (!scene) return;
    PokerHand* evaluator = getPokerHand();
    // Without a hand the picture name is empty; jackpotPayout() asks for that by passing
    // HAND_NONE.
    const std::string picture =
        handId == HAND_NONE || !evaluator ? std::string() : "effect_text_" + evaluator->getPokerHandNameOfFile(handId);
    std::weak_ptr<bool> live = alive;
    scene->showCongrats(amount, picture, [this, live](int choice) {
        // 0..2 post to a network, 3 mails; the popup's other answers share nothing.
        if (auto l = live.lock(); l && *l && choice >= 0 && choice <= 3) shareOnPlay(choice);
    });
}

void GameLogic::popupCoinShortage(bool withMessage) {
    Sound::getInstance()->playSE(Constant::SE::OK_S);
    if (scene) scene->showCoinShortage(withMessage);
}

// --- sharing -----------------------------------------------------------------------------------

void GameLogic::shareOnPlay(int choice) {
    const std::string balance = chipsText(account->getCoin());
    const std::string& url = Settings::get().shareUrl();
    if (choice >= 0 && choice <= 2) {
        // The two texts take their arguments in different order: the one without a hand has the
        // balance first, the other the hand name and then the balance.
        const std::string text =
            session.lastWinHandName.empty()
                ? MyHelpers::formatStringP2Lang(LocalizedString("SNS Initial Text No Hand"), balance, std::string())
                : MyHelpers::formatStringP2Lang(LocalizedString("SNS Initial Text Hand"), session.lastWinHandName,
                                                balance);
        // The captures are copies, including the string behind the `url` reference, because the
        // capture may finish after this method has returned.
        MyHelpers::captureScreen("screenshot.png", [choice, text, url](bool ok, const std::string& path) {
            // The popup's 0..2 become 1..3 for the service. If the capture failed, the path is
            // null and the post goes out without a picture.
            MyOSService::postSNS(choice + 1, text.c_str(), url.c_str(), ok ? path.c_str() : nullptr);
        });
    } else if (choice == 3) {
        const std::string body =
            session.lastWinHandName.empty()
                ? MyHelpers::formatStringP2Lang(LocalizedString("SNS Mail Text No Hand"), balance, std::string())
                : MyHelpers::formatStringP2Lang(LocalizedString("SNS Mail Text Hand"), session.lastWinHandName,
                                                balance);
        MyOSService::postMail(LocalizedString("SNS Mail Subject Play"), body, url);
        // Forgets the win once it has been mailed, so the next share uses the text without a hand
        // until another paying round is booked. Posting to a network keeps it.
        session.lastWinHandName.clear();
        session.lastWinCoin = 0;
    } else if (choice == 4) {
        Sound::getInstance()->playSE(Constant::SE::OK_L);
        MyOSService::showSupportReviewAlert(Constant::APPSTORE_URL);
    }
}

}  // namespace VideoPoker
