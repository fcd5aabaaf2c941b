// The baker's pieces on their own: recipe expansion, the packer's layout, sox argument screening.
#include "AtlasRecipeParser.h"
#include "FrameRenderer.h"
#include "ShelfPacker.h"
#include "SoundRecipe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace baker;

namespace {

// Feeds short recipe texts to the parsers and checks the structures that come out, then drives
// measuring, rendering and packing directly, without starting the baker program. Recipe and
// renderer tests get their AtlasRecipe from one helper, and its "t.recipe" is just a label that
// errors carry, not a file on disk. A failed parse there is reported but does not stop the test,
// so the caller still receives whatever the recipe holds. The packing and sound tests need no
// atlas recipe and build their own input.
AtlasRecipe parseOk(const std::string& text) {
    AtlasRecipe recipe;
    BakeError error;
    EXPECT_TRUE(AtlasRecipeParser::parse(text, "t.recipe", recipe, error)) << error.text();
    return recipe;
}

// Keeps recipe order and repeated names, so comparing the result checks the expansion order as
// well as the set of names.
std::vector<std::string> frameNames(const AtlasRecipe& recipe) {
    std::vector<std::string> names;
    for (const Frame& f : recipe.frames) names.push_back(f.name);
    return names;
}

TEST(BakerRecipe, LoopsExpandNamesAndTextsThroughStylesAndLists) {
    // Both ends of 0..2 count, giving n0, n1 and n2. With two loop variables, %d takes the first
    // one: the pair plus,"+" makes the name nplus and the text "+".
    const AtlasRecipe recipe = parseOk(
        "sheet s\n"
        "list signs = plus \"+\" dol \"$\"\n"
        "style gold = font \"DejaVu Sans Bold\" 20 fill gradient #fff #c80 outline #300 2\n"
        "frame n%d for d in 0..2: text \"{d}\" @gold\n"
        "frame n%d for w,c in @signs: text \"{c}\" @gold\n"
        "frame big_{w} for w,c in @signs: text \"[{c}{c}]\"\n");
    // Fatal on a mismatch, because the lines below index frames 2, 4 and 6 without further checks.
    ASSERT_EQ(frameNames(recipe), (std::vector<std::string>{"n0", "n1", "n2", "nplus", "ndol", "big_plus", "big_dol"}));
    // Only the text comes from the frame line here; font, size, fill and outline all arrive
    // through @gold.
    const Element& two = recipe.frames[2].elements.at(0);
    EXPECT_EQ(two.text, "2");
    EXPECT_EQ(two.font, "DejaVu Sans Bold");
    EXPECT_EQ(two.fontSize, 20);
    ASSERT_EQ(two.fill.kind, Paint::Kind::Gradient);
    EXPECT_EQ(two.fill.stops.size(), 2u);
    ASSERT_TRUE(two.outline);
    EXPECT_EQ(two.outline->width, 2);
    EXPECT_EQ(recipe.frames[4].elements.at(0).text, "$");
    // Each placeholder in a string is replaced, so "[{c}{c}]" with c as "$" becomes "[$$]".
    EXPECT_EQ(recipe.frames[6].elements.at(0).text, "[$$]");
}

TEST(BakerRecipe, BlockFramesKeepLayersInOrderWithTheirLines) {
    const AtlasRecipe recipe = parseOk(
        "sheet s\n"
        "frame panel size 40 20 {\n"
        "  rect 40 20 radius 6 fill #204020 stroke #e0b030 2\n"
        "  star 5 8 4 rotate 10 at 2 2 fill #ffd700\n"
        "  line 0,19 40,19 stroke black 1\n"
        "  polygon 0,0 4,0 2,3 fill white\n"
        "}\n");
    ASSERT_EQ(recipe.frames.size(), 1u);
    const Frame& panel = recipe.frames[0];
    ASSERT_TRUE(panel.size);
    EXPECT_EQ(panel.size->first, 40);
    ASSERT_EQ(panel.elements.size(), 4u);
    EXPECT_EQ(panel.elements[0].kind, Element::Kind::Rect);
    EXPECT_EQ(panel.elements[0].radius, 6);
    EXPECT_EQ(panel.elements[1].kind, Element::Kind::Star);
    EXPECT_EQ(panel.elements[1].line, 4);
    EXPECT_EQ(panel.elements[1].x, 2);
    // The recipe word "line" becomes a Segment; the member called line holds a position in the
    // recipe.
    EXPECT_EQ(panel.elements[2].kind, Element::Kind::Segment);
    EXPECT_EQ(panel.elements[3].points.size(), 3u);
}

TEST(BakerRecipe, ElementsThatDrawNothingOrMisuseAttributesAreRejected) {
    // Each text breaks a single rule, so a parser that drops one check fails on exactly that row.
    const char* const bad[] = {
        "sheet s\nframe a: rect 4 4\n",                          // no fill, stroke or outline
        "sheet s\nframe a: line 0,0 4,4 fill white\n",           // a line needs a stroke
        "sheet s\nframe a: rect 4 4 fill white font \"X\" 3\n",  // font is for text only
        "sheet s\nframe a%d: rect 4 4 fill white\n",             // %d without a loop
        "sheet s\nframe a size 0 4: rect 4 4 fill white\n",
        "frame a: rect 4 4 fill white\n",  // no sheet
    };
    for (const char* text : bad) {
        AtlasRecipe recipe;
        BakeError error;
        EXPECT_FALSE(AtlasRecipeParser::parse(text, "t.recipe", recipe, error)) << text;
        EXPECT_EQ(error.file, "t.recipe");
        EXPECT_FALSE(error.message.empty());
    }
}

// An outline widens the frame so the rim is never clipped; the frame keeps its size at any scale.
TEST(BakerRenderer, OutlineAndShadowGrowTheFrameAndScalesMultiplyIt) {
    const AtlasRecipe recipe = parseOk(
        "sheet s\n"
        "frame plain: text \"8\" font \"DejaVu Sans Bold\" 20\n"
        "frame rimmed: text \"8\" font \"DejaVu Sans Bold\" 20 outline black 3 shadow black 0 2\n");
    FrameRenderer renderer;
    // Stands in for the lookup of other frames by name; neither frame here places an image, so
    // there is nothing to find.
    auto none = [](const std::string&) -> const FrameGeometry* { return nullptr; };
    FrameGeometry plain, rimmed;
    BakeError error;
    ASSERT_TRUE(renderer.measure(recipe.frames[0], "t.recipe", none, plain, error)) << error.text();
    ASSERT_TRUE(renderer.measure(recipe.frames[1], "t.recipe", none, rimmed, error)) << error.text();
    // An outline of 3 adds 3 on both sides, so at least 6 in width. In height the shadow's
    // downward offset of 2 comes on top, making 8.
    EXPECT_GE(rimmed.width, plain.width + 6);
    EXPECT_GE(rimmed.height, plain.height + 8);
    SurfacePtr hd = renderer.render(recipe.frames[1], rimmed, 2, [](const std::string&) { return nullptr; });
    // Pixel size is the measured size times the scale, with no rounding of its own; HD frames can
    // therefore be exactly twice the SD ones.
    EXPECT_EQ(cairo_image_surface_get_width(hd.get()), 2 * rimmed.width);
    EXPECT_EQ(cairo_image_surface_get_height(hd.get()), 2 * rimmed.height);
}

TEST(BakerPacker, PlacesEveryItemInsideWithPaddingAndIgnoresInputOrder) {
    // The fixed seed yields the same sizes on every run, so a failure can be repeated.
    std::mt19937 random(7);
    std::vector<PackItem> items;
    // Widths run from 1 to 50 and heights from 1 to 30. The number in the name is the item's
    // index, which the comparison after shuffling depends on.
    for (int i = 0; i < 60; ++i)
        items.push_back({"f" + std::to_string(i), 1 + int(random() % 50), 1 + int(random() % 30)});
    const int pad = 2;
    const PackResult packed = ShelfPacker::pack(items, pad);
    for (size_t i = 0; i < items.size(); ++i) {
        // Places come back in the order of the input items, whatever order the packer puts them
        // down in.
        const PackPlace& p = packed.places[i];
        EXPECT_GE(p.x, pad);
        EXPECT_GE(p.y, pad);
        EXPECT_LE(p.x + items[i].width + pad, packed.width);
        EXPECT_LE(p.y + items[i].height + pad, packed.height);
        for (size_t j = i + 1; j < items.size(); ++j) {
            const PackPlace& q = packed.places[j];
            // A gap of the padding on one axis is enough. With x 2, width 10 and padding 2, a
            // neighbour to the right must start at 14 or later.
            const bool apart = p.x + items[i].width + pad <= q.x || q.x + items[j].width + pad <= p.x ||
                               p.y + items[i].height + pad <= q.y || q.y + items[j].height + pad <= p.y;
            EXPECT_TRUE(apart) << items[i].name << " and " << items[j].name << " are closer than the padding";
        }
    }
    std::vector<PackItem> shuffled = items;
    std::shuffle(shuffled.begin(), shuffled.end(), random);
    const PackResult again = ShelfPacker::pack(shuffled, pad);
    EXPECT_EQ(again.width, packed.width);
    EXPECT_EQ(again.height, packed.height);
    for (size_t i = 0; i < shuffled.size(); ++i) {
        // Turns a name such as "f17" back into index 17, to find where the same item went in the
        // first packing. Items of equal size must not trade places either.
        const size_t original = std::stoul(shuffled[i].name.substr(1));
        EXPECT_EQ(again.places[i].x, packed.places[original].x);
        EXPECT_EQ(again.places[i].y, packed.places[original].y);
    }
}

TEST(BakerSounds, OnlyShapingEffectsAndValuesReachSox) {
    // A minus sign alone or before a number passes, while "-n" in the list below is refused.
    for (const char* ok : {"synth", "0.12", "-3", "440-880", "%-12", "C#4", "Eb2", ":", "-", "fade", "pluck"})
        EXPECT_TRUE(SoundRecipe::isAllowedArgument(ok)) << ok;
    for (const char* bad :
         {"newfile", "restart", "noiseprof", "--plot", "-n", "|cat", "/tmp/x", "out.wav", "$(id)", ""})
        EXPECT_FALSE(SoundRecipe::isAllowedArgument(bad)) << bad;

    std::vector<SoundEntry> sounds;
    BakeError error;
    // The backslash joins the third line to the second, so the arguments of b run on from "C4" to
    // "fade".
    ASSERT_TRUE(SoundRecipe::parse("a: synth 0.1 sine 440\nb : synth 0.2 pl C4 \\\n  fade 0 0.2 0.1\n", "s.recipe",
                                   sounds, error))
        << error.text();
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[1].name, "b");
    EXPECT_EQ(sounds[1].args, (std::vector<std::string>{"synth", "0.2", "pl", "C4", "fade", "0", "0.2", "0.1"}));

    const struct {
        const char* text;
        int line;
    } bad[] = {
        {"../x: synth 0.1 sine 440\n", 1},             // the name becomes a file name
        {"a: synth 0.1 sine 440\na: synth 0.1\n", 2},  // twice
        {"a: sine 440\n", 1},                          // must synthesise
        {"a: synth 0.1 sine \"440\"\n", 1},            // quoting is not needed and not taken
    };
    for (const auto& c : bad) {
        EXPECT_FALSE(SoundRecipe::parse(c.text, "s.recipe", sounds, error)) << c.text;
        EXPECT_EQ(error.line, c.line) << c.text;
    }
}

}  // namespace
