/*
 * Shows a campaign web page inside a game screen and turns the page's links into actions: closing,
 * downloading designs, or opening an outside address. Each navigation passes through
 * shouldLoadUrl; a download link fills the list in ScreenSession, which nextDownload works through
 * one file at a time until downloadedCampaign switches the designs on. The list and its index live
 * in the session and the download steps are static, so a download goes on after the screen has
 * left. A list that is not empty means a download is under way, so every end of a download has to
 * clear it.
 */
#include "screens/CampaignScene.h"

#include "screens/ScreenSession.h"

#include "account/GameOptions.h"
#include "account/GameUser.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "platform/AdService.h"
#include "platform/ContentsManager.h"
#include "platform/GoogleAnalyticsService.h"
#include "platform/MyOSService.h"
#include "screens/PlayScene.h"
#include "table/VideoPokerGameLogic.h"
#include "ui/MyHelpersSprite.h"
#include "ui/Sound.h"
#include "util/Constant.h"
#include "util/LocalizedString.h"
#include "util/MyHelpers.h"
#include "util/MyUserDefault.h"
#include "util/Settings.h"
#include "util/StoreKeys.h"

using namespace engine;

namespace {

// Set in onLoad and cleared when the screen leaves or is destroyed. The static steps must allow
// for null, because a download may end after the player has left.
CampaignScene* sCurrent = nullptr;

const char* const kDesignTitle = "期間限定デザイン";
constexpr float kToastSeconds = 3.0f;

bool startsWith(const std::string& text, const std::string& prefix) {
    // An empty prefix matches nothing. Otherwise an unset base address would make every link count
    // as a page of the campaign.
    return !prefix.empty() && text.compare(0, prefix.size(), prefix) == 0;
}

// The design changes a downloaded kind stands for: the options field and the table's notice.
void switchOn(const std::string& kind, GameOptions* options) {
    // All designs of a kind share one campaign number, so a new download of that kind needs no
    // other option value. An unknown kind leaves the options as they are.
    if (kind == ContentsManager::BACKGROUND_KEY)
        options->backgroundNo = GameOptions::CAMPAIGN_DESIGN_NO;
    else if (kind == ContentsManager::CARD_KEY)
        options->cardNo = GameOptions::CAMPAIGN_DESIGN_NO;
    else if (kind == ContentsManager::CARD_BACK_KEY)
        options->cardBackNo = GameOptions::CAMPAIGN_DESIGN_NO;
}

// Gives the number GameLogic::changedOptions expects for the kind; -1 means there is nothing to
// tell the table.
int changedOptionOf(const std::string& kind) {
    if (kind == ContentsManager::BACKGROUND_KEY) return 2;
    if (kind == ContentsManager::CARD_KEY) return 0;
    if (kind == ContentsManager::CARD_BACK_KEY) return 1;
    return -1;
}

void toastDesign(const std::string& message) {
    MyHelpers::toastTop(Director::getInstance()->getRunningScene(), LocalizedString(kDesignTitle),
                        LocalizedString(message), "", kToastSeconds, false, "");
}

}  // namespace

CampaignScene* CampaignScene::getCurrentScene() { return sCurrent; }

void CampaignScene::installScreenHook() { ScreenHooks::get().createCampaignScene = &CampaignScene::createScene; }

CampaignScene::~CampaignScene() {
    // The comparison protects a newer screen that has already registered itself while this one was
    // still waiting to be destroyed.
    if (sCurrent == this) sCurrent = nullptr;
}

std::string CampaignScene::pageUrl() {
    // The page format comes from the settings: its "%s" is filled by hand, never by printf.
    std::string url = Constant::CAMPAIGN::TOP.str();
    // Only the first "%s" is replaced, and an address without one is used unchanged. "/top/%s/"
    // becomes "/top/ja/" on a Japanese device and "/top/en/" on any other.
    const size_t at = url.find("%s");
    if (at != std::string::npos) url.replace(at, 2, MyHelpers::isLocaleJa() ? "ja" : "en");
    return url + MyHelpers::formatString("?dummy=%lf", MyHelpers::getCurrentTime());
}

Scene* CampaignScene::createScene() {
    auto* screen = new CampaignScene();
    if (!screen->init()) {
        delete screen;
        return nullptr;
    }
    // From here the autorelease pool owns the screen, so the early return below needs no delete.
    screen->autorelease();
    // Has to be set before onLoad, which opens the web view with it.
    screen->_url = pageUrl();
    MyHelpers::loadFrameAtlas();
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(SHEET);
    if (!screen->loadLayoutIntoSelf(LAYOUT_FILE)) return nullptr;
    Scene* scene = Scene::create();
    scene->addChild(screen);
    // Runs after the screen is in its scene, so that the world positions worked out for the web
    // view include the scene as parent.
    screen->onLoad();
    return scene;
}

std::pair<Vec2, Size> CampaignScene::worldBox(Node* node) {
    const Rect box = node->getBoundingBox();
    Node* parent = node->getParent();
    // The box of a node is given in its parent's space, so the parent converts the corner. A node
    // without a parent is taken to be in world space already.
    const Vec2 origin = parent ? parent->convertToWorldSpace(box.origin) : box.origin;
    return {origin, node->getContentSize()};
}

void CampaignScene::onLoad() {
    sCurrent = this;
    checkMembers("CampaignScene", {{"webParent", _webParent},
                                   {"adParent", _adParent},
                                   {"backgroundParent", _backgroundParent},
                                   {"title", _title}});
    // The web view is a native view laid over the game, not a node, so it is placed by the world
    // rectangle of the layout's placeholder. Without the placeholder no view is made and _viewId
    // stays 0.
    if (_webParent) {
        const auto [origin, size] = worldBox(_webParent);
        // A null address is passed on as "", which matches none of the link rules and is therefore
        // allowed.
        _viewId = MyOSService::createWebView(
            _url, origin, size, true, [](unsigned long, const char* url) { return shouldLoadUrl(url ? url : ""); });
    }
    sendScreenAnalyze();
    if (_backgroundParent) {
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile("png4444_2.plist");
        MyHelpers::addTiledBackground(_backgroundParent, "bg_result");
    }
}

void CampaignScene::sendScreenAnalyze() { GoogleAnalyticsService::sendScreenName("Campaign"); }

bool CampaignScene::shouldLoadUrl(const std::string& url) {
    // The tests run from special to general, and the first match decides. False means the link was
    // handled here and the web view stays on its page.
    if (startsWith(url, CLOSE_LINK)) {
        Sound::getInstance()->playSE(Constant::SE::OK_S);
        Director::getInstance()->popScene();
        return false;
    }
    // Searched anywhere in the address, and before the base address test: a download link on the
    // campaign's own server would otherwise be loaded as a page.
    const size_t link = url.find(DOWNLOAD_LINK);
    if (link != std::string::npos) {
        // No current screen counts as busy, so a late navigation of a page that has left cannot
        // start a download.
        const bool busy = !sCurrent || sCurrent->_busy;
        if (ScreenSession::get().campaignDownloads.empty() && !busy) {
            // Only the text behind the link is parsed: from
            // "/campaign_download?card=a&campaign_key=k" that is "card=a&campaign_key=k". The
            // event follows the start because startDownload stores the key it reports.
            startDownload(MyHelpers::parseUrlParams(url.substr(link + std::char_traits<char>::length(DOWNLOAD_LINK))));
            GoogleAnalyticsService::sendEvent("Campaign", "CampDL", "CampKey_" + ScreenSession::get().campaignKey);
        }
        // Also reached when busy: the tap is swallowed rather than loaded as a page.
        return false;
    }
    if (startsWith(url, Settings::get().campaignBaseUrl())) return true;
    // Addresses outside the campaign leave the game through the system, so the web view stays on
    // the campaign page.
    if (startsWith(url, "http://") || startsWith(url, "https://") || startsWith(url, "market://")) {
        GoogleAnalyticsService::sendEvent("Campaign", "OpenURL", url);
        MyOSService::openURL(url);
        return false;
    }
    return true;
}

void CampaignScene::startDownload(const std::map<std::string, std::string>& params) {
    std::vector<std::pair<std::string, std::string>> list;
    // The page's parameter names, spelling included.
    const std::pair<const char*, const char*> kinds[] = {{"backgroud", ContentsManager::BACKGROUND_KEY},
                                                         {"card", ContentsManager::CARD_KEY},
                                                         {"cardback", ContentsManager::CARD_BACK_KEY}};
    // The list follows the order of this table, not that of the link. A missing or empty value
    // means the kind is not offered: "card=a&backgroud=" gives a single entry for the card.
    for (const auto& [param, kind] : kinds) {
        auto it = params.find(param);
        if (it != params.end() && !it->second.empty()) list.emplace_back(kind, it->second);
    }
    MyUserDefault* store = MyUserDefault::getInstance();
    auto trim = params.find("trim");
    if (trim != params.end())
        store->setBoolForKey(StoreKeys::CAMPAIGN_BACK_ANC,
                             trim->second == GameUser::DownloadBackgroundItem::BOTTOM_LEFT);
    ScreenSession& session = ScreenSession::get();
    auto key = params.find("campaign_key");
    if (key == params.end())
        store->setBoolForKey(StoreKeys::CAMPAIGN_BACK_ANC, true);
    else
        session.campaignKey = key->second;

    session.campaignDownloads = std::move(list);
    session.campaignIndex = 0;
    // With no design in the link the list stays empty, so nothing is blocked and the next download
    // link is accepted.
    if (!session.campaignDownloads.empty()) nextDownload();
}

void CampaignScene::nextDownload() {
    const ScreenSession& session = ScreenSession::get();
    // Also covers an empty list, where the index 0 already equals the size.
    if (session.campaignIndex >= session.campaignDownloads.size()) return;
    const auto& [kind, path] = session.campaignDownloads[session.campaignIndex];
    ContentsManager* contents = ContentsManager::getInstance();
    // Set again for every file, just before its request.
    contents->setNextAuthorizationBasic(Constant::CAMPAIGN::BASIC_AUTH_USER.str(),
                                        Constant::CAMPAIGN::BASIC_AUTH_PASSWORD.str());
    contents->downloadSpriteFrame(kind, ContentsManager::CAMPAIGN_FILE_NO, Constant::CAMPAIGN::DOWNLOAD_URL + path,
                                  [](bool ok) {
                                      // The callback captures nothing and reads the session
                                      // afresh, so it does not depend on the screen that started
                                      // the download.
                                      ScreenSession& now = ScreenSession::get();
                                      if (!ok) {
                                          toastDesign("ダウンロードが失敗しました。");
                                          // One failed file ends the whole list. Files that had
                                          // already arrived are not switched on, since that
                                          // happens only in downloadedCampaign; clearing the list
                                          // lets the player try again.
                                          now.campaignDownloads.clear();
                                          now.campaignIndex = 0;
                                          return;
                                      }
                                      // With two files the index goes 0, 1, 2: at 1 the second
                                      // download starts, at 2 the list is done.
                                      ++now.campaignIndex;
                                      if (now.campaignIndex < now.campaignDownloads.size())
                                          nextDownload();
                                      else
                                          downloadedCampaign();
                                  });
}

void CampaignScene::downloadedCampaign() {
    CampaignScene* screen = sCurrent;
    // Blocks a further download link until the delay below has passed; without a screen there is
    // no page to block.
    if (screen) screen->_busy = true;
    toastDesign("ダウンロードが完了しました。");

    ScreenSession& session = ScreenSession::get();
    GameOptions* options = GameOptions::getInstance();
    // All options are set and saved before the table is told, so the table finds the new designs
    // when it reacts.
    for (const auto& entry : session.campaignDownloads) switchOn(entry.first, options);
    options->save();
    // The table may not exist while this screen is shown or after it has left; the saved options
    // are then all that changes.
    if (PlayScene* play = PlayScene::getCurrentScene()) {
        if (VideoPoker::GameLogic* logic = play->getLogic()) {
            for (const auto& entry : session.campaignDownloads) {
                const int what = changedOptionOf(entry.first);
                if (what >= 0) logic->changedOptions(what);
            }
        }
    }
    // Cleared only now because both loops above read it. From here _busy alone holds back the next
    // link.
    session.campaignDownloads.clear();
    session.campaignIndex = 0;
    // Asked again because the calls above may have changed the current screen.
    if (screen && sCurrent == screen) {
        MyHelpers::delay(
            BUSY_SECONDS, [screen] { screen->_busy = false; }, screen);
    }
}

void CampaignScene::createAd() {
    // Needs a player who gets banners, an existing ad and a placeholder in the layout. The one
    // shared ad is moved here, not created anew.
    if (!GameUser::getInstance()->isAdBanner() || !MyBaseScene::sAdhandle || !_adParent) return;
    const auto [origin, size] = worldBox(_adParent);
    AdService::moveAd(MyBaseScene::sAdhandle, origin, size);
    AdService::showAd(MyBaseScene::sAdhandle, false);
}

void CampaignScene::onExit() {
    MyBaseScene::onExit();
    // The native view is not part of the node tree and would stay on the display if it were not
    // removed by hand. Resetting the ID makes isExistNativeView answer false.
    if (_viewId) MyOSService::removeFromSuperview(_viewId);
    _viewId = 0;
    // The callbacks are static and would otherwise outlive the view they were set for.
    MyOSService::sWebViewCallbackFunc = nullptr;
    MyOSService::sWebViewLoadEndCallbackFunc = nullptr;
    if (MyBaseScene::sAdhandle) AdService::showAd(MyBaseScene::sAdhandle, true);
    // A screen that left may be destroyed: it must not stay the current one.
    if (sCurrent == this) sCurrent = nullptr;
}

void CampaignScene::onBackKey() {
    if (ignoreClick()) return;
    sCurrent = nullptr;
    Sound::getInstance()->playSE(Constant::SE::OK_S);
    // Goes to a newly built play scene for the table remembered in the session; if none can be
    // made, no replacement takes place.
    if (Scene* play = PlayScene::createScene(ScreenSession::get().table)) MyHelpers::replaceScene(play);
}

void CampaignScene::onClickClose(Ref*) { onBackKey(); }

// The layout may bind the close button as a menu item or as a control, so both resolvers know the
// name. Other names go to the base class.
MenuCallback CampaignScene::onResolveMenuSelector(Ref* target, const std::string& name) {
    if (target == this && name == "onClickClose") return [this](Ref* sender) { onClickClose(sender); };
    return MyBaseScene::onResolveMenuSelector(target, name);
}

ControlCallback CampaignScene::onResolveControlSelector(Ref* target, const std::string& name) {
    if (target == this && name == "onClickClose")
        return [this](Ref* sender, Control::EventType) { onClickClose(sender); };
    return MyBaseScene::onResolveControlSelector(target, name);
}

bool CampaignScene::onAssignMember(Ref* target, const std::string& memberName, Node* node) {
    // The names have to match those in the layout. A part the layout lacks leaves its pointer
    // null, which is why onLoad and createAd test before use.
    LAYOUT_ASSIGN_MEMBER(target, "webParent", Node*, _webParent);
    LAYOUT_ASSIGN_MEMBER(target, "adParent", Node*, _adParent);
    LAYOUT_ASSIGN_MEMBER(target, "backgroundParent", Node*, _backgroundParent);
    LAYOUT_ASSIGN_MEMBER(target, "title", Sprite*, _title);
    return MyBaseScene::onAssignMember(target, memberName, node);
}
