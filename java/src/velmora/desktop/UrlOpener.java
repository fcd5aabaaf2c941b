// Opens links in the desktop's browser or mail program.
package velmora.desktop;

import java.io.File;
import java.net.URI;
import java.net.URISyntaxException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.List;
import java.util.Locale;
import java.util.Set;

/**
 * Hands a link to the desktop's opener program (setting "url.opener", default "xdg-open", looked
 * up on PATH unless it is a path). The program gets the link as its only argument in an argument
 * array, never through a shell. Only http, https and mailto links are passed on: the game's links
 * come from server parameters and downloaded pages, and other schemes (file, custom handlers)
 * could open local files or programs.
 */
public final class UrlOpener {
    private static final Set<String> SCHEMES = Set.of("http", "https", "mailto");

    private UrlOpener() {}

    /** Whether the link was handed to a running opener program. */
    public static boolean open(String url) {
        return launch(url) != null;
    }

    /** Starts the opener program for {@code url}; the started process, or null when none was started. */
    public static Process launch(String url) {
        if (!isAcceptable(url)) {
            DesktopLog.line("link refused: " + url);
            return null;
        }
        Path program = findProgram(Host.setting("url.opener", "xdg-open"));
        if (program == null) {
            DesktopLog.line("no link opener available for " + url);
            return null;
        }
        try {
            return new ProcessBuilder(List.of(program.toString(), url))
                    .redirectOutput(ProcessBuilder.Redirect.DISCARD)
                    .redirectError(ProcessBuilder.Redirect.DISCARD)
                    .start();
        } catch (java.io.IOException | RuntimeException e) {
            DesktopLog.line("cannot start " + program + ": " + e);
            return null;
        }
    }

    /** Whether {@code url} is an absolute http, https or mailto link. */
    public static boolean isAcceptable(String url) {
        if (url == null || url.isEmpty() || url.startsWith("-")) {
            return false;
        }
        try {
            String scheme = new URI(url).getScheme();
            return scheme != null && SCHEMES.contains(scheme.toLowerCase(Locale.ROOT));
        } catch (URISyntaxException e) {
            return false;
        }
    }

    /** The executable named {@code name}: a path as given, a bare name searched on PATH; or null. */
    static Path findProgram(String name) {
        if (name == null || name.isEmpty()) {
            return null;
        }
        if (name.contains(File.separator)) {
            Path path = Paths.get(name);
            return Files.isExecutable(path) && !Files.isDirectory(path) ? path : null;
        }
        String searchPath = System.getenv("PATH");
        if (searchPath == null) {
            return null;
        }
        for (String dir : searchPath.split(File.pathSeparator)) {
            if (dir.isEmpty()) {
                continue;
            }
            Path candidate = Paths.get(dir, name);
            if (Files.isExecutable(candidate) && !Files.isDirectory(candidate)) {
                return candidate;
            }
        }
        return null;
    }
}
