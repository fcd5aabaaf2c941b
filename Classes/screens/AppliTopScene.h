// AppliTopScene: the lobby. It shows the rank with its gauge, the balance and the nine tables as
// a drum (items near the centre line at full size, the others shrinking and flattening toward
// the edges) with the progressive jackpots of the tables in view. It refunds a round cut off by
// the process ending, resumes a saved round, starts the first-run flow and hosts the menu
// buttons. Frame thread only.
#pragma once

#include "ui/MyBaseScene.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class ControlButton;
class Scene;
class Sprite;
}  // namespace engine
class MyScrollView;

// Screens of other folders the lobby opens. Their owners set the entries when they come to
// exist, so the lobby does not depend on them; an unset entry is skipped with a log line.
struct LobbyLinks {
    // The information screen's scene for a mode.
    std::function<engine::Scene*(int mode)> createInfoScene;
    // The tutorial screen's scene (first run).
    std::function<engine::Scene*()> createTutorialScene;
    // The coin shop as the table's coin-shortage popup shows it (without its message); unset,
    // the shop popup itself opens.
    std::function<void()> openCoinShop;
    // The common menu; the callback answers whether it handled a choice.
    std::function<void(std::function<bool(int choice)>)> openCommonMenu;

    static LobbyLinks& get();
};

class AppliTopScene : public MyBaseScene {
public:
    static constexpr const char* LAYOUT_FILE = "AppliTop.ccbi";
    static constexpr const char* TOP_SHEET = "p02_Top.plist";
    static constexpr const char* COMMON_SHEET = "p01_Common.plist";
    static constexpr const char* RANK_AND_UNLOCK_LAYOUT = "PopupRankAndUnlock.ccbi";
    // The store key of the table chosen last (-1: none).
    static constexpr const char* LAST_GAME_KEY = "poker.gameId";
    // The shortest time the selection effect shows before a table opens.
    static constexpr double SELECT_EFFECT_SECONDS = 0.2;
    // Items above and below the list's ends, in item heights.
    static constexpr int LIST_MARGIN_ITEMS = 2;
    static constexpr int MAX_RANK_DIGITS = 3;
    static constexpr int MAX_AMOUNT_DIGITS = 30;
    static constexpr long long MAX_SHOWN_CHIPS = 9999999999LL;

    // The layout's scene with the lobby as its last child, its load step run. Null when the
    // layout does not load.
    static engine::Scene* createScene();
    static AppliTopScene* create();
    // Whether the scene's last child is a lobby.
    static bool isTopScene(engine::Scene* scene);

    ~AppliTopScene() override;

    void onLoad();
    void setupGameList();
    void applyDrum(MyScrollView* view, const engine::Vec2& contentOffset);
    void applyProgressiveJackpot(int index);
    void applyProgressiveJackpot(int index, int gameId, int64_t jackpot);
    void updateRank();
    void updateOwnCoin();
    void updateSoundButton();
    void playGame(int gameId, int stageIndex);
    void firstFlow();
    void onUnlockedGame() override;
    // The popup explaining rank and unlocking (also for a tap on a locked table).
    static void showRankAndUnlock();

    // --- MyBaseScene --------------------------------------------------------------------------
    void onEnter() override;
    void onExit() override;
    void createAd() override;
    void createIconAd() override;
    void applicationWillEnterForeground() override;
    void onActiveKestraController() override;
    void onBackKey() override;
    void pause() override;
    void resume() override;

    // --- buttons ------------------------------------------------------------------------------
    void onClickPlay(engine::Ref* sender);
    void onClickStart(engine::Ref* sender);
    void onClickHelp(engine::Ref* sender);
    void onClickInfo(engine::Ref* sender);
    void onClickSetting(engine::Ref* sender);
    void onClickCoinShop(engine::Ref* sender);
    void onClickMenu(engine::Ref* sender);
    void onClickSNS(engine::Ref* sender);
    void onClickWorldRanking(engine::Ref* sender);
    void onClickGameCenter(engine::Ref* sender);
    void onClickMoreApp(engine::Ref* sender);
    void onClickClose(engine::Ref* sender);
    void onClickSound(engine::Ref* sender);
    void onClickRankAndUnlock(engine::Ref* sender);
    void onClickDebug(engine::Ref* sender);

    // The game id a play button's tag stands for (-1 for none).
    static int gameIdForPlayTag(int tag);

    // --- layout loader --------------------------------------------------------------------------
    engine::MenuCallback onResolveMenuSelector(engine::Ref* target, const std::string& selectorName) override;
    engine::ControlCallback onResolveControlSelector(engine::Ref* target, const std::string& selectorName) override;
    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    static const std::vector<std::string>& memberNames();
    static const std::vector<std::string>& selectorNames();

    // --- for tests ----------------------------------------------------------------------------
    // The layout member of that name (null when the layout lacks it).
    engine::Node* getMember(const std::string& name) const;
    MyScrollView* getDrum() const { return _drum; }
    // Drum items in list order (index = position in Games::getGames()).
    const std::vector<engine::Sprite*>& getItems() const { return _items; }
    const std::vector<engine::Vec2>& getBasePositions() const { return _basePositions; }
    const std::vector<int>& getFocusedItems() const { return _focused; }
    const std::vector<engine::Sprite*>& getJackpotDigits(int index) { return _jackpotDigits[index]; }
    const std::vector<engine::Sprite*>& getRankDigits() const { return _rankDigits; }
    const std::vector<engine::Sprite*>& getCoinDigits() const { return _coinDigits; }
    float getGaugeFullWidth() const { return _gaugeFullWidth; }
    bool isBusy() const { return _busy; }

private:
    AppliTopScene() = default;
    std::function<void(engine::Ref*)> handlerFor(const std::string& name);
    void onDrumTouchDown(const engine::Vec2& location);
    void onDrumTap(engine::Node* item);
    // Runs fn after `seconds` on this screen unless it is gone by then.
    void after(float seconds, std::function<void()> fn);
    void setCoinUpdater(bool on);

    std::map<std::string, engine::Node*> _members;
    engine::Node* _adParent = nullptr;
    engine::Node* _adParentTop = nullptr;
    engine::ControlButton* _soundButton = nullptr;
    engine::Node* _puzzleButton = nullptr;
    engine::Node* _startButton = nullptr;
    engine::Node* _logo = nullptr;
    engine::Node* _drumBack = nullptr;
    engine::Node* _rankParent = nullptr;
    engine::Node* _ownCoinParent = nullptr;
    engine::Sprite* _rankGauge = nullptr;

    MyScrollView* _drum = nullptr;
    float _itemHeight = 0;
    std::vector<engine::Sprite*> _items;
    std::vector<int> _itemGameIds;
    std::vector<engine::Vec2> _basePositions;
    std::map<int, std::vector<engine::Sprite*>> _jackpotDigits;
    std::vector<engine::Sprite*> _rankDigits;
    std::vector<engine::Sprite*> _coinDigits;
    std::vector<int> _focused;
    std::map<int, bool> _jackpotRefreshing;  // index -> a refresh timer waits
    float _gaugeFullWidth = 0;
    double _touchDownTime = 0;
    bool _busy = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
