// Dictionary files: reading every plist element kind, writing and reading back, and malformed input.
#include <gtest/gtest.h>

#include <fstream>

#include "PlatformTestSupport.h"
#include "engine/FileUtils.h"

using engine::FileUtils;
using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

namespace {

// Besides one of each element kind, it holds values that are easy to lose: escaped markup, an
// integer beyond 32 bits and an empty array inside another array.
const char kAtlas[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
    <key>frames</key>
    <dict>
        <key>crd_h_12</key>
        <dict>
            <key>frame</key><string>{{2,4},{60,84}}</string>
            <key>rotated</key><false/>
            <key>trimmed</key><true/>
            <key>sourceSize</key><string>{60,84}</string>
        </dict>
    </dict>
    <key>metadata</key>
    <dict>
        <key>format</key><integer>2</integer>
        <key>scale</key><real>0.5</real>
        <key>textureFileName</key><string>p03_Play.png</string>
        <key>date</key><date>2024-01-02T03:04:05Z</date>
        <key>escaped</key><string>a &amp; b &lt;c&gt;</string>
        <key>empty</key><string></string>
        <key>big</key><integer>5000000000</integer>
        <key>list</key><array><integer>1</integer><string>two</string><array/></array>
    </dict>
</dict>
</plist>
)";

// Gives each test its own FileUtils and its own scratch directory, since gtest builds a new
// fixture object per test.
class PlatformPlist : public ::testing::Test {
protected:
    void SetUp() override {
        // Drops the instance an earlier test may have left, so no search path or writable path
        // carries over.
        FileUtils::destroyInstance();
        fu = FileUtils::getInstance();
        fu->setWritablePath(dir.path());
    }
    // Runs before the `dir` member is destroyed, so the singleton never outlives the directory it
    // points to.
    void TearDown() override { FileUtils::destroyInstance(); }

    platform_test::ScratchDir dir;
    FileUtils* fu = nullptr;
};

}  // namespace

TEST_F(PlatformPlist, ReadsAnAtlasWithEveryElementKind) {
    ASSERT_TRUE(fu->writeStringToFile(kAtlas, dir.path() + "p03_Play.plist"));
    // The search path lets the atlas be found by its bare name in the next call.
    fu->setSearchPaths({dir.path()});
    ValueMap root = fu->getValueMapFromFile("p03_Play.plist");

    const ValueMap& frame = root["frames"].asValueMap().at("crd_h_12").asValueMap();
    EXPECT_EQ("{{2,4},{60,84}}", frame.at("frame").asString());
    EXPECT_EQ(Value(false), frame.at("rotated"));
    EXPECT_EQ(Value(true), frame.at("trimmed"));

    const ValueMap& meta = root["metadata"].asValueMap();
    EXPECT_EQ(Value(2), meta.at("format"));
    // The type is checked apart from the value, so that a real is not quietly read as some other
    // kind.
    EXPECT_EQ(Value::Type::DOUBLE, meta.at("scale").getType());
    EXPECT_DOUBLE_EQ(0.5, meta.at("scale").asDouble());
    EXPECT_EQ("p03_Play.png", meta.at("textureFileName").asString());
    // Dates are not parsed; their text comes back as a string.
    EXPECT_EQ("2024-01-02T03:04:05Z", meta.at("date").asString());
    EXPECT_EQ("a & b <c>", meta.at("escaped").asString());
    EXPECT_EQ(Value(""), meta.at("empty"));
    // 5000000000 is above the 32-bit limit of 2147483647, so any narrowing on the way would change
    // it.
    EXPECT_EQ(5000000000LL, meta.at("big").asInt64());
    const ValueVector& list = meta.at("list").asValueVector();
    ASSERT_EQ(3u, list.size());
    EXPECT_EQ(Value(1), list[0]);
    EXPECT_EQ(Value("two"), list[1]);
    // An empty array must stay an array and not turn into a null value.
    EXPECT_EQ(Value::Type::VECTOR, list[2].getType());
}

TEST_F(PlatformPlist, WriteThenReadGivesTheSameMap) {
    ValueMap inner;
    inner["rotated"] = true;
    // -1.25, like 2.5 below, is exact in binary, so comparing with equality after the trip through
    // text is not upset by rounding.
    inner["offset"] = -1.25;
    inner["text"] = "<&>\"' \xe3\x81\x82";  // markup characters and UTF-8 survive
    ValueMap root;
    root["frames"] = Value(inner);
    root["count"] = 3;
    // A map inside a list inside the root makes both the writer and the reader recurse through
    // mixed containers.
    root["list"] = Value(ValueVector{Value(1), Value("x"), Value(ValueMap{{"k", Value(false)}})});

    const std::string path = dir.path() + "out.plist";
    ASSERT_TRUE(fu->writeValueMapToFile(root, path));
    EXPECT_EQ(root, fu->getValueMapFromFile(path));

    // A root array has its own pair of calls; the map reader refuses such a file, as the malformed
    // inputs below show.
    ValueVector array{Value(1), Value(2.5), Value("s")};
    ASSERT_TRUE(fu->writeValueVectorToFile(array, dir.path() + "array.plist"));
    EXPECT_EQ(array, fu->getValueVectorFromFile(dir.path() + "array.plist"));
}

TEST_F(PlatformPlist, MalformedOrWrongInputGivesEmptyAndALogLine) {
    // The entry with a NUL passes its length of 59 explicitly, because building the string from
    // the literal alone would stop after the 25 characters before the NUL.
    const std::string inputs[] = {
        "",
        "not xml at all",
        "<plist><dict><key>a</key><string>unterminated</dict></plist>",
        "<plist><array><string>root is an array</string></array></plist>",
        std::string("<plist><dict><key>a</key>\0<string>b</string></dict></plist>", 59),  // a NUL inside
        std::string(200, '<'),
        [] {  // nested far deeper than any real file
            // Gives 5000 unclosed arrays, 35,007 characters in all; the reader must turn down such
            // depth with an empty map instead of exhausting the stack.
            std::string s = "<plist>";
            for (int i = 0; i < 5000; ++i) s += "<array>";
            return s;
        }(),
    };
    for (const auto& text : inputs) {
        // The capture lives for one input only. Its destructor clears the global sink, so captures
        // must follow one another and not overlap, which is why the one after the loop starts when
        // these are gone.
        platform_test::LogCapture log;
        ValueMap map = fu->getValueMapFromData(text.data(), text.size());
        EXPECT_TRUE(map.empty());
        EXPECT_FALSE(log.lines.empty()) << text.substr(0, 40);
    }
    platform_test::LogCapture log;
    // A missing file gives an empty map too, and the log line must name it.
    EXPECT_TRUE(fu->getValueMapFromFile("no-such.plist").empty());
    EXPECT_TRUE(log.contains("no-such.plist"));
}

TEST_F(PlatformPlist, LenientAboutStrayElements) {
    // A key without a value, an unknown element and a value without a key are skipped, the rest kept.
    const std::string text =
        "<plist><dict><key>lonely</key><key>a</key><integer>1</integer><string>orphan</string>"
        "<key>u</key><unknown/><key>b</key><true/></dict></plist>";
    // "lonely" is dropped when the next key arrives, so 1 belongs to "a"; "orphan" comes when no
    // key is waiting and is skipped.
    ValueMap map = fu->getValueMapFromData(text.data(), text.size());
    EXPECT_EQ(Value(1), map["a"]);
    EXPECT_EQ(Value(true), map["b"]);
    // Indexing adds a null entry for an absent key, so this holds whether "u" was left out or
    // stored as null.
    EXPECT_TRUE(map["u"].isNull());
    // count() is used because indexing would create the very key being tested for.
    EXPECT_EQ(0u, map.count("lonely"));
}
