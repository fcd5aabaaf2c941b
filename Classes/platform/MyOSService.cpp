// MyOSService: the OS-service calls into the Java side, their callback slots and caches.
#include "platform/MyOSService.h"

#include <cmath>
#include <utility>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "platform/JavaCall.h"
#include "util/MyHelpers.h"
#include "util/MyUserDefault.h"
#include "util/Settings.h"
#include "util/StoreKeys.h"

namespace MyOSService {

// Each request builds a JavaCall from a class path, a method name and a JNI descriptor, then
// passes arguments that match the descriptor. Requests with a later answer first park their
// callable in one of the slots below, so it is in place even if Java answers at once. A few device
// facts are cached in file-scope variables after the first usable answer, and leaderboard posts
// and backup notices pass a gate before they reach Java. The slots and caches have no lock, so
// everything here relies on running on one thread.
BoolCallback sAlertCallbackFunc;
BoolCallback sBackupCallback;
BoolStringCallback sRestoreCallback;
BoolStringCallback sStringCallback;
BoolStringCallback sImagePickerCallbackFunc;
WebViewUrlCallback sWebViewCallbackFunc;
WebViewLoadEndCallback sWebViewLoadEndCallbackFunc;
bool sandbox = false;

namespace {

// JNI class paths use slashes instead of dots. They must match the Java classes exactly, since the
// lookup is by text at run time and the compiler cannot check it.
const char* kOS = "velmora/util/OSServiceHelpers";
const char* kHelpers = "velmora/util/MyHelpers";
const char* kSns = "velmora/util/SNSHelpers";
const char* kBackupAgent = "velmora/tessaly/manager/MyBackupAgent";

// Seconds between two notices to the platform backup agent.
constexpr double kBackupNoticeInterval = 30.0;

// -1 means Java has not been asked successfully yet. 0 is a real answer and is kept, so a device
// without a status bar is not asked again.
int sStatusbarHeight = -1;
// sOldDevice means something only while this is true. The separate flag lets a cached "false" be
// told from "not decided yet".
bool sOldDeviceKnown = false;
bool sOldDevice = false;
// For both strings below, empty means "not known yet", so an empty answer is never treated as
// cached and the next call asks again.
std::string sAppVersion;
std::string sSimCountry;
double sLastBackupNotice = 0.0;
// The first notice after launch always goes out, whatever the clock says.
bool sBackupNoticeSent = false;
bool sUrlPlayStart = false;

int androidLevel() {
    JavaCall call(kOS, "getAndroidOSVersion", "()I");
    return call.callInt();
}

// Asks a void Java method that answers through stringCallback before it returns; keeps a
// non-empty answer in cache.
std::string cachedString(std::string& cache, const char* classPath, const char* method) {
    // Once there is text, Java is not called and the string slot is left alone.
    if (!cache.empty()) return cache;
    // The lambda holds a reference to the cache and may stay parked after this function returns if
    // no answer came. The cache passed in must therefore live as long as the process, as the two
    // file-scope strings do; a local string would leave a dangling reference.
    sStringCallback = [&cache](bool, const std::string& text) { cache = text; };
    JavaCall call(classPath, method, "()V");
    call.callVoid();
    // The answer is expected to have arrived during callVoid. Without one this returns the empty
    // string and a later call tries again.
    return cache;
}

}  // namespace

float getOSVersion() {
    JavaCall call(kHelpers, "getOSVersion", "()I");
    return static_cast<float>(call.callInt());
}

std::string getOsString() { return "android"; }

bool isOldDevice() {
    if (sOldDeviceKnown) return sOldDevice;
    // Without Java the level reads as 0, which falls under the limit of 16, so the device counts
    // as old whatever its width, and that verdict is cached as well.
    int level = androidLevel();
    engine::Size frame = engine::Director::getInstance()->getFrameSize();
    engine::log("screen size = %f,%f", frame.width, frame.height);
    sOldDevice = frame.width <= 540.0f || level <= 16;
    sOldDeviceKnown = true;
    return sOldDevice;
}

// Asked anew on each call, unlike isOldDevice(). A level of 0, which is what a missing Java side
// gives, answers false.
bool isUseRetinaImages() { return androidLevel() > 16; }

std::string getSimCountry() { return cachedString(sSimCountry, kOS, "getSimCountry"); }

std::string getAppVersion() { return cachedString(sAppVersion, kHelpers, "getAppVersionVoid"); }

std::string getWritablePath() { return engine::FileUtils::getInstance()->getWritablePath(); }

std::vector<std::string> getDirFiles(const std::string&) { return {}; }

bool isKestraActive() { return true; }
bool isKestraControllerActive() { return true; }
bool isExisyOSRanking() { return true; }
void setCategoryAmbient() {}
void setbackGroundColor(const engine::Color3B&, float) {}

void onStartedApp() {
    JavaCall call(kOS, "onStartedApp", "()V");
    call.callVoid();
}

void log(const std::string& text) {
    JavaCall call(kOS, "log", "(Ljava/lang/String;)V");
    call.callVoid(call.string(text));
}

void showStatusbar(bool visible) {
    JavaCall call(kHelpers, "setStatusbarVisible", "(Z)V");
    call.callVoid(static_cast<jboolean>(visible));
}

void setUrlPlayStart(bool flag) { sUrlPlayStart = flag; }
bool isUrlPlayStart() { return sUrlPlayStart; }

// Flips the y axis, scales by the factor that fits the design into the frame, then adds the
// margins and the status bar. With a 320x480 design, a 640x1136 frame, position (10,20) and size
// (100,50), y is first 480-50-20=410. The scale is 2, giving (20,820,200,100), and the margin
// (1136-960)/2=88 moves y to 908 before the status bar is added.
engine::Rect convertKestraPointSize2NativeRect(const engine::Vec2& position, const engine::Size& size) {
    engine::Director* director = engine::Director::getInstance();
    const double W = director->getWinSize().width, H = director->getWinSize().height;
    const double FW = director->getFrameSize().width, FH = director->getFrameSize().height;
    double x = position.x, y = H - size.height - position.y, w = size.width, h = size.height;
    // All four values are used as divisors below, in the ratios or the scale, so a missing size
    // ends here with an empty rectangle instead of infinities.
    if (W <= 0 || H <= 0 || FW <= 0 || FH <= 0) {
        engine::log("convertKestraPointSize2NativeRect: no design or frame size");
        return engine::Rect(0, 0, 0, 0);
    }
    // The two flags compare the same ratios from opposite sides, so at most one margin applies.
    // With equal ratios neither is set, both scales agree and no margin is needed.
    const bool tallerFrame = H / W < FH / FW;
    const bool widerFrame = W / H < FW / FH;
    const double scale = tallerFrame ? FW / W : FH / H;
    x *= scale;
    y *= scale;
    w *= scale;
    h *= scale;
    if (tallerFrame) y += (FH - H * scale) * 0.5;
    if (widerFrame) x += (FW - W * scale) * 0.5;
    if (sStatusbarHeight == -1) {
        JavaCall call(kHelpers, "getStatusbarHeight", "()I");
        // The height is stored only if the call resolved. Otherwise it stays -1 and the next
        // conversion asks again.
        if (call) sStatusbarHeight = call.callInt();
    }
    // The test also keeps the -1 marker from shifting the view up by a pixel.
    if (sStatusbarHeight > 0) y += sStatusbarHeight;
    return engine::Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h));
}

int cachedStatusbarHeight() { return sStatusbarHeight; }

void showAlert(const char* title, const std::string& message, const std::string& positive, const std::string& negative,
               BoolCallback callback) {
    // The review prompt and postSNS() use this same slot, so starting any of them drops an alert
    // callback that is still waiting.
    sAlertCallbackFunc = std::move(callback);
    JavaCall call(kHelpers, "showAlert", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
    call.callVoid(call.string(title), call.string(message), call.string(positive), call.string(negative));
}

void showAlert(const char* title, const std::string& message, const std::string& button) {
    // Passing an empty callback clears the slot, so the answer to this alert cannot reach the
    // callable of an earlier one.
    showAlert(title, message, "", button, BoolCallback());
}

void confirm(const char* title, const std::string& message, BoolCallback callback) {
    showAlert(title, message, "Yes", "No", std::move(callback));
}

void showReviewAlert(const std::string& message, BoolCallback callback) {
    sAlertCallbackFunc = std::move(callback);
    JavaCall call(kHelpers, "showReviewAlert", "(Ljava/lang/String;)V");
    call.callVoid(call.string(message));
}

void showSupportReviewAlert(const std::string& storeUrl) {
    JavaCall call(kHelpers, "showSupportReviewAlert", "(Ljava/lang/String;)V");
    call.callVoid(call.string(storeUrl));
}

void openSupportMail() {
    JavaCall call(kHelpers, "openSupportMail", "()V");
    call.callVoid();
}

bool openURL(const std::string& url) {
    JavaCall call(kOS, "openURL", "(Ljava/lang/String;)Z");
    return call.callBool(call.string(url));
}

unsigned long createWebView(const std::string& url, const engine::Vec2& position, const engine::Size& size, bool option,
                            WebViewUrlCallback callback) {
    // This must be read before the move on the next line, because a moved-from std::function has
    // an unspecified state. Java receives it as the last flag.
    const bool hasCallback = static_cast<bool>(callback);
    sWebViewCallbackFunc = std::move(callback);
    engine::Rect r = convertKestraPointSize2NativeRect(position, size);
    JavaCall call(kOS, "createWebView", "(Ljava/lang/String;IIIIZZ)I");
    // Arguments travel as varargs, where nothing converts them to the descriptor's types. The
    // casts to jint and jboolean are therefore required, and they cut the fractions off the
    // rectangle.
    int id = call.callInt(call.string(url), static_cast<jint>(r.origin.x), static_cast<jint>(r.origin.y),
                          static_cast<jint>(r.size.width), static_cast<jint>(r.size.height),
                          static_cast<jboolean>(option), static_cast<jboolean>(hasCallback));
    // Going through unsigned int stops sign extension where long has 64 bits: an id of -1 becomes
    // 4294967295. Casting it back to jint in the other web view calls restores the number Java
    // gave.
    return static_cast<unsigned long>(static_cast<unsigned int>(id));
}

unsigned long createWebView(const std::string& url, const engine::Vec2& position, const engine::Size& size) {
    return createWebView(url, position, size, false, WebViewUrlCallback());
}

void setWebViewLoadEndCallback(unsigned long viewId, WebViewLoadEndCallback callback) {
    // One slot serves all web views. The view id passed to the callable tells which view has
    // finished, and setting a callback for a second view replaces the first one's.
    sWebViewLoadEndCallbackFunc = std::move(callback);
    JavaCall call(kOS, "setWebViewLoadEnd", "(I)V");
    call.callVoid(static_cast<jint>(viewId));
}

void removeFromSuperview(unsigned long viewId) {
    JavaCall call(kOS, "removeFromSuperview", "(I)V");
    call.callVoid(static_cast<jint>(viewId));
}

void setWebViewUserAgent(const std::string& agent) {
    JavaCall call(kOS, "setWebViewUserAgent", "(Ljava/lang/String;)V");
    call.callVoid(call.string(agent));
}

void showWorldRanking(int board, int extra) {
    JavaCall call(kOS, "startLeaderBoardActivity", "(Ljava/lang/String;Ljava/lang/String;)V");
    // The board always goes out as text, so -1 is sent as "-1", while an extra of 0 or less
    // becomes an empty string.
    call.callVoid(call.string(std::to_string(board)), call.string(extra > 0 ? std::to_string(extra) : std::string()));
}

void showWorldRankingAndRegisterScore(int board, const std::string& score) {
    if (!Settings::postsRankings()) {
        showWorldRanking(board, 0);  // the board only: this run registers no score
        return;
    }
    JavaCall call(kOS, "startLeaderBoardActivityAndRegisterScore", "(Ljava/lang/String;Ljava/lang/String;)V");
    call.callVoid(call.string(std::to_string(board)), call.string(score));
}

void postScoreToOSRanking(const std::string& boardId, int64_t score) {
    // The double overload ends in this function too, so this one test gates both kinds of score.
    if (!Settings::postsRankings()) return;
    JavaCall call(kOS, "postToGoogleLeaderBoard", "(Ljava/lang/String;J)V");
    call.callVoid(call.string(boardId), static_cast<jlong>(score));
}

void postScoreToOSRanking(const std::string& boardId, double value) {
    // Three decimals are kept and the rest is cut: 12.3456 becomes 12345.6 and is posted as 12345,
    // and -1.9999 is posted as -1999.
    double scaled = std::trunc(value * 1000.0);
    // Beyond the 64-bit range (or NaN) there is no score to post.
    if (!(std::fabs(scaled) < 9.2e18)) {
        engine::log("postScoreToOSRanking: score %f out of range", value);
        return;
    }
    postScoreToOSRanking(boardId, static_cast<int64_t>(scaled));
}

void showOSLeaderBoard(const std::string& boardId) {
    JavaCall call(kOS, "showGoogleLeaderBoard", "(Ljava/lang/String;)V");
    call.callVoid(call.string(boardId));
}

void showOSAchivementList() {
    JavaCall call(kOS, "showGoogleAchivement", "()V");
    call.callVoid();
}

void reportOSAchievementItem(const std::string& achievementId, double percent) {
    // Written as a negated >= so that NaN is also turned away. Partial progress is not forwarded,
    // because the Java method can only unlock.
    if (!(percent >= 100.0)) return;
    JavaCall call(kOS, "unlockAchievementItem", "(Ljava/lang/String;)V");
    call.callVoid(call.string(achievementId));
}

void sendLocalNotification(float seconds, int id, const std::string& message) {
    JavaCall call(kOS, "sendLocalNotification", "(FILjava/lang/String;)V");
    // Varargs carry a float as a double; the VM narrows it back for the F parameter.
    call.callVoid(static_cast<double>(seconds), static_cast<jint>(id), call.string(message));
}

void cancelAllLocalNotification(int firstId, int lastId) {
    JavaCall call(kOS, "cancelAllLocalNotification", "(II)V");
    call.callVoid(static_cast<jint>(firstId), static_cast<jint>(lastId));
}

void postMail(const std::string& subject, const std::string& body, const std::string& url) {
    JavaCall call(kSns, "postMail", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
    call.callVoid(call.string(subject), call.string(body), call.string(url));
}

void postSNS(int kind, const char* text, const char* url, const char* imagePath) {
    // Sharing takes over the alert slot, so Java's answer for a post arrives the same way as a
    // button press. A cancelled or failed post stores nothing.
    sAlertCallbackFunc = [](bool shared) {
        if (!shared) return;
        // The rank-up bonus for sharing reads this key.
        MyUserDefault::getInstance()->setBoolForKey(StoreKeys::SHARED, true);
        // Inside this namespace the name resolves to the log(const std::string&) above, not to the
        // engine's logger.
        log("sssssssssssshare");
    };
    JavaCall call(kSns, "postSNS", "(ILjava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
    // The raw pointers are turned into Java strings here, before the function returns, so the
    // caller's text need not outlive the call.
    call.callVoid(static_cast<jint>(kind), call.string(text), call.string(url), call.string(imagePath));
}

void imagePicker(const engine::Size& size, BoolStringCallback callback) {
    sImagePickerCallbackFunc = std::move(callback);
    JavaCall call(kOS, "imagePicker", "(II)V");
    // The wanted size reaches Java in whole pixels, with fractions cut off.
    call.callVoid(static_cast<jint>(size.width), static_cast<jint>(size.height));
}

void uploadRankingImageFile(const std::string& path, const std::string& name) {
    JavaCall call(kOS, "uploadRankingImageFile", "(Ljava/lang/String;Ljava/lang/String;)V");
    call.callVoid(call.string(path), call.string(name));
}

void signInGoogle() {
    JavaCall call(kOS, "signInGoogle", "()V");
    call.callVoid();
}

void signOutGoogle() {
    JavaCall call(kOS, "signOutGoogle", "()V");
    call.callVoid();
}

std::string backupKeyPrefixes() {
    std::string joined;
    for (const char* prefix : StoreKeys::BACKUP_PREFIXES) {
        // The separator goes in only once there is text before it, so the prefixes "a" and "b"
        // give "a,b" with no comma at either end.
        if (!joined.empty()) joined += ',';
        joined += prefix;
    }
    return joined;
}

void myUserDefault2json(BoolStringCallback callback) {
    // The SIM country and version lookups use this slot as well. Whichever request starts last
    // owns it and receives the next string answer.
    sStringCallback = std::move(callback);
    JavaCall call(kOS, "myUserDefault2json", "(Ljava/lang/String;)V");
    call.callVoid(call.string(backupKeyPrefixes()));
}

void backupGoogle(const std::string& coverPath, const std::string& document, BoolCallback callback) {
    sBackupCallback = std::move(callback);
    JavaCall call(kOS, "backupGoogle", "(Ljava/lang/String;Ljava/lang/String;)V");
    call.callVoid(call.string(coverPath), call.string(document));
}

void restoreGoogle(BoolStringCallback callback) {
    sRestoreCallback = std::move(callback);
    JavaCall call(kOS, "restoreGoogle", "()V");
    call.callVoid();
}

// Limits how often the agent is called. After a notice at second 100, a call at 120 is dropped and
// one at 130 goes out. A dropped call is not queued, so the changes it stood for are reported with
// whichever later call passes.
void backupDataChanged() {
    const double now = MyHelpers::getCurrentTime();
    if (sBackupNoticeSent && now - sLastBackupNotice < kBackupNoticeInterval) return;
    // The time is noted before Java is called, so an attempt counts against the interval even when
    // no Java side is there to receive it.
    sLastBackupNotice = now;
    sBackupNoticeSent = true;
    JavaCall call(kBackupAgent, "dataChanged", "()V");
    call.callVoid();
}

void setUserDefaultsString(const std::string& key, const std::string& value, bool) {
    {
        // The inner block ends this JavaCall's lifetime before backupDataChanged() creates its
        // own.
        JavaCall call(kHelpers, "savePreference", "(Ljava/lang/String;Ljava/lang/String;)V");
        call.callVoid(call.string(key), call.string(value));
    }
    backupDataChanged();
}

void setUserDefaultsBool(const std::string& key, bool value, bool) {
    {
        // Same Java method name as for strings. The Z in the descriptor selects the boolean
        // overload, so the value must be passed as a jboolean.
        JavaCall call(kHelpers, "savePreference", "(Ljava/lang/String;Z)V");
        call.callVoid(call.string(key), static_cast<jboolean>(value));
    }
    backupDataChanged();
}

bool isExistKeyMyUserDefault(const std::string& key) {
    JavaCall call(kOS, "isExistKeyMyUserDefault", "(Ljava/lang/String;)Z");
    return call.callBool(call.string(key));
}

// The two functions are given by position: the existence test first, then the write notice. Store
// writes therefore share the notice interval with the two setters above.
void connectStore() { MyUserDefault::getInstance()->setPlatformHooks({&isExistKeyMyUserDefault, &backupDataChanged}); }

void getPayProductList(const std::vector<std::string>&, BoolStringCallback) {}
void paymentProduct(const std::string&, BoolStringCallback) {}

// Covers each mutable variable declared at the top of the file. A new slot, cache or flag needs
// its line here too, or its value leaks from one test into the next.
void resetState() {
    sAlertCallbackFunc = nullptr;
    sBackupCallback = nullptr;
    sRestoreCallback = nullptr;
    sStringCallback = nullptr;
    sImagePickerCallbackFunc = nullptr;
    sWebViewCallbackFunc = nullptr;
    sWebViewLoadEndCallbackFunc = nullptr;
    sandbox = false;
    sStatusbarHeight = -1;
    sOldDeviceKnown = false;
    sOldDevice = false;
    sAppVersion.clear();
    sSimCountry.clear();
    sLastBackupNotice = 0.0;
    sBackupNoticeSent = false;
    sUrlPlayStart = false;
}

}  // namespace MyOSService
