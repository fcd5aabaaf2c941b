// What the desktop adds to the SDL renderer's drawing, checked on its offscreen surface:
// particles glow additively over the scene, the host's before-present hook draws on top of the
// finished frame and reads it, and the game's font names find a Japanese face for Japanese text.
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FontRegistry.h"
#include "engine/Image.h"
#include "engine/LayerColor.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "engine/SdlRenderer.h"
#include "engine/Texture2D.h"

#include <gtest/gtest.h>

#include <memory>

using namespace engine;

namespace {

// The length is compared first because the subtraction is unsigned and would wrap for a string
// shorter than the tail.
bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Frame and design are both 64x64, so one design point is one pixel and tests can pass node
// positions straight to pixel().
class RenderFeaturesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::setManual();
        director = Director::getInstance();
        director->reset();
        director->setFrameSize(64, 64);
        director->setDesignResolutionSize(64, 64);
        renderer = SdlRenderer::createOffscreen();
        ASSERT_NE(renderer, nullptr);
        director->setRenderer(renderer.get());
        scene = Scene::create();
        scene->addChild(LayerColor::create(Color4B(40, 40, 40, 255)));
        director->runWithScene(scene);
        director->mainLoop();
    }
    void TearDown() override {
        // The director was given a bare pointer to the renderer, so it is reset while the renderer
        // still exists.
        director->reset();
        renderer.reset();
        Clock::setSystem();
    }
    Color4B pixel(int x, int yUp) {
        Image image;
        EXPECT_TRUE(renderer->readPixels(image));
        // Image rows run down from the top, so the height is flipped: in 64 rows, yUp 16 reads row
        // 47.
        return image.getPixel(x, image.getHeight() - 1 - yUp);
    }

    Director* director = nullptr;
    std::unique_ptr<SdlRenderer> renderer;
    Scene* scene = nullptr;
};

TEST_F(RenderFeaturesTest, ParticlesAddTheirLightWhereTheyAre) {
    ParticleSystemQuad* glow = ParticleSystemQuad::createWithTotalParticles(20);
    ASSERT_NE(glow, nullptr);
    // Solid white texels leave the particle's own colour as the only tint.
    glow->setTexture(Texture2D::createWithPixels(std::vector<uint8_t>(8 * 8 * 4, 255), 8, 8));
    glow->setEmissionRate(100);
    glow->setLife(10);
    // Without speed the particles stay stacked on the emitter, and a life of 10 with equal start
    // and end colours keeps them from fading during the test. At size 12 they cover about 10 to 22
    // on both axes, well clear of the dark sample at 50.
    glow->setSpeed(0);
    glow->setStartSize(12);
    glow->setStartColor(Color4F(0.5f, 0, 0, 1));
    glow->setEndColor(Color4F(0.5f, 0, 0, 1));
    glow->setBlendAdditive(true);
    glow->setPosition(16, 16);
    scene->addChild(glow);
    director->stepFrames(10);
    ASSERT_GT(glow->getParticleCount(), 1);

    const Color4B lit = pixel(16, 16);
    // One particle adds about 128, giving 168, and more push it toward 255. Plain opaque blending
    // would leave about 128 and fail here, and would also take green down to 0.
    EXPECT_GT(lit.r, 40 + 100);  // several half-red particles summed over the grey
    EXPECT_EQ(lit.g, 40);        // adding red leaves green as it was
    const Color4B dark = pixel(50, 50);
    EXPECT_EQ(dark.r, 40);
}

TEST_F(RenderFeaturesTest, TheBeforePresentHookDrawsOverTheFinishedFrame) {
    int calls = 0;
    Color4B seenBeforeOverlay;
    // The hook captures locals by reference, so it is removed before the test ends. It reads
    // before it draws, which is why the saved pixel is still grey.
    renderer->setBeforePresent([&](SdlRenderer& r) {
        ++calls;
        Image image;
        ASSERT_TRUE(r.readPixels(image));
        seenBeforeOverlay = image.getPixel(1, 1);
        r.drawSolidRect(AffineTransform::IDENTITY, Size(8, 8), Color4B(0, 0, 255, 255));  // bottom-left corner
    });
    director->mainLoop();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seenBeforeOverlay, Color4B(40, 40, 40, 255));
    EXPECT_EQ(pixel(2, 2), Color4B(0, 0, 255, 255));
    EXPECT_EQ(pixel(30, 30), Color4B(40, 40, 40, 255));

    renderer->setBeforePresent(nullptr);
    // A new frame repaints the corner, so the blue square lasts only as long as the hook draws it.
    director->mainLoop();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(pixel(2, 2), Color4B(40, 40, 40, 255));
}

TEST_F(RenderFeaturesTest, TheGamesFontNamesFindAJapaneseFaceForJapaneseText) {
    FontRegistry* fonts = FontRegistry::getInstance();
    ASSERT_TRUE(fonts->isAvailable());
    struct Case {
        const char* fontName;
        const char* text;
        const char* file;
    };
    // Name and text decide together: the W6 name picks the bold face for Latin text, but both
    // weights share one face once the text holds Japanese, even when mixed with digits. A name
    // that is already Japanese keeps its face for Latin text.
    for (const Case& c :
         {Case{"HiraKakuProN-W3", "BET 5", "DejaVuSans.ttf"}, Case{"HiraKakuProN-W6", "BET 5", "DejaVuSans-Bold.ttf"},
          Case{"HiraKakuProN-W3", "ビデオポーカー 5枚", "ipag.ttf"}, Case{"HiraKakuProN-W6", "ランキング", "ipag.ttf"},
          Case{"IPAGothic", "Rank", "ipag.ttf"}}) {
        SCOPED_TRACE(std::string(c.fontName) + " / " + c.text);
        // The folder depends on the machine, so only the end of the path is compared.
        const std::string file = fonts->fileFor(c.fontName, c.text);
        EXPECT_TRUE(endsWith(file, c.file)) << file;
    }
}

}  // namespace
