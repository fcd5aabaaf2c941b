// Frame-by-frame animation: each frame shows for its share of the run, the original frame comes
// back when asked, and a frame file that does not load adds nothing.
#include "CoreTestSupport.h"

#include "engine/Animation.h"
#include "engine/Image.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

using namespace engine;
using core_test::CoreFixture;

namespace {

// Builds four sprite frames from one small texture, plays some of them on a sprite through
// Animate, and steps the clock to see which one is showing. The frames are told apart by object
// identity through shownIndex(), since their pixels are all alike. SetUp() fills the shared list
// that the tests and the lookup use, and TearDown() empties it and takes the texture out of the
// cache before the base fixture shuts down.
class CoreAnimationTest : public CoreFixture {
protected:
    // A 4x1 texture cut into four 1x1 frames.
    void SetUp() override {
        CoreFixture::SetUp();
        Image image;
        // Four pixels in one row at four bytes each make 16 bytes.
        ASSERT_TRUE(image.initWithRawData(std::vector<uint8_t>(4 * 4, 255), 4, 1));
        texture = TextureCache::getInstance()->addImage(image, "animation-strip");
        ASSERT_NE(texture, nullptr);
        for (int i = 0; i < 4; ++i) frames.push_back(SpriteFrame::createWithTexture(texture, Rect(float(i), 0, 1, 1)));
    }
    void TearDown() override {
        frames.clear();
        TextureCache::getInstance()->removeTextureForKey("animation-strip");
        CoreFixture::TearDown();
    }
    int shownIndex(const Sprite* sprite) const {
        for (size_t i = 0; i < frames.size(); ++i)
            if (sprite->getSpriteFrame() == frames[i]) return int(i);
        // No valid index is negative, so a sprite showing some other frame fails the comparison.
        return -1;
    }

    Texture2D* texture = nullptr;
    std::vector<SpriteFrame*> frames;
};

TEST_F(CoreAnimationTest, EachFrameShowsForItsDelayThenTheLastStays) {
    // The sprite starts on a frame outside the animation, so seeing index 0 after the first step
    // proves that Animate switched it.
    Sprite* sprite = Sprite::createWithSpriteFrame(frames[3]);
    scene->addChild(sprite);
    Animation* animation = Animation::create({frames[0], frames[1], frames[2]}, 0.1f);
    EXPECT_FLOAT_EQ(animation->getDuration(), 0.3f);
    sprite->runAction(Animate::create(animation));

    // A delay of 0.1 s is six steps. Step 6 lands on the boundary and already shows the next
    // frame, so index 0 is seen five times and index 1 six times. The run ends at step 18, and the
    // last two entries check that the picture stays.
    const int expected[] = {0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2};
    for (int frame = 0; frame < 20; ++frame) {
        step(1, 1.0 / 60);
        EXPECT_EQ(shownIndex(sprite), expected[frame]) << "after frame " << frame + 1;
    }
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

TEST_F(CoreAnimationTest, RestoringPutsTheOriginalFrameBackAndNullOrBadFramesAreSkipped) {
    Sprite* sprite = Sprite::createWithSpriteFrame(frames[3]);
    scene->addChild(sprite);
    Animation* animation = Animation::create();
    animation->addSpriteFrame(nullptr);
    animation->addSpriteFrameWithFile("no-such-picture.png");
    animation->addSpriteFrame(frames[1]);
    ASSERT_EQ(animation->getFrames().size(), 1u);
    animation->setDelayPerUnit(0.05f);
    animation->setRestoreOriginalFrame(true);
    sprite->runAction(Animate::create(animation));
    step(1, 0.01);
    EXPECT_EQ(shownIndex(sprite), 1);
    // The single frame lasts 0.05 s, and 0.11 s have now passed, so the run is over.
    step(10, 0.01);
    EXPECT_EQ(shownIndex(sprite), 3);
}

}  // namespace
