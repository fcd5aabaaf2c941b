// Decoding and encoding pictures, and the texture cache's sharing and release rules.
#include "engine/RenderTestSupport.h"

#include "engine/Texture2D.h"

using namespace engine;
using render_test::RenderTest;

namespace {

// Writes small PNG files in a two-colour checker pattern, loads them back through Image and
// TextureCache, and compares pixels, sizes, cache entries and reference counts. Cells with an odd
// x + y are opaque red, the others half-transparent blue, so a lost alpha value already shows at
// pixel (0,0). The cache and the Director are singletons, so what one call changes is seen by the
// calls after it. Textures come back as plain pointers; code that needs one after the cache has
// dropped it must retain it first.
Color4B checker(int x, int y) { return (x + y) % 2 ? Color4B(255, 0, 0, 255) : Color4B(0, 0, 255, 128); }

class RenderImageTest : public RenderTest {};

TEST_F(RenderImageTest, PngRoundTripKeepsEveryPixelAndAlpha) {
    render_test::writePng(path("c.png"), 5, 3, checker);
    Image image;
    // The bare name has to resolve to the file just written under path(), so this covers the name
    // lookup as well as the decoding.
    ASSERT_TRUE(image.initWithImageFile("c.png"));
    ASSERT_EQ(image.getWidth(), 5);
    ASSERT_EQ(image.getHeight(), 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(image.getPixel(x, y), checker(x, y)) << x << "," << y;
    EXPECT_EQ(image.getPixel(5, 0), Color4B::TRANSPARENT_BLACK);  // outside

    // Saved without alpha, every pixel comes back opaque.
    ASSERT_TRUE(image.saveToFile(path("rgb.png"), false));
    Image rgb;
    ASSERT_TRUE(rgb.initWithImageFile(path("rgb.png")));
    // The source pixel is blue with alpha 128. Blue still being 255 shows that alpha was dropped,
    // not multiplied into the colour, which would give about 128.
    EXPECT_EQ(rgb.getPixel(0, 0), Color4B(0, 0, 255, 255));
}

TEST_F(RenderImageTest, FilesThatDoNotDecodeGiveNothingAndALogLine) {
    render_test::writePng(path("good.png"), 4, 4, checker);
    const std::string good = FileUtils::getInstance()->getStringFromFile(path("good.png"));
    render_test::writeText(path("text.png"), "this is not a picture");
    // Half of a valid PNG still begins with the right signature, so this case looks like a picture
    // and fails only further in.
    render_test::writeText(path("cut.png"), good.substr(0, good.size() / 2));
    render_test::writeText(path("empty.png"), "");
    for (const char* name : {"text.png", "cut.png", "empty.png", "missing.png"}) {
        platform_test::LogCapture log;
        Image image;
        EXPECT_FALSE(image.initWithImageFile(name)) << name;
        EXPECT_TRUE(image.isEmpty()) << name;
        EXPECT_FALSE(log.lines.empty()) << name;
        EXPECT_EQ(TextureCache::getInstance()->addImage(name), nullptr) << name;
    }
    // A failed load must not leave an entry behind under its name.
    EXPECT_EQ(TextureCache::getInstance()->getTextureCount(), 0u);
    EXPECT_FALSE(Image::isDecodable(reinterpret_cast<const uint8_t*>("GIF89a"), 6));
}

TEST_F(RenderImageTest, RawPixelsMustMatchTheSize) {
    Image image;
    // 2 x 2 pixels at four bytes each need exactly 16 bytes, so 15 is one short.
    EXPECT_FALSE(image.initWithRawData(std::vector<uint8_t>(15), 2, 2));
    // No bytes do match 0 x 0, yet a picture without pixels is refused.
    EXPECT_FALSE(image.initWithRawData({}, 0, 0));
    EXPECT_TRUE(image.initWithRawData(std::vector<uint8_t>(16), 2, 2));
    Texture2D texture;
    // Three bytes would hold one RGB pixel, but a texture wants four.
    EXPECT_FALSE(texture.initWithPixels(std::vector<uint8_t>(3), 1, 1));
}

TEST_F(RenderImageTest, TextureSizeInPointsFollowsTheContentScale) {
    render_test::writePng(path("t.png"), 8, 6, checker);
    Texture2D* texture = TextureCache::getInstance()->addImage("t.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getContentSizeInPixels(), Size(8, 6));
    Director::getInstance()->setContentScaleFactor(2);
    // At two pixels per point, 8 x 6 pixels measure 4 x 3 points. The texture was loaded before
    // the scale changed, so a size in points fixed at load time would be wrong here.
    EXPECT_EQ(texture->getContentSize(), Size(4, 3));
}

TEST_F(RenderImageTest, CacheSharesOneTexturePerFileAndDropsOnlyUnusedOnes) {
    render_test::writePng(path("a.png"), 2, 2, checker);
    render_test::writePng(path("b.png"), 2, 2, checker);
    TextureCache* cache = TextureCache::getInstance();
    Texture2D* a = cache->addImage("a.png");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(cache->addImage(path("a.png")), a);  // full path and name are one key
    EXPECT_EQ(cache->getTextureForKey("a.png"), a);
    Texture2D* b = cache->addImage("b.png");
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a->getUid(), b->getUid());

    b->retain();  // someone still draws b
    // The cache holds the only reference to a, so a must not be used after this call; b has a
    // second reference from the retain above.
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->getTextureForKey("a.png"), nullptr);
    EXPECT_EQ(cache->getTextureForKey("b.png"), b);
    EXPECT_EQ(cache->getTextureCount(), 1u);

    // Removing a texture that is still held leaves the holder's object alive.
    cache->removeTextureForKey("b.png");
    EXPECT_EQ(cache->getTextureCount(), 0u);
    // The cache's reference is gone and the one from retain() is left, which the release below
    // gives back.
    EXPECT_EQ(b->getReferenceCount(), 1u);
    EXPECT_EQ(b->getPixelsWide(), 2);
    b->release();

    // A new load after removal is a new texture.
    Texture2D* again = cache->addImage("a.png");
    // Comparing this pointer with a would prove nothing, since the address of a freed object can
    // be used again.
    ASSERT_NE(again, nullptr);
    cache->removeTexture(again);
    EXPECT_EQ(cache->getTextureCount(), 0u);
}

}  // namespace
