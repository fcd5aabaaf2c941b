// CampaignScene: the contents server's campaign page in a native web view. A link of the page can
// hand the player the campaign's limited designs (background, card face, card back), which are
// downloaded one after another and switched on together. Layout "Campaign.ccbi": members
// "webParent", "adParent", "backgroundParent" and "title"; selector "onClickClose".
#pragma once

#include "ui/MyBaseScene.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Scene;
class Sprite;
}  // namespace engine

class CampaignScene : public MyBaseScene {
public:
    static constexpr const char* LAYOUT_FILE = "Campaign.ccbi";
    static constexpr const char* SHEET = "p05_Backup.plist";
    // Seconds after a completed download during which the page cannot start another.
    static constexpr float BUSY_SECONDS = 2.0f;
    // The link that starts a download, and the one that closes the page.
    static constexpr const char* DOWNLOAD_LINK = "/campaign_download?";
    static constexpr const char* CLOSE_LINK = "close:";

    // The downloads under way and the last campaign key live in the screen session
    // (ScreenSession::campaignDownloads, campaignIndex, campaignKey): they outlast the screen.

    // Lets the choice popups and the pause menu open this screen (ScreenHooks::createCampaignScene);
    // the application entry calls it once at launch.
    static void installScreenHook();
    // A scene holding a new campaign screen with its layout loaded and its load step run; null
    // when the layout does not load.
    static engine::Scene* createScene();
    // The campaign screen on show (set at load, cleared when it leaves), or null.
    static CampaignScene* getCurrentScene();
    // The page's address for the device language, with a cache-busting time.
    static std::string pageUrl();

    // Whether the web view may load url (every navigation of the page asks).
    static bool shouldLoadUrl(const std::string& url);
    // Builds the download list from a link's parameters and starts it.
    static void startDownload(const std::map<std::string, std::string>& params);
    static void nextDownload();
    static void downloadedCampaign();
    static void sendScreenAnalyze();

    void onLoad();
    void createAd() override;
    void onExit() override;
    void onBackKey() override;
    void onClickClose(engine::Ref* sender);
    bool isExistNativeView() override { return _viewId != 0; }

    bool isBusy() const { return _busy; }
    engine::Node* getWebParent() const { return _webParent; }
    engine::Node* getAdParent() const { return _adParent; }
    engine::Node* getBackgroundParent() const { return _backgroundParent; }
    engine::Sprite* getTitle() const { return _title; }
    unsigned long getViewId() const { return _viewId; }
    const std::string& getUrl() const { return _url; }

    engine::MenuCallback onResolveMenuSelector(engine::Ref* target, const std::string& selectorName) override;
    engine::ControlCallback onResolveControlSelector(engine::Ref* target, const std::string& selectorName) override;
    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;

    ~CampaignScene() override;

private:
    CampaignScene() = default;
    // The rectangle of node in world space (its bounding box through its parent).
    static std::pair<engine::Vec2, engine::Size> worldBox(engine::Node* node);

    engine::Node* _webParent = nullptr;
    engine::Node* _adParent = nullptr;
    engine::Node* _backgroundParent = nullptr;
    engine::Sprite* _title = nullptr;
    std::string _url;
    unsigned long _viewId = 0;
    bool _busy = false;
};
