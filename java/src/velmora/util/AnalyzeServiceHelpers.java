// The game's own usage events.
package velmora.util;

import velmora.desktop.Journal;
import velmora.desktop.Services;

/** Events are gathered in memory and appended to "usage-events.log" in the writable directory on save. */
public final class AnalyzeServiceHelpers {
    private AnalyzeServiceHelpers() {}

    public static void addEventPlayGame(int game, int stage, int value) {
        Journal.record("addEventPlayGame", game, stage, value);
        Services.get().usageEvents.add("play game=" + game + " stage=" + stage + " value=" + value);
    }

    public static void save() {
        Journal.record("save");
        Services.get().usageEvents.save();
    }

    public static void activeEventIf0() {
        Journal.record("activeEventIf0");
        Services.get().usageEvents.add("active");
    }

    public static void addEventAppForeground() {
        Journal.record("addEventAppForeground");
        Services.get().usageEvents.add("foreground");
    }

    public static void addEventViewChange(String view) {
        Journal.record("addEventViewChange", view);
        Services.get().usageEvents.add("view " + view);
    }

    public static void addEventButton(String view, String button) {
        Journal.record("addEventButton", view, button);
        Services.get().usageEvents.add("button " + view + " " + button);
    }
}
