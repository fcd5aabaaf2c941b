// The settings popup on the headless engine: its layout, the option switches and what they store,
// the remembered tab, the design lists (badges, check marks, initial scroll) and the download
// question, and the campaign design falling back on the other side.
#include "support/FrameTestSupport.h"

#include <picojson.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/HttpClient.h"
#include "engine/LoopbackHttpServer.h"
#include "engine/MenuItem.h"
#include "platform/ContentsManager.h"
#include "platform/MyOSService.h"
#include "screens/SettingScene.h"
#include "ui/MyScrollView.h"
#include "ui/Sound.h"

namespace {

// (kind, name) of every "selector" and "member" of a layout source file.
void layoutNames(const std::string& stem, std::vector<std::pair<std::string, std::string>>& selectors,
                 std::vector<std::string>& members) {
    // Reads the layout source, not the loaded scene, so a test can compare the names written there
    // with the names the class knows. Both lists are appended to, in the order of a depth-first
    // walk.
    std::ifstream in(std::string(VP_ASSETS_DIR) + "/layouts/" + stem + ".layout");
    std::stringstream text;
    text << in.rdbuf();
    picojson::value doc;
    // picojson::parse returns its error text, empty on success. A layout file that can't be opened
    // leaves the text empty and fails here as well. The assertion leaves this helper only; the
    // calling test goes on with empty lists.
    ASSERT_TRUE(picojson::parse(doc, text.str()).empty()) << stem;
    // A std::function, because the lambda calls itself for the children and needs a name it can
    // capture.
    std::function<void(const picojson::value&)> walk = [&](const picojson::value& node) {
        if (!node.is<picojson::object>()) return;
        const auto& object = node.get<picojson::object>();
        // A node with a selector must also have a kind, since at() throws on a missing key. The
        // kind decides later which resolver is asked.
        if (object.count("selector"))
            selectors.emplace_back(object.at("kind").to_str(), object.at("selector").to_str());
        if (object.count("member")) members.push_back(object.at("member").to_str());
        // Children are optional: a leaf without the key, or with something other than an array
        // there, ends the walk on that branch.
        auto children = object.find("children");
        if (children != object.end() && children->second.is<picojson::array>())
            for (const auto& child : children->second.get<picojson::array>()) walk(child);
    };
    walk(doc.get("root"));
}

// A sprite sheet of the previews named, each a 50 x 70 corner of the picture file.
std::string previewSheet(const std::vector<std::string>& frames, const std::string& texture) {
    // The names and the texture go into the XML unescaped. The texture name appears twice in the
    // metadata and must match the picture file written beside the plist.
    std::string plist =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>frames</key><dict>";
    for (const auto& name : frames) {
        plist += "<key>" + name +
                 "</key><dict><key>frame</key><string>{{0,0},{50,70}}</string><key>offset</key><string>{0,0}</string>"
                 "<key>rotated</key><false/><key>sourceColorRect</key><string>{{0,0},{50,70}}</string>"
                 "<key>sourceSize</key><string>{50,70}</string></dict>";
    }
    plist += "</dict><key>metadata</key><dict><key>format</key><integer>2</integer><key>textureFileName</key><string>" +
             texture + "</string><key>realTextureFileName</key><string>" + texture +
             "</string><key>size</key><string>{200,250}</string></dict></dict></plist>";
    return plist;
}

// Runs the popup without the rest of the game: a test sets up the store and the files, opens the
// layer and calls its handlers directly. Tests of the design lists call downloadableDesigns(),
// restart GameOptions and select the design tab before open().
class SettingSceneTest : public frame_test::FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        MyOSService::resetState();
        ContentsManager::getInstance()->checkFileContents();
    }
    void TearDown() override {
        MyOSService::resetState();
        FrameFixture::TearDown();
    }

    // Adds the layer as a popup and runs onLoad by hand, then gives it 0.2 seconds. A test that
    // taps a design to choose it waits longer, to get past the click guard. Returns null when the
    // layer can't be created.
    SettingScene* open() {
        SettingScene* layer = SettingScene::createLayer();
        if (!layer) return nullptr;
        MyHelpers::addPopupLayer(nullptr, layer);
        layer->onLoad();
        advance(0.2);
        return layer;
    }
    std::string published(const std::string& name) const {
        return files->getStringFromFile(std::string(VP_PUBLISHED_DIR) + "/resources/" + name);
    }
    // Twelve downloadable card fronts (and two backs) listed by the parameters and unlocked,
    // with their preview sheet on the device; `onDevice` file numbers have their sheets too.
    void downloadableDesigns(const std::vector<int>& onDevice, const std::string& server = "http://127.0.0.1:9") {
        auto* store = MyUserDefault::getInstance();
        std::vector<std::string> frames;
        for (int i = 0; i < 12; ++i) {
            store->setIntegerForKey(StoreKeys::CARD_UNLOCK(i), 0);
            // List entry i has file number i + 4 and is design i + 3, behind three built-in
            // designs. The twelve entries are thus files 4 to 15 and designs 3 to 14.
            store->setStringForKey(StoreKeys::CARD_URL(i), server + "/card" + std::to_string(i + 4));
            char name[64];
            std::snprintf(name, sizeof name, "settings_themes_thumbnail_cardfront_%02d", i + 4);
            frames.push_back(name);
        }
        for (int i = 0; i < 2; ++i) {
            store->setIntegerForKey(StoreKeys::CARD_BACK_UNLOCK(i), 0);
            // The backs keep this fixed address whatever server is passed; the tests here download
            // fronts only.
            store->setStringForKey(StoreKeys::CARD_BACK_URL(i), "http://127.0.0.1:9/back.png");
            // The zero is written out, which gives two digits as long as the number stays below
            // 10; with two backs the names end in 04 and 05.
            frames.push_back("thumbnail_cardback_0" + std::to_string(i + 4));
        }
        store->setIntegerForKey(StoreKeys::UNLOCKED_CARD_COUNT, 12);
        store->setIntegerForKey(StoreKeys::UNLOCKED_CARD_BACK_COUNT, 2);
        files->writeStringToFile(previewSheet(frames, "thumbnail.png"), workDir + "thumbnail.plist");
        files->writeStringToFile(published("setting.png"), workDir + "thumbnail.png");
        store->setIntegerForKey(StoreKeys::DOWNLOADED("thumbnail", 0), 0);
        files->writeStringToFile(published("p02_Frame.png"), workDir + "p02_Frame.png");
        int position = 0;
        for (int fileNo : onDevice) {
            files->writeStringToFile(published("p02_Frame.plist"),
                                     workDir + "card" + std::to_string(fileNo) + ".plist");
            // Slots count up from 0 without gaps and hold the file number: onDevice {11} stores 11
            // in slot 0.
            store->setIntegerForKey(StoreKeys::DOWNLOADED("card", position++), fileNo);
        }
        // Comes after the files and keys are written, so that the check finds them. GameOptions is
        // not restarted here; each caller does that before it sets a choice, or the restart could
        // undo it.
        ContentsManager::getInstance()->checkFileContents();
        GameUser::restart();
    }
};

TEST_F(SettingSceneTest, LayoutLoadsWithEveryMemberAndSelector) {
    SettingScene* layer = open();
    ASSERT_NE(nullptr, layer);
    // Opening the popup must log nothing under these two tags; this is checked before the names
    // are compared one by one.
    EXPECT_TRUE(loggedWithTag("assert").empty());
    EXPECT_TRUE(loggedWithTag("layout").empty());
    std::vector<std::pair<std::string, std::string>> selectors;
    std::vector<std::string> members;
    layoutNames("Setting", selectors, members);
    for (const auto& [kind, name] : selectors) {
        // Control buttons and menu items get their handlers from different resolvers, so the kind
        // picks the one to ask. An empty handler converts to false and fails with the selector's
        // name.
        const bool resolved = kind == "ControlButton" ? bool(layer->onResolveControlSelector(layer, name))
                                                      : bool(layer->onResolveMenuSelector(layer, name));
        EXPECT_TRUE(resolved) << name;
    }
    // The other direction: every member the class expects must exist in the layout. A layout
    // member the class doesn't list is not reported.
    for (const std::string& name : SettingScene::memberNames())
        EXPECT_NE(std::find(members.begin(), members.end(), name), members.end()) << name;
    ASSERT_NE(nullptr, MyHelpers::findByTag(layer, SettingScene::CAMPAIGN_BUTTON_TAG));
}

TEST_F(SettingSceneTest, SwitchesFlipTheirOptionStoreItAndShowTheirLook) {
    struct Case {
        const char* member;
        // A pointer to member lets one loop read and compare a different option for each row.
        bool GameOptions::*option;
        const char* key;  // null: not stored
    };
    const Case cases[] = {
        {"soundButton", &GameOptions::soundEnabled, StoreKeys::OPTIONS_SOUND_ENABLED},
        {"bgmButton", &GameOptions::musicEnabled, nullptr},
        {"notificationButton", &GameOptions::notificationEnabled, StoreKeys::OPTIONS_NOTIFICATION_ENABLED},
        {"rankingButton", &GameOptions::ranking, StoreKeys::OPTIONS_RANKING},
        {"advisorButton", &GameOptions::advisor, StoreKeys::OPTIONS_ADVISOR},
    };
    SettingScene* layer = open();
    ASSERT_NE(nullptr, layer);
    GameOptions* options = GameOptions::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        engine::MenuItem* item = layer->getToggle(c.member);
        ASSERT_NE(nullptr, item);
        // Two flips test both directions and leave the option as it was, so the music checks after
        // the loop start from its initial value.
        for (int flip = 0; flip < 2; ++flip) {
            const bool before = options->*c.option;
            EXPECT_EQ(before, item->isSelected());
            item->activate();
            EXPECT_EQ(!before, options->*c.option);
            EXPECT_EQ(!before, item->isSelected());
            if (c.key) {
                // The default is the old value, so a key that was never written reads as before
                // and fails the check instead of passing by luck.
                EXPECT_EQ(!before, MyUserDefault::getInstance()->getBoolForKey(c.key, before));
            }
        }
    }
    // Music on starts the lobby music; off stops it.
    layer->onClickBGM(nullptr);
    // The loop flipped the music twice, so it is back where it started, which is off; this click
    // turns it on.
    EXPECT_TRUE(options->musicEnabled);
    EXPECT_TRUE(Sound::getInstance()->isBGMPlaying());
    layer->onClickBGM(nullptr);
    EXPECT_FALSE(Sound::getInstance()->isBGMPlaying());
}

TEST_F(SettingSceneTest, ReopeningShowsTheLastTabButNeverTheCampaignTab) {
    int campaignScenes = 0;
    // Counts the calls and returns no scene, so the popup stays open and the test can go on using
    // it.
    ScreenHooks::get().createCampaignScene = [&]() -> engine::Scene* {
        ++campaignScenes;
        return nullptr;
    };
    SettingScene* layer = open();
    ASSERT_NE(nullptr, layer);
    EXPECT_EQ(SettingScene::TAB_OPTIONS, layer->getCurrentTab());
    layer->changeTab(SettingScene::TAB_DESIGN);
    // The campaign can be reached by its tab number and by its button's tag. Both must ask for the
    // scene, hence a count of 2, and neither may replace the remembered design tab.
    layer->changeTab(SettingScene::TAB_CAMPAIGN);
    layer->changeTab(SettingScene::CAMPAIGN_BUTTON_TAG);
    EXPECT_EQ(2, campaignScenes);
    EXPECT_EQ(1, MyUserDefault::getInstance()->getIntegerForKey(StoreKeys::SETTING_SELECT, -1));
    // Closing takes some time; after half a second the layer no longer counts as open, and a
    // second popup can be opened.
    layer->onClickClose(nullptr);
    advance(0.5);
    EXPECT_EQ(nullptr, SettingScene::getOpenLayer());

    SettingScene* again = open();
    ASSERT_NE(nullptr, again);
    EXPECT_EQ(again, SettingScene::getOpenLayer());
    EXPECT_EQ(SettingScene::TAB_DESIGN, again->getCurrentTab());
    ASSERT_NE(nullptr, again->getCardList());
    // The hook refers to a local counter, so it is cleared before that variable goes out of scope.
    ScreenHooks::get().createCampaignScene = nullptr;
}

TEST_F(SettingSceneTest, InitialScrollFollowsTheChosenDesignOnlyFarIntoTheList) {
    struct Case {
        int chosen, cells, steps;
    };
    // The list scrolls by min(chosen, cells - 7) steps: 10 of 12 gives min(10, 5) = 5, 8 of 20
    // gives min(8, 13) = 8, and 97 of 100 gives 93. Design 5 is too near the start to scroll, the
    // campaign design 98 gives 0 however long the list, and a list of 3 cells gives 0 instead of a
    // negative count.
    const Case cases[] = {{10, 12, 5}, {5, 12, 0}, {7, 12, 5}, {8, 20, 8}, {97, 100, 93}, {98, 120, 0}, {7, 3, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(c.steps, SettingScene::initialScrollSteps(c.chosen, c.cells)) << c.chosen << " of " << c.cells;
}

TEST_F(SettingSceneTest, DesignListsShowBadgesCheckMarkAndStartScrolledToTheChoice) {
    downloadableDesigns({11});
    // The restart comes before the choice is set: cardNo is changed in memory only and not saved,
    // and the popup takes it from the live options.
    GameOptions::restart();
    GameOptions::getInstance()->cardNo = 10;  // file number 11, on the device
    MyUserDefault::getInstance()->setIntegerForKey(StoreKeys::SETTING_SELECT, SettingScene::TAB_DESIGN);
    SettingScene* layer = open();
    ASSERT_NE(nullptr, layer);
    MyScrollView* cards = layer->getCardList();
    ASSERT_NE(nullptr, cards);
    // Three built-in designs and the twelve downloadable ones.
    EXPECT_EQ(15u, cards->getContainer()->getChildrenCount());
    for (int design = 0; design < 15; ++design) {
        SCOPED_TRACE(design);
        engine::Node* cell = layer->getCardCell(design);
        ASSERT_NE(nullptr, cell);
        // The built-in designs 0 to 2 need no download, and design 10 has its sheet on the device;
        // the other eleven show a badge.
        const bool badge = design >= 3 && design != 10;
        EXPECT_EQ(badge, cell->getChildByTag(SettingScene::DOWNLOAD_BADGE_TAG) != nullptr);
        EXPECT_EQ(design == 10, cell->getChildByTag(SettingScene::CHECK_MARK_TAG) != nullptr);
    }
    // Centres: 10 + w / 2 + 44, then one cell width + 10 further each.
    EXPECT_FLOAT_EQ(79, layer->getCardCell(0)->getPositionX());
    // The pitch is 50 + 10 = 60, so the last of the 15 cells is centred at 79 + 840 = 919.
    EXPECT_FLOAT_EQ(79 + 60 * 14, layer->getCardCell(14)->getPositionX());
    EXPECT_FLOAT_EQ(-5 * 60, cards->getContentOffset().x);  // min(10, 12 - 7) steps
    // Three built-in backs and the two listed ones.
    EXPECT_EQ(5u, layer->getCardBackList()->getContainer()->getChildrenCount());
}

TEST_F(SettingSceneTest, ADesignNotOnTheDeviceAsksFirstAndNoChangesNothing) {
    downloadableDesigns({});
    GameOptions::restart();
    MyUserDefault::getInstance()->setIntegerForKey(StoreKeys::SETTING_SELECT, SettingScene::TAB_DESIGN);
    SettingScene* layer = open();
    ASSERT_NE(nullptr, layer);
    const int before = GameOptions::getInstance()->cardNo;
    // Cell 5 is file number 6. No sheet is on the device, so the tap must ask instead of choosing.
    engine::Node* cell = layer->getCardCell(5);
    ASSERT_NE(nullptr, cell);
    layer->onClickCard(cell);
    ASSERT_TRUE(bool(MyOSService::sAlertCallbackFunc));  // the question waits for its answer
    // Taken out of the static slot before it is called, so that the answer doesn't run from a slot
    // that may change meanwhile.
    MyOSService::BoolCallback answer = std::move(MyOSService::sAlertCallbackFunc);
    answer(false);
    EXPECT_EQ(before, GameOptions::getInstance()->cardNo);
    EXPECT_NE(nullptr, cell->getChildByTag(SettingScene::DOWNLOAD_BADGE_TAG));
    // Nothing has to be stored for this to hold: a missing key reads as the old choice. It fails
    // if the refused design was written.
    EXPECT_EQ(before, MyUserDefault::getInstance()->getIntegerForKey(StoreKeys::OPTIONS_CARD_NO, before));
}

TEST_F(SettingSceneTest, LeavingTheCampaignDesignOnOneSideResetsTheOther) {
    downloadableDesigns({4});
    // Design 98 goes with file number 99, so this puts the campaign back on the device while it is
    // the chosen one.
    files->writeStringToFile(published("p02_Frame.png"), workDir + "card_back_99.png");
    GameOptions::restart();
    GameOptions* options = GameOptions::getInstance();
    options->cardBackNo = 98;
    MyUserDefault::getInstance()->setIntegerForKey(StoreKeys::SETTING_SELECT, SettingScene::TAB_DESIGN);
    SettingScene* layer = open();
    ASSERT_NE(nullptr, layer);
    advance(0.3);                               // past the click guard
    layer->onClickCard(layer->getCardCell(3));  // design 3 = file number 4, on the device
    EXPECT_EQ(3, options->cardNo);
    EXPECT_EQ(0, options->cardBackNo);
    EXPECT_EQ(3, MyUserDefault::getInstance()->getIntegerForKey(StoreKeys::OPTIONS_CARD_NO, -1));
    EXPECT_EQ(0, MyUserDefault::getInstance()->getIntegerForKey(StoreKeys::OPTIONS_CARD_BACK_NO, -1));
    EXPECT_NE(nullptr, layer->getCardBackCell(0)->getChildByTag(SettingScene::CHECK_MARK_TAG));
    EXPECT_NE(nullptr, layer->getCardCell(3)->getChildByTag(SettingScene::CHECK_MARK_TAG));
    EXPECT_EQ(nullptr, layer->getCardCell(1)->getChildByTag(SettingScene::CHECK_MARK_TAG));
}

TEST_F(SettingSceneTest, YesDownloadsTheDesignToastsAndDropsItsBadgeWithoutChoosingIt) {
    engine::HttpClient::destroyInstance();
    platform_test::LoopbackHttpServer server;
    const std::string picture = published("p02_Frame.png");
    const std::string sheet = published("p02_Frame.plist");
    // The sheet is asked for with the cache-busting query and the picture without it. The routes
    // are registered in just these forms, so both requests have to match for the download to
    // succeed.
    server.on("POST", "/card9.plist" + ContentsManager::cacheBustingQuery(),
              [&](const auto&, auto& res) { res.body = sheet; });
    server.on("POST", "/card9.png", [&](const auto&, auto& res) { res.body = picture; });
    const int port = server.start();
    ASSERT_GT(port, 0);
    // The addresses contain the port, so the store is filled only after the server has started.
    downloadableDesigns({}, "http://127.0.0.1:" + std::to_string(port));
    GameOptions::restart();
    MyUserDefault::getInstance()->setIntegerForKey(StoreKeys::SETTING_SELECT, SettingScene::TAB_DESIGN);
    SettingScene* layer = open();
    ASSERT_NE(nullptr, layer);
    const int before = GameOptions::getInstance()->cardNo;
    engine::Node* cell = layer->getCardCell(8);  // list entry 5, file number 9
    ASSERT_NE(nullptr, cell);
    layer->onClickCard(cell);
    ASSERT_TRUE(bool(MyOSService::sAlertCallbackFunc));
    MyOSService::BoolCallback answer = std::move(MyOSService::sAlertCallbackFunc);
    answer(true);

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    // Runs frames by the wall clock until the toast appears or 15 seconds have passed, since no
    // number of simulated frames guarantees that the reply has arrived.
    while (MyHelpers::sToasts.empty() && std::chrono::steady_clock::now() < deadline) {
        director()->mainLoop();
        std::this_thread::yield();  // the answer comes from the network thread
    }
    ASSERT_FALSE(MyHelpers::sToasts.empty());
    // When the toast appears the files already count as downloaded, but the badge is still on the
    // cell; it goes only in the 2.2 seconds that follow. Checking both moments fixes that order.
    EXPECT_TRUE(ContentsManager::getInstance()->isDownloadedCard(9));
    EXPECT_NE(nullptr, cell->getChildByTag(SettingScene::DOWNLOAD_BADGE_TAG));
    advance(2.2);
    EXPECT_EQ(nullptr, cell->getChildByTag(SettingScene::DOWNLOAD_BADGE_TAG));
    // A download doesn't choose the design; the player has to tap it again.
    EXPECT_EQ(before, GameOptions::getInstance()->cardNo);
    // The client is destroyed before the server it is connected to is stopped.
    engine::HttpClient::destroyInstance();
    server.stop();
}

}  // namespace
