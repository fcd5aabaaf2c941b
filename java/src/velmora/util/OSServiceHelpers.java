// OS services the native bridge calls, and the native entry points that carry their answers back.
package velmora.util;

import velmora.desktop.Answers;
import velmora.desktop.DesktopEvents;
import velmora.desktop.DesktopLog;
import velmora.desktop.Host;
import velmora.desktop.ImagePicker;
import velmora.desktop.Journal;
import velmora.desktop.MainThread;
import velmora.desktop.NativeViews;
import velmora.desktop.Services;
import velmora.desktop.UrlOpener;

/**
 * Web views, links, leaderboards, achievements, local notifications, sign-in, cloud backup and
 * restore, device facts, the picture picker, the store's key test and the game log.
 *
 * Every method is called by the native library on the frame-loop thread. Answers that a phone
 * would deliver later arrive through {@link MainThread} at the next frame at the earliest;
 * {@link #getSimCountry} and {@link #myUserDefault2json} answer before they return.
 */
public final class OSServiceHelpers {
    private OSServiceHelpers() {}

    // ---- Native entry points (implemented by the game library; call on the frame thread only).

    public static native void imagePickerCallback(int flag, String path);

    public static native void openedURL(String url);

    public static native boolean isExistScene();

    public static native void sendActiveController();

    public static native void setUrlPlayStart(int flag);

    public static native void showAlertCallback(int button);

    public static native void showReviewCallback(int button);

    public static native void afterSignIn(int flag, String email);

    public static native boolean shouldOverrideUrlLoadingNative(int viewId, String url);

    public static native void webViewLoadEndNative(int viewId, int flag);

    public static native void afterBackup(int flag);

    public static native void afterRestore(int flag, String document);

    public static native void stringCallback(int flag, String text);

    // ---- Device facts.

    /** The platform API level (setting "os.apiLevel", default 30). */
    public static int getAndroidOSVersion() {
        Journal.record("getAndroidOSVersion");
        return Host.intSetting("os.apiLevel", 30);
    }

    /** Answers the SIM country through stringCallback before returning (setting "sim.country"). */
    public static void getSimCountry() {
        Journal.record("getSimCountry");
        String fallback = java.util.Locale.getDefault().getCountry().toLowerCase(java.util.Locale.ROOT);
        Answers.stringCallback(1, Host.setting("sim.country", fallback));
    }

    public static void onStartedApp() {
        Journal.record("onStartedApp");
    }

    /** The game's log lines go to standard error. */
    public static void log(String text) {
        Journal.record("log", text);
        System.err.println("[velmora] " + text);
    }

    // ---- Links and web views.

    public static boolean openURL(String url) {
        Journal.record("openURL", url);
        return UrlOpener.open(url);
    }

    /**
     * The desktop has no embedded browser: the view is kept as a record and reports its page loaded
     * on the next frame. {@link DesktopEvents#navigateWebView} stands for the player following a
     * link in it.
     */
    public static int createWebView(String url, int x, int y, int width, int height, boolean option,
            boolean hasCallback) {
        Journal.record("createWebView", url, x, y, width, height, option, hasCallback);
        NativeViews views = Services.get().webViews;
        int id = views.create("webview", url, x, y, width, height);
        MainThread.post(() -> DesktopEvents.reportLoaded(id));
        return id;
    }

    public static void setWebViewLoadEnd(int viewId) {
        Journal.record("setWebViewLoadEnd", viewId);
    }

    public static void removeFromSuperview(int viewId) {
        Journal.record("removeFromSuperview", viewId);
        Services.get().webViews.remove(viewId);
    }

    public static void setWebViewUserAgent(String agent) {
        Journal.record("setWebViewUserAgent", agent);
        Services.get().webViewUserAgent = agent == null ? "" : agent;
    }

    // ---- Leaderboards and achievements.

    public static void startLeaderBoardActivity(String board, String extra) {
        Journal.record("startLeaderBoardActivity", board, extra);
        DesktopLog.line("leaderboard " + board + " " + extra);
    }

    public static void startLeaderBoardActivityAndRegisterScore(String board, String score) {
        Journal.record("startLeaderBoardActivityAndRegisterScore", board, score);
        DesktopLog.line("leaderboard " + board + " with score " + score);
    }

    public static void postToGoogleLeaderBoard(String boardId, long score) {
        Journal.record("postToGoogleLeaderBoard", boardId, score);
        if (boardId != null) {
            Services.get().playGames.postScore(boardId, score);
        }
    }

    public static void showGoogleLeaderBoard(String boardId) {
        Journal.record("showGoogleLeaderBoard", boardId);
        DesktopLog.line("leaderboards " + boardId);
    }

    public static void showGoogleAchivement() {
        Journal.record("showGoogleAchivement");
        DesktopLog.line("achievements");
    }

    public static void unlockAchievementItem(String achievementId) {
        Journal.record("unlockAchievementItem", achievementId);
        if (achievementId != null) {
            Services.get().playGames.unlock(achievementId);
        }
    }

    // ---- Local notifications.

    public static void sendLocalNotification(float seconds, int id, String message) {
        Journal.record("sendLocalNotification", seconds, id, message);
        Services.get().notifications.schedule(seconds, id, message);
    }

    public static void cancelAllLocalNotification(int firstId, int lastId) {
        Journal.record("cancelAllLocalNotification", firstId, lastId);
        Services.get().notifications.cancel(firstId, lastId);
    }

    // ---- Picture picker and ranking picture.

    /** Answers through imagePickerCallback on the next frame: (1, saved path) or (0, ""). */
    public static void imagePicker(int width, int height) {
        Journal.record("imagePicker", width, height);
        String path = ImagePicker.pick(width, height);
        MainThread.post(() -> Answers.imagePickerCallback(path != null ? 1 : 0, path != null ? path : ""));
    }

    public static void uploadRankingImageFile(String path, String name) {
        Journal.record("uploadRankingImageFile", path, name);
        DesktopLog.line("ranking picture " + path + " as " + name);
    }

    // ---- Sign-in, backup and the store.

    /** Answers through afterSignIn on the next frame with the account's address (setting "google.account"). */
    public static void signInGoogle() {
        Journal.record("signInGoogle");
        String email = Services.get().cloud.signIn();
        MainThread.post(() -> Answers.afterSignIn(email.isEmpty() ? 0 : 1, email));
    }

    public static void signOutGoogle() {
        Journal.record("signOutGoogle");
        Services.get().cloud.signOut();
    }

    /**
     * Answers through stringCallback before returning: the backup document, or "NG". The answer is
     * not deferred because the string slot it fills is shared with the SIM-country and version
     * queries, which answer at once and would otherwise take a deferred document's place.
     */
    public static void myUserDefault2json(String prefixes) {
        Journal.record("myUserDefault2json", prefixes);
        String document = prefixes == null ? null : Host.store().dumpJson(prefixes);
        if (document == null || document.isEmpty()) {
            Answers.stringCallback(0, "NG");
        } else {
            Answers.stringCallback(1, document);
        }
    }

    /** Stores the backup in the signed-in account's folder; answers through afterBackup next frame. */
    public static void backupGoogle(String coverPath, String document) {
        Journal.record("backupGoogle", coverPath, document);
        boolean ok = Services.get().cloud.backup(coverPath, document);
        MainThread.post(() -> Answers.afterBackup(ok ? 1 : 0));
    }

    /** Reads the backup of the signed-in account; answers through afterRestore next frame. */
    public static void restoreGoogle() {
        Journal.record("restoreGoogle");
        String document = Services.get().cloud.restore();
        MainThread.post(() -> Answers.afterRestore(document != null ? 1 : 0, document != null ? document : ""));
    }

    public static boolean isExistKeyMyUserDefault(String key) {
        Journal.record("isExistKeyMyUserDefault", key);
        return key != null && Host.store().hasKey(key);
    }
}
