// A properties file kept in memory and written through on every change.
package velmora.desktop;

import java.io.ByteArrayOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Properties;

/**
 * Key-value pairs persisted as a Java properties file. With no file (the component was not
 * configured) the values live in memory only. A file that cannot be read starts empty, with a log
 * line, and is replaced at the next change.
 */
public final class PropertiesFile {
    private final Path file;
    private final Properties values = new Properties();

    /** Opens {@code file} (null = memory only), reading what it already holds. */
    PropertiesFile(Path file) {
        this.file = file;
        if (file != null && Files.isRegularFile(file)) {
            try (InputStream in = Files.newInputStream(file)) {
                values.load(in);
            } catch (IOException | IllegalArgumentException e) {
                DesktopLog.line("cannot read " + file + ", starting empty: " + e);
                values.clear();
            }
        }
    }

    /** The value of {@code key}, or null. */
    public synchronized String get(String key) {
        return values.getProperty(key);
    }

    /** Every key held, in no particular order. */
    public synchronized java.util.Set<String> keys() {
        return values.stringPropertyNames();
    }

    /** Sets {@code key} and writes the file; false when the file could not be written. */
    public synchronized boolean set(String key, String value) {
        if (key == null || value == null) {
            return false;
        }
        values.setProperty(key, value);
        return save();
    }

    private boolean save() {
        if (file == null) {
            return true;
        }
        ByteArrayOutputStream bytes = new ByteArrayOutputStream();
        try {
            values.store(bytes, null);
        } catch (IOException e) {
            return false;
        }
        return AtomicFiles.write(file, bytes.toByteArray());
    }
}
