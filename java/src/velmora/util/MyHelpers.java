// Alerts, review prompts, support mail, status bar, versions and the preference mirror.
package velmora.util;

import java.net.URLEncoder;
import java.nio.charset.StandardCharsets;
import velmora.desktop.Alert;
import velmora.desktop.Answers;
import velmora.desktop.DesktopLog;
import velmora.desktop.Host;
import velmora.desktop.Journal;
import velmora.desktop.MainThread;
import velmora.desktop.Services;
import velmora.desktop.UrlOpener;

/**
 * Called by the native library on the frame-loop thread. Dialogs go to the host's
 * {@link velmora.desktop.AlertAnswerer}; its answer reaches the game on the next frame at the
 * earliest. {@link #getAppVersionVoid} answers before it returns.
 */
public final class MyHelpers {
    private MyHelpers() {}

    /** The platform API level (setting "os.apiLevel", default 30). */
    public static int getOSVersion() {
        Journal.record("getOSVersion");
        return Host.intSetting("os.apiLevel", 30);
    }

    /** Answers the application version through stringCallback before returning (setting "app.version"). */
    public static void getAppVersionVoid() {
        Journal.record("getAppVersionVoid");
        Answers.stringCallback(1, Host.setting("app.version", "1.0.0"));
    }

    /** Status-bar height in pixels (setting "statusbar.height", default 0: the desktop has none). */
    public static int getStatusbarHeight() {
        Journal.record("getStatusbarHeight");
        return Host.intSetting("statusbar.height", 0);
    }

    public static void setStatusbarVisible(boolean visible) {
        Journal.record("setStatusbarVisible", visible);
        Services.get().statusbarVisible = visible;
    }

    /** A dialog; an empty positive label means a single (negative) button. Answers showAlertCallback. */
    public static void showAlert(String title, String message, String positive, String negative) {
        Journal.record("showAlert", title, message, positive, negative);
        Alert alert = new Alert(Alert.Kind.ALERT, title, message, positive, negative);
        Host.alertAnswerer().ask(alert, button -> MainThread.post(() -> Answers.showAlertCallback(button)));
    }

    /** The review prompt; answers showReviewCallback. */
    public static void showReviewAlert(String message) {
        Journal.record("showReviewAlert", message);
        Alert alert = new Alert(Alert.Kind.REVIEW, null, message, "", "");
        Host.alertAnswerer().ask(alert, button -> MainThread.post(() -> Answers.showReviewCallback(button)));
    }

    /** The store page of the app; store links do not open on the desktop and are logged. */
    public static void showSupportReviewAlert(String storeUrl) {
        Journal.record("showSupportReviewAlert", storeUrl);
        DesktopLog.line("store page " + storeUrl);
    }

    /** Opens a mail to the support address (setting "support.mail"); logged only when it is not set. */
    public static void openSupportMail() {
        Journal.record("openSupportMail");
        String address = Host.setting("support.mail", "");
        if (address.isEmpty()) {
            DesktopLog.line("support mail: no address configured");
            return;
        }
        String version = Host.setting("app.version", "1.0.0");
        UrlOpener.open("mailto:" + address + "?subject="
                + URLEncoder.encode("Support (version " + version + ")", StandardCharsets.UTF_8).replace("+", "%20"));
    }

    /** Mirrors a text preference into "preferences.properties". */
    public static void savePreference(String key, String value) {
        Journal.record("savePreference", key, value);
        if (!Services.get().preferences.set(key, value)) {
            DesktopLog.line("preference not saved: " + key);
        }
    }

    /** Mirrors a flag preference into "preferences.properties" as "true" or "false". */
    public static void savePreference(String key, boolean value) {
        Journal.record("savePreference", key, value);
        if (!Services.get().preferences.set(key, Boolean.toString(value))) {
            DesktopLog.line("preference not saved: " + key);
        }
    }
}
