// BackupRestore: the account's cloud backup part. It signs the player in, backs the store's
// backup keys up with a cover picture, takes a backup over onto this device (id check, profile,
// parameters, balance) and marks the takeover at the game server, so that the old device stops
// working with the data; its taken-over check locks such a device for good.
//
// One process-wide object, like the account it belongs to (GameUser keeps the check's clock in
// GameUser::sPrevRestoreCheckSec). Every step runs on the frame thread as a chain of callbacks;
// the loading overlay stays from the sign-in to the end, and every failure ends in the failure
// popup and a sign-out.
#pragma once

#include "engine/Ref.h"
#include "frame/LoadingScene.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include <picojson.h>

namespace engine {
class Json;
}  // namespace engine

class PopupMenuCCB;

class BackupRestore {
public:
    using BoolCallback = std::function<void(bool ok)>;
    using ProfileCallback = std::function<void(bool ok, const std::map<std::string, picojson::value>& profile)>;

    // Seconds a non-forced taken-over check trusts the previous one.
    static constexpr double RESTORE_CHECK_INTERVAL_SEC = 1800.0;
    // Tags of the choice popups' parts.
    static constexpr int MESSAGE_LABEL_TAG = 10;
    static constexpr int USER_ID_LABEL_TAG = 11;
    static constexpr int EMAIL_LABEL_TAG = 12;
    // The restore start popup's buttons.
    static constexpr int START_FRESH = 1;
    static constexpr int TAKE_OVER = 2;
    // "Yes" of the backup and restore-confirm popups.
    static constexpr int CHOICE_YES = 1;
    static constexpr const char* COVER_FILE = "cover.png";

    static BackupRestore* getInstance();

    // ---- sign-in ----------------------------------------------------------------------------
    // Parks callback (replacing a pending one) and asks the platform to sign in; the answer
    // comes through onSignInGoogle.
    void signInGoogle(BoolCallback callback);
    // Keeps a non-empty e-mail and answers the parked callback (if any) once.
    void onSignInGoogle(bool ok, const std::string& email);
    void signOutGoogle();
    const std::string& getGoogleEmail() const { return _googleEmail; }

    // ---- backup -----------------------------------------------------------------------------
    // The backup dialog (the settings screen starts it after a forced check answered true).
    void startBackupFlow();
    // Saves the cover picture, has the platform build the document and store both.
    void backupGoogleP(BoolCallback callback);
    void backupFailed(const std::string& message);

    // ---- restore ----------------------------------------------------------------------------
    // The first-run offer to take a backup over. done(false): start fresh; done(true): a failure
    // popup closed (offer again). A completed takeover never calls done.
    void startRestoreFlow(BoolCallback done);
    // Fetches the document; true when it parsed to a JSON object, which is then kept.
    void restoreGoogleP(BoolCallback callback);
    // Stops the overlay, shows the failure popup (closing it answers the start-flow callback
    // with true) and signs out.
    void restoreFailed(const std::string& message, LoadingScene* overlay);
    // Rebuilds the store, the account and the options from the kept document.
    void applyRestoreJson();
    // Stamps "play.restored" and stores the same text in the server's restore-marker slot.
    void postRestoreOK();

    // Whether the entered id names the document's id: its text as it stands, or its number with
    // digit grouping.
    static bool isRestoreIdAccepted(const std::string& entered, const std::string& documentId);
    // Parses document text; false (and nothing kept) unless it is a JSON object.
    bool setRestoreDocument(const std::string& text);
    bool hasRestoreDocument() const { return _hasDocument; }
    const picojson::object& getRestoreDocument() const { return _document; }
    // The document without the members whose keys are not under a backup prefix.
    static picojson::object backupMembersOnly(const picojson::object& document);

    // The ranking profile of userId ("user/User" of the profile page's JSON).
    static void getUserProfile(const std::string& userId, ProfileCallback callback);

    // ---- taken-over check -------------------------------------------------------------------
    // done(true) when this device may keep using the data; done may be empty. Not forced, a
    // check within RESTORE_CHECK_INTERVAL_SEC of the previous one answers true at once.
    void checkRestored(bool force, BoolCallback done);
    // The popup that cannot be closed, over the running scene.
    static void showLockPopup();

    // Back to a new process's state (tests).
    void resetState();

    BackupRestore(const BackupRestore&) = delete;
    BackupRestore& operator=(const BackupRestore&) = delete;

private:
    BackupRestore() = default;

    // A choice popup of layout with its message labels at factor times their line height;
    // null when the layout does not load.
    static PopupMenuCCB* createChoicePopup(const std::string& layout, float lineHeightFactor);
    void startOverlay();
    void resumeOverlay();
    void stopOverlay();
    void afterBackupSignIn(bool ok);
    void afterBackup(bool ok);
    void afterRestoreSignIn(bool ok);
    void afterRestoreDocument(bool ok);
    void checkRestoreId(const std::string& entered);
    void confirmRestore(const std::string& entered, const std::string& userId,
                        const std::map<std::string, picojson::value>& profile);
    void finishRestore(int64_t coin);
    void restoreFailedShort();
    // The server's answer to the check: whether its marker differs from "play.restored".
    static bool markerDiffers(int status, const engine::Json* tree);

    BoolCallback _signInCallback;
    std::string _googleEmail;
    picojson::object _document;
    bool _hasDocument = false;
    BoolCallback _startFlowCallback;
    engine::RefPtr<LoadingScene> _overlay;
    // Taken-over checks waiting for the server.
    int _checksInFlight = 0;
};
