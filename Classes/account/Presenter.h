// Presenter: how the model (the account, its backup part, the services under the screens) shows
// the player something without knowing a screen: notices slid in from the top, the network error
// popup, message popups, the chip reward, the taken-over lock, and the loading overlay. The
// application installs the screens' presenter at start; until one is installed every request
// is logged and answers that nothing was shown. Frame thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class Node;
}

class Presenter {
public:
    // A notification toast (rank up, table unlocked, design got): queued behind the others.
    struct Notice {
        std::string title;  // "" shows `icon` in its place
        std::string message;
        std::string picture;  // a sprite frame; "" hides the picture
        std::string icon;     // the frame standing for a missing title
        float seconds = 2.0f;
    };

    // A message popup: OK answers true, the close button false.
    struct Message {
        std::string title;
        std::string text;
        std::string picture;    // a sprite frame of a loaded sheet; "" keeps the layout's
        std::string imageFile;  // a picture file shown instead, at `imageScale`; "" for none
        float imageScale = 1;
        bool keepOpen = false;  // no close button, no back key, stays open after OK
    };

    virtual ~Presenter() = default;

    // Queues `notice` on `where` (null: the running scene).
    virtual void showNotice(engine::Node* where, const Notice& notice) = 0;
    // The running screen learns that tables were unlocked (it redraws its locks).
    virtual void tablesUnlocked() = 0;
    // The network error popup on the running scene, 0.2 s later, when a popup may go there.
    virtual void showNetworkErrorSoon() = 0;
    // The network error popup at once over the running scene; `closed` runs when it is
    // dismissed. False when it could not be shown (`closed` is then never called).
    virtual bool showNetworkError(std::function<void()> closed) = 0;
    // False when the popup could not be shown (`done` is then never called).
    virtual bool showMessage(const Message& message, std::function<void(bool ok)> done) = 0;
    // The chip popup of a reward of `cents`.
    virtual void showChipReward(int64_t cents) = 0;
    // The popup that cannot be closed: the play data now lives on another device.
    virtual void showTakenOver() = 0;
    // Stops the loading overlay of the running scene, if one shows.
    virtual void stopLoading() = 0;

    // The installed presenter (the logging one until the application installs its own).
    static Presenter& get();
    // Installs `presenter` (not owned; it must outlive its use); null goes back to the logging one.
    // Answers the one installed before, so a test can put it back.
    static Presenter* install(Presenter* presenter);
};
