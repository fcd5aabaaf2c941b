// VideoPoker::GameLogic: the settlement of a drawn round (records, payouts, the best-hand record,
// the progressive jackpot claim), how a win reaches the balance, the amount and jackpot
// displays, ranking registration, the congratulation and coin-shortage popups and sharing.
#include "poker/VideoPokerGameLogic.h"

#include "poker/Poker.h"
#include "poker/PokerAccount.h"
#include "poker/PokerMoney.h"
#include "poker/TCard.h"

#include "account/Constant.h"
#include "account/GameHelpers.h"
#include "account/GameOptions.h"
#include "account/Games.h"
#include "account/MyUserDefault.h"
#include "account/StoreKeys.h"
#include "frame/LocalizedString.h"
#include "frame/MyHelpers.h"
#include "frame/PopupMenuCCB.h"
#include "frame/ScreenFramework.h"
#include "frame/Sound.h"
#include "platform/AdService.h"
#include "platform/MyOSService.h"
#include "platform/Settings.h"
#include "platform/ShopScene.h"
#include "rules/PokerHand.h"

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"

#include <algorithm>
#include <cstdlib>

namespace VideoPoker {

namespace {

// Pays out a drawn round and shows the result. settle() books the stake, evaluates the hands and
// puts the win in the member `won`. From there it is offered for double-up, credited at once by
// fixGetCoin(), or, for a jackpot royal, held in `jackpotPending` until the pot arrives and
// jackpotPayout() adds both. Amounts are in cents and are divided by 100 for chips, leaderboards
// and rankings. Account answers may come after the table has closed, so their callbacks check the
// `alive` token before they touch the object.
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
// Coins the jackpot display adds to the pot, so that players see the pot and the royal's own win
// as one figure.
constexpr int kRoyalCoinsAtMax = 4000, kJokerRoyalCoinsAtMax = 5000;

// Congratulation popup nodes by tag.
constexpr int kCongratsLabelTag = 2, kCongratsMarkTag = 3;
constexpr float kCongratsMarkGap = 5, kCongratsPictureMargin = 20, kCongratsPictureMaxScale = 1.5f;
// Coin-shortage popup nodes by tag.
constexpr int kShortageMessageTag = 10, kShortageLinesTag = 11;
constexpr int kShortageShop = 1, kShortageVideo = 2;

void loadPlaySheet() { engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kPlaySheet); }

void showFrame(engine::Node* node, const std::string& frame) {
    auto* sprite = dynamic_cast<engine::Sprite*>(node);
    // A missing node, a node that is no sprite or an unknown frame name leaves the present picture
    // in place.
    if (sprite && engine::SpriteFrameCache::getInstance()->findSpriteFrame(frame)) sprite->setSpriteFrame(frame);
}

MyUserDefault* store() { return MyUserDefault::getInstance(); }

int64_t addToRecord(const char* key, int64_t amount) {
    // A key not stored yet counts as 0. The new total is returned so that callers can post it
    // without reading the store again.
    const int64_t total = store()->getLongLongForKey(key, 0) + amount;
    store()->setLongLongForKey(key, total);
    return total;
}

// Where `member` stands in `layer`'s space.
engine::Vec2 positionIn(engine::Node* layer, engine::Node* member) {
    // A missing member gives the origin. Without a layer, or for a member with no parent, there is
    // nothing to convert between and the raw position is used.
    if (!member) return engine::Vec2::ZERO;
    if (!layer || !member->getParent()) return member->getPosition();
    return layer->convertToNodeSpace(member->getParent()->convertToWorldSpace(member->getPosition()));
}

// Whole chips only: 123456 cents become 1234 before the commas are added.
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
    PokerHand* evaluator = getPokerHand();
    const PokerAccount::Parameters params = account->getParameters();

    // The play and its stake are recorded before the hands are checked, so lost rounds count as
    // well.
    addToRecord(StoreKeys::MYR_COUNT_PLAY, 1);
    const int64_t betTotal = addToRecord(StoreKeys::MYR_TOTAL_BET, totalBet());
    MyOSService::postScoreToOSRanking(Constant::getOSTotalBetLeaderboardId(), betTotal / 100);

    const std::vector<int> results = poker->checkPokerHand();
    if (results.empty()) {
        Sound::getInstance()->playSE(Constant::SE::SE_LOSE);
        applyPokerhand("effect_text_youlose", HAND_NONE);
        for (TCard* card : poker->hand) card->setColor(Poker::kGrey);
        refreshBetDisplay();
        const int64_t coin = account->getCoin();
        const double now = MyHelpers::getCurrentTime();
        // The offer is made only while the balance is below the limit yet still covers the bet of
        // one line. With a limit of 2000 cents and a bet of 5, a balance of 1500 qualifies (15
        // chips), but 400 does not (4 chips). A limit of 0 turns the offer off.
        if (params.promptMovieCoin > 0 && coin < params.promptMovieCoin && coin / 100 >= bet &&
            now - store()->getDoubleForKey(StoreKeys::MOVIE_PREV_TIME, 0) > params.promptMovieSec) {
            // Storing the time now starts the waiting period at once, and because it is in the
            // store the period also holds across restarts.
            store()->setDoubleForKey(StoreKeys::MOVIE_PREV_TIME, now);
            after(kShortageDelay, [this] { popupCoinShortage(false); });
        }
    } else {
        // bestPay starts below zero so that the first hand is taken as best even if it pays 0. On
        // equal pay the earlier hand stays.
        int64_t total = 0, bestPay = -1;
        int best = HAND_NONE;
        bool royal = false, congrats = false;
        for (int h : results) {
            // Widened to 64 bits before the multiplication, so a large payout cannot overflow int.
            const int64_t pay = int64_t(evaluator->getPokerHandCoin(h, bet)) * PokerMoney::kCoinValue;
            total += pay;
            royal = royal || h == HAND_ROYAL_FLUSH;
            if (pay > bestPay) {
                bestPay = pay;
                best = h;
            }
            // A threshold of 0 means no congratulations are set up (the default before the
            // server's parameters arrive).
            if (params.congratsCoin > 0 && pay >= params.congratsCoin) congrats = true;
            // insert() reports true only for a hand not yet in the set, so several lines with the
            // same hand report the achievement once.
            if (sMyPokerhands.insert(h).second) GameHelpers::reportAchivementItemPokerHand(h);
        }
        recordBestHand(best);
        // A best hand that pays nothing leaves the previous hand in place for the share texts and
        // highlights no row.
        if (bestPay > 0) {
            lastPokerHandCoin = bestPay;
            lastPokerHandName = evaluator->getPokerHandShortName(best);
            highlightPaytableHand(best);
        }
        // The claim needs a game with a jackpot, a royal flush on at least one line and the
        // maximum bet. Other royals are paid like ordinary hands below.
        if (PokerHand::isProgressiveJackpot(gameId) && royal && bet == kMaxBet) {
            Sound::getInstance()->playSE(Constant::SE::SE_CONGRATS);
            congratsShown = true;
            // Kept apart until the pot arrives, so that leaving the table still pays the royal.
            jackpotPending = total;
            // Both are copied into the callback because members cannot be read once the object is
            // gone. `live` shows whether it still exists, and `payer` lets the pot be credited
            // without it.
            std::weak_ptr<bool> live = alive;
            PokerAccount* payer = account;
            account->useProgressiveJackpot(gameId, [this, live, payer](bool ok, int64_t pot) {
                // A failed claim or an empty pot counts as 0. jackpotPayout() still runs then,
                // because the pay-table win is waiting in jackpotPending.
                const int64_t claimed = ok && pot > 0 ? pot : 0;
                if (auto l = live.lock(); l && *l) {
                    jackpotPayout(claimed);
                } else if (claimed > 0) {
                    // The table has closed (its pay-table win was credited then).
                    payer->addCoin(nullptr, claimed);
                }
            });
        } else {
            if (congrats) {
                congratsShown = true;
                after(kCongratsDelay, [this, total, best] { popupCongrats(total, best); });
            } else {
                Sound::getInstance()->playSE(Constant::SE::SE_HAND);
            }
            won = total;
            // -1 tells applyGotDollar() to show the whole win. With several lines the main hand's
            // own amount is shown instead, and that may be 0 when only other lines have won.
            int64_t lineAmount = -1;
            if (getLines() > 1) {
                const int main = poker->lastMainHand;
                lineAmount = main == HAND_NONE ? 0 : int64_t(evaluator->getPokerHandCoin(main, bet)) * PokerMoney::kCoinValue;
            } else {
                applyPokerhand(std::string(), results.front());
            }
            applyGotDollar(won, lineAmount);
            // With double-up the win stays in `won` and is not credited yet. Without it,
            // fixGetCoin() pays it now.
            if (evaluator->doubleUpEnabled)
                doublePlay(true, false);
            else
                fixGetCoin();
        }
    }
    // While this is set, another call of settle() returns at the top, before it records or pays
    // anything again.
    roundOver = true;
    toDraw(false);
    after(kDrawingClear, [this] { drawing = false; });
}

// Keeps one record per game, stored as the hand id, a comma and a picture name ending in "_s". A
// value that does not split into exactly two parts counts as no record and is overwritten.
void GameLogic::recordBestHand(int best) {
    PokerHand* evaluator = getPokerHand();
    if (best == HAND_NONE || !evaluator) return;
    const std::string key = StoreKeys::MYR_BEST(gameId);
    const std::vector<std::string> parts = MyHelpers::splitString(store()->getStringForKey(key, ""), ",");
    if (parts.size() == 2) {
        const int stored = std::atoi(parts[0].c_str());
        // Both hands are valued at the current bet, so a record made with a different bet compares
        // fairly. A tie keeps the old record.
        if (evaluator->getPokerHandCoin(stored, bet) >= evaluator->getPokerHandCoin(best, bet)) return;
    }
    store()->setStringForKey(key, std::to_string(best) + "," + evaluator->getPokerHandFileName(best) + "_s");
}

void GameLogic::jackpotPayout(int64_t pot) {
    // The claimed pot is gone, so the display falls back to the royal's own coins.
    applyProgressiveJackpot(0);
    // With a pot of 12000 and 400000 pending, `won` grows by 412000 cents. Clearing the pending
    // amount right after keeps it from being paid a second time.
    won += pot + jackpotPending;
    jackpotPending = 0;
    // fixGetCoin() sets `won` to 0, and the popup opens later, so the amount is copied first.
    const int64_t amount = won;
    applyPokerhand(std::string(), HAND_ROYAL_FLUSH);
    applyGotDollar(won, -1);
    fixGetCoin();
    engine::Node* layer = scene ? scene->getScreenNode() : nullptr;
    const engine::Vec2 from = positionIn(layer, getMember("jackpotBack"));
    const engine::Vec2 to = positionIn(layer, getMember("ownCoinParent"));
    for (int i = 0; i < kJackpotChips; ++i)
        after(kJackpotChipGap * float(i), [this, layer, from, to] { moveCoinAnime(layer, from, to, false); });
    // Opens one second after the last chip has started. HAND_NONE makes the popup show the amount
    // instead of the hand's picture.
    after(kJackpotChipGap * float(kJackpotChips - 1) + kCongratsDelay,
          [this, amount] { popupCongrats(amount, HAND_NONE); });
}

// --- crediting ---------------------------------------------------------------------------------

void GameLogic::fixGetCoin() {
    // The credit, the records and the rankings below all use this copy, since `won` is cleared
    // partway through.
    const int64_t x = won;
    std::weak_ptr<bool> live = alive;
    // The balance bump reads `won` for its chips, so it is cleared after the credit.
    account->addCoin(
        [this, live](bool) {
            if (auto l = live.lock(); l && *l) updateOwnCoin(true);
        },
        x);
    won = 0;
    // The records are kept in cents, while the leaderboards receive whole chips.
    const int64_t totalWon = addToRecord(StoreKeys::MYR_TOTAL_WON, x);
    MyOSService::postScoreToOSRanking(Constant::getOSTotalWinningsLeaderboardId(), totalWon / 100);
    if (x > store()->getLongLongForKey(StoreKeys::MYR_BIGGEST_WIN, 0)) store()->setLongLongForKey(StoreKeys::MYR_BIGGEST_WIN, x);
    // Set before the call because registRanking() clears it when it submits. If its conditions are
    // not met, the flag stays as a mark that a registration is still due.
    needRegistRanking = true;
    registRanking(x);
    // Undoes the "win" picture set by applyGotDollar().
    showFrame(getMember("betMark"), "coin_text_bet");
    refreshBetDisplay();
    GameHelpers::reportAchivementItemMaxWinning(x / 100);
    MyOSService::postScoreToOSRanking(Constant::getOSMaxWinningsLeaderboardId(), x / 100);
    if (x >= account->getParameters().rakutenGetChip) AdService::callRakutenMission(1);
}

void GameLogic::registRanking(int64_t win) {
    const PokerAccount::Parameters params = account->getParameters();
    // Profit of the round in coins: a win of 15000 cents with a bet of 5 on 5 lines gives
    // 150-25=125.
    const int64_t netCoins = win / 100 - int64_t(bet) * getLines();
    // True when the interval has passed or the profit is at least 100 coins. An interval of 0
    // leaves only the profit rule. The time is read afresh on each call, so a registration just
    // made restarts the interval for the upload test below.
    auto trigger = [&] {
        const double interval = params.rankingRegistSec;
        return (interval > 0 && MyHelpers::getCurrentTime() - lastRankingTime >= interval) || netCoins >= 100;
    };
    const int64_t coin = account->getCoin();
    // The player's ranking option governs only this registration. The upload further down does not
    // look at it.
    if (GameOptions::getInstance()->ranking && coin >= params.rankingMinCoin && trigger()) {
        lastRankingTime = MyHelpers::getCurrentTime();
        if (scene) scene->registRanking(Constant::RANKING::getLeaderBoardId(0, 0, 0), coin / 100, nullptr);
        needRegistRanking = false;
    }
    if (coin >= params.rankingMinCoin && trigger()) account->uploadCoin();
}

// --- displays ----------------------------------------------------------------------------------

void GameLogic::applyGotDollar(int64_t win, int64_t lineAmount) {
    loadPlaySheet();
    // Only this label can show the single line's amount. The bet text and the floating text below
    // use the full win.
    if (engine::Node* parent = getMember("gotDollarParent")) {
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
    // A win below the stake drifts down and any other drifts up. With a stake of 500 cents, 600
    // gets the prefix "U", 300 gets "D", and exactly 500 gets none but still rises.
    const bool down = win < stake;
    const std::string prefix = win > stake ? "U" : down ? "D" : "";
    engine::Node* text = MyHelpers::createNumberFromNumber(prefix + "+$" + getDollarString(win), kFloatFormat);
    if (!text) return;
    const engine::Size size = engine::Director::getInstance()->getWinSize();
    // The layer may be moved or scaled, so the window's centre is converted into its own
    // coordinates.
    text->setPosition(layer->convertToNodeSpace(engine::Vec2(size.width / 2, size.height / 2)));
    layer->addChild(text, kFloatZ);
    // The text moves 30 units in one second and then removes itself, so nothing has to keep track
    // of it.
    text->runAction(engine::Sequence::create({
        engine::MoveBy::create(kFloatSeconds, engine::Vec2(0, down ? -kFloatRise : kFloatRise)),
        engine::CallFuncN::create([](engine::Node* node) { node->removeFromParent(); }),
    }));
}

void GameLogic::fixDollarAnime() {
    engine::Node* layer = scene ? scene->getScreenNode() : nullptr;
    const int64_t stakeCoins = int64_t(bet) * getLines();
    const int64_t wonCoins = won / 100;
    // Three chips fly for a profit, two for an even round and one for less than the stake. The
    // count comes from `won`, so this must run before that is cleared.
    const int chips = wonCoins > stakeCoins ? 3 : wonCoins == stakeCoins ? 2 : 1;
    const engine::Vec2 from = positionIn(layer, getMember("betCoinMark"));
    const engine::Vec2 to = positionIn(layer, getMember("ownCoinParent"));
    for (int i = 0; i < chips; ++i)
        after(0.1f * float(i), [this, layer, from, to] { moveCoinAnime(layer, from, to, false); });
    // The receiving animation waits for the flight time of the first chip, which starts without
    // delay.
    receiveCoinAnime(kCoinFlight, getMember("ownCoinParent"));
}

void GameLogic::applyProgressiveJackpot(int64_t amount) {
    engine::Node* parent = getMember("jackpotParent");
    // A table without this node has no jackpot display, so nothing is loaded or drawn.
    if (!parent) return;
    loadPlaySheet();
    const int64_t royal = gameId == Games::JOKER_WILD ? kJokerRoyalCoinsAtMax : kRoyalCoinsAtMax;
    // The pot is in cents and the royal in coins, so the coins are converted first and the sum is
    // then cut to whole chips.
    const int64_t shown = (amount + royal * PokerMoney::kCoinValue) / 100;
    MyHelpers::applyNumberAndInitCenter(parent, engine::Vec2::ZERO, kJackpotSprites, jackpotSprites,
                                        MyHelpers::addNumberComma(std::to_string(shown)), kJackpotFormat);
    MyHelpers::applyCenterToRight(jackpotSprites);
}

void GameLogic::applyProgressiveJackpot() {
    std::weak_ptr<bool> live = alive;
    account->getProgressiveJackpot(gameId, [this, live](bool, int64_t value) {
        // The answer may arrive after the table has closed or another one has come to the front,
        // and is then ignored.
        if (auto l = live.lock(); l && *l && isCurrentTable()) applyProgressiveJackpot(value);
    });
    double seconds = account->getParameters().jackpotUpdateSec;
    // The negated test also catches NaN. Without a usable setting the display refreshes once a
    // minute.
    if (!(seconds > 0)) seconds = 60;
    // Each run schedules the next one, so one call keeps the display fresh, and a changed interval
    // takes effect after the current wait.
    after(static_cast<float>(seconds), [this] { applyProgressiveJackpot(); });
}

// --- popups ------------------------------------------------------------------------------------

void GameLogic::popupCongrats(int64_t amount, int handId) {
    PopupMenuCCB* popup = PopupMenuCCB::createLayer("PopupCongrats.ccbi", false);
    Sound::getInstance()->playSE(Constant::SE::SE_CONGRATS);
    if (!popup) {
        engine::logTagged("GameLogic", "PopupCongrats.ccbi does not load");
        return;
    }
    std::weak_ptr<bool> live = alive;
    popup->setCallback([this, live](int choice) {
        // Choices outside 0 to 3 do nothing here, so closing the popup in another way shares
        // nothing.
        if (auto l = live.lock(); l && *l && choice >= 0 && choice <= 3) shareOnPlay(choice);
    });
    auto* label = dynamic_cast<engine::Label*>(MyHelpers::findByTag(popup, kCongratsLabelTag));
    engine::Node* mark = MyHelpers::findByTag(popup, kCongratsMarkTag);
    PokerHand* evaluator = getPokerHand();
    // Without a hand to show, the popup gives the amount as text. Otherwise the text and its mark
    // are hidden and the hand's picture takes their place.
    if (handId == HAND_NONE || !evaluator) {
        if (label) {
            const std::string number = chipsText(amount);
            // Longer numbers push the word to a second line: "1,234,567" has nine characters and
            // stays on one line, "12,345,678" has ten and breaks.
            label->setString(number + (number.size() > 9 ? "\n" : " ") + "GET!!");
            if (mark) {
                // The label's width depends on its text, so the left edge is worked out after
                // setString(). At x 160 with width 80 and anchor 0.5 it is 120, and the mark goes
                // to 115.
                const float left = label->getPositionX() - label->getContentSize().width * label->getAnchorPoint().x;
                mark->setPositionX(left - kCongratsMarkGap);
            }
        }
    } else {
        if (label) label->setVisible(false);
        if (mark) mark->setVisible(false);
        engine::Node* parent = label ? label->getParent() : nullptr;
        engine::Sprite* picture =
            engine::Sprite::createWithSpriteFrameName("effect_text_" + evaluator->getPokerHandNameOfFile(handId));
        if (parent && picture) {
            const engine::Size box = parent->getContentSize();
            const float width = picture->getContentSize().width;
            float scale = kCongratsPictureMaxScale;
            // Fits the picture into the box with a margin, enlarged 1.5 times at most. In a box
            // 320 wide, a picture of 250 gets 300/250=1.2, while one of 150 would get 2 and is
            // held at 1.5.
            if (width > 0) scale = std::min(scale, (box.width - kCongratsPictureMargin) / width);
            picture->setScale(scale);
            picture->setPosition(box.width / 2, box.height / 2);
            parent->addChild(picture);
        }
    }
    MyHelpers::addPopupLayer(scene ? scene->getScreenNode() : nullptr, popup);
}

void GameLogic::popupCoinShortage(bool withMessage) {
    PopupMenuCCB* popup = PopupMenuCCB::createLayer("PopupChipShortage.ccbi", false);
    Sound::getInstance()->playSE(Constant::SE::OK_S);
    if (!popup) {
        engine::logTagged("GameLogic", "PopupChipShortage.ccbi does not load");
        return;
    }
    std::weak_ptr<bool> live = alive;
    popup->setCallback([this, live](int choice) {
        // The video needs nothing from the table, so it is handled before the `live` test. The
        // shop is added to the table's scene and has to pass that test first.
        if (choice == kShortageVideo) AdService::showInterstitialVideo(0);
        if (choice != kShortageShop) return;
        auto l = live.lock();
        if (!l || !*l) return;
        if (ShopScene* shop = ShopScene::createLayer())
            MyHelpers::addPopupLayer(scene ? scene->getScreenNode() : nullptr, shop);
    });
    if (withMessage) {
        if (auto* message = dynamic_cast<engine::Label*>(MyHelpers::findByTag(popup, kShortageMessageTag)))
            message->setString(LocalizedString("チップが不足しています！"));
        // Several labels can share this tag, so all of them get wider line spacing, not just the
        // first.
        for (engine::Node* node : MyHelpers::findByTagAll(popup, kShortageLinesTag))
            if (auto* label = dynamic_cast<engine::Label*>(node)) MyHelpers::changeLabelLineHeight(label, label->getLineHeight() * 1.5f);
    }
    MyHelpers::addPopupLayer(scene ? scene->getScreenNode() : nullptr, popup);
}

// --- sharing -----------------------------------------------------------------------------------

void GameLogic::shareOnPlay(int choice) {
    const std::string balance = chipsText(account->getCoin());
    const std::string& url = Settings::get().shareUrl();
    if (choice >= 0 && choice <= 2) {
        // The order of the two values differs between the texts: the balance comes first when
        // there is no hand, and the hand's name comes first when there is one.
        const std::string text =
            lastPokerHandName.empty()
                ? MyHelpers::formatStringP2Lang(LocalizedString("SNS Initial Text No Hand"), balance, std::string())
                : MyHelpers::formatStringP2Lang(LocalizedString("SNS Initial Text Hand"), lastPokerHandName, balance);
        // The strings are captured by value, so they are still valid if the picture is finished
        // after this function has returned. If the capture fails, the post goes out without a
        // picture.
        MyHelpers::captureScreen("screenshot.png", [choice, text, url](bool ok, const std::string& path) {
            MyOSService::postSNS(choice + 1, text.c_str(), url.c_str(), ok ? path.c_str() : nullptr);
        });
    } else if (choice == 3) {
        const std::string body =
            lastPokerHandName.empty()
                ? MyHelpers::formatStringP2Lang(LocalizedString("SNS Mail Text No Hand"), balance, std::string())
                : MyHelpers::formatStringP2Lang(LocalizedString("SNS Mail Text Hand"), lastPokerHandName, balance);
        MyOSService::postMail(LocalizedString("SNS Mail Subject Play"), body, url);
        // Later shares use the text without a hand until settle() stores a new one.
        lastPokerHandName.clear();
        lastPokerHandCoin = 0;
    } else if (choice == 4) {
        Sound::getInstance()->playSE(Constant::SE::OK_L);
        MyOSService::showSupportReviewAlert(Constant::APPSTORE_URL);
    }
}

void GameLogic::shareOnTop(int choice) {
    const std::string& url = Settings::get().shareUrl();
    const std::string text = LocalizedString("SNS Initial Text TOP");
    if (choice == 0) {
        // The icon is looked up by frame name, so its sheet has to be in the cache before the
        // sprite is created.
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("p02_Top.plist");
        engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName("share_icon");
        // Without the icon the post is still made, only with no picture.
        if (!icon) {
            MyOSService::postSNS(1, text.c_str(), url.c_str(), nullptr);
            return;
        }
        MyHelpers::saveTextureFile(icon, "appicon.png", [text, url](bool ok, const std::string& path) {
            MyOSService::postSNS(1, text.c_str(), url.c_str(), ok ? path.c_str() : nullptr);
        });
    } else if (choice == 1 || choice == 2) {
        // Choices 1 and 2 send the current screen instead of the icon. As in shareOnPlay(), the
        // kind handed to postSNS() is the choice plus one.
        MyHelpers::captureScreen("screenshot.png", [choice, text, url](bool ok, const std::string& path) {
            MyOSService::postSNS(choice + 1, text.c_str(), url.c_str(), ok ? path.c_str() : nullptr);
        });
    } else if (choice == 3) {
        MyOSService::postMail(LocalizedString("SNS Mail Subject TOP"), LocalizedString("SNS Mail Text TOP"), url);
    } else if (choice == 4) {
        Sound::getInstance()->playSE(Constant::SE::OK_L);
        MyOSService::showSupportReviewAlert(Constant::APPSTORE_URL);
    }
}

}  // namespace VideoPoker
