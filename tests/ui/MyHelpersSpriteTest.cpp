// MyHelpers sprites: digit-sprite numbers on the common sheet, frame-or-file sprites, texture and
// sheet checks for downloaded contents, tiled backgrounds, button scaling, colours, geometry,
// the country list, and pictures of a sprite and of the screen read back pixel by pixel.
#include "util/MyHelpers.h"

#include "engine/ActionInterval.h"
#include "engine/Animation.h"
#include "engine/Clock.h"
#include "engine/Scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/ControlButton.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/LayerColor.h"
#include "engine/RenderTestSupport.h"
#include "engine/Scene.h"
#include "engine/SdlRenderer.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "ui/MyHelpersSprite.h"

namespace {

using engine::Sprite;
using engine::SpriteFrameCache;
using engine::Vec2;

const engine::Color4B kRed(255, 0, 0, 255), kBlue(0, 0, 255, 255), kGreen(0, 255, 0, 255);

// Scratch sheets and files, plus the published common sheet; a missing frame fails the test
// unless the test expects it.
class MyHelpersSpriteTest : public render_test::RenderTest {
protected:
    // The base set-up runs first, then the paths, because the sheet is loaded by bare name through
    // them. The sheet load is a fatal check: if it fails, GoogleTest skips the test body instead
    // of reporting every digit frame as missing.
    void SetUp() override {
        RenderTest::SetUp();
        engine::FileUtils::getInstance()->setSearchPaths({dir.path(), std::string(VP_PUBLISHED_DIR) + "/resources"});
        engine::FileUtils::getInstance()->setWritablePath(dir.path());
        // The handler reads expectMissing at the moment of the lookup, so a test can load its good
        // frames strictly and set the flag just before the lookups that should fail.
        SpriteFrameCache::getInstance()->setMissingFrameHandler([this](const std::string& name) {
            if (!expectMissing) ADD_FAILURE() << "missing frame " << name;
        });
        ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("p01_Common.plist"));
    }
    static SpriteFrameCache* frames() { return SpriteFrameCache::getInstance(); }
    // Both conditions are needed: a sprite may be hidden while it still holds a frame from an
    // earlier number.
    static bool shows(Sprite* sprite, const std::string& frame) {
        return sprite->isVisible() && sprite->isFrameDisplayed(frames()->findSpriteFrame(frame));
    }
    // A 30x20 "tile" frame and a picture file.
    void writeScratchSheet() {
        render_test::writePng(path("tiles.png"), 32, 32, [](int x, int) { return x < 16 ? kRed : kBlue; });
        render_test::writeText(path("tiles.plist"),
                               render_test::atlasPlist({{"tile", "{{0,0},{30,20}}"}}, "tiles.png"));
        ASSERT_TRUE(frames()->addSpriteFramesWithFile("tiles.plist"));
    }
    bool expectMissing = false;
};

TEST_F(MyHelpersSpriteTest, EveryCharacterMapsToAFrameOfEveryDigitFormat) {
    // Digits stand for themselves in place of %d and symbols become short words, so '$' in
    // "text_l%d" gives "text_ldol". D and U are accepted in upper case; the loop below shows that
    // lower-case d and u give an empty name, as do the minus sign and the space.
    const std::pair<char, const char*> names[] = {
        {'0', "text_l0"},     {'9', "text_l9"},     {'#', "text_lsharp"},  {'$', "text_ldol"},
        {'+', "text_lplus"},  {',', "text_lcomma"}, {'.', "text_lperiod"}, {'/', "text_lslash"},
        {':', "text_lcolon"}, {'D', "text_ldown"},  {'U', "text_lup"},     {'\\', "text_lyen"},
    };
    for (const auto& [c, name] : names) EXPECT_EQ(MyHelpers::getNumberFrameName(c, "text_l%d"), name) << c;
    for (char c : std::string("-x d u")) EXPECT_EQ(MyHelpers::getNumberFrameName(c, "text_l%d"), "") << "'" << c << "'";
    // A format without the %d marker yields an empty name, not the format itself.
    EXPECT_EQ(MyHelpers::getNumberFrameName('1', "no_marker"), "");

    // The common sheet draws every one of them in each format the screens use.
    for (const char* format : {"text_l%d", "effect_text%d", "common_text%d", "text_jackpot%d", "text_lp%d"})
        for (char c : std::string("0123456789#$+,./:DU\\"))
            EXPECT_NE(frames()->findSpriteFrame(MyHelpers::getNumberFrameName(c, format)), nullptr)
                << format << " '" << c << "'";
}

TEST_F(MyHelpersSpriteTest, ApplyNumberRightAlignsAndHidesTheRest) {
    std::vector<Sprite*> sprites;
    for (int i = 0; i < 5; ++i) sprites.push_back(Sprite::createWithSpriteFrameName("text_l0"));

    // Five characters fill all five sprites, so each one is visible before the next call and the
    // hiding of the unused ones is really exercised.
    MyHelpers::applyNumber(sprites, "1,234", "text_l%d");
    const char* full[] = {"text_l1", "text_lcomma", "text_l2", "text_l3", "text_l4"};
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(shows(sprites[i], full[i])) << i;

    MyHelpers::applyNumber(sprites, 7, "text_l%d");
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(sprites[i]->isVisible()) << i;
    EXPECT_TRUE(shows(sprites[4], "text_l7"));

    // More characters than sprites: the last ones show. A character without a sprite stays hidden.
    MyHelpers::applyNumber(sprites, "1234567", "text_l%d");
    // With five sprites and seven characters the leading "12" is dropped, which leaves 3 in the
    // first sprite.
    EXPECT_TRUE(shows(sprites[0], "text_l3"));
    // Sprite 3 was showing the 6 of the previous number. The minus sign has no frame name, so that
    // sprite must be hidden, not left with the old digit.
    MyHelpers::applyNumber(sprites, "-5", "text_l%d");
    EXPECT_FALSE(sprites[3]->isVisible());
    EXPECT_TRUE(shows(sprites[4], "text_l5"));
}

TEST_F(MyHelpersSpriteTest, InitCenterCreatesSpritesAndCentresTheVisibleOnes) {
    engine::Node* parent = engine::Node::create();
    std::vector<Sprite*> sprites;
    // Eight is the number of sprites to create, not the length of the text: "1,000" uses five of
    // them and the spare ones stay as hidden children, ready for a longer number.
    MyHelpers::applyNumberAndInitCenter(parent, Vec2(100, 50), 8, sprites, "1,000", "text_l%d");
    ASSERT_EQ(sprites.size(), 8u);
    EXPECT_EQ(parent->getChildrenCount(), 8u);

    // Measures the row from its visible sprites in vector order. With the anchor at the left edge,
    // a sprite's x plus its width is where the next must start. The bounds begin at 1e9 and -1e9,
    // so a row with nothing visible gives a negative width and fails the check that follows.
    auto visibleSpan = [&](float& left, float& right) {
        left = 1e9f, right = -1e9f;
        float expectedX = 0;
        bool first = true;
        for (Sprite* s : sprites) {
            if (!s->isVisible()) continue;
            EXPECT_EQ(s->getAnchorPoint(), Vec2(0, 0.5f));
            EXPECT_FLOAT_EQ(s->getPositionY(), 50);
            if (!first) {
                EXPECT_FLOAT_EQ(s->getPositionX(), expectedX);  // side by side, no gaps
            }
            first = false;
            expectedX = s->getPositionX() + s->getContentSize().width;
            left = std::min(left, s->getPositionX());
            right = std::max(right, expectedX);
        }
    };
    float left = 0, right = 0;
    visibleSpan(left, right);
    EXPECT_GT(right - left, 10);
    EXPECT_NEAR((left + right) / 2, 100, 1e-3);

    // For a row of width w centred on 100, this moves it by w/2 to the left, so it spans 100 - w
    // to 100.
    MyHelpers::applyCenterToRight(sprites);
    float l2 = 0, r2 = 0;
    visibleSpan(l2, r2);
    EXPECT_NEAR(r2, 100, 1e-3);  // ends at the old centre
    // Works from where the row is now, not from the position first given. The centre is at 100 -
    // w/2 by this point, and the row is moved to begin there, which is exactly its original left
    // edge.
    MyHelpers::applyCenterToLeft(sprites);
    visibleSpan(l2, r2);
    EXPECT_NEAR(l2, left, 1e-3);

    // A second call reuses the sprites.
    MyHelpers::applyNumberAndInitCenter(parent, Vec2(0, 0), 8, sprites, 42, "text_l%d");
    // New sprites would have raised the count to 16. Callers have to pass the same vector again
    // for the reuse to work.
    EXPECT_EQ(parent->getChildrenCount(), 8u);
    EXPECT_TRUE(shows(sprites[7], "text_l2"));

    // Builds a separate node with one child per digit. Its content size is the sum of the child
    // widths and its anchor is the middle, so callers can place the whole number like a single
    // centred sprite.
    engine::Node* row = MyHelpers::createNumberFromNumber(305, "effect_text%d");
    ASSERT_EQ(row->getChildrenCount(), 3u);
    float width = 0;
    for (engine::Node* child : row->getChildren()) width += child->getContentSize().width;
    EXPECT_FLOAT_EQ(row->getContentSize().width, width);
    EXPECT_EQ(row->getAnchorPoint(), Vec2(0.5f, 0.5f));
}

TEST_F(MyHelpersSpriteTest, UnknownFramesAndFilesChangeNothing) {
    expectMissing = true;
    // The ending decides: "bg.png.old" contains ".png" but does not end in it, so it is taken as a
    // frame name, while "user.png" is taken as a file.
    EXPECT_TRUE(MyHelpers::isTextureAltasName("crd_h_12"));
    EXPECT_TRUE(MyHelpers::isTextureAltasName("bg.png.old"));
    EXPECT_FALSE(MyHelpers::isTextureAltasName("user.png"));

    Sprite* sprite = MyHelpers::createSprite("info_icon");
    ASSERT_NE(sprite, nullptr);
    // A failed replacement, by frame or by file, answers false and must leave the sprite as it
    // was; the check after these two calls confirms that it still shows info_icon.
    EXPECT_FALSE(MyHelpers::replaceTexture("no_such_frame", sprite));
    EXPECT_FALSE(MyHelpers::replaceTexture("no_such_file.png", sprite));
    EXPECT_TRUE(shows(sprite, "info_icon"));
    EXPECT_EQ(MyHelpers::createSprite("no_such_frame"), nullptr);
    EXPECT_EQ(MyHelpers::createSprite("no_such_file.png"), nullptr);
    EXPECT_FALSE(MyHelpers::replaceTexture("info_icon", nullptr));

    // The unusual 6x4 size tells this picture apart from the icon, so the content size proves that
    // the sprite took on the file's dimensions as well as its texture.
    render_test::writePng(path("photo.png"), 6, 4, [](int, int) { return kGreen; });
    ASSERT_TRUE(MyHelpers::replaceTexture("photo.png", sprite));
    EXPECT_EQ(sprite->getContentSize(), engine::Size(6, 4));
    Sprite* fromFile = MyHelpers::createSprite("photo.png");
    ASSERT_NE(fromFile, nullptr);
    EXPECT_NE(MyHelpers::addTextureCache("photo.png"), nullptr);
    EXPECT_EQ(MyHelpers::addTextureCache("missing.png"), nullptr);

    // Animations take frames and files alike; what does not resolve adds nothing.
    engine::Animation* animation = engine::Animation::create();
    EXPECT_TRUE(MyHelpers::addSpriteFrame(animation, "info_icon"));
    EXPECT_TRUE(MyHelpers::addSpriteFrame(animation, "photo.png"));
    EXPECT_FALSE(MyHelpers::addSpriteFrame(animation, "no_such_frame"));
    EXPECT_FALSE(MyHelpers::addSpriteFrame(animation, "no_such_file.png"));
    EXPECT_FALSE(MyHelpers::addSpriteFrame(nullptr, "info_icon"));
    // Two of the four names resolved. The failed ones left no empty entries, and the order of
    // adding is kept, so index 1 is the photo.
    ASSERT_EQ(animation->getFrames().size(), 2u);
    EXPECT_EQ(animation->getFrames()[1]->getOriginalSize(), engine::Size(6, 4));

    // No sheet for the digits: nothing is created, nothing breaks.
    engine::Node* parent = engine::Node::create();
    std::vector<Sprite*> sprites;
    MyHelpers::applyNumberAndInitCenter(parent, Vec2(0, 0), 4, sprites, 12, "nosheet%d");
    EXPECT_TRUE(sprites.empty());
    // The digits exist this time but the parent is null. There is nothing to check afterwards:
    // returning from the call is the expected result.
    MyHelpers::applyNumberAndInitCenter(nullptr, Vec2(0, 0), 4, sprites, 12, "text_l%d");
}

TEST_F(MyHelpersSpriteTest, ActionsWithoutATagAreFoundApartFromTaggedOnes) {
    // With the manual clock, time passes through the stepFrames call below and not through the
    // speed of the machine, so the delays end at a known frame.
    engine::Clock::setManual();
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = engine::Scene::create();
    director->runWithScene(scene);
    director->mainLoop();
    engine::Node* node = engine::Node::create();
    scene->addChild(node);
    EXPECT_FALSE(MyHelpers::isExistActionWithoutTag(node));
    engine::Action* tagged = node->runAction(engine::DelayTime::create(1));
    tagged->setTag(7);
    EXPECT_FALSE(MyHelpers::isExistActionWithoutTag(node));
    node->runAction(engine::DelayTime::create(0.5f));
    EXPECT_TRUE(MyHelpers::isExistActionWithoutTag(node));
    // 31 frames of 1/60 second make about 0.517 seconds: enough to end the untagged 0.5 second
    // delay, but not the tagged one of 1 second. The answer must turn false while an action is
    // still running on the node.
    director->stepFrames(31, 1.0 / 60);
    EXPECT_FALSE(MyHelpers::isExistActionWithoutTag(node));
    EXPECT_FALSE(MyHelpers::isExistActionWithoutTag(nullptr));
    // The clock mode is set through a static call and outlives this fixture, so it is put back for
    // the tests that follow.
    engine::Clock::setSystem();
}

TEST_F(MyHelpersSpriteTest, DownloadedPicturesAndSheetsAreCheckedBeforeUse) {
    render_test::writePng(path("good.png"), 4, 4, [](int, int) { return kRed; });
    // The name and the leading PNG signature are right but the image data is not, so a check of
    // the extension or the first bytes would accept it. The picture has to be decoded to be
    // refused.
    render_test::writeText(path("bad.png"), "\x89PNG\r\n\x1a\n truncated");
    render_test::writeText(path("text.png"), "not a picture");
    EXPECT_TRUE(MyHelpers::isValidTextureImageFile("good.png"));
    // A full path is accepted as well as a name resolved through the search paths.
    EXPECT_TRUE(MyHelpers::isValidTextureImageFile(path("good.png")));
    EXPECT_FALSE(MyHelpers::isValidTextureImageFile("bad.png"));
    EXPECT_FALSE(MyHelpers::isValidTextureImageFile("text.png"));
    EXPECT_FALSE(MyHelpers::isValidTextureImageFile("missing.png"));

    EXPECT_TRUE(MyHelpers::isValidTextureAtlas("p01_Common.plist"));
    // This sheet is the valid pattern for the refused ones. The next three change just the
    // texture: undecodable, absent, or named outside the sheet's own folder. Then comes a good
    // texture with no frames, then a plist cut off in the middle. "none.plist" is never written,
    // so it covers an absent sheet.
    render_test::writeText(path("ok.plist"), render_test::atlasPlist({{"a", "{{0,0},{2,2}}"}}, "good.png"));
    render_test::writeText(path("badtex.plist"), render_test::atlasPlist({{"a", "{{0,0},{2,2}}"}}, "bad.png"));
    render_test::writeText(path("notex.plist"), render_test::atlasPlist({{"a", "{{0,0},{2,2}}"}}, "gone.png"));
    render_test::writeText(path("escape.plist"), render_test::atlasPlist({{"a", "{{0,0},{2,2}}"}}, "../good.png"));
    render_test::writeText(path("noframes.plist"), render_test::atlasPlist({}, "good.png"));
    render_test::writeText(path("junk.plist"), "<plist><dict><key>frames");
    EXPECT_TRUE(MyHelpers::isValidTextureAtlas("ok.plist"));
    for (const char* bad :
         {"badtex.plist", "notex.plist", "escape.plist", "noframes.plist", "junk.plist", "none.plist"})
        EXPECT_FALSE(MyHelpers::isValidTextureAtlas(bad)) << bad;
}

TEST_F(MyHelpersSpriteTest, TiledBackgroundCoversTheParent) {
    writeScratchSheet();
    engine::Node* parent = engine::Node::create();
    // Neither side is a multiple of the 30x20 tile, so the counts must be rounded up: 100 / 30
    // gives 4 columns and 50 / 20 gives 3 rows. Rounding down would leave strips uncovered at the
    // right and top.
    parent->setContentSize(engine::Size(100, 50));
    MyHelpers::addTiledBackground(parent, "tile");
    ASSERT_EQ(parent->getChildrenCount(), 4u * 3u);  // ceil(100 / 30) x ceil(50 / 20)
    std::set<std::pair<int, int>> corners;
    for (engine::Node* tile : parent->getChildren()) {
        EXPECT_EQ(tile->getAnchorPoint(), Vec2(0, 0));
        corners.insert({int(tile->getPositionX()), int(tile->getPositionY())});
    }
    // The set drops equal positions, so 12 entries mean that no two tiles share a corner.
    EXPECT_EQ(corners.size(), 12u);
    // The last tile starts at (90, 40) and reaches (120, 60), past the parent's 100x50. Tiles are
    // neither shrunk nor clipped by position to fit.
    EXPECT_EQ(corners.count({90, 40}), 1u);

    expectMissing = true;
    engine::Node* other = engine::Node::create();
    other->setContentSize(engine::Size(100, 50));
    // Without a frame there is no tile size to divide by, so the parent must be left without
    // children.
    MyHelpers::addTiledBackground(other, "no_such_tile");
    EXPECT_EQ(other->getChildrenCount(), 0u);
    MyHelpers::addTiledBackground(nullptr, "tile");
}

TEST_F(MyHelpersSpriteTest, ButtonsAtAnyDepthAreResizedAndBadParticlesAreRefused) {
    engine::Node* root = engine::Node::create();
    engine::ControlButton* top = engine::ControlButton::create();
    engine::ControlButton* deep = engine::ControlButton::create();
    engine::Node* middle = engine::Node::create();
    top->setPreferredSize(engine::Size(100, 40));
    deep->setPreferredSize(engine::Size(10, 20));
    root->addChild(top);
    root->addChild(middle);
    middle->addChild(deep);
    // One button sits directly under the root and the other below a plain node, so the walk has to
    // go on through nodes that are not buttons.
    MyHelpers::adjustControlButtonAll(root, 1.5f);
    EXPECT_EQ(top->getPreferredSize(), engine::Size(150, 60));
    EXPECT_EQ(deep->getPreferredSize(), engine::Size(15, 30));
    // The factor applies to the current size, not to the original: 15x30 doubles to 30x60.
    // Adjusting the same tree twice therefore multiplies the factors.
    MyHelpers::adjustControlButtonAll(deep, 2);  // the node itself counts
    EXPECT_EQ(deep->getPreferredSize(), engine::Size(30, 60));

    platform_test::LogCapture log;
    EXPECT_EQ(MyHelpers::addParticle(root, "no_such_effect.plist", Vec2(1, 1), -1, true), nullptr);
    // The two children are the button and the plain node from above; a refused effect must not
    // leave an empty node behind.
    EXPECT_EQ(root->getChildrenCount(), 2u);
}

TEST(MyHelpersColorTest, ArgbIntegersToEngineColours) {
    // The integer holds alpha in its top byte, then red, green and blue, while the engine's
    // constructor takes alpha last. 0x80FF4020 therefore becomes red FF, green 40, blue 20, alpha
    // 80; the three-channel form drops the 80.
    EXPECT_EQ(MyHelpers::color2Color4B(0x80FF4020u), engine::Color4B(0xFF, 0x40, 0x20, 0x80));
    EXPECT_EQ(MyHelpers::color2Color3B(0x80FF4020u), engine::Color3B(0xFF, 0x40, 0x20));
    EXPECT_EQ(MyHelpers::color2Color4B(0x00000000u), engine::Color4B(0, 0, 0, 0));
    // Channels are divided by 255, so FF gives exactly 1 and 33, which is 51, gives 0.2.
    const engine::Color4F f = MyHelpers::color2Color4F(0xFF00FF33u);
    EXPECT_FLOAT_EQ(f.r, 0);
    EXPECT_FLOAT_EQ(f.g, 1);
    EXPECT_FLOAT_EQ(f.b, 0.2f);
    EXPECT_FLOAT_EQ(f.a, 1);
}

TEST(MyHelpersDeviceTest, RetinaFromTheFrameWidth) {
    auto* director = engine::Director::getInstance();
    // The Director is shared by the whole process, so it is reset before and after to keep sizes
    // from leaking between tests.
    director->reset();
    // 539 and 540 stand on either side of the limit: a frame width of 540 already counts as
    // retina.
    director->setFrameSize(539, 960);
    EXPECT_FALSE(MyHelpers::isRetina());
    director->setFrameSize(540, 960);
    EXPECT_TRUE(MyHelpers::isRetina());
    EXPECT_FALSE(MyHelpers::isTablet());
    EXPECT_FLOAT_EQ(MyHelpers::getScaledDensity(), 1.0f);

    director->setDesignResolutionSize(320, 480);
    // The time is scaled by distance over the short side of the design: 2 x 160 / 320 = 1.
    // Dividing by the long side, 480, would give about 0.67. The next case, 1 x 640 / 320 = 2,
    // shows that longer distances are not capped.
    EXPECT_NEAR(MyHelpers::calcAnimeSpeed(2.0f, Vec2(0, 0), Vec2(160, 0)), 1.0f, 1e-5);  // half the short side
    EXPECT_NEAR(MyHelpers::calcAnimeSpeed(1.0f, Vec2(0, 0), Vec2(0, 640)), 2.0f, 1e-5);
    director->reset();
}

TEST(MyHelpersGeometryTest, AnglesAreNormalisedAndMeasuredCounterClockwise) {
    // The result lies in [0, 360). The hard inputs are -1e-7, where adding 360 in float rounds to
    // 360 itself and must still come out as 0, and NaN, which is defined to give 0.
    const std::pair<float, float> degrees[] = {{0, 0},    {360, 0},         {-90, 270},  {720.5f, 0.5f},
                                               {-360, 0}, {359.9f, 359.9f}, {-1e-7f, 0}, {NAN, 0}};
    for (const auto& [in, out] : degrees) EXPECT_NEAR(MyHelpers::normalizeDegree(in), out, 1e-3) << in;
    // The tolerance above would let -1e-7 through unchanged as close enough to 0, so the range is
    // checked separately and exactly.
    for (const auto& [in, out] : degrees) {
        const float n = MyHelpers::normalizeDegree(in);
        EXPECT_TRUE(n >= 0 && n < 360) << in;
    }

    const Vec2 c(10, 10);
    EXPECT_NEAR(MyHelpers::getAngleWithCenter(c, Vec2(20, 10)), 0, 1e-4);
    EXPECT_NEAR(MyHelpers::getAngleWithCenter(c, Vec2(10, 20)), 90, 1e-4);
    EXPECT_NEAR(MyHelpers::getAngleWithCenter(c, Vec2(0, 10)), 180, 1e-4);
    EXPECT_NEAR(MyHelpers::getAngleWithCenter(c, Vec2(10, 0)), 270, 1e-4);
    // The offset from the centre is (10, -10), which is -45 degrees; it is reported as 315 because
    // angles are kept non-negative.
    EXPECT_NEAR(MyHelpers::getAngleWithCenter(c, Vec2(20, 0)), 315, 1e-4);
    EXPECT_FLOAT_EQ(MyHelpers::getDistanceWithPoint(Vec2(1, 1), Vec2(4, 5)), 5);

    // The offset (10, 0) turned by 90 degrees becomes (0, 10), and adding the centre gives (10,
    // 20). Positive angles turn the same way as getAngleWithCenter measures them.
    const Vec2 turned = MyHelpers::rotatePoint(Vec2(20, 10), c, 90);
    EXPECT_NEAR(turned.x, 10, 1e-4);
    EXPECT_NEAR(turned.y, 20, 1e-4);
    const Vec2 back = MyHelpers::rotatePoint(turned, c, -90);
    EXPECT_NEAR(back.x, 20, 1e-4);
    EXPECT_NEAR(back.y, 10, 1e-4);

    // Follows the line from the start point at the given angle to the vertical line at that x: y =
    // 0 + (10 - 0) x tan 45 = 10.
    const Vec2 cross = MyHelpers::getCrossPointWithLineAndX(Vec2(0, 0), 45, 10);
    EXPECT_NEAR(cross.x, 10, 1e-4);
    EXPECT_NEAR(cross.y, 10, 1e-4);
    // Here the step in x is -5 and tan 135 is -1, so y = 5 + 5 = 10. A target to the left of the
    // start works without special handling.
    const Vec2 crossBack = MyHelpers::getCrossPointWithLineAndX(Vec2(0, 5), 135, -5);  // going left and up
    EXPECT_NEAR(crossBack.y, 10, 1e-4);
    EXPECT_EQ(MyHelpers::getCrossPointWithLineAndX(Vec2(3, 4), 90, 10), Vec2(3, 4));  // vertical: no crossing

    // The angle becomes 180 minus itself, normalised: the horizontal direction flips and the
    // vertical one stays. So 200 gives -20, reported as 340, and 270, straight down, maps to
    // itself.
    const std::pair<float, float> reflections[] = {{30, 150}, {150, 30}, {0, 180}, {270, 270}, {200, 340}};
    for (const auto& [in, out] : reflections)
        EXPECT_NEAR(MyHelpers::getReflectionAngleWithLineAndX(in), out, 1e-4) << in;
}

TEST(MyHelpersCountryTest, TheListHasEveryCodeOnceJapanFirst) {
    const std::vector<std::string>& codes = MyHelpers::getLangCodeList();
    ASSERT_EQ(codes.size(), 249u);
    // Order is part of the contract: the first, sixth and last places are fixed here, so sorting
    // the list or adding a code at either end fails the test.
    EXPECT_EQ(codes.front(), "JPN");
    EXPECT_EQ(codes[5], "USA");
    EXPECT_EQ(codes.back(), "RUS");
    // A set drops repeats, so an equal count proves that each code occurs once.
    EXPECT_EQ(std::set<std::string>(codes.begin(), codes.end()).size(), 249u);
    for (const std::string& code : codes) {
        ASSERT_EQ(code.size(), 3u) << code;
        for (char ch : code) ASSERT_TRUE(ch >= 'A' && ch <= 'Z') << code;
    }
}

// Pictures: a sprite upright at its own size, and the running scene, read back from the PNGs.
class MyHelpersCaptureTest : public MyHelpersSpriteTest {
protected:
    void SetUp() override {
        MyHelpersSpriteTest::SetUp();
        engine::Clock::setManual();
        auto* director = engine::Director::getInstance();
        // Frame and design sizes are equal, so one design point is one pixel of the captured
        // picture and positions can be checked without scaling.
        director->setFrameSize(40, 30);
        director->setDesignResolutionSize(40, 30);
        renderer = engine::SdlRenderer::createOffscreen();
        ASSERT_NE(renderer, nullptr);
        // The Director gets a plain pointer; the fixture stays the owner and has to keep the
        // renderer alive while the Director uses it.
        director->setRenderer(renderer.get());
    }
    void TearDown() override {
        // The Director is reset before the renderer is destroyed, so it is not left working with a
        // dead one. The clock and the base fixture follow, in reverse order of set-up.
        engine::Director::getInstance()->reset();
        renderer.reset();
        engine::Clock::setSystem();
        MyHelpersSpriteTest::TearDown();
    }
    std::unique_ptr<engine::SdlRenderer> renderer;
};

TEST_F(MyHelpersCaptureTest, SpriteAndScreenAreWrittenAsPngs) {
    // Sheet: an 8x6 frame, left half red, right half blue.
    render_test::writePng(path("mark.png"), 8, 6, [](int x, int) { return x < 4 ? kRed : kBlue; });
    render_test::writeText(path("mark.plist"), render_test::atlasPlist({{"mark", "{{0,0},{8,6}}"}}, "mark.png"));
    ASSERT_TRUE(frames()->addSpriteFramesWithFile("mark.plist"));

    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create(kGreen));
    Sprite* mark = MyHelpers::createSprite("mark");
    ASSERT_NE(mark, nullptr);
    mark->setAnchorPoint(Vec2(0, 0));
    mark->setPosition(30, 20);  // top-right corner of the 40x30 screen
    mark->setScale(1.0f);
    scene->addChild(mark);
    engine::Director::getInstance()->runWithScene(scene);
    engine::Director::getInstance()->mainLoop();

    bool called = false, ok = false;
    std::string saved;
    // The callback has run by the time the call returns, which the check right after it relies on.
    // Its captured references to these locals are therefore still valid.
    MyHelpers::saveTextureFile(mark, "cover.png", [&](bool success, const std::string& fullPath) {
        called = true, ok = success, saved = fullPath;
    });
    ASSERT_TRUE(called);
    ASSERT_TRUE(ok);
    // A relative name is placed under the writable path, which the fixture points at the scratch
    // directory, and the callback receives the full path.
    EXPECT_EQ(saved, path("cover.png"));
    engine::Image cover;
    ASSERT_TRUE(cover.initWithImageFile(saved));
    // The picture has the sprite's own 8x6 size, not the 40x30 of the screen, and the sprite's
    // position at (30, 20) does not shift it: red is still on the left and blue on the right.
    ASSERT_EQ(cover.getWidth(), 8);
    ASSERT_EQ(cover.getHeight(), 6);
    EXPECT_EQ(cover.getPixel(1, 1), kRed);
    EXPECT_EQ(cover.getPixel(6, 4), kBlue);

    // Cleared so that the value left by the first save cannot stand in for this callback.
    called = false;
    MyHelpers::captureScreen("screen.png", [&](bool success, const std::string& fullPath) {
        called = true, ok = success, saved = fullPath;
    });
    ASSERT_TRUE(called && ok);
    engine::Image screen;
    ASSERT_TRUE(screen.initWithImageFile(path("screen.png")));
    ASSERT_EQ(screen.getWidth(), 40);
    ASSERT_EQ(screen.getHeight(), 30);
    EXPECT_TRUE(render_test::near(render_test::pixelUp(screen, 2, 2), kGreen))
        << render_test::describe(render_test::pixelUp(screen, 2, 2));
    // Here y counts up from the bottom, as in the design. The mark covers x from 30 to 37 and y
    // from 20 to 25, so (31, 21) is in its red half and (37, 24) in its blue one. In a picture
    // written upside down these points would show the green background.
    EXPECT_TRUE(render_test::near(render_test::pixelUp(screen, 31, 21), kRed))
        << render_test::describe(render_test::pixelUp(screen, 31, 21));
    EXPECT_TRUE(render_test::near(render_test::pixelUp(screen, 37, 24), kBlue))
        << render_test::describe(render_test::pixelUp(screen, 37, 24));
    // One pixel left of the mark is still background, which fixes its left edge at exactly x = 30.
    EXPECT_TRUE(render_test::near(render_test::pixelUp(screen, 29, 21), kGreen));

    // Nothing to draw: reported as a failure, with the path it would have used.
    called = false;
    // The callback runs on failure too, so callers that wait for it are released even when there
    // is no sprite.
    MyHelpers::saveTextureFile(nullptr, "none.png", [&](bool success, const std::string& fullPath) {
        called = true, ok = success, saved = fullPath;
    });
    EXPECT_TRUE(called);
    EXPECT_FALSE(ok);
    EXPECT_EQ(saved, path("none.png"));
    MyHelpers::saveTextureFile(mark, "no/such/dir/cover.png", [&](bool success, const std::string&) { ok = success; });
    EXPECT_FALSE(ok);
}

}  // namespace
