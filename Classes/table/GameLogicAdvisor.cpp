// VideoPoker::GameLogic: the strategy advisor at the table — the hint button's best hold and the
// report, after the draw, of the expected value the player's own hold gave up.
#include "table/VideoPokerGameLogic.h"

#include "table/Poker.h"
#include "table/TCard.h"

#include "account/GameOptions.h"
#include "rules/StrategyAdvisor.h"
#include "ui/ScreenFramework.h"
#include "util/LocalizedString.h"

#include "engine/Log.h"

#include <cstdio>
#include <exception>
#include <system_error>

namespace VideoPoker {

namespace {

// Threads of a build: the frame thread keeps the rest of the machine.
constexpr int kAdvisorThreads = 2;
constexpr float kReportSeconds = 2.5f;

const char* const kReportTitle = "戦略アドバイス";
const char* const kReportText = "この保留は最善の保留より期待値が%sチップ低くなりました。";

bool advisorOn() { return GameOptions::getInstance()->advisor; }

HandValues valuesOf(const std::vector<TCard*>& hand) {
    HandValues values{};
    for (size_t i = 0; i < values.size() && i < hand.size(); ++i) values[i] = CardValue{hand[i]->no, hand[i]->type};
    return values;
}

int heldMask(const Poker& poker) {
    int mask = 0;
    for (int slot = 0; slot < Poker::kSlots; ++slot)
        if (poker.isHeld(slot)) mask |= 1 << slot;
    return mask;
}

// Chips with two decimals; a gap too small to show as 0.01 still reads as a loss.
std::string chipsText(double chips) {
    if (chips < 0.005) return "<0.01";
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", chips);
    return text;
}

// The localized text with its "%s" replaced: strings-file texts are never printf formats.
std::string withText(std::string text, const std::string& value) {
    const std::string::size_type at = text.find("%s");
    if (at != std::string::npos) text.replace(at, 2, value);
    return text;
}

}  // namespace

void GameLogic::prepareAdvisor() {
    if (advisor || advisorBuild.valid()) return;
    const int id = gameId;
    try {
        advisorBuild =
            std::async(std::launch::async, [id] { return std::make_unique<StrategyAdvisor>(id, kAdvisorThreads); });
    } catch (const std::system_error&) {
        // No thread to spare: the first use builds it on the frame thread.
    }
}

const StrategyAdvisor* GameLogic::getAdvisor() {
    if (advisor) return advisor.get();
    try {
        advisor =
            advisorBuild.valid() ? advisorBuild.get() : std::make_unique<StrategyAdvisor>(gameId, kAdvisorThreads);
    } catch (const std::exception& e) {
        engine::logTagged("GameLogic", "the strategy advisor could not be built: %s", e.what());
        return nullptr;
    }
    // The advisor counts the lines of its game id; a table playing others gets no advice.
    if (advisor && advisor->lines() != getLines()) {
        engine::logTagged("GameLogic", "advisor of game %d plays %d lines, the table %d", gameId, advisor->lines(),
                          getLines());
        return nullptr;
    }
    return advisor.get();
}

void GameLogic::onHint() {
    if (!advisorOn() || !poker || roundOver || drawing) return;
    if (poker->hand.size() < static_cast<size_t>(Poker::kSlots) || poker->hand.front()->isClose()) return;
    // While cards turn the auto-hold may still be coming and extra lines refuse holds.
    if (isBusy()) return;
    const StrategyAdvisor* strategy = getAdvisor();
    const HandValues cards = valuesOf(poker->hand);
    if (!strategy || !strategy->isValidDeal(cards)) return;
    const int best = strategy->bestHold(cards, bet).mask;
    for (int slot = 0; slot < Poker::kSlots; ++slot) {
        const bool advised = (best >> slot) & 1;
        if (poker->isHeld(slot) != advised) changeHold(slot);
    }
}

void GameLogic::judgeHold() {
    holdReport.reset();
    if (!advisorOn() || !poker || poker->hand.size() < static_cast<size_t>(Poker::kSlots)) return;
    const StrategyAdvisor* strategy = getAdvisor();
    const HandValues cards = valuesOf(poker->hand);
    if (!strategy || !strategy->isValidDeal(cards)) return;
    const StrategyAdvisor::Holds holds = strategy->evaluateHolds(cards, bet);
    const HoldValue& own = holds[static_cast<size_t>(heldMask(*poker))];
    const HoldValue* best = &holds[0];
    for (const HoldValue& h : holds)
        if (h.betterThan(*best)) best = &h;
    // A mask below every real one wins all ties, so betterThan then means a strict gap.
    HoldValue ownFirst = own;
    ownFirst.mask = -1;
    holdReport = HoldReport{own.mask, best->mask, own.value(), best->value(), best->betterThan(ownFirst)};
}

void GameLogic::showHoldReport() {
    if (!holdReport || !holdReport->gaveUp || !scene) return;
    MyHelpers::toastTop(scene->getScreenNode(), LocalizedString(kReportTitle),
                        withText(LocalizedString(kReportText), chipsText(holdReport->lost())), "", kReportSeconds, true,
                        "");
}

}  // namespace VideoPoker
