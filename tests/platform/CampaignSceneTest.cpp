// The campaign screen against the desktop Java component's web view (taps on links are played
// through its DesktopEvents) and a scripted design server: which links load in place, which
// open outside, the close link, and the limited-design downloads with their busy period.
#include "BackupTestSupport.h"

#include "engine/Sprite.h"
#include "frame/PlayScene.h"
#include "platform/CampaignScene.h"
#include "platform/ContentsManager.h"

namespace {

using namespace backup_test;

// The cache-busting query of the manual clock's "now".
const std::string kDummy = "?dummy=1700000000";

class CampaignSceneTest : public BackupFixture {
protected:
    void addRoutes() override {
        for (const std::string name : {"c1", "b1"}) {
            for (const std::string& suffix : {".plist" + kDummy, std::string(".png")}) {
                const std::string file = suffix.rfind(".plist", 0) == 0 ? ".plist" : ".png";
                server.on("POST", "/designs/" + name + suffix, [this, name, file](const Req& req, Res& res) {
                    std::lock_guard<std::mutex> lock(mutex);
                    requests.emplace_back("design " + name + file, req.header("authorization"));
                    res.body = readFile(std::string(VP_PUBLISHED_DIR) + "/resources/p05_Backup" + file);
                });
            }
        }
    }

    void SetUp() override {
        BackupFixture::SetUp();
        if (HasFatalFailure()) return;
        CampaignScene::sDownLoadList.clear();
        CampaignScene::sIndex = 0;
        CampaignScene::campaignKey.clear();
        // The campaign screen is pushed over the running scene, so the close link can pop it.
        campaign = CampaignScene::createScene();
        ASSERT_NE(campaign, nullptr);
        director()->pushScene(campaign);
        step(2);
        current = CampaignScene::getCurrentScene();
        ASSERT_NE(current, nullptr);
    }

    // A tap on a link inside the page, as the component reports it; answers whether the view
    // loaded it. The journal then holds what the tap caused.
    bool tap(const std::string& url) {
        jvm_test::clearJournal();
        jvm_test::JavaString link(url);
        // Read before the frames run: a "close:" link pops and releases the screen.
        const auto viewId = current->getViewId();
        EXPECT_TRUE(jvm_test::callStatic<jboolean>("velmora/desktop/DesktopEvents", "navigateWebView",
                                                   "(ILjava/lang/String;)Z", static_cast<jint>(viewId), link.get()));
        step(3);
        return jvm_test::journalHas("=> webViewLoadEndNative(" + std::to_string(viewId) + ", 1)");
    }
    std::vector<std::string> designRequests() {
        std::vector<std::string> out;
        for (const auto& r : sent())
            if (r.first.rfind("design ", 0) == 0) out.push_back(r.first.substr(7));
        return out;
    }

    engine::Scene* campaign = nullptr;
    CampaignScene* current = nullptr;
};

TEST_F(CampaignSceneTest, LoadsItsLayoutAndOpensThePageInAWebView) {
    EXPECT_FALSE(loggedContains("assert: ")) << logged;
    EXPECT_NE(0u, current->getViewId());
    EXPECT_TRUE(current->isExistNativeView());
    EXPECT_EQ(0u, current->getUrl().rfind("https://campaign.test/cp/html_en/index_android.html?dummy=", 0))
        << current->getUrl();
    EXPECT_EQ(1, jvm_test::callsOf("createWebView")) << jvm_test::journalText();
    ASSERT_NE(current->getWebParent(), nullptr);
    ASSERT_NE(current->getAdParent(), nullptr);
    ASSERT_NE(current->getTitle(), nullptr);
    ASSERT_NE(current->getBackgroundParent(), nullptr);
    EXPECT_FALSE(current->getBackgroundParent()->getChildren().empty());  // the tiled pattern
}

TEST_F(CampaignSceneTest, LinksInsideTheSiteLoadInPlaceOthersOpenOutside) {
    EXPECT_TRUE(tap("https://campaign.test/cp/html_en/page2.html"));
    EXPECT_EQ(0, jvm_test::callsOf("openURL"));
    EXPECT_TRUE(tap("about:blank"));
    EXPECT_EQ(0, jvm_test::callsOf("openURL"));

    EXPECT_FALSE(tap("https://shop.example.org/sale"));
    EXPECT_TRUE(jvm_test::journalHas("openURL(\"https://shop.example.org/sale\")")) << jvm_test::journalText();
    EXPECT_FALSE(tap("market://details?id=another.app"));
    EXPECT_EQ(1, jvm_test::callsOf("openURL"));

    EXPECT_FALSE(tap("close:"));
    step(2);
    EXPECT_NE(campaign, director()->getRunningScene());  // popped
}

TEST_F(CampaignSceneTest, CardAndCardBackLinkDownloadsBothAndSwitchesThemOn) {
    GameOptions* options = GameOptions::getInstance();
    const int background = options->backgroundNo;
    EXPECT_FALSE(tap("https://campaign.test/cp/campaign_download?card=c1&cardback=b1&campaign_key=xmas&trim=top"));
    ASSERT_TRUE(runUntil([] { return CampaignScene::sDownLoadList.empty(); })) << logged;

    EXPECT_EQ((std::vector<std::string>{"c1.plist", "c1.png", "b1.plist", "b1.png"}), designRequests());
    // Each design request carries the campaign account.
    for (const auto& r : sent()) {
        if (r.first.rfind("design ", 0) == 0) {
            EXPECT_EQ("Basic " + MyHelpers::base64Encode("cpUser:cpPass9"), r.second);
        }
    }
    GameOptions* now = GameOptions::getInstance();
    EXPECT_EQ(GameOptions::CAMPAIGN_DESIGN_NO, now->cardNo);
    EXPECT_EQ(GameOptions::CAMPAIGN_DESIGN_NO, now->cardBackNo);
    EXPECT_EQ(background, now->backgroundNo);
    EXPECT_EQ("xmas", CampaignScene::campaignKey);
    EXPECT_FALSE(store()->getBoolForKey(StoreKeys::CAMPAIGN_BACK_ANC, true));  // trim other than bottom_left
    EXPECT_FALSE(MyHelpers::sToasts.empty());

    // Within two seconds another link does nothing; afterwards it starts again.
    EXPECT_TRUE(current->isBusy());
    const size_t before = designRequests().size();
    EXPECT_FALSE(tap("https://campaign.test/cp/campaign_download?card=c1"));
    step(10);
    EXPECT_EQ(before, designRequests().size());
    EXPECT_TRUE(CampaignScene::sDownLoadList.empty());
    step(120);
    EXPECT_FALSE(current->isBusy());
    engine::Clock::setNow(1700000000.0);  // the design server answers this moment's query
    EXPECT_FALSE(tap("https://campaign.test/cp/campaign_download?card=c1"));
    ASSERT_TRUE(runUntil([this, before] { return designRequests().size() == before + 2 && CampaignScene::sDownLoadList.empty(); }));
}

TEST_F(CampaignSceneTest, AFailedDownloadStopsTheListAndSwitchesNothingOn) {
    GameOptions* options = GameOptions::getInstance();
    const int card = options->cardNo, background = options->backgroundNo;
    // "bg9" is not on the server: the list stops there, the card face is never fetched.
    EXPECT_FALSE(tap("https://campaign.test/cp/campaign_download?backgroud=bg9&card=c1"));
    ASSERT_TRUE(runUntil([] { return CampaignScene::sDownLoadList.empty(); }));
    step(5);
    EXPECT_TRUE(designRequests().empty());
    EXPECT_EQ(card, GameOptions::getInstance()->cardNo);
    EXPECT_EQ(background, GameOptions::getInstance()->backgroundNo);
    EXPECT_FALSE(current->isBusy());
    EXPECT_TRUE(store()->getBoolForKey(StoreKeys::CAMPAIGN_BACK_ANC, false));  // no campaign key
    EXPECT_FALSE(MyHelpers::sToasts.empty());
}

}  // namespace
