// InfoScene: the information screen. It shows the game's version, the player's user id (the
// one a restore or the support asks for) and the licences of the libraries and fonts the game
// is built with, on a vertical scroll view.
//
// Layout "Info.ccbi": members "backgroundParent", "pageParent" (the box the text scrolls in),
// "title" (label); button "onClickBack". Back behaves as on the help screen: pushed, it pops;
// having replaced the running scene, it leaves through PlayScene::popToPlayOrTop. Frame thread
// only.
#pragma once

#include "screens/SideScreenExit.h"

#include "ui/MyBaseScene.h"

#include <string>

namespace engine {
class Label;
class Scene;
}  // namespace engine
class MyScrollView;

class InfoScene : public MyBaseScene {
public:
    static constexpr const char* LAYOUT_FILE = "Info.ccbi";

    // A scene holding a new information screen, its layout loaded; null when the layout does
    // not load. `mode` is accepted from the openers and has no effect.
    static engine::Scene* createScene(int mode);
    // The information screen on show, or null.
    static InfoScene* getCurrentScene();
    // "Info".
    static void sendScreenAnalyze();

    // The texts shown: the running version ("-" when the platform gives none) and the user id
    // (a localized "not registered" while the player has none).
    static std::string versionText();
    static std::string userIdText();
    // The libraries and fonts, one per line with their licences (not translated: names).
    static const char* creditsList();

    void onLoad();
    void onEnter() override;
    void onExit() override;
    void onBackKey() override;
    void onClickBack(engine::Ref* sender);

    MyScrollView* getPageView() const { return _view; }
    engine::Label* getVersionLabel() const { return _version; }
    engine::Label* getUserIdLabel() const { return _userId; }
    bool wasPushed() const { return _exit.wasPushed(); }

    engine::MenuCallback onResolveMenuSelector(engine::Ref* target, const std::string& selectorName) override;
    engine::ControlCallback onResolveControlSelector(engine::Ref* target, const std::string& selectorName) override;
    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;

    ~InfoScene() override;

private:
    InfoScene() = default;

    engine::Node* _backgroundParent = nullptr;
    engine::Node* _pageParent = nullptr;
    engine::Label* _title = nullptr;
    engine::Label* _version = nullptr;
    engine::Label* _userId = nullptr;
    MyScrollView* _view = nullptr;
    SideScreenExit _exit;
};
