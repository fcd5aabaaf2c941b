/*
 * Keeps the player's settings in one shared object that is filled from the key-value store on
 * first use. Loading is followed by a check that replaces chosen designs whose files cannot be
 * used. Other code changes the fields directly, and they reach the store only through save().
 */
#include "account/GameOptions.h"

#include "platform/ContentsManager.h"
#include "platform/MyOSService.h"
#include "util/MyHelpers.h"
#include "util/MyUserDefault.h"
#include "util/StoreKeys.h"

#include "engine/FileUtils.h"

namespace {

GameOptions* sInstance = nullptr;
constexpr int kBuiltInBackgrounds = 4;

bool isUsableAtlas(const std::string& file) {
    return engine::FileUtils::getInstance()->isFileExist(file) && MyHelpers::isValidTextureAtlas(file);
}

}  // namespace

GameOptions* GameOptions::getInstance() {
    if (!sInstance) {
        sInstance = new GameOptions();
        sInstance->load();
        // The check needs the design numbers that load() has just read, so it must come second.
        sInstance->checkFileContents();
    }
    return sInstance;
}

void GameOptions::restart() {
    if (sInstance) sInstance->release();
    // The pointer is cleared even though release() may have freed the object; otherwise
    // getInstance() would hand out the old one.
    sInstance = nullptr;
    getInstance();
}

void GameOptions::load() {
    MyUserDefault* store = MyUserDefault::getInstance();
    soundEnabled = store->getBoolForKey(StoreKeys::OPTIONS_SOUND_ENABLED, StoreKeys::OPTIONS_SOUND_ENABLED_DEFAULT);
    notificationEnabled =
        store->getBoolForKey(StoreKeys::OPTIONS_NOTIFICATION_ENABLED, StoreKeys::OPTIONS_NOTIFICATION_ENABLED_DEFAULT);
    ranking = store->getBoolForKey(StoreKeys::OPTIONS_RANKING, StoreKeys::OPTIONS_RANKING_DEFAULT);
    // Here the field's initial value serves as the default, so a missing key leaves it unchanged.
    // This relies on load() running on a new object.
    ghost = store->getBoolForKey(StoreKeys::OPTIONS_GHOST, ghost);
    advisor = store->getBoolForKey(StoreKeys::OPTIONS_ADVISOR, StoreKeys::OPTIONS_ADVISOR_DEFAULT);
    cardNo = store->getIntegerForKey(StoreKeys::OPTIONS_CARD_NO, StoreKeys::OPTIONS_CARD_NO_DEFAULT);
    cardBackNo = store->getIntegerForKey(StoreKeys::OPTIONS_CARD_BACK_NO, cardBackNo);
    backgroundNo = store->getIntegerForKey(StoreKeys::OPTIONS_BACKGROUND_NO, backgroundNo);
}

void GameOptions::save() {
    MyUserDefault* store = MyUserDefault::getInstance();
    store->setBoolForKey(StoreKeys::OPTIONS_SOUND_ENABLED, soundEnabled);
    store->setBoolForKey(StoreKeys::OPTIONS_NOTIFICATION_ENABLED, notificationEnabled);
    store->setBoolForKey(StoreKeys::OPTIONS_RANKING, ranking);
    store->setBoolForKey(StoreKeys::OPTIONS_GHOST, ghost);
    store->setBoolForKey(StoreKeys::OPTIONS_ADVISOR, advisor);
    store->setIntegerForKey(StoreKeys::OPTIONS_CARD_NO, cardNo);
    store->setIntegerForKey(StoreKeys::OPTIONS_CARD_BACK_NO, cardBackNo);
    store->setIntegerForKey(StoreKeys::OPTIONS_BACKGROUND_NO, backgroundNo);
    // The values are flushed before the backup notice goes out.
    store->synchronize();
    MyOSService::backupDataChanged();
}

void GameOptions::checkFileContents() {
    ContentsManager* contents = ContentsManager::getInstance();
    if (cardNo > 2 && !isUsableAtlas(contents->getSpriteFrameName(ContentsManager::CARD_KEY, cardNo))) cardNo = 0;
    if (cardBackNo > 2) {
        // The campaign design (98) lives in file number 99, like every design above 97.
        const long long fileNo = cardBackNo > 97 ? static_cast<long long>(cardBackNo) + 1 : cardBackNo;
        const std::string file =
            MyHelpers::getWritablePath() + ContentsManager::CARD_BACK_KEY + std::to_string(fileNo) + ".png";
        // A card back is a single picture, not a sprite sheet: it is checked as a picture.
        if (!MyHelpers::isValidTextureImageFile(file)) cardBackNo = 0;
    }
    // The table's own backgrounds 0 to 3 ship with the game; only later ones are downloaded files.
    if (backgroundNo >= kBuiltInBackgrounds &&
        !isUsableAtlas(contents->getSpriteFrameName(ContentsManager::BACKGROUND_KEY, backgroundNo))) {
        backgroundNo = 0;
    }
}
