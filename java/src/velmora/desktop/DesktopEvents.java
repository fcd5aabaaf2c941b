// Events that reach the game from outside on a phone, raised by the desktop host or by tests.
package velmora.desktop;

/**
 * The phone's OS delivers these to the Java side on its own (a link that launched the app, a game
 * controller, the player's taps inside a web view); on the desktop the host or a test raises them.
 * Each is delivered to the game on the frame-loop thread through {@link MainThread}.
 */
public final class DesktopEvents {
    /** Frames a link waits for the first scene before it is dropped (about ten seconds). */
    static final int SCENE_WAIT_FRAMES = 600;

    private DesktopEvents() {}

    /**
     * A link was opened with the app. When the game has no running scene yet the app is being
     * started by the link: the play-start flag is raised, and the link is handed over on the first
     * frame that has a scene. With a scene it is handed over at once (next frame).
     */
    public static void openedURL(String url) {
        Journal.record("DesktopEvents.openedURL", url);
        MainThread.post(new Runnable() {
            private int framesWaited = 0;

            @Override
            public void run() {
                if (!Answers.isExistScene()) {
                    if (framesWaited == 0) {
                        Answers.setUrlPlayStart(1);
                    }
                    if (++framesWaited < SCENE_WAIT_FRAMES) {
                        MainThread.post(this);
                    } else {
                        DesktopLog.line("no scene came up, link dropped: " + url);
                    }
                    return;
                }
                Answers.openedURL(url);
            }
        });
    }

    /** A game controller became active. */
    public static void controllerActive() {
        Journal.record("DesktopEvents.controllerActive");
        MainThread.post(Answers::sendActiveController);
    }

    /**
     * The player follows {@code url} inside web view {@code viewId}. On the next frame the game is
     * asked whether it takes the link itself; when it does not, the view loads it and reports the
     * load end. False for an unknown view.
     */
    public static boolean navigateWebView(int viewId, String url) {
        Journal.record("DesktopEvents.navigateWebView", viewId, url);
        NativeViews views = Services.get().webViews;
        if (views.get(viewId) == null) {
            return false;
        }
        MainThread.post(() -> {
            NativeViews.View view = views.get(viewId);
            if (view == null || Answers.shouldOverrideUrlLoadingNative(viewId, url)) {
                return;
            }
            view.content = url;
            reportLoaded(viewId);
        });
        return true;
    }

    /** Reports web view {@code viewId}'s page loaded, unless the view was removed meanwhile. */
    public static void reportLoaded(int viewId) {
        if (Services.get().webViews.get(viewId) != null) {
            Answers.webViewLoadEndNative(viewId, 1);
        }
    }
}
