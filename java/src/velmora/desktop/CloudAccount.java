// Sign-in and the backup folder that stands for the player's cloud account.
package velmora.desktop;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;

/**
 * The desktop's cloud account. Signing in succeeds with the address of setting "google.account"
 * and fails when it is empty. A backup is the document "backup.json" and the cover picture
 * "cover.png" in "cloud/&lt;account&gt;/" under the writable directory; the account's folder name
 * keeps letters, digits and {@code @ . _ + -} and turns anything else into "_", so an address
 * cannot lead the folder outside "cloud/".
 */
public final class CloudAccount {
    static final String DOCUMENT = "backup.json";
    static final String COVER = "cover.png";

    private String signedIn = "";

    /** Signs in; answers the account's address, or "" when sign-in fails. */
    public synchronized String signIn() {
        String account = Host.setting("google.account", "").trim();
        if (folderName(account) == null) {
            signedIn = "";
            return "";
        }
        signedIn = account;
        return account;
    }

    public synchronized void signOut() {
        signedIn = "";
    }

    /** The signed-in address, "" when signed out. */
    public synchronized String signedIn() {
        return signedIn;
    }

    /**
     * Stores the document and, when the file exists, a copy of the cover picture. The previous
     * backup stays whole when writing fails. False when signed out or unconfigured.
     */
    public synchronized boolean backup(String coverPath, String document) {
        Path folder = folder();
        if (folder == null || document == null) {
            return false;
        }
        if (!AtomicFiles.write(folder.resolve(DOCUMENT), document.getBytes(StandardCharsets.UTF_8))) {
            return false;
        }
        if (coverPath != null && !coverPath.isEmpty()) {
            try {
                Path cover = Path.of(coverPath);
                if (Files.isRegularFile(cover)) {
                    AtomicFiles.write(folder.resolve(COVER), Files.readAllBytes(cover));
                } else {
                    DesktopLog.line("backup without cover, no file at " + coverPath);
                }
            } catch (IOException | RuntimeException e) {
                DesktopLog.line("backup without cover: " + e);
            }
        }
        return true;
    }

    /** The backed-up document, or null when signed out, unconfigured or nothing is stored. */
    public synchronized String restore() {
        Path folder = folder();
        if (folder == null) {
            return null;
        }
        Path document = folder.resolve(DOCUMENT);
        if (!Files.isRegularFile(document)) {
            return null;
        }
        try {
            return Files.readString(document, StandardCharsets.UTF_8);
        } catch (IOException | RuntimeException e) {
            DesktopLog.line("cannot read " + document + ": " + e);
            return null;
        }
    }

    private Path folder() {
        Path writable = Host.writableDir();
        String name = folderName(signedIn);
        if (writable == null || name == null) {
            return null;
        }
        return writable.resolve("cloud").resolve(name);
    }

    /** The account's folder name, or null for an address that names no usable folder. */
    static String folderName(String account) {
        if (account == null || account.isEmpty()) {
            return null;
        }
        StringBuilder name = new StringBuilder(account.length());
        for (int i = 0; i < account.length(); i++) {
            char c = account.charAt(i);
            boolean kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
                    || c == '@' || c == '.' || c == '_' || c == '+' || c == '-';
            name.append(kept ? c : '_');
        }
        String text = name.toString();
        return text.equals(".") || text.equals("..") ? null : text;
    }
}
