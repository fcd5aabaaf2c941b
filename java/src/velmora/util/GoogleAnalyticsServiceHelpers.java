// Screen names and events for the analytics service.
package velmora.util;

import velmora.desktop.DesktopLog;
import velmora.desktop.Journal;

/** The desktop sends nothing out: screens and events are logged. */
public final class GoogleAnalyticsServiceHelpers {
    private GoogleAnalyticsServiceHelpers() {}

    public static void sendScreenName(String name) {
        Journal.record("sendScreenName", name);
        DesktopLog.line("analytics screen " + name);
    }

    public static void sendEvent(String category, String action, String label) {
        Journal.record("sendEvent", category, action, label);
        DesktopLog.line("analytics event " + category + " / " + action + " / " + label);
    }
}
