// Mail composer and social posting.
package velmora.util;

import java.net.URLEncoder;
import java.nio.charset.StandardCharsets;
import velmora.desktop.Answers;
import velmora.desktop.DesktopLog;
import velmora.desktop.Host;
import velmora.desktop.Journal;
import velmora.desktop.MainThread;
import velmora.desktop.UrlOpener;

/**
 * Called by the native library on the frame-loop thread. The desktop has no social accounts: a
 * post is logged with its text and answered through showAlertCallback on the next frame (1 =
 * posted; setting "sns.posted" = false makes posts fail). A mail opens the desktop's mail program
 * through a mailto link.
 */
public final class SNSHelpers {
    /** Kinds passed by the game. */
    public static final int TWITTER = 1;
    public static final int FACEBOOK = 2;
    public static final int LINE = 3;

    private SNSHelpers() {}

    public static void postMail(String subject, String body, String url) {
        Journal.record("postMail", subject, body, url);
        DesktopLog.line("mail [" + subject + "] " + body + " " + url);
        String text = (body == null ? "" : body) + (url == null || url.isEmpty() ? "" : "\n" + url);
        UrlOpener.open("mailto:?subject=" + encode(subject) + "&body=" + encode(text));
    }

    public static void postSNS(int kind, String text, String url, String imagePath) {
        Journal.record("postSNS", kind, text, url, imagePath);
        DesktopLog.line("post to " + serviceName(kind) + ": " + text + " " + url + " " + imagePath);
        boolean posted = kind >= TWITTER && kind <= LINE && Host.boolSetting("sns.posted", true);
        MainThread.post(() -> Answers.showAlertCallback(posted ? 1 : 0));
    }

    private static String serviceName(int kind) {
        switch (kind) {
            case TWITTER: return "Twitter";
            case FACEBOOK: return "Facebook";
            case LINE: return "LINE";
            default: return "unknown service " + kind;
        }
    }

    private static String encode(String text) {
        return URLEncoder.encode(text == null ? "" : text, StandardCharsets.UTF_8).replace("+", "%20");
    }
}
