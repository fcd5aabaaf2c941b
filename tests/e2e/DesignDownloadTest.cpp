// Downloadable designs end to end: the reference server (vp-server as a process) hands out the
// app parameters and the designs baked into the build's contents folder; the game reads the
// design lists, fetches the thumbnail sheet, shows the designs with their badges on the settings
// popup's design page, downloads the chosen ones, records them and puts them on the table. The
// campaign page links a limited-time set that downloads and switches on the same way. The
// built-in table backgrounds load their own sheets.
#include "support/PlaySceneTestSupport.h"
#include "support/ReferenceServerProcess.h"

#include "account/GameOptions.h"
#include "account/GameUser.h"
#include "engine/HttpClient.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "platform/ContentsManager.h"
#include "platform/MyOSService.h"
#include "screens/CampaignScene.h"
#include "screens/ScreenSession.h"
#include "screens/SettingScene.h"
#include "table/TCard.h"
#include "ui/MyHelpersSprite.h"
#include "ui/MyScrollView.h"
#include "util/Constant.h"
#include "util/Settings.h"
#include "util/StoreKeys.h"

#include <httplib.h>

#include <chrono>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

namespace {

using play_test::PlaySceneFixture;

// The table that shows the chosen background (the others keep their own look).
constexpr int kTableWithBackground = 1;

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Every frame name a card sheet of the app carries.
std::vector<std::string> cardSheetFrames() {
    std::vector<std::string> names = {"crd_joker", "card_back_0", "card_back_1", "card_back_2"};
    for (const char* suit : {"s", "h", "c", "d"})
        for (int n = 1; n <= 13; ++n) names.push_back(std::string("crd_") + suit + "_" + std::to_string(n));
    return names;
}

class DesignDownloadTest : public PlaySceneFixture {
protected:
    void SetUp() override {
        PlaySceneFixture::SetUp();
        if (HasFatalFailure()) return;
        MyOSService::resetState();
        ContentsManager::getInstance()->checkFileContents();
        TCard::releaseCardImage();
    }
    void TearDown() override {
        TCard::releaseCardImage();              // the next test's table loads its own sheet
        engine::HttpClient::destroyInstance();  // nothing may still talk to the server
        reference.stop();
        if (restoreSettings) Settings::set(savedSettings);
        MyOSService::resetState();
        PlaySceneFixture::TearDown();
    }

#if defined(VP_SERVER_PATH) && defined(VP_SERVER_CONFIG_DIR) && defined(VP_CONTENTS_DIR)
    // The server with the baked contents and the sample document, whose design links the server
    // writes with its own origin; the game's settings point at the same server.
    void startServer() {
        const std::string sample = readText(std::string(VP_SERVER_CONFIG_DIR) + "/app-params.json");
        ASSERT_NE(sample.find("{origin}/design/"), std::string::npos) << "the sample links the server's designs";
        std::string settings = readText(std::string(VP_CONFIG_DIR) + "/settings.json");
        Settings keys;
        ASSERT_TRUE(keys.parse(settings));
        test_support::ReferenceServerProcess::Options options;
        options.program = VP_SERVER_PATH;
        options.databasePath = workDir + "server.sqlite";
        options.appParamsPath = std::string(VP_SERVER_CONFIG_DIR) + "/app-params.json";
        options.contentsPath = VP_CONTENTS_DIR;
        options.appliId = appliId = keys.appliId();
        options.accessKey = accessKey = keys.accessKey();
        options.rankingAccessKey = keys.rankingAccessKey();
        port = reference.start(options, nullptr);
        ASSERT_GT(port, 0) << reference.output();
        origin = "http://127.0.0.1:" + std::to_string(port);
        document = servedDocument();
        ASSERT_NE(document.find(origin + "/design/"), std::string::npos) << document << reference.output();

        savedSettings = Settings::get();
        restoreSettings = true;
        Settings mine;
        ASSERT_TRUE(mine.parse(replaceAll(settings, "http://127.0.0.1:8080", origin)));
        Settings::set(mine);
    }
#else
    void startServer() { GTEST_SKIP() << "the reference server (target vp-server) is not part of this build"; }
#endif

    std::string servedDocument() const {
        httplib::Client client("127.0.0.1", port);
        const std::string form = "appli_id=" + appliId + "&access_key=" + accessKey + "&user_id=";
        auto res = client.Post(Constant::WAPI::WAPI_LOAD_APP_PARAMS, form, "application/x-www-form-urlencoded");
        return res && res->status == 200 ? res->body : "";
    }
    static bool waitFor(const std::function<bool()>& done, double seconds) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return true;
    }
    // Frames until done() holds; the network answers between them.
    bool runUntil(const std::function<bool()>& done, double seconds = 20) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            advance(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    // The design page of the settings popup on the table.
    SettingScene* openDesignPage() {
        MyUserDefault::getInstance()->setIntegerForKey(StoreKeys::SETTING_SELECT, SettingScene::TAB_DESIGN);
        SettingScene* layer = SettingScene::createLayer();
        if (!layer) return nullptr;
        MyHelpers::addPopupLayer(table, layer);
        layer->onLoad();
        advance(0.5);  // past the click guard
        return layer;
    }
    // Answers yes to the download question and waits for the download's toast.
    bool confirmDownload() {
        if (!MyOSService::sAlertCallbackFunc) return false;
        if (!runUntil([] { return MyHelpers::sToasts.empty(); })) return false;  // earlier news first
        MyOSService::BoolCallback answer = std::move(MyOSService::sAlertCallbackFunc);
        answer(true);
        return runUntil([] { return !MyHelpers::sToasts.empty(); });
    }
#ifdef VP_CONTENTS_DIR
    static std::string baked(const std::string& file) { return readText(std::string(VP_CONTENTS_DIR) + "/" + file); }
#else
    static std::string baked(const std::string&) { return ""; }
#endif
    std::string writable(const std::string& file) const { return readText(workDir + file); }
    static bool hasBadge(engine::Node* cell) {
        return cell && cell->getChildByTag(SettingScene::DOWNLOAD_BADGE_TAG) != nullptr;
    }

    test_support::ReferenceServerProcess reference;
    int port = 0;
    std::string origin, document, appliId, accessKey;
    Settings savedSettings;
    bool restoreSettings = false;
};

TEST_F(DesignDownloadTest, ParametersListTheDesignsAndTheChosenOnesAreDownloadedRecordedAndPlayed) {
    startServer();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_NE(open(kTableWithBackground, 1000000), nullptr);
    GameUser* user = GameUser::getInstance();
    ContentsManager* contents = ContentsManager::getInstance();

    // --- the parameters list the designs; the thumbnail sheet comes with them ------------------
    bool loaded = false;
    user->loadAppParams([&](bool) { loaded = true; });
    ASSERT_TRUE(runUntil([&] { return !user->getDownloadCards().empty() && contents->isDownloadedThumbnail(); }))
        << reference.output();
    ASSERT_EQ(user->getDownloadCards().size(), 1u);
    EXPECT_EQ(user->getDownloadCards()[0].second, origin + "/design/large/card4");
    ASSERT_EQ(user->getDownloadCardBacks().size(), 1u);
    EXPECT_EQ(user->getDownloadCardBacks()[0].second, origin + "/design/large/card_back_3.png");
    EXPECT_EQ(user->getDownloadBackgrounds().size(), 2u);
    // The table's screen is an old device's (320 points wide): the sheets made for small screens.
    EXPECT_TRUE(MyOSService::isOldDevice());
    EXPECT_EQ(reference.served("/design/small/thumbnail.plist"), 1u) << reference.output();
    EXPECT_EQ(reference.served("/design/small/thumbnail.png"), 1u);
    EXPECT_EQ(writable("thumbnail.plist"), baked("design/small/thumbnail.plist"));
    EXPECT_EQ(writable("thumbnail.png"), baked("design/small/thumbnail.png"));
    runUntil([&] { return loaded; }, 5);
    for (int i = 0; i < 8 && !MyHelpers::sPopups.empty(); ++i) {
        MyHelpers::removePopupLayer(nullptr);  // the server's news
        advance(0.3);
    }
    ASSERT_TRUE(MyHelpers::sPopups.empty());

    // The player reaches the ranks that unlock the card back (2) and the card face (5).
    user->unlockCheck(table, 2);
    user->unlockCheck(table, 5);
    EXPECT_EQ(user->getUnlockedCardBackCount(), 1);
    EXPECT_EQ(user->getUnlockedCardCount(), 1);

    // The announcements of the unlocked designs run out before the popup stops the scene.
    ASSERT_TRUE(runUntil([] { return MyHelpers::sToasts.empty(); }));

    // --- the design page: the built-in designs, then the downloadable ones with their badge ----
    SettingScene* layer = openDesignPage();
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(layer->getCardList()->getContainer()->getChildrenCount(), 4u);
    ASSERT_EQ(layer->getCardBackList()->getContainer()->getChildrenCount(), 4u);
    for (int design = 0; design < 4; ++design) {
        SCOPED_TRACE(design);
        EXPECT_EQ(hasBadge(layer->getCardCell(design)), design == 3);
        EXPECT_EQ(hasBadge(layer->getCardBackCell(design)), design == 3);
    }
    auto* preview = dynamic_cast<engine::Sprite*>(layer->getCardCell(3));
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->isFrameDisplayed(
        engine::SpriteFrameCache::getInstance()->findSpriteFrame("settings_themes_thumbnail_cardfront_04")))
        << "the cell shows the downloaded preview";

    // --- choosing the card face asks, downloads it from the server and records it --------------
    const int cardBefore = GameOptions::getInstance()->cardNo;
    layer->onClickCard(layer->getCardCell(3));
    ASSERT_TRUE(confirmDownload()) << reference.output();
    EXPECT_TRUE(contents->isDownloadedCard(4));
    EXPECT_EQ(reference.served("/design/small/card4.plist"), 1u);
    EXPECT_EQ(reference.served("/design/small/card4.png"), 1u);
    EXPECT_EQ(writable("card4.plist"), baked("design/small/card4.plist"));
    EXPECT_EQ(writable("card4.png"), baked("design/small/card4.png"));
    EXPECT_EQ(MyUserDefault::getInstance()->getIntegerForKey(StoreKeys::DOWNLOADED("card", 0), -1), 4);
    EXPECT_EQ(GameOptions::getInstance()->cardNo, cardBefore) << "downloading does not choose it yet";
    advance(2.5);
    EXPECT_FALSE(hasBadge(layer->getCardCell(3)));

    // --- the card back: a single picture -------------------------------------------------------
    layer->onClickCardBack(layer->getCardBackCell(3));
    ASSERT_TRUE(confirmDownload()) << reference.output();
    EXPECT_TRUE(contents->isDownloadedCardBack(3));
    EXPECT_EQ(reference.served("/design/small/card_back_3.png"), 1u);
    EXPECT_EQ(writable("card_back_3.png"), baked("design/small/card_back_3.png"));
    EXPECT_EQ(MyUserDefault::getInstance()->getIntegerForKey(StoreKeys::DOWNLOADED("card_back_", 0), -1), 3);
    advance(2.5);
    EXPECT_FALSE(hasBadge(layer->getCardBackCell(3)));

    // --- chosen now, both go on the table ------------------------------------------------------
    // The table hears of a choice only while it is the scene's front child, not under a toast.
    ASSERT_TRUE(runUntil([] { return MyHelpers::sToasts.empty(); }));
    advance(0.5);
    layer->onClickCard(layer->getCardCell(3));
    advance(0.5);
    layer->onClickCardBack(layer->getCardBackCell(3));
    advance(0.5);
    EXPECT_FALSE(MyOSService::sAlertCallbackFunc) << "no question for a design on the device";
    EXPECT_EQ(GameOptions::getInstance()->cardNo, 3);
    EXPECT_EQ(GameOptions::getInstance()->cardBackNo, 3);
    EXPECT_EQ(MyUserDefault::getInstance()->getIntegerForKey(StoreKeys::OPTIONS_CARD_NO, -1), 3);
    EXPECT_EQ(TCard::sCurrentSpriteFrameFile, workDir + "card4.plist");
    engine::Texture2D* sheet = engine::TextureCache::getInstance()->addImage(workDir + "card4.png");
    ASSERT_NE(sheet, nullptr);
    for (const std::string& name : cardSheetFrames()) {
        engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->findSpriteFrame(name);
        ASSERT_NE(frame, nullptr) << name;
        EXPECT_EQ(frame->getTexture(), sheet) << name << " comes from the downloaded sheet";
    }
    EXPECT_EQ(TCard::getTypeName(false, 1, 0), workDir + "card_back_3.png");
    TCard* card = TCard::create(1, 0);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getTexture(), engine::TextureCache::getInstance()->addImage(workDir + "card_back_3.png"))
        << "a closed card shows the downloaded back";

    // --- a new process finds both again --------------------------------------------------------
    contents->checkFileContents();
    EXPECT_TRUE(contents->isDownloadedCard(4));
    EXPECT_TRUE(contents->isDownloadedCardBack(3));
    GameOptions::restart();
    EXPECT_EQ(GameOptions::getInstance()->cardNo, 3);
    EXPECT_EQ(GameOptions::getInstance()->cardBackNo, 3);
}

TEST_F(DesignDownloadTest, TheCampaignPageLinksASetThatIsDownloadedAndSwitchedOn) {
    startServer();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_NE(open(kTableWithBackground, 1000000), nullptr);

    // The page the campaign screen's web view loads, as the web view asks for it.
    const std::string page = CampaignScene::pageUrl();
    ASSERT_EQ(page.compare(0, origin.size(), origin), 0) << page;
    httplib::Client client("127.0.0.1", port);
    auto res = client.Get(page.substr(origin.size()).c_str());
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200) << page;
    EXPECT_EQ(res->get_header_value("Content-Type"), "text/html; charset=utf-8");
    std::smatch link;
    ASSERT_TRUE(std::regex_search(res->body, link, std::regex("href=\"([^\"]*/campaign_download\\?[^\"]*)\"")))
        << res->body;
    const std::string target = origin + replaceAll(link[1].str(), "&amp;", "&");
    EXPECT_TRUE(CampaignScene::shouldLoadUrl(origin + "/campaign/html_en/other.html")) << "the campaign site loads";

    // The campaign screen shows the page; a tap on the link keeps the page and downloads the set.
    engine::Scene* screen = CampaignScene::createScene();
    ASSERT_NE(screen, nullptr);
    director()->replaceScene(screen);
    advance(0.5);
    ASSERT_NE(CampaignScene::getCurrentScene(), nullptr);
    EXPECT_FALSE(CampaignScene::shouldLoadUrl(target));
    EXPECT_FALSE(ScreenSession::get().campaignDownloads.empty()) << "the download starts";
    ASSERT_TRUE(runUntil([] { return ScreenSession::get().campaignDownloads.empty(); })) << reference.output();
    GameOptions* options = GameOptions::getInstance();
    EXPECT_EQ(options->backgroundNo, GameOptions::CAMPAIGN_DESIGN_NO) << reference.output();
    EXPECT_EQ(options->cardNo, GameOptions::CAMPAIGN_DESIGN_NO);
    EXPECT_EQ(options->cardBackNo, GameOptions::CAMPAIGN_DESIGN_NO);
    EXPECT_EQ(writable("background99.plist"), baked("campaign/small/background99.plist"));
    EXPECT_EQ(writable("card99.plist"), baked("campaign/small/card99.plist"));
    EXPECT_EQ(writable("card_back_99.png"), baked("campaign/small/card_back_99.png"));

    // The table shows the set: the campaign background's frames, the campaign sheet's back.
    advance(1.0);
    ASSERT_NE(open(kTableWithBackground, 1000000), nullptr);  // shows the chosen background at once
    auto* back = dynamic_cast<engine::Sprite*>(table->getMember("background1"));
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->isFrameDisplayed(engine::SpriteFrameCache::getInstance()->findSpriteFrame("pre_bg_99")));
    EXPECT_EQ(TCard::sCurrentSpriteFrameFile, workDir + "card99.plist");
    EXPECT_EQ(TCard::getTypeName(false, 1, 0), "card_back_99") << "the campaign back of the campaign sheet";
    EXPECT_NE(engine::SpriteFrameCache::getInstance()->findSpriteFrame("card_back_99"), nullptr);
}

// The built-in backgrounds 1 to 3 each load a sheet of their own on the table, when it opens and
// when the choice changes while it is open.
TEST_F(DesignDownloadTest, BuiltInBackgroundsLoadTheirOwnSheets) {
    auto* frames = engine::SpriteFrameCache::getInstance();
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        GameOptions::getInstance()->backgroundNo = n % 3 + 1;
        ASSERT_NE(open(kTableWithBackground, 1000000), nullptr);
        GameOptions::getInstance()->backgroundNo = n;
        logic().changedOptions(2);  // the table's answer to a changed background
        const std::string prefix = "pre_bg_" + std::to_string(n + 1) + "_";
        engine::SpriteFrame* backFrame = frames->findSpriteFrame(prefix + "1");
        engine::SpriteFrame* frontFrame = frames->findSpriteFrame(prefix + "2");
        ASSERT_NE(backFrame, nullptr);
        ASSERT_NE(frontFrame, nullptr);
        auto* back = dynamic_cast<engine::Sprite*>(table->getMember("background1"));
        auto* front = dynamic_cast<engine::Sprite*>(table->getMember("background2"));
        ASSERT_NE(back, nullptr);
        ASSERT_NE(front, nullptr);
        EXPECT_TRUE(back->isFrameDisplayed(backFrame));
        EXPECT_TRUE(front->isFrameDisplayed(frontFrame));
        // The felt covers the whole table like the standard one.
        EXPECT_FLOAT_EQ(back->getContentSize().width, 320);
        EXPECT_FLOAT_EQ(back->getContentSize().height, 568);
        const std::string sheet = "bg_play0" + std::to_string(n + 1) + ".png";
        const std::string& texture = backFrame->getTextureFilename();
        EXPECT_EQ(texture.substr(texture.size() - std::min(texture.size(), sheet.size())), sheet) << texture;
    }
}

// The update prompt's picture: a one-frame sheet whose image is the picture itself, so it loads
// both as the file "img_update.png" and as the frame "img_update" of "img_update.plist".
TEST_F(DesignDownloadTest, TheUpdatePictureLoadsAsFileAndAsFrame) {
    engine::Sprite* byFile = engine::Sprite::create();
    ASSERT_NE(byFile, nullptr);
    ASSERT_TRUE(MyHelpers::replaceTexture("img_update.png", byFile));
    EXPECT_FLOAT_EQ(byFile->getTexture()->getContentSize().width, 96);
    EXPECT_FLOAT_EQ(byFile->getTexture()->getContentSize().height, 80);
    ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("img_update.plist"));
    engine::Sprite* byFrame = engine::Sprite::create();
    ASSERT_TRUE(MyHelpers::replaceTexture("img_update", byFrame));
    EXPECT_EQ(byFrame->getTexture(), byFile->getTexture()) << "the frame is the whole picture";
}

}  // namespace
