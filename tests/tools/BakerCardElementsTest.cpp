// The recipe features playing cards are drawn with: crossed loops, suit symbols and pip layouts,
// turned and twinned elements, aligned text, repeats and clipping.
#include "AtlasRecipeParser.h"
#include "FrameRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using namespace baker;

namespace {

AtlasRecipe parseOk(const std::string& text) {
    AtlasRecipe recipe;
    BakeError error;
    EXPECT_TRUE(AtlasRecipeParser::parse(text, "t.recipe", recipe, error)) << error.text();
    return recipe;
}

// Alpha of every pixel of one frame drawn alone at the given scale (row-major).
struct Picture {
    int width = 0, height = 0;
    std::vector<int> alpha;

    int at(int x, int y) const { return alpha[y * width + x]; }
    int ink() const {
        int n = 0;
        for (int a : alpha) n += a > 128;
        return n;
    }
    // Mean x and y of the inked pixels.
    std::pair<double, double> centre() const {
        double sx = 0, sy = 0;
        int n = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (at(x, y) > 128) sx += x + 0.5, sy += y + 0.5, ++n;
        return {sx / n, sy / n};
    }
    // Pixels that differ from the picture turned 180 degrees by more than antialiasing noise.
    int asymmetry() const {
        int n = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) n += std::abs(at(x, y) - at(width - 1 - x, height - 1 - y)) > 64;
        return n;
    }
};

Picture draw(const Frame& frame, int scale = 1) {
    FrameRenderer renderer;
    FrameGeometry geometry;
    BakeError error;
    auto none = [](const std::string&) -> const FrameGeometry* { return nullptr; };
    EXPECT_TRUE(renderer.measure(frame, "t.recipe", none, geometry, error)) << error.text();
    SurfacePtr surface = renderer.render(frame, geometry, scale, [](const std::string&) { return nullptr; });
    Picture picture;
    picture.width = cairo_image_surface_get_width(surface.get());
    picture.height = cairo_image_surface_get_height(surface.get());
    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            picture.alpha.push_back(reinterpret_cast<const uint32_t*>(data + y * stride)[x] >> 24);
    return picture;
}

Picture drawOne(const std::string& recipeText, int scale = 1) {
    const AtlasRecipe recipe = parseOk(recipeText);
    if (recipe.frames.empty()) return {};
    return draw(recipe.frames[0], scale);
}

TEST(BakerCardRecipe, SecondLoopCrossesTheFirstOuterFirst) {
    const AtlasRecipe recipe = parseOk(
        "sheet s\n"
        "frame crd_{s}_{n} size 10 10 for s,ink in h #c00 s #000 for n in 1..3: text \"{n}\" fill {ink}\n"
        "frame x%d_{b} for a in 7 8 for b in p q: rect 2 2 fill white\n");
    std::vector<std::string> names;
    for (const Frame& f : recipe.frames) names.push_back(f.name);
    EXPECT_EQ(names, (std::vector<std::string>{"crd_h_1", "crd_h_2", "crd_h_3", "crd_s_1", "crd_s_2", "crd_s_3", "x7_p",
                                               "x7_q", "x8_p", "x8_q"}));
    ASSERT_EQ(recipe.frames.size(), 10u);
    EXPECT_EQ(recipe.frames[4].elements[0].text, "2");
    EXPECT_EQ(recipe.frames[4].elements[0].fill.stops[0].r, 0);
    EXPECT_EQ(recipe.frames[0].elements[0].fill.stops[0].r, 0.8);
}

TEST(BakerCardRecipe, CardFeaturesRejectMisuseWithTheLine) {
    const struct {
        const char* text;
        int line;
    } bad[] = {
        {"sheet s\nframe a: suit x 10 fill white\n", 2},          // no such suit
        {"sheet s\nframe a: pips 11 s 20 30 5 fill white\n", 2},  // ranks 1..10
        {"sheet s\nframe a: pips 3 s 20 30 25 fill white\n", 2},  // pip wider than the box
        {"sheet s\nframe a: rect 2 2 fill white twin\n", 2},      // twin needs a size
        {"sheet s\nframe a: rect 2 2 fill white repeat 2 1 0 repeat 2 0 1 repeat 2 1 1\n", 2},
        {"sheet s\nframe a: rect 2 2 fill white align center\n", 2},                 // align is for text
        {"sheet s\n\nframe a%d for i in 1 2 for i in 3: rect 2 2 fill white\n", 3},  // one name, two loops
        {"sheet s\nframe a: rect 2 2 fill white clip 0 0 0 4 1\n", 2},
    };
    for (const auto& c : bad) {
        AtlasRecipe recipe;
        BakeError error;
        EXPECT_FALSE(AtlasRecipeParser::parse(c.text, "t.recipe", recipe, error)) << c.text;
        EXPECT_EQ(error.line, c.line) << c.text << error.text();
    }
}

// Each rank shows that many symbols: with pips that never touch, the inked area is rank times
// that of one symbol. Ranks with no pip on the middle row (2, 4, 10) read the same upside down,
// since the lower pips stand on their heads; the 7's extra pip sits in the upper half only.
TEST(BakerCardPips, EachRankPaintsThatManySymbolsInTheStandardSymmetry) {
    for (const char* suit : {"s", "h", "c", "d"}) {
        const std::string one = std::string("sheet s\nframe a size 20 20: suit ") + suit + " 12 at 4 4 fill black\n";
        const int single = drawOne(one, 2).ink();
        ASSERT_GT(single, 100) << suit;
        for (int rank = 1; rank <= 10; ++rank) {
            const Picture p = drawOne("sheet s\nframe a size 70 150: pips " + std::to_string(rank) + " " + suit +
                                          " 50 130 12 at 10 10 fill black\n",
                                      2);
            EXPECT_NEAR(double(p.ink()) / single, rank, 0.05 * rank) << suit << rank;
            if (rank == 2 || rank == 4 || rank == 10) {
                EXPECT_LT(p.asymmetry(), p.width * p.height / 500) << suit << rank;
            }
            if (rank == 7) {
                EXPECT_GT(p.asymmetry(), single / 2) << suit;
            }
        }
    }
}

TEST(BakerCardPips, SuitSymbolsDifferAndPointUpright) {
    std::vector<std::vector<int>> shapes;
    for (const char* suit : {"s", "h", "c", "d"}) {
        const Picture p =
            drawOne(std::string("sheet s\nframe a size 24 24: suit ") + suit + " 20 at 2 2 fill black\n", 2);
        for (const auto& other : shapes) EXPECT_NE(p.alpha, other) << suit;
        shapes.push_back(p.alpha);
    }
    // A heart is heavy at the top and a spade at the bottom (lobes against a point)...
    const Picture heart = drawOne("sheet s\nframe a size 24 24: suit h 20 at 2 2 fill black\n", 2);
    const Picture spade = drawOne("sheet s\nframe a size 24 24: suit s 20 at 2 2 fill black\n", 2);
    EXPECT_LT(heart.centre().second, 24.0);
    EXPECT_GT(spade.centre().second, 24.0);
    // ...and turning it half round about its own centre stands it on its head.
    const Picture turned = drawOne("sheet s\nframe a size 24 24: suit h 20 at 2 2 rotate 180 fill black\n", 2);
    EXPECT_NEAR(turned.centre().second, 48 - heart.centre().second, 0.5);
    EXPECT_EQ(turned.ink(), heart.ink());
}

// The lower corner of a card is the upper one turned about the card's centre.
TEST(BakerCardTwin, TwinnedIndexIsPointSymmetricAndAlignedTextCentresOnItsPoint) {
    const Picture corner = drawOne(
        "sheet s\nframe a size 59 89 {\n"
        "  text \"10\" font \"DejaVu Sans Bold\" 12 align center at 8 2 fill black twin\n"
        "  suit d 8 at 4 17 fill black twin\n}\n",
        2);
    EXPECT_LT(corner.asymmetry(), 4);
    const Picture plain = drawOne(
        "sheet s\nframe a size 59 89: text \"10\" font \"DejaVu Sans Bold\" 12 align center at 8 2 fill black\n", 2);
    EXPECT_GT(plain.asymmetry(), 100);
    EXPECT_EQ(corner.ink(),
              2 * plain.ink() + 2 * drawOne("sheet s\nframe a size 59 89: suit d 8 at 4 17 fill black\n", 2).ink());

    const double width = 2 * (drawOne("sheet s\nframe a: text \"HOLD\" font \"DejaVu Sans Bold\" 12\n").width / 2.0);
    for (const char* align : {"left", "center", "right"}) {
        const Picture p = drawOne(std::string("sheet s\nframe a size 100 30: text \"HOLD\" font \"DejaVu Sans Bold\" "
                                              "12 align ") +
                                  align + " at 50 5 fill black\n");
        const double x = p.centre().first;
        const double expected = std::string(align) == "left"    ? 50 + width / 2
                                : std::string(align) == "right" ? 50 - width / 2
                                                                : 50;
        EXPECT_NEAR(x, expected, 2) << align;
    }
}

TEST(BakerCardPattern, RepeatsCopyAcrossAndClipKeepsPaintInside) {
    // A 3 x 2 grid of 2-point squares 4 points apart: six squares, and the fitted frame spans them.
    const Picture grid = drawOne("sheet s\nframe a: rect 2 2 fill black repeat 3 4 0 repeat 2 0 4\n");
    EXPECT_EQ(grid.width, 10);
    EXPECT_EQ(grid.height, 6);
    EXPECT_EQ(grid.ink(), 6 * 4);

    // Lines laid over the whole frame paint only inside the clip rectangle.
    const Picture clipped =
        drawOne("sheet s\nframe a size 40 40: line -40,0 0,40 stroke black 1 repeat 40 2 0 clip 10 10 20 20 0\n");
    int outside = 0, inside = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            const bool in = x >= 10 && x < 30 && y >= 10 && y < 30;
            (in ? inside : outside) += clipped.at(x, y) > 0;
        }
    EXPECT_EQ(outside, 0);
    EXPECT_GT(inside, 100);
}

}  // namespace
