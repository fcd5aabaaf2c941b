// MyHelpers: sprites by frame or file name, tiled backgrounds, particles, buttons, fades, and
// pictures of sprites and of the screen written to files.
#include "ui/MyHelpersSprite.h"

#include <algorithm>
#include <cmath>

#include "engine/ActionInterval.h"
#include "engine/Animation.h"
#include "engine/AtlasReader.h"
#include "engine/ControlButton.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/RenderTexture.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace MyHelpers {

namespace {

// Depth first, each parent before its children, and never the starting node itself. The child list
// is being iterated while fn runs, so fn must not add or remove nodes.
template <class Fn>
void forEachDescendant(engine::Node* node, const Fn& fn) {
    for (engine::Node* child : node->getChildren()) {
        fn(child);
        forEachDescendant(child, fn);
    }
}

// A relative name is a file of the writable directory.
std::string fullPathOf(const std::string& name) {
    // An absolute path passes unchanged; otherwise the name is appended directly to the writable
    // path.
    if (engine::FileUtils::isAbsolutePath(name)) return name;
    return getWritablePath() + name;
}

}  // namespace

engine::Sprite* createSprite(const std::string& name) {
    if (!isTextureAltasName(name)) return engine::Sprite::create(name);
    // The frame is looked up first so that an unknown name ends as null here and is not handed on
    // to the sprite factory.
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    return frame != nullptr ? engine::Sprite::createWithSpriteFrame(frame) : nullptr;
}

bool addSpriteFrame(engine::Animation* animation, const std::string& name) {
    if (animation == nullptr) return false;
    // Success is judged by whether the frame count grew, which covers both ways of adding with one
    // test.
    const size_t before = animation->getFrames().size();
    if (isTextureAltasName(name))
        animation->addSpriteFrame(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name));
    else
        animation->addSpriteFrameWithFile(name);
    return animation->getFrames().size() > before;
}

bool replaceTexture(const std::string& name, engine::Sprite* sprite) {
    if (sprite == nullptr) return false;
    if (isTextureAltasName(name)) {
        // Both branches resolve the picture before touching the sprite, so a failed lookup leaves
        // it showing what it had.
        engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
        if (frame == nullptr) return false;
        sprite->setSpriteFrame(frame);
        return true;
    }
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(name);
    if (texture == nullptr) return false;
    sprite->setTexture(texture);
    return true;
}

void addTiledBackground(engine::Node* parent, const std::string& frameName) {
    if (parent == nullptr) return;
    // The first sprite is made early to learn the tile size, and later serves as the bottom-left
    // tile, so it is not wasted.
    engine::Sprite* probe = createSprite(frameName);
    if (probe == nullptr) return;
    const engine::Size tile = probe->getContentSize();
    engine::Size area = parent->getContentSize();
    if (area.width <= 0 || area.height <= 0) area = engine::Director::getInstance()->getWinSize();
    if (tile.width < 1 || tile.height < 1) return;
    // Rounding up covers the far edges: an area 250 wide with tiles 100 wide needs 3 columns, and
    // the last one reaches 50 past the edge. Nothing here clips that overhang.
    const int columns = static_cast<int>(std::ceil(area.width / tile.width));
    const int rows = static_cast<int>(std::ceil(area.height / tile.height));
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            engine::Sprite* piece = (row == 0 && column == 0) ? probe : createSprite(frameName);
            piece->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
            piece->setPosition(column * tile.width, row * tile.height);
            parent->addChild(piece);
        }
    }
}

engine::ParticleSystem* addParticle(engine::Node* parent, const std::string& file, const engine::Vec2& position, int z,
                                    bool autoRemove) {
    if (parent == nullptr) return nullptr;
    engine::ParticleSystem* particle = engine::ParticleSystemQuad::create(file);
    if (particle == nullptr) {
        engine::logTagged("helpers", "addParticle: %s does not load", file.c_str());
        return nullptr;
    }
    particle->setPosition(position);
    particle->setAutoRemoveOnFinish(autoRemove);
    // A negative z selects the addChild overload without an order, so it cannot be used to place
    // the effect at a negative z.
    if (z < 0)
        parent->addChild(particle);
    else
        parent->addChild(particle, z);
    return particle;
}

void adjustControlButtonAll(engine::Node* node, float factor) {
    if (node == nullptr) return;
    // The cast picks out the control buttons and passes over other nodes. The factor applies to
    // the current size, so calls multiply: 0.5 twice leaves a quarter of the original.
    auto scale = [factor](engine::Node* n) {
        if (auto* button = dynamic_cast<engine::ControlButton*>(n))
            button->setPreferredSize(button->getPreferredSize() * factor);
    };
    // The walk below skips its starting node, so node gets its own call.
    scale(node);
    forEachDescendant(node, scale);
}

void fadeOutChildren(engine::Node* node, float seconds) {
    if (node == nullptr) return;
    // Each descendant gets a FadeOut of its own, because a running action belongs to one target.
    // Descendants at every depth are faded separately, not through their parents.
    forEachDescendant(node, [seconds](engine::Node* n) { n->runAction(engine::FadeOut::create(seconds)); });
}

// Asks about this node alone: effects running on its children, such as those fadeOutChildren
// starts, do not count. Null answers false.
bool isExistActionWithoutTag(const engine::Node* node) {
    return node != nullptr && node->getNumberOfRunningActionsByTag(engine::Action::INVALID_TAG) > 0;
}

void saveTextureFile(engine::Sprite* sprite, const std::string& name, const SaveCallback& done) {
    const std::string path = fullPathOf(name);
    // A null sprite skips the write but still takes the failure path, so done hears false with the
    // full path. A caller waiting on the callback is therefore answered either way.
    bool ok = sprite != nullptr && engine::RenderTexture::saveNode(sprite, path);
    if (!ok) engine::logTagged("helpers", "saveTextureFile: %s not written", path.c_str());
    if (done) done(ok, path);
}

void captureScreen(const std::string& name, const SaveCallback& done) {
    const std::string path = fullPathOf(name);
    bool ok = engine::RenderTexture::saveScreen(path);
    if (!ok) engine::logTagged("helpers", "captureScreen: %s not written", path.c_str());
    // The callback runs on success and failure alike, and an empty one is skipped.
    if (done) done(ok, path);
}

}  // namespace MyHelpers
