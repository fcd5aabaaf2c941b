// The campaign screen's remaining rules: a full set (background, card face, card back) downloads
// in that order as file number 99 and switches all three on; a link that comes while a download
// runs is ignored; plain-HTTP links open outside with their analytics event; "close:" sounds and
// pops; the back key leaves for a new play screen.
#include "CampaignTestSupport.h"

#include "platform/ContentsManager.h"
#include "screens/CampaignScene.h"
#include "screens/PlayScene.h"
#include "screens/ScreenSession.h"
#include "util/Constant.h"

namespace {

using namespace backup_test;

class CampaignAuditTest : public campaign_test::CampaignFixture {};

TEST_F(CampaignAuditTest, AFullSetDownloadsBackgroundFirstAndSwitchesAllThreeOn) {
    EXPECT_FALSE(
        tap("https://campaign.test/cp/campaign_download?cardback=b1&card=c1&backgroud=g1&trim=bottom_left"
            "&campaign_key=spring"));
    EXPECT_TRUE(jvm_test::journalHas("sendEvent(\"Campaign\", \"CampDL\", \"CampKey_spring\")"))
        << jvm_test::journalText();
    // A second link while the first set is still on its way is ignored.
    EXPECT_FALSE(ScreenSession::get().campaignDownloads.empty());
    EXPECT_FALSE(tap("https://campaign.test/cp/campaign_download?card=c1&campaign_key=other"));
    ASSERT_TRUE(runUntil([] { return ScreenSession::get().campaignDownloads.empty(); })) << logged;

    EXPECT_EQ((std::vector<std::string>{"g1.plist", "g1.png", "c1.plist", "c1.png", "b1.plist", "b1.png"}),
              designRequests());
    EXPECT_EQ("spring", ScreenSession::get().campaignKey);
    GameOptions* options = GameOptions::getInstance();
    EXPECT_EQ(GameOptions::CAMPAIGN_DESIGN_NO, options->backgroundNo);
    EXPECT_EQ(GameOptions::CAMPAIGN_DESIGN_NO, options->cardNo);
    EXPECT_EQ(GameOptions::CAMPAIGN_DESIGN_NO, options->cardBackNo);
    EXPECT_TRUE(store()->getBoolForKey(StoreKeys::CAMPAIGN_BACK_ANC, false));
    // Saved as file number 99, and (all three being sheets) recorded as no design of the list.
    for (const char* name : {"background99.plist", "background99.png", "card99.plist", "card_back_99.plist"})
        EXPECT_TRUE(files->isFileExist(gameDir + name)) << name;
    EXPECT_TRUE(ContentsManager::getInstance()->getDownloadedList(ContentsManager::CARD_KEY).empty());
    EXPECT_TRUE(ContentsManager::getInstance()->getDownloadedList(ContentsManager::CARD_BACK_KEY).empty());
    EXPECT_TRUE(ContentsManager::getInstance()->getDownloadedList(ContentsManager::BACKGROUND_KEY).empty());
}

TEST_F(CampaignAuditTest, PlainHttpLinksOpenOutsideWithTheirEventAndCloseSoundsAndPops) {
    EXPECT_FALSE(tap("http://news.example.org/item?id=3"));
    EXPECT_TRUE(jvm_test::journalHas("openURL(\"http://news.example.org/item?id=3\")")) << jvm_test::journalText();
    EXPECT_TRUE(jvm_test::journalHas("sendEvent(\"Campaign\", \"OpenURL\", \"http://news.example.org/item?id=3\")"))
        << jvm_test::journalText();

    const size_t effects = playedEffects().size();
    EXPECT_FALSE(tap("close:"));
    step(2);
    EXPECT_NE(campaign, director()->getRunningScene());
    ASSERT_EQ(effects + 1, playedEffects().size());
    EXPECT_NE(std::string::npos, playedEffects().back().find(Constant::SE::OK_S));
}

TEST_F(CampaignAuditTest, BackKeyLeavesForANewPlayScreenAndForgetsTheCampaignScreen) {
    step(30);  // past the click guard
    const size_t effects = playedEffects().size();
    current->onBackKey();
    step(5);
    EXPECT_EQ(nullptr, CampaignScene::getCurrentScene());
    EXPECT_NE(campaign, director()->getRunningScene());
    EXPECT_NE(nullptr, PlayScene::getCurrentScene());
    ASSERT_LT(effects, playedEffects().size());
    EXPECT_NE(std::string::npos, playedEffects()[effects].find(Constant::SE::OK_S));
}

}  // namespace
