// Card faces, flips on the manual clock, tints, identity exchange and value records.
#include "CardTestSupport.h"

#include "platform/ContentsManager.h"

#include "engine/Sprite.h"

#include <gtest/gtest.h>

namespace {

using poker_test::PokerCardFixture;

// Type selects the suit letter: 0 s, 1 h, 2 c, 3 d, while 4 is the joker whatever its number. A
// closed card ignores both and follows the second design value. Backs 0 to 2 are sprite frame
// names, and from 3 on the result is an image path in the writable folder.
TEST(PokerCardFaces, TypeNameByOpenStateAndDesigns) {
    const std::string writable = engine::FileUtils::getInstance()->getWritablePath();
    struct Case {
        bool open;
        int no, type;
        CardDesigns designs;
        std::string expected;
    };
    const Case cases[] = {
        {true, 12, 1, {}, "crd_h_12"},
        {true, 1, 0, {}, "crd_s_1"},
        {true, 10, 3, {}, "crd_d_10"},
        {true, 13, 2, {}, "crd_c_13"},
        {true, 99, 4, {}, "crd_joker"},
        {false, 12, 1, {1, 0}, "card_back_0"},
        {false, 12, 1, {1, 2}, "card_back_2"},
        {false, 12, 1, {1, 3}, writable + "card_back_3.png"},    // downloaded back
        {false, 12, 1, {98, 98}, "card_back_99"},                // campaign back on campaign faces
        {false, 12, 1, {1, 98}, writable + "card_back_99.png"},  // campaign back alone: an image
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(TCard::getTypeName(c.open, c.no, c.type, c.designs), c.expected);
    }
    // Without explicit designs the name comes from the provider, which is static and shared by all
    // cards. It is set back to null so that later tests do not inherit it; with no provider the
    // back is number 0.
    TCard::setDesignProvider([] { return CardDesigns{1, 2}; });
    EXPECT_EQ(TCard::getTypeName(false, 1, 0), "card_back_2");
    TCard::setDesignProvider(nullptr);
    EXPECT_EQ(TCard::getTypeName(false, 1, 0), "card_back_0");
}

// A new card starts closed, untouchable and untinted, where colour 0 means no tint. The bounding
// box is checked along with the static width and height, since the box shows that the scale really
// brings the picture to 59 by 88.5.
TEST_F(PokerCardFixture, CreateShowsTheBackAtStandardSize) {
    TCard* card = TCard::create(12, 1);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(TCard::sCurrentSpriteFrameFile, "card2.plist");  // card design 1, built in
    EXPECT_TRUE(card->isClose());
    EXPECT_FALSE(card->touchable);
    EXPECT_EQ(card->color, 0);
    EXPECT_TRUE(shows(card, "card_back_0"));
    EXPECT_FLOAT_EQ(TCard::width, 59);
    EXPECT_FLOAT_EQ(TCard::height, 88.5f);
    EXPECT_FLOAT_EQ(card->getBoundingBox().size.width, 59);
    EXPECT_FLOAT_EQ(card->getBoundingBox().size.height, 88.5f);
    card->toOpen();
    EXPECT_TRUE(shows(card, "crd_h_12"));
    card->toClose();
    EXPECT_TRUE(shows(card, "card_back_0"));
}

// Back 7 lies beyond the three built-in ones, so its picture has to come from a file. When that is
// absent, create returns null instead of a card without a picture, and callers must check for it.
TEST_F(PokerCardFixture, CreateFailsWithoutItsPicture) {
    TCard::setDesignProvider([] { return CardDesigns{1, 7}; });  // a back never downloaded
    EXPECT_EQ(TCard::create(1, 0), nullptr);
}

// Sheet numbers are one above the design number: design 1 uses card2 and design 0 uses card1. A
// change loads the new sheet and drops the old one, so both are never left loaded. Releasing also
// empties the current name.
TEST_F(PokerCardFixture, SheetFollowsTheChosenDesign) {
    TCard::addCardSpriteFrame();
    EXPECT_EQ(TCard::sCurrentSpriteFrameFile, "card2.plist");
    EXPECT_NE(engine::SpriteFrameCache::getInstance()->findSpriteFrame("crd_s_1"), nullptr);

    // The sheet must exist on disk before changeCardImage runs, because the change loads it at
    // once.
    poker_test::writeCardSheet(dir.path(), "card1");
    TCard::setDesignProvider([] { return CardDesigns{0, 0}; });
    TCard::changeCardImage();
    EXPECT_EQ(TCard::sCurrentSpriteFrameFile, "card1.plist");
    EXPECT_TRUE(engine::SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded("card1.plist"));
    EXPECT_FALSE(engine::SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded("card2.plist"));

    TCard::releaseCardImage();
    EXPECT_TRUE(TCard::sCurrentSpriteFrameFile.empty());
    EXPECT_EQ(engine::SpriteFrameCache::getInstance()->findSpriteFrame("crd_s_1"), nullptr);
}

// The state changes as soon as a flip starts, but the picture and the marks wait until the card is
// at its narrowest, halfway through. Code that needs the logical state can ask isOpen without
// waiting for the animation.
TEST_F(PokerCardFixture, FlipReportsNewStateAtOnceAndTurnsTheFaceHalfway) {
    TCard* card = TCard::create(2, 3);
    ASSERT_NE(card, nullptr);
    engine::Sprite* wild = engine::Sprite::createWithSpriteFrameName("label_wild");
    card->addMark(wild);
    // The card joins the scene so that stepping the clock drives its flip.
    scene->addChild(card);
    const float scaleX = card->getScaleX(), scaleY = card->getScaleY();
    EXPECT_FALSE(wild->isVisible());

    card->toOpenAnime(0);  // 0 means the default 0.4 s
    EXPECT_TRUE(card->isOpen());
    step(6);  // 0.1 s: narrowing, still the back
    EXPECT_TRUE(shows(card, "card_back_0"));
    EXPECT_FALSE(wild->isVisible());
    EXPECT_LT(card->getScaleX(), scaleX);
    EXPECT_GT(card->getScaleX(), 0);
    EXPECT_FLOAT_EQ(card->getScaleY(), scaleY);
    // One step is 1/60 s, so 6 + 7 = 13 steps make about 0.217 s, just past the middle of the 0.4
    // s flip.
    step(7);  // past 0.2 s: the face is exchanged
    EXPECT_TRUE(shows(card, "crd_d_2"));
    EXPECT_TRUE(wild->isVisible());
    step(12);  // past 0.4 s
    EXPECT_FLOAT_EQ(card->getScaleX(), scaleX);
    EXPECT_FLOAT_EQ(card->getScaleY(), scaleY);

    card->toCloseAnime(0.25f);
    EXPECT_TRUE(card->isClose());
    // The card already counts as closed, yet its face is still showing, so the mark stays until
    // the back is swapped in.
    EXPECT_TRUE(wild->isVisible());
    step(8);  // past 0.125 s
    EXPECT_TRUE(shows(card, "card_back_0"));
    EXPECT_FALSE(wild->isVisible());
    step(8);
    EXPECT_FLOAT_EQ(card->getScaleX(), scaleX);
}

// The second flip starts at 0.1 s, when the card is already narrowed. If it took that width as
// full size, the card would stay too thin, so it must return to the scale from before the first
// flip.
TEST_F(PokerCardFixture, FlipStartedDuringAFlipEndsAtTheOriginalScale) {
    TCard* card = TCard::create(5, 0);
    ASSERT_NE(card, nullptr);
    scene->addChild(card);
    const float scaleX = card->getScaleX();
    card->toOpenAnime(0.4f);
    step(6);
    card->toCloseAnime(0.4f);
    // 30 steps are 0.5 s, enough for the whole second flip of 0.4 s.
    step(30);
    EXPECT_TRUE(card->isClose());
    EXPECT_TRUE(shows(card, "card_back_0"));
    EXPECT_FLOAT_EQ(card->getScaleX(), scaleX);
}

// Number, type, key and marks change places, while position and open state stay with each sprite.
// A closed card can thus take another identity without its picture giving it away.
TEST_F(PokerCardFixture, ExchangeSwapsIdentityAndMarksNotPlaceOrState) {
    TCard* down = TCard::create(2, 0);
    TCard* up = TCard::create(13, 1);
    ASSERT_TRUE(down && up);
    // The keys follow type * 13 + number: 0 * 13 + 2 = 2 and 1 * 13 + 13 = 26.
    down->key = 2;
    up->key = 26;
    engine::Sprite* wild = engine::Sprite::createWithSpriteFrameName("label_wild");
    down->addMark(wild);
    up->toOpen();
    down->setPosition(10, 20);
    up->setPosition(100, 200);

    down->exchange(up);
    EXPECT_EQ(down->no, 13);
    EXPECT_EQ(down->type, 1);
    EXPECT_EQ(down->key, 26);
    EXPECT_EQ(up->no, 2);
    EXPECT_EQ(up->type, 0);
    EXPECT_EQ(up->key, 2);
    EXPECT_TRUE(down->isClose());
    EXPECT_TRUE(up->isOpen());
    EXPECT_TRUE(shows(down, "card_back_0"));
    EXPECT_TRUE(shows(up, "crd_s_2"));
    EXPECT_EQ(down->getPosition(), engine::Vec2(10, 20));
    EXPECT_EQ(up->getPosition(), engine::Vec2(100, 200));
    // The deuce's mark went with it, and shows because that card is face up.
    EXPECT_EQ(wild->getParent(), up);
    EXPECT_EQ(down->getChildrenCount(), 0u);
    EXPECT_TRUE(wild->isVisible());
}

// Colours are 0xRRGGBB and reach the marks too. Zero does not paint the card black; it removes the
// tint and restores white.
TEST_F(PokerCardFixture, TintCoversTheCardAndItsMarks) {
    TCard* card = TCard::create(1, 0);
    ASSERT_NE(card, nullptr);
    engine::Sprite* mark = engine::Sprite::createWithSpriteFrameName("label_wild");
    card->addMark(mark);
    card->setColor(0xAAAAAA);
    EXPECT_EQ(card->color, 0xAAAAAA);
    EXPECT_EQ(card->getColor(), engine::Color3B(0xAA, 0xAA, 0xAA));
    EXPECT_EQ(mark->getColor(), engine::Color3B(0xAA, 0xAA, 0xAA));
    // Grey has three equal channels and would hide a swapped order, so a colour with three
    // different ones is needed as well.
    card->setColor(0x123456);
    EXPECT_EQ(card->getColor(), engine::Color3B(0x12, 0x34, 0x56));
    card->setColor(0);
    EXPECT_EQ(card->getColor(), engine::Color3B(255, 255, 255));
    EXPECT_EQ(mark->getColor(), engine::Color3B(255, 255, 255));
}

// With the anchor in the middle, the 59 by 88.5 card at (100, 100) covers x from 70.5 to 129.5 and
// y from 55.75 to 144.25. So (128, 143) is inside, while x 131 and y 146 are just outside. An
// untouchable card contains no point, not even its own centre.
TEST_F(PokerCardFixture, ContainsOnlyWhenTouchable) {
    TCard* card = TCard::create(1, 0);
    ASSERT_NE(card, nullptr);
    card->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    card->setPosition(100, 100);
    EXPECT_FALSE(card->contains(engine::Vec2(100, 100)));
    card->touchable = true;
    EXPECT_TRUE(card->contains(engine::Vec2(100, 100)));
    EXPECT_TRUE(card->contains(engine::Vec2(128, 143)));
    EXPECT_FALSE(card->contains(engine::Vec2(131, 100)));
    EXPECT_FALSE(card->contains(engine::Vec2(100, 146)));
}

TEST_F(PokerCardFixture, ResetRestoresStandardSizeUprightAndVisible) {
    TCard* card = TCard::create(1, 0);
    ASSERT_NE(card, nullptr);
    // The standard scale is read from the fresh card, since it depends on the size of the picture
    // and need not be 1.
    const float scaleX = card->getScaleX(), scaleY = card->getScaleY();
    card->setScale(0.58f);
    card->setRotation(-30);
    card->setVisible(false);
    card->reset();
    EXPECT_FLOAT_EQ(card->getScaleX(), scaleX);
    EXPECT_FLOAT_EQ(card->getScaleY(), scaleY);
    EXPECT_FLOAT_EQ(card->getRotation(), 0);
    EXPECT_TRUE(card->isVisible());
}

// A record stores eight values, but reading it back applies only the five state values. Number,
// type and key stay those of the receiving card, so the caller must create the right card first.
TEST_F(PokerCardFixture, ValueRecordsRestoreStateButNotIdentity) {
    TCard* card = TCard::create(11, 2);
    ASSERT_NE(card, nullptr);
    card->key = 37;
    card->setValue1(5);
    card->touchable = true;
    card->toOpen();
    card->listIndex = 3;
    card->listType = 1;
    const engine::Value record = card->toValue();
    // This refers into record, which has to stay alive as long as the map is used.
    const engine::ValueMap& map = record.asValueMap();
    EXPECT_EQ(map.size(), 8u);
    EXPECT_EQ(map.at("no").asInt(), 11);
    EXPECT_EQ(map.at("type").asInt(), 2);
    EXPECT_EQ(map.at("key").asInt(), 37);
    EXPECT_EQ(map.at("value1").asInt(), 5);
    EXPECT_TRUE(map.at("open").asBool());
    EXPECT_TRUE(map.at("touchable").asBool());
    EXPECT_EQ(map.at("listIndex").asInt(), 3);
    EXPECT_EQ(map.at("listType").asInt(), 1);

    TCard* other = TCard::create(4, 0);
    ASSERT_NE(other, nullptr);
    other->key = 4;
    other->fromValue(map);
    EXPECT_EQ(other->no, 4);
    EXPECT_EQ(other->type, 0);
    EXPECT_EQ(other->key, 4);
    // The joker type is read back from value1, the 5 set on the first card.
    EXPECT_EQ(other->getJokerType(), 5);
    EXPECT_TRUE(other->isOpen());
    EXPECT_TRUE(other->touchable);
    EXPECT_EQ(other->listIndex, 3);
    EXPECT_EQ(other->listType, 1);
    // The picture is rebuilt from the receiver's own identity: open as recorded, but still the
    // four of spades.
    EXPECT_TRUE(shows(other, "crd_s_4"));

    // Nested lists keep their shape and order, and one card may appear in more than one list.
    const engine::Value lists = TCard::toValueVector(std::vector<std::vector<TCard*>>{{card, other}, {other}});
    ASSERT_EQ(lists.asValueVector().size(), 2u);
    EXPECT_EQ(lists.asValueVector()[0].asValueVector().size(), 2u);
    EXPECT_EQ(lists.asValueVector()[1].asValueVector()[0].asValueMap().at("no").asInt(), 4);
}

// The joker, type 4, is neither red nor black, so code must not take a card that is not red to be
// black.
TEST(PokerCardColours, RedAndBlackSuits) {
    struct Case {
        int type;
        bool red, black;
    };
    for (const Case& c : {Case{0, false, true}, Case{1, true, false}, Case{2, false, true}, Case{3, true, false},
                          Case{4, false, false}}) {
        // Value cards need no pictures, so this runs without the fixture's sheets. The RefPtr
        // holds the card for one pass of the loop.
        engine::RefPtr<TCard> card(TCard::createValueCard(1, c.type));
        EXPECT_EQ(card->isRed(), c.red) << c.type;
        EXPECT_EQ(card->isBlack(), c.black) << c.type;
    }
}

// Designs count from 0 and files from 1. An index below the built-in count gives a plain name, and
// one at or above it a path in the writable folder: card 2 is built in, card 3 is not. Backgrounds
// have no built-in design, so even index 0 is a path.
TEST(PokerContents, SheetNamesOfDesigns) {
    ContentsManager* contents = ContentsManager::getInstance();
    const std::string writable = engine::FileUtils::getInstance()->getWritablePath();
    EXPECT_EQ(contents->getSpriteFrameName("card", 2), "card3.plist");
    EXPECT_EQ(contents->getSpriteFrameName("card", 3), writable + "card4.plist");
    EXPECT_EQ(contents->getSpriteFrameName("background", 0), writable + "background1.plist");
    EXPECT_EQ(contents->getInternalContentsCount(ContentsManager::CARD_KEY), 3);
    EXPECT_EQ(contents->getInternalContentsCount(ContentsManager::CARD_BACK_KEY), 3);
    EXPECT_EQ(contents->getInternalContentsCount(ContentsManager::BACKGROUND_KEY), 0);
    EXPECT_EQ(contents->getInternalContentsCount(ContentsManager::THUMBNAIL_KEY), 0);
}

}  // namespace
