// The native library's entry points, as the component calls them.
package velmora.desktop;

/**
 * The entry points that the native library exports for the Java side. Flags and buttons are 32-bit
 * values where nonzero means yes. Every method must be called on the frame-loop thread (post
 * through {@link MainThread} from anywhere else). The default implementation is
 * {@link JniAnswers}; tests install recording ones.
 */
public interface NativeAnswers {
    void imagePickerCallback(int flag, String path);

    void openedURL(String url);

    boolean isExistScene();

    void sendActiveController();

    void setUrlPlayStart(int flag);

    void showAlertCallback(int button);

    void showReviewCallback(int button);

    void afterSignIn(int flag, String email);

    boolean shouldOverrideUrlLoadingNative(int viewId, String url);

    void webViewLoadEndNative(int viewId, int flag);

    void afterBackup(int flag);

    void afterRestore(int flag, String document);

    void stringCallback(int flag, String text);

    void showMovieCallback(int flag);
}
