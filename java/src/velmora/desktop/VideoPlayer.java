// Pluggable player of the rewarded video.
package velmora.desktop;

import java.util.function.IntConsumer;

/**
 * Plays a rewarded video. {@link #play} is called on the frame-loop thread and must not block;
 * the player calls {@code finished} once, on the frame-loop thread (from a task run by
 * {@link MainThread#drain}), with 1 when the video was watched to the end and 0 otherwise.
 */
public interface VideoPlayer {
    void play(int placement, IntConsumer finished);
}
