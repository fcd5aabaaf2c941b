// ShopScene: the chip shop. Lists the account's coin products (one row each: chip plate with its
// icon and chip text, price plate, buy button) and starts a purchase through the platform bridge
// under the loading overlay. Only a device whose SIM country the account sells to, with product
// texts filled in by the store, sees rows; otherwise the empty notice stays.
//
// Two forms: a popup (createLayer, opened with MyHelpers::addPopupLayer) and a full-screen scene
// (createScene) that returns to a new table when closed.
//
// Layout "PopupShop.ccbi" (sheet "p04_Shop.plist"): members "popup" (the sliding panel),
// "scrollParent", "adParent", "nothingLabel"; selectors "onClickClose", "onClickTest". The base
// screen's own background sprites carry the tags BACKGROUND_TAG (back) and BACKGROUND_FRONT_TAG.
// Frame thread only.
#pragma once

#include "account/GameUser.h"
#include "ui/MyBaseScene.h"

#include <string>
#include <vector>

namespace engine {
class ControlButton;
class Label;
class Scene;
}  // namespace engine
class MyScrollView;

class ShopScene : public MyBaseScene {
public:
    static constexpr const char* LAYOUT_FILE = "PopupShop.ccbi";
    static constexpr const char* SHEET = "p04_Shop.plist";
    static constexpr int BACKGROUND_TAG = 900;
    static constexpr int BACKGROUND_FRONT_TAG = 901;
    // Seconds of the panel's slides.
    static constexpr float SLIDE_IN_SECONDS = 0.15f;
    static constexpr float SLIDE_OUT_SECONDS = 0.1f;
    // Row icons "shop_icon_chip1" .. "shop_icon_chip6"; later rows repeat the last.
    static constexpr int ROW_ICON_COUNT = 6;

    // The popup form, loaded and with onLoad run; null when the layout does not load.
    static ShopScene* createLayer();
    // The full-screen form's scene; null when the layout does not load.
    static engine::Scene* createScene();

    void onLoad();
    // Rows of the account's coin products (see the class comment for when there are none).
    void setupProducts();
    void createAd() override;
    void removeAllAd(bool withBanner) override;
    void onClickClose(engine::Ref* sender);
    void onBackKey() override { onClickClose(nullptr); }
    // sender: a buy button, tagged with its row.
    void onClickPayment(engine::Ref* sender);
    void onClickTest(engine::Ref* sender);

    bool isPopup() const { return _popup; }
    // The products on the rows, in row order.
    const std::vector<GameUser::MyPayProduct>& getListedProducts() const { return _listed; }
    MyScrollView* getProductList() const { return _list; }
    engine::Node* getNothingLabel() const { return _nothingLabel; }

    engine::MenuCallback onResolveMenuSelector(engine::Ref* target, const std::string& selectorName) override;
    engine::ControlCallback onResolveControlSelector(engine::Ref* target, const std::string& selectorName) override;
    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    static const std::vector<std::string>& memberNames();
    static const std::vector<std::string>& selectorNames();

private:
    ShopScene() = default;
    static ShopScene* create(bool popup);
    void close();
    // The buy button's frame for the device's language.
    static std::string buyButtonFrame();

    engine::Node* _panel = nullptr;
    engine::Node* _scrollParent = nullptr;
    engine::Node* _adParent = nullptr;
    engine::Node* _nothingLabel = nullptr;
    MyScrollView* _list = nullptr;
    std::vector<GameUser::MyPayProduct> _products;  // the account's list when shown
    std::vector<GameUser::MyPayProduct> _listed;    // the coin products, one per row
    bool _popup = false;
    bool _closing = false;
};
