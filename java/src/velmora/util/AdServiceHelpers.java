// Ad views, interstitials, the rewarded video and the reward programme; the video's native answer.
package velmora.util;

import velmora.desktop.Answers;
import velmora.desktop.DesktopLog;
import velmora.desktop.Host;
import velmora.desktop.Journal;
import velmora.desktop.NativeViews;
import velmora.desktop.Services;

/**
 * Called by the native library on the frame-loop thread. The desktop shows no ads: each view is a
 * record with a nonzero handle that later show, move and remove calls address. The rewarded video
 * is played by {@link Host#videoPlayer()} and answers through {@link #showMovieCallback}: by
 * default after "video.delayFrames" frames (default 30) with "watched" (setting "video.watched",
 * default true); the desktop host's player shows a countdown first.
 */
public final class AdServiceHelpers {
    private AdServiceHelpers() {}

    /** Native entry point (implemented by the game library; call on the frame thread only). */
    public static native void showMovieCallback(int flag);

    private static NativeViews ads() {
        return Services.get().ads;
    }

    public static int createAd(String kind, int x, int y, int width, int height) {
        Journal.record("createAd", kind, x, y, width, height);
        return ads().create(kind == null || kind.isEmpty() ? "banner" : kind, "", x, y, width, height);
    }

    public static void moveAd(int handle, int x, int y, int width, int height) {
        Journal.record("moveAd", handle, x, y, width, height);
        ads().place(handle, x, y, width, height);
    }

    public static void showAd(int handle, boolean visible) {
        Journal.record("showAd", handle, visible);
        ads().setVisible(handle, visible);
    }

    public static void removeAd(int handle) {
        Journal.record("removeAd", handle);
        ads().remove(handle);
    }

    public static int createMyCorpAd(String spotId, int x, int y, int width, int height) {
        Journal.record("createMyCorpAd", spotId, x, y, width, height);
        return ads().create("house", spotId, x, y, width, height);
    }

    /** One icon of a row of {@code count}; each call makes one view and answers its handle. */
    public static int createIconAdAdd(String spotId, int x, int y, int width, int height, int count, int flag) {
        Journal.record("createIconAdAdd", spotId, x, y, width, height, count, flag);
        return ads().create("icon", spotId, x, y, width, height);
    }

    public static int createIconAdWall(String spotId, int x, int y, int width, int height) {
        Journal.record("createIconAdWall", spotId, x, y, width, height);
        return ads().create("iconwall", spotId, x, y, width, height);
    }

    public static int startWall() {
        Journal.record("startWall");
        return ads().create("wall", "", 0, 0, 0, 0);
    }

    public static void showWall(int handle) {
        Journal.record("showWall", handle);
        DesktopLog.line("more-apps wall " + handle);
    }

    public static void startBannerAd() {
        Journal.record("startBannerAd");
        ads().create("ownbanner", "", 0, 0, 0, 0);
    }

    public static void setBannerAdUse(boolean use) {
        Journal.record("setBannerAdUse", use);
        Services.get().bannerAdUse = use;
    }

    public static void showInterstitial(boolean flag) {
        Journal.record("showInterstitial", flag);
        DesktopLog.line("interstitial " + flag);
    }

    public static void resetInterstitial() {
        Journal.record("resetInterstitial");
    }

    /** A rectangle view, not placed yet (zero size) until showRectangleAd. */
    public static int createRectangleAd() {
        Journal.record("createRectangleAd");
        return ads().create("rectangle", "", 0, 0, 0, 0);
    }

    public static void showRectangleAd(int handle, int x, int y, int width, int height) {
        Journal.record("showRectangleAd", handle, x, y, width, height);
        ads().place(handle, x, y, width, height);
        ads().setVisible(handle, true);
    }

    /** Preloads the rewarded video. */
    public static void startInterstitialVideo(boolean flag) {
        Journal.record("startInterstitialVideo", flag);
        Services.get().videoPreloaded = true;
    }

    /** Whether a video can be shown (setting "video.ready", default true). */
    public static boolean isReadyInterstitialVideo() {
        Journal.record("isReadyInterstitialVideo");
        return Host.boolSetting("video.ready", true);
    }

    public static void showInterstitialVideo(int placement) {
        Journal.record("showInterstitialVideo", placement);
        Host.videoPlayer().play(placement, Answers::showMovieCallback);
    }

    public static void setRakutenSDK() {
        Journal.record("setRakutenSDK");
    }

    public static void callRakutenMission(int mission) {
        Journal.record("callRakutenMission", mission);
        DesktopLog.line("reward mission " + mission);
    }

    public static void toRakutenRewardCenter() {
        Journal.record("toRakutenRewardCenter");
        DesktopLog.line("reward centre");
    }

    /** Whether the reward programme is connected (setting "reward.connecting", default false). */
    public static boolean rakutenConnecting() {
        Journal.record("rakutenConnecting");
        return Host.boolSetting("reward.connecting", false);
    }
}
