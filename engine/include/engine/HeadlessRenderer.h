// HeadlessRenderer: a renderer that draws nothing. It counts draws and can keep a list of them,
// so tests can check what a scene would draw, in which order, without any pixels.
#pragma once

#include "engine/Renderer.h"

#include <cstdint>
#include <vector>

namespace engine {

class HeadlessRenderer : public Renderer {
public:
    struct DrawRecord {
        bool textured = false;
        uint64_t textureUid = 0;  // 0 for solid quads
        TexelRegion region;
        QuadCorners corners;
        Color4B color;
        BlendMode blend = BlendMode::ALPHA;
        Rect clip;  // the clip in force
    };

    // With `record` set, every draw of the current frame is kept (cleared at beginFrame).
    void setRecording(bool record) { _recording = record; }
    const std::vector<DrawRecord>& getRecords() const { return _records; }

protected:
    void onBeginFrame(const Size& framePixels, const Color4B& clear) override;
    void onEndFrame() override {}
    void doDrawTexturedQuad(const Texture2D& texture, const TexelRegion& region, const QuadCorners& corners,
                            const Color4B& tint, BlendMode blend) override;
    void doDrawSolidQuad(const QuadCorners& corners, const Color4B& color) override;
    void onClipChanged(const Rect&, bool) override {}

private:
    bool _recording = false;
    std::vector<DrawRecord> _records;
};

}  // namespace engine
