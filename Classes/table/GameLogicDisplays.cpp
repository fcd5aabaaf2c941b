// VideoPoker::GameLogic: the on-screen pay table, the hand announcement, the bet display and the
// coin animations with their chip pool.
#include "table/VideoPokerGameLogic.h"

#include "table/Poker.h"
#include "table/PokerMoney.h"
#include "table/TableHand.h"

#include "rules/PokerHand.h"
#include "ui/Sound.h"
#include "util/Constant.h"
#include "util/MyHelpers.h"

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Node.h"
#include "engine/ParticleSystem.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "ui/MyHelpersSprite.h"

#include <algorithm>

namespace VideoPoker {

namespace {

// Draws the controller's state on the play screen: the pay table, the result banner, the bet
// amount and the flying chips. applyPayTable lays the hands out in the evaluator's order and
// remembers their pictures, and highlightPaytableHand finds a row by that same order, so the table
// has to be built before a row can light up. applyPokerhand shows the banner that hideResultBack
// takes away. Chips that finish their flight go into a pool from which moveCoinAnime draws first.
const char* const kPlaySheet = "p03_Play.plist";

// The on-screen pay table (points, in "payTableBack" space).
constexpr float kFirstColumnX = 8, kSecondColumnX = 175;
constexpr float kFirstPayoutX = 158, kSecondPayoutX = 315;
constexpr float kRowStep = 23, kSmallRowStep = 19;
constexpr float kTopMargin = 25, kNoJackpotRaise = 30;
constexpr int kFirstColumnRows = 7, kSmallFirstColumnRows = 6;
constexpr float kHighlightWidth = 155, kHighlightLeft = 5;
const engine::Color3B kHighlightTint(235, 97, 0);
const engine::Color3B kYouWinTint(255, 51, 0);
constexpr int kHighlightZ = -1;

constexpr float kYouLoseDrop = 8;  // the "you lose" text sits this far below the back's middle
constexpr int kChipZ = 500;
constexpr float kChipJumpHeight = 20;
constexpr float kPulseScale = 1.2f, kPulseSeconds = 0.07f;
constexpr float kDigitPulseScale = 1.7f, kDigitPulseUp = 0.1f, kDigitPulseDown = 0.05f;

void loadPlaySheet() { engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kPlaySheet); }

void showFrame(engine::Node* node, const std::string& frame) {
    auto* sprite = dynamic_cast<engine::Sprite*>(node);
    // A node that is not a sprite, or a frame name the cache does not know, leaves the present
    // picture in place.
    if (sprite && engine::SpriteFrameCache::getInstance()->findSpriteFrame(frame)) sprite->setSpriteFrame(frame);
}

}  // namespace

// --- the on-screen pay table -------------------------------------------------------------------

void GameLogic::applyPayTable() {
    engine::Node* back = getMember("payTableBack");
    PokerHand* evaluator = getPokerHand();
    // A hidden table is not rebuilt, so the row list stays as it was, possibly empty.
    if (!back || !back->isVisible() || !evaluator) return;
    loadPlaySheet();
    // Rows and payouts are made anew on each rebuild, while the highlight box stays a child of the
    // back and is reused.
    for (engine::Node* node : payTableRows) node->removeFromParent();
    for (engine::Node* node : payTablePayouts) node->removeFromParent();
    payTableRows.clear();
    payTablePayouts.clear();

    const bool small = isSmallScreen();
    const float step = small ? kSmallRowStep : kRowStep;
    // The middle of the first row. With a back 300 high and the normal step it is 300 - (25 + 23)
    // = 252, and the next row sits at 229; a hidden jackpot panel lifts both by 30.
    float top = back->getContentSize().height - (kTopMargin + step);
    if (small) top -= step / 10;
    engine::Node* jackpot = getMember("jackpotBack");
    if (jackpot && !jackpot->isVisible()) top += kNoJackpotRaise;
    const int firstRows = small ? kSmallFirstColumnRows : kFirstColumnRows;
    const bool jackpotRow = bet == kMaxBet && PokerHand::isProgressiveJackpot(gameId);

    const std::vector<int> hands = evaluator->getPokerHandList();
    for (size_t i = 0; i < hands.size(); ++i) {
        const int handId = hands[i];
        const bool first = static_cast<int>(i) < firstRows;
        // The second column starts again at the top: with seven rows in the first, hand index 7
        // becomes row 0 there.
        const int row = first ? static_cast<int>(i) : static_cast<int>(i) - firstRows;
        const float y = top - float(row) * step;
        engine::Sprite* picture =
            engine::Sprite::createWithSpriteFrameName("paytable_text_" + evaluator->getPokerHandNameOfFile(handId));
        // An empty sprite stands in for a missing picture so that payTableRows keeps one entry per
        // hand; skipping it would shift the highlight for the hands after it.
        if (!picture) picture = engine::Sprite::create();
        picture->setAnchorPoint(engine::Vec2(0, 0.5f));
        picture->setPosition(first ? kFirstColumnX : kSecondColumnX, y);
        // Made once, on the first row ever built, whose picture sets its height. It starts hidden,
        // and its negative z puts it behind the row pictures.
        if (!payTableHighlight) {
            engine::Scale9Sprite* box = engine::Scale9Sprite::createWithSpriteFrameName("9patch_white");
            engine::Node* highlight = box ? static_cast<engine::Node*>(box) : engine::Node::create();
            if (box) {
                box->setPreferredSize(engine::Size(kHighlightWidth, picture->getContentSize().height * 2));
                box->setColor(kHighlightTint);
            }
            highlight->setAnchorPoint(engine::Vec2(0, 0.5f));
            highlight->setVisible(false);
            back->addChild(highlight, kHighlightZ);
            payTableHighlight = highlight;
        }
        back->addChild(picture);
        payTableRows.push_back(picture);

        // Without a bet the table shows hand names with no payouts.
        if (bet <= 0) continue;
        engine::Node* payout = nullptr;
        // At the maximum bet of a progressive game the royal flush shows the jackpot picture
        // instead of a coin number.
        if (jackpotRow && handId == HAND_ROYAL_FLUSH) {
            payout = engine::Sprite::createWithSpriteFrameName("paytable_text_jackpot");
        } else {
            payout = MyHelpers::createNumberFromNumber(evaluator->getPokerHandCoin(handId, bet), "text_lp%d");
        }
        if (!payout) continue;
        // Anchored at the right edge, so payouts of different lengths line up on their last digit.
        payout->setAnchorPoint(engine::Vec2(1, 0.5f));
        payout->setPosition(first ? kFirstPayoutX : kSecondPayoutX, y);
        back->addChild(payout);
        payTablePayouts.push_back(payout);
    }
}

void GameLogic::highlightPaytableHand(int handId) {
    PokerHand* evaluator = getPokerHand();
    if (!payTableHighlight || !evaluator) return;
    const std::vector<int> hands = evaluator->getPokerHandList();
    const auto at = std::find(hands.begin(), hands.end(), handId);
    const size_t index = static_cast<size_t>(at - hands.begin());
    // Covers a hand outside the pay list and a table whose rows were not built; either way the old
    // highlight goes out.
    if (at == hands.end() || index >= payTableRows.size()) {
        payTableHighlight->setVisible(false);
        return;
    }
    const engine::Vec2 row = payTableRows[index]->getPosition();
    // Box and row are both anchored at their left middle, so the same y centres them; a
    // first-column row at x 8 puts the box at 3.
    payTableHighlight->setPosition(row.x - kHighlightLeft, row.y);
    payTableHighlight->setVisible(true);
}

// --- the hand announcement ---------------------------------------------------------------------

void GameLogic::applyPokerhand(const std::string& picture, int handId) {
    loadPlaySheet();
    std::string name = picture;
    std::string backFrame = "effect_bg_white";
    engine::Color3B tint;  // white: no tint
    PokerHand* evaluator = getPokerHand();
    // An empty picture name means the evaluator picks text, back and tint from the hand id; with a
    // name given, the id is not used.
    if (name.empty() && evaluator) {
        name = evaluator->getPokerHandFileName(handId);
        HandTint handTint;
        backFrame = evaluator->getPokerHandBackFileName(handId, handTint);
        tint = toColor3B(handTint);
    } else if (name == "effect_text_youwin") {
        tint = kYouWinTint;
    } else if (name == "effect_text_push") {
        backFrame = "effect_bg_push";
    }
    // Stored after the lookup, so it holds the name really shown even when the caller passed none.
    announcedPicture = name;
    engine::Node* back = getMember("resultBack");
    engine::Node* message = getMember("resultMessage");
    showFrame(message, name);
    if (name != "effect_text_youlose") {
        showFrame(back, backFrame);
        if (back) back->setColor(tint);
        // Undoes the shift that an earlier "you lose" text may have left on the message.
        if (message) message->setPosition(resultMessageHome);
        setVisible("gotDollarParent", true);
    } else {
        showFrame(back, "effect_bg_youlose");
        if (back) back->setColor(engine::Color3B());
        if (back && message) {
            // The message is a child of the back: its middle is half the back's height.
            message->setPositionY(back->getContentSize().height / 2 - kYouLoseDrop);
        }
        setVisible("gotDollarParent", false);
    }
    if (back) back->setVisible(true);
}

void GameLogic::hideResultBack() {
    setVisible("resultBack", false);
    showFrame(getMember("betMark"), "coin_text_bet");
    refreshBetDisplay();
}

void GameLogic::refreshBetDisplay() {
    // Widened to 64 bits before multiplying. A bet of 5 on 3 lines shows 15.
    if (scene) scene->updateBetString(MyHelpers::addNumberComma(std::to_string(int64_t(bet) * getLines())));
}

// --- coin animations ---------------------------------------------------------------------------

float GameLogic::moveCoinAnime(engine::Node* layer, const engine::Vec2& from, const engine::Vec2& to, bool particle) {
    // The flight time is returned even with no layer, so a caller that waits for it keeps its
    // timing.
    if (!layer) return kCoinFlight;
    loadPlaySheet();
    if (particle) {
        if (engine::ParticleSystem* burst = addParticle(layer, "chip_effect.plist", from, kChipZ))
            burst->setDuration(kCoinFlight);
    }
    // The counted reference keeps the chip alive after it leaves the pool and while it is detached
    // from its former parent.
    engine::RefPtr<engine::Sprite> chip;
    if (!chipPool.empty()) {
        chip = chipPool.back();
        chipPool.pop_back();
    } else {
        engine::Sprite* made = engine::Sprite::createWithSpriteFrameName("particle_chip");
        chip = made ? made : engine::Sprite::create();
    }
    // A pooled chip may still hang on the layer of its last flight, and the positions given are in
    // the new layer's space.
    if (chip->getParent() != layer) {
        chip->removeFromParent();
        layer->addChild(chip.get(), kChipZ);
    }
    chip->stopAllActions();
    chip->setScale(0.5f);
    chip->setPosition(from);
    chip->setVisible(true);
    std::weak_ptr<bool> live = alive;
    chip->runAction(engine::Sequence::create({
        engine::JumpTo::create(kCoinFlight, to, kChipJumpHeight, 1),
        engine::CallFunc::create([this, live, chip] {
            chip->setVisible(false);
            // The chip can land after the controller is gone; the live flag is checked before the
            // pool, a member, is touched.
            if (auto l = live.lock(); l && *l) chipPool.push_back(chip);
        }),
    }));
    const double now = MyHelpers::getCurrentTime();
    // Chips launched close together share one sound; the ones inside the gap fly silently.
    if (now - lastCoinSoundTime >= kCoinSoundGap) {
        lastCoinSoundTime = now;
        Sound::getInstance()->playSE(Constant::SE::SE_COIN);
    }
    return kCoinFlight;
}

void GameLogic::receiveCoinAnime(float delay, engine::Node* node) {
    // A node still in motion is left alone, so pulses do not pile up and the scale ends at 1.
    if (!node || node->getNumberOfRunningActions() > 0) return;
    node->runAction(engine::Sequence::create({
        engine::DelayTime::create(delay),
        engine::ScaleTo::create(kPulseSeconds, kPulseScale),
        engine::ScaleTo::create(kPulseSeconds, 1.0f),
    }));
}

void GameLogic::numSpritesAnime(const std::vector<engine::Sprite*>& sprites) {
    // The first digit speaks for the whole number: while it moves, no digit starts again, which
    // keeps them in step.
    if (sprites.empty() || !sprites.front() || sprites.front()->getNumberOfRunningActions() > 0) return;
    for (engine::Sprite* sprite : sprites) {
        if (!sprite) continue;
        sprite->runAction(engine::Sequence::create({
            engine::ScaleTo::create(kDigitPulseUp, kDigitPulseScale),
            engine::ScaleTo::create(kDigitPulseDown, 1.0f),
        }));
    }
}

}  // namespace VideoPoker
