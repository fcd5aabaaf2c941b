/*
 * Reads the stored play records and shows them in a popup: four totals drawn as digit sprites and
 * a scrolling list with one row per table that has a best hand. createLayer loads the layout and
 * runs onLoad, which calls applyPlayInfo and then slides the panel in. applyPlayInfo first
 * collects the rows as plain data, because the content height depends on their number, and then
 * creates and places their sprites. The getters expose what was filled in.
 */
#include "screens/MyRecordScene.h"

#include "account/Games.h"
#include "engine/ActionInterval.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "screens/PlayScene.h"
#include "ui/MyHelpersSprite.h"
#include "ui/MyScrollView.h"
#include "ui/Sound.h"
#include "util/Constant.h"
#include "util/MyHelpers.h"
#include "util/MyUserDefault.h"
#include "util/StoreKeys.h"

#include <cstdio>

using namespace engine;

namespace {
constexpr const char* kDigitFormat = "effect_text%d";
constexpr int kMaxDigits = 30;
constexpr float kValueOffsetX = 240;
// The value digits are the large win digits; the records show them smaller.
constexpr float kValueScale = 0.6f;
constexpr float kTitleScale = 0.6f;
constexpr float kRowIndent = 10;
constexpr float kHandBelowTitle = 20;
constexpr float kRowStep = 50;
constexpr float kSlideSeconds = 0.15f;

// The getters return references, so a tag outside 1 to 4 needs an empty object that outlives the
// call.
const std::string kEmpty;
const std::vector<Sprite*> kNoSprites;

std::string commaNumber(long long value) {
    // Room enough for any 64-bit value: at most 19 digits, a sign and the terminating zero.
    char text[32];
    std::snprintf(text, sizeof text, "%lld", value);
    return MyHelpers::addNumberComma(text);
}
}  // namespace

std::string MyRecordScene::bestHandKey(int gameId) { return StoreKeys::IndexedKey{KEY_BEST_HAND}(gameId); }

MyRecordScene* MyRecordScene::createLayer() {
    auto* popup = new MyRecordScene();
    if (!popup->init()) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    MyHelpers::loadFrameAtlas();
    if (!popup->loadLayoutIntoSelf("PopupMyRecord.ccbi")) return nullptr;
    popup->checkMembers("MyRecordScene", {{"popup", popup->_popup}});
    popup->onLoad();
    return popup;
}

void MyRecordScene::onLoad() {
    Sound::getInstance()->playSE(Constant::SE::SE_OK_S);
    _selectedGame = MyUserDefault::getInstance()->getIntegerForKey(StoreKeys::SELECT_GAME);
    applyPlayInfo();
    if (_popup) {
        // The layout's position is where the slide ends, so it is read before the panel is moved.
        // A panel 400 high starts at y = -200.
        const Vec2 home = _popup->getPosition();
        _popup->setPosition(home.x, -_popup->getContentSize().height / 2);
        _popup->runAction(MoveTo::create(kSlideSeconds, home));
    }
}

const std::string& MyRecordScene::getValueText(int tag) const {
    return tag >= 1 && tag <= 4 ? _valueTexts[tag - 1] : kEmpty;
}

const std::vector<Sprite*>& MyRecordScene::getValueSprites(int tag) const {
    return tag >= 1 && tag <= 4 ? _valueSprites[tag - 1] : kNoSprites;
}

void MyRecordScene::applyPlayInfo() {
    if (!_popup) return;
    MyUserDefault* store = MyUserDefault::getInstance();

    // The values: amounts in chips, the count as it is.
    const long long values[4] = {
        store->getLongLongForKey(KEY_BIGGEST_WIN, 0) / 100, store->getLongLongForKey(KEY_TOTAL_BET, 0) / 100,
        store->getLongLongForKey(KEY_TOTAL_WON, 0) / 100, store->getLongLongForKey(KEY_COUNT_PLAY, 0)};
    // Tags count from 1 and the arrays from 0. The three amounts were stored in cents and are
    // already divided by 100, dropping the remainder (12345 became 123); the play count is
    // undivided.
    for (int tag = 1; tag <= 4; ++tag) {
        _valueTexts[tag - 1] = commaNumber(values[tag - 1]);
        Node* anchor = MyHelpers::findByTag(_popup, tag);
        // A missing anchor costs only its digits: the text is already stored for getValueText.
        if (!anchor) continue;
        // A node of its own carries the offset and the scale, so the anchor from the layout stays
        // unchanged.
        auto* holder = Node::create();
        holder->setPosition(kValueOffsetX, 0);
        holder->setScale(kValueScale);
        anchor->addChild(holder);
        MyHelpers::applyNumberAndInitCenter(holder, Vec2::ZERO, kMaxDigits, _valueSprites[tag - 1],
                                            _valueTexts[tag - 1], kDigitFormat);
        // Works on the sprites the call above put into the vector, so it has to come second.
        MyHelpers::applyCenterToRight(_valueSprites[tag - 1]);
    }

    // The rows go into the panel's first child. Without one the popup still shows the four values,
    // but no list.
    Node* box = _popup->getChildren().empty() ? nullptr : _popup->getChildren().front();
    if (!box) return;
    const Size boxSize = box->getContentSize();
    // Leaves a margin of 2.5% on each side: a box 400 wide gets a view 380 wide, placed at x = 10.
    const Size viewSize(boxSize.width * 0.95f, boxSize.height * 0.95f);
    _scroll = MyScrollView::create(viewSize);
    _scroll->setDirection(ScrollView::Direction::VERTICAL);
    _scroll->setPosition((boxSize.width - viewSize.width) / 2, boxSize.height * 0.025f);
    box->addChild(_scroll);

    // The sheet depends on whether a play scene exists, and is loaded before the row sprites are
    // created from their frame names.
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(PlayScene::getCurrentScene() ? "p03_Play.plist"
                                                                                          : "p02_Top.plist");
    for (int gameId : Games::getGames()) {
        const std::string stored = store->getStringForKey(bestHandKey(gameId), "");
        // A table without a record gets no row and leaves no gap.
        if (stored.empty()) continue;
        const std::vector<std::string> parts = MyHelpers::splitString(stored, ",");
        BestRow row;
        row.gameId = gameId;
        row.titleFrame = Games::getTitleFileName(gameId);
        // The picture name is the second field: "5,abc_s" gives "abc_s". A record without a comma
        // leaves it empty, and the row then shows only its title.
        row.handFrame = parts.size() >= 2 ? parts[1] : "";
        _bestRows.push_back(row);
    }

    const float rowsHeight = kRowStep * float(_bestRows.size());
    // With a panel 400 high and three rows this is 280 + 150 = 430.
    const float contentHeight = _popup->getContentSize().height * 0.7f + rowsHeight;
    Node* container = _scroll->getContainer();
    _scroll->setContentSize(Size(viewSize.width, contentHeight));
    // Rows are placed from the top down, y growing upwards. At a content height of 430 the titles
    // sit at 405, 355 and 305, and the first hand picture at 385.
    float y = contentHeight - kRowStep / 2;
    // By reference, so the sprites created here are kept in _bestRows for getBestRows.
    for (BestRow& row : _bestRows) {
        row.title = MyHelpers::createSprite(row.titleFrame);
        if (row.title) {
            row.title->setAnchorPoint(Vec2(0, 0.5f));
            row.title->setScale(kTitleScale);
            row.title->setPosition(kRowIndent, y);
            container->addChild(row.title);
        }
        if (!row.handFrame.empty()) row.hand = MyHelpers::createSprite(row.handFrame);
        if (row.hand) {
            row.hand->setAnchorPoint(Vec2(1, 0.5f));
            row.hand->setPosition(viewSize.width - kRowIndent, y - kHandBelowTitle);
            container->addChild(row.hand);
        }
        y -= kRowStep;
    }
    // Scrolled to the top: the container's top edge at the view's top edge.
    _scroll->setContentOffset(Vec2(0, viewSize.height - contentHeight));
}

void MyRecordScene::onClickClose(Ref*) {
    // _closing keeps a second press from removing the popup twice.
    if (ignoreClick() || _closing) return;
    _closing = true;
    Sound::getInstance()->playSE(Constant::SE::OK_S);
    MyHelpers::removePopupLayer(this);
}

MenuCallback MyRecordScene::onResolveMenuSelector(Ref* target, const std::string& name) {
    if (target != this || name != "onClickClose") return nullptr;
    return [this](Ref* sender) { onClickClose(sender); };
}

ControlCallback MyRecordScene::onResolveControlSelector(Ref* target, const std::string& name) {
    if (target != this || name != "onClickClose") return nullptr;
    return [this](Ref* sender, Control::EventType) { onClickClose(sender); };
}

bool MyRecordScene::onAssignMember(Ref* target, const std::string& memberName, Node* node) {
    LAYOUT_ASSIGN_MEMBER(target, "popup", Node*, _popup);
    return false;
}
