// RouletteScene: the daily bonus roulette popup. The wheel spins until the player presses STOP,
// runs out for a random extra angle, and the segment under the pointer gives a chip prize from
// the server's prize list ("roulete.coins"). Layout "PopupDailyBonus.ccbi". Frame thread only.
#pragma once

#include "ui/MyBaseScene.h"

#include <array>
#include <memory>
#include <vector>

namespace engine {
class ControlButton;
class Label;
class Sprite;
}  // namespace engine

class RouletteScene : public MyBaseScene {
public:
    static constexpr const char* LAYOUT_FILE = "PopupDailyBonus.ccbi";
    static constexpr int PRIZE_COUNT = 11;
    // Segment widths in degrees from the wheel's zero angle, in prize order (they add up to 359.8).
    static constexpr std::array<float, PRIZE_COUNT> SEGMENTS = {18.0f, 25.7f, 51.4f, 25.7f, 25.7f, 51.4f,
                                                                25.7f, 51.4f, 25.7f, 25.7f, 33.4f};
    static constexpr float SPIN_SECONDS_PER_TURN = 0.5f;
    static constexpr float RUN_OUT_SECONDS_PER_TURN = 2.0f;
    static constexpr float RESULT_WAIT_SECONDS = 0.5f;

    // The popup with its layout and load step; the caller adds it with MyHelpers::addPopupLayer.
    // Null when the layout does not load.
    static RouletteScene* createLayer();

    ~RouletteScene() override;

    void onLoad();
    void onClickStop(engine::Ref* sender);
    void onClickClose(engine::Ref* sender);
    void onBackKey() override;
    // The prize (cents) under the pointer for a wheel rotation in degrees; 0 beyond the last
    // segment or past the end of the prize list.
    static int hitCoin(float angle, const std::vector<int>& prizes);
    int hitCoin(float angle) const;

    void createAd() override;
    void removeAllAd(bool withBanner) override;

    engine::MenuCallback onResolveMenuSelector(engine::Ref* target, const std::string& selectorName) override;
    engine::ControlCallback onResolveControlSelector(engine::Ref* target, const std::string& selectorName) override;
    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;

    // --- for tests ----------------------------------------------------------------------------
    engine::Node* getWheel() const { return _roulette; }
    engine::ControlButton* getStopButton() const { return _stopButton; }
    engine::ControlButton* getOkButton() const { return _okButton; }
    engine::Node* getResult() const { return _result; }
    engine::Label* getCoinLabel() const { return _getCoin; }
    // The prize of the last spin (-1 before the result).
    int getLastPrize() const { return _lastPrize; }
    // The flying chips of the last result (sprites, in launch order).
    int getFlyingChipCount() const { return _flyingChips; }

private:
    RouletteScene() = default;
    void setupWheel();
    void showResult();
    void flyChips(int count);
    void flyOneChip(const engine::Vec2& target, float delay);
    void close(bool fromBackKey);

    engine::Node* _adParent = nullptr;
    engine::Node* _popup = nullptr;
    engine::Node* _roulette = nullptr;
    engine::ControlButton* _okButton = nullptr;
    engine::ControlButton* _stopButton = nullptr;
    engine::Node* _result = nullptr;
    engine::Label* _getCoin = nullptr;
    engine::Label* _guide = nullptr;

    std::vector<std::vector<engine::Sprite*>> _prizeDigits;
    bool _asPopup = true;
    bool _hadBanner = false;
    engine::Vec2 _bannerPosition;
    int _lotterySound = -1;
    int _lastPrize = -1;
    int _flyingChips = 0;
    bool _closing = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
