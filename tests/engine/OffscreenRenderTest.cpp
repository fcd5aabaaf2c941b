// Scenes drawn offscreen through the SDL2 software renderer, checked pixel by pixel: atlas
// frames (plain and stored turned), node rotation, tint, opacity, flips, nested clips, labels,
// nine-slice sprites, captures to PNG, and the headless renderer's draw order.
#include "engine/RenderTestSupport.h"

#include "engine/Clock.h"
#include "engine/HeadlessRenderer.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/RenderTexture.h"
#include "engine/Scale9Sprite.h"
#include "engine/Scene.h"
#include "engine/SdlRenderer.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture2D.h"

using namespace engine;
using render_test::near;
using render_test::pixelUp;

namespace {

const Color4B kRed(255, 0, 0, 255), kWhite(255, 255, 255, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255);
const Color4B kGrey(50, 50, 50, 255);

// Clips its children to `clipInNode` (node space), as scroll views do.
class ClipNode : public Node {
public:
    static ClipNode* create(const Rect& clip) {
        auto* node = new ClipNode();
        node->init();
        node->clipInNode = clip;
        node->autorelease();
        return node;
    }
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override {
        if (!isVisible()) return;
        const AffineTransform toWorld = getNodeToParentTransform().concat(parentToWorld);
        renderer.pushClip(toWorld.apply(clipInNode));
        visitChildren(renderer, toWorld);
        renderer.popClip();
    }
    Rect clipInNode;
};

class RenderOffscreenTest : public render_test::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        Clock::setManual();
        Director* director = Director::getInstance();
        director->setFrameSize(64, 64);
        director->setDesignResolutionSize(64, 64);
        renderer = SdlRenderer::createOffscreen();
        ASSERT_NE(renderer, nullptr);
        director->setRenderer(renderer.get());
        scene = Scene::create();
        background = LayerColor::create(kGrey);
        scene->addChild(background);
        director->runWithScene(scene);

        // Sheet 16x8: "mark" 8x8 red with a white top-left and a blue top-right quarter; "arrow"
        // upright 4x8 (green top half, blue bottom half) stored turned clockwise as 8x4 at x = 8.
        render_test::writePng(path("sheet.png"), 16, 8, [](int x, int y) {
            if (x < 8) return y >= 4 ? kRed : x < 4 ? kWhite : kBlue;
            if (y < 4) return x >= 12 ? kGreen : kBlue;
            return Color4B::TRANSPARENT_BLACK;
        });
        render_test::writeText(
            path("sheet.plist"),
            render_test::atlasPlist({{"mark", "{{0,0},{8,8}}"}, {"arrow", "{{8,0},{4,8}}", true}}, "sheet.png"));
        ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet.plist"));
    }
    void TearDown() override {
        Director::getInstance()->reset();
        renderer.reset();
        Clock::setSystem();
        RenderTest::TearDown();
    }
    Image frame() {
        Director::getInstance()->mainLoop();
        Image image;
        EXPECT_TRUE(renderer->readPixels(image));
        return image;
    }
    Sprite* addSprite(const std::string& frameName, const Vec2& position, float scale = 2) {
        Sprite* sprite = Sprite::createWithSpriteFrameName(frameName);
        EXPECT_NE(sprite, nullptr);
        sprite->setPosition(position);
        sprite->setScale(scale);
        scene->addChild(sprite);
        return sprite;
    }

    std::unique_ptr<SdlRenderer> renderer;
    Scene* scene = nullptr;
    LayerColor* background = nullptr;
};

#define EXPECT_PIXEL(image, x, y, color)                                                                      \
    EXPECT_TRUE(near(pixelUp(image, x, y), color))                                                            \
        << "at (" << (x) << "," << (y) << ") got " << render_test::describe(pixelUp(image, x, y)) << " want " \
        << render_test::describe(color)

TEST_F(RenderOffscreenTest, SpritesShowTheirFramesTurnedTintedAndFaded) {
    addSprite("mark", Vec2(16, 48));                      // x 8..24, y 40..56
    addSprite("mark", Vec2(48, 48))->setRotation(90);     // quarter turn clockwise
    addSprite("arrow", Vec2(16, 16));                     // stored turned: x 12..20, y 8..24
    addSprite("mark", Vec2(48, 16))->setOpacity(128);     // x 40..56, y 8..24
    Sprite* tinted = addSprite("mark", Vec2(32, 32), 1);  // x 28..36, y 28..36
    tinted->setColor(Color3B(0, 255, 0));
    const Image image = frame();

    EXPECT_PIXEL(image, 2, 2, kGrey);
    EXPECT_PIXEL(image, 12, 52, kWhite);  // white quarter at the top-left
    EXPECT_PIXEL(image, 20, 52, kBlue);
    EXPECT_PIXEL(image, 20, 44, kRed);
    EXPECT_PIXEL(image, 52, 52, kWhite);  // turned: white top-left -> top-right
    EXPECT_PIXEL(image, 52, 44, kBlue);   // blue top-right -> bottom-right
    EXPECT_PIXEL(image, 44, 52, kRed);
    EXPECT_PIXEL(image, 44, 44, kRed);
    EXPECT_PIXEL(image, 16, 20, kGreen);  // the atlas-turned frame stands upright
    EXPECT_PIXEL(image, 16, 12, kBlue);
    EXPECT_PIXEL(image, 10, 16, kGrey);                      // 4 points wide, not 8
    EXPECT_PIXEL(image, 52, 12, Color4B(153, 25, 25, 255));  // half-transparent red over grey
    EXPECT_PIXEL(image, 29, 35, kGreen);                     // white tinted green
    EXPECT_PIXEL(image, 35, 29, Color4B(0, 0, 0, 255));      // red tinted green is black
}

TEST_F(RenderOffscreenTest, FlipsMirrorThePictureInPlace) {
    addSprite("mark", Vec2(16, 48))->setFlippedX(true);
    addSprite("mark", Vec2(48, 48))->setFlippedY(true);
    addSprite("arrow", Vec2(16, 16))->setFlippedY(true);
    const Image image = frame();
    EXPECT_PIXEL(image, 20, 52, kWhite);  // top-right
    EXPECT_PIXEL(image, 12, 52, kBlue);
    EXPECT_PIXEL(image, 44, 44, kWhite);  // bottom-left
    EXPECT_PIXEL(image, 52, 44, kBlue);
    EXPECT_PIXEL(image, 52, 52, kRed);
    EXPECT_PIXEL(image, 16, 20, kBlue);  // turned frame flipped: blue on top
    EXPECT_PIXEL(image, 16, 12, kGreen);
}

TEST_F(RenderOffscreenTest, NestedClipsIntersectAndEndWithTheirNode) {
    ClipNode* outer = ClipNode::create(Rect(8, 0, 32, 64));   // x 8..40
    ClipNode* inner = ClipNode::create(Rect(24, 0, 32, 64));  // x 24..56
    scene->addChild(outer);
    outer->addChild(inner);
    inner->addChild(LayerColor::create(kGreen, 64, 32));  // y 0..32
    scene->addChild(LayerColor::create(kBlue, 64, 8));    // after the clips: y 0..8, unclipped
    const Image image = frame();
    EXPECT_PIXEL(image, 30, 20, kGreen);
    EXPECT_PIXEL(image, 39, 20, kGreen);
    EXPECT_PIXEL(image, 20, 20, kGrey);  // outside the inner clip
    EXPECT_PIXEL(image, 45, 20, kGrey);  // outside the outer clip
    EXPECT_PIXEL(image, 2, 4, kBlue);
    EXPECT_PIXEL(image, 60, 4, kBlue);

    // Clips that do not overlap draw nothing at all.
    HeadlessRenderer headless;
    headless.beginFrame(Size(64, 64));
    headless.pushClip(Rect(0, 0, 10, 10));
    headless.pushClip(Rect(20, 20, 10, 10));
    EXPECT_EQ(headless.currentClip().size, Size(0, 0));
    headless.drawSolidRect(AffineTransform::IDENTITY, Size(64, 64), kRed);
    headless.popClip();
    headless.drawSolidRect(AffineTransform::IDENTITY, Size(64, 64), kRed);
    headless.popClip();
    EXPECT_EQ(headless.currentClip(), Rect(0, 0, 64, 64));
    EXPECT_EQ(headless.frameStats().skipped, 1);
    EXPECT_EQ(headless.frameStats().solidQuads, 1);
}

TEST_F(RenderOffscreenTest, LabelDrawsItsTextInsideItsBox) {
    background->setColor(Color3B(0, 0, 0));
    Label* label = Label::createWithSystemFont("HI", "DejaVu Sans Bold", 24);
    ASSERT_NE(label, nullptr);
    label->setPosition(32, 32);
    scene->addChild(label);
    const Image image = frame();
    const Rect box = label->getBoundingBox();
    int inside = 0, outside = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            if (pixelUp(image, x, y).r < 128) continue;
            (box.containsPoint(Vec2(x + 0.5f, y + 0.5f)) ? inside : outside) += 1;
        }
    EXPECT_GT(inside, 40);
    EXPECT_EQ(outside, 0);
}

TEST_F(RenderOffscreenTest, NineSliceKeepsBordersAndStretchesTheCentre) {
    // 6x6: a 2-pixel red border around a blue centre.
    render_test::writePng(path("nine.png"), 6, 6,
                          [](int x, int y) { return x >= 2 && x < 4 && y >= 2 && y < 4 ? kBlue : kRed; });
    Scale9Sprite* nine = Scale9Sprite::create("nine.png", Rect(2, 2, 2, 2));
    ASSERT_NE(nine, nullptr);
    EXPECT_EQ(nine->getOriginalSize(), Size(6, 6));
    nine->setPreferredSize(Size(30, 20));
    nine->setPosition(32, 32);  // x 17..47, y 22..42
    scene->addChild(nine);
    const Image image = frame();
    EXPECT_PIXEL(image, 17, 22, kRed);
    EXPECT_PIXEL(image, 18, 32, kRed);  // left edge still 2 wide
    EXPECT_PIXEL(image, 20, 32, kBlue);
    EXPECT_PIXEL(image, 32, 32, kBlue);
    EXPECT_PIXEL(image, 44, 32, kBlue);
    EXPECT_PIXEL(image, 46, 32, kRed);
    EXPECT_PIXEL(image, 32, 41, kRed);  // top edge
    EXPECT_PIXEL(image, 32, 24, kBlue);
    EXPECT_PIXEL(image, 15, 32, kGrey);
}

TEST_F(RenderOffscreenTest, NineSlicePiecesOfATurnedFrameSampleTheRightTexels) {
    // Every piece of a turned region must map like the whole region does (affine in u, v).
    TexelRegion whole;
    whole.rect = Rect(8, 2, 6, 10);
    whole.rotated = true;
    const auto c = whole.cornerTexels();  // bl, br, tl, tr
    auto map = [&](float u, float v) {
        return c[2] + (c[3] - c[2]) * (u / whole.rect.size.width) + (c[0] - c[2]) * (v / whole.rect.size.height);
    };
    for (const Rect& sub : {Rect(0, 0, 2, 3), Rect(2, 3, 2, 4), Rect(4, 7, 2, 3)}) {
        const auto s = whole.subRegion(sub).cornerTexels();
        EXPECT_EQ(s[0], map(sub.getMinX(), sub.getMaxY()));
        EXPECT_EQ(s[1], map(sub.getMaxX(), sub.getMaxY()));
        EXPECT_EQ(s[2], map(sub.getMinX(), sub.getMinY()));
        EXPECT_EQ(s[3], map(sub.getMaxX(), sub.getMinY()));
    }
    // And the upright picture's top-left comes from the stored region's top-right.
    EXPECT_EQ(c[2], Vec2(18, 2));
}

TEST_F(RenderOffscreenTest, CaptureOfANodeIsItsContentUprightAtPixelSize) {
    Sprite* sprite = addSprite("mark", Vec2(10, 10), 3);
    sprite->setRotation(45);  // its own placement is left out of the picture
    ASSERT_TRUE(RenderTexture::saveNode(sprite, path("cover.png")));
    Image saved;
    ASSERT_TRUE(saved.initWithImageFile(path("cover.png")));
    ASSERT_EQ(saved.getWidth(), 8);
    ASSERT_EQ(saved.getHeight(), 8);
    EXPECT_EQ(saved.getPixel(1, 1), kWhite);
    EXPECT_EQ(saved.getPixel(6, 1), kBlue);
    EXPECT_EQ(saved.getPixel(6, 6), kRed);

    // At content scale 2 the same 8x8-pixel frame is 4x4 points and still captures 8x8 pixels.
    Director::getInstance()->setContentScaleFactor(2);
    Sprite* hd = Sprite::createWithSpriteFrameName("mark");
    ASSERT_NE(hd, nullptr);
    EXPECT_EQ(hd->getContentSize(), Size(4, 4));
    Image hdImage;
    ASSERT_TRUE(RenderTexture::renderNode(hd, hdImage));
    EXPECT_EQ(hdImage.getWidth(), 8);
    EXPECT_EQ(hdImage.getPixel(6, 6), kRed);

    // The whole screen, once the scene runs.
    Director::getInstance()->mainLoop();
    ASSERT_TRUE(RenderTexture::saveScreen(path("screen.png")));
    Image screen;
    ASSERT_TRUE(screen.initWithImageFile(path("screen.png")));
    EXPECT_EQ(screen.getWidth(), 64);
    EXPECT_PIXEL(screen, 1, 1, kGrey);

    EXPECT_FALSE(RenderTexture::saveNode(nullptr, path("none.png")));
    EXPECT_FALSE(RenderTexture::saveNode(Node::create(), path("none.png")));  // no area
}

TEST_F(RenderOffscreenTest, TexturesAreUploadedOnceAndAgainWhenTheirPixelsChange) {
    Texture2D* texture = Texture2D::createWithPixels(std::vector<uint8_t>{255, 0, 0, 255}, 1, 1);
    ASSERT_NE(texture, nullptr);
    Sprite* a = Sprite::createWithTexture(texture);
    a->setScale(64);
    a->setPosition(32, 32);
    scene->addChild(a);
    EXPECT_PIXEL(frame(), 32, 32, kRed);
    const size_t uploaded = renderer->getUploadedTextureCount();
    frame();
    EXPECT_EQ(renderer->getUploadedTextureCount(), uploaded);
    texture->initWithPixels(std::vector<uint8_t>{0, 0, 255, 255}, 1, 1);
    EXPECT_PIXEL(frame(), 32, 32, kBlue);
}

TEST_F(RenderOffscreenTest, HeadlessRendererRecordsDrawsInVisitOrder) {
    HeadlessRenderer headless;
    headless.setRecording(true);
    Director::getInstance()->setRenderer(&headless);
    Sprite* front = addSprite("mark", Vec2(10, 10), 1);
    Sprite* back = addSprite("arrow", Vec2(10, 10), 1);
    back->setLocalZOrder(-1);  // drawn before the background layer's siblings at z 0
    Sprite* hidden = addSprite("mark", Vec2(10, 10), 1);
    hidden->setVisible(false);
    Sprite* faded = addSprite("mark", Vec2(10, 10), 1);
    faded->setOpacity(0);
    Director::getInstance()->mainLoop();

    const auto& records = headless.getRecords();
    ASSERT_EQ(records.size(), 3u);  // the back sprite, the layer, the front sprite
    EXPECT_TRUE(records[0].textured);
    EXPECT_TRUE(records[0].region.rotated);
    EXPECT_FALSE(records[1].textured);
    EXPECT_EQ(records[2].textureUid, front->getTexture()->getUid());
    EXPECT_EQ(headless.frameStats().skipped, 1);  // the transparent one
}

}  // namespace
