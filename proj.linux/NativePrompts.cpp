// NativePrompts: message boxes and the video countdown for the Java side's requests.
#include "NativePrompts.h"

#include "engine/Director.h"
#include "engine/JniHelper.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Log.h"
#include "platform/JavaCall.h"

#include <SDL.h>
#include <cstdlib>

#include <cmath>

namespace {
const char* kTag = "prompts";
const char* kPrompts = "velmora/desktop/HostPrompts";
}  // namespace

NativePrompts::NativePrompts() = default;

// Defined here and not in the header, which only forward-declares Label and LayerColor; the RefPtr
// members are destroyed where both types are complete.
NativePrompts::~NativePrompts() = default;

bool NativePrompts::install() {
    JavaCall call(kPrompts, "install", "()V");
    if (!call) return false;
    call.callVoid();
    return true;
}

void NativePrompts::uninstall() {
    JavaCall call(kPrompts, "uninstall", "()V");
    call.callVoid();
    // A countdown still running is dropped without an answer, since poll() no longer sees a video
    // to finish.
    _videoId = 0;
}

bool NativePrompts::takeNext(Request& out) {
#if VP_HAVE_JNI
    engine::JniMethodInfo info;
    if (!engine::JniHelper::getJavaVM() ||
        !engine::JniHelper::getStaticMethodInfo(info, kPrompts, "next", "()[Ljava/lang/String;"))
        return false;
    JNIEnv* env = info.env;
    // This is called from the frame loop, where native code does not return to Java to free its
    // local references, so each one is held by a wrapper limited to its scope.
    engine::JniLocalRef<jclass> cls(env, info.classID);
    engine::JniLocalRef<jobjectArray> array(
        env, static_cast<jobjectArray>(env->CallStaticObjectMethod(info.classID, info.methodID)));
    // A pending exception has to be cleared before further JNI calls are made. A null array counts
    // as no request.
    if (engine::JniHelper::clearException(env) || !array) return false;
    std::vector<std::string> fields;
    const jsize n = env->GetArrayLength(array.get());
    for (jsize i = 0; i < n; ++i) {
        engine::JniLocalRef<jstring> item(env, static_cast<jstring>(env->GetObjectArrayElement(array.get(), i)));
        fields.push_back(engine::JniHelper::jstring2string(item.get()));
    }
    // The fields are read by position: id, kind, title, message, positive, negative. Any other
    // count would break the indexing below.
    if (fields.size() != 6) {
        engine::logTagged(kTag, "a request with %zu fields was dropped", fields.size());
        return false;
    }
    // Text that is not a number gives 0, which the return below reports as no request. An id of 0
    // could not be used anyway, since _videoId uses it for no video.
    out.id = static_cast<int>(std::strtol(fields[0].c_str(), nullptr, 10));
    out.kind = fields[1];
    out.title = fields[2];
    out.message = fields[3];
    out.positive = fields[4];
    out.negative = fields[5];
    return out.id != 0;
#else
    (void)out;
    return false;
#endif
}

bool NativePrompts::answer(int id, int button) {
    JavaCall call(kPrompts, "answer", "(II)Z");
    return call.callBool(jint(id), jint(button));
}

std::vector<NativePrompts::Button> NativePrompts::buttonsFor(const Request& request) {
    std::vector<Button> buttons;
    if (request.kind == "review") {
        buttons.push_back({"Later", 0, false, true});
        buttons.push_back({"OK", 1, true, false});
        return buttons;
    }
    // The order is relied on: the first button takes Escape and the last takes Return. With only
    // the negative text "Close" there is one button, answering 0 to both keys.
    if (!request.negative.empty()) buttons.push_back({request.negative, 0, false, true});
    if (!request.positive.empty()) buttons.push_back({request.positive, 1, true, false});
    if (buttons.empty()) buttons.push_back({"OK", 0, true, true});
    // One button answers both keys.
    buttons.front().isEscape = true;
    buttons.back().isDefault = true;
    return buttons;
}

int NativePrompts::ask(SDL_Window* window, const Request& request) {
    // SDL is handed pointers into these strings, so the vector must stay alive and unchanged until
    // the box has closed.
    const std::vector<Button> buttons = buttonsFor(request);
    std::vector<SDL_MessageBoxButtonData> data;
    for (size_t i = 0; i < buttons.size(); ++i) {
        Uint32 flags = 0;
        if (buttons[i].isDefault) flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
        if (buttons[i].isEscape) flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
        // The button's id is its index, not its answer, so the result can be looked up in the same
        // vector and -1 stays free for a box closed without a button.
        data.push_back(SDL_MessageBoxButtonData{flags, int(i), buttons[i].text.c_str()});
    }
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_INFORMATION;
    box.window = window;
    box.title = request.title.empty() ? " " : request.title.c_str();
    box.message = request.message.c_str();
    box.numbuttons = int(data.size());
    box.buttons = data.data();
    int pressed = -1;
    if (SDL_ShowMessageBox(&box, &pressed) != 0) {
        // No dialog can be shown: answer as the component's automatic answerer would.
        engine::logTagged(kTag, "cannot show a dialog (%s): answering with its default button", SDL_GetError());
        return buttons.back().answer;
    }
    // Closing the box without a button counts as Escape.
    if (pressed < 0 || size_t(pressed) >= buttons.size()) return buttons.front().answer;
    return buttons[size_t(pressed)].answer;
}

// Rounding up makes 2.1 show as 3 and 0.4 as 1, so the countdown does not show 0 while the video
// is still on.
int NativePrompts::videoSecondsLeft() const { return isVideoShowing() ? int(std::ceil(_videoLeft)) : 0; }

void NativePrompts::poll(SDL_Window* window, double dt) {
    // While a countdown runs the queue is not read, so later requests wait. The frame that ends
    // the video returns too, and the next request is taken on the following call.
    if (isVideoShowing()) {
        _videoLeft -= dt;
        if (_videoLeft > 0) return;
        const int id = _videoId;
        // Cleared before answering, so the video no longer counts as showing by the time the Java
        // side hears of it.
        _videoId = 0;
        if (!answer(id, _videoAnswer)) engine::logTagged(kTag, "video %d had no one waiting for it", id);
        return;
    }
    Request request;
    if (!takeNext(request)) return;
    if (request.kind == "video") {
        _videoId = request.id;
        // Only the exact text "0" makes the video answer 0; other texts, the empty one included,
        // make it 1.
        _videoAnswer = request.positive == "0" ? 0 : 1;
        _videoLeft = VIDEO_SECONDS;
        return;
    }
    engine::Director* director = engine::Director::getInstance();
    // The frame loop waits for the player; the first frame after it counts no time.
    const bool animating = director->isAnimating();
    // Animation is stopped and restarted only if it was running, so a director that was already
    // stopped stays stopped after the dialog.
    if (animating) director->stopAnimation();
    const int button = ask(window, request);
    if (animating) director->startAnimation();
    if (!answer(request.id, button)) engine::logTagged(kTag, "dialog %d had no one waiting for it", request.id);
}

void NativePrompts::drawOverlay(engine::Renderer& renderer) {
    if (!isVideoShowing()) return;
    engine::Director* director = engine::Director::getInstance();
    const engine::Size size = director->getWinSize();
    // Made when the first video is drawn and kept for later ones. They are not added to a scene
    // here; the members hold them.
    if (!_shade) {
        _shade = engine::LayerColor::create(engine::Color4B(0, 0, 0, 210));
        _label = engine::Label::createWithSystemFont("", "DejaVu Sans Bold", 22, engine::Size::ZERO,
                                                     engine::TextHAlignment::CENTER);
    }
    // Size and position are set again on each draw, so the overlay follows a change of the design
    // size.
    _shade->setContentSize(size);
    _label->setString("Video ad\n" + std::to_string(videoSecondsLeft()));
    _label->setPosition(size.width / 2, size.height / 2);
    const engine::AffineTransform toFrame = director->getDesignToFrameTransform();
    // The nodes are drawn by hand, so they are given the design-to-frame transform directly. The
    // shade goes first, or it would darken the text.
    _shade->visit(renderer, toFrame);
    _label->visit(renderer, toFrame);
}
