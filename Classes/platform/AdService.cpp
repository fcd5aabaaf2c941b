// AdService: the ad calls into the Java side and the rewarded video's answer slot.
#include "platform/AdService.h"

#include <utility>

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "platform/BridgeHooks.h"
#include "platform/JavaCall.h"
#include "platform/MyOSService.h"

namespace AdService {

engine::Vec2 lastBannerPosition;
std::function<void(bool)> sCallbackFunc;
AdHandle wallHandle = 0;

namespace {

const char* kAds = "velmora/util/AdServiceHelpers";

// Seconds between the video's answer and the reward, so the game sees it outside the platform's
// callback.
constexpr float kRewardDelay = 0.1f;

struct NativeRect {
    jint x, y, w, h;
};

// The casts cut off the fraction instead of rounding: a converted width of 319.9 is sent as 319.
NativeRect nativeRect(const engine::Vec2& position, const engine::Size& size) {
    engine::Rect r = MyOSService::convertKestraPointSize2NativeRect(position, size);
    return {static_cast<jint>(r.origin.x), static_cast<jint>(r.origin.y), static_cast<jint>(r.size.width),
            static_cast<jint>(r.size.height)};
}

// Widens the Java side's int to the handle type; the value stays the same, so an answer of 0 still
// means no view.
AdHandle handleOf(int id) { return static_cast<AdHandle>(id); }

// Reads the hook when the reward is due, not when the video starts. AppDelegate::connectBridge()
// points it at the account; in a program that never connected it the reward is only logged.
void grantMovieReward() {
    if (BridgeHooks::get().movieReward)
        BridgeHooks::get().movieReward();
    else
        engine::log("movieAd reward: no account to credit");
    engine::log("movieAd play complete");
}

}  // namespace

AdHandle createAd(const std::string& kind, const engine::Vec2& position, const engine::Size& size) {
    NativeRect r = nativeRect(position, size);
    // The signature text must agree with the arguments in number, order and type (here a string
    // and four ints, answering an int). JNI looks the method up by it at run time, so the compiler
    // does not notice a mismatch.
    JavaCall call(kAds, "createAd", "(Ljava/lang/String;IIII)I");
    AdHandle handle = handleOf(call.callInt(call.string(kind), jint(0), r.y, r.w, r.h));
    // Keeps the design-space position, not the converted rectangle, and does so even when no view
    // was created.
    if (kind == AD_BANNER) lastBannerPosition = position;
    return handle;
}

// The position is noted before the Java call and whatever view the handle names, so it is kept
// without Java as well.
void moveAd(AdHandle handle, const engine::Vec2& position, const engine::Size& size) {
    lastBannerPosition = position;
    NativeRect r = nativeRect(position, size);
    JavaCall call(kAds, "moveAd", "(IIIII)V");
    call.callVoid(static_cast<jint>(handle), jint(0), r.y, r.w, r.h);
}

void showAd(AdHandle handle, bool visible) {
    // Lets a caller pass on the handle of a failed creation without testing it first.
    if (handle == 0) return;
    JavaCall call(kAds, "showAd", "(IZ)V");
    call.callVoid(static_cast<jint>(handle), static_cast<jboolean>(visible));
}

void removeAd(AdHandle handle) {
    if (handle == 0) return;
    JavaCall call(kAds, "removeAd", "(I)V");
    call.callVoid(static_cast<jint>(handle));
}

// Takes the removal path and not showAd(handle, false), so a caller should create a new view
// instead of showing this handle again.
void hideAd(AdHandle handle) { removeAd(handle); }

AdHandle createMyCorpAd(const std::string& spotId, const engine::Vec2& position, const engine::Size& size) {
    NativeRect r = nativeRect(position, size);
    JavaCall call(kAds, "createMyCorpAd", "(Ljava/lang/String;IIII)I");
    return handleOf(call.callInt(call.string(spotId), jint(0), r.y, r.w, r.h));
}

// With three rectangles the Java side gets three calls, each with a count of 3, and the third
// answer is returned. Unlike the banner-like views, icons send their real x.
AdHandle createIconAd(const std::string& spotId, const std::vector<engine::Rect>& rectangles, bool flag) {
    AdHandle last = 0;
    const jint count = static_cast<jint>(rectangles.size());
    for (const engine::Rect& rect : rectangles) {
        NativeRect r = nativeRect(rect.origin, rect.size);
        JavaCall call(kAds, "createIconAdAdd", "(Ljava/lang/String;IIIIII)I");
        last = handleOf(call.callInt(call.string(spotId), r.x, r.y, r.w, r.h, count, static_cast<jint>(flag)));
    }
    return last;
}

AdHandle createIconAdWall(const std::string& spotId, const engine::Vec2& position, const engine::Size& size) {
    NativeRect r = nativeRect(position, size);
    JavaCall call(kAds, "createIconAdWall", "(Ljava/lang/String;IIII)I");
    return handleOf(call.callInt(call.string(spotId), r.x, r.y, r.w, r.h));
}

AdHandle startWall() {
    JavaCall call(kAds, "startWall", "()I");
    return handleOf(call.callInt());
}

void showWall(AdHandle handle) {
    JavaCall call(kAds, "showWall", "(I)V");
    call.callVoid(static_cast<jint>(handle));
}

void startBannerAd() {
    JavaCall call(kAds, "startBannerAd", "()V");
    call.callVoid();
}

void setBannerAdUse(bool use) {
    JavaCall call(kAds, "setBannerAdUse", "(Z)V");
    call.callVoid(static_cast<jboolean>(use));
}

void showInterstitialAd(bool flag) {
    JavaCall call(kAds, "showInterstitial", "(Z)V");
    call.callVoid(static_cast<jboolean>(flag));
}

void resetInterstitial() {
    JavaCall call(kAds, "resetInterstitial", "()V");
    call.callVoid();
}

AdHandle startRectangleAd() {
    JavaCall call(kAds, "createRectangleAd", "()I");
    return handleOf(call.callInt());
}

void showRectangleAd(AdHandle handle, const engine::Vec2& position, const engine::Size& size) {
    NativeRect r = nativeRect(position, size);
    JavaCall call(kAds, "showRectangleAd", "(IIIII)V");
    call.callVoid(static_cast<jint>(handle), r.x, r.y, r.w, r.h);
}

void startInterstitialVideo() {
    JavaCall call(kAds, "startInterstitialVideo", "(Z)V");
    call.callVoid(static_cast<jboolean>(false));
}

bool isReadyInterstitialVideo() {
    JavaCall call(kAds, "isReadyInterstitialVideo", "()Z");
    return call.callBool();
}

// The answer slot is filled before the Java call, so an answer that arrives during the call
// already finds it. A second call replaces an answer function still waiting. A video that was not
// watched to the end grants nothing.
void showInterstitialVideo(int placement) {
    sCallbackFunc = [](bool watched) {
        if (!watched) return;
        // Looked up when the answer arrives, because the scene may have changed while the video
        // played.
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        if (scene) {
            // The wait is an action of the scene, so it runs down only while the frame loop runs
            // that scene.
            scene->runAction(engine::Sequence::create(
                {engine::DelayTime::create(kRewardDelay), engine::CallFunc::create(grantMovieReward)}));
        } else {
            // No scene to time it with: the reward is not lost, it comes on the next frame.
            engine::Director::getInstance()->getScheduler()->performFunctionInMainThread(grantMovieReward);
        }
    };
    JavaCall call(kAds, "showInterstitialVideo", "(I)V");
    call.callVoid(static_cast<jint>(placement));
}

void setRakutenSDK() {
    JavaCall call(kAds, "setRakutenSDK", "()V");
    call.callVoid();
}

void callRakutenMission(int mission) {
    JavaCall call(kAds, "callRakutenMission", "(I)V");
    call.callVoid(static_cast<jint>(mission));
}

void toRakutenRewardCenter() {
    JavaCall call(kAds, "toRakutenRewardCenter", "()V");
    call.callVoid();
}

bool rakutenConnecting() {
    JavaCall call(kAds, "rakutenConnecting", "()Z");
    return call.callBool();
}

void initAdAndAny() {}
bool isBackgroundAd() { return false; }
// The listener is not stored, so it may be destroyed without being removed first.
void addAdEventListener(AdEventListener*) {}
void removeAdEventListener(AdEventListener*) {}

// Resets the C++ side only: views on the Java side stay, and a reward already scheduled by an
// answered video still comes.
void resetState() {
    lastBannerPosition = engine::Vec2();
    sCallbackFunc = nullptr;
    wallHandle = 0;
}

}  // namespace AdService
