// SdlRenderer: quads through SDL_RenderGeometry, clips through SDL's clip rectangle.
#include "engine/SdlRenderer.h"

#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Texture2D.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {
// Uploaded textures not drawn for this many frames are dropped.
constexpr unsigned kUnusedFramesBeforeDrop = 120;

SDL_Color sdlColor(const Color4B& c) { return SDL_Color{c.r, c.g, c.b, c.a}; }

// True unless an edge of the quad that runs along a screen axis has its texels running across it
// (vertices in bl, br, tl, tr order).
bool texelsFollowScreenAxes(const SDL_Vertex* v) {
    // Only the four sides are compared, not the diagonal. On a quad turned by 90 degrees the
    // bottom side runs vertically while its texels change along x, which returns false.
    static const int edges[4][2] = {{0, 1}, {0, 2}, {1, 3}, {2, 3}};
    for (const auto& e : edges) {
        const SDL_Vertex& a = v[e[0]];
        const SDL_Vertex& b = v[e[1]];
        if (a.position.x == b.position.x && a.tex_coord.x != b.tex_coord.x) return false;
        if (a.position.y == b.position.y && a.tex_coord.y != b.tex_coord.y) return false;
    }
    return true;
}

// The comparison is exact, so any tilt or skew fails it. A mirrored quad passes; one turned by 90
// degrees does not, because its bottom edge is vertical.
bool isUpright(const Vec2* p) {  // bl, br, tl, tr
    return p[0].y == p[1].y && p[2].y == p[3].y && p[0].x == p[2].x && p[1].x == p[3].x;
}

// SDL's software renderer draws an upright quad as a rectangle copy whose origin and extent are
// each truncated to whole pixels, so two quads meeting at x = 12.6 leave column 12 uncovered.
// Snapping the corners of upright quads to pixel edges makes neighbours share their edge.
void snapUpright(Vec2* p) {
    if (!isUpright(p)) return;
    for (int i = 0; i < 4; ++i) p[i] = Vec2(std::round(p[i].x), std::round(p[i].y));
}

// The same copy truncates texel origin and extent too; 17/64*64 may come back as 16.99998 and
// pull in the neighbouring frame's column. A small nudge inside the texel keeps whole texels whole
// (SDL refuses coordinates past the texture's edge, where no nudge is needed).
constexpr float kTexelNudge = 1.f / 256;
}  // namespace

// Starts with a 1 by 1 target because the frame size is not known yet; onBeginFrame replaces it
// when the real size differs.
std::unique_ptr<SdlRenderer> SdlRenderer::createOffscreen() {
    std::unique_ptr<SdlRenderer> out(new SdlRenderer());
    out->_offscreen = true;
    out->_ownsRenderer = true;
    if (!out->makeOffscreenTarget(1, 1)) return nullptr;
    return out;
}

// Wraps a renderer that belongs to the caller. It must outlive this object, because the destructor
// still destroys the textures made with it.
std::unique_ptr<SdlRenderer> SdlRenderer::createForRenderer(SDL_Renderer* renderer) {
    if (!renderer) {
        logTagged("render", "no SDL renderer given");
        return nullptr;
    }
    std::unique_ptr<SdlRenderer> out(new SdlRenderer());
    out->_renderer = renderer;
    return out;
}

// Tries an accelerated renderer first and falls back to software, where vsync is not requested.
// Returns nullptr only when both fail.
std::unique_ptr<SdlRenderer> SdlRenderer::createForWindow(SDL_Window* window, bool vsync) {
    if (!window) {
        logTagged("render", "no window given");
        return nullptr;
    }
    Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags);
    if (!renderer) {
        logTagged("render", "no accelerated renderer (%s); drawing in software", SDL_GetError());
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        logTagged("render", "cannot make a renderer for the window: %s", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlRenderer> out(new SdlRenderer());
    out->_renderer = renderer;
    out->_ownsRenderer = true;
    return out;
}

SdlRenderer::~SdlRenderer() {
    // The order matters: textures go before the renderer that made them, and the renderer goes
    // before the surface it draws into.
    for (auto& entry : _textures) SDL_DestroyTexture(entry.second.texture);
    if (_ownsRenderer && _renderer) SDL_DestroyRenderer(_renderer);
    if (_surface) SDL_FreeSurface(_surface);
}

// Builds the new surface and renderer completely before dropping the old pair, so a failure leaves
// the previous target in place.
bool SdlRenderer::makeOffscreenTarget(int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        logTagged("render", "cannot make a %dx%d surface: %s", width, height, SDL_GetError());
        return false;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        logTagged("render", "cannot make a software renderer: %s", SDL_GetError());
        SDL_FreeSurface(surface);
        return false;
    }
    // Textures belong to the renderer that made them.
    for (auto& entry : _textures) SDL_DestroyTexture(entry.second.texture);
    // Emptying the map makes upload create each texture again for the new renderer when it is next
    // drawn.
    _textures.clear();
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_surface) SDL_FreeSurface(_surface);
    _surface = surface;
    _renderer = renderer;
    return true;
}

void SdlRenderer::onBeginFrame(const Size& framePixels, const Color4B& clear) {
    const int width = std::max(1, int(std::lround(framePixels.width)));
    const int height = std::max(1, int(std::lround(framePixels.height)));
    // The target is rebuilt only when the size changes, since a rebuild also throws away the
    // uploaded textures.
    if (_offscreen && (!_surface || _surface->w != width || _surface->h != height)) makeOffscreenTarget(width, height);
    if (!_renderer) return;
    if (_offscreen) {
        _height = height;
    } else {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(_renderer, &w, &h);
        // _height turns the engine's upward y into SDL's downward y. For a window it comes from
        // the real output size rather than from framePixels, so y = 0 lands on the bottom row.
        _height = h;
    }
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(_renderer);
}

void SdlRenderer::onEndFrame() {
    if (!_renderer) return;
    const unsigned frame = getFrameCount();
    for (auto it = _textures.begin(); it != _textures.end();) {
        // A texture last drawn in frame 10 survives the end of frame 130 and is dropped at the end
        // of frame 131. The unsigned subtraction stays right even when the frame counter wraps.
        if (frame - it->second.lastUsedFrame > kUnusedFramesBeforeDrop) {
            SDL_DestroyTexture(it->second.texture);
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
    if (_beforePresent) {
        // The callback runs after the frame's drawing and before it is presented, with clipping
        // off so that it can reach the whole target. It runs for offscreen renderers too.
        SDL_RenderSetClipRect(_renderer, nullptr);
        _beforePresent(*this);
    }
    if (!_offscreen) SDL_RenderPresent(_renderer);
}

// Returns the SDL copy of a texture, cached by uid and made again when the version changes. The
// pointer stays owned by _textures, so callers must not destroy it.
SDL_Texture* SdlRenderer::upload(const Texture2D& texture) {
    Uploaded& entry = _textures[texture.getUid()];
    // Stamped before the cache check, so that a plain hit also counts as use and keeps the texture
    // from being dropped in onEndFrame.
    entry.lastUsedFrame = getFrameCount();
    if (entry.texture && entry.version == texture.getVersion()) return entry.texture;
    if (entry.texture) {
        SDL_DestroyTexture(entry.texture);
        entry.texture = nullptr;
    }
    const int w = texture.getPixelsWide(), h = texture.getPixelsHigh();
    SDL_Texture* sdl = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    // The pixels are tightly packed RGBA, four bytes each, so a row takes w * 4 bytes.
    if (!sdl || SDL_UpdateTexture(sdl, nullptr, texture.getPixels().data(), w * 4) != 0) {
        logTagged("render", "cannot upload a %dx%d texture: %s", w, h, SDL_GetError());
        if (sdl) SDL_DestroyTexture(sdl);
        // Removes the half-made entry, so the next draw tries the upload again. The entry
        // reference is dead after this line.
        _textures.erase(texture.getUid());
        return nullptr;
    }
    // The filter is chosen only at upload, so a later change of isSmooth shows once the version
    // changes as well.
    SDL_SetTextureScaleMode(sdl, texture.isSmooth() ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    entry.uid = texture.getUid();
    entry.version = texture.getVersion();
    entry.texture = sdl;
    return sdl;
}

void SdlRenderer::doDrawTexturedQuad(const Texture2D& texture, const TexelRegion& region, const QuadCorners& corners,
                                     const Color4B& tint, BlendMode blend) {
    if (!_renderer || texture.getPixelsWide() == 0 || texture.getPixelsHigh() == 0) return;
    SDL_Texture* sdl = upload(texture);
    if (!sdl) return;
    // The mode is set for every draw because one SDL texture is shared by all quads using it, and
    // they may blend differently.
    SDL_SetTextureBlendMode(sdl, blend == BlendMode::ADDITIVE ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    const std::array<Vec2, 4> texels = region.cornerTexels();
    Vec2 points[4] = {corners.bl, corners.br, corners.tl, corners.tr};
    snapUpright(points);
    const float tw = float(texture.getPixelsWide()), th = float(texture.getPixelsHigh());
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        // SDL's y grows downwards: with a height of 100, y = 30 becomes 70.
        vertices[i].position = SDL_FPoint{points[i].x, float(_height) - points[i].y};
        vertices[i].color = sdlColor(tint);
        // Texel 17 of 64 becomes (17 + 1/256) / 64, still inside texel 17. At the far edge, 64
        // would go just past 1 and is capped.
        vertices[i].tex_coord = SDL_FPoint{std::min(1.f, (texels[i].x + kTexelNudge) / tw),
                                           std::min(1.f, (texels[i].y + kTexelNudge) / th)};
    }
    // Vertices are in bl, br, tl, tr order, so the two triangles share the diagonal from br to tl.
    static const int indices[6] = {0, 1, 2, 1, 3, 2};
    if (!texelsFollowScreenAxes(vertices)) {
        // SDL's software renderer turns two triangles forming an upright rectangle into a plain
        // copy that cannot turn the texels (atlas frames stored turned, sprites at 90 degrees).
        // A fan around the centre is never taken for such a rectangle.
        SDL_Vertex fan[5] = {vertices[0], vertices[1], vertices[2], vertices[3], vertices[0]};
        auto middle = [](const SDL_FPoint& a, const SDL_FPoint& b) {
            return SDL_FPoint{(a.x + b.x) / 2, (a.y + b.y) / 2};
        };
        // The middle of bl and tr is the centre of the parallelogram. Averaging the texels of the
        // same two corners keeps the mapping unchanged across the fan.
        fan[4].position = middle(vertices[0].position, vertices[3].position);
        fan[4].tex_coord = middle(vertices[0].tex_coord, vertices[3].tex_coord);
        // Walks around the outline as bl, br, tr, tl, with the centre in every triangle.
        static const int fanIndices[12] = {4, 0, 1, 4, 1, 3, 4, 3, 2, 4, 2, 0};
        if (SDL_RenderGeometry(_renderer, sdl, fan, 5, fanIndices, 12) != 0)
            logTagged("render", "textured quad failed: %s", SDL_GetError());
        return;
    }
    if (SDL_RenderGeometry(_renderer, sdl, vertices, 4, indices, 6) != 0)
        logTagged("render", "textured quad failed: %s", SDL_GetError());
}

void SdlRenderer::doDrawSolidQuad(const QuadCorners& corners, const Color4B& color) {
    if (!_renderer) return;
    // Geometry without a texture uses the renderer's draw blend mode, which onBeginFrame left at
    // NONE. Without this line, translucent colours would overwrite what lies beneath.
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    Vec2 points[4] = {corners.bl, corners.br, corners.tl, corners.tr};
    snapUpright(points);
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        vertices[i].position = SDL_FPoint{points[i].x, float(_height) - points[i].y};
        vertices[i].color = sdlColor(color);
        vertices[i].tex_coord = SDL_FPoint{0, 0};
    }
    static const int indices[6] = {0, 1, 2, 1, 3, 2};
    if (SDL_RenderGeometry(_renderer, nullptr, vertices, 4, indices, 6) != 0)
        logTagged("render", "solid quad failed: %s", SDL_GetError());
}

// When active is false the rectangle is ignored and clipping is switched off.
void SdlRenderer::onClipChanged(const Rect& clip, bool active) {
    if (!_renderer) return;
    if (!active) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    // Pixel edges: a pixel is inside when its centre is.
    const int x0 = int(std::lround(clip.getMinX())), x1 = int(std::lround(clip.getMaxX()));
    // Flipping y swaps the edges: with a height of 100, a clip from y = 10 to 40 has its top at 60
    // and its bottom at 90. Rounding edges rather than sizes lets adjoining clips share a border.
    const int top = int(std::lround(float(_height) - clip.getMaxY()));
    const int bottom = int(std::lround(float(_height) - clip.getMinY()));
    SDL_Rect rect{x0, top, std::max(0, x1 - x0), std::max(0, bottom - top)};
    SDL_RenderSetClipRect(_renderer, &rect);
}

// Copies the current target into an Image as packed RGBA rows. For a window this belongs before
// the present, for example in the _beforePresent callback, since SDL does not keep the back
// buffer's contents afterwards.
bool SdlRenderer::readPixels(Image& out) const {
    if (!_renderer) return false;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(_renderer, &w, &h) != 0 || w <= 0 || h <= 0) return false;
    // The size is computed in size_t, because the product in int could overflow for large targets.
    std::vector<uint8_t> pixels(size_t(w) * size_t(h) * 4);
    if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4) != 0) {
        logTagged("render", "cannot read pixels: %s", SDL_GetError());
        return false;
    }
    return out.initWithRawData(std::move(pixels), w, h);
}

bool SdlRenderer::saveToPNG(const std::string& fullPath) const {
    Image image;
    return readPixels(image) && image.saveToFile(fullPath);
}

}  // namespace engine
