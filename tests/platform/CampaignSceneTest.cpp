// The campaign screen against the desktop Java component's web view (taps on links are played
// through its DesktopEvents) and a scripted design server: which links load in place, which
// open outside, the close link, and the limited-design downloads with their busy period.
#include "CampaignTestSupport.h"

#include "engine/Sprite.h"
#include "platform/ContentsManager.h"
#include "screens/CampaignScene.h"
#include "screens/PlayScene.h"
#include "screens/ScreenSession.h"

namespace {

using namespace backup_test;

class CampaignSceneTest : public campaign_test::CampaignFixture {};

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
    ASSERT_TRUE(runUntil([] { return ScreenSession::get().campaignDownloads.empty(); })) << logged;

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
    EXPECT_EQ("xmas", ScreenSession::get().campaignKey);
    EXPECT_FALSE(store()->getBoolForKey(StoreKeys::CAMPAIGN_BACK_ANC, true));  // trim other than bottom_left
    EXPECT_FALSE(MyHelpers::sToasts.empty());

    // Within two seconds another link does nothing; afterwards it starts again.
    EXPECT_TRUE(current->isBusy());
    const size_t before = designRequests().size();
    EXPECT_FALSE(tap("https://campaign.test/cp/campaign_download?card=c1"));
    step(10);
    EXPECT_EQ(before, designRequests().size());
    EXPECT_TRUE(ScreenSession::get().campaignDownloads.empty());
    step(120);
    EXPECT_FALSE(current->isBusy());
    engine::Clock::setNow(1700000000.0);  // the design server answers this moment's query
    EXPECT_FALSE(tap("https://campaign.test/cp/campaign_download?card=c1"));
    ASSERT_TRUE(runUntil([this, before] {
        return designRequests().size() == before + 2 && ScreenSession::get().campaignDownloads.empty();
    }));
}

TEST_F(CampaignSceneTest, AFailedDownloadStopsTheListAndSwitchesNothingOn) {
    GameOptions* options = GameOptions::getInstance();
    const int card = options->cardNo, background = options->backgroundNo;
    // "bg9" is not on the server: the list stops there, the card face is never fetched.
    EXPECT_FALSE(tap("https://campaign.test/cp/campaign_download?backgroud=bg9&card=c1"));
    ASSERT_TRUE(runUntil([] { return ScreenSession::get().campaignDownloads.empty(); }));
    step(5);
    EXPECT_TRUE(designRequests().empty());
    EXPECT_EQ(card, GameOptions::getInstance()->cardNo);
    EXPECT_EQ(background, GameOptions::getInstance()->backgroundNo);
    EXPECT_FALSE(current->isBusy());
    EXPECT_TRUE(store()->getBoolForKey(StoreKeys::CAMPAIGN_BACK_ANC, false));  // no campaign key
    EXPECT_FALSE(MyHelpers::sToasts.empty());
}

}  // namespace
