// The baked Published tree: the common sheet at both resolutions and every sound the game plays.
#include "AtlasFile.h"

#include "engine/FileUtils.h"
#include "engine/ParticleSystem.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using tools_test::AtlasFile;
using tools_test::PixelRect;

namespace {

// Checks the files in the published tree as they stand, without baking anything. The common sheet
// is loaded from its plist once per test and resolution, then compared with the names it must
// hold, with its own PNG and with the other resolution. Sounds are checked by their leading bytes,
// codec name and size. Particle effects are loaded through the engine itself, which shares its
// search paths and texture cache across the process, so that test resets them at the end.
const std::string kPublished = VP_PUBLISHED_DIR;

// Digit formats the number drawer is given, and the words it puts in place of "%d" for signs.
const char* const kDigitFormats[] = {"text_l%d", "effect_text%d", "common_text%d", "text_jackpot%d", "text_lp%d"};
// Ten words beside ten digits give twenty frames for each format, so five formats and the two
// shared frames make 102 names.
const char* const kSignWords[] = {"sharp", "dol", "plus", "comma", "period", "slash", "colon", "down", "up", "yen"};

std::vector<std::string> expectedCommonFrames() {
    std::vector<std::string> names = {"profile_bg_nickname", "info_icon"};
    for (std::string format : kDigitFormats) {
        // Cuts the format at its placeholder: "text_l%d" leaves "text_l", which then becomes
        // "text_l0" or "text_lsharp".
        const size_t at = format.find("%d");
        for (int d = 0; d <= 9; ++d) names.push_back(format.substr(0, at) + std::to_string(d));
        for (const char* word : kSignWords) names.push_back(format.substr(0, at) + word);
    }
    return names;
}

// Strict comparisons let frames share an edge: one at x 0 with width 10 and another at x 10 do not
// overlap.
bool overlaps(const PixelRect& a, const PixelRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Lets a unique_ptr own the surface, so it is also released when an ASSERT leaves the test early.
struct SurfaceRelease {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceRelease>;

// The parameter is the resolution folder. A load error is fatal in SetUp, so the test body does
// not run on a half-read atlas.
class PublishedCommonSheet : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        std::string error;
        atlas = AtlasFile::load(kPublished + "/" + GetParam() + "/p01_Common.plist", error);
        ASSERT_EQ(error, "");
    }
    AtlasFile atlas;
};

TEST_P(PublishedCommonSheet, HoldsEveryNumberSpriteAndSharedFrame) {
    EXPECT_EQ(atlas.format, 2);
    EXPECT_EQ(atlas.textureFileName, "p01_Common.png");
    EXPECT_EQ(atlas.realTextureFileName, "p01_Common.png");
    // Checks presence only; further frames in the sheet are allowed.
    for (const std::string& name : expectedCommonFrames()) EXPECT_TRUE(atlas.frames.count(name)) << name;
}

TEST_P(PublishedCommonSheet, FramesAreUntrimmedAndInsideTheTextureWithoutOverlap) {
    // An empty sheet would otherwise pass, as the loop would have nothing to check.
    ASSERT_FALSE(atlas.frames.empty());
    for (auto a = atlas.frames.begin(); a != atlas.frames.end(); ++a) {
        const PixelRect& r = a->second.frame;
        EXPECT_GT(r.w, 0) << a->first;
        EXPECT_GT(r.h, 0) << a->first;
        // Touching the right or bottom border is allowed, since x plus width is one past the last
        // pixel.
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= atlas.width && r.y + r.h <= atlas.height) << a->first;
        EXPECT_FALSE(a->second.rotated) << a->first;
        EXPECT_EQ(a->second.offset, "{0,0}") << a->first;
        // A rectangle starting at 0,0 with the frame's full size means that no transparent margin
        // was cut off. Together with the zero offset and equal source size, the frame can be drawn
        // without any correction.
        EXPECT_EQ(a->second.sourceColorRect, (PixelRect{0, 0, r.w, r.h})) << a->first;
        EXPECT_EQ(a->second.sourceWidth, r.w) << a->first;
        EXPECT_EQ(a->second.sourceHeight, r.h) << a->first;
        // Starting after a compares each pair once and never a frame with itself.
        for (auto b = std::next(a); b != atlas.frames.end(); ++b)
            EXPECT_FALSE(overlaps(r, b->second.frame)) << a->first << " overlaps " << b->first;
    }
}

// Every frame has visible pixels where the plist says it is, and the PNG has the declared size.
TEST_P(PublishedCommonSheet, TextureDecodesAtTheDeclaredSizeAndEveryFrameHasInk) {
    Surface png(cairo_image_surface_create_from_png((kPublished + "/" + GetParam() + "/p01_Common.png").c_str()));
    // Cairo reports a missing or broken PNG through the status of the returned surface, not
    // through a null pointer.
    ASSERT_EQ(cairo_surface_status(png.get()), CAIRO_STATUS_SUCCESS);
    // The pixel loop below takes its coordinates from the plist, so the picture must have the
    // declared size before any are read.
    ASSERT_EQ(cairo_image_surface_get_width(png.get()), atlas.width);
    ASSERT_EQ(cairo_image_surface_get_height(png.get()), atlas.height);
    // The loop reads 32-bit pixels with alpha in the top byte, which holds for this format.
    ASSERT_EQ(cairo_image_surface_get_format(png.get()), CAIRO_FORMAT_ARGB32);
    const unsigned char* data = cairo_image_surface_get_data(png.get());
    // Rows are stepped by the stride in bytes, which may be more than four times the width.
    const int stride = cairo_image_surface_get_stride(png.get());
    for (const auto& [name, f] : atlas.frames) {
        int opaque = 0;
        for (int y = f.frame.y; y < f.frame.y + f.frame.h; ++y)
            for (int x = f.frame.x; x < f.frame.x + f.frame.w; ++x)
                opaque += (reinterpret_cast<const uint32_t*>(data + y * stride)[x] >> 24) > 128;
        // More than a twentieth of the area must be over half opaque. A frame of 20 by 30 has 600
        // pixels and needs at least 31.
        EXPECT_GT(opaque, f.frame.w * f.frame.h / 20) << name << " is (nearly) empty";
    }
}

INSTANTIATE_TEST_SUITE_P(BothResolutions, PublishedCommonSheet, ::testing::Values("resources", "resources-hd"));

TEST(PublishedCommonSheetScales, HdFramesAreTwiceTheSdFrames) {
    std::string error;
    AtlasFile sd = AtlasFile::load(kPublished + "/resources/p01_Common.plist", error);
    ASSERT_EQ(error, "");
    AtlasFile hd = AtlasFile::load(kPublished + "/resources-hd/p01_Common.plist", error);
    ASSERT_EQ(error, "");
    EXPECT_EQ(hd.width, 2 * sd.width);
    EXPECT_EQ(hd.height, 2 * sd.height);
    // Equal counts, plus finding every SD name in the HD sheet, prove that both hold the same set
    // of names.
    ASSERT_EQ(hd.frames.size(), sd.frames.size());
    for (const auto& [name, f] : sd.frames) {
        // Must come before the operator[] below, which would add an empty frame for a missing
        // name.
        ASSERT_TRUE(hd.frames.count(name)) << name;
        const PixelRect& h = hd.frames[name].frame;
        // Position doubles along with size, so both sheets share one layout: an SD frame at 3,5
        // sized 10 by 8 must be at 6,10 sized 20 by 16.
        EXPECT_EQ(h, (PixelRect{2 * f.frame.x, 2 * f.frame.y, 2 * f.frame.w, 2 * f.frame.h})) << name;
    }
    // Digits of one format line up when set side by side: one height for the whole format.
    for (std::string format : kDigitFormats) {
        const std::string stem = format.substr(0, format.find("%d"));
        for (int d = 1; d <= 9; ++d)
            EXPECT_EQ(sd.frames[stem + std::to_string(d)].frame.h, sd.frames[stem + "0"].frame.h) << stem << d;
    }
}

// Every name the game's sound table resolves to "android/sound/<name>.ogg".
TEST(PublishedSounds, EverySoundTheGamePlaysIsAnOggFile) {
    const char* const names[] = {
        "bgm_common",        "bgm_02",         "bgm_03",          "bgm_04",        "bgm_play_1",
        "bgm_play_2",        "bgm_play_3",     "se_bpop_2",       "se_soli_hint",  "se_common",
        "se_start",          "se_clear",       "se_result_clear", "se_coin",       "se_hold",
        "se_beep",           "se_hand",        "se_lose",         "se_lottery",    "se_lottery_result",
        "se_soli_stockopen", "se_soli_cancel", "se_soli_put_l",   "se_soli_put_s", "se_soli_move",
        "se_soli_undo",
    };
    for (const char* name : names) {
        const std::string bytes = tools_test::readBytes(kPublished + "/android/sound/" + name + ".ogg");
        EXPECT_EQ(bytes.substr(0, 4), "OggS") << name;
        // Ogg can carry other codecs, so the container mark alone is not enough; Vorbis headers
        // contain this word.
        EXPECT_NE(bytes.find("vorbis"), std::string::npos) << name;
        EXPECT_GT(bytes.size(), 2000u) << name;
    }
}

}  // namespace

// The particle effects the game adds load from the published tree with their baked texture.
TEST(PublishedParticles, EveryEffectLoadsWithItsTexture) {
    for (const char* resolution : {"resources", "resources-hd"}) {
        // The effects are asked for by bare file name, so the search path alone decides which
        // resolution is loaded.
        engine::FileUtils::getInstance()->setSearchPaths({std::string(VP_PUBLISHED_DIR) + "/" + resolution});
        for (const char* effect : {"select_effect.plist", "chip_effect.plist"}) {
            engine::RefPtr<engine::ParticleSystem> particles(engine::ParticleSystem::create(effect));
            // Fatal, as the next line calls through the pointer.
            ASSERT_TRUE(particles) << resolution << "/" << effect;
            ASSERT_NE(particles->getTexture(), nullptr) << resolution << "/" << effect;
            EXPECT_GT(particles->getTexture()->getPixelsWide(), 0);
        }
    }
    // The engine objects outlive this test. Clearing paths, cached textures and the autorelease
    // pool keeps later tests in the same process from finding these files or textures.
    engine::FileUtils::getInstance()->setSearchPaths({});
    engine::TextureCache::getInstance()->removeAllTextures();
    engine::AutoreleasePool::getInstance()->clear();
}
