// Answers delivered to the native library through its exported entry points.
package velmora.desktop;

import velmora.util.AdServiceHelpers;
import velmora.util.OSServiceHelpers;

/**
 * Calls the {@code native} entry points declared on {@link OSServiceHelpers} and
 * {@link AdServiceHelpers}. When the library is not loaded (a JVM without the game) the call is
 * dropped with a log line and a neutral result, so the component never throws into its caller.
 */
final class JniAnswers implements NativeAnswers {
    private static void missing(String name, LinkageError e) {
        DesktopLog.line("native entry point " + name + " unavailable: " + e.getMessage());
    }

    @Override
    public void imagePickerCallback(int flag, String path) {
        try {
            OSServiceHelpers.imagePickerCallback(flag, path);
        } catch (UnsatisfiedLinkError e) {
            missing("imagePickerCallback", e);
        }
    }

    @Override
    public void openedURL(String url) {
        try {
            OSServiceHelpers.openedURL(url);
        } catch (UnsatisfiedLinkError e) {
            missing("openedURL", e);
        }
    }

    @Override
    public boolean isExistScene() {
        try {
            return OSServiceHelpers.isExistScene();
        } catch (UnsatisfiedLinkError e) {
            missing("isExistScene", e);
            return false;
        }
    }

    @Override
    public void sendActiveController() {
        try {
            OSServiceHelpers.sendActiveController();
        } catch (UnsatisfiedLinkError e) {
            missing("sendActiveController", e);
        }
    }

    @Override
    public void setUrlPlayStart(int flag) {
        try {
            OSServiceHelpers.setUrlPlayStart(flag);
        } catch (UnsatisfiedLinkError e) {
            missing("setUrlPlayStart", e);
        }
    }

    @Override
    public void showAlertCallback(int button) {
        try {
            OSServiceHelpers.showAlertCallback(button);
        } catch (UnsatisfiedLinkError e) {
            missing("showAlertCallback", e);
        }
    }

    @Override
    public void showReviewCallback(int button) {
        try {
            OSServiceHelpers.showReviewCallback(button);
        } catch (UnsatisfiedLinkError e) {
            missing("showReviewCallback", e);
        }
    }

    @Override
    public void afterSignIn(int flag, String email) {
        try {
            OSServiceHelpers.afterSignIn(flag, email);
        } catch (UnsatisfiedLinkError e) {
            missing("afterSignIn", e);
        }
    }

    @Override
    public boolean shouldOverrideUrlLoadingNative(int viewId, String url) {
        try {
            return OSServiceHelpers.shouldOverrideUrlLoadingNative(viewId, url);
        } catch (UnsatisfiedLinkError e) {
            missing("shouldOverrideUrlLoadingNative", e);
            return false;
        }
    }

    @Override
    public void webViewLoadEndNative(int viewId, int flag) {
        try {
            OSServiceHelpers.webViewLoadEndNative(viewId, flag);
        } catch (UnsatisfiedLinkError e) {
            missing("webViewLoadEndNative", e);
        }
    }

    @Override
    public void afterBackup(int flag) {
        try {
            OSServiceHelpers.afterBackup(flag);
        } catch (UnsatisfiedLinkError e) {
            missing("afterBackup", e);
        }
    }

    @Override
    public void afterRestore(int flag, String document) {
        try {
            OSServiceHelpers.afterRestore(flag, document);
        } catch (UnsatisfiedLinkError e) {
            missing("afterRestore", e);
        }
    }

    @Override
    public void stringCallback(int flag, String text) {
        try {
            OSServiceHelpers.stringCallback(flag, text);
        } catch (UnsatisfiedLinkError e) {
            missing("stringCallback", e);
        }
    }

    @Override
    public void showMovieCallback(int flag) {
        try {
            AdServiceHelpers.showMovieCallback(flag);
        } catch (UnsatisfiedLinkError e) {
            missing("showMovieCallback", e);
        }
    }
}
