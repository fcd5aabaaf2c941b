// PokerTable: what the deal engine needs from the table it plays on. The table's controller
// implements it: the play screen's nodes, the bet, the holds of the main hand, the hand
// announcement and the coin animations stay the controller's; Poker only asks for them.
#pragma once

#include "engine/Geometry.h"

#include <cstdint>
#include <string>

namespace engine {
class Node;
}

class PokerTable {
public:
    virtual ~PokerTable() = default;

    // The node that every card of the table is a child of (the play screen's "playArea").
    virtual engine::Node* getPlayArea() = 0;
    // A layout member of the play screen by name ("holdButton1", "resultBack", "betCoinMark",
    // "ownCoinParent", "betParent"); null when the layout has none.
    virtual engine::Node* getMember(const std::string& name) = 0;
    // Screens under 4 inches get a tighter layout.
    virtual bool isSmallScreen() const = 0;

    // Coins per line of the current round.
    virtual int getBet() const = 0;
    // Shows the bet (the play screen's bet display and pay table).
    virtual void updateBet(int bet) = 0;
    // Refreshes the balance display, with a bump or without.
    virtual void updateOwnCoin(bool bump) = 0;
    // Holds or releases a slot (0..4) of the main hand the way a hold button press does.
    virtual void changeHold(int slot) = 0;
    // The hand announcement; an empty picture name means the evaluator's picture of `handId`.
    virtual void applyPokerhand(const std::string& picture, int handId) = 0;
    // Shows a new progressive jackpot amount (cents).
    virtual void applyProgressiveJackpot(int64_t amount) = 0;
    // Whether the play screen of this table is still the running one (late answers check it).
    virtual bool isCurrentTable() const = 0;
    // Coins were bet: the balance is due for the world ranking.
    virtual void setNeedRegistRanking() = 0;
    // Flies a chip from `from` to `to` (both in `layer`'s space); answers the flight time.
    virtual float moveCoinAnime(engine::Node* layer, const engine::Vec2& from, const engine::Vec2& to,
                                bool particle) = 0;
    // Pulses `node` once after `delay` seconds.
    virtual void receiveCoinAnime(float delay, engine::Node* node) = 0;
};
