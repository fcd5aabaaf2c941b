// The component's service objects, rebuilt whenever the component is configured.
package velmora.desktop;

import java.nio.file.Path;

/**
 * Holds the state behind the static Java methods: preferences, scores, the cloud account,
 * notifications, views, usage events and the ad and status-bar flags. {@link Host#configure}
 * rebuilds them, so every configuration (each test) starts from what its writable directory holds.
 */
public final class Services {
    private static volatile Services current = new Services(null);

    public final PropertiesFile preferences;
    public final PlayGames playGames;
    public final CloudAccount cloud = new CloudAccount();
    public final LocalNotifications notifications = new LocalNotifications();
    public final NativeViews ads = new NativeViews();
    public final NativeViews webViews = new NativeViews();
    public final UsageEvents usageEvents = new UsageEvents();

    /** Set by setBannerAdUse, setStatusbarVisible and startInterstitialVideo. */
    public volatile boolean bannerAdUse = true;
    public volatile boolean statusbarVisible = true;
    public volatile boolean videoPreloaded = false;
    public volatile String webViewUserAgent = "";
    /** Backup-agent notices received. */
    public volatile int backupNotices = 0;

    private Services(Path writable) {
        preferences = new PropertiesFile(writable == null ? null : writable.resolve("preferences.properties"));
        playGames = new PlayGames(new PropertiesFile(writable == null ? null : writable.resolve("games.properties")));
    }

    /** The services of the current configuration. */
    public static Services get() {
        return current;
    }

    static void reset() {
        current = new Services(Host.writableDir());
    }
}
