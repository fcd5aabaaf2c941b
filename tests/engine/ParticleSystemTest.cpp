// Particle systems: reading the particle plist (texture by file or embedded), emission over
// time, the end of the duration, auto-removal on the right frame, and files that are refused.
#include "engine/RenderTestSupport.h"

#include "engine/Base64.h"
#include "engine/Clock.h"
#include "engine/HeadlessRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/RandomHelper.h"
#include "engine/Scene.h"
#include "engine/Texture2D.h"

#include <zlib.h>

using namespace engine;

namespace {

// A particle plist; `extra` holds further <key>/<value> pairs.
std::string particlePlist(const std::string& extra) {
    // The fixed keys leave out duration, emission rate and texture, so each test picks those
    // through `extra`, and an empty `extra` gives a file that fails only for want of a texture.
    // With 10 particles and a lifespan of 0.25 s, the rate falls back to 10 / 0.25 = 40 a second.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
           "<key>maxParticles</key><integer>10</integer>"
           "<key>particleLifespan</key><real>0.25</real>"
           "<key>particleLifespanVariance</key><real>0</real>"
           "<key>speed</key><real>100</real><key>angle</key><real>90</real>"
           "<key>startParticleSize</key><real>8</real><key>finishParticleSize</key><real>2</real>"
           "<key>startColorRed</key><real>1</real><key>startColorGreen</key><real>1</real>"
           "<key>startColorBlue</key><real>1</real><key>startColorAlpha</key><real>1</real>"
           "<key>blendFuncSource</key><integer>770</integer><key>blendFuncDestination</key><integer>1</integer>" +
           extra + "</dict></plist>";
}

// Compresses in a single deflate() call: the output buffer is made large enough beforehand, so
// Z_FINISH can end the stream without a loop.
std::string gzipBytes(const std::string& in) {
    z_stream zs{};
    // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its own
    // wrapper.
    deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    // compressBound() reckons with the smaller zlib wrapper; the extra 32 bytes leave room for the
    // gzip one.
    std::string out(compressBound(uLong(in.size())) + 32, '\0');
    // zlib's input pointer is not const by default, but deflate() only reads through it, so the
    // caller's string stays unchanged.
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    zs.avail_in = uInt(in.size());
    zs.next_out = reinterpret_cast<Bytef*>(&out[0]);
    zs.avail_out = uInt(out.size());
    deflate(&zs, Z_FINISH);
    // Cuts off the unused zero bytes, which would otherwise trail the gzip stream and end up in
    // the embedded data.
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

// Runs a scene on a manual clock, so the tests can state their expectations in frames of 1/60 s.
class RenderParticleTest : public render_test::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        Clock::setManual();
        // The one picture that the plists refer to by name; its width of 4 is checked again after
        // the embedded copy is decoded.
        render_test::writePng(path("dot.png"), 4, 4, [](int, int) { return Color4B::WHITE; });
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        // One frame passes before a test adds its system, so the frame counts in the tests start
        // from a scene that has already run.
        Director::getInstance()->mainLoop();
    }
    // Undoes SetUp() in reverse: the director lets go of its state first, then the clock changes
    // back, then the base fixture cleans up.
    void TearDown() override {
        Director::getInstance()->reset();
        Clock::setSystem();
        RenderTest::TearDown();
    }
    Scene* scene = nullptr;
};

TEST_F(RenderParticleTest, EmitsAtTheRateThenAutoRemovesWhenTheLastParticleDies) {
    // 20 particles a second for 0.5 s, each living 0.25 s, stepped at 1/60 s.
    render_test::writeText(path("chip_effect.plist"),
                           particlePlist("<key>duration</key><real>0.5</real><key>emissionRate</key><real>20</real>"
                                         "<key>textureFileName</key><string>dot.png</string>"));
    // Holding a reference keeps the system alive after it removes itself from the scene, so its
    // count and parent can still be read at frame 45.
    RefPtr<ParticleSystemQuad> system(ParticleSystemQuad::create("chip_effect.plist"));
    ASSERT_TRUE(system);
    EXPECT_TRUE(system->isBlendAdditive());
    EXPECT_FLOAT_EQ(system->getDuration(), 0.5f);
    system->setAutoRemoveOnFinish(true);
    scene->addChild(system.get());

    Director::getInstance()->stepFrames(3);  // one particle every 0.05 s: the first after 3 frames
    EXPECT_EQ(system->getParticleCount(), 1);
    EXPECT_TRUE(system->isActive());

    // Emission stops on the frame where 0.5 s has passed (frame 30, ten particles in all); the
    // last one, born then, dies 0.25 s (15 frames) later.
    Director::getInstance()->stepFrames(26);  // frame 29
    // 3 + 26 = 29 frames are about 0.483 s, just short of the 0.5 s duration.
    EXPECT_TRUE(system->isActive());
    Director::getInstance()->stepFrames(1);  // frame 30
    EXPECT_FALSE(system->isActive());
    // Ending the emission must not clear living particles: with births every 3 frames and lives of
    // 15, those born at frames 18, 21, 24, 27 and 30 are still there.
    EXPECT_GT(system->getParticleCount(), 0);
    Director::getInstance()->stepFrames(14);  // frame 44
    EXPECT_EQ(system->getParticleCount(), 1);
    EXPECT_EQ(system->getParent(), scene);
    // The last death and the removal from the parent must fall on the same frame; a removal one
    // frame late would fail here.
    Director::getInstance()->stepFrames(1);  // frame 45
    EXPECT_EQ(system->getParticleCount(), 0);
    EXPECT_EQ(system->getParent(), nullptr);
}

// Follows one endless system through steady emission, the particle cap, a stop that lets the
// living die out, and a restart.
TEST_F(RenderParticleTest, StopResetAndDrawing) {
    render_test::writeText(path("p.plist"), particlePlist("<key>textureFileName</key><string>dot.png</string>"));
    ParticleSystem* system = ParticleSystem::create("p.plist");
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getDuration(), ParticleSystem::DURATION_INFINITY);
    EXPECT_FLOAT_EQ(system->getEmissionRate(), 40.f);  // maxParticles / lifespan when not given
    system->setPosition(32, 32);
    scene->addChild(system);
    HeadlessRenderer headless;
    // The headless renderer counts quads, so the number drawn in the latest frame can be compared
    // with the number alive.
    Director::getInstance()->setRenderer(&headless);
    // 30 frames are 0.5 s, twice a lifespan, so births and deaths have evened out by then.
    Director::getInstance()->stepFrames(30);
    EXPECT_TRUE(system->isActive());
    // 40 a second living 0.25 s: about ten alive, each drawn as one quad.
    EXPECT_GE(system->getParticleCount(), 9);
    EXPECT_LE(system->getParticleCount(), 10);
    EXPECT_EQ(headless.frameStats().texturedQuads, system->getParticleCount());
    // At 1000 a second one frame asks for about 16 births, more than the cap of 10, so a single
    // step is enough to reach it.
    system->setEmissionRate(1000);
    Director::getInstance()->stepFrames(1);
    EXPECT_EQ(system->getParticleCount(), 10);  // never more than maxParticles

    system->stopSystem();
    // A life is 15 frames, so 16 outlast even a particle born in the last step before the stop.
    Director::getInstance()->stepFrames(16);
    EXPECT_EQ(system->getParticleCount(), 0);
    EXPECT_EQ(system->getParent(), scene);  // no auto-remove asked
    system->resetSystem();
    EXPECT_TRUE(system->isActive());
    // Even at 40 a second, 3 frames would bring two births, so a restarted system must have
    // particles by now.
    Director::getInstance()->stepFrames(3);
    EXPECT_GT(system->getParticleCount(), 0);
}

TEST_F(RenderParticleTest, ParticlesDoNotDrawFromTheSharedRandomEngine) {
    render_test::writeText(path("p.plist"), particlePlist("<key>angleVariance</key><real>180</real>"
                                                          "<key>textureFileName</key><string>dot.png</string>"));
    RandomHelper::seed(7);
    // Notes the first number after seeding, then seeds again to rewind. If a particle drew from
    // the shared engine, the number read after 20 frames would be a later one in the sequence. The
    // angle variance gives each birth something random to choose.
    const auto expected = RandomHelper::getEngine()();
    RandomHelper::seed(7);
    scene->addChild(ParticleSystem::create("p.plist"));
    Director::getInstance()->stepFrames(20);
    EXPECT_EQ(RandomHelper::getEngine()(), expected);
}

TEST_F(RenderParticleTest, EmbeddedTextureDataIsDecoded) {
    const std::string png = FileUtils::getInstance()->getStringFromFile(path("dot.png"));
    // The same picture is embedded twice, once as plain PNG bytes and once gzipped; both forms
    // must load.
    for (const std::string& data : {png, gzipBytes(png)}) {
        // The named file does not exist, so the texture can only come from the embedded data.
        render_test::writeText(path("e.plist"), particlePlist("<key>textureFileName</key><string>not_there.png</string>"
                                                              "<key>textureImageData</key><string>" +
                                                              Base64::encode(data) + "</string>"));
        // Both rounds use the same texture name; without clearing the cache, the second could pass
        // on the texture left by the first.
        TextureCache::getInstance()->removeAllTextures();
        ParticleSystem* system = ParticleSystem::create("e.plist");
        ASSERT_NE(system, nullptr);
        ASSERT_NE(system->getTexture(), nullptr);
        EXPECT_EQ(system->getTexture()->getPixelsWide(), 4);
    }
}

TEST_F(RenderParticleTest, MalformedFilesGiveNullAndALogLine) {
    // Each entry pairs a label for the failure message with the file's text. The last one is valid
    // base64 and valid gzip, so it gets as far as the picture decoder before it is refused.
    const std::pair<const char*, std::string> cases[] = {
        {"not a plist", "hello"},
        {"no maxParticles", "<plist version=\"1.0\"><dict><key>duration</key><real>1</real></dict></plist>"},
        {"negative maxParticles",
         "<plist version=\"1.0\"><dict><key>maxParticles</key><integer>-5</integer></dict></plist>"},
        {"no texture", particlePlist("")},
        {"texture missing", particlePlist("<key>textureFileName</key><string>none.png</string>")},
        {"texture outside", particlePlist("<key>textureFileName</key><string>../dot.png</string>")},
        {"bad base64", particlePlist("<key>textureImageData</key><string>***</string>")},
        {"data not a picture",
         particlePlist("<key>textureImageData</key><string>" + Base64::encode(gzipBytes("nope")) + "</string>")},
    };
    for (const auto& c : cases) {
        render_test::writeText(path("bad.plist"), c.second);
        // A new capture for each case keeps one case's log line from satisfying the next.
        platform_test::LogCapture log;
        EXPECT_EQ(ParticleSystemQuad::create("bad.plist"), nullptr) << c.first;
        EXPECT_FALSE(log.lines.empty()) << c.first;
    }
    EXPECT_EQ(ParticleSystemQuad::create("missing.plist"), nullptr);
}

}  // namespace
