// Registry of the native views (ads, web views) the game created, by handle.
package velmora.desktop;

import java.util.Map;
import java.util.TreeMap;

/**
 * Views live here from creation to removal. Handles start at 1 and are never reused within a run,
 * so a stale handle cannot reach a newer view; 0 is never handed out (it means "no view").
 */
public final class NativeViews {
    /** One view: what it is and where it is, in native view pixels. */
    public static final class View {
        public final String kind;
        public String content;
        public int x;
        public int y;
        public int width;
        public int height;
        public boolean visible = true;

        View(String kind, String content, int x, int y, int width, int height) {
            this.kind = kind;
            this.content = content;
            place(x, y, width, height);
        }

        void place(int newX, int newY, int newWidth, int newHeight) {
            x = newX;
            y = newY;
            width = newWidth;
            height = newHeight;
        }

        @Override
        public String toString() {
            return kind + "[" + content + "] " + x + "," + y + " " + width + "x" + height
                    + (visible ? "" : " hidden");
        }
    }

    private final Map<Integer, View> views = new TreeMap<>();
    private int lastHandle = 0;

    /** Creates a view and answers its handle (never 0). */
    public synchronized int create(String kind, String content, int x, int y, int width, int height) {
        lastHandle = lastHandle == Integer.MAX_VALUE ? 1 : lastHandle + 1;
        views.put(lastHandle, new View(kind, content, x, y, width, height));
        return lastHandle;
    }

    /** The view of {@code handle}, or null. */
    public synchronized View get(int handle) {
        return views.get(handle);
    }

    /** Moves a view; false for an unknown handle. */
    public synchronized boolean place(int handle, int x, int y, int width, int height) {
        View view = views.get(handle);
        if (view == null) {
            return false;
        }
        view.place(x, y, width, height);
        return true;
    }

    /** Shows or hides a view; false for an unknown handle. */
    public synchronized boolean setVisible(int handle, boolean visible) {
        View view = views.get(handle);
        if (view == null) {
            return false;
        }
        view.visible = visible;
        return true;
    }

    /** Removes a view; false for an unknown handle. */
    public synchronized boolean remove(int handle) {
        return views.remove(handle) != null;
    }

    public synchronized int count() {
        return views.size();
    }
}
