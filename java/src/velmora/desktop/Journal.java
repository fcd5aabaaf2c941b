// In-memory record of every call that reached the Java side, and of every answer sent back.
package velmora.desktop;

import java.util.ArrayDeque;
import java.util.Deque;

/**
 * Journal of calls, readable by tests on either side of the bridge.
 *
 * An incoming call is kept as {@code method(args...)}; an answer delivered to the native side as
 * {@code => entryPoint(args...)}. Strings are written in double quotes with backslash escapes,
 * null as {@code null}, numbers and booleans as Java prints them, so an empty string and a null
 * string stay distinguishable. The journal keeps the newest {@link #CAPACITY} entries so a long
 * session cannot grow it without bound. Safe to use from any thread.
 */
public final class Journal {
    /** Entries kept; older ones are dropped first. */
    public static final int CAPACITY = 10000;

    private static final Deque<String> entries = new ArrayDeque<>();

    private Journal() {}

    /** Records a call to {@code method} with its arguments. */
    public static void record(String method, Object... args) {
        add(format(method, args));
    }

    /** Records an answer sent to the native entry point {@code entryPoint}. */
    public static void recordAnswer(String entryPoint, Object... args) {
        add("=> " + format(entryPoint, args));
    }

    /** Every entry, oldest first. */
    public static synchronized String[] entries() {
        return entries.toArray(new String[0]);
    }

    /** Every entry, oldest first, one per line (a single string is the easiest to read over JNI). */
    public static synchronized String dump() {
        return String.join("\n", entries);
    }

    /** Number of entries held. */
    public static synchronized int count() {
        return entries.size();
    }

    /** Whether an entry equal to {@code entry} is held. */
    public static synchronized boolean contains(String entry) {
        return entries.contains(entry);
    }

    /** Forgets every entry. */
    public static synchronized void clear() {
        entries.clear();
    }

    private static synchronized void add(String entry) {
        if (entries.size() >= CAPACITY) {
            entries.removeFirst();
        }
        entries.addLast(entry);
    }

    /** Formats one entry: {@code name(arg, arg, ...)}. */
    static String format(String name, Object... args) {
        StringBuilder out = new StringBuilder(name).append('(');
        for (int i = 0; i < args.length; i++) {
            if (i > 0) {
                out.append(", ");
            }
            out.append(literal(args[i]));
        }
        return out.append(')').toString();
    }

    private static String literal(Object value) {
        if (value == null) {
            return "null";
        }
        if (!(value instanceof String)) {
            return String.valueOf(value);
        }
        String text = (String) value;
        StringBuilder out = new StringBuilder(text.length() + 2).append('"');
        for (int i = 0; i < text.length(); i++) {
            char c = text.charAt(i);
            switch (c) {
                case '"': out.append("\\\""); break;
                case '\\': out.append("\\\\"); break;
                case '\n': out.append("\\n"); break;
                case '\r': out.append("\\r"); break;
                case '\t': out.append("\\t"); break;
                default: out.append(c);
            }
        }
        return out.append('"').toString();
    }
}
