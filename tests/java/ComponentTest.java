// Behaviour of the desktop Java component, driven the way the native library drives it.

import java.awt.image.BufferedImage;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Collections;
import java.util.Comparator;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.concurrent.TimeUnit;
import java.util.stream.Stream;
import javax.imageio.ImageIO;
import velmora.desktop.Alert;
import velmora.desktop.AlertAnswerer;
import velmora.desktop.DesktopEvents;
import velmora.desktop.DesktopLog;
import velmora.desktop.GameStore;
import velmora.desktop.Host;
import velmora.desktop.Journal;
import velmora.desktop.MainThread;
import velmora.desktop.NativeAnswers;
import velmora.desktop.Services;
import velmora.desktop.UrlOpener;
import velmora.tessaly.manager.MyBackupAgent;
import velmora.util.AdServiceHelpers;
import velmora.util.AnalyzeServiceHelpers;
import velmora.util.MyHelpers;
import velmora.util.OSServiceHelpers;
import velmora.util.SNSHelpers;

/**
 * Usage: {@code ComponentTest <scratch dir>}. Each case configures the component on a fresh folder
 * under the scratch dir, records the answers meant for the native side instead of calling it, and
 * plays the frame loop by calling {@link MainThread#drain()} itself. Exits 1 when a check fails.
 */
public final class ComponentTest {
    /** Answers meant for the native library, as "name(args)", with the thread that delivered each. */
    static final class Recorder implements NativeAnswers {
        final List<String> calls = Collections.synchronizedList(new ArrayList<>());
        final List<Thread> threads = Collections.synchronizedList(new ArrayList<>());
        volatile boolean sceneExists = true;
        volatile boolean takesLinks = false;

        private void add(String call) {
            calls.add(call);
            threads.add(Thread.currentThread());
        }

        @Override public void imagePickerCallback(int flag, String path) { add("imagePickerCallback(" + flag + "," + path + ")"); }
        @Override public void openedURL(String url) { add("openedURL(" + url + ")"); }
        @Override public boolean isExistScene() { return sceneExists; }
        @Override public void sendActiveController() { add("sendActiveController()"); }
        @Override public void setUrlPlayStart(int flag) { add("setUrlPlayStart(" + flag + ")"); }
        @Override public void showAlertCallback(int button) { add("showAlertCallback(" + button + ")"); }
        @Override public void showReviewCallback(int button) { add("showReviewCallback(" + button + ")"); }
        @Override public void afterSignIn(int flag, String email) { add("afterSignIn(" + flag + "," + email + ")"); }
        @Override public boolean shouldOverrideUrlLoadingNative(int viewId, String url) {
            add("shouldOverrideUrlLoadingNative(" + viewId + "," + url + ")");
            return takesLinks;
        }
        @Override public void webViewLoadEndNative(int viewId, int flag) { add("webViewLoadEndNative(" + viewId + "," + flag + ")"); }
        @Override public void afterBackup(int flag) { add("afterBackup(" + flag + ")"); }
        @Override public void afterRestore(int flag, String document) { add("afterRestore(" + flag + "," + document + ")"); }
        @Override public void stringCallback(int flag, String text) { add("stringCallback(" + flag + "," + text + ")"); }
        @Override public void showMovieCallback(int flag) { add("showMovieCallback(" + flag + ")"); }
    }

    /** A store of a few keys; dumpJson answers null when {@code failing}. */
    static final class MapStore implements GameStore {
        final Map<String, String> entries = new HashMap<>();
        boolean failing = false;

        @Override public boolean hasKey(String key) { return entries.containsKey(key); }

        @Override public String dumpJson(String prefixes) {
            return failing ? null : "{\"prefixes\":\"" + prefixes + "\",\"Coin\":1200}";
        }
    }

    private static Path scratch;
    private static Recorder answers;
    private static MapStore store;
    private static final List<String> failures = new ArrayList<>();
    private static String currentCase = "";

    public static void main(String[] args) throws Exception {
        scratch = Path.of(args[0]).toAbsolutePath();
        deleteTree(scratch);
        DesktopLog.setQuiet(true);

        frameQueueRunsTasksOnTheDrainingThreadOneFrameLater();
        alertsAnswerThroughTheQueue();
        stringQueriesAnswerBeforeReturning();
        backupAndRestoreGoThroughTheAccountFolder();
        accountNamesStayInsideTheCloudFolder();
        preferencesAndScoresPersist();
        linksReachTheOpenerAsOneArgument();
        notificationsCancelByIdRange();
        adHandlesAndTheRewardedVideo();
        webViewsReportLoadsAndAskAboutLinks();
        journalKeepsCallsAndAnswers();
        pickerSavesAScaledCopy();
        launchLinkWaitsForTheFirstScene();
        usageEventsAreAppendedOnSave();
        missingNativeLibraryDoesNotThrow();

        for (String failure : failures) {
            System.err.println("FAIL " + failure);
        }
        System.out.println(failures.isEmpty() ? "all checks passed" : failures.size() + " checks failed");
        System.exit(failures.isEmpty() ? 0 : 1);
    }

    // ---- Cases.

    static void frameQueueRunsTasksOnTheDrainingThreadOneFrameLater() throws Exception {
        begin("queue", "");
        List<String> order = new ArrayList<>();
        MainThread.post(() -> {
            order.add("a");
            MainThread.post(() -> order.add("posted during drain"));
        });
        MainThread.post(() -> {
            throw new IllegalStateException("a failing task");
        });
        MainThread.post(() -> order.add("b"));
        MainThread.postAfterFrames(2, () -> order.add("third frame"));
        check(order.isEmpty(), "nothing runs before the first drain");
        check(MainThread.drain() == 3, "the first drain runs the three due tasks");
        check(order.equals(List.of("a", "b")), "a failing task does not stop the others: " + order);
        MainThread.drain();
        check(order.equals(List.of("a", "b", "posted during drain")), "a task posted while draining runs next frame");
        MainThread.drain();
        check(order.get(order.size() - 1).equals("third frame"), "postAfterFrames(2) runs at the third drain");

        Thread dialog = new Thread(() -> MainThread.post(() -> answers.showAlertCallback(1)));
        dialog.start();
        dialog.join();
        MainThread.drain();
        check(answers.threads.size() == 1 && answers.threads.get(0) == Thread.currentThread(),
                "an answer posted from another thread is delivered on the draining thread");
    }

    static void alertsAnswerThroughTheQueue() throws Exception {
        String[][] cases = {
            // setting, positive label, expected answers after one drain
            {"positive", "Yes", "showAlertCallback(1)"},
            {"positive", "", "showAlertCallback(0)"},
            {"negative", "Yes", "showAlertCallback(0)"},
            {"none", "Yes", ""},
        };
        for (String[] c : cases) {
            begin("alert " + c[0] + "/" + c[1], "alert.answer=" + c[0]);
            MyHelpers.showAlert(null, "message", c[1], "No");
            check(answers.calls.isEmpty(), "no answer inside the call");
            MainThread.drain();
            check(String.join(";", answers.calls).equals(c[2]), "answer " + answers.calls);
        }

        begin("review", "");
        MyHelpers.showReviewAlert("Rate us?");
        MainThread.drain();
        check(answers.calls.equals(List.of("showReviewCallback(1)")), "review answers its own entry point " + answers.calls);

        begin("host dialog", "");
        List<Alert> asked = new ArrayList<>();
        Thread[] dialogThread = new Thread[1];
        AlertAnswerer dialog = (alert, reply) -> {
            asked.add(alert);
            dialogThread[0] = new Thread(() -> reply.accept(0));
            dialogThread[0].start();
        };
        Host.setAlertAnswerer(dialog);
        MyHelpers.showAlert("Title", "Body", "OK", "Cancel");
        dialogThread[0].join();
        check(answers.calls.isEmpty(), "a reply from the dialog thread waits for the frame");
        MainThread.drain();
        check(answers.calls.equals(List.of("showAlertCallback(0)")), "the host's answer arrives " + answers.calls);
        check(asked.size() == 1 && asked.get(0).title().equals("Title") && asked.get(0).hasPositive(),
                "the host sees the dialog's texts");

        begin("share", "sns.posted=false");
        SNSHelpers.postSNS(1, "text", null, null);
        MainThread.drain();
        check(answers.calls.equals(List.of("showAlertCallback(0)")), "a failed share answers 0 " + answers.calls);
    }

    static void stringQueriesAnswerBeforeReturning() {
        begin("strings", "sim.country=jp\napp.version=2.3.4");
        OSServiceHelpers.getSimCountry();
        MyHelpers.getAppVersionVoid();
        store.entries.put("Coin", "1200");
        OSServiceHelpers.myUserDefault2json("rank,Coin");
        check(answers.calls.equals(List.of("stringCallback(1,jp)", "stringCallback(1,2.3.4)",
                "stringCallback(1,{\"prefixes\":\"rank,Coin\",\"Coin\":1200})")),
                "answers arrive before the calls return " + answers.calls);
        check(OSServiceHelpers.isExistKeyMyUserDefault("Coin") && !OSServiceHelpers.isExistKeyMyUserDefault("rank"),
                "the key test answers from the game store");

        store.failing = true;
        OSServiceHelpers.myUserDefault2json("rank");
        check(answers.calls.get(answers.calls.size() - 1).equals("stringCallback(0,NG)"),
                "a document that cannot be built answers NG");
    }

    static void backupAndRestoreGoThroughTheAccountFolder() throws IOException {
        Path cover = scratch.resolve("cover-source.png");
        Files.createDirectories(scratch);
        Files.write(cover, new byte[] {1, 2, 3});

        begin("cloud", "google.account=player@example.com");
        OSServiceHelpers.backupGoogle(cover.toString(), "{\"userId\":\"1\"}");
        MainThread.drain();
        check(answers.calls.equals(List.of("afterBackup(0)")), "backup before sign-in fails " + answers.calls);

        answers.calls.clear();
        OSServiceHelpers.signInGoogle();
        OSServiceHelpers.backupGoogle(cover.toString(), "{\"userId\":\"1\"}");
        MainThread.drain();
        check(answers.calls.equals(List.of("afterSignIn(1,player@example.com)", "afterBackup(1)")),
                "sign-in and backup answer next frame " + answers.calls);
        Path folder = Host.writableDir().resolve("cloud").resolve("player@example.com");
        check(Files.isRegularFile(folder.resolve("backup.json")) && Files.isRegularFile(folder.resolve("cover.png")),
                "document and cover are stored in the account's folder");

        // Another device: the same account folder, a fresh component.
        Host.configure(Host.writableDir().toString(), "google.account=player@example.com");
        answers.calls.clear();
        OSServiceHelpers.signInGoogle();
        MainThread.drain();
        OSServiceHelpers.restoreGoogle();
        MainThread.drain();
        check(answers.calls.get(1).equals("afterRestore(1,{\"userId\":\"1\"})"), "restore reads the backup " + answers.calls);

        answers.calls.clear();
        OSServiceHelpers.signOutGoogle();
        OSServiceHelpers.restoreGoogle();
        MainThread.drain();
        check(answers.calls.equals(List.of("afterRestore(0,)")), "restore after sign-out fails " + answers.calls);

        begin("no account", "");
        OSServiceHelpers.signInGoogle();
        MainThread.drain();
        check(answers.calls.equals(List.of("afterSignIn(0,)")), "sign-in without an account fails " + answers.calls);
    }

    static void accountNamesStayInsideTheCloudFolder() throws IOException {
        begin("account name", "google.account=../../outside/x");
        OSServiceHelpers.signInGoogle();
        OSServiceHelpers.backupGoogle("", "{}");
        MainThread.drain();
        check(answers.calls.get(1).equals("afterBackup(1)"), "the backup is written " + answers.calls);
        Path cloud = Host.writableDir().resolve("cloud");
        List<Path> written;
        try (Stream<Path> files = Files.walk(Host.writableDir())) {
            written = files.filter(Files::isRegularFile).toList();
        }
        check(written.size() == 1 && written.get(0).startsWith(cloud), "only a file inside cloud/ is written " + written);

        begin("dot account", "google.account=..");
        OSServiceHelpers.signInGoogle();
        MainThread.drain();
        check(answers.calls.equals(List.of("afterSignIn(0,)")), "an account naming no folder cannot sign in");
    }

    static void preferencesAndScoresPersist() {
        begin("preferences", "");
        MyHelpers.savePreference("rankingUserId", "12345");
        MyHelpers.savePreference("rankingAgreement", true);
        OSServiceHelpers.postToGoogleLeaderBoard("board1", 500);
        OSServiceHelpers.postToGoogleLeaderBoard("board1", 300);
        OSServiceHelpers.unlockAchievementItem("ach1");
        Host.configure(Host.writableDir().toString(), "");
        Services s = Services.get();
        check("12345".equals(s.preferences.get("rankingUserId")) && "true".equals(s.preferences.get("rankingAgreement")),
                "preferences are read back after a restart");
        check(s.playGames.bestScore("board1") == 500, "a lower score does not replace the best one");
        check(s.playGames.isUnlocked("ach1") && !s.playGames.isUnlocked("ach2"), "achievements are kept");
        MyBackupAgent.dataChanged();
        check(Services.get().backupNotices == 1, "the backup agent counts notices");
    }

    static void linksReachTheOpenerAsOneArgument() throws Exception {
        Path script = scratch.resolve("opener.sh");
        Path out = scratch.resolve("opener.out");
        Files.createDirectories(scratch);
        Files.writeString(script, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"" + out + "\"\n");
        script.toFile().setExecutable(true);

        begin("links", "url.opener=" + script);
        String url = "https://example.com/a;b&c=$(id)";
        Process process = UrlOpener.launch(url);
        check(process != null && process.waitFor(10, TimeUnit.SECONDS), "the opener runs");
        check(Files.readAllLines(out).equals(List.of("1", url)), "the link arrives verbatim as the only argument");
        String[] refused = {"file:///etc/passwd", "-help", "javascript:alert(1)", "not a link", ""};
        for (String link : refused) {
            check(!OSServiceHelpers.openURL(link), "refuses " + link);
        }
        begin("no opener", "url.opener=no-such-opener-program");
        check(!OSServiceHelpers.openURL("https://example.com/"), "no opener program means false");
    }

    static void notificationsCancelByIdRange() {
        begin("notifications", "");
        OSServiceHelpers.sendLocalNotification(60f, 1, "full");
        OSServiceHelpers.sendLocalNotification(3600f, 2, "remind");
        OSServiceHelpers.sendLocalNotification(7200f, 11, "outside the range");
        OSServiceHelpers.sendLocalNotification(30f, 1, "replaced");
        check(Services.get().notifications.pending().size() == 3
                && Services.get().notifications.pending().get(0).endsWith("replaced"), "one notification per id");
        OSServiceHelpers.cancelAllLocalNotification(1, 10);
        check(Services.get().notifications.pending().equals(List.of("11 after 7200.0 s: outside the range")),
                "cancelling 1..10 leaves 11 " + Services.get().notifications.pending());
    }

    static void adHandlesAndTheRewardedVideo() {
        begin("ads", "video.delayFrames=3");
        int banner = AdServiceHelpers.createAd("", 0, 10, 320, 50);
        int icon1 = AdServiceHelpers.createIconAdAdd("spot", 0, 0, 50, 50, 2, 0);
        int icon2 = AdServiceHelpers.createIconAdAdd("spot", 60, 0, 50, 50, 2, 0);
        int rect = AdServiceHelpers.createRectangleAd();
        int wall = AdServiceHelpers.startWall();
        check(banner != 0 && icon1 != 0 && icon2 != 0 && rect != 0 && wall != 0, "creating calls return nonzero handles");
        check(List.of(banner, icon1, icon2, rect, wall).stream().distinct().count() == 5, "handles are distinct");
        AdServiceHelpers.moveAd(banner, 0, 99, 320, 50);
        AdServiceHelpers.showAd(banner, false);
        check(Services.get().ads.get(banner).y == 99 && !Services.get().ads.get(banner).visible, "move and hide reach the view");
        AdServiceHelpers.removeAd(banner);
        check(Services.get().ads.get(banner) == null && AdServiceHelpers.createAd("", 0, 0, 1, 1) != banner,
                "a removed handle is not handed out again");

        AdServiceHelpers.showInterstitialVideo(0);
        for (int frame = 0; frame < 3; frame++) {
            MainThread.drain();
        }
        check(answers.calls.isEmpty(), "the video is still playing after 3 frames");
        MainThread.drain();
        check(answers.calls.equals(List.of("showMovieCallback(1)")), "the video answers watched " + answers.calls);

        begin("ads skipped", "video.delayFrames=0\nvideo.watched=false");
        AdServiceHelpers.showInterstitialVideo(0);
        MainThread.drain();
        check(answers.calls.equals(List.of("showMovieCallback(0)")), "a video not watched answers 0 " + answers.calls);
    }

    static void webViewsReportLoadsAndAskAboutLinks() {
        begin("web views", "");
        int view = OSServiceHelpers.createWebView("https://example.com/page", 0, 0, 320, 400, true, true);
        int removed = OSServiceHelpers.createWebView("https://example.com/gone", 0, 0, 320, 400, false, false);
        OSServiceHelpers.removeFromSuperview(removed);
        check(view != 0 && removed != 0, "views get nonzero ids");
        MainThread.drain();
        check(answers.calls.equals(List.of("webViewLoadEndNative(" + view + ",1)")),
                "only the view still shown reports its load " + answers.calls);

        answers.calls.clear();
        answers.takesLinks = true;
        DesktopEvents.navigateWebView(view, "https://example.com/game-link");
        MainThread.drain();
        answers.takesLinks = false;
        DesktopEvents.navigateWebView(view, "https://example.com/next");
        MainThread.drain();
        check(answers.calls.equals(List.of(
                "shouldOverrideUrlLoadingNative(" + view + ",https://example.com/game-link)",
                "shouldOverrideUrlLoadingNative(" + view + ",https://example.com/next)",
                "webViewLoadEndNative(" + view + ",1)")),
                "a link the game takes does not load; one it leaves does " + answers.calls);
        check(!DesktopEvents.navigateWebView(removed, "https://example.com/"), "an unknown view takes no link");
    }

    static void journalKeepsCallsAndAnswers() {
        begin("journal", "");
        MyHelpers.showAlert(null, "line1\nline \"2\"", "", "OK");
        OSServiceHelpers.postToGoogleLeaderBoard("b", 1234L);
        MainThread.drain();
        check(List.of(Journal.entries()).equals(List.of(
                "showAlert(null, \"line1\\nline \\\"2\\\"\", \"\", \"OK\")",
                "postToGoogleLeaderBoard(\"b\", 1234)",
                "=> showAlertCallback(0)")), "journal: " + Journal.dump());
        check(Journal.count() == 3 && Journal.contains("=> showAlertCallback(0)"), "count and contains agree");
        Journal.clear();
        check(Journal.count() == 0 && Journal.dump().isEmpty(), "clear empties the journal");
    }

    static void pickerSavesAScaledCopy() throws IOException {
        Path source = scratch.resolve("photo.png");
        Files.createDirectories(scratch);
        ImageIO.write(new BufferedImage(300, 200, BufferedImage.TYPE_INT_RGB), "png", source.toFile());

        begin("picker", "picker.image=" + source);
        OSServiceHelpers.imagePicker(100, 100);
        MainThread.drain();
        Path picked = Host.writableDir().resolve("picked_image.png");
        check(answers.calls.equals(List.of("imagePickerCallback(1," + picked + ")")), "picker answers the path " + answers.calls);
        BufferedImage saved = ImageIO.read(picked.toFile());
        check(saved != null && saved.getWidth() == 100 && saved.getHeight() == 100, "the copy has the wanted size");

        begin("picker none", "");
        OSServiceHelpers.imagePicker(100, 100);
        MainThread.drain();
        check(answers.calls.equals(List.of("imagePickerCallback(0,)")), "no picture answers failure " + answers.calls);
    }

    static void launchLinkWaitsForTheFirstScene() {
        begin("launch link", "");
        answers.sceneExists = false;
        DesktopEvents.openedURL("https://example.com/play?id=1");
        MainThread.drain();
        MainThread.drain();
        check(answers.calls.equals(List.of("setUrlPlayStart(1)")), "the flag is raised once before any scene " + answers.calls);
        answers.sceneExists = true;
        MainThread.drain();
        check(answers.calls.equals(List.of("setUrlPlayStart(1)", "openedURL(https://example.com/play?id=1)")),
                "the link is handed over once a scene runs " + answers.calls);
        check(MainThread.pending() == 0, "nothing is left waiting");
    }

    static void usageEventsAreAppendedOnSave() throws IOException {
        begin("usage", "");
        AnalyzeServiceHelpers.addEventPlayGame(4, 1, 0);
        AnalyzeServiceHelpers.save();
        AnalyzeServiceHelpers.addEventPlayGame(9, 2, 0);
        AnalyzeServiceHelpers.save();
        List<String> lines = Files.readAllLines(Host.writableDir().resolve("usage-events.log"), StandardCharsets.UTF_8);
        check(lines.equals(List.of("play game=4 stage=1 value=0", "play game=9 stage=2 value=0")), "events appended " + lines);
        check(Services.get().usageEvents.pending().isEmpty(), "saved events are no longer pending");
    }

    static void missingNativeLibraryDoesNotThrow() {
        begin("no library", "");
        Host.setAnswers(null);
        Host.setStore(null);
        try {
            MyHelpers.showAlert("t", "m", "Yes", "No");
            MainThread.drain();
            OSServiceHelpers.getSimCountry();
            OSServiceHelpers.myUserDefault2json("rank");
            check(!OSServiceHelpers.isExistKeyMyUserDefault("rank"), "no library: key test answers false");
            check(Journal.contains("=> stringCallback(0, \"NG\")"), "no library: the document fails as NG");
        } catch (Throwable e) {
            check(false, "a missing library must not throw: " + e);
        }
    }

    // ---- Helpers.

    /** Configures a fresh component for one case on its own folder. */
    static void begin(String name, String settings) {
        currentCase = name;
        MainThread.clear();
        answers = new Recorder();
        store = new MapStore();
        Host.setAnswers(answers);
        Host.setStore(store);
        Host.setAlertAnswerer(null);
        Path dir = scratch.resolve(name.replaceAll("[^A-Za-z0-9]+", "-"));
        if (!Host.configure(dir.toString(), settings)) {
            check(false, "configure " + dir);
        }
        Journal.clear();
    }

    static void check(boolean ok, String what) {
        if (!ok) {
            failures.add("[" + currentCase + "] " + what);
        }
    }

    static void deleteTree(Path root) throws IOException {
        if (!Files.exists(root)) {
            return;
        }
        try (Stream<Path> paths = Files.walk(root)) {
            for (Path path : paths.sorted(Comparator.reverseOrder()).toList()) {
                Files.delete(path);
            }
        }
    }
}
