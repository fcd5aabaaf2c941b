// AdService: native ad views (banner, rectangle, house ad, icon ads, icon wall), interstitials,
// the rewarded video and the reward programme, reached through the Java side's
// velmora/util/AdServiceHelpers. Rectangles are design-space (origin bottom-left) and are
// converted with MyOSService::convertKestraPointSize2NativeRect, then truncated. Without Java
// every creating call answers 0 and every other call does nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Geometry.h"

namespace AdService {

// An ad view as the Java side numbered it; 0 means no view.
using AdHandle = std::intptr_t;

// Ad kinds, the first argument of createAd. Every screen of this game uses the banner kind.
inline const char* const AD_BANNER = "";
inline const char* const AD_RECTANGLE = "rectangle";
inline const char* const AD_ICON = "icon";

// Notifications of the more-apps wall. Never delivered on this platform.
class AdEventListener {
public:
    virtual ~AdEventListener() = default;
    virtual void onViewWallPresented() {}
    virtual void onViewWallDismissed() {}
};

// The design-space position last given for the banner (createAd with AD_BANNER, every moveAd).
extern engine::Vec2 lastBannerPosition;
// One-shot slot of the rewarded video's answer (true = watched to the end).
extern std::function<void(bool)> sCallbackFunc;
// The more-apps wall, created on the first tap and kept.
extern AdHandle wallHandle;

// Banner-like views span from the left edge: they send 0 as x whatever the rectangle says.
AdHandle createAd(const std::string& kind, const engine::Vec2& position, const engine::Size& size);
void moveAd(AdHandle handle, const engine::Vec2& position, const engine::Size& size);
void showAd(AdHandle handle, bool visible);  // no call for a 0 handle
void removeAd(AdHandle handle);              // no call for a 0 handle
void hideAd(AdHandle handle);                // removes the view, as removeAd
AdHandle createMyCorpAd(const std::string& spotId, const engine::Vec2& position, const engine::Size& size);
// One Java call per rectangle, each carrying the count; answers the last handle (0 for none).
AdHandle createIconAd(const std::string& spotId, const std::vector<engine::Rect>& rectangles, bool flag);
AdHandle createIconAdWall(const std::string& spotId, const engine::Vec2& position, const engine::Size& size);
AdHandle startWall();
void showWall(AdHandle handle);
void startBannerAd();
void setBannerAdUse(bool use);
void showInterstitialAd(bool flag);
void resetInterstitial();
// A rectangle view, not yet placed; showRectangleAd places it.
AdHandle startRectangleAd();
void showRectangleAd(AdHandle handle, const engine::Vec2& position, const engine::Size& size);
void startInterstitialVideo();    // preloads
bool isReadyInterstitialVideo();  // false without Java
// Plays the rewarded video; watched to the end, the reward is granted 0.1 s after the answer.
void showInterstitialVideo(int placement);
void setRakutenSDK();
void callRakutenMission(int mission);
void toRakutenRewardCenter();
bool rakutenConnecting();  // false without Java

// No effect on this platform.
void initAdAndAny();
bool isBackgroundAd();  // false
void addAdEventListener(AdEventListener* listener);
void removeAdEventListener(AdEventListener* listener);

// Back to the state of a new process (tests).
void resetState();

}  // namespace AdService
