// Renderer: the drawing interface that nodes draw through, and the texel-mapping helpers its
// back ends share. Implementations: HeadlessRenderer (records, draws nothing) and SdlRenderer
// (SDL2 renderer, offscreen software surface or a window's renderer).
#pragma once

#include "engine/Color.h"
#include "engine/Geometry.h"

#include <array>
#include <vector>

namespace engine {

class Texture2D;

// How a quad's colours combine with what is already drawn. Both work on straight (not
// premultiplied) alpha, which is how textures are kept in memory.
enum class BlendMode {
    ALPHA,     // src * a + dst * (1 - a): sprites, labels, layers
    ADDITIVE,  // src * a + dst: glows and most particle effects
};

// The four corners of a quad, in frame pixels with the origin at the bottom-left and y growing
// upward (the same space the director's transform maps the scene into).
struct QuadCorners {
    Vec2 bl, br, tl, tr;
    // The corners of the rectangle (0,0)-(size) pushed through `toFrame`.
    static QuadCorners fromTransform(const AffineTransform& toFrame, const Size& size);
    static QuadCorners fromTransform(const AffineTransform& toFrame, const Rect& localRect);
};

// Where a quad samples its texture.
// `rect` is in texels with the origin at the top-left of the image (y down), the way atlases give
// frames; its size is the picture's upright size. When `rotated` is set the atlas stored the
// picture turned 90 degrees clockwise, so the texels actually span rect.size.height wide and
// rect.size.width tall from rect.origin. Flips mirror the upright picture.
struct TexelRegion {
    Rect rect;
    bool rotated = false;
    bool flippedX = false;
    bool flippedY = false;

    // Texel coordinates (top-left origin) that the quad's bl, br, tl, tr corners sample.
    std::array<Vec2, 4> cornerTexels() const;
    // A sub-rectangle of the upright picture (origin top-left of the picture, in texels) as a
    // region of the same texture, honouring rotation. Used for nine-slice pieces.
    TexelRegion subRegion(const Rect& uprightSubRect) const;
};

// The drawing interface. One frame is beginFrame, any number of draws in painter's order (the
// scene's visit order is the z-order), endFrame. Every call happens on the frame thread.
//
// Colours are straight alpha: `tint` multiplies the texture's colour, and tint.a (the node's
// displayed opacity) multiplies its alpha. The clip stack and the counters live here; back ends
// implement the on*/do* hooks.
class Renderer {
public:
    virtual ~Renderer() = default;

    // Starts a frame of `framePixels` and clears it to `clear`. Drops any clip left over.
    void beginFrame(const Size& framePixels, const Color4B& clear = Color4B(0, 0, 0, 255));
    void endFrame();
    const Size& getFrameSize() const { return _frameSize; }

    // Draws `region` of `texture` onto the quad `corners`, tinted. Any affine corner set works
    // (rotation, scale, flips). Nothing is drawn for a fully transparent tint or an empty clip.
    void drawTexturedQuad(const Texture2D& texture, const TexelRegion& region, const QuadCorners& corners,
                          const Color4B& tint, BlendMode blend = BlendMode::ALPHA);
    // Fills the quad `corners` with one colour (alpha-blended).
    void drawSolidQuad(const QuadCorners& corners, const Color4B& color);

    // Convenience forms for node draws: a rectangle in node space placed by the node's transform
    // to the frame.
    void drawTexturedRect(const Texture2D& texture, const TexelRegion& region, const AffineTransform& nodeToFrame,
                          const Rect& localRect, const Color4B& tint, BlendMode blend = BlendMode::ALPHA);
    void drawSolidRect(const AffineTransform& nodeToFrame, const Size& size, const Color4B& color);

    // Restricts drawing to `rectInFrame` (frame pixels, origin bottom-left, y up), intersected
    // with the clip already in force. Every push needs a matching pop; an unmatched pop is
    // logged and ignored.
    void pushClip(const Rect& rectInFrame);
    void popClip();
    // The clip in force (the whole frame when none); zero-size when the clips do not overlap.
    Rect currentClip() const;
    bool isClipping() const { return !_clips.empty(); }

    // Counters since the last beginFrame; handy for tests and the stats display.
    struct FrameStats {
        int texturedQuads = 0;
        int solidQuads = 0;
        int skipped = 0;  // draws left out: empty clip or fully transparent
    };
    const FrameStats& frameStats() const { return _stats; }
    // Frames begun since the renderer was made.
    unsigned getFrameCount() const { return _frameCount; }

protected:
    virtual void onBeginFrame(const Size& framePixels, const Color4B& clear) = 0;
    virtual void onEndFrame() = 0;
    virtual void doDrawTexturedQuad(const Texture2D& texture, const TexelRegion& region, const QuadCorners& corners,
                                    const Color4B& tint, BlendMode blend) = 0;
    virtual void doDrawSolidQuad(const QuadCorners& corners, const Color4B& color) = 0;
    // The clip changed; `active` is false when no clip is in force.
    virtual void onClipChanged(const Rect& clipInFrame, bool active) = 0;

private:
    bool clipIsEmpty() const;

    Size _frameSize;
    std::vector<Rect> _clips;  // each already intersected with the one below
    FrameStats _stats;
    unsigned _frameCount = 0;
};

}  // namespace engine
