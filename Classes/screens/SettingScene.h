// SettingScene: the settings popup. The options page switches sound effects, music,
// notifications, ranking participation and the tables' strategy advisor and leads to the Play
// Games profile and the cloud backup; the design page chooses the card-front and card-back
// designs and downloads new ones; the campaign tab and button leave for the campaign screen.
//
// Layout "Setting.ccbi" (sheet "setting.plist"): members "soundButton", "bgmButton",
// "notificationButton", "rankingButton", "advisorButton" (menu items shown selected while their
// option is on), "cloudButton", "optionsTab", "designTab" (buttons), "optionPage", "designPage",
// "campaignPage", "cardParent", "cardBackParent", "firstFlowLabels"; selectors "onClickBGM",
// "onClickSE", "onClickNotification", "onClickRanking", "onClickAdvisor" (menu items),
// "onClickClose", "onClickProfile", "onClickCloud", "onClickCard", "onClickCardBack",
// "onClickTab", "onClickBackup" (buttons). The tabs carry their page number as tag (0, 1, 2);
// the campaign button is tag 501.
//
// Frame thread only. The popup is opened with MyHelpers::addPopupLayer after createLayer.
#pragma once

#include "ui/MyBaseScene.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class ControlButton;
class MenuItem;
class Node;
}  // namespace engine
class MyScrollView;

class SettingScene : public MyBasePopup {
public:
    static constexpr const char* LAYOUT_FILE = "Setting.ccbi";
    static constexpr const char* SHEET = "setting.plist";
    // Tabs (also the tab buttons' tags); the campaign button reaches the campaign tab too.
    static constexpr int TAB_OPTIONS = 0;
    static constexpr int TAB_DESIGN = 1;
    static constexpr int TAB_CAMPAIGN = 2;
    static constexpr int CAMPAIGN_BUTTON_TAG = 501;
    // Badges on a design cell; cells themselves carry their design number (at most 100).
    static constexpr int DOWNLOAD_BADGE_TAG = 101;
    static constexpr int CHECK_MARK_TAG = 109;
    static constexpr int MAX_CELL_TAG = 100;
    // Tags inside "firstFlowLabels" moved on the short layout.
    static constexpr int FIRST_FLOW_ARROW_TAG = 201;
    static constexpr int FIRST_FLOW_TEXT_TAG = 202;
    // Seconds after a completed download before its badge goes.
    static constexpr float BADGE_REMOVAL_DELAY = 2.1f;
    // Kinds of changedOption.
    static constexpr int CHANGED_CARD = 0;
    static constexpr int CHANGED_CARD_BACK = 1;
    static constexpr int CHANGED_BACKGROUND = 2;

    // The layer with its layout loaded (null when it does not load); it becomes the open
    // settings layer. Run onLoad once it is queued.
    static SettingScene* createLayer();
    // The settings layer on the stage (or just created), null once it has left.
    static SettingScene* getOpenLayer();
    // Connects the screens that open this popup or dress their campaign button with it (the
    // table's setting entry, the choice popups). Runs once at start-up wherever this screen is
    // linked in; calling it again does no harm.
    static void installLinks();

    // Run by the opener after addPopupLayer.
    void onLoad();
    // Given to removePopupLayer when the popup closes.
    void setCloseCallback(std::function<void()> done) { _closeCallback = std::move(done); }

    void onEnter() override;
    void onExit() override;
    void onBackKey() override { onClickClose(nullptr); }

    // ---- handlers ---------------------------------------------------------------------------
    void onClickClose(engine::Ref* sender);
    void onClickProfile(engine::Ref* sender);
    void onClickRanking(engine::Ref* sender);
    // The strategy advisor at the tables (GameOptions::advisor); an open table's hint button
    // follows when the popup closes.
    void onClickAdvisor(engine::Ref* sender);
    void onClickBGM(engine::Ref* sender);
    void onClickSE(engine::Ref* sender);
    void onClickNotification(engine::Ref* sender);
    void onClickCloud(engine::Ref* sender);
    void onClickBackup(engine::Ref* sender);
    void onClickTab(engine::Ref* sender);
    // sender: the design cell (its tag is the design number).
    void onClickCard(engine::Ref* sender);
    void onClickCardBack(engine::Ref* sender);

    // ---- steps ------------------------------------------------------------------------------
    void changeTab(int tab);
    // Fills both design lists (see the .cpp for the placement rules).
    void setupDesign();
    // Marks design d as chosen; with apply it becomes the option (and is saved). A design not
    // on the device asks to download it instead.
    void selectCard(int design, bool apply);
    void selectCardBack(int design, bool apply);
    // Tells the table on the running scene that an option changed (CHANGED_* kinds).
    static void changedOption(int kind);
    // Dresses the campaign button (tag 501) under node with the current campaign's picture.
    static void loadCampaignButton(engine::Node* node);

    // Initial scroll of a design list, in cell steps: min(chosen, cells - 7) for a chosen
    // design between 7 and 97, else 0.
    static int initialScrollSteps(int chosen, int cells);

    // ---- layout owner -----------------------------------------------------------------------
    engine::MenuCallback onResolveMenuSelector(engine::Ref* target, const std::string& selectorName) override;
    engine::ControlCallback onResolveControlSelector(engine::Ref* target, const std::string& selectorName) override;
    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    static const std::vector<std::string>& memberNames();
    static const std::vector<std::string>& selectorNames();

    // The design lists' scroll views (null before setupDesign) and a cell by design number.
    MyScrollView* getCardList() const { return _cardList; }
    MyScrollView* getCardBackList() const { return _cardBackList; }
    engine::Node* getCardCell(int design) const;
    engine::Node* getCardBackCell(int design) const;
    engine::MenuItem* getToggle(const std::string& member) const;
    int getCurrentTab() const { return _tab; }

    ~SettingScene() override;

private:
    SettingScene() = default;

    struct DesignKind {
        bool back;
        engine::Node* parent;
        MyScrollView* list;
    };
    void showToggle(engine::MenuItem* item, bool on);
    // One design list into parent; answers the scroll view.
    MyScrollView* buildList(engine::Node* parent, const std::vector<std::string>& frames, bool back, int chosen,
                            int scrollCells);
    void select(bool back, int design, bool apply);
    void askDownload(bool back, int design);
    void download(bool back, int design);
    void removeBadge(bool back, int design);
    engine::Node* cellOf(bool back, int design) const;

    engine::MenuItem* _soundButton = nullptr;
    engine::MenuItem* _bgmButton = nullptr;
    engine::MenuItem* _notificationButton = nullptr;
    engine::MenuItem* _rankingButton = nullptr;
    engine::MenuItem* _advisorButton = nullptr;
    engine::ControlButton* _cloudButton = nullptr;
    engine::ControlButton* _optionsTab = nullptr;
    engine::ControlButton* _designTab = nullptr;
    engine::Node* _optionPage = nullptr;
    engine::Node* _designPage = nullptr;
    engine::Node* _campaignPage = nullptr;
    engine::Node* _cardParent = nullptr;
    engine::Node* _cardBackParent = nullptr;
    engine::Node* _firstFlowLabels = nullptr;
    MyScrollView* _cardList = nullptr;
    MyScrollView* _cardBackList = nullptr;
    std::function<void()> _closeCallback;
    int _tab = -1;
    bool _closing = false;
};
