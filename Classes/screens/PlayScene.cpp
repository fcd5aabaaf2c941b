/*
 * Runs a video poker table: it creates the scene from a table choice or a saved round, binds the
 * layout, and passes touches and buttons to VideoPoker::GameLogic, which gets a pointer back to
 * the screen. createScene loads the sheets and the layout before onLoad, because onLoad uses the
 * bound nodes and builds the controller; startTable follows a moment later. Two kinds of pause
 * share _paused: the pause menu through pauseGame and closePause, and popups through pauseTimer
 * and resumeTimer. sCurrent, the saved-round file and ScreenSession carry state from one screen to
 * the next.
 */
#include "screens/PlayScene.h"

#include "account/BackupRestore.h"
#include "account/GameHelpers.h"
#include "account/GameOptions.h"
#include "account/GameUser.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/ControlButton.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/FileUtils.h"
#include "engine/Json.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Touch.h"
#include "platform/ContentsManager.h"
#include "platform/GoogleAnalyticsService.h"
#include "platform/MyHelpersBridge.h"
#include "platform/MyOSService.h"
#include "rules/PokerHand.h"
#include "screens/CommonMenu.h"
#include "screens/LoadingScene.h"
#include "screens/PauseScene.h"
#include "screens/PopupPayTable.h"
#include "screens/ScreenSession.h"
#include "screens/TablePopups.h"
#include "table/TCard.h"
#include "table/VideoPokerGameLogic.h"
#include "ui/LocalizedLabels.h"
#include "ui/MyHelpersSprite.h"
#include "ui/Sound.h"
#include "ui/ToastMessage.h"
#include "util/Constant.h"
#include "util/MyHelpers.h"
#include "util/MyUserDefault.h"
#include "util/StoreKeys.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

using namespace engine;

namespace {

// The screen initialised last. A new screen sets it before the old one is destroyed, so the
// destructor clears it only when it still points to itself.
PlayScene* sCurrent = nullptr;

constexpr int kMaxDigits = 30;
constexpr long long kDisplayCap = 9999999999LL;
constexpr size_t kLongBetText = 13;
constexpr float kStartDelay = 0.05f;
constexpr float kDailyCheckDelay = 0.1f;
constexpr const char* kDigitFormat = "text_l%d";
constexpr const char* kCommonSheet = "p01_Common.plist";
constexpr const char* kPlaySheet = "p03_Play.plist";
constexpr const char* kPatternSheet = "png4444_2.plist";
constexpr const char* kPatternFrame = "bg_common_pattern";

// The world-ranking toast: places shown, the tolerance between the score sent and the one ranked
// (an answer for another score is stale), and the row replacing the toast's message.
constexpr int kTopRankShown = 999;
constexpr double kRankedScoreTolerance = 0.03;
constexpr float kRankToastSeconds = 2;
constexpr const char* kRankToastImage = "notification_icon";
constexpr const char* kRankToastIcon = "nontification_text_ranking_";

// The saved-round file's own values besides the controller's.
constexpr const char* kSavedGameId = "common.gameId";
constexpr const char* kSavedGameId2 = "common.gameId2";
constexpr const char* kSavedGameId3 = "common.gameId3";
constexpr const char* kSavedStage = "common.curStageIndex";
constexpr const char* kSavedScore = "common.scorePoint";

std::string savePath() { return FileUtils::getInstance()->getWritablePath() + PlayScene::SAVE_FILE; }

// A missing key gives the fallback, so in createScene an incomplete file leaves that part of the
// caller's table choice as it was.
int savedInt(const ValueMap& values, const char* key, int fallback) {
    auto it = values.find(key);
    return it == values.end() ? fallback : it->second.asInt();
}

// The digit-bump of the balance and bet displays.
void bump(Sprite* sprite) {
    // Up to 1.7 times the size in 0.1 s and back to 1 in 0.05 s. Cut short, it leaves the sprite
    // enlarged, which is why updateOwnCoin resets the scale.
    sprite->runAction(Sequence::create({ScaleTo::create(0.1f, 1.7f), ScaleTo::create(0.05f, 1.0f)}));
}

struct BackgroundDesign {
    const char* sheet;
    const char* back;
    const char* front;
};
// Indexed by GameOptions::backgroundNo, so reordering the rows changes which picture a chosen
// number shows.
constexpr BackgroundDesign kBuiltInBackgrounds[] = {
    {"bg_common.plist", "bg_common1", "bg_common2"},
    {"bg_play02.plist", "pre_bg_2_1", "pre_bg_2_2"},
    {"bg_play03.plist", "pre_bg_3_1", "pre_bg_3_2"},
    {"bg_play04.plist", "pre_bg_4_1", "pre_bg_4_2"},
};
// Numbers from here on, now 4 and up, are taken as downloaded designs, so a new row above also
// shifts where those begin.
constexpr int kBuiltInBackgroundCount = int(sizeof(kBuiltInBackgrounds) / sizeof(kBuiltInBackgrounds[0]));

}  // namespace

PlayLinks& PlayLinks::get() {
    static PlayLinks links;
    return links;
}

// Loaded before the layout in createScene and again in reloadTableSheets after a popup closes, so
// a sheet the table's nodes need belongs in this list.
const std::vector<std::string>& PlayScene::layoutSheets() {
    static const std::vector<std::string> sheets = {kCommonSheet, kPlaySheet, "p03_PlayTable.plist", "bg_common.plist"};
    return sheets;
}

// onAssignMember accepts just these names. A typed field added there stays null unless its name is
// listed here too; names without a typed field are reached through getMember.
const std::vector<std::string>& PlayScene::memberNames() {
    static const std::vector<std::string> names = {"holdButton1",
                                                   "holdButton2",
                                                   "holdButton3",
                                                   "holdButton4",
                                                   "holdButton5",
                                                   "dealButton",
                                                   "drawButton",
                                                   "betMaxButton",
                                                   "betOneButton",
                                                   "payTableButton",
                                                   "resultBack",
                                                   "betMark",
                                                   "betCoinMark",
                                                   "doubleParent",
                                                   "title",
                                                   "jackpotBack",
                                                   "resultMessage",
                                                   "gotDollarParent",
                                                   "ownCoinParent",
                                                   "betParent",
                                                   "jackpotParent",
                                                   "payTableBack",
                                                   "backgroundParent",
                                                   "payTableLine",
                                                   "background",
                                                   "background1",
                                                   "background2",
                                                   "adParent",
                                                   "telop",
                                                   "backBlack",
                                                   "toolbar",
                                                   "dealLabel",
                                                   "gauge",
                                                   "gaugeBack",
                                                   "bgAlert",
                                                   "bgAlert1",
                                                   "bgAlert2",
                                                   "backgroundBack",
                                                   "starGauge",
                                                   "nextBackGauge",
                                                   "nextBackGaugeBack",
                                                   "gaugeArrow",
                                                   "txtStage",
                                                   "txtMission",
                                                   "timeGauge",
                                                   "timeGaugeFrame",
                                                   "leftTree",
                                                   "rightTree",
                                                   "tutorialMessage",
                                                   "modeIcon",
                                                   "star1",
                                                   "star2",
                                                   "star3",
                                                   "bombGauge",
                                                   "feverBomb",
                                                   "chara",
                                                   "timeGaugeBack",
                                                   "stageLabel1",
                                                   "stageLabel2",
                                                   "pointLabel",
                                                   "gameNameLabel",
                                                   "timeLabel",
                                                   "titleLabel",
                                                   "numLabel",
                                                   "playArea",
                                                   "playArea35",
                                                   "button1",
                                                   "ownItemsParent",
                                                   "shootPos",
                                                   "bubbleArrow",
                                                   "movesBaloon",
                                                   "bottomLine",
                                                   "topLine",
                                                   "scoreParent",
                                                   "timeParent",
                                                   "blockWallParent",
                                                   "telopParent",
                                                   "pieceCountParent",
                                                   "movesParent",
                                                   "demoStopButton",
                                                   "demoSpeed1Button",
                                                   "demoSpeed2Button",
                                                   "normaLabel1",
                                                   "normaLabel2",
                                                   "normaLabel3",
                                                   "normaLabel4",
                                                   "movesLabel",
                                                   "hintButton"};
    return names;
}

// handlerFor does its own comparison and does not read this list, so a new selector has to be
// added in both places.
const std::vector<std::string>& PlayScene::selectorNames() {
    static const std::vector<std::string> names = {
        "onClickPlay",    "onClickPause",    "onClickDebug",     "onClickHint",     "onClickMenu",    "onClickButton1",
        "onClickSetting", "onClickDemoStop", "onClickDemoSpeed", "onClickHold",     "onClickDeal",    "onClickOneBet",
        "onClickMaxBet",  "onClickPayTable", "onClickDouble",    "onClickDoubleNo", "onClickCoinShop"};
    return names;
}

PlayScene* PlayScene::getCurrentScene() { return sCurrent; }

// --- creation -------------------------------------------------------------------------------

PlayScene::~PlayScene() {
    AdService::removeAdEventListener(this);
    // The controller holds a pointer to this screen, so it goes while the screen's members still
    // exist and sCurrent is unchanged.
    _logic.reset();
    if (sCurrent == this) sCurrent = nullptr;
}

bool PlayScene::init() {
    if (!MyBaseScene::init()) return false;
    sCurrent = this;
    return true;
}

// Opens another table in place of the running scene. The unnamed parameters have no effect, and a
// saved round, if there is one, overrides the ids inside createScene.
void PlayScene::playGame(int id, int id2, int id3, int, bool, bool) {
    Sound::getInstance()->stopBGM();
    MyHelpers::removeUnusedSpriteFrame();
    if (Scene* scene = createScene(TableChoice{id, id2, id3, -1})) MyHelpers::replaceScene(scene);
}

// Builds the whole table scene. The ids come from the saved round when a file exists, otherwise
// from choice; the result is also stored in the session. Null is returned when the screen or the
// layout cannot be created.
Scene* PlayScene::createScene(const TableChoice& choice) {
    auto* screen = new PlayScene();
    if (!screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    TableChoice& table = screen->_table;
    table = choice;
    // isSaveGame has side effects: it can delete the file and it clears the URL-start flag, so it
    // is called once here.
    if (isSaveGame()) {
        screen->_savedValues = FileUtils::getInstance()->getValueMapFromFile(savePath());
        // From here the round lives in _savedValues alone, and a later createScene will not find
        // it unless it is saved again.
        removeSaveGame();
        table.gameId = savedInt(screen->_savedValues, kSavedGameId, table.gameId);
        table.gameId2 = savedInt(screen->_savedValues, kSavedGameId2, table.gameId2);
        table.gameId3 = savedInt(screen->_savedValues, kSavedGameId3, table.gameId3);
        table.stageIndex = savedInt(screen->_savedValues, kSavedStage, table.stageIndex);
    }
    // The lobby's start button opens this table again.
    ScreenSession::get().table = table;
    auto* frames = SpriteFrameCache::getInstance();
    for (const std::string& sheet : layoutSheets()) frames->addSpriteFramesWithFile(sheet);
    // screen is passed as the owner, so onAssignMember and the selector resolvers run during this
    // call, before the screen is added to the scene.
    Scene* scene = MyHelpers::createSceneWithCcbi(LAYOUT_FILE, screen);
    if (!scene) return nullptr;
    MyHelpers::setFontAll(scene, Constant::defaultFontName);
    // The scene now holds both the layout and the screen, so the pause code works on getParent()
    // to reach both.
    scene->addChild(screen);
    MyHelpers::adjustLabelPosition(scene);
    screen->onLoad();
    return scene;
}

// A start from a URL discards the saved round. The flag is cleared on each call, so it affects one
// start and not the next.
bool PlayScene::isSaveGame() {
    bool exists = FileUtils::getInstance()->isFileExist(savePath());
    if (exists && MyOSService::isUrlPlayStart()) {
        removeSaveGame();
        exists = false;
    }
    MyOSService::setUrlPlayStart(false);
    return exists;
}

void PlayScene::removeSaveGame() {
    FileUtils* files = FileUtils::getInstance();
    if (files->isFileExist(savePath())) files->removeFile(savePath());
}

void PlayScene::saveGameIfPlaying() {
    if (PlayScene* screen = dynamic_cast<PlayScene*>(MyHelpers::currentPlayScreen())) screen->saveGame();
}

void PlayScene::popToPlayOrTop() {
    ScreenSession& session = ScreenSession::get();
    if (session.returnToTable) {
        // The request is used up before the scene is built, so the next call goes to the lobby
        // unless setReturnToTable is called again.
        session.returnToTable = false;
        if (Scene* scene = createScene(session.table)) MyHelpers::replaceScene(scene);
        return;
    }
    if (PlayLinks::get().createTopScene) {
        if (Scene* scene = PlayLinks::get().createTopScene()) MyHelpers::replaceScene(scene);
    } else {
        logTagged("PlayScene", "no lobby to return to");
    }
}

void PlayScene::sendScreenAnalyze() { GoogleAnalyticsService::sendScreenName("Game"); }

// --- load step ------------------------------------------------------------------------------

void PlayScene::onLoad() {
    MyHelpers::cancelToastTop();
    for (ControlButton* button : _holdButtons)
        if (button) button->setVisible(false);
    if (_resultBack) _resultBack->setVisible(false);
    addTouchListener();
    AdService::addAdEventListener(this);

    // Created after the layout has bound the nodes, since it works on this screen. The touch
    // callbacks registered above test _logic for null.
    _logic = std::make_unique<VideoPoker::GameLogic>(this, _table.gameId, ScreenSession::get().tables);
    if (!_savedValues.empty()) _logic->setScore(savedInt(_savedValues, kSavedScore, 0));
    _logic->updateScorePoint();
    if (_jackpotBack) _jackpotBack->setVisible(PokerHand::isProgressiveJackpot(_table.gameId));
    _logic->setup();
    updateHintButton();
    // The chosen background from the first frame, not only after a change in the settings.
    updateBackground();

    // Starts after 0.05 s and thus before the daily present check at 0.1 s. _savedValues has to
    // survive until then; startTable clears it.
    runActionDelayed([this] { startTable(); }, kStartDelay);

    sendScreenAnalyze();
    runActionDelayed([this] { GameUser::getInstance()->tryDailyPresentItem(this, false); }, kDailyCheckDelay);

    updateOwnCoin(false);
    if (_backgroundParent) {
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kPatternSheet);
        MyHelpers::addTiledBackground(_backgroundParent, kPatternFrame);
    }
}

// Second half of the load. A game the controller reports as cancelled is not started, but the
// saved values and the file are dropped in both cases, so the next table begins fresh.
void PlayScene::startTable() {
    if (!_logic->isCanceledGame()) _logic->start();
    _savedValues.clear();
    removeSaveGame();
    BackupRestore::getInstance()->checkRestored(false, nullptr);
}

void PlayScene::updateHintButton() {
    if (_hintButton) _hintButton->setVisible(GameOptions::getInstance()->advisor);
}

// Tracks fingers with _touchesDown, _firstTouchId and _touching. The first finger down plays; a
// second one is just recorded, and the first one's moves are ignored until the second lifts and
// the set is back to one entry. If the first lifts before the second, the next new touch takes
// over the role, while the second keeps none.
void PlayScene::addTouchListener() {
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](Touch* touch, Event*) {
        // Every touch is claimed so its end is heard; only the first one plays.
        _touchesDown.insert(touch->getId());
        if (_firstTouchId != -1) return true;
        _firstTouchId = touch->getId();
        _lastTouch = touch->getLocation();
        if (_logic) _logic->onTouchDown(_lastTouch);
        _touching = true;
        return true;
    };
    listener->onTouchMoved = [this](Touch* touch, Event*) {
        if (touch->getId() != _firstTouchId || !_logic || !_logic->isPlaying() || !_touching ||
            _touchesDown.size() != 1)
            return;
        if (_lastTouch.x >= 0) {
            _logic->onTouchMove(touch->getLocation());
        } else {
            _logic->onTouchDown(touch->getLocation());
        }
        _lastTouch = touch->getLocation();
    };
    auto ended = [this](Touch* touch, Event*) {
        _touchesDown.erase(touch->getId());
        if (touch->getId() != _firstTouchId) return;
        // Freed before the playing check, otherwise a round that ended under the finger would
        // leave the id set and no later touch could become the first.
        _firstTouchId = -1;
        if (!_logic || !_logic->isPlaying() || !_touching) return;
        _touching = false;
        _logic->onTouchUp(touch->getLocation());
    };
    listener->onTouchEnded = ended;
    listener->onTouchCancelled = ended;
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void PlayScene::forgetTouches() {
    // Ends that arrived while the table was frozen were not heard.
    _touchesDown.clear();
    // A stale id here would keep later touches from becoming the first, and a stale entry in the
    // set would hold its size above one and block moves.
    _firstTouchId = -1;
    _touching = false;
}

// --- stage ----------------------------------------------------------------------------------

void PlayScene::onEnter() {
    MyBaseScene::onEnter();
    // Coming back from a pushed scene, such as help, while the pause menu is open: the table is
    // frozen again and the menu left running. Popups also set _paused but have no _pauseMenu, so
    // they are not meant here.
    if (_paused && _pauseMenu) MyHelpers::pauseAll(getParent(), _pauseMenu);
    // Both callbacks hold a bare this, so onExit clears them before the screen can go away.
    GameUser::getInstance()->setCoinDisplayCallback([this] { updateOwnCoin(false); });
    MyHelpers::closePopupCallback = [this] { updateOwnCoin(false); };
}

void PlayScene::onExit() {
    MyBaseScene::onExit();
    if (_loopEffectId != 0) {
        Sound::getInstance()->stopSE(_loopEffectId);
        _loopEffectId = 0;
    }
    Sound::getInstance()->stopBGM();
    AdService::removeAd(sIconAd);
    sIconAd = 0;
    AdService::showAd(sIconAdWall, false);
    GameUser::getInstance()->setCoinDisplayCallback(nullptr);
    MyHelpers::closePopupCallback = nullptr;
}

void PlayScene::cleanup() {
    MyBaseScene::cleanup();
    // Placed here rather than in onExit, which also runs when another scene is pushed over the
    // table and the round goes on afterwards.
    if (_logic) _logic->returnCoin();
}

void PlayScene::applicationDidEnterBackground() {
    MyBaseScene::applicationDidEnterBackground();
    if (_logic) _logic->saveOnBackground();
}

void PlayScene::applicationWillEnterForeground() {
    MyBaseScene::applicationWillEnterForeground();
    VideoPoker::GameLogic::clearSavedRound();
}

void PlayScene::screenSizeChanged() {
    // createScene finds the file written here and rebuilds the table for the new size with the
    // round in it. With no round in play nothing is written and _table is opened afresh.
    saveGame();
    if (Scene* scene = createScene(_table)) MyHelpers::replaceScene(scene);
}

void PlayScene::createAd() {
    if (!GameUser::getInstance()->isAdBanner() || !_adParent) return;
    // Ads are placed in world coordinates and not as nodes, so the placeholder's position is
    // converted through its parent.
    const Vec2 origin = _adParent->getParent() ? _adParent->getParent()->convertToWorldSpace(_adParent->getPosition())
                                               : _adParent->getPosition();
    const Size size = _adParent->getContentSize();
    if (sAdhandle != 0) {
        AdService::moveAd(sAdhandle, origin, size);
    } else {
        sAdhandle = AdService::createAd(AdService::AD_BANNER, origin, size);
    }
}

void PlayScene::goToTop() {
    if (!PlayLinks::get().createTopScene) {
        logTagged("PlayScene", "no lobby to go to");
        return;
    }
    if (Scene* scene = PlayLinks::get().createTopScene()) MyHelpers::replaceScene(scene);
}

// --- buttons --------------------------------------------------------------------------------

void PlayScene::onClickDeal(Ref*) {
    if (ignoreClick() || !_logic || _logic->isBusy()) return;
    BackupRestore::getInstance()->checkRestored(false, nullptr);
    if (_logic->getBet() <= 0) {
        _logic->popupCoinShortage(true);
        return;
    }
    // Cuts off the last round's effects before a new deal; between deal and draw the round is not
    // over and its sounds go on.
    if (_logic->isRoundOver() && GameOptions::getInstance()->soundEnabled) Sound::getInstance()->stopAllSE();
    _logic->dealOrDraw();
}

void PlayScene::onClickHold(Ref* sender) {
    if (!_logic || _logic->isBusy()) return;
    _logic->changeHold(dynamic_cast<Node*>(sender));
}

void PlayScene::onClickOneBet(Ref*) {
    if (!_logic) return;
    if (!_logic->canChangeBet()) {
        Sound::getInstance()->playSE(Constant::SE::OK_L);
        return;
    }
    Sound::getInstance()->playSE(Constant::SE::SE_PENDING);
    const int current = _logic->getBet();
    // Steps up by one and wraps to 1. With kMaxBet at least 3 and coins for three, a bet of 2
    // becomes 3; with coins for two, getCanBet(3) is 2, so it wraps to 1. At kMaxBet the wish is
    // capped at the current bet and also wraps.
    const int next = getCanBet(std::min(current + 1, VideoPoker::GameLogic::kMaxBet)) > current ? current + 1 : 1;
    // From a bet of 1 that cannot grow, next equals current, so nothing changes and the shortage
    // popup opens. A false result from updateBet leads there too.
    if (getCanBet(next) >= next && next != current && updateBet(next, "betOneButton")) return;
    _logic->popupCoinShortage(true);
}

void PlayScene::onClickMaxBet(Ref*) {
    if (!_logic) return;
    if (!_logic->canChangeBet()) {
        Sound::getInstance()->playSE(Constant::SE::OK_L);
        return;
    }
    const int maxBet = VideoPoker::GameLogic::kMaxBet;
    // All or nothing: with coins for less than the maximum, the bet is left as it is and the
    // shortage popup opens, with no fallback to the highest affordable bet.
    if (getCanBet(maxBet) == maxBet) {
        Sound::getInstance()->playSE(Constant::SE::SE_PENDING);
        if (updateBet(maxBet, "betMaxButton")) return;
    }
    _logic->popupCoinShortage(true);
}

void PlayScene::onClickDouble(Ref* sender) {
    if (!_logic) return;
    Sound::getInstance()->playSE(Constant::SE::SE_PENDING);
    Sound::getInstance()->playSE(Constant::SE::SE_STOCK_OPEN);
    auto* node = dynamic_cast<Node*>(sender);
    // Tag 2 on the pressed node passes true; another tag, or a sender that is not a node, passes
    // false.
    _logic->onDouble(node && node->getTag() == 2);
}

void PlayScene::onClickDoubleNo(Ref*) {
    if (!_logic) return;
    // The congratulations popup is skipped if it was already shown and opens from the threshold
    // on: with a threshold of 1000, a win of 999 just plays the sound and 1000 opens it.
    if (_logic->isCongratsShown()) {
        Sound::getInstance()->playSE(Constant::SE::SE_PENDING);
    } else if (_logic->getWon() < GameUser::getInstance()->getCongratsCoinCollect()) {
        Sound::getInstance()->playSE(Constant::SE::SE_PENDING);
    } else {
        _logic->popupCongrats(_logic->getWon(), -1);
    }
    _logic->setCongratsShown(false);
    _logic->onDoubleNo(true, -1);
}

void PlayScene::onClickPayTable(Ref*) {
    if (ignoreClick() || !_logic) return;
    PopupPayTable* popup = PopupPayTable::createLayer();
    if (!popup) return;
    popup->onLoad(_table.gameId, _logic->getPokerHand(), _logic->getBet());
    MyHelpers::addPopupLayer(this, popup);
}

void PlayScene::onClickCoinShop(Ref*) {
    if (_logic) _logic->popupCoinShortage(false);
}

void PlayScene::onClickMenu(Ref*) {
    if (_logic && _logic->isEnable() && _logic->isEnableRestart()) _logic->onMenu();
}

void PlayScene::onClickSetting(Ref*) {
    if (ignoreClick() || !_logic || !_logic->isEnable() || !_logic->isEnableRestart()) return;
    settingPopup(nullptr);
}

void PlayScene::onClickDemoStop(Ref*) {
    if (ignoreClick()) return;
    Sound::getInstance()->playSE(Constant::SE::OK_S);
    // createScene prefers a saved round over the ids it is given, so the file has to go or
    // playGame would reopen the old table.
    removeSaveGame();
    playGame(1, _table.gameId2, -1, -1, false, false);
}

void PlayScene::onClickDemoSpeed(Ref*) { ignoreClick(); }

void PlayScene::onClickPause(Ref*) {
    if (_paused || !_logic) return;
    // With no coins at stake there is nothing to pause, so the button leads straight to the lobby.
    if (!_logic->isBettingCoin()) {
        Sound::getInstance()->playSE(Constant::SE::OK_L);
        goToTop();
        return;
    }
    // The nodes are frozen before the menu is added, so the freeze does not reach the menu and its
    // buttons keep working.
    pauseGame();
    _paused = true;
    _pauseMenu = PauseScene::createLayer();
    if (!_pauseMenu) {
        resumeGame();
        _paused = false;
        return;
    }
    _pauseMenu->setRound(_logic->getScore(), _logic->getHighScoreKey());
    addChild(_pauseMenu);
    _pauseMenu->onLoad();
}

void PlayScene::onBackKey() {
    // Order matters: the pause menu first, then a queued popup, then pausing. A popup sets _paused
    // as well, so _pauseMenu is tested too; without that the key would end the pause and leave the
    // popup open.
    if (_paused && _pauseMenu) {
        closePause();
        return;
    }
    if (!MyHelpers::sPopups.empty()) {
        MyHelpers::removePopupLayer(nullptr);
        return;
    }
    onClickPause(nullptr);
}

// --- pause ----------------------------------------------------------------------------------

void PlayScene::closePause() {
    Sound::getInstance()->playSE(Constant::SE::OK_S);
    // Cleared before resumeGame, because onResumeScene wakes the controller only while _paused is
    // false.
    _paused = false;
    resumeGame();
    if (_pauseMenu) {
        // Called from the menu's own button, so the menu may be destroyed here while its handler
        // is still on the stack. The pointer is nulled because onEnter and onBackKey test it.
        _pauseMenu->removeFromParentAndCleanup(true);
        _pauseMenu = nullptr;
    }
}

void PlayScene::pauseGame() {
    if (_logic) _logic->toScreenPauseMode(true);
    onPauseScene();
    // Freezes the whole scene, layout nodes included, after the controller has done its own steps;
    // resumeGame undoes the steps in reverse order.
    if (getParent()) MyHelpers::pauseAll(getParent());
}

void PlayScene::resumeGame() {
    forgetTouches();
    if (getParent()) MyHelpers::resumeAll(getParent());
    onResumeScene();
    if (_logic) _logic->toScreenPauseMode(false);
    GameUser::getInstance()->checkCoinRecovery();
    updateOwnCoin(false);
}

void PlayScene::onPauseScene() {
    if (_logic) _logic->pause();
    AdService::removeAd(sIconAd);
    sIconAd = 0;
    AdService::showAd(sIconAdWall, false);
}

void PlayScene::onResumeScene() {
    // A resume that arrives while the pause menu or a popup is open leaves the controller paused.
    if (!_paused && _logic) _logic->resume();
}

void PlayScene::pauseTimer() {
    if (_logic) _logic->pauseTimer();
    // Set without a _pauseMenu, which tells a popup's pause from the menu's. It also blocks
    // onClickPause meanwhile.
    _paused = true;
    setLoopEffectPaused(true);
    // settingPopup sets _keepTable so that the table does not switch to screen pause mode behind
    // the settings.
    if (!_keepTable && _logic) _logic->toScreenPauseMode(true);
}

void PlayScene::resumeTimer() {
    forgetTouches();
    if (_logic) _logic->toScreenPauseMode(false);
    _keepTable = false;
    if (_logic) _logic->resumeTimer();
    _paused = false;
    setLoopEffectPaused(false);
    reloadTableSheets();
    // The settings popup may have switched the advisor.
    updateHintButton();
}

void PlayScene::reloadTableSheets() {
    // A closing popup drops every cached frame no sprite shows (card faces, digits the table
    // shows later); a sheet that lost frames loads again whole.
    auto* frames = SpriteFrameCache::getInstance();
    for (const std::string& sheet : layoutSheets()) frames->addSpriteFramesWithFile(sheet);
    TCard::changeCardImage();
}

void PlayScene::setLoopEffectPaused(bool paused) {
    if (_loopEffectId == 0) return;
    if (paused) {
        Sound::getInstance()->pauseSE(_loopEffectId);
    } else {
        Sound::getInstance()->resumeSE(_loopEffectId);
    }
}

void PlayScene::onRepeatTimer(float dt) {
    if (_logic) _logic->onRepeatTimer(dt);
}

void PlayScene::settingPopup(std::function<void()> done) {
    // Set before the popup opens, since pauseTimer reads it. The two failing paths below clear it
    // again, otherwise the next popup of another kind would inherit it.
    _keepTable = true;
    saveGame();
    if (!PlayLinks::get().createSettingPopup) {
        logTagged("PlayScene", "no settings popup");
        _keepTable = false;
        return;
    }
    // The link queues and loads the popup itself: a second queue entry would show it again after
    // it closed.
    if (!PlayLinks::get().createSettingPopup(std::move(done))) _keepTable = false;
}

// --- saved round ----------------------------------------------------------------------------

void PlayScene::saveGame() {
    // Outside a round, or when the controller puts nothing into values, the file on disk stays
    // untouched.
    if (!_logic || !_logic->isPlaying()) return;
    ValueMap values;
    _logic->save(values);
    if (values.empty()) return;
    values[kSavedGameId] = Value(_table.gameId);
    values[kSavedGameId2] = Value(_table.gameId2);
    values[kSavedGameId3] = Value(_table.gameId3);
    values[kSavedStage] = Value(_table.stageIndex);
    values[kSavedScore] = Value(_logic->getScore());
    const bool written = FileUtils::getInstance()->writeValueMapToFile(values, savePath());
    MyHelpers::log("save game %d", written ? 1 : 0);
}

// --- displays -------------------------------------------------------------------------------

void PlayScene::updateOwnCoin(bool bumpDigits) {
    GameUser* user = GameUser::getInstance();
    user->checkCoinRecovery();
    if (!_ownCoinParent) return;
    // Coins are shown in hundreds with the rest cut off: 12,345 coins show as 123. The cap keeps
    // the text to ten digits before separators.
    const long long chips = std::min<long long>(user->getCoin() / 100, kDisplayCap);
    char text[32];
    std::snprintf(text, sizeof text, "%lld", chips);
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kCommonSheet);
    bool animating = false;
    for (Sprite* sprite : _ownCoinSprites) {
        // Noted before the actions are stopped. A call during a running bump ends it at normal
        // scale and starts no new one; the call after that may bump again.
        if (sprite->getNumberOfRunningActions() > 0) animating = true;
        sprite->stopAllActions();
        sprite->setScale(1);
    }
    MyHelpers::applyNumberAndInitCenter(_ownCoinParent, Vec2::ZERO, kMaxDigits, _ownCoinSprites,
                                        MyHelpers::addNumberComma(text), kDigitFormat);
    MyHelpers::applyCenterToRight(_ownCoinSprites);
    if (bumpDigits && !animating) {
        for (Sprite* sprite : _ownCoinSprites)
            if (sprite->isVisible()) bump(sprite);
        if (_logic) _logic->fixDollarAnime();
    }
}

int PlayScene::getCanBet(int perLine) {
    const int lines = _logic ? std::max(1, _logic->getLines()) : 1;
    const long long affordable = GameUser::getInstance()->getCoin() / std::max(1, coinValue);
    // With coinValue 100, 1,250 coins pay 12 credits; for 3 per line on 5 lines the wish is 15, so
    // 12 remain and 12 / 5 gives 2 per line. The product is taken in long long and cut to the
    // affordable amount before the cast to int.
    return int(std::min<long long>(affordable, (long long)perLine * lines) / lines);
}

bool PlayScene::updateBet(int perLine, const std::string& sourceButton) {
    if (!_logic) return false;
    const int lines = std::max(1, _logic->getLines());
    const int previous = _logic->getBet();
    updateBetString(MyHelpers::addNumberComma(std::to_string((long long)perLine * lines)));
    _logic->setBet(perLine);
    _logic->updateDealButton();
    _logic->applyPayTable();
    Node* button = sourceButton.empty() ? nullptr : getMember(sourceButton);
    if (perLine != previous && button && button->getParent() && _betMaxButton && _betMaxButton->getParent() &&
        _betCoinMark && _betCoinMark->getParent()) {
        // Chips fly in the layer of the bet buttons (in the layout, also the bet mark's grandparent).
        Node* layer = _betMaxButton->getParent();
        // The button and the mark may have different parents, so both points go through world
        // space into the layer where the chips fly.
        const Vec2 buttonAt =
            layer->convertToNodeSpace(button->getParent()->convertToWorldSpace(button->getPosition()));
        const Vec2 markAt =
            layer->convertToNodeSpace(_betCoinMark->getParent()->convertToWorldSpace(_betCoinMark->getPosition()));
        if (perLine > previous) {
            // Raising sends chips from the button to the mark, and the flight time returned here
            // is handed to the mark's own animation. Lowering, as when the bet wraps from the
            // maximum to 1, sends them back.
            const float flight = _logic->moveCoinAnime(layer, buttonAt, markAt, false);
            _logic->receiveCoinAnime(flight, _betCoinMark);
        } else {
            _logic->moveCoinAnime(layer, markAt, buttonAt, false);
        }
        _logic->numSpritesAnime(_betSprites);
    }
    // The bet has been set in either case; false tells the caller that the coins do not cover it.
    return getCanBet(perLine) >= perLine;
}

void PlayScene::updateBetString(const std::string& text) {
    if (!_betParent) return;
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kPlaySheet);
    // 9,999,999,999 has exactly 13 characters and is shown as it is; a longer text is replaced by
    // that number.
    const std::string shown =
        text.size() > kLongBetText ? MyHelpers::addNumberComma(std::to_string(kDisplayCap)) : text;
    MyHelpers::applyNumberAndInitCenter(_betParent, Vec2::ZERO, kMaxDigits, _betSprites, shown, kDigitFormat);
    MyHelpers::applyCenterToRight(_betSprites);
}

Vec2 PlayScene::getBetCoinMarkPosition() const {
    // The result is in the coordinates of the mark's grandparent, the layer where updateBet flies
    // the chips. A missing node gives (0, 0).
    if (!_betCoinMark || !_betCoinMark->getParent() || !_betCoinMark->getParent()->getParent()) return Vec2::ZERO;
    const Vec2 world = _betCoinMark->getParent()->convertToWorldSpace(_betCoinMark->getPosition());
    return _betCoinMark->getParent()->getParent()->convertToNodeSpace(world);
}

Vec2 PlayScene::getOwnCoinMarkPosition() const {
    Node* box = _ownCoinParent ? _ownCoinParent->getParent() : nullptr;
    if (!box || box->getChildren().empty() || !box->getParent()) return Vec2::ZERO;
    // The mark is taken as the first child of the box, so the order of the box's children in the
    // layout matters.
    Node* mark = box->getChildren().front();
    return box->getParent()->convertToNodeSpace(box->convertToWorldSpace(mark->getPosition()));
}

void PlayScene::updateBackground() {
    if (_table.gameId != 1) return;
    const std::string sheet = applyBackground(_background1, _background2);
    if (!_loadedBackgroundSheet.empty() && _loadedBackgroundSheet != sheet)
        SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(_loadedBackgroundSheet);
    _loadedBackgroundSheet = sheet;
}

// Puts the chosen design on the two sprites, either of which may be null, and returns the sheet
// used. An empty string means that the sprites were left alone: a negative number, an invalid
// atlas or a sheet that fails to load.
std::string PlayScene::applyBackground(Sprite* back, Sprite* front) {
    const int n = GameOptions::getInstance()->backgroundNo;
    auto* frames = SpriteFrameCache::getInstance();
    std::string sheet, backFrame, frontFrame;
    bool bottomLeft = false;
    if (n >= 0 && n < kBuiltInBackgroundCount) {
        sheet = kBuiltInBackgrounds[n].sheet;
        backFrame = kBuiltInBackgrounds[n].back;
        frontFrame = kBuiltInBackgrounds[n].front;
    } else if (n >= kBuiltInBackgroundCount) {
        sheet = ContentsManager::getInstance()->getSpriteFrameName(ContentsManager::BACKGROUND_KEY, n);
        if (!MyHelpers::isValidTextureAtlas(sheet)) return "";
        // Frame names count from 1, so number 4, the first downloaded design, uses pre_bg_5 and
        // pre_bg_5b.
        backFrame = "pre_bg_" + std::to_string(n + 1);
        frontFrame = backFrame + "b";
        const auto& list = GameUser::getInstance()->getDownloadBackgrounds();
        bottomLeft = size_t(n) < list.size() ? list[size_t(n)].bottomLeft
                                             : MyUserDefault::getInstance()->getBoolForKey(
                                                   StoreKeys::CAMPAIGN_BACK_ANC, StoreKeys::CAMPAIGN_BACK_ANC_DEFAULT);
    } else {
        return "";
    }
    if (!frames->addSpriteFramesWithFile(sheet)) return "";
    if (back) MyHelpers::replaceTexture(backFrame, back);
    if (front) MyHelpers::replaceTexture(frontFrame, front);
    if (bottomLeft && back && back->getParent()) {
        back->getParent()->setAnchorPoint(Vec2::ZERO);
        back->getParent()->setPosition(Vec2::ZERO);
    }
    return sheet;
}

// --- animation helpers ----------------------------------------------------------------------

void PlayScene::runActionDelayed(std::function<void()> action, float seconds) {
    // The wait runs on this node and ends with it, so callers can capture a bare this.
    runAction(Sequence::create({DelayTime::create(seconds), CallFunc::create(std::move(action))}));
}

// Moves node i to point i in duration i and calls done once, after the longest one. type picks the
// motion: 2 bounces, 3 is elastic, 4 speeds up and hops, and other values move evenly.
void PlayScene::runActionMoveAnimeWithImtesPointsDurations(const std::vector<Node*>& nodes,
                                                           const std::vector<Vec2>& points,
                                                           const std::vector<float>& durations,
                                                           std::function<void()> done, int type) {
    if (nodes.empty()) {
        // Nothing to move: done runs at once, inside this call, and not a frame later.
        if (done) done();
        return;
    }
    float longest = 0;
    // Lists of unequal length are cut to the shortest; nodes beyond it stay put.
    const size_t count = std::min({nodes.size(), points.size(), durations.size()});
    for (size_t i = 0; i < count; ++i) {
        Node* node = nodes[i];
        const Vec2 to = points[i];
        const float duration = durations[i];
        longest = std::max(longest, duration);
        ActionInterval* move = nullptr;
        switch (type) {
            case 2: move = EaseBounceOut::create(MoveTo::create(duration, to)); break;
            case 3: move = EaseElasticOut::create(MoveTo::create(duration, to)); break;
            case 4: {
                const float distance = node->getPosition().distance(to);
                // Speeds up over the first 60 % of the time, then hops on the spot. Over a
                // distance of 200 in 1 s that is 0.6 s of travel and a 0.4 s hop 30 high.
                move = Sequence::create({EaseIn::create(MoveTo::create(duration * 0.6f, to), 2.5f),
                                         JumpTo::create(duration * 0.4f, to, distance * 0.15f, 1)});
                break;
            }
            default: move = MoveTo::create(duration, to); break;
        }
        node->runAction(move);
    }
    if (done) runActionDelayed(std::move(done), longest);
}

// One duration for every node, repeated so that the list version above does the work.
void PlayScene::runActionMoveAnimeWithImtesPointsDurations(const std::vector<Node*>& nodes,
                                                           const std::vector<Vec2>& points, float duration,
                                                           std::function<void()> done, int type) {
    runActionMoveAnimeWithImtesPointsDurations(nodes, points, std::vector<float>(nodes.size(), duration),
                                               std::move(done), type);
}

void PlayScene::runActionMoveAnimeWithImtesPointsDurations(const std::vector<Node*>& nodes, const Vec2& point,
                                                           float duration, std::function<void()> done, int type) {
    runActionMoveAnimeWithImtesPointsDurations(nodes, std::vector<Vec2>(nodes.size(), point),
                                               std::vector<float>(nodes.size(), duration), std::move(done), type);
}

// --- controller's view of the screen --------------------------------------------------------

Node* PlayScene::getMember(const std::string& name) {
    // Null covers both a name outside memberNames and one the layout does not contain.
    auto it = _members.find(name);
    return it == _members.end() ? nullptr : it->second;
}

bool PlayScene::isCurrentScreen() const {
    // sCurrent changes as soon as a new screen is initialised, so the play screen known to
    // MyHelpers has to agree too. The cast makes both sides the same base type, as a second base
    // class can have a different address.
    return sCurrent == this && MyHelpers::currentPlayScreen() == static_cast<const PlayScreenHooks*>(this);
}

void PlayScene::setReturnToTable() { ScreenSession::get().returnToTable = true; }

void PlayScene::showCongrats(int64_t amount, const std::string& handPicture, std::function<void(int choice)> choice) {
    TablePopups::showCongrats(this, amount, handPicture, std::move(choice));
}

void PlayScene::showCoinShortage(bool withMessage) { TablePopups::showCoinShortage(this, withMessage, _alive); }

void PlayScene::openMenu(std::function<bool(int choice)> handler) { CommonMenu::open(this, std::move(handler)); }

std::function<void()> PlayScene::showLoading() {
    engine::RefPtr<LoadingScene> loading(LoadingScene::createLayer());
    if (loading) loading->startAnimation(this);
    // The returned function shares ownership of the overlay, so the pointer stays valid until the
    // caller drops it. With no overlay created it does nothing, and the caller need not test.
    return [loading] {
        if (loading) loading->stopAnimation();
    };
}

void PlayScene::registRanking(int kind, int64_t score, RankingDone done) {
    std::weak_ptr<bool> alive = _alive;
    GameUser::getInstance()->registRanking(kind, double(score), [this, alive, score, done](bool ok, Json* tree) {
        auto live = alive.lock();
        // The order of the tests matters: live is checked before isCurrentScreen, which would
        // otherwise use this after the screen is gone. done is still called then, with 0 and 0 for
        // no rank, so it must not rely on the screen.
        if (!ok || !live || !isCurrentScreen()) {
            if (done) done(0, 0);
            return;
        }
        const GameHelpers::MyRank mine = GameHelpers::parseRegistRankingMyRank(tree);
        // Accepts places 1 to 999 for the score that was sent. For 500, an answer of 500.01 passes
        // and one of 501 does not.
        const bool ranked = mine.place >= 1 && mine.place <= kTopRankShown &&
                            std::fabs(mine.score - double(score)) < kRankedScoreTolerance;
        if (!ranked) {
            if (done) done(0, 0);
            return;
        }
        // A caller that gives done gets the rank to handle itself; the toast and its memory are
        // for calls without it.
        if (done) {
            done(mine.place, mine.count);
            return;
        }
        // Kept in the session, so the same place is not announced again at the next table.
        int& announced = ScreenSession::get().announcedRank;
        if (mine.place != announced) {
            Sound::getInstance()->playSE(Constant::SE::SE_PENDING);
            announced = mine.place;
            showRankToast(mine.place, mine.count);
        }
    });
}

void PlayScene::showRankToast(int rank, int total) {
    // toastTop's outcome is read from the queue length; growth means that the last entry is the
    // new toast.
    const size_t queued = MyHelpers::sToasts.size();
    MyHelpers::toastTop(this, "", "", kRankToastImage, kRankToastSeconds, true,
                        kRankToastIcon + MyHelpers::getLangJaEn());
    if (MyHelpers::sToasts.size() == queued) return;  // the toast's layout did not load
    auto* toast = dynamic_cast<ToastMessage*>(MyHelpers::sToasts.back().node.get());
    Label* message = toast ? toast->getDetailLabel() : nullptr;
    if (!message || !message->getParent()) return;
    message->setVisible(false);
    // Rank 12 of 3400 gives the parts 12, 位, /3400 and 人中 before translation, with the rank at
    // twice the size and the total at 1.4.
    Node* row = MyHelpers::createScaledLabels(
        {std::to_string(rank), LocalizedString("位"), "/" + std::to_string(total), LocalizedString("人中")},
        {2.0f, 1.0f, 1.4f, 1.0f}, message);
    row->setPosition(message->getPosition());
    message->getParent()->addChild(row);
}

// --- layout owner ---------------------------------------------------------------------------

std::function<void(Ref*)> PlayScene::handlerFor(const std::string& name) {
    if (name == "onClickPlay") return [](Ref*) {};
    if (name == "onClickPause") return [this](Ref* s) { onClickPause(s); };
    if (name == "onClickDebug")
        return [this](Ref*) {
            if (_logic) _logic->onDebug();
        };
    if (name == "onClickHint")
        return [this](Ref*) {
            if (_logic) _logic->onHint();
        };
    if (name == "onClickMenu") return [this](Ref* s) { onClickMenu(s); };
    if (name == "onClickButton1")
        return [this](Ref*) {
            if (_logic) _logic->onButton1();
        };
    if (name == "onClickSetting") return [this](Ref* s) { onClickSetting(s); };
    if (name == "onClickDemoStop") return [this](Ref* s) { onClickDemoStop(s); };
    if (name == "onClickDemoSpeed") return [this](Ref* s) { onClickDemoSpeed(s); };
    if (name == "onClickHold") return [this](Ref* s) { onClickHold(s); };
    if (name == "onClickDeal") return [this](Ref* s) { onClickDeal(s); };
    if (name == "onClickOneBet") return [this](Ref* s) { onClickOneBet(s); };
    if (name == "onClickMaxBet") return [this](Ref* s) { onClickMaxBet(s); };
    if (name == "onClickPayTable") return [this](Ref* s) { onClickPayTable(s); };
    if (name == "onClickDouble") return [this](Ref* s) { onClickDouble(s); };
    if (name == "onClickDoubleNo") return [this](Ref* s) { onClickDoubleNo(s); };
    if (name == "onClickCoinShop") return [this](Ref* s) { onClickCoinShop(s); };
    return nullptr;
}

MenuCallback PlayScene::onResolveMenuSelector(Ref* target, const std::string& name) {
    if (target != this) return nullptr;
    auto handler = handlerFor(name);
    // Without this test the lambda would wrap an empty function and look like a valid callback,
    // which throws when pressed.
    if (!handler) return nullptr;
    return [handler](Ref* sender) { handler(sender); };
}

ControlCallback PlayScene::onResolveControlSelector(Ref* target, const std::string& name) {
    if (target != this) return nullptr;
    auto handler = handlerFor(name);
    if (!handler) return nullptr;
    return [handler](Ref* sender, Control::EventType) { handler(sender); };
}

bool PlayScene::onAssignMember(Ref* target, const std::string& memberName, Node* node) {
    if (target != this) return false;
    const auto& names = memberNames();
    if (std::find(names.begin(), names.end(), memberName) == names.end()) return false;
    // Stored before the typed fields, so getMember finds a node whether or not a field exists for
    // it.
    _members[memberName] = node;
    LAYOUT_ASSIGN_MEMBER(target, "holdButton1", ControlButton*, _holdButtons[0]);
    LAYOUT_ASSIGN_MEMBER(target, "holdButton2", ControlButton*, _holdButtons[1]);
    LAYOUT_ASSIGN_MEMBER(target, "holdButton3", ControlButton*, _holdButtons[2]);
    LAYOUT_ASSIGN_MEMBER(target, "holdButton4", ControlButton*, _holdButtons[3]);
    LAYOUT_ASSIGN_MEMBER(target, "holdButton5", ControlButton*, _holdButtons[4]);
    LAYOUT_ASSIGN_MEMBER(target, "betMaxButton", ControlButton*, _betMaxButton);
    LAYOUT_ASSIGN_MEMBER(target, "betOneButton", ControlButton*, _betOneButton);
    LAYOUT_ASSIGN_MEMBER(target, "resultBack", Sprite*, _resultBack);
    LAYOUT_ASSIGN_MEMBER(target, "betCoinMark", Sprite*, _betCoinMark);
    LAYOUT_ASSIGN_MEMBER(target, "jackpotBack", Node*, _jackpotBack);
    LAYOUT_ASSIGN_MEMBER(target, "ownCoinParent", Node*, _ownCoinParent);
    LAYOUT_ASSIGN_MEMBER(target, "betParent", Node*, _betParent);
    LAYOUT_ASSIGN_MEMBER(target, "adParent", Node*, _adParent);
    LAYOUT_ASSIGN_MEMBER(target, "backgroundParent", Node*, _backgroundParent);
    LAYOUT_ASSIGN_MEMBER(target, "background1", Sprite*, _background1);
    LAYOUT_ASSIGN_MEMBER(target, "background2", Sprite*, _background2);
    LAYOUT_ASSIGN_MEMBER(target, "hintButton", ControlButton*, _hintButton);
    // Listed names that have no typed field here, such as dealButton, also end with true and count
    // as bound.
    return true;
}
