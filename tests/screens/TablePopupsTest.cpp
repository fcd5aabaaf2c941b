// The table's own popups ("OtherMenu", "PopupCongrats", "PopupChipShortage") on their real
// layouts, opened by the real controller of a real table: every member, selector and frame the
// layout names is there; what the controller fills in lands on the tags it looks for; and a
// finger on each button reaches the controller's handler for that choice.
#include "support/PlaySceneTestSupport.h"

#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/RenderTexture.h"
#include "engine/SdlRenderer.h"
#include "platform/AdService.h"
#include "platform/MyOSService.h"
#include "rules/PokerHand.h"
#include "screens/AppliTopScene.h"
#include "screens/PopupMenuCCB.h"
#include "screens/ScreenSession.h"
#include "screens/ShopScene.h"
#include "util/LocalizedString.h"

#include <functional>

namespace {

using VideoPoker::GameLogic;

// The first descendant of `node` named `name`, depth first.
engine::Node* findNamed(engine::Node* node, const std::string& name) {
    for (engine::Node* child : node->getChildren()) {
        if (child->getName() == name) return child;
        if (engine::Node* found = findNamed(child, name)) return found;
    }
    return nullptr;
}

class TablePopupsTest : public play_test::PlaySceneFixture {
protected:
    void SetUp() override {
        PlaySceneFixture::SetUp();
        table = open(1, 100000);
        ASSERT_NE(table, nullptr);
        ScreenSession::get().tables.lastWinHandName.clear();
        ScreenSession::get().tables.lastWinCoin = 0;
        logged.clear();
    }
    void TearDown() override {
        ScreenSession::get().returnToTable = false;
        AdService::sCallbackFunc = nullptr;
        MyOSService::sAlertCallbackFunc = nullptr;
        PlaySceneFixture::TearDown();
    }

    // The choice popup the controller queued, once it has slid in.
    PopupMenuCCB* shown() {
        advance(0.3);
        if (MyHelpers::sPopups.empty()) return nullptr;
        return dynamic_cast<PopupMenuCCB*>(MyHelpers::sPopups.front().second);
    }
    // Taps the button tagged `tag` of the shown popup (other nodes may share its tag) and lets
    // the popup slide out.
    void pressTag(PopupMenuCCB* popup, int tag) {
        engine::Node* button = nullptr;
        for (engine::Node* node : MyHelpers::findByTagAll(popup, tag))
            if (!button && dynamic_cast<engine::ControlButton*>(node)) button = node;
        ASSERT_NE(button, nullptr) << "no button tagged " << tag;
        tap(button);
        advance(0.3);
    }
    void pressNamed(PopupMenuCCB* popup, const std::string& name) {
        engine::Node* button = findNamed(popup, name);
        ASSERT_NE(button, nullptr) << "no button named " << name;
        tap(button);
        advance(0.3);
    }
    static engine::Label* labelTagged(engine::Node* popup, int tag) {
        return dynamic_cast<engine::Label*>(MyHelpers::findByTag(popup, tag));
    }
};

// The popups as their openers open them.
struct Opener {
    const char* stem;
    std::function<void(GameLogic&)> open;
};
const Opener kOpeners[] = {
    {"OtherMenu", [](GameLogic& logic) { logic.onMenu(); }},
    {"PopupCongrats", [](GameLogic& logic) { logic.popupCongrats(123456, -1); }},
    {"PopupChipShortage", [](GameLogic& logic) { logic.popupCoinShortage(true); }},
};

TEST_F(TablePopupsTest, EachLayoutLoadsThroughTheControllerWithEveryNameAndFrameAndCloses) {
    for (const Opener& opener : kOpeners) {
        SCOPED_TRACE(opener.stem);
        logged.clear();
        opener.open(logic());
        PopupMenuCCB* popup = shown();
        ASSERT_NE(popup, nullptr);
        // The popup shape: the panel is the second child of the layout root, and it has slid in.
        ASSERT_NE(popup->getPopupPanel(), nullptr);
        EXPECT_EQ(popup->getPopupPanel()->getName(), "panel");
        EXPECT_FLOAT_EQ(popup->getPopupPanel()->getPositionX(), WIDTH / 2);
        EXPECT_FLOAT_EQ(popup->getPopupPanel()->getPositionY(), HEIGHT / 2);
        const play_test::LayoutNames names = play_test::namesOf(opener.stem);
        EXPECT_FALSE(names.selectors.empty());
        for (const std::string& selector : names.selectors)
            EXPECT_TRUE(popup->onResolveControlSelector(popup, selector)) << selector;
        play_test::expectFramesLoaded(opener.stem);
        EXPECT_TRUE(loggedWithTag("assert").empty());
        EXPECT_TRUE(loggedWithTag("layout").empty());
        EXPECT_FALSE(loggedContains("does not load"));

        // Close takes it off the queue and out of the table.
        engine::RefPtr<PopupMenuCCB> kept(popup);
        pressNamed(popup, "closeButton");
        EXPECT_TRUE(MyHelpers::sPopups.empty());
        EXPECT_EQ(kept->getParent(), nullptr);
    }
}

TEST_F(TablePopupsTest, MenuButtonsReachTheTablesChoicesAndTheRewardEntryHidesWithoutItsProgramme) {
    logic().onMenu();
    PopupMenuCCB* popup = shown();
    ASSERT_NE(popup, nullptr);
    // Its two members; without the reward programme they stay hidden.
    ASSERT_NE(popup->getRakutenText(), nullptr);
    ASSERT_NE(popup->getRakutenButton(), nullptr);
    EXPECT_FALSE(popup->getRakutenText()->isVisible());
    EXPECT_FALSE(popup->getRakutenButton()->isVisible());
    for (int tag : {0, 1, 4, 6, 7, 8, PopupMenuCCB::CAMPAIGN_BUTTON_TAG})
        EXPECT_NE(dynamic_cast<engine::ControlButton*>(MyHelpers::findByTag(popup, tag)), nullptr) << tag;
    pressNamed(popup, "okButton");
    EXPECT_TRUE(MyHelpers::sPopups.empty());

    // The screens' links are the process's: the real ones come back after this test. Help and
    // information would replace the table; only the flag they leave matters here.
    struct SavedLinks {
        PlayLinks play = PlayLinks::get();
        LobbyLinks lobby = LobbyLinks::get();
        ~SavedLinks() {
            PlayLinks::get() = play;
            LobbyLinks::get() = lobby;
        }
    } savedLinks;
    PlayLinks::get().createHelpScene = nullptr;
    LobbyLinks::get().createInfoScene = nullptr;
    int settings = 0;
    PlayLinks::get().createSettingPopup = [&settings](std::function<void()>) -> MyBaseScene* {
        ++settings;
        return nullptr;
    };
    struct Case {
        int tag;
        int settings;
        bool returnToTable;
    };
    const Case cases[] = {{0, 1, false}, {7, 0, true}, {8, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("choice " + std::to_string(c.tag));
        settings = 0;
        ScreenSession::get().returnToTable = false;
        logic().onMenu();
        popup = shown();
        ASSERT_NE(popup, nullptr);
        pressTag(popup, c.tag);
        EXPECT_TRUE(MyHelpers::sPopups.empty());
        EXPECT_EQ(settings, c.settings);
        EXPECT_EQ(ScreenSession::get().returnToTable, c.returnToTable);
    }
}

TEST_F(TablePopupsTest, CongratulationShowsTheAmountWithTheChipBesideItOrTheHandsPicture) {
    struct Case {
        int64_t cents;
        const char* shown;
    };
    const Case cases[] = {{123456, "1,234 GET!!"}, {123456789012, "1,234,567,890\nGET!!"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        logic().popupCongrats(c.cents, -1);
        PopupMenuCCB* popup = shown();
        ASSERT_NE(popup, nullptr);
        engine::Label* amount = labelTagged(popup, 2);
        engine::Node* chip = MyHelpers::findByTag(popup, 3);
        ASSERT_NE(amount, nullptr);
        ASSERT_NE(chip, nullptr);
        EXPECT_EQ(amount->getString(), c.shown);
        EXPECT_TRUE(amount->isVisible());
        EXPECT_NEAR(chip->getBoundingBox().getMaxX(), amount->getBoundingBox().getMinX() - 5, 0.5);
        // Both stay inside the box the hand pictures use.
        EXPECT_GE(chip->getBoundingBox().getMinX(), 0);
        EXPECT_LE(amount->getBoundingBox().getMaxX(), amount->getParent()->getContentSize().width);
        pressNamed(popup, "closeButton");
    }

    // The settlement has just loaded the play sheet with the hand pictures when it congratulates.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("p03_Play.plist");
    logic().popupCongrats(400000, HAND_ROYAL_FLUSH);
    PopupMenuCCB* popup = shown();
    ASSERT_NE(popup, nullptr);
    engine::Label* amount = labelTagged(popup, 2);
    ASSERT_NE(amount, nullptr);
    EXPECT_FALSE(amount->isVisible());
    EXPECT_FALSE(MyHelpers::findByTag(popup, 3)->isVisible());
    engine::Node* box = amount->getParent();
    auto* frame = engine::SpriteFrameCache::getInstance()->findSpriteFrame("effect_text_royalflush");
    ASSERT_NE(frame, nullptr);
    engine::Sprite* picture = nullptr;
    for (engine::Node* child : box->getChildren())
        if (auto* sprite = dynamic_cast<engine::Sprite*>(child); sprite && sprite->isFrameDisplayed(frame))
            picture = sprite;
    ASSERT_NE(picture, nullptr);
    EXPECT_FLOAT_EQ(picture->getPositionX(), box->getContentSize().width / 2);
    EXPECT_LE(picture->getBoundingBox().size.width, box->getContentSize().width - 20 + 0.01f);
    EXPECT_LE(picture->getBoundingBox().size.height, box->getContentSize().height);
}

TEST_F(TablePopupsTest, CongratulationButtonsShareTheTable) {
    // Mail (3): the mail goes out and the last hand is forgotten.
    ScreenSession::get().tables.lastWinHandName = "ROYAL FLUSH";
    logic().popupCongrats(123456, -1);
    PopupMenuCCB* popup = shown();
    ASSERT_NE(popup, nullptr);
    pressTag(popup, 3);
    EXPECT_TRUE(MyHelpers::sPopups.empty());
    EXPECT_TRUE(ScreenSession::get().tables.lastWinHandName.empty());

    // The services (0 to 2) post the picture of the table: the post's answer slot is armed.
    for (int tag : {0, 1, 2}) {
        SCOPED_TRACE(tag);
        MyOSService::sAlertCallbackFunc = nullptr;
        logic().popupCongrats(123456, -1);
        popup = shown();
        ASSERT_NE(popup, nullptr);
        pressTag(popup, tag);
        EXPECT_TRUE(MyHelpers::sPopups.empty());
        EXPECT_TRUE(bool(MyOSService::sAlertCallbackFunc));
    }

    // OK only closes.
    MyOSService::sAlertCallbackFunc = nullptr;
    ScreenSession::get().tables.lastWinHandName = "FLUSH";
    logic().popupCongrats(123456, -1);
    popup = shown();
    ASSERT_NE(popup, nullptr);
    pressNamed(popup, "okButton");
    EXPECT_TRUE(MyHelpers::sPopups.empty());
    EXPECT_FALSE(bool(MyOSService::sAlertCallbackFunc));
    EXPECT_EQ(ScreenSession::get().tables.lastWinHandName, "FLUSH");
}

TEST_F(TablePopupsTest, ChipShortageShowsItsMessageAndItsChoicesReachTheShopAndTheVideo) {
    // Without the message: the layout's own headline and one explanation label of two lines.
    logic().popupCoinShortage(false);
    PopupMenuCCB* popup = shown();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(labelTagged(popup, 10), nullptr);
    EXPECT_EQ(labelTagged(popup, 10)->getString(), LocalizedString("チップを増やそう！"));
    EXPECT_EQ(MyHelpers::findByTagAll(popup, 11).size(), 1u);
    const std::string explanation = labelTagged(popup, 11)->getString();
    EXPECT_NE(explanation.find('\n'), std::string::npos);

    // Video (2): the rewarded video starts, its answer slot armed.
    AdService::sCallbackFunc = nullptr;
    pressTag(popup, 2);
    EXPECT_TRUE(bool(AdService::sCallbackFunc));
    EXPECT_TRUE(MyHelpers::sPopups.empty());

    // With the message: the shortage text, and the explanation's lines 1.5 line heights apart.
    logic().popupCoinShortage(true);
    popup = shown();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(labelTagged(popup, 10)->getString(), LocalizedString("チップが不足しています！"));
    const std::vector<engine::Node*> lines = MyHelpers::findByTagAll(popup, 11);
    ASSERT_EQ(lines.size(), 2u);
    auto* first = dynamic_cast<engine::Label*>(lines[0]);
    ASSERT_NE(first, nullptr);
    EXPECT_NEAR(lines[0]->getPositionY() - lines[1]->getPositionY(), first->getLineHeight() * 1.5f, 0.01f);
    EXPECT_EQ(first->getString() + "\n" + dynamic_cast<engine::Label*>(lines[1])->getString(), explanation);
    // Both lines stay above the buttons.
    engine::Node* shop = MyHelpers::findByTag(popup, 1);
    ASSERT_NE(shop, nullptr);
    EXPECT_GT(lines[1]->getBoundingBox().getMinY(), shop->getBoundingBox().getMaxY());

    // Shop (1): the chip shop comes up next.
    AdService::sCallbackFunc = nullptr;
    pressTag(popup, 1);
    ASSERT_FALSE(MyHelpers::sPopups.empty());
    EXPECT_NE(dynamic_cast<ShopScene*>(MyHelpers::sPopups.front().second), nullptr);
    EXPECT_FALSE(bool(AdService::sCallbackFunc));
}

// A look at each popup over the table (kept in the build's test folder), and the colours that
// show the frames drew: the panel's navy behind the texts, the buttons' own colours.
TEST_F(TablePopupsTest, OffscreenPicturesShowThePanelsAndButtons) {
    auto renderer = engine::SdlRenderer::createOffscreen();
    ASSERT_NE(renderer, nullptr);
    director()->setRenderer(renderer.get());
    struct Look {
        const Opener& opener;
        int greenTag;
        int redTag;
    };
    const Look looks[] = {{kOpeners[0], 0, 4}, {kOpeners[1], 0, -1}, {kOpeners[2], 1, 2}};
    for (const Look& look : looks) {
        SCOPED_TRACE(look.opener.stem);
        look.opener.open(logic());
        PopupMenuCCB* popup = shown();
        ASSERT_NE(popup, nullptr);
        engine::Image image;
        ASSERT_TRUE(engine::RenderTexture::renderScreen(image));
        EXPECT_TRUE(image.saveToFile(std::string(VP_TEST_WORK_DIR) + "/" + look.opener.stem + ".png"));
        auto pixelAt = [&](engine::Node* node, float dy) {
            const engine::Vec2 at = node->getParent()->convertToWorldSpace(node->getPosition());
            return image.getPixel(int(at.x), int(HEIGHT - at.y - dy));
        };
        engine::Node* panel = popup->getPopupPanel();
        const engine::Color4B navy = pixelAt(panel, panel->getContentSize().height / 2 - 10);
        EXPECT_GT(navy.b, navy.r + 20) << int(navy.r) << "," << int(navy.g) << "," << int(navy.b);
        // A button's colour just inside its bottom edge, below any title.
        const engine::Color4B green = pixelAt(MyHelpers::findByTag(popup, look.greenTag), -14);
        EXPECT_GT(green.g, green.r + 40) << int(green.r) << "," << int(green.g) << "," << int(green.b);
        if (look.redTag >= 0) {
            const engine::Color4B red = pixelAt(MyHelpers::findByTag(popup, look.redTag), -14);
            EXPECT_GT(red.r, red.g + 40) << int(red.r) << "," << int(red.g) << "," << int(red.b);
        }
        pressNamed(popup, "closeButton");
        EXPECT_TRUE(MyHelpers::sPopups.empty());
    }
    director()->setRenderer(nullptr);
    EXPECT_EQ(engine::SpriteFrameCache::getInstance()->getMissingFrameCount(), 0);
}

}  // namespace
