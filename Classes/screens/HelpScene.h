// HelpScene: the help screen. Four pages behind tabs: the basics of the game, the rules of a
// round (bet, deal, hold, draw, double-up, multi-line tables, the progressive jackpot), the hand
// rankings with example cards, and the pay tables of all nine tables as the evaluators pay them.
// Each page is a vertical scroll view built when first shown.
//
// Layout "Help.ccbi": members "backgroundParent", "pageParent" (the box the pages scroll in),
// "title" (label); buttons "onClickBack", "onClickTab" (tabs tagged with their page, 0..3).
//
// Back (button or key): a help screen pushed over the lobby or the pause menu pops; one that
// replaced the running scene (the table menu's help and rules) leaves through
// PlayScene::popToPlayOrTop. Frame thread only.
#pragma once

#include "screens/SideScreenExit.h"

#include "ui/MyBaseScene.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class ControlButton;
class Label;
class Scene;
}  // namespace engine
class MyScrollView;

// Lays out a text page top to bottom in a scroll view: headings, wrapped paragraphs and rows of
// pictures. Labels are given their text keys; finish() localizes them (texts and fonts) and only
// then measures, so wrapped translations take the room they need. Used by the help and
// information screens.
class HelpPageBuilder {
public:
    static constexpr float MARGIN = 12;
    static constexpr float HEADING_SIZE = 16;
    static constexpr float TEXT_SIZE = 12;

    explicit HelpPageBuilder(float width);

    engine::Label* heading(const std::string& key);
    engine::Label* paragraph(const std::string& key, float indent = 0);
    // A node of its own layout; `height` is asked once the labels are localized.
    void add(engine::Node* node, float gapBefore, std::function<float()> height);
    // A label of `key` at `size`, wrapped at `width` (0: one line), anchored top left.
    static engine::Label* label(const std::string& key, float size, float width);

    // Stretches `pageBox` (and its sibling named "pageBack") up to `header` points below the
    // top of `root`, whatever the screen's height.
    static void fitBelowHeader(engine::Node* root, engine::Node* pageBox, float header);

    // A vertical scroll view of viewSize holding the page, scrolled to its top.
    MyScrollView* finish(const engine::Size& viewSize);

private:
    struct Item {
        engine::Node* node;
        float gapBefore;
        std::function<float()> height;
    };
    float _width;
    engine::Node* _content;  // the scroll view's container, filled as items come
    std::vector<Item> _items;
};

class HelpScene : public MyBaseScene {
public:
    static constexpr const char* LAYOUT_FILE = "Help.ccbi";
    // Pages, also the tab buttons' tags.
    static constexpr int PAGE_BASICS = 0;
    static constexpr int PAGE_RULES = 1;
    static constexpr int PAGE_HANDS = 2;
    static constexpr int PAGE_PAY_TABLES = 3;
    static constexpr int PAGE_COUNT = 4;
    // Points the title bar and the tabs take at the top.
    static constexpr float HEADER_HEIGHT = 84;
    // Page names the openers pass; "" (or an unknown name) opens the basics.
    static constexpr const char* PAGE_NAME_RULES = "rule";
    static constexpr const char* PAGE_NAME_HANDS = "hand";
    static constexpr const char* PAGE_NAME_PAY_TABLES = "paytable";

    // A scene holding a new help screen opened on `page`, its layout loaded; null when the
    // layout does not load. `mode` is accepted from the openers and has no effect.
    static engine::Scene* createScene(const std::string& page, int mode);
    static int pageOfName(const std::string& page);
    // The help screen on show, or null.
    static HelpScene* getCurrentScene();

    // Connects the help, information and tutorial screens to the lobby and the tables (PlayLinks,
    // LobbyLinks). Runs once at start-up wherever this file is linked in; calling it again does
    // no harm.
    static void installLinks();

    // "Rule" when the screen was opened on a named page, "Help" otherwise.
    static void sendScreenAnalyze();

    void onLoad();
    void onEnter() override;
    void onExit() override;
    void onBackKey() override;
    void onClickBack(engine::Ref* sender);
    void onClickTab(engine::Ref* sender);

    void showPage(int page);
    int getPage() const { return _page; }
    // The scroll view of a page (null until it was shown).
    MyScrollView* getPageView(int page) const;
    // Whether this screen came over the scene below it (push) rather than replacing it.
    bool wasPushed() const { return _exit.wasPushed(); }

    // The text the pay-table page shows for a table, hand and bet (1..5): the coins, or the
    // jackpot mark "JACKPOT"; "" when that cell is not on the page (page not built yet).
    std::string shownPayout(int gameId, int handId, int bet) const;
    // Table ids in the order the pay-table page shows them.
    const std::vector<int>& shownTables() const { return _shownTables; }

    engine::MenuCallback onResolveMenuSelector(engine::Ref* target, const std::string& selectorName) override;
    engine::ControlCallback onResolveControlSelector(engine::Ref* target, const std::string& selectorName) override;
    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;

    ~HelpScene() override;

private:
    HelpScene() = default;

    struct PayCell {
        int gameId, handId, bet;
        engine::Label* coins;  // null for the jackpot mark
    };
    void buildPage(int page);
    static void buildBasics(HelpPageBuilder& page);
    static void buildRules(HelpPageBuilder& page);
    static void buildHands(HelpPageBuilder& page, float width);
    void buildPayTables(HelpPageBuilder& page, float width);

    engine::Node* _backgroundParent = nullptr;
    engine::Node* _pageParent = nullptr;
    engine::Label* _title = nullptr;
    std::array<engine::ControlButton*, PAGE_COUNT> _tabs{};
    std::array<MyScrollView*, PAGE_COUNT> _views{};
    std::vector<PayCell> _payCells;
    std::vector<int> _shownTables;
    std::string _pageName;
    int _page = -1;
    // The scene stack's size when the screen was built: one more once it is on show means it
    // was pushed.
    SideScreenExit _exit;
};
