// PauseScene: the menu laid over a play screen when the player pauses a round with coins at
// stake — continue, home, help, the campaign page, the icon wall and a sound switch. Added
// directly as the play screen's last child (not through the popup queue). Layout "Pause.ccbi":
// members "soundButton", "detailLabel", "bestScoreParent", "bestScoreTitle", "adParent";
// selectors "onClickContinue", "onClickNew", "onClickHome", "onClickHelp", "onClickSound",
// "onClickWall", "onClickPuzzle", "onClickCampaign". Frame thread only.
#pragma once

#include "ui/MyBaseScene.h"

#include <string>

namespace engine {
class Label;
class Scene;
}  // namespace engine

class PauseScene : public MyBaseScene {
public:
    static constexpr const char* LAYOUT_FILE = "Pause.ccbi";
    // Nodes tagged from here upwards (100, 101, ... up to the first tag with no node) are
    // dropped at load: they belong to the menu of other game kinds.
    static constexpr int FIRST_DROPPED_TAG = 100;
    static constexpr int CAMPAIGN_BUTTON_TAG = 501;
    static constexpr int LINE_HEIGHT_LABEL_TAG = 10;

    // The menu with its layout loaded and localized as its child; null when it does not load.
    static PauseScene* createLayer();
    // The same menu as a scene of its own.
    static engine::Scene* createScene();

    // The round's score and the table's high-score key (set by the play screen).
    void setRound(int score, const std::string& highScoreKey);
    int getScore() const { return _score; }
    const std::string& getHighScoreKey() const { return _highScoreKey; }

    // Drops the other games' nodes, dresses or removes the campaign button, spaces the tagged
    // labels, plays the short confirmation sound.
    void onLoad();
    void updateSoundButton() {}
    void createAd() override {}
    // On the next frame, as the continue button.
    void onBackKey() override;

    void onClickContinue(engine::Ref* sender);
    void onClickNew(engine::Ref* sender);
    void onClickHome(engine::Ref* sender);
    void onClickHelp(engine::Ref* sender);
    // Effects on only when effects and music were both off, otherwise off; music unchanged.
    void onClickSound(engine::Ref* sender);
    void onClickWall(engine::Ref* sender);
    void onClickCampaign(engine::Ref* sender);

    engine::MenuCallback onResolveMenuSelector(engine::Ref* target, const std::string& selectorName) override;
    engine::ControlCallback onResolveControlSelector(engine::Ref* target, const std::string& selectorName) override;
    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;

    engine::Node* getSoundButton() const { return _soundButton; }
    engine::Label* getDetailLabel() const { return _detailLabel; }
    engine::Node* getBestScoreParent() const { return _bestScoreParent; }
    engine::Node* getBestScoreTitle() const { return _bestScoreTitle; }
    engine::Node* getAdParent() const { return _adParent; }

private:
    PauseScene() = default;
    bool loadLayout();

    int _score = 0;
    std::string _highScoreKey;
    engine::Node* _soundButton = nullptr;
    engine::Label* _detailLabel = nullptr;
    engine::Node* _bestScoreParent = nullptr;
    engine::Node* _bestScoreTitle = nullptr;
    engine::Node* _adParent = nullptr;
};
