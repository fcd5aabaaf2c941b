// Renderer: texel mapping, the clip stack and the draw counters shared by every back end.
#include "engine/Renderer.h"

#include "engine/Log.h"

#include <algorithm>

namespace engine {

// Turns drawing requests into quad corners, texel corners and clip rectangles, and leaves the real
// drawing to the hooks of a back end. The rectangle helpers transform a local rectangle into
// corners and pass them to the quad methods, which drop invisible work, count the rest and call
// the doDraw hooks. Clips are kept as a stack of rectangles already cut by their parents, so the
// top entry alone decides what shows. Drawing belongs between beginFrame, which resets the
// counters and the stack, and endFrame.
QuadCorners QuadCorners::fromTransform(const AffineTransform& t, const Size& size) {
    return fromTransform(t, Rect(Vec2::ZERO, size));
}

QuadCorners QuadCorners::fromTransform(const AffineTransform& t, const Rect& r) {
    QuadCorners q;
    // Each corner is transformed on its own, so rotation and skew survive. Local y grows upwards,
    // which makes min y the bottom edge.
    q.bl = t.apply(Vec2(r.getMinX(), r.getMinY()));
    q.br = t.apply(Vec2(r.getMaxX(), r.getMinY()));
    q.tl = t.apply(Vec2(r.getMinX(), r.getMaxY()));
    q.tr = t.apply(Vec2(r.getMaxX(), r.getMaxY()));
    return q;
}

// Returns the texels in bl, br, tl, tr order, matching QuadCorners. Texel y grows downwards, so
// the bottom corners take v = h.
std::array<Vec2, 4> TexelRegion::cornerTexels() const {
    const float w = rect.size.width, h = rect.size.height;
    const float x = rect.origin.x, y = rect.origin.y;
    // (u, v): a point of the upright picture from its top-left. A picture stored turned 90
    // degrees clockwise has its upright top-left at the stored top-right.
    auto texel = [&](float u, float v) {
        // Flips happen in the upright picture, before any turn, so flippedX mirrors left and right
        // for turned pictures too.
        if (flippedX) u = w - u;
        if (flippedY) v = h - v;
        // rect.size stays upright even when the picture is stored turned. With rect (10, 20, 30,
        // 40) turned, the upright top-left maps to (50, 20) and the bottom-left to (10, 20).
        return rotated ? Vec2(x + h - v, y + u) : Vec2(x + u, y + v);
    };
    return {texel(0, h), texel(w, h), texel(0, 0), texel(w, 0)};
}

// Cuts out a piece given in upright texels from the picture's top-left. Only the rectangle and the
// turn are carried into the result.
TexelRegion TexelRegion::subRegion(const Rect& sub) const {
    TexelRegion out;
    out.rotated = rotated;
    if (!rotated) {
        out.rect = Rect(rect.origin.x + sub.origin.x, rect.origin.y + sub.origin.y, sub.size.width, sub.size.height);
    } else {
        // Upright y runs leftwards in storage. For rect (10, 20, 30, 40) and sub (5, 8, 10, 12), x
        // is 10 + 40 - 8 - 12 = 30 and y is 25.
        out.rect = Rect(rect.origin.x + rect.size.height - sub.origin.y - sub.size.height, rect.origin.y + sub.origin.x,
                        sub.size.width, sub.size.height);
    }
    return out;
}

void Renderer::beginFrame(const Size& framePixels, const Color4B& clear) {
    _frameSize = framePixels;
    _stats = FrameStats();
    ++_frameCount;
    if (!_clips.empty()) {
        logTagged("render", "%zu clip(s) left pushed at the start of a frame", _clips.size());
        _clips.clear();
    }
    onBeginFrame(framePixels, clear);
    // With the stack empty this passes the whole frame and false. It comes after onBeginFrame so
    // that the back end already knows its target.
    onClipChanged(currentClip(), false);
}

void Renderer::endFrame() {
    if (!_clips.empty()) {
        logTagged("render", "%zu clip(s) left pushed at the end of a frame", _clips.size());
        _clips.clear();
        onClipChanged(currentClip(), false);
    }
    onEndFrame();
}

// An empty stack means nothing is clipped, not that nothing shows; only a pushed clip of zero size
// hides everything.
bool Renderer::clipIsEmpty() const {
    return !_clips.empty() && (_clips.back().size.width <= 0 || _clips.back().size.height <= 0);
}

void Renderer::drawTexturedQuad(const Texture2D& texture, const TexelRegion& region, const QuadCorners& corners,
                                const Color4B& tint, BlendMode blend) {
    if (tint.a == 0 || clipIsEmpty()) {
        ++_stats.skipped;
        return;
    }
    ++_stats.texturedQuads;
    doDrawTexturedQuad(texture, region, corners, tint, blend);
}

void Renderer::drawSolidQuad(const QuadCorners& corners, const Color4B& color) {
    if (color.a == 0 || clipIsEmpty()) {
        ++_stats.skipped;
        return;
    }
    ++_stats.solidQuads;
    doDrawSolidQuad(corners, color);
}

void Renderer::drawTexturedRect(const Texture2D& texture, const TexelRegion& region, const AffineTransform& nodeToFrame,
                                const Rect& localRect, const Color4B& tint, BlendMode blend) {
    drawTexturedQuad(texture, region, QuadCorners::fromTransform(nodeToFrame, localRect), tint, blend);
}

void Renderer::drawSolidRect(const AffineTransform& nodeToFrame, const Size& size, const Color4B& color) {
    drawSolidQuad(QuadCorners::fromTransform(nodeToFrame, size), color);
}

// Intersects the rectangle, in frame coordinates, with the current clip, so a nested clip can only
// shrink the visible area.
void Renderer::pushClip(const Rect& rectInFrame) {
    Rect clip = rectInFrame;
    // A mirrored rectangle may have a negative extent. One starting at x = 50 with width -20
    // becomes one starting at 30 with width 20.
    if (clip.size.width < 0) clip = Rect(clip.getMaxX(), clip.origin.y, -clip.size.width, clip.size.height);
    if (clip.size.height < 0) clip = Rect(clip.origin.x, clip.getMaxY(), clip.size.width, -clip.size.height);
    const Rect outer = currentClip();
    const float minX = std::max(clip.getMinX(), outer.getMinX());
    const float minY = std::max(clip.getMinY(), outer.getMinY());
    const float maxX = std::min(clip.getMaxX(), outer.getMaxX());
    const float maxY = std::min(clip.getMaxY(), outer.getMaxY());
    // Rectangles that do not overlap still push an entry of size zero. This keeps every pushClip
    // paired with a popClip and lets clipIsEmpty skip the draws inside.
    _clips.push_back(maxX > minX && maxY > minY ? Rect(minX, minY, maxX - minX, maxY - minY) : Rect(minX, minY, 0, 0));
    onClipChanged(_clips.back(), true);
}

void Renderer::popClip() {
    if (_clips.empty()) {
        logTagged("render", "popClip without a matching pushClip");
        return;
    }
    _clips.pop_back();
    onClipChanged(currentClip(), !_clips.empty());
}

Rect Renderer::currentClip() const { return _clips.empty() ? Rect(Vec2::ZERO, _frameSize) : _clips.back(); }

}  // namespace engine
