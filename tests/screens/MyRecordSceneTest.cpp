// The records popup on its real layout: the four values from the store (amounts in chips with
// commas), one best-hand row per table with a record, in catalogue order, and nothing else.
#include "support/PlaySceneTestSupport.h"

#include "account/Games.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "screens/MyRecordScene.h"
#include "util/MyUserDefault.h"

namespace {

class MyRecordSceneTest : public frame_test::FrameFixture {
protected:
    void SetUp() override {
        // The base set-up comes first and the sheet is loaded before any test creates the popup,
        // which needs those frames for its rows.
        FrameFixture::SetUp();
        // The table's sheet holds the title and hand pictures.
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("p03_Play.plist");
    }
};

TEST_F(MyRecordSceneTest, ShowsTheStoredValuesAndABestHandRowPerRecordedTable) {
    auto* store = MyUserDefault::getInstance();
    // Amounts lose their last two digits on the way to chips: 123456789 cents show as 1,234,567,
    // and 99 cents show as 0 because the fraction is dropped, not rounded.
    store->setLongLongForKey(MyRecordScene::KEY_BIGGEST_WIN, 123456789);  // cents
    // This value does not fit in 32 bits, so it also checks that the amount stays 64 bits wide
    // from the store to the text: 50,000,000 chips.
    store->setLongLongForKey(MyRecordScene::KEY_TOTAL_BET, 5000000000LL);
    store->setLongLongForKey(MyRecordScene::KEY_TOTAL_WON, 99);
    // The play count is no amount, so it is not divided: 1234 shows as 1,234.
    store->setLongLongForKey(MyRecordScene::KEY_COUNT_PLAY, 1234);
    // A record is a number, a comma and a frame name, and the row uses the part after the comma as
    // its hand picture. Game 4 is written before game 1 so that the order of the rows cannot come
    // from the order of writing.
    store->setStringForKey(MyRecordScene::bestHandKey(4), "10,effect_text_fourofakind_s");
    store->setStringForKey(MyRecordScene::bestHandKey(1), "1,effect_text_royalflush_s");
    store->setIntegerForKey("selectGame", 4);

    // Everything is stored before this call, so the popup finds the values however early it reads
    // them.
    MyRecordScene* popup = MyRecordScene::createLayer();
    ASSERT_NE(popup, nullptr);
    MyHelpers::addPopupLayer(nullptr, popup);
    advance(0.3);
    EXPECT_TRUE(loggedWithTag("assert").empty());
    EXPECT_EQ(popup->getSelectedGame(), 4);
    for (const std::string& selector : play_test::namesOf("PopupMyRecord").selectors)
        EXPECT_TRUE(popup->onResolveControlSelector(popup, selector)) << selector;

    // The values belong to tags 1 to 4 in this order: biggest win, total bet, total won, play
    // count.
    const char* expected[] = {"1,234,567", "50,000,000", "0", "1,234"};
    for (int tag = 1; tag <= 4; ++tag) {
        EXPECT_EQ(popup->getValueText(tag), expected[tag - 1]) << tag;
        // The digits are read back from the sprites' frames as well, so the text the popup keeps
        // and the pictures it shows must agree, commas included.
        EXPECT_EQ(play_test::shownDigits(popup->getValueSprites(tag), "effect_text%d"), expected[tag - 1]) << tag;
    }
    // Catalogue order: Jacks or Better before Deuces Wild.
    ASSERT_EQ(popup->getBestRows().size(), 2u);
    EXPECT_EQ(popup->getBestRows()[0].gameId, 1);
    EXPECT_EQ(popup->getBestRows()[0].handFrame, "effect_text_royalflush_s");
    EXPECT_EQ(popup->getBestRows()[1].gameId, 4);
    EXPECT_EQ(popup->getBestRows()[1].titleFrame, Games::getTitleFileName(4));
    for (const auto& row : popup->getBestRows()) {
        EXPECT_NE(row.title, nullptr);
        EXPECT_NE(row.hand, nullptr);
        EXPECT_FLOAT_EQ(row.title->getPositionY() - row.hand->getPositionY(), 20);
    }
    EXPECT_FLOAT_EQ(popup->getBestRows()[0].title->getPositionY() - popup->getBestRows()[1].title->getPositionY(), 50);
    const float panelHeight = popup->getPanel()->getContentSize().height;
    // The scroll content is 70% of the panel's height plus 100, which equals two rows at the
    // spacing of 50 checked above.
    EXPECT_FLOAT_EQ(popup->getScrollView()->getContainer()->getContentSize().height, panelHeight * 0.7f + 100);
}

TEST_F(MyRecordSceneTest, WithoutRecordsEveryValueIsZeroAndNoRowShows) {
    MyRecordScene* popup = MyRecordScene::createLayer();
    ASSERT_NE(popup, nullptr);
    MyHelpers::addPopupLayer(nullptr, popup);
    advance(0.3);
    // A value that was never stored still has to show a single 0 digit and not an empty space.
    for (int tag = 1; tag <= 4; ++tag)
        EXPECT_EQ(play_test::shownDigits(popup->getValueSprites(tag), "effect_text%d"), "0");
    EXPECT_TRUE(popup->getBestRows().empty());
    play_test::expectFramesLoaded("PopupMyRecord");
}

}  // namespace
