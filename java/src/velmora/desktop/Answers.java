// Journalled delivery of answers to the native side.
package velmora.desktop;

/**
 * Every answer the component sends to the native library goes through here: it is written to the
 * {@link Journal} as {@code => entryPoint(args)} and handed to {@link Host#answers()}. Call these
 * on the frame-loop thread only; from anywhere else wrap the call in {@link MainThread#post}.
 */
public final class Answers {
    private Answers() {}

    public static void imagePickerCallback(int flag, String path) {
        Journal.recordAnswer("imagePickerCallback", flag, path);
        Host.answers().imagePickerCallback(flag, path);
    }

    public static void openedURL(String url) {
        Journal.recordAnswer("openedURL", url);
        Host.answers().openedURL(url);
    }

    public static boolean isExistScene() {
        Journal.recordAnswer("isExistScene");
        return Host.answers().isExistScene();
    }

    public static void sendActiveController() {
        Journal.recordAnswer("sendActiveController");
        Host.answers().sendActiveController();
    }

    public static void setUrlPlayStart(int flag) {
        Journal.recordAnswer("setUrlPlayStart", flag);
        Host.answers().setUrlPlayStart(flag);
    }

    public static void showAlertCallback(int button) {
        Journal.recordAnswer("showAlertCallback", button);
        Host.answers().showAlertCallback(button);
    }

    public static void showReviewCallback(int button) {
        Journal.recordAnswer("showReviewCallback", button);
        Host.answers().showReviewCallback(button);
    }

    public static void afterSignIn(int flag, String email) {
        Journal.recordAnswer("afterSignIn", flag, email);
        Host.answers().afterSignIn(flag, email);
    }

    public static boolean shouldOverrideUrlLoadingNative(int viewId, String url) {
        Journal.recordAnswer("shouldOverrideUrlLoadingNative", viewId, url);
        return Host.answers().shouldOverrideUrlLoadingNative(viewId, url);
    }

    public static void webViewLoadEndNative(int viewId, int flag) {
        Journal.recordAnswer("webViewLoadEndNative", viewId, flag);
        Host.answers().webViewLoadEndNative(viewId, flag);
    }

    public static void afterBackup(int flag) {
        Journal.recordAnswer("afterBackup", flag);
        Host.answers().afterBackup(flag);
    }

    public static void afterRestore(int flag, String document) {
        Journal.recordAnswer("afterRestore", flag, document);
        Host.answers().afterRestore(flag, document);
    }

    public static void stringCallback(int flag, String text) {
        Journal.recordAnswer("stringCallback", flag, text);
        Host.answers().stringCallback(flag, text);
    }

    public static void showMovieCallback(int flag) {
        Journal.recordAnswer("showMovieCallback", flag);
        Host.answers().showMovieCallback(flag);
    }
}
