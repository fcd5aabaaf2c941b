/*
 * Builds a shop panel from a layout, fills it with a scrolling list of coin products and carries
 * out the purchase of a tapped row. create loads the frames and the layout; createLayer and
 * createScene then run onLoad, which calls setupProducts and slides the panel in. Rows and taps
 * meet in _listed: setupProducts fills it and tags a row's buy button with its index, and
 * onClickPayment finds the product by that tag. A purchase waits for a restore check and then for
 * the platform's answer. A paid product, a failed check and the close button all end in close.
 */
#include "screens/ShopScene.h"

#include "account/BackupRestore.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/ControlButton.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Scale9Sprite.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "platform/MyOSService.h"
#include "screens/LoadingScene.h"
#include "screens/PlayScene.h"
#include "ui/MyHelpersSprite.h"
#include "ui/MyScrollView.h"
#include "ui/Sound.h"
#include "util/Constant.h"
#include "util/LocalizedString.h"
#include "util/MyHelpers.h"

using namespace engine;

namespace {

constexpr float kRowGap = 10;
constexpr float kPlateLeft = 10;
constexpr float kPriceGap = 20;
constexpr float kButtonGap = 10;
constexpr float kIconLeft = 2;
constexpr float kChipTextRight = 4;
constexpr float kPriceTextRight = 5;
constexpr const char* kTextFont = "ArialMT";
constexpr float kChipTextSize = 12;
constexpr float kPriceTextSize = 14;
constexpr float kSlideOutDepth = 0.6f;

// The comparison takes at most prefix.size() characters from the start, so a text shorter than the
// prefix is simply unequal: "ab" against "abc" gives false. An empty prefix matches any text.
bool startsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

ShopScene* ShopScene::create(bool popup) {
    auto* shop = new ShopScene();
    // Nothing else owns the object before autorelease, so a failed init has to delete it here. The
    // layout failure further down just returns null, because by then the pool releases the shop.
    if (!shop->init()) {
        delete shop;
        return nullptr;
    }
    shop->autorelease();
    shop->_popup = popup;
    MyHelpers::loadFrameAtlas();
    // The sheet goes into the frame cache before the layout is loaded, so that the layout's
    // sprites can find their frames by name.
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(SHEET);
    if (!shop->loadLayoutIntoSelf(LAYOUT_FILE)) return nullptr;
    // Members may still be null after this check, which is why the methods below test each of them
    // before use.
    shop->checkMembers("ShopScene", {{"popup", shop->_panel},
                                     {"scrollParent", shop->_scrollParent},
                                     {"adParent", shop->_adParent},
                                     {"nothingLabel", shop->_nothingLabel}});
    if (popup) {
        // Over another screen the shop shows that screen, not a table background of its own.
        for (int tag : {BACKGROUND_TAG, BACKGROUND_FRONT_TAG})
            if (Node* back = MyHelpers::findByTag(shop, tag)) back->removeFromParent();
    }
    return shop;
}

ShopScene* ShopScene::createLayer() {
    ShopScene* shop = create(true);
    if (shop) shop->onLoad();
    return shop;
}

Scene* ShopScene::createScene() {
    ShopScene* shop = create(false);
    if (!shop) return nullptr;
    Scene* scene = Scene::create();
    scene->addChild(shop);
    shop->onLoad();
    return scene;
}

// Runs once the layout's members are assigned. The popup form has no parent yet at this point,
// while the full-screen form is already in its scene, so nothing here may rely on the shop's own
// parent.
void ShopScene::onLoad() {
    Sound::getInstance()->playSE(Constant::SE::SE_OK_S);
    auto* back = dynamic_cast<Sprite*>(MyHelpers::findByTag(this, BACKGROUND_TAG));
    // In the popup form create has already taken the tagged background out, so this step is for
    // the full-screen form.
    if (back && back->isVisible()) {
        PlayScene::applyBackground(back, dynamic_cast<Sprite*>(MyHelpers::findByTag(this, BACKGROUND_FRONT_TAG)));
    }
    setupProducts();
    if (_panel && _panel->getParent()) {
        // The layout position is the end of the slide and must be read before the panel is moved.
        // The start is half a panel height below the parent's bottom edge: a panel 400 high starts
        // at y = -200, which with a centred anchor puts its top edge exactly at 0, just out of
        // view.
        const Vec2 home = _panel->getPosition();
        const float width = _panel->getParent()->getContentSize().width;
        _panel->setPosition(Vec2(width * 0.5f, -(_panel->getContentSize().height * 0.5f)));
        _panel->runAction(MoveTo::create(SLIDE_IN_SECONDS, home));
    }
}

void ShopScene::setupProducts() {
    GameUser* user = GameUser::getInstance();
    // These early returns come before the notice is hidden, so it stays up when the country is not
    // served or the list is empty. Only the first product's coinText is tested, as the sign that
    // the texts have been filled in.
    if (!user->isPaymentCountry(MyOSService::getSimCountry())) return;
    const std::vector<GameUser::MyPayProduct>& products = user->getPayProducts();
    if (products.empty() || products.front().coinText.empty()) return;
    if (_nothingLabel) _nothingLabel->setVisible(false);
    _products = products;
    // Cleared first so that a second call does not append the same products again. The order of
    // the account's list is kept, and the index in _listed becomes the row number.
    _listed.clear();
    for (const auto& product : _products)
        if (startsWith(product.productId, Constant::PAY_PRODUCT_COIN_PREFIX)) _listed.push_back(product);
    if (!_scrollParent) return;

    // A repeated call replaces the earlier list instead of laying a second one over it; _list is
    // set anew right after.
    _scrollParent->removeAllChildren();
    const Size viewSize = _scrollParent->getContentSize();
    _list = MyScrollView::create(viewSize);
    _list->setDirection(ScrollView::Direction::VERTICAL);
    _scrollParent->addChild(_list);

    // This sprite is never added to the tree; it only supplies the plate height from which the
    // whole list is measured before the first row is made.
    Sprite* probe = MyHelpers::createSprite("shop_chip_bg");
    const float plateHeight = probe ? probe->getContentSize().height : 0;
    const float step = plateHeight + kRowGap;
    // Two rows more than there are products leave free space under the last one. With plates 40
    // high the step is 50, so six products give a height of 400.
    const float height = float(_listed.size() + 2) * step;
    _list->setContentSize(Size(viewSize.width, height));
    Node* container = _list->getContainer();
    const std::string buyFrame = buyButtonFrame();

    for (size_t r = 0; r < _listed.size(); ++r) {
        // Rows run downwards while y grows upwards. With the height of 400 and plates of 40, row 0
        // is centred at 400 - 20 - 1 = 379, its top edge 1 below the container's top, and row 1 at
        // 329.
        const float y = height - plateHeight * 0.5f - 1 - float(r) * step;
        Sprite* chip = MyHelpers::createSprite("shop_chip_bg");
        // The same frame serves each row, so if it is missing there is no point in going on. The
        // price plate below is treated alike, while a missing button frame just leaves its row
        // without a button.
        if (!chip) break;
        const Size chipSize = chip->getContentSize();
        chip->setAnchorPoint(Vec2(0, 0.5f));
        chip->setPosition(Vec2(kPlateLeft, y));
        container->addChild(chip);
        // Icons count from 1 and rows from 0: row 0 takes icon 1, row 5 takes icon 6, and row 6
        // stays at 6.
        const int icon = r < size_t(ROW_ICON_COUNT) ? int(r) + 1 : ROW_ICON_COUNT;
        if (Sprite* chipIcon = MyHelpers::createSprite("shop_icon_chip" + std::to_string(icon))) {
            chipIcon->setAnchorPoint(Vec2(0, 0.5f));
            chipIcon->setPosition(Vec2(kIconLeft, chipSize.height * 0.5f));
            chip->addChild(chipIcon);
        }
        Label* chipText = Label::createWithSystemFont(_listed[r].coinText, kTextFont, kChipTextSize);
        // Anchored at the right edge, so a longer text grows to the left, towards the icon. The
        // price text is placed the same way.
        chipText->setAnchorPoint(Vec2(1, 0.5f));
        chipText->setPosition(Vec2(chipSize.width - kChipTextRight, chipSize.height * 0.5f));
        chip->addChild(chipText);

        Sprite* price = MyHelpers::createSprite("shop_pay_bg");
        if (!price) break;
        const Size priceSize = price->getContentSize();
        // Counted from the container's left, without kPlateLeft: a chip plate 200 wide spans 10 to
        // 210 and the price plate starts at 220. With a price plate 100 wide the button then
        // starts at 330.
        const float priceX = chipSize.width + kPriceGap;
        price->setAnchorPoint(Vec2(0, 0.5f));
        price->setPosition(Vec2(priceX, y));
        container->addChild(price);
        Label* priceText = Label::createWithSystemFont(_listed[r].priceText, kTextFont, kPriceTextSize);
        priceText->setAnchorPoint(Vec2(1, 0.5f));
        priceText->setPosition(Vec2(priceSize.width - kPriceTextRight, priceSize.height * 0.5f));
        price->addChild(priceText);

        Scale9Sprite* background = Scale9Sprite::createWithSpriteFrameName(buyFrame);
        if (!background) continue;
        const Size buttonSize = background->getContentSize();
        ControlButton* buy = ControlButton::create(background);
        buy->setPreferredSize(buttonSize);
        buy->setAnchorPoint(Vec2(0, 0.5f));
        buy->setPosition(Vec2(priceX + priceSize.width + kButtonGap, y));
        // The tag is the link back to _listed, so _listed must not be reordered while these
        // buttons are on show.
        buy->setTag(int(r));
        buy->addTargetWithAction([this](Ref* sender, Control::EventType) { onClickPayment(sender); },
                                 Control::EventType::TOUCH_UP_INSIDE);
        container->addChild(buy);
    }
    // Lines the top of the content up with the top of the view, so the list opens at row 0. A view
    // 300 high over content of 400 needs an offset of -100; content shorter than the view gets a
    // positive offset and still hangs from the top.
    _list->setContentOffset(Vec2(0, _list->getViewSize().height - height));
}

std::string ShopScene::buyButtonFrame() {
    return std::string("shop_btn_buy_") + (MyHelpers::isLocaleJa() ? "ja" : "en");
}

void ShopScene::onClickPayment(Ref* sender) {
    auto* button = dynamic_cast<Node*>(sender);
    // A sender that is not a node, or whose tag is not a row of _listed, is dropped silently
    // before any sound or overlay.
    if (!button || button->getTag() < 0 || button->getTag() >= int(_listed.size())) return;
    // Copied by value because the callbacks below use it later, when _listed may have changed.
    const std::string productId = _listed[size_t(button->getTag())].productId;
    Sound::getInstance()->playSE(Constant::SE::SE_OK_S);
    RefPtr<LoadingScene> overlay(LoadingScene::createLayer());
    if (overlay) {
        if (Scene* running = Director::getInstance()->getRunningScene()) overlay->startAnimation(running);
    }
    RefPtr<ShopScene> self(this);  // the answers may come after the shop has gone
    // The payment starts only after this check has answered true. On false the overlay is stopped
    // and the shop closes without asking the platform for anything.
    BackupRestore::getInstance()->checkRestored(true, [self, overlay, productId](bool ok) {
        if (!ok) {
            if (overlay) overlay->stopAnimation();
            self->close();
            return;
        }
        MyOSService::paymentProduct(productId, [self, overlay](bool paid, const std::string& message) {
            if (overlay) overlay->stopAnimation();
            // The shop may have been taken off the screen while the answer was awaited; self keeps
            // the object alive but not its parent.
            if (Node* parent = self->getParent()) MyHelpers::pauseAll(parent, self.get());
            // An unpaid result keeps the shop open. With a message the player sees an alert, with
            // an empty one nothing more happens.
            if (paid) {
                self->close();
            } else if (!message.empty()) {
                MyOSService::showAlert("", message, "OK");
            }
        });
    });
}

void ShopScene::onClickTest(Ref*) {}

// The back key comes here too, with a null sender, so the sender must not be dereferenced.
void ShopScene::onClickClose(Ref*) {
    Sound::getInstance()->playSE(Constant::SE::OK_S);
    close();
}

void ShopScene::close() {
    // The close button, the back key and a purchase answer can each ask for closing; the first one
    // wins, so the popup is not removed twice and the slide does not start twice.
    if (_closing) return;
    _closing = true;
    if (_popup) {
        // The screen below stays as it was, so its coin display is refreshed once the popup is
        // removed.
        MyHelpers::removePopupLayer(this, [] { GameUser::getInstance()->updateCoinDisplay(); });
        return;
    }
    auto leave = [] {
        if (Scene* table = PlayScene::createScene(ScreenSession::get().table)) MyHelpers::replaceScene(table);
    };
    // Without a panel there is nothing to slide, so the scene is replaced at once instead of from
    // the end of the action.
    if (!_panel || !_panel->getParent()) {
        leave();
        return;
    }
    const float width = _panel->getParent()->getContentSize().width;
    // Goes a little deeper than the slide-in start: a panel 400 high ends at y = -240, which with
    // a centred anchor leaves its top edge 40 below the parent's bottom edge.
    const Vec2 below(width * 0.5f, -(_panel->getContentSize().height * kSlideOutDepth));
    _panel->runAction(Sequence::create({MoveTo::create(SLIDE_OUT_SECONDS, below), CallFunc::create(leave)}));
}

void ShopScene::createAd() {
    if (_popup || !GameUser::getInstance()->isAdBanner() || !_adParent) return;
    const Rect box = _adParent->getBoundingBox();
    // The bounding box is in the coordinates of the placeholder's parent, while the banner is
    // placed in world space, hence the conversion.
    const Vec2 origin = _adParent->getParent() ? _adParent->getParent()->convertToWorldSpace(box.origin) : box.origin;
    // A handle of 0 means that no banner exists yet. Any other value is reused, so the existing
    // banner moves here instead of a second one being created.
    if (sAdhandle != 0) {
        AdService::moveAd(sAdhandle, origin, box.size);
    } else {
        sAdhandle = AdService::createAd(AdService::AD_BANNER, origin, box.size);
    }
}

void ShopScene::removeAllAd(bool withBanner) {
    // The popup form places no banner of its own and so leaves the one of the screen beneath it
    // alone.
    if (_popup) return;
    MyBaseScene::removeAllAd(withBanner);
}

// ---- layout owner ----------------------------------------------------------------------------

const std::vector<std::string>& ShopScene::memberNames() {
    // Keep these names in step with the strings matched in onAssignMember.
    static const std::vector<std::string> names = {"popup", "scrollParent", "adParent", "nothingLabel"};
    return names;
}

const std::vector<std::string>& ShopScene::selectorNames() {
    // Keep these names in step with both resolvers below, which answer the same two names for menu
    // items and for control buttons.
    static const std::vector<std::string> names = {"onClickClose", "onClickTest"};
    return names;
}

MenuCallback ShopScene::onResolveMenuSelector(Ref* target, const std::string& name) {
    if (target != this) return nullptr;
    if (name == "onClickClose") return [this](Ref* sender) { onClickClose(sender); };
    if (name == "onClickTest") return [this](Ref* sender) { onClickTest(sender); };
    return nullptr;
}

ControlCallback ShopScene::onResolveControlSelector(Ref* target, const std::string& name) {
    if (target != this) return nullptr;
    if (name == "onClickClose") return [this](Ref* sender, Control::EventType) { onClickClose(sender); };
    if (name == "onClickTest") return [this](Ref* sender, Control::EventType) { onClickTest(sender); };
    return nullptr;
}

bool ShopScene::onAssignMember(Ref* target, const std::string& memberName, Node* node) {
    LAYOUT_ASSIGN_MEMBER(target, "popup", Node*, _panel);
    LAYOUT_ASSIGN_MEMBER(target, "scrollParent", Node*, _scrollParent);
    LAYOUT_ASSIGN_MEMBER(target, "adParent", Node*, _adParent);
    LAYOUT_ASSIGN_MEMBER(target, "nothingLabel", Node*, _nothingLabel);
    return false;
}
