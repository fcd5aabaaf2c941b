// Labels: measured sizes, line breaks and wrapping, font choice by name and by the text's
// glyphs, and the rendered text texture.
#include "engine/RenderTestSupport.h"

#include "engine/FontRegistry.h"
#include "engine/Label.h"
#include "engine/Texture2D.h"

using namespace engine;

namespace {

class RenderLabelTest : public render_test::RenderTest {};

TEST_F(RenderLabelTest, MeasuredSizeGrowsWithTextAndFontSize) {
    Label* label = Label::createWithSystemFont("7", "HiraKakuProN-W3", 18);
    ASSERT_NE(label, nullptr);
    const Size one = label->getContentSize();
    EXPECT_GT(one.width, 0);
    EXPECT_GT(one.height, 0);
    label->setString("777");
    const Size three = label->getContentSize();
    EXPECT_GT(three.width, one.width * 2.5f);
    EXPECT_EQ(three.height, one.height);
    label->setSystemFontSize(36);
    EXPECT_GT(label->getContentSize().height, three.height * 1.8f);
    EXPECT_EQ(label->getString(), "777");
    label->setString("");
    EXPECT_EQ(label->getContentSize(), Size(0, 0));
    EXPECT_EQ(label->getTexture(), nullptr);
}

TEST_F(RenderLabelTest, LineBreaksAndWrappingMakeLines) {
    Label* single = Label::createWithSystemFont("alpha", "DejaVu Sans", 20);
    Label* label = Label::createWithSystemFont("alpha\nbeta\n\ngamma", "DejaVu Sans", 20);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getLines(), (std::vector<std::string>{"alpha", "beta", "", "gamma"}));
    const float lineHeight = label->getLineHeight();
    EXPECT_GT(lineHeight, 0);
    EXPECT_NEAR(label->getContentSize().height, single->getContentSize().height + 3 * lineHeight, 1.f);

    // Wrapping at the width: words move down whole, and no line is wider than the box.
    const std::string text = "the quick brown fox jumps over the lazy dog";
    Label* wrapped = Label::createWithSystemFont(text, "DejaVu Sans", 20, Size(120, 0));
    ASSERT_NE(wrapped, nullptr);
    EXPECT_GT(wrapped->getStringNumLines(), 2);
    EXPECT_EQ(wrapped->getContentSize().width, 120);
    std::string joined;
    for (const std::string& line : wrapped->getLines()) {
        EXPECT_LE(Label::createWithSystemFont(line, "DejaVu Sans", 20)->getContentSize().width, 120.f) << line;
        EXPECT_NE(line.front(), ' ');
        joined += (joined.empty() ? "" : " ") + line;
    }
    EXPECT_EQ(joined, text);
    // A word wider than the box is cut between characters; Japanese wraps without blanks.
    EXPECT_GT(Label::createWithSystemFont("WWWWWWWWWWWW", "DejaVu Sans", 20, Size(60, 0))->getStringNumLines(), 1);
    EXPECT_GT(Label::createWithSystemFont("プレイデータは正しくバックアップできませんでした", "HiraKakuProN-W3", 18,
                                          Size(100, 0))
                  ->getStringNumLines(),
              2);

    // Japanese punctuation, small kana and the long-vowel mark never begin a line, at any width;
    // nothing is lost or doubled on the way.
    const std::string japanese =
        "プレイデータを、正しく引き継ぐことができませんでした。もう一度、はじめからやり直してください。"
        "チップ（コイン）を獲得しました！ショップへ。";
    for (int width = 40; width <= 240; width += 3) {
        Label* lines = Label::createWithSystemFont(japanese, "HiraKakuProN-W3", 14, Size(float(width), 0));
        ASSERT_NE(lines, nullptr);
        std::string all;
        for (const std::string& line : lines->getLines()) {
            all += line;
            for (const char* mark : {"、", "。", "）", "！", "ー", "ッ", "ょ"})
                EXPECT_NE(line.rfind(mark, 0), 0u) << "width " << width << ": " << line;
        }
        EXPECT_EQ(all, japanese) << "width " << width;
    }

    // A fixed height is the box height whatever the text.
    wrapped->setDimensions(120, 300);
    EXPECT_EQ(wrapped->getContentSize(), Size(120, 300));

    // A set line height spaces the lines.
    label->setLineHeight(40);
    EXPECT_NEAR(label->getContentSize().height, single->getContentSize().height + 3 * 40, 1.f);
}

TEST_F(RenderLabelTest, FontNamesMapToInstalledFilesWithAGlyphFallback) {
    FontRegistry* fonts = FontRegistry::getInstance();
    ASSERT_TRUE(fonts->isAvailable());
    struct Case {
        const char* name;
        const char* text;
        const char* file;  // part of the chosen file's name
    };
    const Case cases[] = {
        {"HiraKakuProN-W3", "Balance 1,000", "DejaVuSans.ttf"},
        {"HiraKakuProN-W6", "Balance", "DejaVuSans-Bold.ttf"},
        {"DejaVu Sans Bold", "x", "DejaVuSans-Bold.ttf"},
        {"Helvetica", "x", "DejaVuSans.ttf"},
        {"", "x", "DejaVuSans.ttf"},
        {"HiraKakuProN-W3", "バックアップ", "ipag"},  // DejaVu has no kana
        {"HiraKakuProN-W6", "送信", "ipag"},
        {"IPAGothic", "abc", "ipag"},
    };
    for (const Case& c : cases) {
        const std::string file = fonts->fileFor(c.name, c.text);
        EXPECT_NE(file.find(c.file), std::string::npos) << c.name << " / " << c.text << " -> " << file;
    }
    // Japanese text measures as real glyphs, not as empty boxes of zero width.
    EXPECT_GT(Label::createWithSystemFont("送信", "HiraKakuProN-W3", 18)->getContentSize().width, 30.f);
}

TEST_F(RenderLabelTest, TextureHoldsTheGlyphsInTheTextColourAlignedInTheBox) {
    Label* label = Label::createWithSystemFont("I", "DejaVu Sans Bold", 30, Size(100, 0), TextHAlignment::RIGHT);
    ASSERT_NE(label, nullptr);
    label->setTextColor(Color4B(255, 200, 0, 255));
    Texture2D* texture = label->getTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 100);
    // Right-aligned: the ink is in the right half, in the text colour.
    int leftInk = 0, rightInk = 0;
    Color4B sample;
    for (int y = 0; y < texture->getPixelsHigh(); ++y)
        for (int x = 0; x < texture->getPixelsWide(); ++x) {
            const Color4B c = texture->getPixel(x, y);
            if (c.a < 250) continue;
            (x < 50 ? leftInk : rightInk) += 1;
            sample = c;
        }
    EXPECT_EQ(leftInk, 0);
    EXPECT_GT(rightInk, 20);
    EXPECT_EQ(sample, Color4B(255, 200, 0, 255));

    // Changing the colour renders again; an outline widens the text.
    const uint64_t before = texture->getUid();
    label->setTextColor(Color4B::WHITE);
    EXPECT_NE(label->getTexture()->getUid(), before);
    Label* plain = Label::createWithSystemFont("O", "DejaVu Sans", 20);
    Label* outlined = Label::createWithSystemFont("O", "DejaVu Sans", 20);
    outlined->enableOutline(Color4B::BLACK, 2);
    EXPECT_NEAR(outlined->getContentSize().width, plain->getContentSize().width + 4, 0.5f);
}

}  // namespace
