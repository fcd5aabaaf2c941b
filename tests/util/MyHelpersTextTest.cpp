// MyHelpers text, list and encoding helpers: formatting limits, comma grouping, nicknames,
// splitting and joining lists, URL parameters, URL encoding, Base64 and MD5 digests.
#include "util/MyHelpers.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/RandomHelper.h"

namespace {

using Strings = std::vector<std::string>;

TEST(MyHelpersFormatTest, FormatsLikePrintfAndCutsAtTheBuffer) {
    // The added 0.0001 moves the value clearly above the rounding border. 1.005 itself is stored
    // slightly below that border and would print as 1.00.
    EXPECT_EQ(MyHelpers::formatString("%s=%03d %.2f", "bet", 7, 1.005 + 0.0001), "bet=007 1.01");
    EXPECT_EQ(MyHelpers::formatString("%s", ""), "");

    const std::string longText(20000, 'x');
    const std::string cut = MyHelpers::formatString("%s!", longText.c_str());
    // The limit is 10240 bytes with one kept for the terminating zero. The text is cut without an
    // error, so the "!" at the end is lost.
    EXPECT_EQ(cut.size(), 10239u);
    EXPECT_EQ(cut, std::string(10239, 'x'));
    // Exactly the longest text that fits stays whole.
    EXPECT_EQ(MyHelpers::formatString("%s", std::string(10239, 'y').c_str()).size(), 10239u);
}

// A comma goes in before every third character from the end, except at the very start, and the
// content is not looked at. "1234567" is split before "567" and before "234", while "-123" has
// four characters and so gets a comma after the sign.
TEST(MyHelpersFormatTest, AddNumberCommaCountsCharactersFromTheEnd) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"1", "1"},
        {"999", "999"},
        {"1000", "1,000"},
        {"123456", "123,456"},
        {"1234567", "1,234,567"},
        {"9999999999", "9,999,999,999"},
        {"-123", "-,123"},  // the sign counts as a character
        {"-1234", "-1,234"},
        {"abcd", "a,bcd"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(MyHelpers::addNumberComma(in), out) << in;
}

// Equal seeds must give equal names, which holds only if the number is drawn from the engine's
// shared generator and not from a source of its own.
TEST(MyHelpersFormatTest, NicknameIsUserAndAnUnpaddedNumberFromTheSharedEngine) {
    engine::RandomHelper::seed(12345);
    const std::string first = MyHelpers::createNickname();
    engine::RandomHelper::seed(12345);
    EXPECT_EQ(MyHelpers::createNickname(), first);  // the shared engine decides

    // The number is random, so 200 draws check its form and not its value: "user", then one to
    // eight digits without leading zeros, where a single "0" is allowed.
    for (int i = 0; i < 200; ++i) {
        const std::string name = MyHelpers::createNickname();
        ASSERT_EQ(name.rfind("user", 0), 0u) << name;
        // Skips the four letters of "user", which the check above has just confirmed.
        const std::string digits = name.substr(4);
        ASSERT_FALSE(digits.empty());
        ASSERT_LE(digits.size(), 8u) << name;
        ASSERT_TRUE(digits == "0" || digits[0] != '0') << "padded: " << name;
        ASSERT_EQ(digits.find_first_not_of("0123456789"), std::string::npos) << name;
    }
}

// There is one more field than there are delimiters found: "a,,b," has three commas and gives four
// fields, and an empty text gives one empty field. An empty delimiter matches nowhere, so the text
// comes back whole.
TEST(MyHelpersListTest, SplitStringKeepsEmptyFields) {
    const std::vector<std::tuple<std::string, std::string, Strings>> cases = {
        {"a,,b,", ",", {"a", "", "b", ""}},
        {"", ",", {""}},
        {",", ",", {"", ""}},
        {"abc", ",", {"abc"}},
        {"a,b", "", {"a,b"}},
        {"k1=v1&k2=v2", "&", {"k1=v1", "k2=v2"}},
        {"a::b:", "::", {"a", "b:"}},  // a longer delimiter is skipped whole
    };
    for (const auto& [text, delimiter, parts] : cases)
        EXPECT_EQ(MyHelpers::splitString(text, delimiter), parts) << "\"" << text << "\" at \"" << delimiter << "\"";
}

TEST(MyHelpersListTest, IntListsRoundTripThroughText) {
    // The smallest int is written as a subtraction because 2147483648 does not fit an int, so the
    // minus sign would be applied to a wider type.
    const std::vector<int> values = {3, -1, 0, 2147483647, -2147483647 - 1};
    const std::string text = MyHelpers::vectorInt2string(values);
    EXPECT_EQ(text, "3,-1,0,2147483647,-2147483648");
    EXPECT_EQ(MyHelpers::string2vectorInt(text), values);

    EXPECT_EQ(MyHelpers::vectorInt2string({}), "");
    // An empty text is an empty list here, unlike splitString, which gives one empty field for it.
    EXPECT_EQ(MyHelpers::string2vectorInt(""), std::vector<int>());
    EXPECT_EQ(MyHelpers::string2vectorInt("5,"), std::vector<int>({5}));        // trailing comma
    // Reading keeps what came before the damaged element and drops all that follows, so the valid
    // 2 is lost as well.
    EXPECT_EQ(MyHelpers::string2vectorInt("1,x,2"), std::vector<int>({1}));     // damaged: stops
    EXPECT_EQ(MyHelpers::string2vectorInt("99999999999"), std::vector<int>());  // out of range
}

// A pair is written as first_second and pairs are parted by commas; the minus sign in "5_-2"
// belongs to the second number.
TEST(MyHelpersListTest, PairListsEndAtTheFirstElementWithoutUnderscore) {
    using Pairs = std::vector<std::pair<int, int>>;
    const Pairs pairs = {{1, 100}, {5, -2}, {0, 0}};
    EXPECT_EQ(MyHelpers::vectorIntInt2string(pairs), "1_100,5_-2,0_0");
    EXPECT_EQ(MyHelpers::string2vectorIntInt("1_100,5_-2,0_0"), pairs);
    // "3" has no underscore, so reading ends there and the well-formed 4_5 behind it is not used.
    EXPECT_EQ(MyHelpers::string2vectorIntInt("1_2,3,4_5"), Pairs({{1, 2}}));
    EXPECT_EQ(MyHelpers::string2vectorIntInt(""), Pairs());
    EXPECT_EQ(MyHelpers::vectorIntInt2string({}), "");
}

TEST(MyHelpersListTest, ValueVectorsRoundTripEveryListKind) {
    const std::vector<int> ints = {4, 0, -7};
    engine::ValueVector stored = MyHelpers::toValueVector(ints);
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored[2].getType(), engine::Value::Type::INTEGER);
    // The 99 must be gone afterwards: restoreVector replaces the content of its target and does
    // not append to it.
    std::vector<int> intsBack = {99};
    MyHelpers::restoreVector(stored, intsBack);
    EXPECT_EQ(intsBack, ints);

    // The empty list in the middle has to keep its place, or the lists after it would move up by
    // one.
    const std::vector<std::vector<int>> lists = {{1, 2}, {}, {3}};
    engine::ValueVector nested = MyHelpers::toValueVector(lists);
    ASSERT_EQ(nested.size(), 3u);
    EXPECT_EQ(nested[0].getType(), engine::Value::Type::VECTOR);
    std::vector<std::vector<int>> listsBack;
    MyHelpers::restoreVector(nested, listsBack);
    EXPECT_EQ(listsBack, lists);

    const std::vector<std::pair<int, int>> pairs = {{2, 30}, {-1, 4}};
    engine::ValueVector pairValues = MyHelpers::toValueVector(pairs);
    ASSERT_EQ(pairValues.size(), 2u);
    // In a value vector a pair is one text with a comma, not the underscore form of
    // vectorIntInt2string, so the two formats cannot be swapped.
    EXPECT_EQ(pairValues[0].asString(), "2,30");
    std::vector<std::pair<int, int>> pairsBack;
    MyHelpers::restoreVector(pairValues, pairsBack);
    EXPECT_EQ(pairsBack, pairs);

    // Entries of the wrong kind (as a damaged saved file may hold) are skipped.
    engine::ValueVector mixed = {engine::Value(1), engine::Value(engine::ValueMap{}), engine::Value("7"),
                                 engine::Value("x")};
    // The integer 1 and the text "7" can be read as ints, while the map and "x" cannot, which
    // leaves 1 and 7. The values restored earlier into intsBack are replaced.
    MyHelpers::restoreVector(mixed, intsBack);
    EXPECT_EQ(intsBack, std::vector<int>({1, 7}));
    MyHelpers::restoreVector(mixed, pairsBack);
    // None of the entries holds a pair, and the pairs from the restore above must not remain.
    EXPECT_TRUE(pairsBack.empty());
}

TEST(MyHelpersListTest, UrlParamsAndValueLookup) {
    // Each part is split at its first equals sign, so "name=a=b" keeps "a=b" as the value. The
    // empty part between the two ampersands gives no entry, and "flag" without an equals sign gets
    // an empty value.
    const auto params = MyHelpers::parseUrlParams("id=12&name=a=b&&flag&id2=");
    const std::map<std::string, std::string> expected = {{"id", "12"}, {"name", "a=b"}, {"flag", ""}, {"id2", ""}};
    EXPECT_EQ(params, expected);
    EXPECT_TRUE(MyHelpers::parseUrlParams("").empty());

    engine::ValueMap map = {{"a", engine::Value(3)}};
    EXPECT_EQ(MyHelpers::getValue(map, "a").asInt(), 3);
    // A missing key answers with a null Value, which the caller can test for, rather than with an
    // error.
    EXPECT_TRUE(MyHelpers::getValue(map, "missing").isNull());
}

// Encoding works byte by byte with lowercase hex digits, so the two UTF-8 bytes of one letter
// become two groups, and a space becomes %20 and not a plus sign. The case with a zero byte passes
// its length explicitly because a plain literal would end there.
TEST(MyHelpersEncodingTest, UrlEncodeKeepsOnlyUnreservedCharacters) {
    const std::pair<std::string, std::string> cases[] = {
        {"AZaz09-._~", "AZaz09-._~"},
        {" ", "%20"},
        {"/", "%2f"},
        {"\xc3\xa9", "%c3%a9"},  // é in UTF-8
        {"a&b=c+d", "a%26b%3dc%2bd"},
        {std::string("\0\xff", 2), "%00%ff"},
        {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(MyHelpers::urlEncode(in), out) << in;
}

TEST(MyHelpersEncodingTest, Base64FollowsTheStandardAndRejectsJunk) {
    // The inputs of one, two and three bytes cover both padding lengths and none. The bytes 00 fb
    // ff split into the six-bit values 0, 15, 47 and 63, which are A, P, v and /, so this case
    // also reaches the end of the alphabet.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},        {"f", "Zg=="},          {"fo", "Zm8="},
        {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}, {std::string("\0\xfb\xff", 3), "APv/"},
    };
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(MyHelpers::base64Encode(plain), encoded);
        EXPECT_EQ(MyHelpers::base64Decode(encoded), plain) << encoded;
    }
    // One foreign character voids the whole text; the valid part before it is not returned as
    // "foo".
    EXPECT_EQ(MyHelpers::base64Decode("Zm9v!"), "");
}

TEST(MyHelpersEncodingTest, Md5DigestsMatchTheReferenceVectors) {
    // The last text has 80 characters, more than the 64-byte block of MD5, so it also checks that
    // the state carries over from one block to the next.
    const std::pair<const char*, const char*> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& [text, digest] : cases) EXPECT_EQ(MyHelpers::createMD5(text), digest) << text;

    const unsigned char bytes[] = {0x00, 0x0f, 0xa0, 0xff};
    // Each byte gives exactly two lowercase digits, so 0x0f becomes "0f"; without the leading
    // zeros a digest would be shorter than 32 characters.
    EXPECT_EQ(MyHelpers::bin2String(bytes, sizeof bytes), "000fa0ff");
    // A null pointer gives an empty text even when the length is not zero.
    EXPECT_EQ(MyHelpers::bin2String(nullptr, 3), "");
}

}  // namespace
