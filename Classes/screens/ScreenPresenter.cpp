// ScreenPresenter: what the model shows, as screens, popups and toasts.
#include "screens/ScreenPresenter.h"

#include "screens/BackupFlow.h"
#include "screens/ErrorScene.h"
#include "screens/LoadingScene.h"
#include "screens/MessageScene.h"
#include "screens/PopupMenuCCB.h"
#include "ui/MyBaseScene.h"
#include "ui/ScreenFramework.h"
#include "ui/Sound.h"
#include "util/Constant.h"
#include "util/MyHelpers.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"

#include <string>

namespace {

engine::Scene* runningScene() { return engine::Director::getInstance()->getRunningScene(); }

}  // namespace

void ScreenPresenter::showNotice(engine::Node* where, const Notice& notice) {
    MyHelpers::toastTop(where, notice.title, notice.message, notice.picture, notice.seconds, true, notice.icon);
}

// Passed on only when the running scene resolves to a MyBaseScene; otherwise the news is dropped.
void ScreenPresenter::tablesUnlocked() {
    if (MyBaseScene* screen = MyHelpers::sceneToMyBaseScene(runningScene())) screen->onUnlockedGame();
}

// Checks at once whether the running scene takes a popup, but builds it 0.2 seconds later, for the
// scene that was running at the time of the call.
void ScreenPresenter::showNetworkErrorSoon() {
    engine::Scene* scene = runningScene();
    if (!scene || !MyHelpers::canAddPopupScene(scene)) return;
    MyHelpers::delay(
        0.2f,
        [scene] {
            if (ErrorScene* popup = ErrorScene::createLayer()) MyHelpers::addPopupLayer(scene, popup);
        },
        scene);
}

// Returns false when no scene is running or the popup cannot be built; on true, the popup holds
// the closed callback.
bool ScreenPresenter::showNetworkError(std::function<void()> closed) {
    engine::Scene* scene = runningScene();
    if (!scene) return false;
    // Over everything, outside the popup queue: it closes what the registration left open.
    ErrorScene* popup = ErrorScene::createLayer(std::move(closed));
    if (!popup) return false;
    scene->addChild(popup);
    return true;
}

// Queues a message popup that takes over the done callback. False means the popup could not be
// built and nothing was queued; a picture that fails to load is only hidden, and the message still
// appears.
bool ScreenPresenter::showMessage(const Message& message, std::function<void(bool ok)> done) {
    MessageScene* popup =
        MessageScene::createLayer(message.title, message.text, message.picture, std::move(done), message.keepOpen);
    if (!popup) return false;
    if (!message.imageFile.empty()) {
        if (engine::Sprite* picture = popup->getImage()) {
            // Messages reuse one file name: forget the last one's texture.
            engine::TextureCache::getInstance()->removeTextureForKey(message.imageFile);
            if (engine::Texture2D* texture = MyHelpers::addTextureCache(message.imageFile)) {
                picture->setTexture(texture);
                picture->setScale(message.imageScale);
            } else {
                picture->setVisible(false);
            }
        }
    }
    MyHelpers::addPopupLayer(runningScene(), popup);
    return true;
}

// Shows the reward in whole chips with thousands separators, so 123456 cents read "1,234 GET!!".
// When the popup cannot be built, neither sound nor message follows.
void ScreenPresenter::showChipReward(int64_t cents) {
    PopupMenuCCB* popup = PopupMenuCCB::createLayer("PopupChipGet.ccbi");
    if (!popup) return;
    popup->setCallback([](int) {});
    Sound::getInstance()->playSE(Constant::SE::SE_PENDING);
    const std::string chips = MyHelpers::addNumberComma(std::to_string(cents / 100));
    auto* label = dynamic_cast<engine::Label*>(MyHelpers::findByTag(popup, 2));
    if (label) {
        // Up to nine characters, such as "1,234,567", share a line with GET!!; "12,345,678" has
        // ten and pushes it to a second line.
        label->setString(MyHelpers::formatString("%s%sGET!!", chips.c_str(), chips.size() > 9 ? "\n" : " "));
        if (engine::Node* chip = MyHelpers::findByTag(popup, 3)) {
            // The chip sits 5 units left of the text, so it is placed after setString, when the
            // label has its final width.
            chip->setPositionX(label->getBoundingBox().getMinX() - 5);
        }
    }
    MyHelpers::addPopupLayer(runningScene(), popup);
}

void ScreenPresenter::showTakenOver() { BackupFlow::showLockPopup(); }

// Does nothing when the running scene has no loading overlay.
void ScreenPresenter::stopLoading() {
    if (LoadingScene* loading = LoadingScene::findInstance(runningScene())) loading->stopAnimation();
}
