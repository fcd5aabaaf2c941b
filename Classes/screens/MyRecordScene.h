// MyRecordScene: the popup of the player's statistics — biggest win, total bet, total won,
// rounds played, and the best hand reached on each table. It reads the records the settlement
// writes and writes nothing. Layout "PopupMyRecord.ccbi": the panel member "popup" (its first
// child holds the scrolling best-hand rows) and four value anchors tagged 1 to 4; selector
// "onClickClose". Frame thread only.
#pragma once

#include "ui/MyBaseScene.h"

#include <string>
#include <vector>

namespace engine {
class ScrollView;
class Sprite;
}  // namespace engine

class MyRecordScene : public MyBasePopup {
public:
    // The record keys (64-bit integers, cents except the count); per table the best hand as
    // "<hand id>,<announcement picture>_s".
    static constexpr const char* KEY_COUNT_PLAY = "myr.countPlay";
    static constexpr const char* KEY_TOTAL_BET = "myr.totalBet";
    static constexpr const char* KEY_TOTAL_WON = "myr.totalWon";
    static constexpr const char* KEY_BIGGEST_WIN = "myr.biggestWin";
    static constexpr const char* KEY_BEST_HAND = "myr.best.%d";
    static std::string bestHandKey(int gameId);

    // The popup with its layout loaded, localized and filled (onLoad run), ready for
    // MyHelpers::addPopupLayer; null when the layout does not load.
    static MyRecordScene* createLayer();

    // Plays the short confirmation sound, fills the records and slides the panel in (0.15 s).
    void onLoad();
    // The four values and the best-hand rows.
    void applyPlayInfo();
    void onClickClose(engine::Ref* sender);

    engine::MenuCallback onResolveMenuSelector(engine::Ref* target, const std::string& selectorName) override;
    engine::ControlCallback onResolveControlSelector(engine::Ref* target, const std::string& selectorName) override;
    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;

    // One best-hand row: the table's title and the hand's picture.
    struct BestRow {
        int gameId = 0;
        std::string titleFrame;
        std::string handFrame;
        engine::Sprite* title = nullptr;
        engine::Sprite* hand = nullptr;
    };
    const std::vector<BestRow>& getBestRows() const { return _bestRows; }
    // The text shown for value anchor `tag` (1..4), "" before filling.
    const std::string& getValueText(int tag) const;
    // The digit sprites of value anchor `tag` (1..4).
    const std::vector<engine::Sprite*>& getValueSprites(int tag) const;
    engine::Node* getPanel() const { return _popup; }
    engine::ScrollView* getScrollView() const { return _scroll; }
    // The table chosen in the lobby ("selectGame") when the popup was loaded.
    int getSelectedGame() const { return _selectedGame; }

private:
    MyRecordScene() = default;

    engine::Node* _popup = nullptr;
    engine::ScrollView* _scroll = nullptr;
    int _selectedGame = 0;
    std::vector<BestRow> _bestRows;
    std::string _valueTexts[4];
    std::vector<engine::Sprite*> _valueSprites[4];
    bool _closing = false;
};
