// Configuration of the desktop component: the writable directory, the settings and the pluggable parts.
package velmora.desktop;

import java.io.IOException;
import java.io.StringReader;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.Properties;

/**
 * What the native side tells the component before the game starts, and the parts tests replace.
 *
 * The native side calls {@link #configure} once with the engine's writable directory and the
 * component's settings as Java properties text ({@code key=value} lines; the keys are listed in
 * docs/java-component.md). Until then every file-backed service keeps its data in memory only and
 * backups fail. Tests replace the native answers, the game store and the alert answerer with
 * their own implementations.
 */
public final class Host {
    private static volatile Path writableDir;
    private static volatile Properties settings = new Properties();
    private static volatile NativeAnswers answers = new JniAnswers();
    private static volatile GameStore store = new NativeStore.Bound();
    private static volatile AlertAnswerer alertAnswerer = new AutoAlertAnswerer();
    private static volatile VideoPlayer videoPlayer = new FrameDelayVideoPlayer();

    private Host() {}

    /**
     * Sets the writable directory (created when missing) and the settings, and resets the services
     * that read them. Returns false, keeping the previous configuration, when the directory cannot
     * be used or the settings text cannot be read.
     */
    public static boolean configure(String writableDirectory, String settingsText) {
        if (writableDirectory == null || writableDirectory.isEmpty()) {
            DesktopLog.line("configure: no writable directory");
            return false;
        }
        Properties parsed = new Properties();
        try {
            Path dir = Paths.get(writableDirectory).toAbsolutePath().normalize();
            Files.createDirectories(dir);
            if (settingsText != null) {
                parsed.load(new StringReader(settingsText));
            }
            writableDir = dir;
            settings = parsed;
            // Setting values stay out of the journal: only their names are recorded.
            Journal.record("configure", dir.toString(), String.join(",", new java.util.TreeSet<>(parsed.stringPropertyNames())));
        } catch (IOException | RuntimeException e) {
            DesktopLog.line("configure failed: " + e);
            return false;
        }
        Services.reset();
        warmUpFileWrites(writableDir);
        return true;
    }

    /**
     * The first preferences save loads a few hundred classes (the temporary file's random name,
     * the date comment of the properties text); doing it once here, off the game's frame thread,
     * keeps that pause out of the first round.
     */
    private static void warmUpFileWrites(Path dir) {
        Thread warmUp = new Thread(() -> {
            try {
                new Properties().store(new java.io.ByteArrayOutputStream(), null);
                Files.deleteIfExists(Files.createTempFile(dir, "warm-up", ".tmp"));
            } catch (IOException | RuntimeException ignored) {
                // only a head start: the real writes report their own failures
            }
        }, "file-warm-up");
        warmUp.setDaemon(true);
        warmUp.start();
    }

    /**
     * Loads the game's shared library into this JVM so that its exported native entry points
     * resolve by name. Returns false (with a log line) when it cannot be loaded.
     */
    public static boolean loadLibrary(String path) {
        try {
            System.load(path);
            return true;
        } catch (UnsatisfiedLinkError | SecurityException e) {
            DesktopLog.line("cannot load " + path + ": " + e.getMessage());
            return false;
        }
    }

    /** The writable directory, or null before {@link #configure}. */
    public static Path writableDir() {
        return writableDir;
    }

    /** A setting's text, or {@code fallback} when it is not set. */
    public static String setting(String key, String fallback) {
        return settings.getProperty(key, fallback);
    }

    /** A setting read as an int, or {@code fallback} when it is not set or not a number. */
    public static int intSetting(String key, int fallback) {
        String text = settings.getProperty(key);
        if (text == null) {
            return fallback;
        }
        try {
            return Integer.parseInt(text.trim());
        } catch (NumberFormatException e) {
            DesktopLog.line("setting " + key + " is not a number: " + text);
            return fallback;
        }
    }

    /** A setting read as a boolean ("true" / "false"), or {@code fallback} when it is not set. */
    public static boolean boolSetting(String key, boolean fallback) {
        String text = settings.getProperty(key);
        return text == null ? fallback : Boolean.parseBoolean(text.trim());
    }

    /** Where answers to the native side go. */
    public static NativeAnswers answers() {
        return answers;
    }

    /** Replaces where answers go (tests record them; null restores the native entry points). */
    public static void setAnswers(NativeAnswers value) {
        answers = value != null ? value : new JniAnswers();
    }

    /** The game's key-value store as the component sees it. */
    public static GameStore store() {
        return store;
    }

    /** Replaces the game store (tests; null restores the native store). */
    public static void setStore(GameStore value) {
        store = value != null ? value : new NativeStore.Bound();
    }

    /** Who answers alerts and review prompts. */
    public static AlertAnswerer alertAnswerer() {
        return alertAnswerer;
    }

    /** Replaces the alert answerer (the desktop host's dialog; null restores the automatic one). */
    public static void setAlertAnswerer(AlertAnswerer value) {
        alertAnswerer = value != null ? value : new AutoAlertAnswerer();
    }

    /** Who plays the rewarded video. */
    public static VideoPlayer videoPlayer() {
        return videoPlayer;
    }

    /** Replaces the video player (the desktop host's countdown; null restores the frame delay). */
    public static void setVideoPlayer(VideoPlayer value) {
        videoPlayer = value != null ? value : new FrameDelayVideoPlayer();
    }
}
