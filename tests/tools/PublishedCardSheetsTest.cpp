// The baked card sheets (card1, card2, card3: the three built-in face designs) and the play sheet
// p03_Play, at both resolutions: the frames the table asks for by name, at the card size, and
// pictures that tell the cards apart.
#include "AtlasFile.h"
#include "rules/PokerHandFactory.h"
#include "table/TCard.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

using tools_test::AtlasFile;
using tools_test::AtlasTexture;

namespace {

const std::string kPublished = VP_PUBLISHED_DIR;
const char* const kCardSheets[] = {"card1", "card2", "card3"};
const char kSuitLetters[] = "shcd";  // the suit types 0..3 in order

// Every picture a card of the built-in designs asks for: each face up, then each built-in back.
std::vector<std::string> cardFrameNames() {
    std::vector<std::string> names;
    for (int type = 0; type < 4; ++type)
        for (int no = 1; no <= 13; ++no) names.push_back(TCard::getTypeName(true, no, type));
    names.push_back(TCard::getTypeName(true, 99, 4));
    for (int back = 0; back <= 2; ++back) names.push_back(TCard::getTypeName(false, 1, 0, CardDesigns{1, back}));
    return names;
}

// A saturated red such as the red suits' ink; antialiased black or grey edges and gold never pass.
bool isRed(uint32_t argb) {
    const int a = argb >> 24, r = (argb >> 16) & 0xff, g = (argb >> 8) & 0xff, b = argb & 0xff;
    return a > 200 && r >= 150 && g <= 90 && b <= 90;
}

struct Sheet {
    AtlasFile atlas;
    AtlasTexture texture;
    int scale = 1;

    std::vector<uint32_t> pixels(const std::string& frame) const {
        auto found = atlas.frames.find(frame);
        return found == atlas.frames.end() ? std::vector<uint32_t>{} : texture.pixels(found->second.frame);
    }
};

Sheet loadSheet(const std::string& resolution, const std::string& name) {
    Sheet sheet;
    std::string error;
    sheet.atlas = AtlasFile::load(kPublished + "/" + resolution + "/" + name + ".plist", error);
    EXPECT_EQ(error, "");
    sheet.texture = AtlasTexture::load(kPublished + "/" + resolution + "/" + name + ".png", error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(sheet.texture.width, sheet.atlas.width);
    EXPECT_EQ(sheet.texture.height, sheet.atlas.height);
    sheet.scale = resolution == "resources-hd" ? 2 : 1;
    return sheet;
}

class PublishedCardSheet : public ::testing::TestWithParam<std::tuple<const char*, const char*>> {
protected:
    void SetUp() override { sheet = loadSheet(std::get<0>(GetParam()), std::get<1>(GetParam())); }
    Sheet sheet;
};

// Exactly the 56 card frames, each 59 x 89 points (the card is shown 59 x 88.5).
TEST_P(PublishedCardSheet, HoldsEveryFaceAndBackAtTheCardSize) {
    std::set<std::string> names;
    for (const auto& entry : sheet.atlas.frames) names.insert(entry.first);
    const std::vector<std::string> expected = cardFrameNames();
    EXPECT_EQ(names, std::set<std::string>(expected.begin(), expected.end()));
    for (const std::string& name : expected) {
        const auto found = sheet.atlas.frames.find(name);
        ASSERT_NE(found, sheet.atlas.frames.end()) << name;
        EXPECT_EQ(found->second.frame.w, 59 * sheet.scale) << name;
        EXPECT_EQ(found->second.frame.h, 89 * sheet.scale) << name;
    }
}

TEST_P(PublishedCardSheet, EveryCardLooksDifferentAndOnlyRedSuitsUseRed) {
    std::set<std::vector<uint32_t>> seen;
    for (const std::string& name : cardFrameNames()) {
        const std::vector<uint32_t> pixels = sheet.pixels(name);
        ASSERT_FALSE(pixels.empty()) << name;
        EXPECT_TRUE(seen.insert(pixels).second) << name << " looks like another card";
        // Card stock is opaque up to the rounded corners.
        int opaque = 0;
        for (uint32_t p : pixels) opaque += (p >> 24) == 0xff;
        EXPECT_GT(opaque, int(pixels.size() * 95 / 100)) << name;
    }
    for (int type = 0; type < 4; ++type)
        for (int no = 1; no <= 13; ++no) {
            const std::string name = std::string("crd_") + kSuitLetters[type] + "_" + std::to_string(no);
            int red = 0;
            for (uint32_t p : sheet.pixels(name)) red += isRed(p);
            const bool redSuit = type == 1 || type == 3;  // hearts and diamonds
            if (redSuit) {
                EXPECT_GT(red, 40 * sheet.scale * sheet.scale) << name << " shows too little red";
            } else {
                EXPECT_EQ(red, 0) << name << " is a black suit but shows red";
            }
        }
}

INSTANTIATE_TEST_SUITE_P(AllDesigns, PublishedCardSheet,
                         ::testing::Combine(::testing::Values("resources", "resources-hd"),
                                            ::testing::ValuesIn(kCardSheets)));

// The designs differ in every face, while a back looks the same whichever face design is loaded.
TEST(PublishedCardDesigns, FacesDifferBetweenDesignsAndBacksAreShared) {
    const Sheet designs[] = {loadSheet("resources", "card1"), loadSheet("resources", "card2"),
                             loadSheet("resources", "card3")};
    for (const std::string& name : cardFrameNames()) {
        const bool back = name.rfind("card_back_", 0) == 0;
        for (int a = 0; a < 3; ++a)
            for (int b = a + 1; b < 3; ++b) {
                if (back)
                    EXPECT_EQ(designs[a].pixels(name), designs[b].pixels(name)) << name;
                else
                    EXPECT_NE(designs[a].pixels(name), designs[b].pixels(name))
                        << name << " card" << a + 1 << " card" << b + 1;
            }
    }
}

// Frames the table draws from p03_Play: the announcement picture of every hand of every variant
// (as the evaluators name it), its small "_s" form on the extra lines and their backs, the outcome
// texts, the hold and wild labels, the chip, and the win digits it writes right after loading it.
std::vector<std::string> playFrameNames() {
    std::set<std::string> names = {"label_hold",         "label_wild",       "effect_bg_push", "effect_bg_youlose",
                                   "effect_text_youwin", "effect_text_push", "particle_chip"};
    for (int gameId = 1; PokerHandFactory::isKnownGameId(gameId); ++gameId) {
        const std::unique_ptr<PokerHand> hands = PokerHandFactory::create(gameId);
        std::vector<int> ids = hands->getPokerHandList();
        ids.push_back(HAND_NONE);
        for (int id : ids) {
            HandTint tint;
            for (const std::string& name :
                 {hands->getPokerHandFileName(id), hands->getPokerHandBackFileName(id, tint)}) {
                names.insert(name);
                names.insert(name + "_s");
            }
        }
    }
    for (int d = 0; d <= 9; ++d) names.insert("effect_text" + std::to_string(d));
    for (const char* sign : {"sharp", "dol", "plus", "comma", "period", "slash", "colon", "down", "up", "yen"})
        names.insert(std::string("effect_text") + sign);
    return {names.begin(), names.end()};
}

class PublishedPlaySheet : public ::testing::TestWithParam<const char*> {};

TEST_P(PublishedPlaySheet, HoldsEveryAnnouncementLabelAndDigitTheTableDraws) {
    const Sheet play = loadSheet(GetParam(), "p03_Play");
    const Sheet common = loadSheet(GetParam(), "p01_Common");
    for (const std::string& name : playFrameNames()) {
        const std::vector<uint32_t> pixels = play.pixels(name);
        ASSERT_FALSE(pixels.empty()) << name;
        int inked = 0;
        for (uint32_t p : pixels) inked += (p >> 24) > 128;
        EXPECT_GT(inked, int(pixels.size() / 10)) << name << " is (nearly) empty";
    }
    // The win digits are the common sheet's pictures, so either sheet's copy shows the same.
    for (const std::string& name : playFrameNames()) {
        if (name.rfind("effect_text", 0) == 0 && name.rfind("effect_text_", 0) != 0) {
            EXPECT_EQ(play.pixels(name), common.pixels(name)) << name;
        }
    }
    // A small announcement is a different, smaller picture than the full one.
    for (const char* stem : {"royalflush", "jokerroyalflush", "four2s3s4s"}) {
        const auto& full = play.atlas.frames.at(std::string("effect_text_") + stem).frame;
        const auto& small = play.atlas.frames.at(std::string("effect_text_") + stem + "_s").frame;
        EXPECT_LT(small.h, full.h) << stem;
    }
}

INSTANTIATE_TEST_SUITE_P(BothResolutions, PublishedPlaySheet, ::testing::Values("resources", "resources-hd"));

}  // namespace
