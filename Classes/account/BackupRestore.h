// BackupRestore: the account's cloud backup part. It signs the player in, backs the store's
// backup keys up with a cover picture, fetches and keeps a backup document, takes it over onto
// this device (store, account, options) and marks the takeover at the game server, so that the
// old device stops working with the data; its taken-over check locks such a device for good.
// The dialogs around these steps are BackupFlow's.
//
// One process-wide object, like the account it belongs to (GameUser keeps the check's clock in
// GameUser::sPrevRestoreCheckSec). Every step runs on the frame thread as a chain of callbacks.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include <picojson.h>

namespace engine {
class Json;
}  // namespace engine

class BackupRestore {
public:
    using BoolCallback = std::function<void(bool ok)>;
    using ProfileCallback = std::function<void(bool ok, const std::map<std::string, picojson::value>& profile)>;

    // Seconds a non-forced taken-over check trusts the previous one.
    static constexpr double RESTORE_CHECK_INTERVAL_SEC = 1800.0;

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
    // Has the platform build the document of the store's backup keys and store it with the cover
    // picture at coverPath (written by the caller).
    void backupGoogleP(const std::string& coverPath, BoolCallback callback);

    // ---- restore ----------------------------------------------------------------------------
    // Fetches the document; true when it parsed to a JSON object, which is then kept.
    void restoreGoogleP(BoolCallback callback);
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
    // The kept document's user id when it is a string member; "" otherwise.
    std::string restoreDocumentUserId() const;
    // Forgets the kept document (a takeover that failed).
    void clearRestoreDocument();
    // The document without the members whose keys are not under a backup prefix.
    static picojson::object backupMembersOnly(const picojson::object& document);

    // The ranking profile of userId ("user/User" of the profile page's JSON).
    static void getUserProfile(const std::string& userId, ProfileCallback callback);

    // ---- taken-over check -------------------------------------------------------------------
    // done(true) when this device may keep using the data; done may be empty. Not forced, a
    // check within RESTORE_CHECK_INTERVAL_SEC of the previous one answers true at once. A device
    // found locked shows the presenter's taken-over popup.
    void checkRestored(bool force, BoolCallback done);

    // Back to a new process's state (tests).
    void resetState();

    BackupRestore(const BackupRestore&) = delete;
    BackupRestore& operator=(const BackupRestore&) = delete;

private:
    BackupRestore() = default;

    // The server's answer to the check: whether its marker differs from "play.restored".
    static bool markerDiffers(int status, const engine::Json* tree);

    BoolCallback _signInCallback;
    std::string _googleEmail;
    picojson::object _document;
    bool _hasDocument = false;
    // Taken-over checks waiting for the server.
    int _checksInFlight = 0;
};
