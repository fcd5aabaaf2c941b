// Queue that carries answers from any Java thread onto the engine's frame-loop thread.
package velmora.desktop;

import java.util.ArrayList;
import java.util.List;

/**
 * The frame-loop queue.
 *
 * Every call into the native library must happen on the engine's frame-loop thread. Java code
 * that has an answer (a dialog button, a finished backup, a watched video) posts it here from
 * whatever thread it is on; the native side calls {@link #drain()} once per frame from the frame
 * thread, which runs what is due. A task posted while a drain runs waits for the next frame, so
 * "post" always means "at the earliest on the next frame". Tasks may also wait a number of
 * frames ({@link #postAfterFrames}), which is how the desktop stands in for things that take
 * time on a phone without reading a clock.
 */
public final class MainThread {
    private static final class Task {
        int framesLeft;
        final Runnable body;

        Task(int framesLeft, Runnable body) {
            this.framesLeft = framesLeft;
            this.body = body;
        }
    }

    private static final List<Task> tasks = new ArrayList<>();

    private MainThread() {}

    /** Runs {@code task} on the frame thread at the next drain. Safe from any thread. */
    public static void post(Runnable task) {
        postAfterFrames(0, task);
    }

    /** Runs {@code task} on the frame thread after {@code frames} further drains (0 = next drain). */
    public static void postAfterFrames(int frames, Runnable task) {
        if (task == null) {
            return;
        }
        synchronized (tasks) {
            tasks.add(new Task(Math.max(0, frames), task));
        }
    }

    /**
     * Runs the tasks that are due, in the order they were posted. Called by the native side once per
     * frame from the frame-loop thread. A task that fails is logged and skipped; the failure does
     * not reach the caller. Returns the number of tasks run.
     */
    public static int drain() {
        List<Runnable> due = new ArrayList<>();
        synchronized (tasks) {
            for (int i = 0; i < tasks.size();) {
                Task task = tasks.get(i);
                if (task.framesLeft == 0) {
                    due.add(task.body);
                    tasks.remove(i);
                } else {
                    task.framesLeft--;
                    i++;
                }
            }
        }
        for (Runnable body : due) {
            try {
                body.run();
            } catch (RuntimeException | LinkageError e) {
                DesktopLog.line("frame task failed: " + e);
            }
        }
        return due.size();
    }

    /** Number of tasks waiting, due or not. */
    public static int pending() {
        synchronized (tasks) {
            return tasks.size();
        }
    }

    /** Drops every waiting task (tests start from an empty queue). */
    public static void clear() {
        synchronized (tasks) {
            tasks.clear();
        }
    }
}
