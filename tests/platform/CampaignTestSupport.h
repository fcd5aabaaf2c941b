// The campaign screen pushed over the running scene, with the desktop Java component's web view
// (taps on links are played through its DesktopEvents) and a scripted design server that hands
// out the designs "g1", "c1" and "b1" (the backup sheet's files) and records each request.
#pragma once

#include "BackupTestSupport.h"

#include "platform/ContentsManager.h"
#include "screens/CampaignScene.h"
#include "screens/ScreenSession.h"

namespace campaign_test {

using namespace backup_test;

// The cache-busting query of the manual clock's "now".
inline const std::string kDummy = "?dummy=1700000000";

class CampaignFixture : public BackupFixture {
protected:
    void addRoutes() override {
        for (const std::string name : {"g1", "c1", "b1"}) {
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
        ContentsManager::getInstance()->checkFileContents();
        // Pushed over the running scene, so that the close link can pop it.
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
    // The design files requested, in order ("c1.plist", ...).
    std::vector<std::string> designRequests() {
        std::vector<std::string> out;
        for (const auto& r : sent())
            if (r.first.rfind("design ", 0) == 0) out.push_back(r.first.substr(7));
        return out;
    }

    engine::Scene* campaign = nullptr;
    CampaignScene* current = nullptr;
};

}  // namespace campaign_test
