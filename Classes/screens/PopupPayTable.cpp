/*
 * Fills a panel with one row per poker hand: a name picture on the left and, for a positive bet, a
 * number or the jackpot picture on the right. createLayer only builds the popup from its layout;
 * the opener must then call onLoad with the table, the hands and the bet to get any rows. Calling
 * onLoad again replaces the earlier rows. A file-level pointer, set on enter and cleared on exit,
 * tells other code which popup is on show.
 */
#include "screens/PopupPayTable.h"

#include "account/Games.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "rules/PokerHand.h"
#include "screens/PlayScene.h"
#include "ui/MyHelpersSprite.h"
#include "ui/Sound.h"
#include "util/Constant.h"
#include "util/MyHelpers.h"

using namespace engine;

namespace {
// Owns nothing; it must be cleared before the popup it points to is gone.
PopupPayTable* sCurrent = nullptr;

constexpr const char* kPlaySheet = "p03_Play.plist";
constexpr const char* kDigitFormat = "effect_text%d";
constexpr int kMaxDigits = 4;
constexpr float kPictureScale = 1.4f;
constexpr float kPayoutScale = 0.88f;
constexpr int kRoyalFlush = 1;
constexpr int kJackpotBet = 5;
}  // namespace

PopupPayTable* PopupPayTable::createLayer() {
    auto* popup = new PopupPayTable();
    if (!popup->init()) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    MyHelpers::loadFrameAtlas();
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kPlaySheet);
    if (!popup->loadLayoutIntoSelf("PopupPayTable.ccbi")) return nullptr;
    popup->checkMembers("PopupPayTable", {{"popup", popup->_popup}, {"title", popup->_title}});
    return popup;
}

PopupPayTable* PopupPayTable::getCurrent() { return sCurrent; }

void PopupPayTable::onLoad(int gameId, const PokerHand* hand, int bet) {
    Sound::getInstance()->playSE(Constant::SE::SE_OK_S);
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kPlaySheet);
    if (_title) MyHelpers::replaceTexture(Games::getTitleFileName(gameId), _title);
    // Rows hold plain pointers to children of the panel, so the nodes are removed before the list
    // is cleared; otherwise the old pictures would stay on show under the new ones.
    for (Row& row : _rows) {
        if (row.name) row.name->removeFromParent();
        if (row.jackpot) row.jackpot->removeFromParent();
        if (row.payout) row.payout->removeFromParent();
    }
    _rows.clear();
    if (!hand || !_popup) return;

    const bool jackpotTable = PokerHand::isProgressiveJackpot(gameId);
    // Heights count upward from the panel's bottom: a panel 400 high puts its rows at 353, 325,
    // 297 and so on.
    float y = _popup->getContentSize().height - FIRST_ROW_BELOW_TOP;
    for (int handId : hand->getPokerHandList()) {
        Row row;
        row.handId = handId;
        row.name = MyHelpers::createSprite("paytable_text_" + hand->getPokerHandNameOfFile(handId));
        if (row.name) {
            row.name->setAnchorPoint(Vec2(0, 0.5f));
            row.name->setPosition(NAME_X, y);
            row.name->setScale(kPictureScale);
            _popup->addChild(row.name);
        }
        if (bet > 0) {
            // All three conditions are needed. At a bet of 4, or of 5 on a table without a
            // jackpot, the royal flush shows its number like the other hands. In the jackpot case
            // payout stays null and coins stays 0.
            if (handId == kRoyalFlush && bet == kJackpotBet && jackpotTable) {
                row.jackpot = MyHelpers::createSprite("paytable_text_jackpot");
                if (row.jackpot) {
                    row.jackpot->setAnchorPoint(Vec2(1, 0.5f));
                    row.jackpot->setPosition(PAYOUT_X, y);
                    row.jackpot->setScale(kPictureScale);
                    _popup->addChild(row.jackpot);
                }
            } else {
                row.coins = hand->getPokerHandCoin(handId, bet);
                row.payout = Node::create();
                row.payout->setPosition(PAYOUT_X, y);
                row.payout->setScale(kPayoutScale);
                _popup->addChild(row.payout);
                MyHelpers::applyNumberAndInitCenter(row.payout, Vec2::ZERO, kMaxDigits, row.digits, row.coins,
                                                    kDigitFormat);
                // Works on the digit sprites made by the call above, so it must come second; it
                // turns the centred number into one that ends at the holder's position.
                MyHelpers::applyCenterToRight(row.digits);
            }
        }
        // A row whose name picture was not found is still recorded and still takes its step, so
        // the list keeps the order and length of the hand list.
        _rows.push_back(std::move(row));
        y -= ROW_STEP;
    }
}

// A popup queued behind another may be dropped before it ever shows.
PopupPayTable::~PopupPayTable() {
    if (sCurrent == this) sCurrent = nullptr;
}

void PopupPayTable::onEnter() {
    MyBasePopup::onEnter();
    sCurrent = this;
}

void PopupPayTable::onExit() {
    MyBasePopup::onExit();
    // Another pay table may already have entered and taken the pointer; the comparison keeps this
    // one from wiping it.
    if (sCurrent == this) sCurrent = nullptr;
}

void PopupPayTable::onClickClose(Ref*) {
    if (ignoreClick() || _closing) return;
    // Not reset anywhere, so one popup asks for its removal once, however often the button is
    // pressed.
    _closing = true;
    Sound::getInstance()->playSE(Constant::SE::OK_S);
    MyHelpers::removePopupLayer(this);
}

MenuCallback PopupPayTable::onResolveMenuSelector(Ref* target, const std::string& name) {
    if (target != this || name != "onClickClose") return nullptr;
    return [this](Ref* sender) { onClickClose(sender); };
}

ControlCallback PopupPayTable::onResolveControlSelector(Ref* target, const std::string& name) {
    if (target != this || name != "onClickClose") return nullptr;
    return [this](Ref* sender, Control::EventType) { onClickClose(sender); };
}

bool PopupPayTable::onAssignMember(Ref* target, const std::string& memberName, Node* node) {
    LAYOUT_ASSIGN_MEMBER(target, "popup", Node*, _popup);
    LAYOUT_ASSIGN_MEMBER(target, "title", Sprite*, _title);
    return false;
}
