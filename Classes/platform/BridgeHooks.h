// BridgeHooks: where answers from the Java side reach game code of other subsystems (the play
// screen, the account, the screen framework). Each hook starts out wired to the game's own
// handler where that exists; a host or a test may replace one. An empty hook makes the answer a
// logged no-op.
#pragma once

#include <functional>
#include <string>

namespace engine {
class Scene;
}

struct BridgeHooks {
    // Wires the hooks to the game's handlers: the active-controller notice to the running
    // screen's onActiveKestraController, the movie reward to GameUser::addCoinForMovie.
    BridgeHooks();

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
