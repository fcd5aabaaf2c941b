// BackupFlow: the dialogs of the cloud backup and the takeover — the backup question and its
// outcome, the first-run takeover offer, the id entry, the confirmation with the old device's
// nickname, the failure popups — and the lock popup of a device whose data moved away. The steps
// themselves (sign-in, documents, server marker) are BackupRestore's.
//
// Each flow keeps its state (the loading overlay, the start-flow callback) in an object of its
// own that lives as long as its popups and callbacks hold it. Every step runs on the frame
// thread; the loading overlay stays from the sign-in to the end, and every failure ends in the
// failure popup and a sign-out.
#pragma once

#include <functional>

namespace BackupFlow {

// Tags of the choice popups' parts.
constexpr int MESSAGE_LABEL_TAG = 10;
constexpr int USER_ID_LABEL_TAG = 11;
constexpr int EMAIL_LABEL_TAG = 12;
// The restore start popup's buttons.
constexpr int START_FRESH = 1;
constexpr int TAKE_OVER = 2;
// "Yes" of the backup and restore-confirm popups.
constexpr int CHOICE_YES = 1;

// The backup dialog (the settings screen starts it after a forced taken-over check answered true).
void startBackupFlow();
// The first-run offer to take a backup over. done(false): start fresh; done(true): a failure
// popup closed (offer again). A completed takeover never calls done.
void startRestoreFlow(std::function<void(bool again)> done);
// The popup that cannot be closed, over the running scene.
void showLockPopup();

}  // namespace BackupFlow
