// MyHelpers files and high scores: gzip decompression (several blocks, several members, damaged
// and cut input), debug damage and removal of stored files, and the three-place score lists.
#include "util/MyHelpers.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <zlib.h>

#include "engine/FileUtils.h"
#include "engine/PlatformTestSupport.h"
#include "engine/UserDefault.h"
#include "util/MyUserDefault.h"

namespace {

// A file that cannot be opened reads as an empty string, the same as an empty file, so the tests
// check presence separately with exists() or through the return value of the call. Binary mode
// keeps the bytes as they are.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The temporary stream is destroyed at the end of the statement, which flushes and closes the file
// before the next line opens it. An existing file is replaced, which lets a test reuse one name
// for several inputs.
void writeAll(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// A gzip member holding `plain`.
std::string gzipped(const std::string& plain) {
    z_stream zs{};
    // 15 is the largest zlib window, and adding 16 asks for a gzip header and trailer in place of
    // the zlib wrapper.
    EXPECT_EQ(deflateInit2(&zs, Z_BEST_SPEED, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY), Z_OK);
    // deflateBound gives the worst-case packed size, so a single deflate call with Z_FINISH can
    // reach Z_STREAM_END without a loop that refills the output.
    std::string out(deflateBound(&zs, plain.size()) + 64, '\0');
    // deflate only reads through next_in; the const_cast is there because the field is a pointer
    // to non-const bytes.
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(plain.data()));
    zs.avail_in = static_cast<uInt>(plain.size());
    zs.next_out = reinterpret_cast<Bytef*>(&out[0]);
    zs.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&zs, Z_FINISH), Z_STREAM_END);
    // Without this cut the unused zero bytes of the buffer would follow the member in the file,
    // and the offsets counted from the end in the damage test would miss the trailer.
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

// Text that does not compress to nothing, longer than one 256 KiB block when asked.
std::string sample(size_t size) {
    std::string text;
    text.reserve(size);
    // The fixed start value makes the text the same in every run. Unsigned arithmetic wraps
    // without undefined behaviour, and the shift takes the upper bits because the low bits of such
    // a generator repeat after short periods.
    unsigned x = 12345;
    while (text.size() < size) {
        x = x * 1103515245u + 12345u;
        text += static_cast<char>('a' + (x >> 16) % 26);
    }
    return text;
}

// Every test gets a new fixture object, and with it its own scratch directory, which serves both
// as the writable directory and as the place of the key-value store. Files and scores of one test
// therefore do not reach the next.
class MyHelpersFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils::getInstance()->setWritablePath(dir.path());
        // The order matters: the old instance goes, then the store path changes, and only then is
        // MyUserDefault used, so the test does not go on with a store opened at an earlier path.
        engine::UserDefault::destroyInstance();
        engine::UserDefault::setStorePath(dir.path() + "store.sqlite");
        MyUserDefault::getInstance()->setBackupNotice([] {});
    }
    void TearDown() override {
        // The notice is taken back while the instance is still there; TearDown then undoes the
        // store path that SetUp set.
        MyUserDefault::getInstance()->setBackupNotice(nullptr);
        engine::UserDefault::destroyInstance();
        engine::UserDefault::setStorePath("");
    }
    std::string path(const std::string& name) const { return dir.path() + name; }
    // Presence means that the file can be opened for reading.
    static bool exists(const std::string& p) { return std::ifstream(p).good(); }

    platform_test::ScratchDir dir;
};

TEST_F(MyHelpersFileTest, UngzipRestoresTheWholeFileAcrossBlocksAndMembers) {
    // With 256 KiB blocks, 600 KiB of output makes two full blocks and a rest of 88 KiB, so both
    // the repeated step and the short last one run.
    const std::string big = sample(600 * 1024);  // three blocks of input and output
    writeAll(path("big.gz"), gzipped(big));
    ASSERT_TRUE(MyHelpers::ungzipFile("big.gz", "big.bin"));  // names in the writable directory
    EXPECT_EQ(readAll(path("big.bin")), big);

    // Two members one after the other (what `cat a.gz b.gz` gives) unpack as one file.
    writeAll(path("two.gz"), gzipped("first,") + gzipped("second"));
    ASSERT_TRUE(MyHelpers::ungzipFile(path("two.gz"), path("two.txt")));  // full paths as well
    EXPECT_EQ(readAll(path("two.txt")), "first,second");

    writeAll(path("empty.gz"), gzipped(""));
    ASSERT_TRUE(MyHelpers::ungzipFile("empty.gz", "empty.txt"));
    EXPECT_EQ(readAll(path("empty.txt")), "");
}

TEST_F(MyHelpersFileTest, DamagedGzipFailsAndLeavesNoDestination) {
    const std::string packed = gzipped(sample(300 * 1024));
    std::string flipped = packed;
    // XOR with a non-zero value is sure to change the byte, here in the middle of the compressed
    // data.
    flipped[packed.size() / 2] ^= 0x55;
    std::string badCrc = packed;
    // The gzip trailer is eight bytes, four of CRC-32 and then four of length. Six from the end is
    // thus the third checksum byte: the data still unpacks in full and only the final comparison
    // can fail.
    badCrc[packed.size() - 6] ^= 0x01;  // the trailer's checksum

    platform_test::LogCapture log;
    const std::pair<const char*, std::string> cases[] = {
        {"cut", packed.substr(0, packed.size() / 2)}, {"flipped", flipped}, {"checksum", badCrc},
        {"plain", "this is not gzip at all"},         {"empty", ""},        {"header only", packed.substr(0, 10)},
    };
    // in.gz is overwritten in each round while out.bin has not existed so far, so a destination
    // found here could only come from the failed call.
    for (const auto& [what, bytes] : cases) {
        writeAll(path("in.gz"), bytes);
        EXPECT_FALSE(MyHelpers::ungzipFile("in.gz", "out.bin")) << what;
        EXPECT_FALSE(exists(path("out.bin"))) << what;
        EXPECT_FALSE(exists(path("out.bin.part"))) << what;
    }
    EXPECT_FALSE(MyHelpers::ungzipFile("missing.gz", "out.bin"));
    writeAll(path("good.gz"), gzipped("fine"));
    // The source is sound this time, so the missing directory of the destination is the only cause
    // of the failure.
    EXPECT_FALSE(MyHelpers::ungzipFile("good.gz", "no/such/dir/out.bin"));
    EXPECT_TRUE(log.contains("ungzipFile"));

    // A failed unpack keeps an older good destination.
    writeAll(path("out.bin"), "old");
    writeAll(path("in.gz"), flipped);
    EXPECT_FALSE(MyHelpers::ungzipFile("in.gz", "out.bin"));
    // The old bytes survive only if the destination is left alone until the unpacking has
    // succeeded.
    EXPECT_EQ(readAll(path("out.bin")), "old");
}

TEST_F(MyHelpersFileTest, DebugDamageAndRemoval) {
    writeAll(path("save.pfile"), "0123456789");
    MyHelpers::debugDestroyFile("save.pfile");
    const std::string damaged = readAll(path("save.pfile"));
    EXPECT_NE(damaged, "0123456789");
    // The damage must shorten the ten-byte file as well as change it.
    EXPECT_LT(damaged.size(), 10u);

    platform_test::LogCapture log;
    MyHelpers::debugDestroyFile("nothing.here");
    // Opening a missing file for writing would create it, so this checks that the call leaves none
    // behind.
    EXPECT_FALSE(exists(path("nothing.here")));
    EXPECT_TRUE(log.contains("nothing to damage"));

    writeAll(path("a.png"), "a");
    writeAll(path("b.png"), "b");
    // The result counts files really removed: a.png by its bare name and b.png by its full path
    // make 2, and c.png, which does not exist, adds nothing.
    EXPECT_EQ(MyHelpers::removeFiles({"a.png", path("b.png"), "c.png"}), 2);
    EXPECT_FALSE(exists(path("a.png")));
    EXPECT_FALSE(exists(path("b.png")));
    EXPECT_EQ(MyHelpers::getWritablePath(), dir.path());
}

// A new score takes the place of the first stored score that it equals or beats, the rest move
// down and a fourth drops out. Adding 300 to 500, 300, 100 gives place 1 and leaves 500, 300, 300.
TEST_F(MyHelpersFileTest, HighScoresKeepTheBestThreeWithTiesAfterTheOlderScore) {
    using Scores = std::vector<int>;
    EXPECT_EQ(MyHelpers::getHighScores("hs"), Scores());
    EXPECT_EQ(MyHelpers::getHighScore("hs"), -1);

    struct Step {
        int score;
        // Counted from 0, with -1 when the score was not stored.
        int place;
        Scores after;
    };
    // The steps share one stored list, so each expected list builds on the one before and the
    // order cannot be changed freely.
    const Step steps[] = {
        {300, 0, {300}},           {0, -1, {300}},  // below 1: refused
        {-5, -1, {300}},           {500, 0, {500, 300}},
        {100, 2, {500, 300, 100}}, {300, 1, {500, 300, 300}},  // a tie goes before the equal score
        {50, -1, {500, 300, 300}},                             // three better scores: nothing stored
        {300, 1, {500, 300, 300}},  // ties the second and third: goes before them, the last drops
        {600, 0, {600, 500, 300}},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(MyHelpers::addHighScore("hs", s.score), s.place) << s.score;
        EXPECT_EQ(MyHelpers::getHighScores("hs"), s.after) << s.score;
    }
    EXPECT_EQ(MyHelpers::getHighScore("hs"), 600);
    auto* store = MyUserDefault::getInstance();
    // Keys are the prefix, a dot and a number from 1, so place 0 is kept under "hs.1".
    EXPECT_EQ(store->getIntegerForKey("hs.1"), 600);
    EXPECT_EQ(store->getIntegerForKey("hs.3"), 300);
    EXPECT_EQ(MyHelpers::getHighScores("other"), Scores());  // lists are per prefix
}

TEST_F(MyHelpersFileTest, AGapEndsTheListAndAnOldEntryBehindItStaysHidden) {
    auto* store = MyUserDefault::getInstance();
    store->setIntegerForKey("gap.1", 500);
    // A stored 0 ends the list, as scores below 1 are not valid entries.
    store->setIntegerForKey("gap.2", 0);
    store->setIntegerForKey("gap.3", 200);  // left over behind the end of the list
    EXPECT_EQ(MyHelpers::getHighScores("gap"), std::vector<int>({500}));
    EXPECT_EQ(MyHelpers::addHighScore("gap", 400), 1);
    // Writing 400 to gap.2 closes the gap, so the 200 still in gap.3 would now appear as a third
    // score unless adding also deals with what lies behind the end.
    EXPECT_EQ(MyHelpers::getHighScores("gap"), std::vector<int>({500, 400}));
}

}  // namespace
