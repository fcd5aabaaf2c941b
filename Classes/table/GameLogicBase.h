// GameLogicBase: what every table controller shares — the play screen it runs on, the game id,
// the started flag, the one-second repeat timer, the pause bookkeeping and the score counter the
// screen keeps in its saved-round file. GameLogicScreen is what a controller needs of its play
// screen; PlayScene implements it and tests give their own. Frame thread only.
#pragma once

#include "engine/Geometry.h"
#include "engine/Value.h"

#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class Node;
class ParticleSystem;
class Sprite;
}  // namespace engine

class GameLogicScreen {
public:
    using RankingDone = std::function<void(int rank, int total)>;

    virtual ~GameLogicScreen() = default;

    // The screen's own layer: the controller's delayed steps, timers, floating texts and popups
    // run on it, so they end with the screen.
    virtual engine::Node* getScreenNode() = 0;
    // A layout member of "PlayPoker.ccbi" by its member name ("dealButton", "resultBack", ...);
    // null when the layout has none.
    virtual engine::Node* getMember(const std::string& name) = 0;
    // Whether this screen is still the running play screen (late answers check it).
    virtual bool isCurrentScreen() const = 0;

    // Coins per line the balance affords, at most `perLine` (all lines counted).
    virtual int getCanBet(int perLine) = 0;
    // Shows and stores the bet per line (the controller's bet, deal button and pay table follow);
    // `sourceButton` names the bet button coins fly from, "" for none. Whether it is affordable.
    virtual bool updateBet(int perLine, const std::string& sourceButton) = 0;
    // Writes `text` in the bet display (the controller shows amounts there after a win).
    virtual void updateBetString(const std::string& text) = 0;
    // Refreshes the balance display; a bump also runs the controller's fixDollarAnime().
    virtual void updateOwnCoin(bool bump) = 0;
    // Registers `score` on the world ranking `kind`; done(rank, total), (0, 0) when not ranked.
    virtual void registRanking(int kind, int64_t score, RankingDone done) = 0;
    // The settings popup of the table.
    virtual void settingPopup() = 0;
    // Redraws the background after a change in the settings.
    virtual void updateBackground() = 0;
    // The help and information screens come back to the table instead of the lobby.
    virtual void setReturnToTable() = 0;

    // The popups of the table, built by the screens. The congratulation popup shows `amount`
    // cents with the chip mark, or the picture frame `handPicture` when it is not empty; the
    // player's choice (share buttons, or -1 when closed) goes to `choice`.
    virtual void showCongrats(int64_t amount, const std::string& handPicture,
                              std::function<void(int choice)> choice) = 0;
    // The coin-shortage popup: the shop, a video, or nothing; with the shortage message or not.
    virtual void showCoinShortage(bool withMessage) = 0;
    // The menu shared with the lobby ("OtherMenu.ccbi"): a choice goes to `handler` first, and
    // one it answers false for gets the menu's shared handling (shop, help, information...).
    virtual void openMenu(std::function<bool(int choice)> handler) = 0;
    // The loading overlay over the screen until the answered function is called.
    virtual std::function<void()> showLoading() = 0;

    // The tutorial of the first run is showing: the table's play count does not grow.
    virtual bool isFirstRunFlow() const { return false; }
    // The start sound waits 0.5 s (the screen is still sliding in).
    virtual bool isDelayedStart() const { return false; }
};

class GameLogicBase {
public:
    static constexpr float kRepeatSeconds = 1.0f;

    // `scene` must outlive the controller (it owns it).
    GameLogicBase(GameLogicScreen* scene, int gameId);
    virtual ~GameLogicBase();
    GameLogicBase(const GameLogicBase&) = delete;
    GameLogicBase& operator=(const GameLogicBase&) = delete;

    virtual void setup() {}
    // Sets the started flag and starts the repeat timer.
    virtual void start();
    // Unless already paused: pauseTimer (the pause time is kept).
    virtual void pause();
    // Restarts the repeat timer; after a pause the start time moves forward by the paused span.
    virtual void resume();
    // Stops the repeat timer and remembers when (a popup came up).
    virtual void pauseTimer();
    virtual void resumeTimer();
    virtual void onTouchDown(const engine::Vec2&) {}
    virtual void onTouchMove(const engine::Vec2&) {}
    virtual void onTouchUp(const engine::Vec2&) {}
    virtual void onDebug() {}
    virtual void onHint() {}
    virtual void onMenu() {}
    virtual void onButton1() {}
    virtual void onFever() {}
    virtual bool isCanceledGame() { return false; }
    // Values for the screen's saved-round file; nothing written when left empty.
    virtual void save(engine::ValueMap&) {}
    virtual void updateScorePoint() {}
    // What the settings changed: 0 card face, 1 card back, 2 background.
    virtual void changedOptions(int) {}
    virtual bool isEnableRestart() { return true; }
    virtual bool isEnable() { return true; }
    virtual std::string getHighScoreKey() { return std::string(); }
    // While paused the table hides what it plays on.
    virtual void toScreenPauseMode(bool) {}
    // Every kRepeatSeconds while the timer runs.
    virtual void onRepeatTimer(float) {}
    virtual void startRepeatTimer();
    virtual void stopRepeatTimer();
    virtual engine::Sprite* getTelopSprite() { return nullptr; }
    virtual engine::Node* getTelopParent() { return nullptr; }
    virtual void updateGame(float) {}

    // A self-removing particle system from `plist` on `parent`; null when it does not load.
    static engine::ParticleSystem* addParticle(engine::Node* parent, const std::string& plist,
                                               const engine::Vec2& position, int z);

    // The started flag (the screen's "playing").
    bool isPlaying() const { return started; }
    bool isPaused() const { return paused; }
    bool isRepeatTimerRunning() const { return repeatTimerRunning; }
    int getGameId() const { return gameId; }
    GameLogicScreen* getScene() const { return scene; }
    // The score counter of the saved-round file.
    int getScore() const { return score; }
    void setScore(int value) { score = value < 0 ? 0 : value; }
    // Adds to the score, never below 0.
    void addPoint(int points) { setScore(score + points); }
    // Local seconds of the table's start, moved forward by pauses.
    double getStartTime() const { return startTime; }

protected:
    GameLogicScreen* scene = nullptr;
    int gameId = 0;
    bool started = false;
    bool paused = false;
    double pauseTime = 0;
    double startTime = 0;
    int score = 0;

private:
    bool repeatTimerRunning = false;
};
