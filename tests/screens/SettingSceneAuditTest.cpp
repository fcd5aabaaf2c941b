// The settings popup's remaining rules: an unknown tab only sounds, the campaign design falls back
// on either side, the chosen design tapped again changes nothing, the card backs' initial scroll
// counts every cell (the fronts only the downloadable ones), and a failed download toasts and
// keeps its badge.
#include "support/FrameTestSupport.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "engine/HttpClient.h"
#include "engine/Label.h"
#include "engine/LoopbackHttpServer.h"
#include "platform/ContentsManager.h"
#include "platform/MyOSService.h"
#include "screens/SettingScene.h"
#include "ui/MyScrollView.h"
#include "util/Constant.h"
#include "util/LocalizedString.h"

namespace {

// Builds the plist text of a sprite sheet from frame names alone: every name gets the same 50 x 70
// rectangle at the picture's origin, so the previews look alike and only their names matter. The
// names go in unescaped and must hold no XML special characters. An empty list still gives a
// sheet, with no frames in it. The metadata names thumbnail.png, so designs() has to write the
// picture under that name beside the plist.
std::string previewSheet(const std::vector<std::string>& frames) {
    std::string plist =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>frames</key><dict>";
    for (const auto& name : frames) {
        plist += "<key>" + name +
                 "</key><dict><key>frame</key><string>{{0,0},{50,70}}</string><key>offset</key><string>{0,0}</string>"
                 "<key>rotated</key><false/><key>sourceColorRect</key><string>{{0,0},{50,70}}</string>"
                 "<key>sourceSize</key><string>{50,70}</string></dict>";
    }
    return plist +
           "</dict><key>metadata</key><dict><key>format</key><integer>2</integer><key>textureFileName</key>"
           "<string>thumbnail.png</string><key>realTextureFileName</key><string>thumbnail.png</string>"
           "<key>size</key><string>{200,250}</string></dict></dict></plist>";
}

// Every label text under node.
void texts(engine::Node* node, std::vector<std::string>& out) {
    // Walks the tree depth first, a parent before its children, and appends to out without
    // clearing it. node is dereferenced and must not be null.
    if (auto* label = dynamic_cast<engine::Label*>(node)) out.push_back(label->getString());
    for (engine::Node* child : node->getChildren()) texts(child, out);
}

// Each test first prepares the device and the store with designs() where it needs the lists, then
// calls open(), then drives the layer directly through its click handlers. The popup reads its
// state while it loads, so that order matters.
class SettingSceneAuditTest : public frame_test::FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        MyOSService::resetState();
    }
    void TearDown() override {
        MyOSService::resetState();
        FrameFixture::TearDown();
    }

    // Does by hand what the application does to show the popup: creates the layer, adds it as a
    // popup and runs its onLoad. Returns null when the layer can't be created, so callers assert
    // on the result first.
    SettingScene* open() {
        SettingScene* layer = SettingScene::createLayer();
        if (!layer) return nullptr;
        MyHelpers::addPopupLayer(nullptr, layer);
        layer->onLoad();
        advance(0.3);  // past the click guard
        return layer;
    }
    // Returns a published resource as raw bytes in a string; it serves the PNG pictures as well as
    // the plists.
    std::string published(const std::string& name) const {
        return files->getStringFromFile(std::string(VP_PUBLISHED_DIR) + "/resources/" + name);
    }
    // `cards` downloadable card fronts and `backs` card backs, listed, unlocked and previewed;
    // the card fronts `fronts` (file numbers) and card backs `onDeviceBacks` are on the device.
    void designs(int cards, int backs, const std::vector<int>& fronts, const std::vector<int>& onDeviceBacks,
                 const std::string& server = "http://127.0.0.1:9") {
        auto* store = MyUserDefault::getInstance();
        std::vector<std::string> frames;
        char name[64];
        for (int i = 0; i < cards; ++i) {
            store->setIntegerForKey(StoreKeys::CARD_UNLOCK(i), 0);
            // Downloadable front i has file number i + 4 and sits in cell i + 3, behind the three
            // built-in designs. Entry 0 is therefore card4 in cell 3, and a front's file number is
            // its design number plus one.
            store->setStringForKey(StoreKeys::CARD_URL(i), server + "/card" + std::to_string(i + 4));
            std::snprintf(name, sizeof name, "settings_themes_thumbnail_cardfront_%02d", i + 4);
            frames.push_back(name);
        }
        for (int i = 0; i < backs; ++i) {
            store->setIntegerForKey(StoreKeys::CARD_BACK_UNLOCK(i), 0);
            // For backs the file number equals the cell number: entry 0 is back3.png in cell 3,
            // entry 2 is back5.png in cell 5. The preview name below still counts from 4, as it
            // does for the fronts.
            store->setStringForKey(StoreKeys::CARD_BACK_URL(i), server + "/back" + std::to_string(i + 3) + ".png");
            std::snprintf(name, sizeof name, "thumbnail_cardback_%02d", i + 4);
            frames.push_back(name);
        }
        store->setIntegerForKey(StoreKeys::UNLOCKED_CARD_COUNT, cards);
        store->setIntegerForKey(StoreKeys::UNLOCKED_CARD_BACK_COUNT, backs);
        files->writeStringToFile(previewSheet(frames), workDir + "thumbnail.plist");
        files->writeStringToFile(published("setting.png"), workDir + "thumbnail.png");
        store->setIntegerForKey(StoreKeys::DOWNLOADED("thumbnail", 0), 0);
        int position = 0;
        for (int fileNo : fronts) {
            files->writeStringToFile(published("p02_Frame.plist"),
                                     workDir + "card" + std::to_string(fileNo) + ".plist");
            // The DOWNLOADED slots are filled from 0 without gaps and hold the file number as
            // their value: fronts {9} puts 9 in slot 0.
            store->setIntegerForKey(StoreKeys::DOWNLOADED("card", position++), fileNo);
        }
        // One picture is enough for all the fronts, because their sheets are copies of the same
        // plist.
        files->writeStringToFile(published("p02_Frame.png"), workDir + "p02_Frame.png");
        position = 0;
        for (int fileNo : onDeviceBacks) {
            files->writeStringToFile(published("p02_Frame.png"),
                                     workDir + "card_back_" + std::to_string(fileNo) + ".png");
            store->setIntegerForKey(StoreKeys::DOWNLOADED("card_back_", position++), fileNo);
        }
        // Has to follow the files and keys written above, so that the contents manager, the
        // account and the options start from them. Tests fetch GameOptions after designs(), since
        // the options are restarted here.
        ContentsManager::getInstance()->checkFileContents();
        GameUser::restart();
        GameOptions::restart();
        store->setIntegerForKey(StoreKeys::SETTING_SELECT, SettingScene::TAB_DESIGN);
    }
};

TEST_F(SettingSceneAuditTest, AnUnknownTabOnlySounds) {
    SettingScene* layer = open();
    ASSERT_NE(nullptr, layer);
    layer->changeTab(SettingScene::TAB_DESIGN);
    // Drops the sounds of opening and of the first tab change, so that the count below belongs to
    // the unknown tab alone.
    audio->clear();
    layer->changeTab(7);
    EXPECT_EQ(SettingScene::TAB_DESIGN, layer->getCurrentTab());
    EXPECT_EQ(SettingScene::TAB_DESIGN, MyUserDefault::getInstance()->getIntegerForKey(StoreKeys::SETTING_SELECT, -1));
    ASSERT_EQ(1u, playedEffects().size());
    EXPECT_NE(std::string::npos, playedEffects()[0].find(Constant::SE::OK_S));
}

TEST_F(SettingSceneAuditTest,
       LeavingTheCampaignDesignOnEitherSideResetsTheOtherAndTheChosenOneTappedAgainChangesNothing) {
    // Five cells a side. Front file 4 is design 3 and back file 3 is design 3, so tapping cell 3
    // on either side chooses at once instead of asking for a download.
    designs(2, 2, {4}, {3});
    // The campaign design is number 98 with file number 99, on both sides. Its files are put on
    // the device after designs() has run.
    files->writeStringToFile(published("p02_Frame.plist"), workDir + "card99.plist");
    files->writeStringToFile(published("p02_Frame.png"), workDir + "card_back_99.png");
    struct Case {
        const char* name;
        bool tapBack;
        int tapped;
        int cardBefore, backBefore;
        int cardAfter, backAfter;
    } cases[] = {
        {"a card face while the back is the campaign's", false, 3, 0, 98, 3, 0},
        {"a card back while the face is the campaign's", true, 3, 98, 0, 0, 3},
        {"the chosen card face again", false, 1, 1, 2, 1, 2},
        {"the chosen card back again", true, 2, 1, 2, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearQueues();
        GameOptions* options = GameOptions::getInstance();
        options->cardNo = c.cardBefore;
        options->cardBackNo = c.backBefore;
        // Stores the starting choice too. In the two cases where nothing changes, the store checks
        // below would otherwise have no written value to find and could read their default of -1.
        options->save();
        SettingScene* layer = open();
        ASSERT_NE(nullptr, layer);
        engine::Node* cell = c.tapBack ? layer->getCardBackCell(c.tapped) : layer->getCardCell(c.tapped);
        ASSERT_NE(nullptr, cell);
        audio->clear();
        if (c.tapBack) {
            layer->onClickCardBack(cell);
        } else {
            layer->onClickCard(cell);
        }
        EXPECT_EQ(c.cardAfter, options->cardNo);
        EXPECT_EQ(c.backAfter, options->cardBackNo);
        EXPECT_EQ(c.cardAfter, MyUserDefault::getInstance()->getIntegerForKey(StoreKeys::OPTIONS_CARD_NO, -1));
        EXPECT_EQ(c.backAfter, MyUserDefault::getInstance()->getIntegerForKey(StoreKeys::OPTIONS_CARD_BACK_NO, -1));
        ASSERT_EQ(1u, playedEffects().size());  // the click, nothing else
        EXPECT_NE(std::string::npos, playedEffects()[0].find(Constant::SE::OK_L));
        // Exactly one check mark on each side, on the chosen design.
        EXPECT_EQ(1u, MyHelpers::findByTagAll(layer->getCardList(), SettingScene::CHECK_MARK_TAG).size());
        EXPECT_EQ(1u, MyHelpers::findByTagAll(layer->getCardBackList(), SettingScene::CHECK_MARK_TAG).size());
        EXPECT_NE(nullptr, layer->getCardCell(c.cardAfter)->getChildByTag(SettingScene::CHECK_MARK_TAG));
        EXPECT_NE(nullptr, layer->getCardBackCell(c.backAfter)->getChildByTag(SettingScene::CHECK_MARK_TAG));
        // Closes the popup and lets it go before the next case opens its own, which builds its
        // check marks from that case's options.
        layer->onClickClose(nullptr);
        advance(0.5);
    }
}

TEST_F(SettingSceneAuditTest, CardBacksScrollByAllTheirCellsCardFrontsByTheDownloadableOnes) {
    // Ten downloadable of each: 13 cells a side. Design 8 chosen on both sides.
    designs(10, 10, {9}, {8});
    GameOptions* options = GameOptions::getInstance();
    options->cardNo = 8;
    options->cardBackNo = 8;
    SettingScene* layer = open();
    ASSERT_NE(nullptr, layer);
    // Takes the cell pitch from two neighbouring cells, so the expected offsets don't depend on
    // the width of a cell.
    const float step = layer->getCardCell(1)->getPositionX() - layer->getCardCell(0)->getPositionX();
    ASSERT_GT(step, 0);
    EXPECT_FLOAT_EQ(-3 * step, layer->getCardList()->getContentOffset().x);      // min(8, 10 - 7)
    EXPECT_FLOAT_EQ(-6 * step, layer->getCardBackList()->getContentOffset().x);  // min(8, 13 - 7)
}

TEST_F(SettingSceneAuditTest, AFailedDownloadToastsItsFailureAndKeepsTheBadge) {
    // Starts from a fresh client, so the request below doesn't go through one set up earlier.
    engine::HttpClient::destroyInstance();
    platform_test::LoopbackHttpServer server;
    int hits = 0;
    // The route is the full request path with its query; back5.png is the address designs() stores
    // for list entry 2.
    server.on("POST", "/back5.png" + ContentsManager::cacheBustingQuery(), [&](const auto&, auto& res) {
        ++hits;
        res.status = 404;
        res.body = "gone";
    });
    const int port = server.start();
    ASSERT_GT(port, 0);
    // The port is known only once the server has started, and the addresses are written into the
    // store here, so the server must come first.
    designs(2, 4, {}, {}, "http://127.0.0.1:" + std::to_string(port));
    SettingScene* layer = open();
    ASSERT_NE(nullptr, layer);
    engine::Node* cell = layer->getCardBackCell(5);  // list entry 2
    ASSERT_NE(nullptr, cell);
    layer->onClickCardBack(cell);
    ASSERT_TRUE(bool(MyOSService::sAlertCallbackFunc));
    // Moves the callback out of the static slot before running it, so that the answer doesn't run
    // from a slot that may be reset or filled again meanwhile.
    MyOSService::BoolCallback answer = std::move(MyOSService::sAlertCallbackFunc);
    answer(true);
    // The reply comes over a real socket, so the loop runs frames against the wall clock instead
    // of a fixed advance(). It ends at the first toast or after 15 seconds, and the assertion
    // after it reports a timeout.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (MyHelpers::sToasts.empty() && std::chrono::steady_clock::now() < deadline) {
        director()->mainLoop();
        std::this_thread::yield();
    }
    ASSERT_FALSE(MyHelpers::sToasts.empty());
    std::vector<std::string> shown;
    texts(MyHelpers::sToasts.front().node.get(), shown);
    EXPECT_NE(std::find(shown.begin(), shown.end(), LocalizedString("ダウンロードが失敗しました。")), shown.end());
    // Waits longer than the 2.2 seconds after which a successful download has lost its badge, so a
    // badge found now has really been kept.
    advance(2.5);
    EXPECT_NE(nullptr, cell->getChildByTag(SettingScene::DOWNLOAD_BADGE_TAG));
    EXPECT_EQ(0, GameOptions::getInstance()->cardBackNo);
    // A single request: the failure isn't retried.
    EXPECT_EQ(1, hits);
    // The client goes before the server it talks to, and the server is stopped before hits, which
    // its handler refers to, goes out of scope.
    engine::HttpClient::destroyInstance();
    server.stop();
}

}  // namespace
