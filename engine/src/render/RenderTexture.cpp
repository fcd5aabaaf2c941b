// RenderTexture: a one-off offscreen renderer per capture.
#include "engine/RenderTexture.h"

#include "engine/Director.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/SdlRenderer.h"
#include "engine/Texture2D.h"

#include <cmath>

namespace engine {

// Captures one node or the running scene into an Image, which can then be saved to a file or
// turned into a texture. Each capture makes its own offscreen SdlRenderer, brackets a visit
// between beginFrame and endFrame, and reads the pixels back before that renderer goes out of
// scope. A node is drawn with its own placement cancelled, so its content starts at the frame's
// corner; the scene keeps the director's design-to-frame transform. Bad input or a missing
// renderer ends in false, which the save and texture helpers pass on.
bool RenderTexture::renderNode(Node* node, Image& out, const Color4B& clear) {
    if (!node) {
        logTagged("render", "nothing to capture");
        return false;
    }
    const float scale = Director::getInstance()->getContentScaleFactor();
    const Size size = node->getContentSize() * (scale > 0 ? scale : 1.f);
    // Partial pixels round up so the far edge is not cut off: 10.2 points at scale 2 are 20.4
    // pixels and give a 21 pixel frame.
    const float width = std::ceil(size.width), height = std::ceil(size.height);
    if (width < 1 || height < 1) {
        logTagged("render", "cannot capture a node of size %gx%g", size.width, size.height);
        return false;
    }
    const AffineTransform toParent = node->getNodeToParentTransform();
    // This determinant is the area factor of the placement. Near zero the matrix has no usable
    // inverse, and parentToFrame below depends on one.
    if (std::fabs(toParent.a * toParent.d - toParent.b * toParent.c) < 1e-12f) {
        logTagged("render", "cannot capture a node scaled to nothing");
        return false;
    }
    std::unique_ptr<SdlRenderer> renderer = SdlRenderer::createOffscreen();
    if (!renderer) return false;
    // Undo the node's own placement, then points to pixels.
    AffineTransform pointsToPixels;
    pointsToPixels.a = pointsToPixels.d = scale > 0 ? scale : 1.f;
    const AffineTransform parentToFrame = toParent.invert().concat(pointsToPixels);
    renderer->beginFrame(Size(width, height), clear);
    node->visit(*renderer, parentToFrame);
    renderer->endFrame();
    return renderer->readPixels(out);
}

bool RenderTexture::renderScreen(Image& out, const Color4B& clear) {
    Director* director = Director::getInstance();
    Scene* scene = director->getRunningScene();
    const Size frame = director->getFrameSize();
    if (!scene || frame.width < 1 || frame.height < 1) {
        logTagged("render", "no running scene to capture");
        return false;
    }
    std::unique_ptr<SdlRenderer> renderer = SdlRenderer::createOffscreen();
    if (!renderer) return false;
    renderer->beginFrame(frame, clear);
    scene->visit(*renderer, director->getDesignToFrameTransform());
    renderer->endFrame();
    return renderer->readPixels(out);
}

bool RenderTexture::saveNode(Node* node, const std::string& fullPath) {
    Image image;
    // The short circuit means that no file is written when the capture fails.
    return renderNode(node, image) && image.saveToFile(fullPath);
}

bool RenderTexture::saveScreen(const std::string& fullPath) {
    Image image;
    return renderScreen(image) && image.saveToFile(fullPath);
}

Texture2D* RenderTexture::renderNodeToTexture(Node* node) {
    Image image;
    if (!renderNode(node, image)) return nullptr;
    return Texture2D::createWithImage(image);
}

}  // namespace engine
