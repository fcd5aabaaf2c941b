// The game's own usage events, gathered and written out on save.
package velmora.desktop;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.StandardOpenOption;
import java.util.ArrayList;
import java.util.List;

/**
 * Events wait in memory until {@link #save}, which appends them, one per line, to
 * "usage-events.log" in the writable directory. Events that could not be written stay pending
 * for the next save.
 */
public final class UsageEvents {
    static final String FILE = "usage-events.log";

    private final List<String> pending = new ArrayList<>();

    public synchronized void add(String event) {
        pending.add(event);
    }

    public synchronized List<String> pending() {
        return new ArrayList<>(pending);
    }

    /** Appends the pending events to the log file; false (events kept) when it cannot be written. */
    public synchronized boolean save() {
        Path writable = Host.writableDir();
        if (writable == null) {
            return false;
        }
        if (pending.isEmpty()) {
            return true;
        }
        StringBuilder text = new StringBuilder();
        for (String event : pending) {
            text.append(event).append('\n');
        }
        try {
            Files.writeString(writable.resolve(FILE), text, StandardCharsets.UTF_8,
                    StandardOpenOption.CREATE, StandardOpenOption.APPEND);
        } catch (IOException | RuntimeException e) {
            DesktopLog.line("cannot save usage events: " + e);
            return false;
        }
        pending.clear();
        return true;
    }
}
