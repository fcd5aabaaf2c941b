// A frame-by-frame animation: sprite frames shown one after another, each for the same time, and
// the action that plays it on a sprite.
#pragma once

#include "engine/ActionInterval.h"
#include "engine/Ref.h"
#include "engine/SpriteFrame.h"

#include <string>
#include <vector>

namespace engine {

class Animation : public Ref {
public:
    static Animation* create();
    static Animation* create(const std::vector<SpriteFrame*>& frames, float delayPerUnit);

    // Null frames are ignored.
    void addSpriteFrame(SpriteFrame* frame);
    // The image file as one whole frame; a file that does not load adds nothing (logged).
    void addSpriteFrameWithFile(const std::string& filename);

    const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return _frames; }
    float getDelayPerUnit() const { return _delayPerUnit; }
    void setDelayPerUnit(float seconds) { _delayPerUnit = seconds < 0 ? 0 : seconds; }
    float getDuration() const { return _delayPerUnit * static_cast<float>(_frames.size()); }
    // Puts the sprite's first frame back at the end.
    bool getRestoreOriginalFrame() const { return _restoreOriginalFrame; }
    void setRestoreOriginalFrame(bool restore) { _restoreOriginalFrame = restore; }

private:
    std::vector<RefPtr<SpriteFrame>> _frames;
    float _delayPerUnit = 0;
    bool _restoreOriginalFrame = false;
};

// Shows frame i of the animation from i * delay on; a target that is not a sprite is left alone.
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    Animate* clone() const override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    Animation* getAnimation() const { return _animation.get(); }

private:
    RefPtr<Animation> _animation;
    RefPtr<SpriteFrame> _original;
    int _shown = -1;
};

}  // namespace engine
