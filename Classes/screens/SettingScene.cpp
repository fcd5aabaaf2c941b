/*
 * Runs the settings popup: toggles flip a field of the shared GameOptions, save it and redraw,
 * while the design page lists card fronts and backs as horizontal strips of tagged cells. An
 * opener calls createLayer, queues the popup and then calls onLoad, which shows the stored options
 * and restores the last tab through changeTab. Opening the design tab rebuilds both strips in
 * setupDesign; a tap on a cell goes through select, which applies the design or leads to
 * askDownload and download. Late answers compare their layer with sOpenLayer before touching
 * cells. Layout names are bound to members and handlers at the end.
 */
#include "screens/SettingScene.h"

#include <algorithm>
#include <cstdio>

#include "account/BackupRestore.h"
#include "account/GameOptions.h"
#include "account/GameUser.h"
#include "account/Navigation.h"
#include "engine/ControlButton.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/MenuItem.h"
#include "engine/Scale9Sprite.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "platform/ContentsManager.h"
#include "platform/GoogleAnalyticsService.h"
#include "platform/MyOSService.h"
#include "screens/BackupFlow.h"
#include "screens/LoadingScene.h"
#include "screens/PlayScene.h"
#include "table/VideoPokerGameLogic.h"
#include "ui/MyHelpersSprite.h"
#include "ui/MyScrollView.h"
#include "ui/Sound.h"
#include "util/Constant.h"
#include "util/LocalizedString.h"
#include "util/MyHelpers.h"
#include "util/MyUserDefault.h"
#include "util/StoreKeys.h"

using namespace engine;

namespace {

// The settings popup on show (answers that arrive after it closed find it gone).
SettingScene* sOpenLayer = nullptr;

constexpr const char* kLogTag = "settings";
// Cell placement of the design lists (points).
constexpr float kCellGap = 10;
// Left edge of the first cell, 54 points in. With a cell 80 wide, buildList puts its centre at 54
// + 40 = 94.
constexpr float kFirstCellLeft = 10 + 44;
constexpr float kContainerTail = 5;
// A list is scrolled to the chosen design only when it lies this far in.
constexpr int kScrollFirstDesign = 7;
// A chosen design above this number leaves the list at its start, just like one below
// kScrollFirstDesign.
constexpr int kScrollLastDesign = 97;
// Designs count from 0, so 0 to 2 ship with the app and 3 is the first downloadable one. Frame
// names count from 1, which is why the code keeps adding 1 when it builds them.
constexpr int kBuiltInDesigns = 3;
constexpr float kToastSeconds = 2;
// First-run flow hints on the short layout.
constexpr float kShortFontFactor = 0.8f;
constexpr float kShortArrowDown = 16;
constexpr float kShortTextUp = 8;
constexpr float kFirstFlowDown = 30;

// Takes the one-based number, padded to two digits: design 0 is "..._01". Downloaded card fronts
// use this same pattern, whereas downloaded card backs have a pattern of their own below.
constexpr const char* kCardFrame = "settings_themes_thumbnail_cardfront_%02d";
constexpr const char* kCardBackFrame = "settings_themes_thumbnail_cardback_%02d";
constexpr const char* kDownloadedCardBackFrame = "thumbnail_cardback_%02d";
constexpr const char* kDownloadBadgeFrame = "settings_themes_icon_download";
constexpr const char* kCheckMarkFrame = "settings_design_icon_check";

// snprintf cuts the name off at 63 characters instead of overrunning the buffer. The longest
// format here gives 38 characters with a two-digit number, so a longer prefix needs a look at this
// size.
std::string frameName(const char* format, int n) {
    char name[64];
    std::snprintf(name, sizeof name, format, n);
    return name;
}

GameOptions* options() { return GameOptions::getInstance(); }
Sound* sound() { return Sound::getInstance(); }

// The frame exists in a loaded sheet (downloaded thumbnails may lack some designs).
bool hasFrame(const std::string& name) { return SpriteFrameCache::getInstance()->findSpriteFrame(name) != nullptr; }

}  // namespace

SettingScene* SettingScene::getOpenLayer() { return sOpenLayer; }

namespace {
// Wherever this screen is linked in, the table's setting entry and the choice popups reach it.
const bool sLinksInstalled = (SettingScene::installLinks(), true);
}  // namespace

// Covers a layer that was created but never entered the stage, for which onExit does not run. The
// comparison keeps an old layer from clearing the pointer of a newer one.
SettingScene::~SettingScene() {
    if (sOpenLayer == this) sOpenLayer = nullptr;
}

// Before autorelease a failed init has to delete the layer by hand; after it, a failed layout can
// simply return null and the pool frees the layer. The caller must put the result on the stage or
// retain it before the pool drains. sOpenLayer is set only on full success, so a failed load does
// not replace the current one.
SettingScene* SettingScene::createLayer() {
    auto* layer = new SettingScene();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    // Both sheets go in before the layout is read, so that the frames it refers to are already in
    // the cache.
    MyHelpers::loadFrameAtlas();
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(SHEET);
    if (!layer->loadLayoutIntoSelf(LAYOUT_FILE)) return nullptr;
    // The names here repeat those in memberNames and onAssignMember; a new layout member has to be
    // added in all three places.
    layer->checkMembers("SettingScene", {{"soundButton", layer->_soundButton},
                                         {"bgmButton", layer->_bgmButton},
                                         {"notificationButton", layer->_notificationButton},
                                         {"rankingButton", layer->_rankingButton},
                                         {"advisorButton", layer->_advisorButton},
                                         {"cloudButton", layer->_cloudButton},
                                         {"optionsTab", layer->_optionsTab},
                                         {"designTab", layer->_designTab},
                                         {"optionPage", layer->_optionPage},
                                         {"designPage", layer->_designPage},
                                         {"campaignPage", layer->_campaignPage},
                                         {"cardParent", layer->_cardParent},
                                         {"cardBackParent", layer->_cardBackParent},
                                         {"firstFlowLabels", layer->_firstFlowLabels}});
    sOpenLayer = layer;
    return layer;
}

void SettingScene::installLinks() {
    // The callback is stored before the popup is queued, and onLoad comes last because it works on
    // a layer that is already queued. Null goes back to the table when the layout did not load,
    // and done is then not stored anywhere.
    PlayLinks::get().createSettingPopup = [](std::function<void()> done) -> MyBaseScene* {
        SettingScene* layer = createLayer();
        if (!layer) return nullptr;
        layer->setCloseCallback(std::move(done));
        MyHelpers::addPopupLayer(PlayScene::getCurrentScene(), layer);
        layer->onLoad();
        return layer;
    };
    ScreenHooks::get().loadCampaignButton = [](Node* node) { loadCampaignButton(node); };
}

void SettingScene::onEnter() {
    MyBasePopup::onEnter();
    // Repeats what createLayer did, because onExit clears the pointer and a layer that comes back
    // to the stage must be found again.
    sOpenLayer = this;
}

void SettingScene::onExit() {
    MyBasePopup::onExit();
    // A second settings layer may have taken the pointer before this one leaves, so only the
    // layer's own entry is cleared.
    if (sOpenLayer == this) sOpenLayer = nullptr;
}

void SettingScene::onLoad() {
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(SHEET);
    // The toggles are drawn from the options, not from their state in the layout. The first-run
    // adjustments below are relative to the current size and position, so running onLoad twice on
    // one layer would shift the hints twice.
    GameOptions* o = options();
    showToggle(_soundButton, o->soundEnabled);
    showToggle(_bgmButton, o->musicEnabled);
    showToggle(_notificationButton, o->notificationEnabled);
    showToggle(_rankingButton, o->ranking);
    showToggle(_advisorButton, o->advisor);

    if (_firstFlowLabels && Navigation::get().isFirstRunFlow()) {
        _firstFlowLabels->setVisible(true);
        if (MyHelpers::isUnder4InchDevice()) {
            // The label to shrink is found by position, as the last child of the hint node. If the
            // layout puts something other than a Label there, the cast fails and the font stays as
            // it is.
            const auto& children = _firstFlowLabels->getChildren();
            if (!children.empty()) {
                if (auto* label = dynamic_cast<Label*>(children.back()))
                    label->setSystemFontSize(label->getSystemFontSize() * kShortFontFactor);
            }
            if (Node* arrow = _firstFlowLabels->getChildByTag(FIRST_FLOW_ARROW_TAG))
                arrow->setPositionY(arrow->getPositionY() - kShortArrowDown);
            if (Node* text = _firstFlowLabels->getChildByTag(FIRST_FLOW_TEXT_TAG))
                text->setPositionY(text->getPositionY() + kShortTextUp);
        } else {
            _firstFlowLabels->setPositionY(_firstFlowLabels->getPositionY() - kFirstFlowDown);
        }
    }
    // changeTab stores only the options and design tabs, so reopening the popup does not jump to
    // the campaign screen on account of an earlier campaign tap. This call also plays the tab
    // sound as the popup opens.
    changeTab(MyUserDefault::getInstance()->getIntegerForKey(StoreKeys::SETTING_SELECT, TAB_OPTIONS));
    loadCampaignButton(this);
}

void SettingScene::showToggle(MenuItem* item, bool on) {
    // Members the layout did not supply are null, and their toggles are skipped.
    if (!item) return;
    if (on) {
        item->selected();
    } else {
        item->unselected();
    }
}

// ---- toggles ---------------------------------------------------------------------------------

void SettingScene::onClickSE(Ref*) {
    GameOptions* o = options();
    o->soundEnabled = !o->soundEnabled;
    o->save();
    showToggle(_soundButton, o->soundEnabled);
    // Tested after the flip: switching effects on is confirmed with a sound, switching them off
    // stays silent.
    if (o->soundEnabled) sound()->playSE(Constant::SE::OK_L);
    MyOSService::backupDataChanged();
}

void SettingScene::onClickBGM(Ref*) {
    GameOptions* o = options();
    // The tap sound is heard once in either direction: here when the music was on, or after the
    // flip when it has just come on. Stopping uses the old value, while playBGM waits until the
    // new one is set and saved.
    if (o->musicEnabled) {
        if (sound()->isBGMPlaying()) sound()->stopBGM();
        sound()->playSE(Constant::SE::OK_L);
    }
    o->musicEnabled = !o->musicEnabled;
    o->save();
    showToggle(_bgmButton, o->musicEnabled);
    if (o->musicEnabled) {
        sound()->playSE(Constant::SE::OK_L);
        sound()->playBGM(Constant::BGM::TOP);
    }
    MyOSService::backupDataChanged();
}

void SettingScene::onClickNotification(Ref*) {
    sound()->playSE(Constant::SE::OK_L);
    GameOptions* o = options();
    o->notificationEnabled = !o->notificationEnabled;
    o->save();
    showToggle(_notificationButton, o->notificationEnabled);
    MyOSService::backupDataChanged();
}

void SettingScene::onClickRanking(Ref*) {
    sound()->playSE(Constant::SE::OK_L);
    GameOptions* o = options();
    o->ranking = !o->ranking;
    o->save();
    showToggle(_rankingButton, o->ranking);
}

// The table is not told from here, as changedOption has no kind for the advisor.
void SettingScene::onClickAdvisor(Ref*) {
    sound()->playSE(Constant::SE::OK_L);
    GameOptions* o = options();
    o->advisor = !o->advisor;
    o->save();
    showToggle(_advisorButton, o->advisor);
}

// ---- other buttons ---------------------------------------------------------------------------

void SettingScene::onClickClose(Ref*) {
    // Guards against a second tap, or the back key that also ends up here, while the popup is
    // being removed. onClickBackup shares the flag, so only one of the two can start the removal.
    // It is not reset, which makes a layer good for one showing.
    if (_closing) return;
    _closing = true;
    sound()->playSE(Constant::SE::OK_S);
    MyHelpers::removePopupLayer(this, _closeCallback);
}

void SettingScene::onClickProfile(Ref*) {
    sound()->playSE(Constant::SE::OK_L);
    MyOSService::showWorldRanking(-1, -1);
}

void SettingScene::onClickCloud(Ref*) {}

void SettingScene::onClickBackup(Ref*) {
    if (_closing) return;
    _closing = true;
    sound()->playSE(Constant::SE::OK_S);
    // The backup check starts only when the popup has been removed, so this callback captures
    // nothing of the layer and asks the director for the scene that is running by then.
    MyHelpers::removePopupLayer(this, [] {
        Scene* running = Director::getInstance()->getRunningScene();
        // The RefPtr is copied into the answer below and keeps the overlay alive until
        // checkRestored reports back. If the overlay could not be created, the check still runs,
        // just without the animation.
        RefPtr<LoadingScene> overlay(LoadingScene::createLayer());
        if (overlay && running) overlay->startAnimation(running);
        BackupRestore::getInstance()->checkRestored(true, [overlay](bool ok) {
            if (overlay) overlay->stopAnimation();
            if (ok) BackupFlow::startBackupFlow();
        });
    });
}

// ---- tabs ------------------------------------------------------------------------------------

void SettingScene::onClickTab(Ref* sender) {
    auto* node = dynamic_cast<Node*>(sender);
    // The sender's tag is the page number, so tabs and the campaign button can share this handler.
    // A tag that changeTab does not know results in the tab sound and nothing else.
    changeTab(node ? node->getTag() : Node::INVALID_TAG);
}

void SettingScene::changeTab(int tab) {
    sound()->playSE(Constant::SE::OK_S);
    if (tab == TAB_OPTIONS || tab == TAB_DESIGN) {
        const bool design = tab == TAB_DESIGN;
        _tab = tab;
        // The button of the page on show is disabled and the other enabled, so the current tab
        // cannot be tapped again. For the design tab that means options enabled, design disabled.
        if (_optionsTab) _optionsTab->setEnabled(design);
        if (_designTab) _designTab->setEnabled(!design);
        if (_optionPage) _optionPage->setVisible(!design);
        if (_designPage) _designPage->setVisible(design);
        // The lists are rebuilt whenever this page opens, which is how designs unlocked or
        // thumbnails fetched in the meantime come to be listed.
        if (design) setupDesign();
        MyUserDefault::getInstance()->setIntegerForKey(StoreKeys::SETTING_SELECT, tab);
        return;
    }
    // This tab leaves the scene instead of showing a page, so _tab and the stored tab keep their
    // values.
    if (tab == TAB_CAMPAIGN || tab == CAMPAIGN_BUTTON_TAG) {
        MyHelpers::cancelToastTop();
        if (auto& createCampaignScene = ScreenHooks::get().createCampaignScene) {
            if (Scene* campaign = createCampaignScene()) MyHelpers::replaceScene(campaign);
        } else {
            logTagged(kLogTag, "no campaign screen to open");
        }
        // Sent for the tap itself, whether or not a campaign screen was opened.
        GoogleAnalyticsService::sendEvent(GoogleAnalyticsService::EVENT_NAME_CATEGORY,
                                          GoogleAnalyticsService::EVENT_NAME_CPBTN,
                                          GoogleAnalyticsService::EVENT_NAME_CPBTN_SETTING);
    }
}

// ---- campaign button -------------------------------------------------------------------------

void SettingScene::loadCampaignButton(Node* node) {
    // Works on whatever tree it is given, which lets other screens use it through ScreenHooks.
    // Without a ControlButton under the campaign tag nothing happens.
    auto* button = dynamic_cast<ControlButton*>(MyHelpers::findByTag(node, CAMPAIGN_BUTTON_TAG));
    if (!button) return;
    const Color3B grey(0x77, 0x77, 0x77);
    if (GameUser::getInstance()->getCampaign().campaign) {
        // The picture is used only when it has a name, exists on disk and loads as a texture. If
        // one of these fails, control drops to the end, where the layout's own pressed picture is
        // greyed instead.
        const std::string picture = GameUser::getTopCampaignFile(3);
        if (!picture.empty() && FileUtils::getInstance()->isFileExist(picture) && MyHelpers::addTextureCache(picture)) {
            // Two sprites of the same picture are needed, because the grey tint for the pressed
            // state would otherwise colour the normal state too.
            Scale9Sprite* normal = Scale9Sprite::create(picture);
            Scale9Sprite* highlighted = Scale9Sprite::create(picture);
            if (normal && highlighted) {
                highlighted->setColor(grey);
                button->setBackgroundSpriteForState(normal, Control::State::NORMAL);
                button->setBackgroundSpriteForState(highlighted, Control::State::HIGH_LIGHTED);
                return;
            }
        }
    }
    if (Scale9Sprite* highlighted = button->getBackgroundSpriteForState(Control::State::HIGH_LIGHTED))
        highlighted->setColor(grey);
}

// ---- design page -----------------------------------------------------------------------------

int SettingScene::initialScrollSteps(int chosen, int cells) {
    // Chosen 10 of 15 cells gives min(10, 15 - 7) = 8 steps. Chosen 10 with 5 cells gives min(10,
    // -2), raised to 0, so the list is not scrolled backwards. Chosen 6 stays at 0.
    if (chosen < kScrollFirstDesign || chosen > kScrollLastDesign) return 0;
    return std::max(0, std::min(chosen, cells - kScrollFirstDesign));
}

// The strips start with the built-in designs and are extended only when the downloaded thumbnail
// sheet is present and readable. Otherwise the sheet is requested and this pass shows the built-in
// designs alone; the new thumbnails appear the next time the lists are built.
void SettingScene::setupDesign() {
    GameUser* user = GameUser::getInstance();
    ContentsManager* contents = ContentsManager::getInstance();
    bool listDownloadable = false;
    if (!user->getDownloadCards().empty() || !user->getDownloadCardBacks().empty() ||
        !user->getDownloadBackgrounds().empty()) {
        const std::string dir = MyHelpers::getWritablePath();
        if (contents->isDownloadedThumbnail() && MyHelpers::isValidTextureImageFile(dir + "thumbnail.png")) {
            // A sheet downloaded since the last load replaces the cached picture.
            TextureCache::getInstance()->removeTextureForKey(dir + "thumbnail.png");
            listDownloadable = SpriteFrameCache::getInstance()->addSpriteFramesWithFile(dir + "thumbnail.plist");
        } else {
            user->downloadThumbnail("");
        }
    }

    GameOptions* o = options();
    // A frame's index in these vectors becomes its design number in buildList, so the order
    // matters and no entry may be left out in the middle.
    std::vector<std::string> cards, backs;
    for (int n = 1; n <= kBuiltInDesigns; ++n) cards.push_back(frameName(kCardFrame, n));
    for (int n = 1; n <= kBuiltInDesigns; ++n) backs.push_back(frameName(kCardBackFrame, n));
    int downloadableCards = 0;
    if (listDownloadable) {
        for (int i = 0; i < user->getUnlockedCardCount(); ++i) {
            const std::string frame = frameName(kCardFrame, kBuiltInDesigns + 1 + i);
            // Stops at the first missing thumbnail instead of skipping it, since a gap would give
            // later frames the wrong design number. With five unlocked cards but only frames 04
            // and 05 in the sheet, the list ends at design 4.
            if (!hasFrame(frame)) break;
            cards.push_back(frame);
            ++downloadableCards;
        }
        for (int i = 0; i < user->getUnlockedCardBackCount(); ++i) {
            const std::string frame = frameName(kDownloadedCardBackFrame, kBuiltInDesigns + 1 + i);
            if (!hasFrame(frame)) break;
            backs.push_back(frame);
        }
    }
    _cardList = buildList(_cardParent, cards, false, o->cardNo, downloadableCards);
    // With apply false the saved choice gets its check mark on the fresh cells without being
    // written again.
    selectCard(o->cardNo, false);
    _cardBackList = buildList(_cardBackParent, backs, true, o->cardBackNo, int(backs.size()));
    selectCardBack(o->cardBackNo, false);
}

MyScrollView* SettingScene::buildList(Node* parent, const std::vector<std::string>& frames, bool back, int chosen,
                                      int scrollCells) {
    if (!parent) return nullptr;
    // Drops the scroll view of an earlier build together with its cells. The old _cardList or
    // _cardBackList pointer is stale from here until the caller stores the returned view.
    parent->removeAllChildren();
    const Size viewSize = parent->getContentSize();
    MyScrollView* view = MyScrollView::create(viewSize);
    view->setDirection(ScrollView::Direction::HORIZONTAL);
    parent->addChild(view);
    Node* container = view->getContainer();

    float firstWidth = 0, centreX = 0;
    // Cell centres are cut to whole points here and below: a view 95 high gives 47.
    const float centreY = float(int(viewSize.height * 0.5f));
    ContentsManager* contents = ContentsManager::getInstance();
    for (size_t i = 0; i < frames.size(); ++i) {
        Sprite* cell = MyHelpers::createSprite(frames[i]);
        if (!cell) continue;
        const int design = int(i);
        const Size size = cell->getContentSize();
        if (i == 0) {
            firstWidth = size.width;
            // The first cell's width sets the spacing for the whole strip. With a width of 80 the
            // centres lie at 94, 184 and 274.
            centreX = kFirstCellLeft + size.width * 0.5f;
        } else {
            centreX += firstWidth + kCellGap;
        }
        // cellOf finds a cell by this tag and the tap handlers read the design number back from
        // it.
        cell->setTag(design);
        cell->setPosition(Vec2(float(int(centreX)), centreY));
        container->addChild(cell, 1);
        // Card backs are looked up by the design number itself, card fronts by the number plus
        // one: design 3 is card back 3 but card 4. download stores them under the same numbers, so
        // the two places must agree.
        const bool onDevice = design < kBuiltInDesigns ||
                              (back ? contents->isDownloadedCardBack(design) : contents->isDownloadedCard(design + 1));
        if (!onDevice) {
            if (Scale9Sprite* badge = Scale9Sprite::createWithSpriteFrameName(kDownloadBadgeFrame)) {
                // The anchor is the badge's own top-left corner, placed on the top-left corner of
                // the cell.
                badge->setAnchorPoint(Vec2(0, 1));
                badge->setPosition(Vec2(0, size.height));
                badge->setTag(DOWNLOAD_BADGE_TAG);
                cell->addChild(badge, 2);
            }
        }
    }
    // The last centre plus a full cell width leaves half a cell and the tail free at the end.
    // Three cells of 80 give 274 + 80 + 5 = 359, while the last cell ends at 314.
    view->setContentSize(Size(float(int(centreX)) + firstWidth + kContainerTail, view->getViewSize().height));
    view->setTapCallback([this, back](const Vec2&, Node* child) {
        // Badges and check marks carry tags above MAX_CELL_TAG, so a hit on one of them is not
        // taken for a design number.
        if (!child || child->getTag() > MAX_CELL_TAG) return;
        if (back) {
            onClickCardBack(child);
        } else {
            onClickCard(child);
        }
    });
    const int steps = initialScrollSteps(chosen, scrollCells);
    // A negative offset moves the content left by whole cells: 8 steps with cells 80 wide give
    // -720.
    view->setContentOffset(Vec2(-steps * (firstWidth + kCellGap), 0));
    return view;
}

Node* SettingScene::cellOf(bool back, int design) const {
    MyScrollView* list = back ? _cardBackList : _cardList;
    // Null when the list has not been built or the design has no cell; callers rely on this and
    // skip the drawing part.
    return list ? list->getContainer()->getChildByTag(design) : nullptr;
}

Node* SettingScene::getCardCell(int design) const { return cellOf(false, design); }
Node* SettingScene::getCardBackCell(int design) const { return cellOf(true, design); }

MenuItem* SettingScene::getToggle(const std::string& member) const {
    if (member == "soundButton") return _soundButton;
    if (member == "bgmButton") return _bgmButton;
    if (member == "notificationButton") return _notificationButton;
    if (member == "rankingButton") return _rankingButton;
    if (member == "advisorButton") return _advisorButton;
    return nullptr;
}

void SettingScene::onClickCard(Ref* sender) {
    auto* cell = dynamic_cast<Node*>(sender);
    if (!cell || ignoreClick()) return;
    sound()->playSE(Constant::SE::OK_L);
    const int design = cell->getTag();
    // Tapping the current design gives the sound only, with no save and no message to the table.
    if (design == options()->cardNo) return;
    selectCard(design, true);
    // Only a choice that took effect is news for the table and the backup.
    if (options()->cardNo != design) return;
    changedOption(CHANGED_CARD);
    MyOSService::backupDataChanged();
}

void SettingScene::onClickCardBack(Ref* sender) {
    auto* cell = dynamic_cast<Node*>(sender);
    if (!cell || ignoreClick()) return;
    sound()->playSE(Constant::SE::OK_L);
    const int design = cell->getTag();
    if (design == options()->cardBackNo) return;
    selectCardBack(design, true);
    // select may have turned to the download question or refused a cell that still has its badge.
    // cardBackNo is then unchanged and the table must not be told.
    if (options()->cardBackNo != design) return;
    changedOption(CHANGED_CARD_BACK);
}

void SettingScene::selectCard(int design, bool apply) { select(false, design, apply); }
void SettingScene::selectCardBack(int design, bool apply) { select(true, design, apply); }

void SettingScene::select(bool back, int design, bool apply) {
    // The campaign design is neither marked nor applied through here; setupDesign may pass it in
    // as the saved choice, and the call then has no effect.
    if (design == GameOptions::CAMPAIGN_DESIGN_NO) return;
    ContentsManager* contents = ContentsManager::getInstance();
    if (design >= kBuiltInDesigns) {
        // This check comes before apply is looked at, so even a call that should only mark a
        // design asks for the download when it is not on the device.
        const bool onDevice = back ? contents->isDownloadedCardBack(design) : contents->isDownloadedCard(design + 1);
        if (!onDevice) {
            askDownload(back, design);
            return;
        }
        Node* cell = cellOf(back, design);
        // The badge outlives the finished download by BADGE_REMOVAL_DELAY, and taps on the cell
        // are ignored until it is gone.
        if (cell && cell->getChildByTag(DOWNLOAD_BADGE_TAG)) return;
    }
    GameOptions* o = options();
    // References into the shared options: assigning to chosen or other changes the option itself,
    // which takes effect at once and reaches storage with save.
    int& chosen = back ? o->cardBackNo : o->cardNo;
    int& other = back ? o->cardNo : o->cardBackNo;
    Node* parent = back ? _cardBackParent : _cardParent;
    // Compared with the old choice, so this has to run before chosen is overwritten. When the
    // design is unchanged its mark stays, and the test further down prevents a second one.
    if (design != chosen && parent) {
        for (Node* mark : MyHelpers::findByTagAll(parent, CHECK_MARK_TAG)) mark->removeFromParent();
    }
    if (apply) {
        chosen = design;
        // The campaign design comes as a set: leaving it on one side leaves it on the other.
        if (other == GameOptions::CAMPAIGN_DESIGN_NO) {
            // Set before the recursive call, which then finds both sides off the campaign design
            // and goes no deeper. With both on the campaign design, tapping back 2 gives back 2
            // and card 0, marks card 0 and reports the card here; onClickCardBack reports the back
            // afterwards.
            other = 0;
            select(!back, 0, true);
            changedOption(back ? CHANGED_CARD : CHANGED_CARD_BACK);
        }
        o->save();
    }
    if (Node* cell = cellOf(back, design)) {
        if (!cell->getChildByTag(CHECK_MARK_TAG)) {
            if (Scale9Sprite* mark = Scale9Sprite::createWithSpriteFrameName(kCheckMarkFrame)) {
                mark->setAnchorPoint(Vec2(0.5f, 0.5f));
                const Size size = cell->getContentSize();
                mark->setPosition(Vec2(size.width * 0.5f, size.height * 0.5f));
                mark->setTag(CHECK_MARK_TAG);
                cell->addChild(mark, 3);
            }
        }
    }
}

void SettingScene::askDownload(bool back, int design) {
    // The player sees the one-based number: design 3 is offered as "card4".
    const std::string message = "card" + std::to_string(design + 1) + LocalizedString("をダウンロードしますか？");
    // Keeps the popup object alive until the question is answered, even if it has left the stage
    // by then.
    RefPtr<SettingScene> self(this);
    MyOSService::confirm("", message, [self, back, design](bool yes) {
        if (yes) self->download(back, design);
    });
}

void SettingScene::download(bool back, int design) {
    GameUser* user = GameUser::getInstance();
    const auto& list = back ? user->getDownloadCardBacks() : user->getDownloadCards();
    // The download lists begin after the built-in designs, so design 3 is entry 0. A design
    // without an entry ends the request quietly.
    const int entry = design - kBuiltInDesigns;
    if (entry < 0 || entry >= int(list.size())) return;
    const std::string& url = list[size_t(entry)].second;
    RefPtr<SettingScene> self(this);  // the answer may come after the popup closed
    auto done = [self, back, design](bool ok) {
        Scene* running = Director::getInstance()->getRunningScene();
        if (running) {
            MyHelpers::toastTop(running, "",
                                LocalizedString(ok ? "ダウンロードが完了しました。" : "ダウンロードが失敗しました。"),
                                "", kToastSeconds, true, "");
        }
        // The toast above is shown wherever the player is by now, but the badge concerns only this
        // popup, and only while it is still the open one.
        if (!ok || sOpenLayer != self.get()) return;
        SettingScene* layer = self.get();
        // The delay of 2.1 seconds runs just past the 2 seconds given to the toast. The popup can
        // close during the wait, so the callback compares its plain pointer with sOpenLayer again
        // before using it.
        MyHelpers::delay(
            BADGE_REMOVAL_DELAY,
            [layer, back, design] {
                if (sOpenLayer == layer) layer->removeBadge(back, design);
            },
            layer);
    };
    if (back) {
        ContentsManager::getInstance()->downloadSpriteFrame(ContentsManager::CARD_BACK_KEY, design, url, done);
    } else {
        ContentsManager::getInstance()->downloadSpriteFrame(ContentsManager::CARD_KEY, design + 1, url, done);
    }
}

void SettingScene::removeBadge(bool back, int design) {
    // With the badge gone select accepts the cell. The download does not choose the design; that
    // takes another tap.
    if (Node* cell = cellOf(back, design)) cell->removeChildByTag(DOWNLOAD_BADGE_TAG);
}

// ---- the table -------------------------------------------------------------------------------

void SettingScene::changedOption(int kind) {
    // The table under the popup, even when a toast or another layer lies above it.
    PlayScene* play = PlayScene::getCurrentScene();
    // Without a table there is nobody to tell, and the choice is already in the saved options.
    if (!play) return;
    if (VideoPoker::GameLogic* logic = play->getLogic()) logic->changedOptions(kind);
}

// ---- layout owner ----------------------------------------------------------------------------

const std::vector<std::string>& SettingScene::memberNames() {
    static const std::vector<std::string> names = {
        "soundButton",  "bgmButton",  "notificationButton", "rankingButton",  "advisorButton",
        "cloudButton",  "optionsTab", "designTab",          "optionPage",     "designPage",
        "campaignPage", "cardParent", "cardBackParent",     "firstFlowLabels"};
    return names;
}

const std::vector<std::string>& SettingScene::selectorNames() {
    // These names need matching entries in handlerFor, which does the actual lookup.
    static const std::vector<std::string> names = {
        "onClickBGM",   "onClickSE",   "onClickNotification", "onClickRanking", "onClickClose",  "onClickProfile",
        "onClickCloud", "onClickCard", "onClickCardBack",     "onClickTab",     "onClickBackup", "onClickAdvisor"};
    return names;
}

namespace {

using Handler = void (SettingScene::*)(Ref*);

// One table serves both menu items and control buttons, so a handler can be bound to either kind
// in the layout. An unknown name gives null, which both resolvers pass on.
Handler handlerFor(const std::string& name) {
    static const std::pair<const char*, Handler> handlers[] = {
        {"onClickBGM", &SettingScene::onClickBGM},
        {"onClickSE", &SettingScene::onClickSE},
        {"onClickNotification", &SettingScene::onClickNotification},
        {"onClickRanking", &SettingScene::onClickRanking},
        {"onClickAdvisor", &SettingScene::onClickAdvisor},
        {"onClickClose", &SettingScene::onClickClose},
        {"onClickProfile", &SettingScene::onClickProfile},
        {"onClickCloud", &SettingScene::onClickCloud},
        {"onClickCard", &SettingScene::onClickCard},
        {"onClickCardBack", &SettingScene::onClickCardBack},
        {"onClickTab", &SettingScene::onClickTab},
        {"onClickBackup", &SettingScene::onClickBackup},
    };
    for (const auto& [handlerName, handler] : handlers)
        if (name == handlerName) return handler;
    return nullptr;
}

}  // namespace

MenuCallback SettingScene::onResolveMenuSelector(Ref* target, const std::string& name) {
    // Names addressed to another object are left unresolved here, since the handlers are methods
    // of this layer.
    if (target != this) return nullptr;
    Handler handler = handlerFor(name);
    if (!handler) return nullptr;
    return [this, handler](Ref* sender) { (this->*handler)(sender); };
}

ControlCallback SettingScene::onResolveControlSelector(Ref* target, const std::string& name) {
    if (target != this) return nullptr;
    Handler handler = handlerFor(name);
    if (!handler) return nullptr;
    // The handlers take only a sender, so the event type is dropped and the same methods serve
    // menu items and buttons.
    return [this, handler](Ref* sender, Control::EventType) { (this->*handler)(sender); };
}

bool SettingScene::onAssignMember(Ref* target, const std::string& memberName, Node* node) {
    // The first argument pair must match the layout's spelling and the type must match the node
    // placed there. A name that none of these lines takes ends in false.
    LAYOUT_ASSIGN_MEMBER(target, "soundButton", MenuItem*, _soundButton);
    LAYOUT_ASSIGN_MEMBER(target, "bgmButton", MenuItem*, _bgmButton);
    LAYOUT_ASSIGN_MEMBER(target, "notificationButton", MenuItem*, _notificationButton);
    LAYOUT_ASSIGN_MEMBER(target, "rankingButton", MenuItem*, _rankingButton);
    LAYOUT_ASSIGN_MEMBER(target, "advisorButton", MenuItem*, _advisorButton);
    LAYOUT_ASSIGN_MEMBER(target, "cloudButton", ControlButton*, _cloudButton);
    LAYOUT_ASSIGN_MEMBER(target, "optionsTab", ControlButton*, _optionsTab);
    LAYOUT_ASSIGN_MEMBER(target, "designTab", ControlButton*, _designTab);
    LAYOUT_ASSIGN_MEMBER(target, "optionPage", Node*, _optionPage);
    LAYOUT_ASSIGN_MEMBER(target, "designPage", Node*, _designPage);
    LAYOUT_ASSIGN_MEMBER(target, "campaignPage", Node*, _campaignPage);
    LAYOUT_ASSIGN_MEMBER(target, "cardParent", Node*, _cardParent);
    LAYOUT_ASSIGN_MEMBER(target, "cardBackParent", Node*, _cardBackParent);
    LAYOUT_ASSIGN_MEMBER(target, "firstFlowLabels", Node*, _firstFlowLabels);
    return false;
}
