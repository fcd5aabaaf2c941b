// LocalizedString: the strings-file parser, the choice of the language's file, lookups, and the
// label helpers that apply texts, fonts and line spacing to layouts.
#include "ui/LocalizedLabels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ControlButton.h"
#include "engine/CoreTestSupport.h"
#include "engine/Device.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "util/StringsFile.h"

namespace {

using Entries = std::map<std::string, std::string>;

// Checks the path of a text from strings file to label. The parser turns raw text into entries,
// broken line numbers and repeated keys; LocalizedStrings loads one such table for the device
// language and answers lookups from it; the label helpers then apply texts, fonts and spacing to
// node trees. The loaded table is shared state that outlives a language change, so tests set the
// language first and reset the table before the lookup that should load it.
TEST(StringsFileTest, ParsesEntriesAndSkipsWhatTheFormatSkips) {
    struct Case {
        const char* name;
        std::string text;
        Entries entries;
        std::vector<int> broken;
    };
    const std::vector<Case> cases = {
        {"plain entry", "\"チップ\" = \"Chips\";", {{"チップ", "Chips"}}, {}},
        {"line breaks in key and value", "\"a\\nb\" = \"c\\nd\";", {{"a\nb", "c\nd"}}, {}},
        {"tabs and extra blanks", "\t\"k\"   =  \t\"v\";\t", {{"k", "v"}}, {}},
        {"no blank before equals keeps the key whole", "\"key\"= \"v\";", {{"key", "v"}}, {}},
        {"no semicolon", "\"k\" = \"v\"", {{"k", "v"}}, {}},
        {"quotes inside the value", "\"k\" = \"say \"hi\"\";", {{"k", "say \"hi\""}}, {}},
        {"equals inside the value", "\"k\" = \"a = b\";", {{"k", "a = b"}}, {}},
        {"empty value", "\"k\" = \"\";", {{"k", ""}}, {}},
        {"percent formats kept", "\"%sチップ\" = \"%s chips\";", {{"%sチップ", "%s chips"}}, {}},
        {"CRLF line ends", "\"a\" = \"1\";\r\n\"b\" = \"2\";\r\n", {{"a", "1"}, {"b", "2"}}, {}},
        {"byte order mark", "\xEF\xBB\xBF\"k\" = \"v\";", {{"k", "v"}}, {}},
        {"first definition wins", "\"k\" = \"first\";\n\"k\" = \"second\";", {{"k", "first"}}, {}},
        {"comments and blank lines", "// c\n/* block\n * more\n */\n\n\"k\" = \"v\";", {{"k", "v"}}, {}},
        {"a link in a value loses the line",
         "\"site\" = \"http://example.invalid\";\n\"k\" = \"v\";",
         {{"k", "v"}},
         {1}},
        {"trailing comment loses the line", "\"k\" = \"v\"; // note", {}, {1}},
        {"line without equals", "\"k\" \"v\";\n\"ok\" = \"1\";", {{"ok", "1"}}, {1}},
        {"empty key", " = \"v\";\n\"\" = \"w\";", {}, {1, 2}},
        {"no final newline", "\"a\" = \"1\";\n\"b\" = \"2\";", {{"a", "1"}, {"b", "2"}}, {}},
        {"empty text", "", {}, {}},
        {"lone quote", "\"", {}, {1}},
    };
    for (const Case& c : cases) {
        const StringsFile::Result result = StringsFile::parse(c.text);
        EXPECT_EQ(result.entries, c.entries) << c.name;
        EXPECT_EQ(result.brokenLines, c.broken) << c.name;
    }
}

TEST(StringsFileTest, ReportsLaterDefinitionsOfAKey) {
    const StringsFile::Result result = StringsFile::parse("\"k\" = \"1\";\n\"k\" = \"2\";\n\"k\" = \"3\";");
    // The first definition is not a duplicate, and each later one is listed, so three definitions
    // report the key twice.
    EXPECT_EQ(result.duplicateKeys, (std::vector<std::string>{"k", "k"}));
}

// Strings files written into a directory of their own, put first on the search paths.
class LocalizedStringTest : public core_test::CoreFixture {
protected:
    // The order matters: the old search paths are saved before they are replaced, and the files
    // and log sink are in place before the reset, so the next lookup loads these files and its
    // messages are caught.
    void SetUp() override {
        core_test::CoreFixture::SetUp();
        files = engine::FileUtils::getInstance();
        savedPaths = files->getSearchPaths();
        // One folder per test: CTest runs the tests of this program in parallel processes.
        dir = std::string(VP_TEST_WORK_DIR) + "/strings-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name() + "/";
        files->createDirectory(dir);
        files->setSearchPaths({dir});
        write("Localized_ja", "\"はい\" = \"はい\";\n\"数\" = \"%s位/%s人中\";\n");
        // The key 大 is left out of the Japanese file on purpose for the cases below: a Japanese
        // lookup of it falls back to the key, an English one gives "Large".
        write("Localized_en", "\"はい\" = \"Yes\";\n\"数\" = \"%s of %s\";\n\"大\" = \"Large\";\n");
        // Keeps the messages of one tag, so the counts checked below are not upset by logging from
        // elsewhere. The lambda captures this and must be removed before the fixture is destroyed.
        engine::setLogSink([this](const std::string& tag, const std::string& line) {
            if (tag == "LocalizedString") logged.push_back(line);
        });
        LocalizedStrings::reset();
    }
    // Drops the table read from this test's folder and the sink that points at this fixture, then
    // restores the language and search paths, so that the next test in the process does not
    // inherit them.
    void TearDown() override {
        LocalizedStrings::reset();
        engine::setLogSink(nullptr);
        engine::Device::setLanguageCode("");
        files->setSearchPaths(savedPaths);
        core_test::CoreFixture::TearDown();
    }
    // The purge makes the engine look at the disk again after a file is rewritten. A failed ASSERT
    // here ends this helper, not the test that called it.
    void write(const std::string& name, const std::string& text) {
        ASSERT_TRUE(files->writeStringToFile(text, dir + name));
        files->purgeCachedEntries();
    }

    engine::FileUtils* files = nullptr;
    std::vector<std::string> savedPaths;
    std::string dir;
    std::vector<std::string> logged;
};

TEST_F(LocalizedStringTest, JapaneseDevicesReadTheJapaneseFileAndAllOthersTheEnglishOne) {
    struct Case {
        const char* language;
        const char* file;
        const char* yes;
    };
    const Case cases[] = {{"ja", "Localized_ja", "はい"},
                          {"en", "Localized_en", "Yes"},
                          {"fr", "Localized_en", "Yes"},
                          {"zh", "Localized_en", "Yes"}};
    for (const Case& c : cases) {
        engine::Device::setLanguageCode(c.language);
        // Without this reset the table loaded for "ja" would answer the later languages too.
        LocalizedStrings::reset();
        EXPECT_EQ(LocalizedStrings::fileNameForDevice(), c.file) << c.language;
        EXPECT_EQ(MyHelpers::isLocaleJa(), c.language == std::string("ja")) << c.language;
        EXPECT_EQ(MyHelpers::getLangJaEn(), c.language == std::string("ja") ? "ja" : "en") << c.language;
        EXPECT_EQ(LocalizedString("はい"), c.yes) << c.language;
        // The second argument is a note for translators and does not change the result.
        EXPECT_EQ(LocalizedString("はい", "a comment"), c.yes) << c.language;
    }
}

TEST_F(LocalizedStringTest, TheLanguageIsReadOnceWithTheTable) {
    engine::Device::setLanguageCode("en");
    EXPECT_EQ(LocalizedString("はい"), "Yes");
    engine::Device::setLanguageCode("ja");
    EXPECT_EQ(LocalizedString("はい"), "Yes");  // still the table loaded first
    // write() also purges the file cache, so an unchanged answer below must come from the table in
    // memory and not from a cached file.
    write("Localized_en", "\"はい\" = \"Changed\";\n");
    EXPECT_EQ(LocalizedString("はい"), "Yes");  // and the file is not read again
}

TEST_F(LocalizedStringTest, MissingKeysAndBrokenLinesGiveTheKeyItself) {
    engine::Device::setLanguageCode("en");
    write("Localized_en",
          "\"はい\" = \"Yes\";\n\"リンク\" = \"see http://example.invalid\";\nbroken line\n"
          "\"はい\" = \"Again\";\n");
    // This first lookup loads the file. The key is absent from it, while リンク below has a line that
    // was dropped for the // in its value; both come back as the key.
    EXPECT_EQ(LocalizedString("いいえ"), "いいえ");
    EXPECT_EQ(LocalizedString("リンク"), "リンク");
    EXPECT_EQ(LocalizedString("はい"), "Yes");
    // Two broken lines and one repeated key make three messages. The two failed lookups above add
    // none.
    ASSERT_EQ(logged.size(), 3u);
    EXPECT_NE(logged[0].find("Localized_en line 2"), std::string::npos) << logged[0];
    EXPECT_NE(logged[1].find("line 3"), std::string::npos) << logged[1];
    EXPECT_NE(logged[2].find("\"はい\""), std::string::npos) << logged[2];
}

TEST_F(LocalizedStringTest, AMissingFileIsLoggedAndLeavesTextsUntranslated) {
    engine::Device::setLanguageCode("en");
    // SetUp has already written this file, so it must be deleted and the cached entries dropped
    // before the first lookup.
    ASSERT_TRUE(files->removeFile(dir + "Localized_en"));
    files->purgeCachedEntries();
    EXPECT_EQ(LocalizedString("はい"), "はい");
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("Localized_en"), std::string::npos);
}

TEST_F(LocalizedStringTest, FormatStringP2LangSwapsTheValuesOutsideJapanese) {
    struct Case {
        const char* language;
        const char* format;
        const char* expected;
    };
    // With the values "3" and "120", English fills in "120" first and Japanese "3". A doubled
    // percent sign becomes one and takes no value, so "%d%% of %d" gives "120% of 3". Conversions
    // it does not handle, such as %x, and a percent sign at the end stay as text and use up no
    // value.
    const Case cases[] = {
        {"ja", "%s位/%s人中", "3位/120人中"}, {"en", "%s of %s", "120 of 3"},       {"en", "%d%% of %d", "120% of 3"},
        {"ja", "%@ and %@", "3 and 120"},     {"en", "%s %s %s %n", "120 3 %s %n"},  // no third value is ever read
        {"en", "%x %s 100%", "%x 120 100%"},
    };
    for (const Case& c : cases) {
        // The table is not reset between cases, yet the order of the values follows each new
        // language.
        engine::Device::setLanguageCode(c.language);
        EXPECT_EQ(MyHelpers::formatStringP2Lang(c.format, "3", "120"), c.expected) << c.language << " " << c.format;
    }
    engine::Device::setLanguageCode("en");
    // 9999999999 does not fit in 32 bits, so a narrower integer on the way would change the
    // digits. English again puts the second value first.
    EXPECT_EQ(MyHelpers::formatStringP2Lang("%d/%d", 1LL, 9999999999LL), "9999999999/1");
}

// A layout-like tree: root > [label "はい" 18pt, group > [label "大" 17pt, sprite-like node]].
struct Tree {
    engine::Node* root;
    engine::Label* top;
    engine::Label* nested;
    engine::Node* group;
};
Tree makeTree() {
    Tree t;
    t.root = engine::Node::create();
    t.top = engine::Label::createWithSystemFont("はい", "Arial", 18);
    t.group = engine::Node::create();
    t.nested = engine::Label::createWithSystemFont("大", "Arial", 17);
    t.root->addChild(t.top);
    t.root->addChild(t.group);
    t.group->addChild(t.nested);
    // A node that is not a label, so the walks over this tree must cope with one.
    t.group->addChild(engine::Node::create());
    return t;
}

TEST_F(LocalizedStringTest, LocalizeStringAndFontTranslatesEveryLabelAndPicksTheLanguagesFont) {
    struct Case {
        const char* language;
        const char* topText;
        const char* topFont;  // 18 pt
        const char* nestedText;
        const char* nestedFont;  // 17 pt
    };
    // The two sizes lie on either side of a font limit: in Japanese 18 pt gets the W6 face and 17
    // pt the W3 face, while English uses W3 for both. 大 stays as it is in Japanese because that
    // file has no entry for it.
    const Case cases[] = {
        {"ja", "はい", "HiraKakuProN-W6", "大", "HiraKakuProN-W3"},
        {"en", "Yes", "HiraKakuProN-W3", "Large", "HiraKakuProN-W3"},
    };
    for (const Case& c : cases) {
        engine::Device::setLanguageCode(c.language);
        LocalizedStrings::reset();
        Tree t = makeTree();
        MyHelpers::localizeStringAndFont(t.root);
        EXPECT_EQ(t.top->getString(), c.topText) << c.language;
        EXPECT_EQ(t.top->getSystemFontName(), c.topFont) << c.language;
        EXPECT_EQ(t.nested->getString(), c.nestedText) << c.language;
        EXPECT_EQ(t.nested->getSystemFontName(), c.nestedFont) << c.language;
    }
    MyHelpers::localizeStringAndFont(nullptr);  // nothing to do, no crash
}

TEST_F(LocalizedStringTest, ButtonTitlesStayTranslatedWhenTheButtonIsPressed) {
    engine::Device::setLanguageCode("en");
    LocalizedStrings::reset();
    engine::Node* root = engine::Node::create();
    engine::ControlButton* button = engine::ControlButton::create("はい", "Arial", 18);
    root->addChild(button);
    MyHelpers::localizeStringAndFont(root);
    EXPECT_EQ(button->getTitleLabel()->getString(), "Yes");
    // A button can hold a title for each state and show it when the state changes. Translating
    // just the visible label would let the old text return here.
    button->setHighlighted(true);
    EXPECT_EQ(button->getTitleLabel()->getString(), "Yes");
    button->setHighlighted(false);
    EXPECT_EQ(button->getTitleLabel()->getString(), "Yes");
}

TEST_F(LocalizedStringTest, SetFontAllGivesDirectChildrenTheFontAndDescendantsTheLanguagesFont) {
    engine::Device::setLanguageCode("ja");
    Tree t = makeTree();
    MyHelpers::setFontAll(t.root, "Arial-BoldMT");
    EXPECT_EQ(t.top->getSystemFontName(), "Arial-BoldMT");
    // This label sits one level deeper, so it does not get the given name but the font chosen by
    // language and size: Japanese at 17 pt.
    EXPECT_EQ(t.nested->getSystemFontName(), "HiraKakuProN-W3");
    EXPECT_EQ(t.top->getString(), "はい");
}

TEST_F(LocalizedStringTest, AdjustLabelPositionMovesListedFontsDownByTheirHeight) {
    Tree t = makeTree();
    t.top->setSystemFontName("Tall");
    t.top->setPosition(10, 100);
    t.nested->setPosition(5, 50);
    // Measured after the font is set, since the font decides the height. The check that follows
    // matters because with a height of 0 the expected shift would be 0, and a helper that moved
    // nothing would pass.
    const float height = t.top->getBoundingBox().size.height;
    ASSERT_GT(height, 0);

    MyHelpers::adjustLabelPosition(t.root);  // the game's list is empty: nothing moves
    EXPECT_EQ(t.top->getPosition(), engine::Vec2(10, 100));

    // The number is a share of the label's height: with 0.25, a label 24 high would go from y 100
    // to 94. "Other" matches no label, and the nested label keeps its place because Arial is not
    // listed.
    MyHelpers::adjustLabelPosition(t.root, {{"Other", 1.0f}, {"Tall", 0.25f}});
    EXPECT_FLOAT_EQ(t.top->getPositionY(), 100 - height * 0.25f);
    EXPECT_EQ(t.top->getPositionX(), 10);
    EXPECT_EQ(t.nested->getPosition(), engine::Vec2(5, 50));
}

TEST_F(LocalizedStringTest, ChangeLabelLineHeightSplitsLinesIntoSpacedCopies) {
    engine::Node* parent = engine::Node::create();
    engine::Label* label = engine::Label::createWithSystemFont("one\ntwo\nthree", "DejaVu Sans", 20);
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    label->setPosition(100, 200);
    label->setTag(10);
    label->setTextColor(engine::Color4B(255, 0, 0, 255));
    label->setHorizontalAlignment(engine::TextHAlignment::CENTER);
    label->setVisible(false);
    parent->addChild(label);
    // Must be read before the call, which changes this label's text, anchor and position. The
    // upper edge worked out from it is where the first line has to stay.
    const engine::Rect former = label->getBoundingBox();
    const float top = former.origin.y + former.size.height;

    MyHelpers::changeLabelLineHeight(label, 30);

    // The original label is reused for the first line, so three lines add two siblings.
    ASSERT_EQ(parent->getChildrenCount(), 3u);
    EXPECT_EQ(label->getString(), "one");
    // The anchor moves from the middle to the top edge and keeps its horizontal part, so y now
    // names the top of a line and the spacing does not depend on the line's height.
    EXPECT_EQ(label->getAnchorPoint(), engine::Vec2(0.5f, 1.0f));
    EXPECT_FLOAT_EQ(label->getPositionY(), top);
    const char* texts[] = {"one", "two", "three"};
    for (int i = 0; i < 3; ++i) {
        auto* line = dynamic_cast<engine::Label*>(parent->getChildren()[i]);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->getString(), texts[i]);
        // With a spacing of 30 the tops lie 0, 30 and 60 below the former top edge.
        EXPECT_FLOAT_EQ(line->getPositionY(), top - 30.0f * i) << i;
        EXPECT_EQ(line->getPositionX(), 100) << i;
        EXPECT_EQ(line->getTag(), 10);
        EXPECT_EQ(line->getSystemFontName(), "DejaVu Sans");
        EXPECT_EQ(line->getSystemFontSize(), 20);
        EXPECT_EQ(line->getTextColor(), engine::Color4B(255, 0, 0, 255));
        EXPECT_EQ(line->getHorizontalAlignment(), engine::TextHAlignment::CENTER);
        EXPECT_EQ(line->getAnchorPoint(), engine::Vec2(0.5f, 1.0f));
        // A copy that did not take over the hidden state would show text while its first line
        // stays hidden.
        EXPECT_FALSE(line->isVisible());
    }
}

TEST_F(LocalizedStringTest, ChangeLabelsLineHeightUsesFontSizeTimesFactorAndLeavesSingleLines) {
    engine::Node* parent = engine::Node::create();
    engine::Label* two = engine::Label::createWithSystemFont("a\nb", "DejaVu Sans", 20);
    engine::Label* one = engine::Label::createWithSystemFont("single", "DejaVu Sans", 20);
    one->setPosition(7, 8);
    parent->addChild(two);
    parent->addChild(one);
    engine::Label* orphan = engine::Label::createWithSystemFont("x\ny", "DejaVu Sans", 20);

    // The spacing is font size times factor, 20 x 1.5 = 30. The list may hold null, which is
    // skipped, and a label with a single line keeps its anchor and position.
    MyHelpers::changeLabelsLineHeight({two, one, nullptr, orphan}, 1.5f);

    // Two labels were there and one line is new. It is added after the existing children, hence
    // index 2 below, behind the single label.
    ASSERT_EQ(parent->getChildrenCount(), 3u);
    auto* second = dynamic_cast<engine::Label*>(parent->getChildren()[2]);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getString(), "b");
    EXPECT_FLOAT_EQ(two->getPositionY() - second->getPositionY(), 30.0f);
    EXPECT_EQ(one->getString(), "single");
    EXPECT_EQ(one->getPosition(), engine::Vec2(7, 8));
    EXPECT_EQ(one->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_EQ(orphan->getString(), "x\ny");  // nowhere to add the lines
}

TEST_F(LocalizedStringTest, CreateScaledLabelsLaysOutScaledCopiesOfTheModel) {
    engine::Label* model = engine::Label::createWithSystemFont("", "DejaVu Sans", 20);
    model->setTextColor(engine::Color4B(0, 255, 0, 255));
    model->setAnchorPoint(engine::Vec2(0.5f, 0.25f));
    // Fewer scales than texts are allowed. The model itself supplies font, colour and vertical
    // anchor, and its own text is not used.
    engine::Node* node = MyHelpers::createScaledLabels({"12", "34", "56"}, {1.0f, 0.5f}, model);
    ASSERT_NE(node, nullptr);
    ASSERT_EQ(node->getChildrenCount(), 3u);
    float x = 0;
    const float sizes[] = {20, 10, 20};  // the missing third scale counts as 1
    for (int i = 0; i < 3; ++i) {
        auto* label = dynamic_cast<engine::Label*>(node->getChildren()[i]);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getSystemFontSize(), sizes[i]);
        EXPECT_EQ(label->getSystemFontName(), "DejaVu Sans");
        EXPECT_EQ(label->getTextColor(), engine::Color4B(0, 255, 0, 255));
        // The horizontal anchor is forced to 0 so that x is a label's left edge; the vertical
        // part, 0.25, comes from the model.
        EXPECT_EQ(label->getAnchorPoint(), engine::Vec2(0.0f, 0.25f));
        EXPECT_FLOAT_EQ(label->getPositionX(), x) << i;
        EXPECT_GT(label->getContentSize().width, 0);
        // Each label starts where the one before it ends. The scale is already in the font size,
        // so the plain content widths add up without being multiplied again.
        x += label->getContentSize().width;
    }
    // The container is as wide as all its labels together, so a caller can place or centre the row
    // by its content size.
    EXPECT_FLOAT_EQ(node->getContentSize().width, x);
}

}  // namespace
