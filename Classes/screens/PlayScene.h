// PlayScene: the screen of one poker table. It loads "PlayPoker.ccbi", creates the table's
// controller (VideoPoker::GameLogic) and forwards every button and touch to it; it owns the
// balance and bet displays, the saved-round file, the pause menu and the settings entry, the
// table's banner and the world-ranking glue. The rules of play live in the controller; this
// screen decides when the controller may be asked. Frame thread only.
#pragma once

#include "screens/ScreenSession.h"
#include "table/GameLogicBase.h"
#include "ui/MyBaseScene.h"

#include "engine/Value.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine {
class ControlButton;
class Scene;
class Sprite;
}  // namespace engine
namespace VideoPoker {
class GameLogic;
}
class PauseScene;

// Screens of other folders that the table opens (lobby, help, settings popup). Those screens set
// them when they come to exist, so the table does not depend on them; an unset one is skipped
// with a log line.
struct PlayLinks {
    // A new lobby scene.
    std::function<engine::Scene*()> createTopScene;
    // The help screen's scene for a page name and a mode.
    std::function<engine::Scene*(const std::string& page, int mode)> createHelpScene;
    // The settings popup over the current table, queued (MyHelpers::addPopupLayer) and loaded, with
    // `done` as its close callback; null when it cannot be built.
    std::function<MyBaseScene*(std::function<void()> done)> createSettingPopup;

    static PlayLinks& get();
};

class PlayScene : public MyBaseScene,
                  public GameLogicScreen,
                  public PlayScreenHooks,
                  public AdService::AdEventListener {
public:
    // One coin of a bet, in cents.
    static constexpr int coinValue = 100;

    // The saved-round file in the writable directory.
    static constexpr const char* SAVE_FILE = "savegame.pfile";
    static constexpr const char* LAYOUT_FILE = "PlayPoker.ccbi";
    // Sheets the layout names frames of; loaded before it.
    static const std::vector<std::string>& layoutSheets();

    // The play screen built last and still alive, or null.
    static PlayScene* getCurrentScene();

    // Stops the music, drops unused sprite frames and replaces the running scene with a new table
    // of these ids. `unused` is ignored; autoPlay and challenge have no effect on poker.
    static void playGame(int gameId, int gameId2, int gameId3, int unused, bool autoPlay, bool challenge);
    // A scene with a new table of `choice`: the saved round (if any) is read, its ids taking the
    // place of the choice's, and its file deleted; the layout loaded with the screen as owner, the
    // load step run. The table becomes the session's last one. Null when the layout does not load.
    static engine::Scene* createScene(const TableChoice& choice);
    // Whether a saved round waits. A start from a link deletes it and answers false; the link
    // flag is cleared either way.
    static bool isSaveGame();
    static void removeSaveGame();
    static void endGame() { removeSaveGame(); }
    // Saves the round of the running play screen, if there is one.
    static void saveGameIfPlaying();
    // Back from help or information: a new table when the controller asked for it, else the lobby.
    static void popToPlayOrTop();
    // Shows background design GameOptions::backgroundNo on `back` and `front`; answers the sheet
    // it loaded ("" when a downloaded sheet is not valid: nothing changes then).
    static std::string applyBackground(engine::Sprite* back, engine::Sprite* front);
    static void sendScreenAnalyze();

    ~PlayScene() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    // The table is left for good (replaced, not covered by a pushed screen): the controller
    // returns the stake of an undrawn round or the pending win.
    void cleanup() override;
    // The load step, run once the layout is in place.
    void onLoad();

    // --- MyBaseScene --------------------------------------------------------------------------
    void applicationWillEnterForeground() override;
    void applicationDidEnterBackground() override;
    // Closes the pause menu when it is open, otherwise acts as the pause button.
    void onBackKey() override;
    bool isSupportLandscale() override { return true; }
    void screenSizeChanged() override;
    void createAd() override;

    // --- buttons ------------------------------------------------------------------------------
    void onClickPause(engine::Ref* sender);
    void onClickDeal(engine::Ref* sender);
    void onClickHold(engine::Ref* sender);
    void onClickOneBet(engine::Ref* sender);
    void onClickMaxBet(engine::Ref* sender);
    void onClickDouble(engine::Ref* sender);
    void onClickDoubleNo(engine::Ref* sender);
    void onClickPayTable(engine::Ref* sender);
    void onClickCoinShop(engine::Ref* sender);
    void onClickMenu(engine::Ref* sender);
    void onClickSetting(engine::Ref* sender);
    void onClickDemoStop(engine::Ref* sender);
    void onClickDemoSpeed(engine::Ref* sender);

    // --- pause and timers ---------------------------------------------------------------------
    // PlayScreenHooks: a popup came up / the last popup went away.
    void pauseTimer() override;
    void resumeTimer() override;
    // Writes the round in progress to the saved-round file (nothing unless the table plays and
    // the controller gives values).
    void saveGame() override;
    void onPauseScene();
    void onResumeScene();
    void pauseGame();
    void resumeGame();
    // Removes the pause menu and resumes the table.
    void closePause();
    // False while the pause menu (or a popup) holds the table.
    bool didActive() const { return !_paused; }
    void onRepeatTimer(float dt);

    // --- displays -----------------------------------------------------------------------------
    // Chips of the balance in "ownCoinParent"; a bump pulses the digits and flies the win chips.
    void updateOwnCoin(bool bump) override;
    int getCanBet(int perLine) override;
    bool updateBet(int perLine, const std::string& sourceButton) override;
    void updateBetString(const std::string& text) override;
    engine::Vec2 getBetCoinMarkPosition() const;
    engine::Vec2 getOwnCoinMarkPosition() const;
    // The chosen background, on the Jacks or Better table only (the others keep theirs until
    // the screen is built again).
    void updateBackground() override;

    // --- animation helpers for the controller -------------------------------------------------
    void runActionDelayed(std::function<void()> action, float seconds);
    // Node i moves to point i in duration i: type 2 bounces, 3 is elastic, 4 eases in and hops
    // onto the point, others move plainly. `done` runs after the longest duration.
    void runActionMoveAnimeWithImtesPointsDurations(const std::vector<engine::Node*>& nodes,
                                                    const std::vector<engine::Vec2>& points,
                                                    const std::vector<float>& durations, std::function<void()> done,
                                                    int type);
    void runActionMoveAnimeWithImtesPointsDurations(const std::vector<engine::Node*>& nodes,
                                                    const std::vector<engine::Vec2>& points, float duration,
                                                    std::function<void()> done, int type);
    void runActionMoveAnimeWithImtesPointsDurations(const std::vector<engine::Node*>& nodes, const engine::Vec2& point,
                                                    float duration, std::function<void()> done, int type);

    // --- GameLogicScreen ----------------------------------------------------------------------
    engine::Node* getScreenNode() override { return this; }
    engine::Node* getMember(const std::string& name) override;
    bool isCurrentScreen() const override;
    void registRanking(int kind, int64_t score, RankingDone done) override;
    void settingPopup() override { settingPopup(nullptr); }
    void settingPopup(std::function<void()> done);
    void setReturnToTable() override;
    void showCongrats(int64_t amount, const std::string& handPicture, std::function<void(int choice)> choice) override;
    void showCoinShortage(bool withMessage) override;
    void openMenu(std::function<bool(int choice)> handler) override;
    std::function<void()> showLoading() override;

    // --- AdEventListener: the icon wall holds the table while it shows ------------------------
    void onViewWallPresented() override { pauseGame(); }
    void onViewWallDismissed() override { resumeGame(); }

    // --- layout owner -------------------------------------------------------------------------
    engine::MenuCallback onResolveMenuSelector(engine::Ref* target, const std::string& selectorName) override;
    engine::ControlCallback onResolveControlSelector(engine::Ref* target, const std::string& selectorName) override;
    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    // Every member and selector name the table's layout may use.
    static const std::vector<std::string>& memberNames();
    static const std::vector<std::string>& selectorNames();

    VideoPoker::GameLogic* getLogic() const { return _logic.get(); }
    // The table this screen plays.
    const TableChoice& getTable() const { return _table; }
    PauseScene* getPauseMenu() const { return _pauseMenu; }
    bool isPaused() const { return _paused; }
    const engine::ValueMap& getSavedValues() const { return _savedValues; }

private:
    PlayScene() = default;
    std::function<void(engine::Ref*)> handlerFor(const std::string& selectorName);
    void goToTop();
    void addTouchListener();
    void forgetTouches();
    void startTable();
    void setLoopEffectPaused(bool paused);
    // The table's sheets and the card sheet, whole again after a popup purged unused frames.
    void reloadTableSheets();
    // The hint button shows while the strategy advisor is on.
    void updateHintButton();
    // The world-ranking toast: the place and the number of ranked players.
    void showRankToast(int rank, int total);

    TableChoice _table;
    std::unique_ptr<VideoPoker::GameLogic> _logic;
    bool _paused = false;
    bool _keepTable = false;
    int _loopEffectId = 0;
    engine::Vec2 _lastTouch{-1, -1};
    bool _touching = false;
    std::set<int> _touchesDown;
    int _firstTouchId = -1;
    engine::ValueMap _savedValues;
    std::string _loadedBackgroundSheet;
    PauseScene* _pauseMenu = nullptr;

    std::map<std::string, engine::Node*> _members;
    std::array<engine::ControlButton*, 5> _holdButtons{};
    engine::ControlButton* _betMaxButton = nullptr;
    engine::ControlButton* _betOneButton = nullptr;
    engine::Sprite* _resultBack = nullptr;
    engine::Sprite* _betCoinMark = nullptr;
    engine::Node* _jackpotBack = nullptr;
    engine::Node* _ownCoinParent = nullptr;
    engine::Node* _betParent = nullptr;
    engine::Node* _adParent = nullptr;
    engine::Node* _backgroundParent = nullptr;
    engine::Sprite* _background1 = nullptr;
    engine::Sprite* _background2 = nullptr;
    engine::ControlButton* _hintButton = nullptr;
    // Answers arriving after the screen went away find it expired.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    std::vector<engine::Sprite*> _ownCoinSprites;
    std::vector<engine::Sprite*> _betSprites;
};
