// Frame-by-frame animations and the action that plays them.
#include "engine/Animation.h"

#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

#include <algorithm>
#include <cmath>

namespace engine {

Animation* Animation::create() {
    auto* animation = new Animation();
    animation->autorelease();
    return animation;
}

Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float delayPerUnit) {
    Animation* animation = create();
    // Null frames in the list are skipped, so the animation can end up with fewer frames than the
    // list has items.
    for (SpriteFrame* frame : frames) animation->addSpriteFrame(frame);
    animation->setDelayPerUnit(delayPerUnit);
    return animation;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (frame) _frames.emplace_back(frame);
}

void Animation::addSpriteFrameWithFile(const std::string& filename) {
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    if (!texture) {
        logTagged("animation", "image %s does not load: no frame added", filename.c_str());
        return;
    }
    Rect whole(Vec2::ZERO, texture->getContentSize());
    addSpriteFrame(SpriteFrame::createWithTexture(texture, whole));
}

Animate* Animate::create(Animation* animation) {
    auto* action = new Animate();
    action->_animation = animation;
    // The duration is read once, here. Frames added to the animation later are still shown, but
    // squeezed into the old duration.
    action->setDuration(animation ? animation->getDuration() : 0);
    action->autorelease();
    return action;
}

// The copy plays the same Animation object, while its progress and remembered frame are its own.
Animate* Animate::clone() const { return create(_animation.get()); }

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No frame index equals -1, so the first update() sets a frame even when that frame is number
    // 0.
    _shown = -1;
    auto* sprite = dynamic_cast<Sprite*>(target);
    _original = sprite ? sprite->getSpriteFrame() : nullptr;
}

void Animate::stop() {
    // A null _target or a node that is not a sprite gives null here, and the restore is skipped.
    auto* sprite = dynamic_cast<Sprite*>(_target);
    if (sprite && _animation && _animation->getRestoreOriginalFrame() && _original)
        sprite->setSpriteFrame(_original.get());
    ActionInterval::stop();
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(_target);
    if (!sprite || !_animation || _animation->getFrames().empty()) return;
    const auto& frames = _animation->getFrames();
    const int count = static_cast<int>(frames.size());
    // Frame i shows from i / count of the run on; the small margin keeps t = i / count on frame i.
    int index = static_cast<int>(std::floor(t * static_cast<float>(count) + 1e-4f));
    // With 4 frames, t = 0.5 gives floor(2.0001) = 2, and t = 1 gives 4, which is pulled back to
    // the last frame, 3. Values of t below 0 stay on frame 0.
    index = std::clamp(index, 0, count - 1);
    // Several updates usually fall on one frame, and the sprite is touched only when the index
    // changes.
    if (index == _shown) return;
    _shown = index;
    sprite->setSpriteFrame(frames[static_cast<size_t>(index)].get());
}

}  // namespace engine
