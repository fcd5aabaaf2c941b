// One dialog the game asked the component to show.
package velmora.desktop;

/**
 * A dialog request. {@code positive} is empty for a single-button alert (only the negative button
 * shows); a review prompt carries its message only.
 */
public record Alert(Kind kind, String title, String message, String positive, String negative) {
    /** Which native entry point receives the answer. */
    public enum Kind {
        /** Answered through showAlertCallback. */
        ALERT,
        /** Answered through showReviewCallback. */
        REVIEW
    }

    /** Whether the dialog offers a positive button. */
    public boolean hasPositive() {
        return positive != null && !positive.isEmpty();
    }
}
