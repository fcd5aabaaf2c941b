// The game's key-value store, as the component reads it for key tests and backups.
package velmora.desktop;

/** Read access to the game's own key-value store. Called on the frame-loop thread. */
public interface GameStore {
    /** Whether the store holds {@code key}. */
    boolean hasKey(String key);

    /**
     * The backup document: one JSON object holding every store entry whose key starts with one of
     * the comma-separated {@code prefixes}, each as a JSON bool, number or string. Null on failure.
     */
    String dumpJson(String prefixes);
}
