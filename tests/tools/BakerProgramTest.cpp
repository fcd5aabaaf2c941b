// The vp-baker program end to end: recipe errors, exact output geometry, repeatable bytes, sounds.
#include "AtlasFile.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

using tools_test::AtlasFile;
using tools_test::readBytes;
using tools_test::runProgram;
using tools_test::TempDir;

namespace {

// Runs the built baker as a separate process and judges it by exit status, error text and the
// files it leaves. Each test writes its recipes into a temporary directory or takes the common
// sheet's recipe, bakes into folders below a temporary directory, and reads the results back
// through AtlasFile or as raw bytes. Failing runs must exit with 1, name the recipe path and line,
// and leave no output folder behind.
const std::string kBaker = VP_BAKER_PROGRAM;

// Only names the two output folders and does not create them, so a test may take their existence
// as proof that the program wrote something.
tools_test::ProgramRun bakeAtlas(const TempDir& dir, const std::string& recipe) {
    return runProgram({kBaker, "atlas", recipe, dir.path() + "/sd", dir.path() + "/hd"}, dir);
}

// The line counts from 1, and the message is a fragment to be found within the error output, not
// the whole of it.
struct BadRecipe {
    const char* what;
    const char* text;
    int line;
    const char* message;
};

TEST(BakerProgram, BadAtlasRecipeFailsWithFileAndLineAndWritesNothing) {
    const BadRecipe cases[] = {
        {"unknown font", "sheet s\nframe a: text \"x\" font \"No Such Family Qq\" 12\n", 2, "not installed"},
        {"unknown element", "sheet s\n\n# comment\nframe a: blob 1 2\n", 4, "unknown element 'blob'"},
        {"bad colour", "sheet s\nframe a: rect 10 10 fill #12\n", 2, "expected a colour"},
        {"bad colour on a continued line", "sheet s\nframe a: rect 4 4 \\\n   fill nocolour\n", 2, "colour"},
        {"bad line in a block", "sheet s\nframe a size 8 8 {\n  rect 4 4 fill white\n  rect 4 fill white\n}\n", 4,
         "expected a height"},
        {"duplicate from a loop",
         "sheet s\nframe a%d for i in 0..2: rect 4 4 fill white\nframe a1: rect 4 4 fill white\n", 3, "defined twice"},
        {"image of a later frame", "sheet s\nframe a: image b\nframe b: rect 4 4 fill white\n", 2,
         "not a frame defined above"},
        {"path in the sheet name", "sheet ../up\nframe a: rect 4 4 fill white\n", 1, "expected 'sheet NAME'"},
        {"unclosed block", "sheet s\nframe a {\n  rect 4 4 fill white\n", 2, "not closed"},
        {"unterminated string", "sheet s\nframe a: text \"x\n", 2, "unterminated string"},
        {"uneven loop", "sheet s\nframe a%d for k,v in x 1 y: text \"{v}\"\n", 2, "evenly"},
    };
    for (const BadRecipe& c : cases) {
        // A fresh directory for each case keeps the output of one case from deciding the existence
        // checks of another.
        TempDir dir;
        const std::string recipe = dir.write("bad.recipe", c.text);
        const auto run = bakeAtlas(dir, recipe);
        EXPECT_EQ(run.status, 1) << c.what;
        EXPECT_NE(run.errors.find(recipe + ":" + std::to_string(c.line) + ": "), std::string::npos)
            << c.what << ": " << run.errors;
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << c.what << ": " << run.errors;
        // Holds even where good frames come before the error, as in the duplicate case.
        EXPECT_FALSE(std::filesystem::exists(dir.path() + "/sd")) << c.what;
        EXPECT_FALSE(std::filesystem::exists(dir.path() + "/hd")) << c.what;
    }
}

TEST(BakerProgram, FixedSizesComeOutExactAndDoubledAtHd) {
    TempDir dir;
    const std::string recipe = dir.write("tiny.recipe",
                                         "sheet tiny\n"
                                         "padding 1\n"
                                         "frame box size 10 6: rect 10 6 fill white\n"
                                         "frame copy: image box at 0 0\n"
                                         "frame dot%d for i in 1..3: circle 2 fill #ff0000\n");
    const auto run = bakeAtlas(dir, recipe);
    ASSERT_EQ(run.status, 0) << run.errors;
    std::string error;
    AtlasFile sd = AtlasFile::load(dir.path() + "/sd/tiny.plist", error);
    ASSERT_EQ(error, "");
    AtlasFile hd = AtlasFile::load(dir.path() + "/hd/tiny.plist", error);
    ASSERT_EQ(error, "");
    // One box, one copy and three dots from the loop. This check comes before the lookups below,
    // because operator[] would quietly add an entry for a missing name.
    ASSERT_EQ(sd.frames.size(), 5u);
    EXPECT_EQ(sd.frames["box"].frame.w, 10);
    EXPECT_EQ(sd.frames["box"].frame.h, 6);
    EXPECT_EQ(sd.frames["copy"].frame.w, 10);  // a composed frame takes its picture's size
    // A circle is given by its radius, so 2 makes a frame 4 wide, and 8 at HD.
    EXPECT_EQ(sd.frames["dot3"].frame.w, 4);
    EXPECT_EQ(hd.frames["box"].frame.w, 20);
    EXPECT_EQ(hd.frames["box"].frame.h, 12);
    EXPECT_EQ(hd.frames["dot3"].frame.h, 8);
    EXPECT_EQ(sd.frames["box"].frame.x, 1);  // the padding keeps frames off the edge
    EXPECT_EQ(sd.frames["box"].frame.y, 1);
    EXPECT_EQ(hd.width, 2 * sd.width);
    EXPECT_EQ(hd.textureFileName, "tiny.png");
}

TEST(BakerProgram, BakingTheCommonSheetTwiceGivesTheSameBytesAsThePublishedOne) {
    const std::string recipe = std::string(VP_ATLAS_RECIPES_DIR) + "/p01_Common.recipe";
    // Separate directories, so the second bake cannot pick up or overwrite files of the first.
    TempDir first, second;
    ASSERT_EQ(bakeAtlas(first, recipe).status, 0);
    ASSERT_EQ(bakeAtlas(second, recipe).status, 0);
    const std::pair<const char*, const char*> outputs[] = {{"sd", "resources"}, {"hd", "resources-hd"}};
    for (const auto& [mine, published] : outputs) {
        for (const char* file : {"/p01_Common.png", "/p01_Common.plist"}) {
            const std::string a = readBytes(first.path() + "/" + mine + file);
            // Without this, empty contents on both sides would compare as equal and pass.
            ASSERT_FALSE(a.empty()) << mine << file;
            // Comparing inside EXPECT_TRUE keeps a failure from printing whole binary files. The
            // published files must be baked again whenever a change to the recipe or the drawing
            // alters the bytes.
            EXPECT_TRUE(a == readBytes(second.path() + "/" + mine + file)) << mine << file << " differs between runs";
            EXPECT_TRUE(a == readBytes(std::string(VP_PUBLISHED_DIR) + "/" + published + file))
                << published << file << " differs from a fresh bake";
        }
    }
}

TEST(BakerProgram, SoundsAreSynthesisedAndBadSoundRecipesFailWithFileAndLine) {
    TempDir dir;
    // The second entry has two synth parts joined by a colon, so the colon argument is also tried
    // with the real sox.
    const std::string good = dir.write(
        "good.recipe", "# two\nbeep: synth 0.05 sine 880\nblip: synth 0.05 square 440 : synth 0.05 sine 660\n");
    auto run = runProgram({kBaker, "sounds", good, dir.path() + "/out", "--sox", VP_SOX_PROGRAM}, dir);
    ASSERT_EQ(run.status, 0) << run.errors;
    // An Ogg stream starts with these four bytes.
    for (const char* name : {"beep", "blip"})
        EXPECT_EQ(readBytes(dir.path() + "/out/" + name + ".ogg").substr(0, 4), "OggS") << name;

    // A word sox would take as a file or a new output must never reach it.
    const std::string bad = dir.write("bad.recipe", "ok: synth 0.05 sine 880\n\nworse: synth 0.1 sine 440 newfile\n");
    run = runProgram({kBaker, "sounds", bad, dir.path() + "/bad", "--sox", VP_SOX_PROGRAM}, dir);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find(bad + ":3: "), std::string::npos) << run.errors;
    // The folder must be missing although the first entry is valid: the whole recipe is checked
    // before any sound is written.
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/bad"));
}

}  // namespace
