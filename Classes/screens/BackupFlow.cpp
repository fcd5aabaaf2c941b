// BackupFlow: the backup and takeover dialogs over BackupRestore's steps.
#include "screens/BackupFlow.h"

#include "account/BackupRestore.h"
#include "account/GameUser.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "platform/MyHelpersBridge.h"
#include "screens/LoadingScene.h"
#include "screens/PopupMenuCCB.h"
#include "screens/PopupRestoreId.h"
#include "ui/LocalizedLabels.h"
#include "ui/MyHelpersSprite.h"
#include "ui/ScreenFramework.h"
#include "ui/Sound.h"
#include "util/Constant.h"
#include "util/MyHelpers.h"
#include "util/StoreKeys.h"

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <picojson.h>

using namespace engine;

namespace BackupFlow {

namespace {

// The failure and message texts (keys of the strings files).
const char* const kAuthFailed =
    "Googleアカウントの認証に失敗しました。\nログイン情報を確認し、\nはじめからやり直してください。";
const char* const kBackupFailed =
    "プレイデータは\n正しくバックアップできませんでした。\n \n通信が不安定な場合は、電波の良い環境で\nもう一度やり直してください。";
const char* const kBackupFailedTitle = "バックアップに失敗しました";
const char* const kRestoreFailed =
    "プレイデータを正しく引き継ぐことが\nできませんでした。\n \n通信が不安定な場合は電波の良い環境で\nもう一度やり直してください。";
const char* const kRestoreFailedShort =
    "プレイデータを正しく引き継ぐことが\nできませんでした。\nもう一度はじめからやり直してください。";
// The first "%s" takes the ID the player typed, the second the nickname from the old profile.
// fillTwo fills them strictly by position, so a translation has to keep this order.
const char* const kRestoreConfirm =
    "下記のプレイデータを移行します。\n間違いありませんか？\n \nプレイデータのID\n%s\nあなたのニックネーム\n%s";
const char* const kLocked = "プレイデータが引き継ぎ済みです。\nご利用のデバイスでは利用できません。";

constexpr float kTitleFontSize = 18.0f;
constexpr const char* COVER_FILE = "cover.png";

BackupRestore* steps() { return BackupRestore::getInstance(); }

Scene* runningScene() { return Director::getInstance()->getRunningScene(); }

// Where the loading overlay goes: over the running scene's screen, so that it freezes the screen
// but not the popups of the flow (which sit beside the screen and must finish sliding out).
Node* overlayParent() {
    Scene* scene = runningScene();
    // A running scene that yields no MyBaseScene still gets an overlay: the scene itself becomes
    // the parent.
    MyBaseScene* screen = MyHelpers::sceneToMyBaseScene(scene);
    return screen ? static_cast<Node*>(screen) : scene;
}

// Runs action on the next frame (callbacks of the platform and of popups finish first).
void nextFrame(std::function<void()> action) { MyHelpers::delay(0.0f, std::move(action), nullptr); }

// Several nodes of a layout may share a tag, so all matches are collected. Nodes that carry the
// tag but are not labels are dropped by the cast, and no match gives an empty list, which makes
// setLabelText do nothing.
std::vector<Label*> labelsTagged(Node* root, int tag) {
    std::vector<Label*> labels;
    for (Node* node : MyHelpers::findByTagAll(root, tag)) {
        if (auto* label = dynamic_cast<Label*>(node)) labels.push_back(label);
    }
    return labels;
}

void setLabelText(Node* root, int tag, const std::string& text) {
    for (Label* label : labelsTagged(root, tag)) label->setString(text);
}

// format with its first two "%s" filled by a and b; nothing else in it is read as a conversion,
// so a translated text cannot reach past its two values.
std::string fillTwo(const std::string& format, const std::string& a, const std::string& b) {
    // Only format is scanned, never the inserted values. With format "%s/%s", a "12" and b "%s"
    // the result is "12/%s": a nickname that contains "%s" is shown as typed.
    std::string out;
    int filled = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        // The length test keeps a "%" at the very end from reading past the text; it is copied as
        // it stands, like a third "%s" or a "%d".
        if (filled < 2 && format[i] == '%' && i + 1 < format.size() && format[i + 1] == 's') {
            out += filled == 0 ? a : b;
            ++filled;
            // Steps over the "s"; the loop's own increment has only passed the "%".
            ++i;
        } else {
            out += format[i];
        }
    }
    return out;
}

// A choice popup of layout with its message labels at factor times their line height; null when
// the layout does not load.
PopupMenuCCB* createChoicePopup(const std::string& layout, float lineHeightFactor) {
    PopupMenuCCB* popup = PopupMenuCCB::createLayer(layout);
    if (!popup) return nullptr;
    // A factor of 0 keeps the line height the layout came with; the backup question uses that.
    if (lineHeightFactor > 0)
        MyHelpers::changeLabelsLineHeight(labelsTagged(popup, MESSAGE_LABEL_TAG), lineHeightFactor);
    return popup;
}

// The backup's cover picture, saved as COVER_FILE; `saved` gets its path. The cover only decorates
// the backup: a picture that could not be saved is left out.
void saveCover(std::function<void(const std::string& path)> saved) {
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("p01_Common.plist");
    Sprite* cover = MyHelpers::createSprite("info_icon");
    // The success flag is ignored and `saved` runs either way, so a failed picture does not stop
    // the backup that waits in this callback.
    MyHelpers::saveTextureFile(cover, COVER_FILE, [saved](bool, const std::string& path) {
        MyHelpers::log("Google+ backup %s", path.c_str());
        saved(path);
    });
}

// The loading overlay one flow keeps from its sign-in to its end.
class Overlay {
public:
    // Creates the layer only if none is held. When the layer cannot be created, the pointer stays
    // null and the other methods do nothing, so the flow runs on without an overlay.
    void start() {
        if (!_overlay) _overlay = LoadingScene::createLayer();
        if (_overlay) _overlay->startAnimation(overlayParent());
    }
    void resume() {
        if (!_overlay) return;
        // A layer that still has a parent was only paused and continues where it is. One without a
        // parent has to be started again, over whatever screen is running by now.
        if (_overlay->getParent())
            _overlay->restorePause();
        else
            _overlay->startAnimation(overlayParent());
    }
    void pause() {
        if (_overlay) _overlay->pauseAnimation();
    }
    // Dropping the reference makes a second stop harmless and turns a later resume into a no-op;
    // only start brings an overlay back.
    void stop() {
        if (_overlay) _overlay->stopAnimation();
        _overlay = nullptr;
    }

private:
    // The counted reference keeps the layer alive while it is detached from the scene, which
    // resume relies on.
    RefPtr<LoadingScene> _overlay;
};

// ================================ backup ===========================================================

class Backup : public std::enable_shared_from_this<Backup> {
public:
    // The steps run start, afterSignIn, afterBackup, each begun by the callback of the one before.
    // Nothing is signed in or saved until the player answers yes.
    void start() {
        PopupMenuCCB* popup = createChoicePopup("PopupBackup.ccbi", 0);
        if (!popup) return;
        auto self = shared_from_this();
        // Each callback captures self, because startBackupFlow drops its own pointer as soon as
        // this method returns. Without the capture the object would be gone before the player
        // answers.
        popup->setCallback([self](int choice) {
            if (choice == 0) {
                Sound::getInstance()->playSE(Constant::SE::OK_L);
            } else if (choice == CHOICE_YES) {
                // The overlay starts before the sign-in so that the screen is already covered
                // while the request runs; afterSignIn or afterBackup takes it down.
                self->_overlay.start();
                steps()->signInGoogle([self](bool ok) { nextFrame([self, ok] { self->afterSignIn(ok); }); });
            }
        });
        MyHelpers::addPopupLayer(nullptr, popup);
    }

private:
    void afterSignIn(bool ok) {
        if (!ok) {
            _overlay.stop();
            failed(LocalizedString(kAuthFailed));
            return;
        }
        auto self = shared_from_this();
        // The upload needs the path of the picture, so it starts inside the callback of saveCover.
        // The overlay stays up through both steps.
        saveCover([self](const std::string& coverPath) {
            steps()->backupGoogleP(coverPath, [self](bool done) {
                MyHelpers::log("Google+ onbackup callback %d", done ? 1 : 0);
                nextFrame([self, done] { self->afterBackup(done); });
            });
        });
    }

    void afterBackup(bool ok) {
        // Comes before the outcome is looked at, so neither the failure popup nor the completion
        // popup appears under a running overlay.
        _overlay.stop();
        if (!ok) {
            failed(LocalizedString(kBackupFailed));
            return;
        }
        PopupMenuCCB* popup = PopupMenuCCB::createLayer("PopupBackupComplete.ccbi");
        if (!popup) return;
        // The round trip through a number normalizes the ID before the separators go in: "00123"
        // becomes 123 and is shown as "123". Text that does not start with a number would give 0.
        const long long id = std::strtoll(GameUser::getInstance()->getUserId().c_str(), nullptr, 10);
        setLabelText(popup, USER_ID_LABEL_TAG, MyHelpers::addNumberComma(MyHelpers::formatString("%lld", id)));
        setLabelText(popup, EMAIL_LABEL_TAG, steps()->getGoogleEmail());
        MyHelpers::changeLabelsLineHeight(labelsTagged(popup, MESSAGE_LABEL_TAG), 1.5f);
        MyHelpers::addPopupLayer(nullptr, popup);
    }

    // Needs no state of the flow, hence static. Unlike the method of the same name in Restore, it
    // does not stop the overlay; callers do that first.
    static void failed(const std::string& message) {
        if (PopupMenuCCB* popup = PopupMenuCCB::createLayer("PopupRestoreFail.ccbi")) {
            setLabelText(popup, MESSAGE_LABEL_TAG, message);
            MyHelpers::changeLabelsLineHeight(labelsTagged(popup, MESSAGE_LABEL_TAG), 1.5f);
            // The failure layout is shared with the takeover. Its labels under this tag are used
            // as the title here, so their text is replaced with the backup wording.
            for (Label* title : labelsTagged(popup, USER_ID_LABEL_TAG)) {
                title->setString(LocalizedString(kBackupFailedTitle));
                title->setSystemFontSize(kTitleFontSize);
            }
            MyHelpers::addPopupLayer(MyHelpers::sceneToMyBaseScene(runningScene()), popup);
        }
        // Outside the popup's block on purpose: the account is signed out even when the layout
        // does not load.
        steps()->signOutGoogle();
    }

    Overlay _overlay;
};

// ================================ restore ==========================================================

class Restore : public std::enable_shared_from_this<Restore> {
public:
    // Takes over the start-flow callback. It is called at most once, through answer, and is
    // dropped uncalled when the takeover completes.
    explicit Restore(std::function<void(bool)> done) : _done(std::move(done)) {}

    void start() {
        PopupMenuCCB* popup = createChoicePopup("PopupStart.ccbi", 1.5f);
        if (!popup) return;
        auto self = shared_from_this();
        // START_FRESH answers the start flow at once and needs no account. TAKE_OVER leaves the
        // answer open until the takeover has failed or completed.
        popup->setCallback([self](int choice) {
            Sound::getInstance()->playSE(Constant::SE::OK_S);
            if (choice == START_FRESH) {
                self->answer(false);
            } else if (choice == TAKE_OVER) {
                self->_overlay.start();
                steps()->signInGoogle([self](bool ok) { nextFrame([self, ok] { self->afterSignIn(ok); }); });
            } else {
                Sound::getInstance()->playSE(Constant::SE::OK_S);
                Director::getInstance()->popScene();
            }
        });
        MyHelpers::addPopupLayer(nullptr, popup);
    }

private:
    // Answers the start-flow callback once.
    void answer(bool again) {
        // The callback is taken out of the member before it runs, so a nested or later answer
        // finds nothing to call. The explicit null is needed because a moved-from std::function
        // has an unspecified content.
        std::function<void(bool)> done = std::move(_done);
        _done = nullptr;
        if (done) done(again);
    }

    // The chain from here is afterDocument, checkId, confirm, finish. Any step may branch off to
    // failed, which stops the overlay itself, so the steps do not have to.
    void afterSignIn(bool ok) {
        if (!ok) {
            failed(LocalizedString(kAuthFailed));
            return;
        }
        auto self = shared_from_this();
        steps()->restoreGoogleP([self](bool done) {
            MyHelpers::log("Google+ onrestore callback %d", done ? 1 : 0);
            nextFrame([self, done] { self->afterDocument(done); });
        });
    }

    void afterDocument(bool ok) {
        if (!ok) {
            failed(LocalizedString(kRestoreFailed));
            return;
        }
        // The document is fetched before the ID is asked for, because checkId compares the entry
        // with the user ID inside that document.
        PopupRestoreId* popup = PopupRestoreId::createLayer();
        if (!popup) {
            failedShort();
            return;
        }
        // Paused rather than stopped: the player has to type now, and checkId resumes the same
        // overlay for the requests that follow.
        _overlay.pause();
        auto self = shared_from_this();
        popup->setCallback([self](const std::string& entered) { self->checkId(entered); });
        MyHelpers::addPopupLayer(nullptr, popup);
    }

    void checkId(const std::string& entered) {
        _overlay.resume();
        const std::string userId = steps()->restoreDocumentUserId();
        // Tested before any request for the profile. A rejected ID ends the whole attempt; the
        // player does not return to the entry popup but to the offer, through the failure popup.
        if (!BackupRestore::isRestoreIdAccepted(entered, userId)) {
            failedShort();
            return;
        }
        auto self = shared_from_this();
        // From here on userId, taken from the document, drives the requests, while the typed text
        // is only carried along to be shown in the confirmation.
        BackupRestore::getUserProfile(
            userId, [self, entered, userId](bool ok, const std::map<std::string, picojson::value>& profile) {
                if (!ok) {
                    self->failedShort();
                    return;
                }
                self->confirm(entered, userId, profile);
            });
    }

    void confirm(const std::string& entered, const std::string& userId,
                 const std::map<std::string, picojson::value>& profile) {
        PopupMenuCCB* popup = PopupMenuCCB::createLayer("PopupRestoreConfirm.ccbi");
        if (!popup) {
            failedShort();
            return;
        }
        // A profile without a nickname is asked for with an empty fallback, so the line in the
        // message stays blank instead of ending the takeover.
        setLabelText(
            popup, MESSAGE_LABEL_TAG,
            fillTwo(LocalizedString(kRestoreConfirm), entered, MyHelpers::Json_getString(profile, "nickname", "")));
        MyHelpers::changeLabelsLineHeight(labelsTagged(popup, MESSAGE_LABEL_TAG), 1.7f);
        _overlay.pause();
        auto self = shared_from_this();
        popup->setCallback([self, userId](int choice) {
            // Any answer other than yes counts as a failure: the document is cleared, the account
            // signed out and the failure popup shown.
            if (choice != CHOICE_YES) {
                self->failedShort();
                return;
            }
            self->_overlay.resume();
            // The app parameters come first, then the coins of the old user ID. The document is
            // applied only in finish, after both have succeeded, so a failed request cannot leave
            // it half taken over.
            GameUser::getInstance()->loadAppParams([self, userId](bool ok) {
                if (!ok) {
                    self->failedShort();
                    return;
                }
                GameUser::getInstance()->downloadCoin(userId, [self](bool loaded, int64_t coin) {
                    if (!loaded) {
                        self->failedShort();
                        return;
                    }
                    self->finish(coin);
                });
            });
        });
        MyHelpers::addPopupLayer(nullptr, popup);
    }

    void finish(int64_t coin) {
        // The order matters: the document is applied and the coins are added before postRestoreOK
        // reports the takeover, so it is not reported ahead of the data.
        steps()->applyRestoreJson();
        GameUser::getInstance()->addCoin(nullptr, coin);
        _overlay.stop();
        steps()->postRestoreOK();
        // A completed takeover never answers the start flow.
        _done = nullptr;
        PopupMenuCCB* popup = createChoicePopup("PopupRestoreComplete.ccbi", 1.5f);
        // The takeover is already complete at this point. A layout that does not load costs only
        // the message and the refresh below, so this is not treated as a failure.
        if (!popup) return;
        // The coin display and the rank follow-up wait until the popup calls back. The choice does
        // not matter, and the callback holds no flow object because nothing of the flow is needed
        // any more.
        popup->setCallback([](int) {
            GameUser* user = GameUser::getInstance();
            user->updateCoinDisplay();
            user->afterRankUp(user->getRank(), nullptr);
        });
        MyHelpers::addPopupLayer(nullptr, popup);
    }

    void failedShort() { failed(LocalizedString(kRestoreFailedShort)); }

    void failed(const std::string& message) {
        _overlay.stop();
        // The fetched document is discarded, so another attempt has to sign in and fetch it again.
        steps()->clearRestoreDocument();
        if (PopupMenuCCB* popup = PopupMenuCCB::createLayer("PopupRestoreFail.ccbi")) {
            setLabelText(popup, MESSAGE_LABEL_TAG, message);
            MyHelpers::changeLabelsLineHeight(labelsTagged(popup, MESSAGE_LABEL_TAG), 1.5f);
            auto self = shared_from_this();
            // The captured self keeps the flow and its start-flow callback alive until the player
            // closes the popup; true then asks the start flow to repeat the offer.
            popup->setCallback([self](int) { self->answer(true); });
            MyHelpers::addPopupLayer(nullptr, popup);
        }
        steps()->signOutGoogle();
    }

    // Empty once answered or once the takeover has completed.
    std::function<void(bool)> _done;
    Overlay _overlay;
};

}  // namespace

// The object must be owned by a shared_ptr before start runs, because start calls
// shared_from_this. This temporary pointer ends with the statement; afterwards the callbacks are
// the owners.
void startBackupFlow() { std::make_shared<Backup>()->start(); }

void startRestoreFlow(std::function<void(bool again)> done) { std::make_shared<Restore>(std::move(done))->start(); }

// Borrows the failure layout and sets no callback, since no answer is expected.
void showLockPopup() {
    PopupMenuCCB* popup = PopupMenuCCB::createLayer("PopupRestoreFail.ccbi");
    if (!popup) return;
    setLabelText(popup, MESSAGE_LABEL_TAG, LocalizedString(kLocked));
    MyHelpers::changeLabelsLineHeight(labelsTagged(popup, MESSAGE_LABEL_TAG), 3.0f);
    // The parts under these two tags belong to the failure wording and have no place in the lock
    // message, so they are taken out rather than emptied.
    for (int tag : {USER_ID_LABEL_TAG, EMAIL_LABEL_TAG}) {
        for (Node* node : MyHelpers::findByTagAll(popup, tag)) node->removeFromParent();
    }
    // Otherwise the back key could dismiss a popup that has to stay.
    popup->setBackKeyEnabled(false);
    MyHelpers::addPopupLayer(nullptr, popup);
}

}  // namespace BackupFlow
