// Reading plist sprite sheets: geometry of each format, rotated and trimmed frames, sheets that
// should be refused, the missing-frame report, and releasing frames.
#include "engine/RenderTestSupport.h"

#include "engine/AtlasReader.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture2D.h"

using namespace engine;
using render_test::FrameSpec;
using render_test::RenderTest;

namespace {

// Writes small sprite sheets to the scratch directory, loads them through the frame cache, and
// checks the frames, sprites and textures that result. Tests of the geometry text and of formats 0
// and 3 skip the files and call the reader directly. The frame and texture caches are shared by
// the whole program, so the base fixture empties them around each test. Tests that load twice
// remove frames in between, because a sheet still marked as loaded need not be read again.
Color4B grey(int, int) { return Color4B(128, 128, 128, 255); }

// Adds a sheet writer to the scratch directory, which the base fixture makes the only search path,
// so sheets can be loaded by bare name.
class RenderAtlasTest : public RenderTest {
protected:
    // A 32x16 sheet "s.plist" + "s.png" with the given frames.
    void writeSheet(const std::vector<FrameSpec>& frames, const std::string& plist = "s.plist",
                    const std::string& texture = "s.png") {
        // The picture is plain grey because no test here reads pixels. Its 32x16 size does matter:
        // frames are checked against it when a sheet loads.
        render_test::writePng(path(texture), 32, 16, grey);
        render_test::writeText(path(plist), render_test::atlasPlist(frames, texture));
    }
    // Borrowed pointer to the shared cache; the fixture does not own it.
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
};

TEST_F(RenderAtlasTest, Format2FramesKeepRectRotationOffsetAndUntrimmedSize) {
    // A turned frame's rect gives its upright size, so "turned" is written as 4x10 although it
    // covers 10x4 pixels of the sheet. The third frame is a 6x6 cutout of a 10x12 picture, moved
    // by (1,-2).
    writeSheet({{"plain", "{{0,0},{8,6}}", false},
                {"turned", "{{8,0},{4,10}}", true},  // stored 10 wide, 4 tall
                {"trimmed", "{{20,2},{6,6}}", false, "{1,-2}", "{10,12}"}});
    ASSERT_TRUE(cache->addSpriteFramesWithFile("s.plist"));
    EXPECT_TRUE(cache->isSpriteFramesWithFileLoaded("s.plist"));
    EXPECT_EQ(cache->getSpriteFrameCount(), 3u);

    SpriteFrame* plain = cache->getSpriteFrameByName("plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getRectInPixels(), Rect(0, 0, 8, 6));
    EXPECT_FALSE(plain->isRotated());
    EXPECT_EQ(plain->getOriginalSizeInPixels(), Size(8, 6));
    // The frame must share the texture held by the texture cache and not a second copy of the same
    // file.
    EXPECT_EQ(plain->getTexture(), TextureCache::getInstance()->getTextureForKey("s.png"));

    SpriteFrame* turned = cache->getSpriteFrameByName("turned");
    ASSERT_NE(turned, nullptr);
    EXPECT_TRUE(turned->isRotated());
    EXPECT_EQ(turned->getRectInPixels(), Rect(8, 0, 4, 10));

    SpriteFrame* trimmed = cache->getSpriteFrameByName("trimmed");
    ASSERT_NE(trimmed, nullptr);
    EXPECT_EQ(trimmed->getOffsetInPixels(), Vec2(1, -2));
    EXPECT_EQ(trimmed->getOriginalSizeInPixels(), Size(10, 12));

    // A sprite of a trimmed frame takes the untrimmed size; of a turned one the upright size.
    Sprite* sprite = Sprite::createWithSpriteFrameName("trimmed");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(10, 12));
    // Changing the frame also changes the sprite's size, from the untrimmed 10x12 to the upright
    // 4x10.
    sprite->setSpriteFrame("turned");
    EXPECT_EQ(sprite->getContentSize(), Size(4, 10));
    EXPECT_TRUE(sprite->isTextureRectRotated());
    EXPECT_TRUE(sprite->isFrameDisplayed(turned));
    EXPECT_FALSE(sprite->isFrameDisplayed(plain));

    // At content scale 2 the same pixels are half as many points.
    Director::getInstance()->setContentScaleFactor(2);
    // The frame was loaded before the scale changed, so sizes in points must follow the current
    // scale: 8x6 pixels become 4x3 points.
    EXPECT_EQ(plain->getRect(), Rect(0, 0, 4, 3));
    EXPECT_EQ(Sprite::createWithSpriteFrame(plain)->getContentSize(), Size(4, 3));
}

TEST_F(RenderAtlasTest, ReaderUnderstandsFormats0And3) {
    // Format 0 gives each number under its own key, where the later formats use brace text.
    ValueMap f0;
    f0["x"] = 1;
    f0["y"] = 2;
    f0["width"] = 3;
    f0["height"] = 4;
    f0["offsetX"] = 0.5f;
    f0["offsetY"] = -1;
    // A negative original size is read as its absolute value, so -5 is expected back as 5.
    f0["originalWidth"] = -5;
    f0["originalHeight"] = 6;
    ValueMap frames0;
    frames0["old"] = Value(f0);
    ValueMap meta0;
    meta0["format"] = 0;
    ValueMap sheet0;
    sheet0["frames"] = Value(frames0);
    // The metadata has no texture name here, and reading must still succeed.
    sheet0["metadata"] = Value(meta0);
    AtlasDescription a0;
    ASSERT_TRUE(AtlasReader::read(sheet0, a0));
    ASSERT_EQ(a0.frames.size(), 1u);
    EXPECT_EQ(a0.frames[0].rectInPixels, Rect(1, 2, 3, 4));
    EXPECT_EQ(a0.frames[0].offsetInPixels, Vec2(0.5f, -1));
    EXPECT_EQ(a0.frames[0].originalSizeInPixels, Size(5, 6));

    // Format 3 uses other key names for the same geometry. The rect is 6x7 while the source size
    // is 8x9, so the original size must come from spriteSourceSize and not from spriteSize.
    ValueMap f3;
    f3["textureRect"] = "{{4,5},{6,7}}";
    f3["spriteSize"] = "{6,7}";
    f3["spriteOffset"] = "{0,1}";
    f3["spriteSourceSize"] = "{8,9}";
    f3["textureRotated"] = true;
    // Aliases are further names for the same frame; the reader lists them with the frame instead
    // of adding frames, so the count stays at 1.
    f3["aliases"] = Value(ValueVector{Value("other_name")});
    ValueMap frames3;
    frames3["new"] = Value(f3);
    ValueMap meta3;
    meta3["format"] = 3;
    meta3["textureFileName"] = "sheet3.png";
    ValueMap sheet3;
    sheet3["frames"] = Value(frames3);
    sheet3["metadata"] = Value(meta3);
    AtlasDescription a3;
    ASSERT_TRUE(AtlasReader::read(sheet3, a3));
    ASSERT_EQ(a3.frames.size(), 1u);
    EXPECT_EQ(a3.textureFileName, "sheet3.png");
    EXPECT_EQ(a3.frames[0].rectInPixels, Rect(4, 5, 6, 7));
    EXPECT_TRUE(a3.frames[0].rotated);
    EXPECT_EQ(a3.frames[0].originalSizeInPixels, Size(8, 9));
    EXPECT_EQ(a3.frames[0].aliases, std::vector<std::string>{"other_name"});
}

TEST_F(RenderAtlasTest, GeometryTextIsParsedStrictly) {
    // One text with the expected verdict; rect is compared only when ok is true.
    struct Case {
        const char* text;
        bool ok;
        Rect rect;
    };
    // Spaces between the parts are allowed. A missing or extra number, unbalanced braces, letters
    // and "nan" are refused, and so is 1e39, which exceeds the largest float of about 3.4e38.
    const Case cases[] = {
        {"{{1,2},{3,4}}", true, Rect(1, 2, 3, 4)},
        {"{ {1.5, 2}, {3, 4} }", true, Rect(1.5f, 2, 3, 4)},
        {"{{1,2},{3}}", false, {}},
        {"{{1,2},{3,4,5}}", false, {}},
        {"{{1,2},{3,4}", false, {}},
        {"{{1,2},{3,4}}}", false, {}},
        {"{{a,2},{3,4}}", false, {}},
        {"{{nan,2},{3,4}}", false, {}},
        {"{{1e39,2},{3,4}}", false, {}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        Rect r;
        EXPECT_EQ(AtlasReader::parseRect(c.text, r), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(r, c.rect) << c.text;
        }
    }
    Vec2 p;
    EXPECT_TRUE(AtlasReader::parsePoint("{-3,4}", p));
    EXPECT_EQ(p, Vec2(-3, 4));
    // Text that starts with a valid point but goes on after it is refused as a whole.
    EXPECT_FALSE(AtlasReader::parsePoint("{1,2},{3,4}", p));
}

TEST_F(RenderAtlasTest, BadEntriesAreSkippedAndBadSheetsRefused) {
    // Negative sizes and frames reaching outside the 32x16 texture are left out, the rest loads.
    writeSheet({{"ok", "{{0,0},{4,4}}"},
                {"negative", "{{0,0},{-4,4}}"},
                {"outside", "{{30,0},{4,4}}"},
                {"outsideTurned", "{{0,10},{8,4}}", true},  // stored 4 wide but 8 tall from y=10
                {"garbage", "{{x}}"}});
    {
        // The block ends this capture before the loop below starts captures of its own.
        platform_test::LogCapture log;
        ASSERT_TRUE(cache->addSpriteFramesWithFile("s.plist"));
        EXPECT_TRUE(log.contains("outside"));
    }
    // "outside" would reach x = 34 in a texture 32 wide, and "outsideTurned" y = 18 in one 16
    // tall. One bad entry must not cost the sheet its good frames.
    EXPECT_EQ(cache->getSpriteFrameNames(), std::vector<std::string>{"ok"});

    // Not sheets at all: no frames dict, not a plist, missing file, texture missing.
    render_test::writeText(path("noframes.plist"),
                           "<plist version=\"1.0\"><dict><key>metadata</key><dict/></dict></plist>");
    render_test::writeText(path("text.plist"), "hello");
    // This sheet is well formed, but none.png is never written, so the load must fail at the
    // texture.
    render_test::writeText(path("notex.plist"), render_test::atlasPlist({{"a", "{{0,0},{1,1}}"}}, "none.png"));
    // A format far outside int's range is refused without converting it.
    render_test::writeText(path("hugeformat.plist"),
                           "<plist version=\"1.0\"><dict><key>frames</key><dict/><key>metadata</key><dict>"
                           "<key>format</key><real>1e300</real></dict></dict></plist>");
    // "missing.plist" is never written. Each refusal must return false, leave the sheet unmarked
    // as loaded and log something.
    for (const char* name : {"noframes.plist", "text.plist", "missing.plist", "notex.plist", "hugeformat.plist"}) {
        platform_test::LogCapture log;
        EXPECT_FALSE(cache->addSpriteFramesWithFile(name)) << name;
        EXPECT_FALSE(cache->isSpriteFramesWithFileLoaded(name)) << name;
        EXPECT_FALSE(log.lines.empty()) << name;
    }
}

TEST_F(RenderAtlasTest, TextureNameThatLeavesTheSheetsDirectoryIsNotFollowed) {
    // A downloaded sheet naming "../x.png" or an absolute path falls back to its own stem.
    render_test::writePng(path("evil.png"), 32, 16, grey);
    // The third name goes down one directory and up two, so it leaves the sheet's directory
    // although it does not begin with "..".
    for (const char* bad : {"../evil.png", "/abs/evil.png", "a/../../evil.png"}) {
        EXPECT_FALSE(AtlasReader::isSafeRelativeName(bad)) << bad;
        render_test::writeText(path("evil.plist"), render_test::atlasPlist({{"e", "{{0,0},{2,2}}"}}, bad));
        // Each round rewrites the same plist, so the earlier load is forgotten first; otherwise
        // the cache could answer from the previous round.
        cache->removeSpriteFrames();
        platform_test::LogCapture log;
        ASSERT_TRUE(cache->addSpriteFramesWithFile("evil.plist")) << bad;
        EXPECT_TRUE(log.contains("unsafe")) << bad;
        // The key is the full path of the picture beside the sheet: evil.plist falls back to
        // evil.png.
        EXPECT_EQ(cache->findSpriteFrame("e")->getTexture()->getCacheKey(), path("evil.png")) << bad;
    }
    EXPECT_TRUE(AtlasReader::isSafeRelativeName("sub/dir/sheet.png"));
    // Two dots inside a name are ordinary characters; only a path part that is exactly ".."
    // climbs.
    EXPECT_TRUE(AtlasReader::isSafeRelativeName("a..b.png"));
}

TEST_F(RenderAtlasTest, MissingFrameIsLoggedCountedAndHandedToTheHandler) {
    writeSheet({{"here", "{{0,0},{4,4}}"}});
    ASSERT_TRUE(cache->addSpriteFramesWithFile("s.plist"));
    std::vector<std::string> reported;
    // The handler refers to a local vector, so it must not outlive the test; the base fixture
    // clears it in TearDown.
    cache->setMissingFrameHandler([&](const std::string& name) { reported.push_back(name); });
    platform_test::LogCapture log;

    // An unknown name gives a null sprite, so callers have to check the result.
    EXPECT_EQ(Sprite::createWithSpriteFrameName("crd_h_12"), nullptr);
    Sprite* sprite = Sprite::createWithSpriteFrameName("here");
    ASSERT_NE(sprite, nullptr);
    sprite->setSpriteFrame("nowhere");  // reported, sprite unchanged
    EXPECT_TRUE(sprite->isFrameDisplayed(cache->findSpriteFrame("here")));
    // findSpriteFrame only looks. The count of 2 below proves that this miss was neither counted
    // nor handed to the handler.
    EXPECT_EQ(cache->findSpriteFrame("quiet"), nullptr);  // probing is not a failure

    EXPECT_EQ(reported, (std::vector<std::string>{"crd_h_12", "nowhere"}));
    EXPECT_EQ(cache->getMissingFrameCount(), 2);
    EXPECT_TRUE(log.contains("missing frame crd_h_12"));
    cache->resetMissingFrameCount();
    EXPECT_EQ(cache->getMissingFrameCount(), 0);
}

TEST_F(RenderAtlasTest, RemovingFramesBySheetAndWhenUnused) {
    // Each sheet has its own texture, so the test can tell which texture is released with which
    // frames.
    writeSheet({{"a1", "{{0,0},{4,4}}"}, {"a2", "{{4,0},{4,4}}"}}, "a.plist", "a.png");
    writeSheet({{"b1", "{{0,0},{4,4}}"}}, "b.plist", "b.png");
    ASSERT_TRUE(cache->addSpriteFramesWithFile("a.plist"));
    ASSERT_TRUE(cache->addSpriteFramesWithFile("b.plist"));
    EXPECT_EQ(cache->getSpriteFrameCount(), 3u);

    cache->removeSpriteFramesFromFile("b.plist");
    EXPECT_EQ(cache->findSpriteFrame("b1"), nullptr);
    EXPECT_FALSE(cache->isSpriteFramesWithFileLoaded("b.plist"));
    EXPECT_NE(cache->findSpriteFrame("a1"), nullptr);

    // A frame a sprite still shows survives; the other goes, and so does its unused texture.
    RefPtr<Sprite> shown(Sprite::createWithSpriteFrameName("a1"));
    // Draining the pool drops temporary references, so a frame is kept only by real users: a1 by
    // the sprite in shown, a2 by none.
    AutoreleasePool::getInstance()->clear();
    cache->removeUnusedSpriteFrames();
    EXPECT_NE(cache->findSpriteFrame("a1"), nullptr);
    EXPECT_EQ(cache->findSpriteFrame("a2"), nullptr);
    // Textures go after the frames, because a frame still in use keeps its texture. Thus a.png
    // stays for a1, while b.png has lost its last frame.
    TextureCache::getInstance()->removeUnusedTextures();
    EXPECT_NE(TextureCache::getInstance()->getTextureForKey("a.png"), nullptr);
    EXPECT_EQ(TextureCache::getInstance()->getTextureForKey("b.png"), nullptr);

    // Loading again after removal reads the file again, also for a sheet that lost only some frames.
    EXPECT_FALSE(cache->isSpriteFramesWithFileLoaded("a.plist"));
    ASSERT_TRUE(cache->addSpriteFramesWithFile("a.plist"));
    EXPECT_NE(cache->findSpriteFrame("a2"), nullptr);
    ASSERT_TRUE(cache->addSpriteFramesWithFile("b.plist"));
    EXPECT_NE(cache->findSpriteFrame("b1"), nullptr);
    // The dump holds one entry per cached frame.
    EXPECT_EQ(cache->dump().size(), cache->getSpriteFrameCount());
}

}  // namespace
