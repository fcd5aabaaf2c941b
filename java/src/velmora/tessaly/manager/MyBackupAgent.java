// The platform backup agent's change notice.
package velmora.tessaly.manager;

import velmora.desktop.DesktopLog;
import velmora.desktop.Journal;
import velmora.desktop.Services;

/**
 * A phone backs the app's preferences up when told they changed. The desktop has no such service:
 * the notice is counted (Services.backupNotices) and logged; the cloud folder of the sign-in
 * backup is the desktop's copy.
 */
public final class MyBackupAgent {
    private MyBackupAgent() {}

    public static void dataChanged() {
        Journal.record("dataChanged");
        Services.get().backupNotices++;
        DesktopLog.line("backup agent: data changed");
    }
}
