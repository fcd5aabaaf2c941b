// The desktop component's own log lines.
package velmora.desktop;

/** Writes the component's diagnostic lines to standard error under one tag. */
public final class DesktopLog {
    private static volatile boolean quiet = false;

    private DesktopLog() {}

    /** Writes one line, unless logging was silenced. */
    public static void line(String text) {
        if (!quiet) {
            System.err.println("[velmora-java] " + text);
        }
    }

    /** Silences (true) or restores (false) the log; tests that provoke failures use it. */
    public static void setQuiet(boolean value) {
        quiet = value;
    }
}
