// Local notifications waiting to be shown.
package velmora.desktop;

import java.util.ArrayList;
import java.util.List;
import java.util.Map;
import java.util.TreeMap;

/**
 * The desktop keeps scheduled notifications in memory and logs them; nothing pops up. A new
 * notification replaces a pending one of the same id, as on a phone.
 */
public final class LocalNotifications {
    private final Map<Integer, String> pending = new TreeMap<>();

    public synchronized void schedule(float seconds, int id, String message) {
        pending.put(id, id + " after " + seconds + " s: " + message);
        DesktopLog.line("notification " + id + " in " + seconds + " s: " + message);
    }

    /** Cancels every pending id from {@code firstId} to {@code lastId}, both included. */
    public synchronized void cancel(int firstId, int lastId) {
        pending.keySet().removeIf(id -> id >= firstId && id <= lastId);
    }

    /** The pending notifications as "id after seconds s: message", by id. */
    public synchronized List<String> pending() {
        return new ArrayList<>(pending.values());
    }
}
