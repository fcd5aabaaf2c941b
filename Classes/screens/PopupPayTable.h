// PopupPayTable: the pay table of multi-line tables (which have none on screen) — the table's
// hands and what each pays per line at the current bet. Layout "PopupPayTable.ccbi": members
// "popup" (the panel that receives the rows) and "title" (sprite); selector "onClickClose".
// Frame thread only.
#pragma once

#include "ui/MyBaseScene.h"

#include <string>
#include <vector>

namespace engine {
class Sprite;
}
class PokerHand;

class PopupPayTable : public MyBasePopup {
public:
    // Where the rows stand in the panel (points): the first 47 below its top, then every 28
    // lower; names start at x 40, payouts end at x 240.
    static constexpr float FIRST_ROW_BELOW_TOP = 47;
    static constexpr float ROW_STEP = 28;
    static constexpr float NAME_X = 40;
    static constexpr float PAYOUT_X = 240;

    // The popup from its layout, localized; null when the layout does not load.
    static PopupPayTable* createLayer();
    // The pay-table popup on screen now, or null.
    static PopupPayTable* getCurrent();

    // Plays the short confirmation sound, shows the title of table `gameId` and one row per hand
    // of `hand` with its payout at `bet` coins (names only for a bet of 0).
    void onLoad(int gameId, const PokerHand* hand, int bet);
    void onClickClose(engine::Ref* sender);

    ~PopupPayTable() override;
    void onEnter() override;
    void onExit() override;

    engine::MenuCallback onResolveMenuSelector(engine::Ref* target, const std::string& selectorName) override;
    engine::ControlCallback onResolveControlSelector(engine::Ref* target, const std::string& selectorName) override;
    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;

    // One row as shown: the hand, its name picture and its payout (a number in digit sprites, or
    // the jackpot picture, or nothing with a bet of 0).
    struct Row {
        int handId = 0;
        engine::Sprite* name = nullptr;
        engine::Sprite* jackpot = nullptr;  // royal flush at 5 coins on a jackpot table
        engine::Node* payout = nullptr;     // holder of the digit sprites
        std::vector<engine::Sprite*> digits;
        int coins = 0;  // the payout shown in digits
    };
    const std::vector<Row>& getRows() const { return _rows; }
    engine::Node* getPanel() const { return _popup; }
    engine::Sprite* getTitle() const { return _title; }

private:
    PopupPayTable() = default;

    engine::Node* _popup = nullptr;
    engine::Sprite* _title = nullptr;
    std::vector<Row> _rows;
    bool _closing = false;
};
