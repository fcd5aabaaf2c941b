// The chip shop with the desktop Java component answering the SIM country: its layout in both
// forms, the rows built from the account's products, and the empty notice when the country or
// the store's texts are missing.
#include "JvmTestEnvironment.h"

#include <string>
#include <vector>

#include "account/GameUser.h"
#include "engine/ControlButton.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "screens/LoadingScene.h"
#include "screens/ShopScene.h"
#include "ui/MyScrollView.h"
#include "util/MyHelpers.h"
#include "util/MyUserDefault.h"
#include "util/StoreKeys.h"

namespace {

// Points the shared file lookup at the published layouts for each test and puts the old search
// paths back afterwards, so that tests running later in the same process find their own files.
class ShopSceneTest : public jvm_test::BridgeFixture {
protected:
    // Adds to the base properties instead of replacing them. With jp as the SIM country, the lists
    // "jp" and "jp,us" include the device's country and "us,gb" does not.
    std::string properties() const override { return BridgeFixture::properties() + "sim.country=jp\n"; }

    void SetUp() override {
        BridgeFixture::SetUp();
        files = engine::FileUtils::getInstance();
        // Must be read before the next line replaces the paths, since TearDown restores from this
        // copy.
        savedPaths = files->getSearchPaths();
        files->setSearchPaths({VP_PUBLISHED_DIR});
        files->setSearchResolutionsOrder({"resources"});
        MyUserDefault::getInstance()->setBackupNotice([] {});
    }
    void TearDown() override {
        MyUserDefault::getInstance()->setBackupNotice(nullptr);
        // The frame cache is shared too; emptying it makes the next test load its frames again
        // instead of finding these.
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        files->setSearchPaths(savedPaths);
        BridgeFixture::TearDown();
    }

    // The account's products as the store left them, and the countries the shop sells to.
    void products(const std::vector<GameUser::MyPayProduct>& list, const std::string& countries) {
        // Slots are numbered from 1, and the one after the last product is overwritten as well, so
        // that a longer list stored earlier does not show through. The empty notice test stores
        // two, then one, then no products: its second call writes slot 1 and resets slot 2.
        auto* store = MyUserDefault::getInstance();
        int n = 1;
        for (const auto& product : list) store->setStringForKey(StoreKeys::PAY_PRODUCT(n++), product.toString());
        store->setStringForKey(StoreKeys::PAY_PRODUCT(n), "");
        store->setStringForKey(StoreKeys::ANDROID_COUNTRY, countries);
        // Comes after all the writes, so that the account starts again from the new values.
        GameUser::restart();
    }
    static GameUser::MyPayProduct product(const std::string& id, const std::string& chips, const std::string& price) {
        GameUser::MyPayProduct p(id);
        p.coinText = chips;
        p.priceText = price;
        return p;
    }
    // Gives the buy buttons in the order they stand in the container, which the row test matches
    // against the listed products. The cast leaves out the other children, such as the plates, and
    // a shop without a list gives an empty result.
    static std::vector<engine::ControlButton*> buttons(ShopScene* shop) {
        std::vector<engine::ControlButton*> out;
        if (!shop->getProductList()) return out;
        for (engine::Node* child : shop->getProductList()->getContainer()->getChildren())
            if (auto* button = dynamic_cast<engine::ControlButton*>(child)) out.push_back(button);
        return out;
    }

    engine::FileUtils* files = nullptr;
    std::vector<std::string> savedPaths;
};

TEST_F(ShopSceneTest, BothFormsLoadWithEveryMemberAndSelector) {
    std::vector<std::string> lines;
    // The sink keeps a reference to the local vector, so it is taken off again before the vector
    // goes out of scope. Tag and text are joined as "tag: text", which the checks at the end rely
    // on.
    engine::setLogSink([&](const std::string& tag, const std::string& line) { lines.push_back(tag + ": " + line); });
    products({}, "jp");
    ShopScene* popup = ShopScene::createLayer();
    ASSERT_NE(nullptr, popup);
    EXPECT_TRUE(popup->isPopup());
    for (const std::string& name : ShopScene::selectorNames())
        EXPECT_TRUE(bool(popup->onResolveControlSelector(popup, name))) << name;
    EXPECT_EQ(nullptr, MyHelpers::findByTag(popup, ShopScene::BACKGROUND_TAG));  // the base screen shows through
    EXPECT_NE(nullptr, popup->getPopupPanel());

    // The same class also builds a full scene; unlike the popup, this form must have the
    // background node.
    engine::Scene* scene = ShopScene::createScene();
    ASSERT_NE(nullptr, scene);
    EXPECT_NE(nullptr, MyHelpers::findByTag(scene, ShopScene::BACKGROUND_TAG));
    engine::setLogSink(nullptr);
    for (const auto& line : lines) {
        // The first check looks for its words anywhere in the line. The second uses rfind from
        // position 0, which can match only at the very start, so it rejects just the lines whose
        // tag is "layout".
        EXPECT_EQ(std::string::npos, line.find("is missing")) << line;
        EXPECT_NE(0u, line.rfind("layout: ", 0)) << line;
    }
}

TEST_F(ShopSceneTest, RowsListOnlyCoinProductsEachButtonBuyingItsOwnRow) {
    // The product that is not a coin product comes first on purpose: row 0 must then show the
    // second stored product, so a row index taken from the full list would be off by one.
    std::vector<GameUser::MyPayProduct> list = {product("velmora.other.1", "Remove ads", "$1")};
    for (int i = 1; i <= 7; ++i)
        list.push_back(product("velmora.pay." + std::to_string(i * 100), std::to_string(i * 100) + " chips",
                               "$" + std::to_string(i)));
    products(list, "jp,us");
    ShopScene* shop = ShopScene::createLayer();
    ASSERT_NE(nullptr, shop);
    EXPECT_FALSE(shop->getNothingLabel()->isVisible());
    const auto& listed = shop->getListedProducts();
    // The three size checks are fatal because the loop below indexes all three lists with the same
    // r.
    ASSERT_EQ(7u, listed.size());
    const auto rowButtons = buttons(shop);
    ASSERT_EQ(7u, rowButtons.size());
    auto* frames = engine::SpriteFrameCache::getInstance();
    std::vector<engine::Sprite*> plates;
    for (engine::Node* child : shop->getProductList()->getContainer()->getChildren()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(child);
        // Plates are told from other sprites by their frame. Comparing pointers works because the
        // cache hands out the same frame object for the same name.
        if (sprite && sprite->getSpriteFrame() == frames->getSpriteFrameByName("shop_chip_bg"))
            plates.push_back(sprite);
    }
    ASSERT_EQ(7u, plates.size());
    // There are seven rows but icons only up to 6, so the last row repeats the sixth.
    const int icons[] = {1, 2, 3, 4, 5, 6, 6};
    for (size_t r = 0; r < 7; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ("velmora.pay." + std::to_string((r + 1) * 100), listed[r].productId);
        // The tag is the row's index in the listed products, which is how a pressed button leads
        // back to its product.
        EXPECT_EQ(int(r), rowButtons[r]->getTag());
        // Relies on the order in which a plate gets its children: the icon first, then the chip
        // text.
        auto* icon = dynamic_cast<engine::Sprite*>(plates[r]->getChildren().at(0));
        ASSERT_NE(nullptr, icon);
        EXPECT_EQ(frames->getSpriteFrameByName("shop_icon_chip" + std::to_string(icons[r])), icon->getSpriteFrame());
        auto* chips = dynamic_cast<engine::Label*>(plates[r]->getChildren().at(1));
        ASSERT_NE(nullptr, chips);
        EXPECT_EQ(listed[r].coinText, chips->getString());
        // One step (plate height + 10) per row, from the top.
        EXPECT_FLOAT_EQ(plates[0]->getPositionY() - float(r) * (plates[0]->getContentSize().height + 10),
                        plates[r]->getPositionY());
        // The button is a child of the container and not of the plate, so its height has to be set
        // to match the plate's.
        EXPECT_FLOAT_EQ(plates[r]->getPositionY(), rowButtons[r]->getPositionY());
    }
    // The list starts at its top.
    const auto* view = shop->getProductList();
    // With a view 300 high and content 700 high the offset is -400: the content's lower edge lies
    // 400 below the view, and the two top edges meet.
    EXPECT_FLOAT_EQ(view->getViewSize().height - view->getContainer()->getContentSize().height,
                    view->getContentOffset().y);
}

TEST_F(ShopSceneTest, EmptyNoticeStaysWithoutACountryOrWithoutTheStoresTexts) {
    struct Case {
        const char* what;
        std::vector<GameUser::MyPayProduct> list;
        std::string countries;
    };
    // Each case breaks one condition. In the first, the second product has both texts, yet the
    // shop still lists nothing; in the second, the product is complete but jp is not among the
    // countries.
    const Case cases[] = {
        {"first product without its chip text",
         {product("velmora.pay.100", "", ""), product("velmora.pay.200", "200", "$2")},
         "jp"},
        {"country not sold to", {product("velmora.pay.100", "100", "$1")}, "us,gb"},
        {"no products", {}, "jp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        products(c.list, c.countries);
        ShopScene* shop = ShopScene::createLayer();
        ASSERT_NE(nullptr, shop);
        EXPECT_TRUE(shop->getNothingLabel()->isVisible());
        EXPECT_TRUE(buttons(shop).empty());
        EXPECT_TRUE(shop->getListedProducts().empty());
    }
}

TEST_F(ShopSceneTest, ATakenOverDeviceClosesTheShopBeforeAnyPurchaseStarts) {
    // A complete product in a matching country, so that there is a button to press.
    products({product("velmora.pay.100", "100 chips", "$1")}, "jp");
    MyUserDefault::getInstance()->setBoolForKey(StoreKeys::PLAY_NG_RESTORED, true);
    scene->addChild(MyBaseScene::create());  // the screen the popups go over
    // The RefPtr keeps the shop alive after it closes; without it the getParent call further down
    // could read a freed object.
    engine::RefPtr<ShopScene> shop(ShopScene::createLayer());
    ASSERT_TRUE(bool(shop));
    MyHelpers::addPopupLayer(nullptr, shop.get());
    // Gives the popup time to finish opening before the button is pressed.
    step(30);
    const auto rowButtons = buttons(shop.get());
    ASSERT_EQ(1u, rowButtons.size());
    // Sends the event of a finger lifted inside the button, so the real handler runs without a
    // simulated touch.
    rowButtons[0]->sendActionsForControlEvents(unsigned(engine::Control::EventType::TOUCH_UP_INSIDE));
    step(30);
    EXPECT_EQ(nullptr, shop->getParent());                           // closed
    EXPECT_EQ(nullptr, LoadingScene::findInstance(scene));           // and the overlay went with it
    // The popup map is static and would carry over into the next test. Its entries are released
    // before the clear, which would otherwise lose the pointers.
    for (auto& entry : MyHelpers::sPopups) entry.second->release();  // the lock popup stays up
    MyHelpers::sPopups.clear();
}

}  // namespace
