// Native methods through which the component reads the game's key-value store.
package velmora.desktop;

/**
 * The game library implements these two methods (exported as
 * {@code Java_velmora_desktop_NativeStore_hasKey} and {@code Java_velmora_desktop_NativeStore_dumpJson},
 * or registered with RegisterNatives). Both are called on the frame-loop thread, from inside a call
 * the library itself made into Java, so they must not call back into Java.
 *
 * {@code hasKey(key)}: whether the store holds key. {@code dumpJson(prefixes)}: one JSON object of
 * every entry whose key starts with one of the comma-separated prefixes (bool, number or string
 * values), or null when the document cannot be built.
 */
public final class NativeStore {
    private NativeStore() {}

    public static native boolean hasKey(String key);

    public static native String dumpJson(String prefixes);

    /** The store as reached through the native methods; a library that lacks them answers neutrally. */
    static final class Bound implements GameStore {
        @Override
        public boolean hasKey(String key) {
            try {
                return NativeStore.hasKey(key);
            } catch (UnsatisfiedLinkError e) {
                DesktopLog.line("NativeStore.hasKey unavailable: " + e.getMessage());
                return false;
            }
        }

        @Override
        public String dumpJson(String prefixes) {
            try {
                return NativeStore.dumpJson(prefixes);
            } catch (UnsatisfiedLinkError e) {
                DesktopLog.line("NativeStore.dumpJson unavailable: " + e.getMessage());
                return null;
            }
        }
    }
}
