/*
 * Builds and runs the lobby: a scrolling drum of game tables, the rank and coin displays, the menu
 * buttons, the first-run steps and the lobby ads. createScene loads the layout with the screen as
 * its owner, which fills the node fields through onAssignMember and binds the buttons through
 * handlerFor, and then onLoad fills the drum. Each scroll goes through applyDrum, which sizes the
 * items and asks for jackpots near the centre line, while a tap leads through onDrumTap to
 * playGame. Delayed work passes through after, which drops it once the screen is gone. Flags in
 * ScreenSession and the static ad handles outlive a single lobby screen.
 */
#include "screens/AppliTopScene.h"

#include "account/GameOptions.h"
#include "account/GameUser.h"
#include "account/Games.h"
#include "engine/ControlButton.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "platform/AdService.h"
#include "platform/MyHelpersBridge.h"
#include "platform/MyOSService.h"
#include "rules/PokerHand.h"
#include "screens/BackupFlow.h"
#include "screens/NicknameScene.h"
#include "screens/PlayScene.h"
#include "screens/PopupMenuCCB.h"
#include "screens/PopupShare.h"
#include "screens/RouletteScene.h"
#include "screens/ScreenSession.h"
#include "screens/SettingScene.h"
#include "screens/ShopScene.h"
#include "table/VideoPokerGameLogic.h"
#include "ui/LocalizedLabels.h"
#include "ui/MyHelpersSprite.h"
#include "ui/MyScrollView.h"
#include "ui/PopupMenu.h"
#include "ui/Sound.h"
#include "util/Constant.h"
#include "util/MyHelpers.h"
#include "util/MyUserDefault.h"
#include "util/Settings.h"
#include "util/StoreKeys.h"

#include <algorithm>
#include <cmath>

using engine::ControlButton;
using engine::Node;
using engine::Ref;
using engine::Scene;
using engine::Size;
using engine::Sprite;
using engine::Vec2;

namespace {

// The tag used for this screen's log lines and for its check of layout members.
constexpr const char* kTag = "AppliTopScene";
// Items within this fraction of the drum's height from the centre line are at full size.
constexpr double kFocusBandDivisor = 3.5;
// Where the list opens for the last table: that item this many item heights from the top.
constexpr double kLastGameOffsetItems = 4.7;
// The short layout moves the logo up and the rest of the top area down.
constexpr float kShortLogoUp = 70;
// Both shifts are distances along y, which grows upwards, so the logo's is added and the other one
// is subtracted.
constexpr float kShortTopDown = 50;
// The jackpot shown on the drum includes the royal flush's pay at five coins.
constexpr int64_t kRoyalCoinsAtMaxBet = 4000;
// Item tags of locked tables.
constexpr int kLockedTag = -1;
// Tags of the rank-and-unlock popup.
constexpr int kShareBonusLabelTag = 11;
// The two label tags share one number space with the popup's share buttons, whose tags 0 to 2 are
// also looked up in showRankAndUnlock.
constexpr int kSecondLabelTag = 12;
constexpr float kRankPopupLineHeight = 1.5f;
// The rank gauge is full at this rank.
constexpr float kGaugeFullRank = 100;

// Looked up at the moment of use, so a popup goes onto whatever scene is running then.
Scene* runningScene() { return engine::Director::getInstance()->getRunningScene(); }

// Space kept between the drum and the lowest element of the top area.
constexpr float kDrumGapBelowTop = 4;

// The short layout's top area reaches lower than the tall one's: the drum (the list node, its
// frame "drumFrame" and focus band "drumBand", siblings in the layout) keeps its bottom and ends
// under the lowest element of `topArea` other than `skip` (the logo, the ad place).
void fitDrumUnderTopArea(Node* drum, Node* topArea, const std::vector<Node*>& skip) {
    Node* parent = drum ? drum->getParent() : nullptr;
    if (!parent || !topArea) return;
    // The limit starts at the drum's present top plus the gap, so if no element reaches lower, the
    // height comes out unchanged and the check below returns without touching anything.
    float limit = drum->getPositionY() + drum->getContentSize().height + kDrumGapBelowTop;
    for (Node* child : topArea->getChildren()) {
        if (std::find(skip.begin(), skip.end(), child) != skip.end() || !child->isVisible()) continue;
        const engine::Rect box = child->getBoundingBox();
        // An element without an area covers nothing, yet its position could still pull the limit
        // down, so it is passed over.
        if (box.size.width <= 0 || box.size.height <= 0) continue;
        // The box is in topArea's space while the drum is placed in its parent's, so the corner
        // travels through world space before the two are compared.
        const Vec2 bottom = parent->convertToNodeSpace(topArea->convertToWorldSpace(box.origin));
        limit = std::min(limit, bottom.y);
    }
    // With the drum's bottom at 100, a height of 600 and the lowest element ending at 600, the
    // height becomes 600 - 4 - 100 = 496 and the middle 100 + 248 = 348. The drum can only shrink
    // here; a result of zero or less leaves it as it was.
    const float height = std::floor(limit - kDrumGapBelowTop - drum->getPositionY());
    if (height <= 0 || height >= drum->getContentSize().height) return;
    drum->setContentSize(Size(drum->getContentSize().width, height));
    const float middle = drum->getPositionY() + height / 2;
    // The frame and the band do not follow the drum by themselves, as they are its siblings, so
    // each is moved to the new middle. Either may be absent from the layout.
    if (auto* frame = dynamic_cast<engine::Scale9Sprite*>(parent->getChildByName("drumFrame"))) {
        frame->setPreferredSize(Size(frame->getContentSize().width, height));
        frame->setPositionY(middle);
    }
    if (Node* band = parent->getChildByName("drumBand")) band->setPositionY(middle);
}

// Shares the game from the lobby: 0 a post with the app icon, 1..2 a post with a screenshot, 3 a
// mail, 4 the review prompt.
void shareOnTop(int choice) {
    const std::string& url = Settings::get().shareUrl();
    const std::string text = LocalizedString("SNS Initial Text TOP");
    if (choice == 0) {
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("p02_Top.plist");
        engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName("share_icon");
        // Without the icon sprite the post still goes out, only with no picture. The same holds
        // when saving the picture fails, as the callback then passes a null path.
        if (!icon) {
            MyOSService::postSNS(1, text.c_str(), url.c_str(), nullptr);
            return;
        }
        // The callback holds its own copies of the text and the link, so it does not matter
        // whether it runs before or after this function returns.
        MyHelpers::saveTextureFile(icon, "appicon.png", [text, url](bool ok, const std::string& path) {
            MyOSService::postSNS(1, text.c_str(), url.c_str(), ok ? path.c_str() : nullptr);
        });
    } else if (choice == 1 || choice == 2) {
        MyHelpers::captureScreen("screenshot.png", [choice, text, url](bool ok, const std::string& path) {
            // The first argument tells the kinds of post apart: the icon post uses 1, so choice 1
            // is sent as 2 and choice 2 as 3.
            MyOSService::postSNS(choice + 1, text.c_str(), url.c_str(), ok ? path.c_str() : nullptr);
        });
    } else if (choice == 3) {
        MyOSService::postMail(LocalizedString("SNS Mail Subject TOP"), LocalizedString("SNS Mail Text TOP"), url);
    } else if (choice == 4) {
        Sound::getInstance()->playSE(Constant::SE::OK_L);
        MyOSService::showSupportReviewAlert(Constant::APPSTORE_URL);
    }
}

void logMissingLink(const char* what) { engine::logTagged(kTag, "no %s to open", what); }

}  // namespace

// One set of links is shared by the whole program. It is built at the first call, and a link that
// nobody has set is empty, so the click handlers test a link before they call it.
LobbyLinks& LobbyLinks::get() {
    static LobbyLinks links;
    return links;
}

// --- creation -------------------------------------------------------------------------------

AppliTopScene* AppliTopScene::create() {
    // Creation has two steps: until autorelease the screen has no other owner, so a failed init
    // deletes it here and the caller gets null.
    auto* screen = new AppliTopScene();
    if (!screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

// Answers a complete lobby scene, or null when the screen or its layout cannot be made. The steps
// are ordered: sheets before the layout that draws from them, text fixes on the loaded layout,
// then the screen itself, and last onLoad, which needs the node fields the loader has filled.
Scene* AppliTopScene::createScene() {
    // Screens of other folders come back here through these.
    PlayLinks::get().createTopScene = [] { return AppliTopScene::createScene(); };

    AppliTopScene* screen = create();
    if (!screen) return nullptr;
    auto* frames = engine::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile(COMMON_SHEET);
    frames->addSpriteFramesWithFile(TOP_SHEET);
    Scene* scene = MyHelpers::createSceneWithCcbi(LAYOUT_FILE, screen);
    if (!scene) return nullptr;
    MyHelpers::localizeStringAndFont(scene);
    MyHelpers::adjustLabelPosition(scene);
    // The screen is added after the layout's nodes, which makes it the scene's last child.
    // isTopScene relies on that place.
    scene->addChild(screen);
    screen->onLoad();
    return scene;
}

// Recognises a lobby by its last child alone. A scene that has some other node in last place, such
// as a popup added later, is therefore not reported as the lobby.
bool AppliTopScene::isTopScene(Scene* scene) {
    if (!scene || scene->getChildrenCount() == 0) return false;
    return dynamic_cast<AppliTopScene*>(scene->getChildren().back()) != nullptr;
}

// Clearing the flag in the destructor body covers callbacks that hold a locked copy of it, for
// which the weak pointer alone would still look alive.
AppliTopScene::~AppliTopScene() { *_alive = false; }

// Runs fn after the delay unless the screen has been destroyed by then. This is why callers can
// capture this in fn without a check of their own; a delay of 0 is used to step out of the present
// call.
void AppliTopScene::after(float seconds, std::function<void()> fn) {
    std::weak_ptr<bool> alive = _alive;
    MyHelpers::delay(
        seconds,
        [alive, fn = std::move(fn)] {
            auto flag = alive.lock();
            if (flag && *flag) fn();
        },
        this);
}

// --- load step ------------------------------------------------------------------------------

void AppliTopScene::onLoad() {
    checkMembers(kTag, {{"drumBack", _drumBack},
                        {"rankParent", _rankParent},
                        {"ownCoinParent", _ownCoinParent},
                        {"rankGauge", _rankGauge},
                        {"soundButton", _soundButton},
                        {"adParent", _adParent},
                        {"adParentTop", _adParentTop}});
    // The two buttons are taken out of the layout for good. Their fields and their entries in
    // _members go with them, since getMember would otherwise hand out pointers to removed nodes.
    if (_puzzleButton) _puzzleButton->removeFromParent();
    if (_startButton) _startButton->removeFromParent();
    _puzzleButton = _startButton = nullptr;
    _members.erase("puzzleButton");
    _members.erase("startButton");

    MyOSService::setWebViewUserAgent(Constant::WEBVIEW_USER_AGENT);
    VideoPoker::GameLogic::creditSavedRound();

    // This must come before setupGameList, because the list view takes its size from the drum node
    // that fitDrumUnderTopArea may shrink. The shift also precedes the fitting, which measures
    // where the elements end up.
    if (MyHelpers::isUnder4InchDevice()) {
        if (_logo) _logo->setPositionY(_logo->getPositionY() + kShortLogoUp);
        if (_adParentTop && _adParentTop->getParent()) {
            for (Node* child : _adParentTop->getParent()->getChildren())
                if (child != _logo) child->setPositionY(child->getPositionY() - kShortTopDown);
            fitDrumUnderTopArea(_drumBack, _adParentTop->getParent(), {_logo, _adParentTop});
        }
    }

    setupGameList();
    updateSoundButton();

    GameUser* user = GameUser::getInstance();
    MyHelpers::log("onLoad userId=%s", user->getUserId().c_str());
    // A known user with a saved game goes straight back to the table, and a user without an id
    // enters the first-run steps. Both wait for a later step through after, because createScene
    // has not yet returned this scene to its caller.
    if (!user->getUserId().empty()) {
        if (PlayScene::isSaveGame()) {
            after(0, [] {
                if (Scene* play = PlayScene::createScene(ScreenSession::get().table)) MyHelpers::replaceScene(play);
            });
        }
    } else {
        after(0, [this] { firstFlow(); });
    }

    MyOSService::onStartedApp();
    after(0.2f, [] { AdService::startInterstitialVideo(); });
    // The call takes the screen itself, so it depends on after to be skipped when the lobby has
    // gone within that tenth of a second.
    after(0.1f, [this] { GameUser::getInstance()->tryDailyPresentItem(this, false); });
}

// --- stage ----------------------------------------------------------------------------------

void AppliTopScene::setCoinUpdater(bool on) {
    // The callback captures this and the user object is shared by the program, so the callback
    // must not stay set when the lobby leaves the stage. onExit and pause clear it; onEnter and
    // resume set it again.
    if (on) {
        GameUser::getInstance()->setCoinDisplayCallback([this] { updateOwnCoin(); });
    } else {
        GameUser::getInstance()->setCoinDisplayCallback(nullptr);
    }
}

// The displays are drawn first and the callback is set afterwards, so later balance changes arrive
// through updateOwnCoin. Music that is already playing is left alone instead of being started
// over.
void AppliTopScene::onEnter() {
    MyBaseScene::onEnter();
    Sound* sound = Sound::getInstance();
    if (!sound->isBGMPlaying()) sound->playBGM(Constant::BGM::TOP);
    updateRank();
    updateOwnCoin();
    setCoinUpdater(true);
}

void AppliTopScene::onExit() {
    MyBaseScene::onExit();
    setCoinUpdater(false);
}

// A paused lobby does not redraw its balance; resume puts the callback back and refreshes the rank
// as well.
void AppliTopScene::pause() {
    MyBaseScene::pause();
    setCoinUpdater(false);
}

void AppliTopScene::resume() {
    MyBaseScene::resume();
    setCoinUpdater(true);
    updateRank();
}

void AppliTopScene::applicationWillEnterForeground() {
    MyBaseScene::applicationWillEnterForeground();
    updateRank();
}

void AppliTopScene::onActiveKestraController() {
    MyBaseScene::onActiveKestraController();
    updateRank();
}

// The back key obeys the same guard as the buttons: while ignoreClick answers true, the key is
// swallowed.
void AppliTopScene::onBackKey() {
    if (ignoreClick()) return;
    MyBaseScene::onBackKey();
}

// --- game list and drum -------------------------------------------------------------------

void AppliTopScene::setupGameList() {
    // Rebuilds the whole list from scratch, so it serves both the first load and a change of
    // locks. The old item pointers and digit sprites are forgotten together with the children they
    // belonged to, and _drum stays null if no new view can be made.
    if (!_drumBack) return;
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(TOP_SHEET);
    _drumBack->removeAllChildren();
    _items.clear();
    _itemGameIds.clear();
    _basePositions.clear();
    _jackpotDigits.clear();
    _focused.clear();
    _drum = nullptr;

    const Size drumSize = _drumBack->getContentSize();
    MyScrollView* view = MyScrollView::create(drumSize);
    if (!view) return;
    view->setDirection(engine::ScrollView::Direction::VERTICAL);
    _drumBack->addChild(view);
    _drum = view;
    Node* container = view->getContainer();

    GameUser* user = GameUser::getInstance();
    const std::vector<int> games = Games::getGames();
    float containerHeight = 0;
    for (size_t i = 0; i < games.size(); ++i) {
        const int gameId = games[i];
        const bool locked = user->isLockedGame(gameId);
        Sprite* item = MyHelpers::createSprite(Games::getGameTopButtonFileName(gameId) + (locked ? "_off" : "_on"));
        // A missing picture is replaced by an empty sprite, so the item still takes its slot and
        // the indexes keep matching the list of games.
        if (!item) item = Sprite::create();
        const Size size = item->getContentSize();
        // The first item sets the row height for all rows, and the container gets spare rows above
        // and below. With 9 games, a margin of 2 rows and items 100 high, it is (9 + 4) * 100 =
        // 1300 high.
        if (i == 0) {
            _itemHeight = std::trunc(size.height);
            containerHeight = float(games.size() + 2 * LIST_MARGIN_ITEMS) * _itemHeight;
            view->setContentSize(Size(drumSize.width, containerHeight));
        }
        // Rows run downwards from the top of the container. In the 1300 high example, row 0 is
        // centred at 1300 - 50 - 200 = 1050 and row 3 at 750.
        const float x = std::trunc(drumSize.width / 2);
        const float y =
            std::trunc(containerHeight - size.height / 2 - LIST_MARGIN_ITEMS * _itemHeight) - float(i) * _itemHeight;
        item->setPosition(x, y);
        // The tag is what onDrumTap reads: a negative one means locked, any other is the index
        // into the item vectors.
        item->setTag(locked ? kLockedTag : int(i));
        container->addChild(item);
        if (!locked && PokerHand::isProgressiveJackpot(gameId)) {
            if (Sprite* label = MyHelpers::createSprite("text_jackpot")) {
                label->setPosition(0.7f * size.width, 0.8f * size.height);
                item->addChild(label);
            }
        }
        // These three vectors are filled together and share one index. The base position is kept
        // apart because applyDrum moves the item itself.
        _items.push_back(item);
        _itemGameIds.push_back(gameId);
        _basePositions.push_back(Vec2(x, y));
    }

    // This offset puts the container's top at the drum's top: with a 500 high drum and a 1300 high
    // container it is -800, which shows the part from 800 to 1300.
    view->setContentOffset(Vec2(0, drumSize.height - containerHeight));
    view->setTouchDownCallback([this](const Vec2& location, Node*) { onDrumTouchDown(location); });
    view->setTapCallback([this](const Vec2&, Node* child) { onDrumTap(child); });
    view->setScrollCallback([this](MyScrollView* v, const Vec2& offset) { applyDrum(v, offset); });

    int last = MyUserDefault::getInstance()->getIntegerForKey(LAST_GAME_KEY, StoreKeys::POKER_GAME_ID_DEFAULT);
    // A stored id below 1 is no table, so the first game of the list stands in for it. An id that
    // is not in the list leaves the view at its top.
    if (last < 1 && !games.empty()) last = games.front();
    auto found = std::find(games.begin(), games.end(), last);
    if (found != games.end()) {
        const double k = double(found - games.begin());
        // For row 3 in a 1300 high container with 100 high rows, the offset is -1300 + 100 * 7.7 =
        // -530. That row's centre at 750 then shows at 220 from the bottom, close to the middle of
        // a 500 high drum.
        view->setContentOffset(
            Vec2(0, float(-double(view->getContentSize().height) + _itemHeight * (k + kLastGameOffsetItems))));
    }
    // The offset is read back from the view, so the items are laid out for the position the view
    // really took.
    applyDrum(view, view->getContentOffset());
}

// Gives the items the look of a turning drum for one scroll position, and rebuilds _focused, the
// list of rows near the centre line. It runs on each scroll, after each rebuild and when the debug
// switch changes.
void AppliTopScene::applyDrum(MyScrollView* view, const Vec2& contentOffset) {
    _focused.clear();
    if (!_drumBack || !view) return;
    const double h = _drumBack->getContentSize().height;
    // The centre is the container height now lying at the drum's middle. With a 500 high drum and
    // an offset of -530 it is 250 + 530 = 780.
    const double centre = h / 2 - contentOffset.y;

    // In this mode the items are drawn flat at full scale. _focused stays empty, so the jackpot
    // timers find no focused row and stop renewing themselves.
    if (ScreenSession::get().debugDrum) {
        for (Sprite* item : _items) {
            item->setScale(1);
            item->setColor(engine::Color3B::WHITE);
        }
        return;
    }
    // For a 500 high drum the band reaches about 143 to either side, so with the centre at 780,
    // rows at 650, 750 and 850 are in focus.
    const double band = h / kFocusBandDivisor;
    for (size_t n = 0; n < _items.size(); ++n) {
        Sprite* item = _items[n];
        const Vec2& base = _basePositions[n];
        if (centre - band <= base.y && base.y <= centre + band) {
            // Position and anchor are both put back, because the item may come from the squeezed
            // state, where they were changed as a pair.
            item->setPosition(base);
            item->setAnchorPoint(Vec2(0.5f, 0.5f));
            item->setScale(1);
            _focused.push_back(int(n));
            applyProgressiveJackpot(int(n));
            continue;
        }
        const double distance = std::fabs(centre - base.y);
        const double boxHeight = item->getBoundingBox().size.height;
        // Items farther out than half the drum plus their own height cannot be seen, so they keep
        // their last state and cost nothing.
        if (distance >= h / 2 + boxHeight) continue;
        // The two lines reduce to scale = 0.8 + 0.2 * m. At the drum's edge m is 0.55, which gives
        // a width scale of 0.91 and a height scale of 0.728; just outside the focus band they are
        // about 0.996 and 0.797.
        const double m = 1.55 - distance / (h / 2);
        const double scale = m + 0.8 * (1 - m);
        item->setScaleX(float(scale));
        item->setScaleY(float(0.8 * scale));
        const float textureHeight = item->getContentSize().height;
        const bool above = base.y > centre;
        // The anchor goes to the edge that faces the centre line, so the item shrinks towards its
        // focused neighbours and not around its own middle.
        const float wantedAnchorY = above ? 0.0f : 1.0f;
        if (item->getAnchorPoint().y != wantedAnchorY) {
            item->setAnchorPoint(Vec2(0.5f, wantedAnchorY));
            // Half the unscaled height makes up for the moved anchor. A 100 high item based at
            // 950, above the centre, gets anchor 0 and position 900, so its lower edge stays where
            // it was. This is needed only when the anchor changes.
            item->setPosition(base.x, above ? base.y - textureHeight / 2 : base.y + textureHeight / 2);
        }
    }
}

void AppliTopScene::onDrumTouchDown(const Vec2& location) {
    Sound::getInstance()->playSE(Constant::SE::SE_PENDING, false);
    // onDrumTap subtracts this time from the effect's length to learn how much of the effect is
    // still to play.
    _touchDownTime = MyHelpers::getCurrentTime();
    MyHelpers::addParticle(this, "select_effect.plist", convertToNodeSpace(location), -1, true);
}

void AppliTopScene::onDrumTap(Node* item) {
    // A tap that hits no item arrives as null. A locked item opens the popup that explains
    // unlocking and leaves the stored last game as it is.
    if (!item) return;
    if (item->getTag() < 0) {
        showRankAndUnlock();
        return;
    }
    const size_t index = size_t(item->getTag());
    if (index >= _itemGameIds.size()) return;
    const int gameId = _itemGameIds[index];
    // Stored at the tap, so the next setupGameList opens the drum at this table.
    MyUserDefault::getInstance()->setIntegerForKey(LAST_GAME_KEY, gameId);
    // The table opens once the touch effect has had its full time. If the effect takes 0.5 seconds
    // and the finger was down for 0.2, the wait is 0.3; after a longer hold the game starts at
    // once.
    const double wait = std::max(0.0, SELECT_EFFECT_SECONDS - (MyHelpers::getCurrentTime() - _touchDownTime));
    if (wait <= 0) {
        playGame(gameId, -1);
    } else {
        after(float(wait), [this, gameId] { playGame(gameId, -1); });
    }
}

void AppliTopScene::onUnlockedGame() {
    if (!_drum) {
        setupGameList();
        return;
    }
    // setupGameList scrolls to the last played table, so the offset is saved before the rebuild
    // and put back after it, to keep the player's place. _drum is tested again because the rebuild
    // may have ended without a view.
    const Vec2 offset = _drum->getContentOffset();
    setupGameList();
    if (_drum) {
        _drum->setContentOffset(offset);
        applyDrum(_drum, _drum->getContentOffset());
    }
}

// --- jackpots -------------------------------------------------------------------------------

void AppliTopScene::applyProgressiveJackpot(int index) {
    // Draws what is known at once, asks the server for the present pot, and keeps one timer going
    // while the row is in focus. Locked rows and games without a progressive jackpot leave here.
    if (index < 0 || size_t(index) >= _items.size()) return;
    const int gameId = _itemGameIds[size_t(index)];
    if (_items[size_t(index)]->getTag() < 0 || !PokerHand::isProgressiveJackpot(gameId)) return;

    // The pot last heard of (or the royal flush's pay alone) until the server answers, so a slow
    // or held answer never leaves a bare "JACKPOT" on the drum.
    if (_jackpotDigits[index].empty()) {
        const auto& pots = GameUser::getInstance()->getJackpots();
        const auto pot = pots.find(gameId);
        applyProgressiveJackpot(index, gameId, pot != pots.end() ? pot->second.value : 0);
    }

    // The answer can arrive after the lobby is gone, so the flag is tested before this is used.
    // Drawing then waits for a later step, where after tests the flag again.
    std::weak_ptr<bool> alive = _alive;
    GameUser::getInstance()->getProgressiveJackpot(gameId, [this, alive, index, gameId](bool ok, int64_t value) {
        auto flag = alive.lock();
        if (!flag || !*flag || !ok) return;  // a failed request leaves the digits as they were
        after(0, [this, index, gameId, value] { applyProgressiveJackpot(index, gameId, value); });
    });
    // One refresh timer per table: the drum calls this on every scroll.
    if (_jackpotRefreshing[index]) return;
    _jackpotRefreshing[index] = true;
    after(GameUser::getInstance()->getJackpotUpdateSec(), [this, index] {
        // The mark is cleared before the call below, which would otherwise find it set and start
        // no further timer. A row that has left the focus ends the chain, and coming back into
        // focus starts a new one.
        _jackpotRefreshing[index] = false;
        if (std::find(_focused.begin(), _focused.end(), index) != _focused.end()) applyProgressiveJackpot(index);
    });
}

void AppliTopScene::applyProgressiveJackpot(int index, int, int64_t jackpot) {
    // The index is tested again because this also runs from delayed callbacks, and the list may
    // have been rebuilt in the meantime.
    if (!_drum || index < 0 || size_t(index) >= _items.size()) return;
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(TOP_SHEET);
    Sprite* item = _items[size_t(index)];
    // Amounts are held in hundredths of a chip, and the division drops the rest. With a pot of
    // 1250000 and a coin value of 25, it is (1250000 + 100000) / 100 = 13500, drawn as 13,500.
    const long long chips = (jackpot + int64_t(PlayScene::coinValue) * kRoyalCoinsAtMaxBet) / 100;
    const std::string text = MyHelpers::addNumberComma(MyHelpers::formatString("%lld", chips));
    const Size size = item->getContentSize();
    // Taken by reference, so the digit sprites stay in the map for the next update and a non-empty
    // entry shows that this row has already been drawn.
    auto& digits = _jackpotDigits[index];
    MyHelpers::applyNumberAndInitCenter(item, Vec2(0.95f * size.width, 0.6f * size.height), MAX_AMOUNT_DIGITS, digits,
                                        text, "text_jackpot%d");
    MyHelpers::applyCenterToRight(digits);
}

// --- rank, balance, sound -----------------------------------------------------------------

void AppliTopScene::updateRank() {
    // The sheet is asked for at each update, because the digits drawn below come from it.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(TOP_SHEET);
    const int rank = GameUser::getInstance()->getRank();
    if (_rankParent) {
        const Size size = _rankParent->getContentSize();
        MyHelpers::applyNumberAndInitCenter(_rankParent, Vec2(size.width / 2, size.height / 2), MAX_RANK_DIGITS,
                                            _rankDigits, rank, "text_jackpot%d");
    }
    if (_rankGauge) {
        engine::Rect rect = _rankGauge->getTextureRect();
        // The full width is remembered at the first call, because each call shortens the rectangle
        // that the next one reads. For a gauge 200 wide, rank 40 gives 200 * 40 / 100 = 80.
        if (_gaugeFullWidth <= 0) _gaugeFullWidth = rect.size.width;
        rect.size.width = _gaugeFullWidth * float(rank) / kGaugeFullRank;
        _rankGauge->setTextureRect(rect);
    }
}

void AppliTopScene::updateOwnCoin() {
    GameUser* user = GameUser::getInstance();
    // Recovery is checked first, so the balance read below already takes it into account. This
    // happens even when the layout has no coin box.
    user->checkCoinRecovery();
    if (!_ownCoinParent) return;
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(COMMON_SHEET);
    // The balance is in hundredths of a chip, so 123456 is shown as 1,234. The cap keeps the
    // number within the digits the box provides.
    const long long chips = std::min<long long>(user->getCoin() / 100, MAX_SHOWN_CHIPS);
    const std::string text = MyHelpers::addNumberComma(MyHelpers::formatString("%lld", chips));
    const Size size = _ownCoinParent->getContentSize();
    MyHelpers::applyNumberAndInitCenter(_ownCoinParent, Vec2(size.width, size.height / 2), MAX_AMOUNT_DIGITS,
                                        _coinDigits, text, "text_l%d");
    MyHelpers::applyCenterToRight(_coinDigits);
    // A long balance shrinks towards the box's right edge (its anchor) rather than run over the chip.
    float shown = 0;
    for (Sprite* digit : _coinDigits)
        if (digit && digit->isVisible()) shown += digit->getContentSize().width;
    // Digits 300 wide in a box 240 wide give a scale of 0.8. Content sizes do not change with the
    // scale set here, so repeated updates do not shrink the box further and a shorter balance
    // returns to full size.
    _ownCoinParent->setScale(shown > size.width ? size.width / shown : 1.f);
}

void AppliTopScene::updateSoundButton() {
    if (!_soundButton) return;
    GameOptions* options = GameOptions::getInstance();
    // One icon stands for two options, and it shows on while either of them is on.
    const bool on = options->soundEnabled || options->musicEnabled;
    _soundButton->setBackgroundSpriteFrameForState(on ? "icon_sound_on" : "icon_sound_off",
                                                   engine::Control::State::NORMAL);
}

void AppliTopScene::onClickSound(Ref*) {
    GameOptions* options = GameOptions::getInstance();
    Sound* sound = Sound::getInstance();
    // The button switches both options together: if either is on, both go off, and only when both
    // are off do they come on. That matches the icon's rule in updateSoundButton.
    if (options->soundEnabled || options->musicEnabled) {
        sound->stopBGM();
        options->soundEnabled = false;
        options->musicEnabled = false;
    } else {
        options->soundEnabled = true;
        options->musicEnabled = true;
        // Switching on with the volume at zero would still be silent, so the default volume is put
        // back.
        if (options->soundEnabled && options->volume <= 0) options->volume = GameOptions::DEFAULT_VOLUME;
    }
    options->save();
    sound->playSE(Constant::SE::OK_S, false);
    if (options->musicEnabled) sound->playBGM(Constant::BGM::TOP);
    updateSoundButton();
}

// --- tables ---------------------------------------------------------------------------------

void AppliTopScene::playGame(int gameId, int stageIndex) {
    if (ignoreClick()) return;
    // A copy of the session's table carries over its other settings, and only the game and the
    // stage are replaced. The session's own record is not changed here.
    TableChoice table = ScreenSession::get().table;
    table.gameId = gameId;
    table.stageIndex = stageIndex;
    // Pushing keeps the lobby on the scene stack under the table. When no scene can be made, the
    // lobby simply stays.
    if (Scene* play = PlayScene::createScene(table)) engine::Director::getInstance()->pushScene(play);
}

int AppliTopScene::gameIdForPlayTag(int tag) {
    // Tags 1 to 10 come in pairs, so 1 and 2 give game 1 while 9 and 10 give game 5. Tags 11 to 14
    // stand for one game each, 6 to 9, and any other tag gives -1.
    if (tag >= 1 && tag <= 10) return (tag + 1) / 2;
    if (tag >= 11 && tag <= 14) return tag - 5;
    return -1;
}

void AppliTopScene::onClickPlay(Ref* sender) {
    if (_busy) return;
    _busy = true;
    auto* node = dynamic_cast<Node*>(sender);
    const int tag = node ? node->getTag() : -1;
    const int gameId = gameIdForPlayTag(tag);
    playGame(gameId, -1);
}

void AppliTopScene::onClickStart(Ref*) {
    // Without a user id the first-run steps are not finished, so the tap does nothing. Otherwise
    // the session's last table is used, with game 1 when none has been recorded.
    if (GameUser::getInstance()->getUserId().empty()) return;
    const TableChoice& last = ScreenSession::get().table;
    PlayScene::playGame(last.gameId > 0 ? last.gameId : 1, last.gameId2, -1, -1, false, false);
}

// --- menu buttons ---------------------------------------------------------------------------

void AppliTopScene::onClickHelp(Ref*) {
    if (ignoreClick()) return;
    Sound::getInstance()->playSE(Constant::SE::OK_L, false);
    // The help screen is reached through a link another part must set; while it is unset, the tap
    // only leaves a log line.
    if (!PlayLinks::get().createHelpScene) return logMissingLink("help screen");
    if (Scene* help = PlayLinks::get().createHelpScene("", 1)) engine::Director::getInstance()->pushScene(help);
}

void AppliTopScene::onClickInfo(Ref*) {
    if (ignoreClick()) return;
    Sound::getInstance()->playSE(Constant::SE::OK_L, false);
    if (!LobbyLinks::get().createInfoScene) return logMissingLink("information screen");
    if (Scene* info = LobbyLinks::get().createInfoScene(1)) engine::Director::getInstance()->pushScene(info);
}

void AppliTopScene::onClickSetting(Ref*) {
    if (ignoreClick()) return;
    Sound::getInstance()->playSE(Constant::SE::OK_L, false);
    SettingScene* popup = SettingScene::createLayer();
    if (!popup) return;
    // The popup keeps this callback, so the lobby's flag is tested when it closes. The icon is
    // redrawn because the sound options may have been changed there.
    std::weak_ptr<bool> alive = _alive;
    popup->setCloseCallback([this, alive] {
        auto flag = alive.lock();
        if (flag && *flag) updateSoundButton();
    });
    // The popup is attached first and loaded second, the same order createScene uses for the lobby
    // itself.
    MyHelpers::addPopupLayer(this, popup);
    popup->onLoad();
}

void AppliTopScene::onClickCoinShop(Ref*) {
    // A link set from outside takes precedence over the plain shop popup.
    if (LobbyLinks::get().openCoinShop) {
        LobbyLinks::get().openCoinShop();
        return;
    }
    // Without a table there is no coin-shortage popup to go through: the shop itself.
    if (ShopScene* shop = ShopScene::createLayer()) MyHelpers::addPopupLayer(this, shop);
}

void AppliTopScene::onClickMenu(Ref*) {
    if (!LobbyLinks::get().openCommonMenu) return logMissingLink("common menu");
    LobbyLinks::get().openCommonMenu([](int) { return false; });
}

void AppliTopScene::onClickSNS(Ref*) {
    if (ignoreClick()) return;
    Sound::getInstance()->playSE(Constant::SE::OK_L, false);
    if (PopupShare* popup = PopupShare::createLayer("PopupShare.ccbi")) MyHelpers::addPopupLayer(this, popup);
}

void AppliTopScene::onClickWorldRanking(Ref* sender) {
    if (ignoreClick()) return;
    Sound::getInstance()->playSE(Constant::SE::OK_L, false);
    PopupMenu* menu = PopupMenu::createPopup();
    if (!menu) return;
    menu->setItems({LocalizedString("Leaderboards"), LocalizedString("Achievements")});
    menu->show(dynamic_cast<Node*>(sender), [](long row) {
        // The row numbers follow the order of the items given above, so the two must be changed
        // together. Any other row does nothing.
        if (row == 0) {
            Sound::getInstance()->playSE(Constant::SE::OK_L, false);
            MyOSService::showOSLeaderBoard("");
        } else if (row == 1) {
            Sound::getInstance()->playSE(Constant::SE::OK_L, false);
            MyOSService::showOSAchivementList();
        }
    });
}

void AppliTopScene::onClickGameCenter(Ref*) {
    if (ignoreClick()) return;
    Sound::getInstance()->playSE(Constant::SE::OK_L, false);
    MyOSService::showOSLeaderBoard("");
}

void AppliTopScene::onClickMoreApp(Ref*) {
    if (ignoreClick()) return;
    Sound::getInstance()->playSE(Constant::SE::OK_L, false);
    // The handle lives in AdService and 0 means there is none yet, so the wall is started once and
    // later taps only show it.
    if (AdService::wallHandle == 0) AdService::wallHandle = AdService::startWall();
    AdService::showWall(AdService::wallHandle);
}

void AppliTopScene::onClickClose(Ref*) { Sound::getInstance()->playSE(Constant::SE::OK_S, false); }

void AppliTopScene::onClickRankAndUnlock(Ref*) { showRankAndUnlock(); }

void AppliTopScene::onClickDebug(Ref*) {
    int& debugDrum = ScreenSession::get().debugDrum;
    debugDrum = debugDrum ? 0 : 1;
    // The drum is laid out again at once, since otherwise the switch would show only at the next
    // scroll.
    if (_drum) applyDrum(_drum, _drum->getContentOffset());
}

void AppliTopScene::showRankAndUnlock() {
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(TOP_SHEET);
    PopupMenuCCB* popup = PopupMenuCCB::createLayer(RANK_AND_UNLOCK_LAYOUT);
    if (!popup) return;
    popup->setCallback([](int choice) {
        // Only the three share choices are passed on. The mail and review branches of shareOnTop
        // are not reached from this popup.
        if (choice >= 0 && choice <= 2) shareOnTop(choice);
    });
    Sound::getInstance()->playSE(Constant::SE::SE_CONGRATS, false);
    auto* bonus = dynamic_cast<engine::Label*>(MyHelpers::findByTag(popup, kShareBonusLabelTag));
    if (bonus) {
        // The label's text is a format with one integer: the rank bonus for sharing.
        const std::string format = bonus->getString();
        // Only the first "%d" is filled, so a text from a layout can never read past its value.
        std::string text = format;
        // The marker is two characters long, hence the 2 in the replacement. A text without it is
        // shown as it stands.
        const size_t at = text.find("%d");
        if (at != std::string::npos) text.replace(at, 2, std::to_string(GameUser::getInstance()->getShareUp()));
        bonus->setString(text);
    }
    // After the game has been shared, the bonus is no longer on offer, so the share buttons with
    // tags 0 to 2 and the bonus label are hidden.
    if (MyUserDefault::getInstance()->getBoolForKey(StoreKeys::SHARED, false)) {
        for (int tag : {0, 1, 2, kShareBonusLabelTag})
            for (Node* node : MyHelpers::findByTagAll(popup, tag)) node->setVisible(false);
    }
    std::vector<engine::Label*> labels;
    for (int tag : {kShareBonusLabelTag, kSecondLabelTag})
        if (auto* label = dynamic_cast<engine::Label*>(MyHelpers::findByTag(popup, tag))) labels.push_back(label);
    MyHelpers::changeLabelsLineHeight(labels, kRankPopupLineHeight);
    MyHelpers::addPopupLayer(runningScene(), popup);
}

// --- first run ------------------------------------------------------------------------------

void AppliTopScene::firstFlow() {
    // Works as a chain of steps, one per call: the restore offer, the tutorial, then the profile
    // popup. The session flags record which steps are done, so the chain goes on from the right
    // place even in a newly built lobby.
    ScreenSession& session = ScreenSession::get();
    if (!session.restoreOffered) {
        // The flag is set before the flow starts, so the call made from its callback goes on to
        // the next step. An answer of again clears it, and the offer is made once more.
        session.restoreOffered = true;
        std::weak_ptr<bool> alive = _alive;
        BackupFlow::startRestoreFlow([this, alive](bool again) {
            // This line needs only the session, not the screen, so it comes before the test of the
            // flag.
            if (again) ScreenSession::get().restoreOffered = false;
            auto flag = alive.lock();
            if (flag && *flag) firstFlow();
        });
        return;
    }
    if (!session.tutorialShown) {
        // Marked before the scene is replaced. A lobby built afterwards that still has no user id
        // then passes over this step and reaches the profile popup.
        session.tutorialShown = true;
        if (LobbyLinks::get().createTutorialScene) {
            if (Scene* tutorial = LobbyLinks::get().createTutorialScene()) {
                MyHelpers::replaceScene(tutorial);
                return;
            }
        }
        logMissingLink("tutorial");  // the profile popup follows at once
    }
    MyUserDefault::getInstance()->saveLocal();
    if (NicknameScene* popup = NicknameScene::createLayer()) {
        MyHelpers::addPopupLayer(this, popup);
        popup->onLoad();
    }
}

// --- ads ------------------------------------------------------------------------------------

void AppliTopScene::createIconAd() {
    // The handle is static, so one icon ad serves every lobby screen, and a second call leaves it
    // alone.
    if (sIconAd != 0 || !_adParentTop) return;
    // The ad service is given world coordinates, while the node's position is relative to its
    // parent, so it is converted through the parent when there is one.
    const Vec2 origin = _adParentTop->getParent()
                            ? _adParentTop->getParent()->convertToWorldSpace(_adParentTop->getPosition())
                            : _adParentTop->getPosition();
    const std::string& spot = MyHelpers::isLocaleJa() ? Constant::AST_ID_TOP_JA.str() : Constant::AST_ID_TOP_WW.str();
    sIconAd = AdService::createMyCorpAd(spot, origin, _adParentTop->getContentSize());
}

void AppliTopScene::createAd() {
    // No ads appear until the user has an id. The icon ad comes before the banner test, so it is
    // made even for users whose banner is switched off.
    if (GameUser::getInstance()->getUserId().empty()) return;
    createIconAd();
    if (!GameUser::getInstance()->isAdBanner() || !_adParent) return;
    const Vec2 origin = _adParent->getParent() ? _adParent->getParent()->convertToWorldSpace(_adParent->getPosition())
                                               : _adParent->getPosition();
    const Size size = _adParent->getContentSize();
    const bool shortLayout = MyHelpers::isUnder4InchDevice();
    // An existing banner is moved to this screen's place, and on the short layout it is removed
    // and its handle reset. With no banner, the short layout calls startBannerAd and keeps the
    // handle at 0, while the tall one creates a banner sized to the layout node.
    if (sAdhandle != 0) {
        AdService::moveAd(sAdhandle, origin, size);
        if (shortLayout) {
            AdService::removeAd(sAdhandle);
            sAdhandle = 0;
        }
    } else if (shortLayout) {
        AdService::startBannerAd();
    } else {
        sAdhandle = AdService::createAd(AdService::AD_BANNER, origin, size);
    }
}

// --- layout loader --------------------------------------------------------------------------

const std::vector<std::string>& AppliTopScene::memberNames() {
    // The list of names onAssignMember accepts. A name missing here is refused even if a field
    // exists for it, so a new member has to be added in both places.
    static const std::vector<std::string> names = {"adParent",     "adParentTop",   "recommendButton",   "soundButton",
                                                   "puzzleButton", "startButton",   "leaderBoardButton", "stageButton1",
                                                   "stageButton2", "stageButton3",  "stageButton",       "lifePanel",
                                                   "logo",         "ground",        "menuButton",        "drumBack",
                                                   "rankParent",   "ownCoinParent", "background1",       "background2",
                                                   "rankGauge"};
    return names;
}

// Lists the same selectors handlerFor answers, so a new handler belongs in both.
const std::vector<std::string>& AppliTopScene::selectorNames() {
    static const std::vector<std::string> names = {
        "onClickPlay",  "onClickHelp",    "onClickInfo",  "onClickWorldRanking", "onClickGameCenter",   "onClickClose",
        "onClickSNS",   "onClickMoreApp", "onClickSound", "onClickSetting",      "onClickPuzzle",       "onClickGames",
        "onClickStart", "onClickMenu",    "onClickDebug", "onClickCoinShop",     "onClickRankAndUnlock"};
    return names;
}

std::function<void(Ref*)> AppliTopScene::handlerFor(const std::string& name) {
    if (name == "onClickPlay") return [this](Ref* s) { onClickPlay(s); };
    if (name == "onClickHelp") return [this](Ref* s) { onClickHelp(s); };
    if (name == "onClickInfo") return [this](Ref* s) { onClickInfo(s); };
    if (name == "onClickWorldRanking") return [this](Ref* s) { onClickWorldRanking(s); };
    if (name == "onClickGameCenter") return [this](Ref* s) { onClickGameCenter(s); };
    if (name == "onClickClose") return [this](Ref* s) { onClickClose(s); };
    if (name == "onClickSNS") return [this](Ref* s) { onClickSNS(s); };
    if (name == "onClickMoreApp") return [this](Ref* s) { onClickMoreApp(s); };
    if (name == "onClickSound") return [this](Ref* s) { onClickSound(s); };
    if (name == "onClickSetting") return [this](Ref* s) { onClickSetting(s); };
    // These two names get a handler that does nothing, so the layout's buttons still resolve; null
    // is the answer for an unknown name.
    if (name == "onClickPuzzle" || name == "onClickGames") return [](Ref*) {};
    if (name == "onClickStart") return [this](Ref* s) { onClickStart(s); };
    if (name == "onClickMenu") return [this](Ref* s) { onClickMenu(s); };
    if (name == "onClickDebug") return [this](Ref* s) { onClickDebug(s); };
    if (name == "onClickCoinShop") return [this](Ref* s) { onClickCoinShop(s); };
    if (name == "onClickRankAndUnlock") return [this](Ref* s) { onClickRankAndUnlock(s); };
    return nullptr;
}

engine::MenuCallback AppliTopScene::onResolveMenuSelector(Ref* target, const std::string& name) {
    if (target != this) return nullptr;
    auto handler = handlerFor(name);
    // Null is returned here instead of a wrapper, because calling an empty std::function throws
    // when the button is pressed.
    if (!handler) return nullptr;
    return [handler](Ref* sender) { handler(sender); };
}

engine::ControlCallback AppliTopScene::onResolveControlSelector(Ref* target, const std::string& name) {
    if (target != this) return nullptr;
    auto handler = handlerFor(name);
    if (!handler) return nullptr;
    // Control buttons also pass an event type, which is dropped, so both kinds of button share the
    // handlers of handlerFor.
    return [handler](Ref* sender, engine::Control::EventType) { handler(sender); };
}

bool AppliTopScene::onAssignMember(Ref* target, const std::string& memberName, Node* node) {
    if (target != this) return false;
    const auto& names = memberNames();
    if (std::find(names.begin(), names.end(), memberName) == names.end()) return false;
    // Stored by name before the fields are tried, so nodes without a field of their own, such as
    // lifePanel, can still be fetched through getMember.
    _members[memberName] = node;
    LAYOUT_ASSIGN_MEMBER(target, "adParent", Node*, _adParent);
    LAYOUT_ASSIGN_MEMBER(target, "adParentTop", Node*, _adParentTop);
    LAYOUT_ASSIGN_MEMBER(target, "soundButton", ControlButton*, _soundButton);
    LAYOUT_ASSIGN_MEMBER(target, "puzzleButton", Node*, _puzzleButton);
    LAYOUT_ASSIGN_MEMBER(target, "startButton", Node*, _startButton);
    LAYOUT_ASSIGN_MEMBER(target, "logo", Node*, _logo);
    LAYOUT_ASSIGN_MEMBER(target, "drumBack", Node*, _drumBack);
    LAYOUT_ASSIGN_MEMBER(target, "rankParent", Node*, _rankParent);
    LAYOUT_ASSIGN_MEMBER(target, "ownCoinParent", Node*, _ownCoinParent);
    LAYOUT_ASSIGN_MEMBER(target, "rankGauge", Sprite*, _rankGauge);
    return true;
}

Node* AppliTopScene::getMember(const std::string& name) const {
    // A lookup with find adds no entry for an unknown name, which operator[] would do; such a name
    // simply gives null.
    auto it = _members.find(name);
    return it == _members.end() ? nullptr : it->second;
}
