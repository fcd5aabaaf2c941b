// Dialogs and rewarded videos handed to the desktop host, which shows them in its window.
package velmora.desktop;

import java.util.ArrayDeque;
import java.util.HashMap;
import java.util.Map;
import java.util.function.IntConsumer;

/**
 * The desktop host's alert answerer and video player. Requests wait in a queue that the host reads
 * once per frame ({@link #next}); the host shows each one (a native dialog, a video countdown) and
 * gives the player's answer back through {@link #answer}, which reaches the game on the next frame.
 * All methods are called on the frame-loop thread.
 */
public final class HostPrompts implements AlertAnswerer, VideoPlayer {
    private record Request(int id, String kind, String title, String message, String positive, String negative) {}

    private static final HostPrompts INSTANCE = new HostPrompts();
    private static final ArrayDeque<Request> queue = new ArrayDeque<>();
    private static final Map<Integer, IntConsumer> waiting = new HashMap<>();
    private static int nextId = 1;

    private HostPrompts() {}

    /** Makes the host answer alerts, review prompts and videos from now on. */
    public static void install() {
        Host.setAlertAnswerer(INSTANCE);
        Host.setVideoPlayer(INSTANCE);
    }

    /** Back to the automatic answerer and the frame-delay player; requests still waiting are dropped. */
    public static void uninstall() {
        Host.setAlertAnswerer(null);
        Host.setVideoPlayer(null);
        synchronized (HostPrompts.class) {
            queue.clear();
            waiting.clear();
        }
    }

    @Override
    public void ask(Alert alert, IntConsumer reply) {
        String kind = alert.kind() == Alert.Kind.REVIEW ? "review" : "alert";
        enqueue(kind, alert.title(), alert.message(), alert.positive(), alert.negative(), reply);
    }

    @Override
    public void play(int placement, IntConsumer finished) {
        // The answer comes from answer(), outside a drain: post it so it arrives inside one.
        String watched = Host.boolSetting("video.watched", true) ? "1" : "0";
        enqueue("video", "", "", watched, "", flag -> MainThread.post(() -> finished.accept(flag)));
    }

    private static synchronized void enqueue(String kind, String title, String message, String positive,
                                             String negative, IntConsumer reply) {
        int id = nextId++;
        queue.add(new Request(id, kind, title, message, positive, negative));
        waiting.put(id, reply);
    }

    /**
     * The oldest request not yet shown, as {id, kind ("alert", "review" or "video"), title, message,
     * positive button, negative button}; null when none waits. For a video the positive field is the
     * answer it should end with ("1" watched, "0" not; setting "video.watched"). Missing texts are
     * empty strings.
     */
    public static synchronized String[] next() {
        Request r = queue.poll();
        if (r == null) {
            return null;
        }
        return new String[] {Integer.toString(r.id()), r.kind(), text(r.title()), text(r.message()),
                             text(r.positive()), text(r.negative())};
    }

    /**
     * The player's answer to request {@code id}: 1 for the positive button (a video watched), 0 for
     * the negative one. False when no request with that id waits (answered already, or unknown).
     */
    public static boolean answer(int id, int button) {
        IntConsumer reply;
        synchronized (HostPrompts.class) {
            reply = waiting.remove(id);
        }
        if (reply == null) {
            return false;
        }
        reply.accept(button);
        return true;
    }

    /** Requests given out by {@link #next} or still queued that have no answer yet. */
    public static synchronized int unanswered() {
        return waiting.size();
    }

    private static String text(String s) {
        return s == null ? "" : s;
    }
}
