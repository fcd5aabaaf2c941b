// NativePrompts: the desktop face of the Java side's dialogs and rewarded videos. The component
// queues each alert, review prompt and video request (velmora.desktop.HostPrompts); once per frame
// the host takes them: a dialog becomes the desktop's own message box, a video a short countdown
// drawn over the game. The player's answer goes back to the component, which delivers it to the
// game on the next frame.
#pragma once

#include "engine/Ref.h"

#include <string>
#include <vector>

struct SDL_Window;

namespace engine {
class Label;
class LayerColor;
class Node;
class Renderer;
}  // namespace engine

class NativePrompts {
public:
    struct Request {
        int id = 0;
        std::string kind;  // "alert", "review" or "video"
        std::string title, message, positive, negative;
    };
    struct Button {
        std::string text;
        int answer = 0;          // 1 positive, 0 negative
        bool isDefault = false;  // Return presses it
        bool isEscape = false;   // Escape presses it
    };

    // How long the rewarded video's countdown runs.
    static constexpr double VIDEO_SECONDS = 3.0;

    NativePrompts();
    ~NativePrompts();
    NativePrompts(const NativePrompts&) = delete;
    NativePrompts& operator=(const NativePrompts&) = delete;

    // Has the component hand its dialogs and videos to this host. False without a Java side.
    bool install();
    // Back to the component's automatic answers.
    void uninstall();

    // Once per frame, `dt` seconds after the last: runs the countdown, and when none is running
    // takes the next request: a dialog is shown at once (modal, over `window`; the call returns
    // when the player has answered), a video starts its countdown.
    void poll(SDL_Window* window, double dt);

    bool isVideoShowing() const { return _videoId != 0; }
    // Whole seconds left on the countdown (rounded up).
    int videoSecondsLeft() const;
    // Draws the countdown over the frame, in the director's design space (nothing when no video
    // shows).
    void drawOverlay(engine::Renderer& renderer);

    // The buttons a dialog shows, negative first: an alert shows its texts (only the negative one
    // when it has no positive text, "OK" answering 0 when it has neither); a review prompt shows
    // "OK" and "Later".
    static std::vector<Button> buttonsFor(const Request& request);

    // The component's queue (false / no answer without a Java side).
    static bool takeNext(Request& out);
    static bool answer(int id, int button);

private:
    // Shows a message box and answers the pressed button's answer.
    static int ask(SDL_Window* window, const Request& request);

    int _videoId = 0;
    int _videoAnswer = 1;
    double _videoLeft = 0;
    engine::RefPtr<engine::LayerColor> _shade;
    engine::RefPtr<engine::Label> _label;
};
