// SdlRenderer: draws through an SDL2 renderer — its own software renderer onto an offscreen
// surface (no display needed: tests, headless screenshots), or a window's renderer handed in by
// the desktop host. Textures are uploaded on first use and again when their pixels change.
#pragma once

#include "engine/Renderer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

class Image;

class SdlRenderer : public Renderer {
public:
    // An offscreen software renderer; its surface is (re)made at the size beginFrame asks for.
    // Null (and a log line) when SDL cannot make one.
    static std::unique_ptr<SdlRenderer> createOffscreen();
    // Draws through `renderer` (not owned; it must outlive this object), e.g. a window's;
    // endFrame presents it. Frame pixels are the renderer's output pixels.
    static std::unique_ptr<SdlRenderer> createForRenderer(SDL_Renderer* renderer);
    // Draws into `window` (not owned) through a renderer made and owned here: the accelerated one
    // (synchronised with the display when `vsync`) when the machine has one, else SDL's software
    // renderer on the window's surface. Null, with a log line, when neither can be made.
    static std::unique_ptr<SdlRenderer> createForWindow(SDL_Window* window, bool vsync);

    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    SDL_Renderer* getSdlRenderer() const { return _renderer; }

    // The pixels drawn so far (call after endFrame for a whole frame). False when reading fails.
    bool readPixels(Image& out) const;
    // Writes the frame as PNG to a full path.
    bool saveToPNG(const std::string& fullPath) const;

    // Uploaded textures currently held (they are dropped after a few frames unused).
    size_t getUploadedTextureCount() const { return _textures.size(); }

    // Called at the end of every frame, after the scene's draws and before the frame is shown:
    // it may draw more (a host's overlay) and read the pixels (a window's pixels are only certain
    // before they are shown). Empty = none.
    void setBeforePresent(std::function<void(SdlRenderer&)> hook) { _beforePresent = std::move(hook); }

protected:
    void onBeginFrame(const Size& framePixels, const Color4B& clear) override;
    void onEndFrame() override;
    void doDrawTexturedQuad(const Texture2D& texture, const TexelRegion& region, const QuadCorners& corners,
                            const Color4B& tint, BlendMode blend) override;
    void doDrawSolidQuad(const QuadCorners& corners, const Color4B& color) override;
    void onClipChanged(const Rect& clipInFrame, bool active) override;

private:
    SdlRenderer() = default;
    bool makeOffscreenTarget(int width, int height);
    SDL_Texture* upload(const Texture2D& texture);

    struct Uploaded {
        uint64_t uid = 0;
        unsigned version = 0;
        SDL_Texture* texture = nullptr;
        unsigned lastUsedFrame = 0;
    };
    SDL_Renderer* _renderer = nullptr;
    SDL_Surface* _surface = nullptr;  // offscreen only
    bool _offscreen = false;
    bool _ownsRenderer = false;
    std::function<void(SdlRenderer&)> _beforePresent;
    int _height = 0;  // frame height in pixels, to turn y-up into SDL's y-down
    // Keyed by the texture's uid: never dereferenced after the texture may be gone.
    std::unordered_map<uint64_t, Uploaded> _textures;
};

}  // namespace engine
