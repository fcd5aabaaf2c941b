// Whole-file writes that either replace a file completely or leave it as it was.
package velmora.desktop;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.StandardCopyOption;

/** Writes go to a temporary file beside the target and are then moved over it in one step. */
final class AtomicFiles {
    private AtomicFiles() {}

    /** Replaces {@code target} with {@code bytes}; false (target untouched) on failure. */
    static boolean write(Path target, byte[] bytes) {
        Path temp = null;
        try {
            Files.createDirectories(target.getParent());
            temp = Files.createTempFile(target.getParent(), target.getFileName().toString(), ".tmp");
            Files.write(temp, bytes);
            Files.move(temp, target, StandardCopyOption.REPLACE_EXISTING, StandardCopyOption.ATOMIC_MOVE);
            return true;
        } catch (IOException | RuntimeException e) {
            DesktopLog.line("cannot write " + target + ": " + e);
            if (temp != null) {
                try {
                    Files.deleteIfExists(temp);
                } catch (IOException ignored) {
                    // the temporary file is only litter now
                }
            }
            return false;
        }
    }
}
