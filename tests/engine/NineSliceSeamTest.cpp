// Nine-slice sprites stretched to sizes and places that fall between pixels, drawn through the SDL2
// software renderer: the nine pieces must meet without an uncovered seam and without pulling in the
// atlas neighbour's texels, at content scale 1 and 2.
#include "engine/RenderTestSupport.h"

#include "engine/Clock.h"
#include "engine/LayerColor.h"
#include "engine/Scale9Sprite.h"
#include "engine/Scene.h"
#include "engine/SdlRenderer.h"

using namespace engine;
using render_test::pixelUp;

namespace {

const Color4B kRed(255, 0, 0, 255), kBlue(0, 0, 255, 255), kGrey(50, 50, 50, 255);

struct SeamCase {
    float contentScale;
    Size preferred;  // points
    Vec2 position;   // points, the sprite's centre
};

class NineSliceSeamTest : public render_test::RenderTest, public ::testing::WithParamInterface<SeamCase> {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        Clock::setManual();
        const float s = GetParam().contentScale;
        Director* director = Director::getInstance();
        director->setFrameSize(64 * s, 64 * s);
        director->setDesignResolutionSize(64, 64);
        director->setContentScaleFactor(s);
        renderer = SdlRenderer::createOffscreen();
        ASSERT_NE(renderer, nullptr);
        director->setRenderer(renderer.get());
        scene = Scene::create();
        scene->addChild(LayerColor::create(kGrey));
        director->runWithScene(scene);

        // A 9x9-point red "button" at x = 0 with a blue neighbour packed hard against it at x = 9
        // (no padding), as the sheets are baked.
        const int px = int(9 * s);
        render_test::writePng(path("sheet.png"), 2 * px, px, [px](int x, int) { return x < px ? kRed : kBlue; });
        const std::string side = std::to_string(px);
        render_test::writeText(path("sheet.plist"),
                               render_test::atlasPlist({{"button", "{{0,0},{" + side + "," + side + "}}"},
                                                        {"other", "{{" + side + ",0},{" + side + "," + side + "}}"}},
                                                       "sheet.png"));
        ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet.plist"));
    }
    void TearDown() override {
        Director::getInstance()->reset();
        renderer.reset();
        Clock::setSystem();
        RenderTest::TearDown();
    }

    std::unique_ptr<SdlRenderer> renderer;
    Scene* scene = nullptr;
};

TEST_P(NineSliceSeamTest, StretchedPiecesCoverTheirBoxWithTheFramesOwnTexels) {
    const SeamCase& c = GetParam();
    Scale9Sprite* nine = Scale9Sprite::createWithSpriteFrameName("button", Rect(3, 3, 3, 3));
    ASSERT_NE(nine, nullptr);
    nine->setPreferredSize(c.preferred);
    nine->setPosition(c.position);
    scene->addChild(nine);
    Director::getInstance()->mainLoop();
    Image image;
    ASSERT_TRUE(renderer->readPixels(image));

    // Every pixel whose centre lies a pixel inside the box is the frame's red: a grey one is a seam
    // between pieces, a blue one the neighbour frame sampled across the edge.
    const float s = c.contentScale;
    const Rect box = nine->getBoundingBox();
    int checked = 0, wrong = 0;
    std::string first;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x) {
            const float cx = (x + 0.5f) / s, cy = (y + 0.5f) / s;
            if (cx < box.getMinX() + 1 || cx > box.getMaxX() - 1 || cy < box.getMinY() + 1 || cy > box.getMaxY() - 1)
                continue;
            ++checked;
            const Color4B got = pixelUp(image, x, y);
            if (render_test::near(got, kRed)) continue;
            if (wrong++ == 0)
                first = "(" + std::to_string(x) + "," + std::to_string(y) + ") " + render_test::describe(got);
        }
    EXPECT_GT(checked, 100);
    EXPECT_EQ(wrong, 0) << "first wrong pixel at " << first;
}

INSTANTIATE_TEST_SUITE_P(Sizes, NineSliceSeamTest,
                         ::testing::Values(SeamCase{1, Size(37.3f, 21.7f), Vec2(30.45f, 31.6f)},
                                           SeamCase{1, Size(50.6f, 13.2f), Vec2(32.2f, 20.15f)},
                                           SeamCase{2, Size(37.3f, 21.7f), Vec2(30.45f, 31.6f)},
                                           SeamCase{2, Size(41.15f, 30.9f), Vec2(29.8f, 33.3f)}));

}  // namespace
