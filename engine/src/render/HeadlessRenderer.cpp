// HeadlessRenderer: records draws instead of making pixels.
#include "engine/HeadlessRenderer.h"

#include "engine/Texture2D.h"

namespace engine {

// Drops the previous frame's records, so the list holds one frame at a time; size and clear colour
// leave no trace.
void HeadlessRenderer::onBeginFrame(const Size&, const Color4B&) { _records.clear(); }

void HeadlessRenderer::doDrawTexturedQuad(const Texture2D& texture, const TexelRegion& region,
                                          const QuadCorners& corners, const Color4B& tint, BlendMode blend) {
    if (!_recording) return;
    // The record keeps the texture's uid, not a reference to the texture.
    _records.push_back(DrawRecord{true, texture.getUid(), region, corners, tint, blend, currentClip()});
}

void HeadlessRenderer::doDrawSolidQuad(const QuadCorners& corners, const Color4B& color) {
    if (!_recording) return;
    // Solid quads carry uid 0 and a default region.
    _records.push_back(DrawRecord{false, 0, TexelRegion(), corners, color, BlendMode::ALPHA, currentClip()});
}

}  // namespace engine
