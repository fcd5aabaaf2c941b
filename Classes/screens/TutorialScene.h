// TutorialScene: the first-run tutorial, a few illustrated pages of one round (bet, deal, hold,
// draw, payout and double-up) drawn with the table's own cards and buttons. "Next" turns the
// page; "Skip", the back key or "Next" on the last page end it: the lobby comes back through
// MyHelpers::replaceScene and goes on with the first-run flow (the profile popup).
//
// Layout "Tutorial.ccbi": members "backgroundParent", "pages" (its children are the pages,
// tagged 1, 2, ... in reading order), "pageLabel" (label "n / count"), "nextButton" (button);
// buttons "onClickNext", "onClickSkip". Frame thread only.
#pragma once

#include "ui/MyBaseScene.h"

#include <string>
#include <vector>

namespace engine {
class ControlButton;
class Label;
class Scene;
}  // namespace engine

class TutorialScene : public MyBaseScene {
public:
    static constexpr const char* LAYOUT_FILE = "Tutorial.ccbi";
    // Sheets the pages draw from (card faces, table buttons, hold labels and announcements).
    static const std::vector<std::string>& layoutSheets();

    // A scene holding a new tutorial on its first page; null when the layout does not load.
    static engine::Scene* createScene();
    // The tutorial on show, or null.
    static TutorialScene* getCurrentScene();

    void onLoad();
    void onEnter() override;
    void onExit() override;
    void onBackKey() override { onClickSkip(nullptr); }
    void onClickNext(engine::Ref* sender);
    void onClickSkip(engine::Ref* sender);

    // Page index from 0; the count of pages the layout holds.
    int getPage() const { return _page; }
    int getPageCount() const { return int(_pages.size()); }
    engine::Node* getPageNode(int page) const;
    engine::Label* getPageLabel() const { return _pageLabel; }
    engine::ControlButton* getNextButton() const { return _nextButton; }
    // True once the tutorial has asked for the lobby.
    bool isFinished() const { return _finished; }

    engine::MenuCallback onResolveMenuSelector(engine::Ref* target, const std::string& selectorName) override;
    engine::ControlCallback onResolveControlSelector(engine::Ref* target, const std::string& selectorName) override;
    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;

    ~TutorialScene() override;

private:
    TutorialScene() = default;
    void showPage(int page);
    void finish();

    engine::Node* _backgroundParent = nullptr;
    engine::Node* _pagesParent = nullptr;
    engine::Label* _pageLabel = nullptr;
    engine::ControlButton* _nextButton = nullptr;
    std::vector<engine::Node*> _pages;
    int _page = -1;
    bool _finished = false;
};
