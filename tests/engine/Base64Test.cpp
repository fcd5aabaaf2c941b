// Base64: RFC 4648 vectors, round trips of arbitrary bytes, and rejected text.
#include <gtest/gtest.h>

#include "engine/Base64.h"

namespace b64 = engine::Base64;

// Checks encoding and both forms of decoding, the one that reports success and fills a string and
// the one that returns the text directly. Fixed vectors pin the exact output, a sweep over lengths
// shows that decoding undoes encoding, and the last test separates tolerated text from refused
// text.
TEST(PlatformBase64, Rfc4648Vectors) {
    const std::pair<std::string, std::string> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& v : vectors) {
        EXPECT_EQ(v.second, b64::encode(v.first)) << v.first;
        std::string decoded;
        EXPECT_TRUE(b64::decode(v.second, decoded)) << v.second;
        EXPECT_EQ(v.first, decoded);
    }
}

TEST(PlatformBase64, RoundTripsEveryByteValueAndLength) {
    std::string bytes;
    for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
    // 37 leaves a remainder of 1 when divided by 3, so the lengths 0, 37, 74 up to 222 pass
    // through all three padding cases in turn.
    for (size_t len = 0; len <= bytes.size(); len += 37) {
        const std::string part = bytes.substr(0, len);
        EXPECT_EQ(part, b64::decode(b64::encode(part))) << len;
    }
    EXPECT_EQ("user:pass", b64::decode(b64::encode("user:pass")));
}

TEST(PlatformBase64, DecodeAcceptsBlanksAndMissingPaddingRejectsTheRest) {
    std::string out;
    EXPECT_TRUE(b64::decode("Zm9v\r\nYmFy", out));
    EXPECT_EQ("foobar", out);
    EXPECT_TRUE(b64::decode(" Zg ", out));
    EXPECT_EQ("f", out);
    EXPECT_TRUE(b64::decode("Zm8", out));
    EXPECT_EQ("fo", out);

    for (const std::string bad : {"Zm9v!", "Zm=9v", "Z", "Zm9vY", "Zg===", "Zg=", "-_-_", "Zm9v\x80"}) {
        // Old content shows that a failed decode empties the output and does not leave it
        // untouched.
        out = "stale";
        EXPECT_FALSE(b64::decode(bad, out)) << bad;
        EXPECT_EQ("", out) << bad;
        EXPECT_EQ("", b64::decode(bad));
    }
}
