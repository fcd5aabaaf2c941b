// EditBox: the host-driven keyboard, the maximum length, input modes and the delegate's order.
#include "engine/EditBox.h"

#include "UiTestSupport.h"
#include "engine/Label.h"

#include <gmock/gmock.h>

using namespace engine;
using ::testing::ElementsAre;

namespace {

// Plays the part of the host: opens a box's keyboard, feeds it text and deletions, and compares
// the stored text with the calls its delegate receives. The recorder keeps each call as a word,
// with the text where there is one, so one list shows both order and content. Typed text is taken
// only while the keyboard is open, whereas setText works at any time; the maximum length binds
// both.
class Recorder : public EditBoxDelegate {
public:
    void editBoxEditingDidBegin(EditBox*) override { calls.push_back("begin"); }
    void editBoxTextChanged(EditBox*, const std::string& text) override { calls.push_back("changed " + text); }
    void editBoxEditingDidEnd(EditBox* box) override { calls.push_back("end " + box->getText()); }
    void editBoxReturn(EditBox*) override { calls.push_back("return"); }
    std::vector<std::string> calls;
};

class UiEditBox : public ui_test::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        box = EditBox::create(Size(200, 40), nullptr);
        box->setPosition(Vec2(160, 240));
        box->setDelegate(&recorder);
        scene->addChild(box);
    }
    EditBox* box = nullptr;
    Recorder recorder;
};

}  // namespace

TEST_F(UiEditBox, DelegateHearsBeginChangesEndThenReturn) {
    box->insertText("ignored");  // keyboard closed
    tap(160, 240);               // a tap opens it
    EXPECT_TRUE(box->isEditing());
    box->insertText("ab");
    box->deleteBackward();
    // "c" goes in and is reported, the line break then gives "end ac" and "return", and "d" finds
    // the keyboard closed.
    box->insertText("c\nd");  // the return ends the editing; nothing after it is typed
    EXPECT_FALSE(box->isEditing());
    box->openKeyboard();
    // Ends the editing without "return". The text "ac" has survived from the first session.
    box->closeKeyboard();  // closing without a return
    EXPECT_THAT(recorder.calls,
                ElementsAre("begin", "changed ab", "changed a", "changed ac", "end ac", "return", "begin", "end ac"));
}

TEST_F(UiEditBox, MaximumLengthCountsCharactersNotBytes) {
    box->setMaxLength(3);
    box->openKeyboard();
    // Each of these characters takes three bytes in UTF-8, so this is six bytes but only two of
    // the three allowed characters.
    box->insertText("あい");
    // There is room for one more: the input is cut to fit, not refused as a whole.
    box->insertText("うえお");
    EXPECT_EQ(box->getText(), "あいう");
    box->insertText("x");  // full: no change, no call
    EXPECT_THAT(recorder.calls, ElementsAre("begin", "changed あい", "changed あいう"));
    // Takes away one whole character, never a single byte of it.
    box->deleteBackward();
    EXPECT_EQ(box->getText(), "あい");
    box->setText("abcdef");
    EXPECT_EQ(box->getText(), "abc");
    // A lower limit also trims the text already in the box.
    box->setMaxLength(2);
    EXPECT_EQ(box->getText(), "ab");
    // Zero lifts the limit.
    box->setMaxLength(0);
    box->setText("abcdef");
    EXPECT_EQ(box->getText(), "abcdef");
}

TEST_F(UiEditBox, InputModesDropCharactersTheyDoNotTake) {
    struct Case {
        EditBox::InputMode mode;
        const char* typed;
        const char* kept;
    } cases[] = {
        {EditBox::InputMode::NUMERIC, "12a3.4", "1234"},
        {EditBox::InputMode::DECIMAL, "-1.5e", "-1.5"},
        {EditBox::InputMode::PHONE_NUMBER, "+81 (3) x1", "+81 (3) 1"},
        {EditBox::InputMode::SINGLE_LINE, "a\tb", "ab"},
        {EditBox::InputMode::ANY, "Ünï", "Ünï"},
    };
    // In "12a3.4" the numeric mode drops the letter and the point, while the decimal mode keeps
    // sign and point and drops only the "e". The phone mode keeps spaces and brackets, a single
    // line loses its tab, and ANY lets multi-byte characters through.
    for (const auto& c : cases) {
        // Text stays from one keyboard session to the next, so each case has to clear it first.
        box->setText("");
        box->setInputMode(c.mode);
        box->openKeyboard();
        box->insertText(c.typed);
        box->closeKeyboard();
        EXPECT_EQ(box->getText(), c.kept) << c.typed;
    }
}

TEST_F(UiEditBox, ShowsPlaceholderWhenEmptyAndDotsForPasswords) {
    box->setPlaceHolder("nickname");
    box->setPlaceholderFontColor(Color3B::GRAY);
    box->setFontColor(Color3B::BLACK);
    // The placeholder lives only in the label, with its own colour; setting a text switches both
    // string and colour.
    EXPECT_EQ(box->getTextLabel()->getString(), "nickname");
    EXPECT_EQ(box->getTextLabel()->getColor(), Color3B::GRAY);
    box->setText("abc");
    EXPECT_EQ(box->getTextLabel()->getString(), "abc");
    EXPECT_EQ(box->getTextLabel()->getColor(), Color3B::BLACK);
    box->setInputFlag(EditBox::InputFlag::PASSWORD);
    // One dot for each character. Only the display changes, as getText still returns the real
    // text.
    EXPECT_EQ(box->getDisplayedText(), "\u25CF\u25CF\u25CF");
    EXPECT_EQ(box->getText(), "abc");
}

TEST_F(UiEditBox, HostFindsTheBoxWhoseKeyboardIsOpen) {
    EditBox* other = EditBox::create(Size(50, 20), nullptr);
    Node* holder = Node::create();
    // One level below the scene, so the search has to go deeper than the direct children.
    holder->addChild(other);
    scene->addChild(holder);
    EXPECT_EQ(EditBox::findEditing(scene), nullptr);
    other->openKeyboard();
    EXPECT_EQ(EditBox::findEditing(scene), other);
    // Closed before the next one opens, so that a single box is editing when the search runs.
    other->closeKeyboard();
    box->openKeyboard();
    EXPECT_EQ(EditBox::findEditing(scene), box);
    EXPECT_EQ(EditBox::findEditing(nullptr), nullptr);
}
