/*
 * Draws a rectangle of one colour over the node's content box, by default the size of the window.
 * The create functions end in the three-argument initWithColor, which splits the colour into the
 * node's colour and opacity. Drawing uses the displayed values, so parents that cascade can tint
 * or fade it.
 */
#include "engine/LayerColor.h"

#include "engine/Director.h"
#include "engine/Renderer.h"

namespace engine {
namespace {

template <class F>
LayerColor* make(F&& init) {
    auto* layer = new LayerColor();
    if (!init(layer)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

}  // namespace

LayerColor* LayerColor::create() {
    return make([](LayerColor* l) { return l->init(); });
}

LayerColor* LayerColor::create(const Color4B& color) {
    return make([&](LayerColor* l) { return l->initWithColor(color); });
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    return make([&](LayerColor* l) { return l->initWithColor(color, width, height); });
}

bool LayerColor::init() { return initWithColor(Color4B::TRANSPARENT_BLACK); }

bool LayerColor::initWithColor(const Color4B& color) {
    const Size win = Director::getInstance()->getWinSize();
    return initWithColor(color, win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    // Must be the qualified call: a plain init() would reach LayerColor::init, which leads back
    // here without end. It sets the window size, so the requested size has to follow.
    if (!Layer::init()) return false;
    setContentSize(Size(width, height));
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (_displayedOpacity == 0 || _contentSize.width <= 0 || _contentSize.height <= 0) return;
    renderer.drawSolidRect(nodeToWorld, _contentSize, Color4B(_displayedColor, _displayedOpacity));
}

}  // namespace engine
