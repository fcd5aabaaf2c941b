// MyOSService: the game's one way to the OS services only the Java side provides (alerts, links,
// web views, leaderboards, notifications, sharing, sign-in and cloud backup, the preference
// mirror, device facts), plus the callback slots the Java answers are delivered through.
//
// Every call looks up a static Java method through engine::JniHelper. With no VM, or when the
// class or method is missing, the call does nothing and answers its neutral result (false, 0, "",
// nothing); a callback parked before such a call stays parked until the next request replaces it.
// All calls are made, and all answers delivered, on the frame thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Geometry.h"

namespace MyOSService {

using BoolCallback = std::function<void(bool)>;
using BoolStringCallback = std::function<void(bool, const std::string&)>;
// Asked before a web view loads url; true lets it load. The characters live for the call only.
using WebViewUrlCallback = std::function<bool(unsigned long viewId, const char* url)>;
using WebViewLoadEndCallback = std::function<void(unsigned long viewId, bool loaded)>;

// --- Callback slots ---------------------------------------------------------------------------
// Each holds at most one callable; empty = nothing pending. A new request replaces the slot's
// callable (the old one is dropped uncalled). One-shot slots are moved out before being called,
// so a callback may start the next request of its kind.
extern BoolCallback sAlertCallbackFunc;                     // alerts, confirm, review, SNS posts
extern BoolCallback sBackupCallback;                        // backupGoogle
extern BoolStringCallback sRestoreCallback;                 // restoreGoogle (ok, document)
extern BoolStringCallback sStringCallback;                  // myUserDefault2json, SIM country, app version
extern BoolStringCallback sImagePickerCallbackFunc;         // imagePicker (ok, path)
extern WebViewUrlCallback sWebViewCallbackFunc;             // kept until the next createWebView
extern WebViewLoadEndCallback sWebViewLoadEndCallbackFunc;  // kept until replaced

// Set and read only by the purchase flow.
extern bool sandbox;

// --- Device and application facts -------------------------------------------------------------
float getOSVersion();           // platform level; 0 without Java
std::string getOsString();      // "android"
bool isOldDevice();             // frame width <= 540 or level <= 16; decided once, then cached
bool isUseRetinaImages();       // level above 16
std::string getSimCountry();    // cached once non-empty; "" without an answer
std::string getAppVersion();    // cached once non-empty; "" without an answer
std::string getWritablePath();  // the engine's writable directory
std::vector<std::string> getDirFiles(const std::string& path);       // always empty here
bool isKestraActive();                                               // always true
bool isKestraControllerActive();                                     // always true
bool isExisyOSRanking();                                             // always true
void setCategoryAmbient();                                           // no effect here
void setbackGroundColor(const engine::Color3B& color, float alpha);  // no effect here
void onStartedApp();                                                 // the lobby calls it once when it has loaded
// Sends one finished log line to the platform log.
void log(const std::string& text);
void showStatusbar(bool visible);
void setUrlPlayStart(bool flag);
bool isUrlPlayStart();

// Design-space rectangle (origin bottom-left) -> native view pixels (origin top-left), with the
// letterbox margins and the status-bar height added. Callers truncate the values to integers.
engine::Rect convertKestraPointSize2NativeRect(const engine::Vec2& position, const engine::Size& size);
// The status-bar height cached by the conversion, -1 until Java has answered.
int cachedStatusbarHeight();

// --- Alerts, prompts and links ------------------------------------------------------------------
// A null title reaches Java as a null string. The answer (true = positive button) comes one frame
// after Java reports it.
void showAlert(const char* title, const std::string& message, const std::string& positive, const std::string& negative,
               BoolCallback callback);
// One button: "" as the positive label, button as the negative one; the alert slot is emptied.
void showAlert(const char* title, const std::string& message, const std::string& button);
void confirm(const char* title, const std::string& message, BoolCallback callback);  // "Yes" / "No"
void showReviewAlert(const std::string& message, BoolCallback callback);
void showSupportReviewAlert(const std::string& storeUrl);
void openSupportMail();
bool openURL(const std::string& url);  // whether Java opened it; false without Java

// --- Web views ----------------------------------------------------------------------------------
// Answers the view id, 0 when nothing was created. The callback replaces the URL slot first.
unsigned long createWebView(const std::string& url, const engine::Vec2& position, const engine::Size& size, bool option,
                            WebViewUrlCallback callback);
unsigned long createWebView(const std::string& url, const engine::Vec2& position, const engine::Size& size);
void setWebViewLoadEndCallback(unsigned long viewId, WebViewLoadEndCallback callback);
void removeFromSuperview(unsigned long viewId);
void setWebViewUserAgent(const std::string& agent);

// --- Leaderboards and achievements --------------------------------------------------------------
// board as a decimal string (-1: no particular board); extra as decimal when above 0, else "".
// When the run posts no rankings (Settings::postsRankings()), the two score calls send nothing
// and the registering one only shows the board.
void showWorldRanking(int board, int extra);
void showWorldRankingAndRegisterScore(int board, const std::string& score);
void postScoreToOSRanking(const std::string& boardId, int64_t score);
// Posts value x 1000, truncated toward zero.
void postScoreToOSRanking(const std::string& boardId, double value);
void showOSLeaderBoard(const std::string& boardId);
void showOSAchivementList();
// Unlocks only at percent >= 100.
void reportOSAchievementItem(const std::string& achievementId, double percent);

// --- Local notifications ------------------------------------------------------------------------
void sendLocalNotification(float seconds, int id, const std::string& message);
void cancelAllLocalNotification(int firstId, int lastId);

// --- Mail and social posting --------------------------------------------------------------------
void postMail(const std::string& subject, const std::string& body, const std::string& url);
// kind: 1 Twitter, 2 Facebook, 3 LINE. Null strings pass as null. A successful post stores true
// under "shared".
void postSNS(int kind, const char* text, const char* url = nullptr, const char* imagePath = nullptr);

// --- Picker and ranking image -------------------------------------------------------------------
void imagePicker(const engine::Size& size, BoolStringCallback callback);
void uploadRankingImageFile(const std::string& path, const std::string& name);

// --- Sign-in, cloud backup, preference mirror ---------------------------------------------------
void signInGoogle();  // answered through GameUser's sign-in handler
void signOutGoogle();
// The backup document of the store entries under the backup prefixes, or "NG" on failure.
void myUserDefault2json(BoolStringCallback callback);
void backupGoogle(const std::string& coverPath, const std::string& document, BoolCallback callback);
void restoreGoogle(BoolStringCallback callback);
// Tells the platform backup agent that data changed, at most once every 30 seconds.
void backupDataChanged();
void setUserDefaultsString(const std::string& key, const std::string& value, bool flag);
void setUserDefaultsBool(const std::string& key, bool value, bool flag);
// Whether the platform side reports key as stored; false without Java.
bool isExistKeyMyUserDefault(const std::string& key);
// Connects the game's store (MyUserDefault) to these: its existence test asks
// isExistKeyMyUserDefault and its writes send backupDataChanged. The application does it at start.
void connectStore();

// The backup prefixes joined by "," in their fixed order.
std::string backupKeyPrefixes();

// --- Purchases: no effect on this platform; the callbacks are never called ----------------------
void getPayProductList(const std::vector<std::string>& products, BoolStringCallback callback);
void paymentProduct(const std::string& productId, BoolStringCallback callback);

// Back to the state of a new process: slots emptied, caches and flags cleared (tests).
void resetState();

}  // namespace MyOSService
