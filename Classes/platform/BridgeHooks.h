// BridgeHooks: where answers from the Java side reach game code of the layers above the bridge
// (the play screen, the account, the screens). The application wires them to the game's own
// handlers at start; a host or a test may replace one. An empty hook makes the answer a logged
// no-op.
#pragma once

#include <functional>
#include <string>

namespace engine {
class Scene;
}

struct BridgeHooks {
    // PlayScene::openedURL (a link opened the app). Not wired: set by the play screen's owner.
    std::function<void(const std::string& url)> openedURL;
    // GameUser::onSignInGoogle (signed in, e-mail address). Not wired: set by the backup flow.
    std::function<void(bool signedIn, const std::string& email)> signInGoogle;
    // MyBaseScene::onActiveKestraController of the running scene's screen, when it has one.
    std::function<void(engine::Scene* runningScene)> activeController;
    // GameUser::addCoinForMovie (the rewarded video was watched to the end).
    std::function<void()> movieReward;

    // The process's hooks (frame thread only).
    static BridgeHooks& get();
};
