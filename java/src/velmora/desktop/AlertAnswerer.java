// Pluggable answerer of the game's dialogs.
package velmora.desktop;

import java.util.function.IntConsumer;

/**
 * Decides how a dialog is answered. {@link #ask} is called on the frame-loop thread and must not
 * block; the answerer calls {@code reply} once, from any thread and at any later time, with 1 for
 * the positive button and 0 for the negative one (or never, for a dialog left open). The reply is
 * delivered to the game on the next frame.
 */
public interface AlertAnswerer {
    void ask(Alert alert, IntConsumer reply);
}
