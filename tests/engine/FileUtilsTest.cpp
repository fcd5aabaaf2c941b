// FileUtils: search-path resolution, whole-file I/O, atomic writes and the writable directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "PlatformTestSupport.h"
#include "engine/FileUtils.h"

using engine::FileUtils;
namespace fs = std::filesystem;

namespace {

// The binary flag keeps the content byte for byte, and the temporary stream closes at the end of
// its statement, so the file is complete on disk when this returns. An existing file is
// overwritten.
void touch(const std::string& path, const std::string& content) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

// Gives each test its own FileUtils singleton, with the writable path inside that test's scratch
// directory.
class PlatformFileUtils : public ::testing::Test {
protected:
    void SetUp() override {
        // Dropped first so that search paths or cached lookups from an earlier user of the
        // singleton cannot leak into this test.
        FileUtils::destroyInstance();
        fu = FileUtils::getInstance();
        fu->setWritablePath(dir.path() + "writable");
    }
    // Runs before the fixture's members are destroyed, so the singleton goes while dir still
    // exists.
    void TearDown() override { FileUtils::destroyInstance(); }

    platform_test::ScratchDir dir;
    FileUtils* fu = nullptr;
};

}  // namespace

// For p01_Common.plist the candidates run a/resources-hd (absent), then a/resources (present), so
// b/resources-hd is not the answer although it holds the preferred resolution.
TEST_F(PlatformFileUtils, ResolvesSearchPathTimesResolutionInOrder) {
    const std::string a = dir.path() + "Published/";
    const std::string b = dir.path() + "Published-and/";
    touch(a + "resources/p01_Common.plist", "a-low");
    touch(b + "resources-hd/p01_Common.plist", "b-hd");
    touch(b + "only_b.txt", "b-plain");
    touch(a + "resources-hd/android/sound/se_coin.ogg", "a-hd");

    fu->setSearchPaths({a, b.substr(0, b.size() - 1)});  // one without its trailing slash
    fu->setSearchResolutionsOrder({"resources-hd", "resources"});

    // Search paths take precedence over resolution directories: a's low file beats b's hd file.
    EXPECT_EQ(a + "resources/p01_Common.plist", fu->fullPathForFilename("p01_Common.plist"));
    // The resolution directory goes between the search path and the whole relative name,
    // subdirectories included.
    EXPECT_EQ(a + "resources-hd/android/sound/se_coin.ogg", fu->fullPathForFilename("android/sound/se_coin.ogg"));
    // This file lies in no resolution directory, so the bare search path has to be tried too. The
    // slash missing from b's entry must also have been added.
    EXPECT_EQ(b + "only_b.txt", fu->fullPathForFilename("only_b.txt"));
    EXPECT_EQ("", fu->fullPathForFilename("missing.plist"));
    EXPECT_FALSE(fu->isFileExist("missing.plist"));
    EXPECT_EQ("a-low", fu->getStringFromFile("p01_Common.plist"));

    // Changing the order changes the answer (the cache is dropped).
    fu->setSearchPaths({b, a});
    // With b in front, its resources-hd copy is reached before either directory of a.
    EXPECT_EQ(b + "resources-hd/p01_Common.plist", fu->fullPathForFilename("p01_Common.plist"));

    // A file that appears after a miss is found (misses are not cached).
    touch(a + "late.txt", "x");
    EXPECT_TRUE(fu->isFileExist("late.txt"));
}

TEST_F(PlatformFileUtils, AbsolutePathsPassThroughWhenPresent) {
    const std::string file = dir.path() + "abs.bin";
    touch(file, "abc");
    EXPECT_EQ(file, fu->fullPathForFilename(file));
    EXPECT_EQ("", fu->fullPathForFilename(dir.path() + "nope.bin"));
    EXPECT_EQ(3, fu->getFileSize(file));
    // -1 marks a missing file, which keeps it distinct from an empty one, whose size is 0.
    EXPECT_EQ(-1, fu->getFileSize(dir.path() + "nope.bin"));
    EXPECT_FALSE(fu->isFileExist(dir.path()));  // a directory is not a file
    EXPECT_TRUE(fu->isDirectoryExist(dir.path()));
}

TEST_F(PlatformFileUtils, WritableDirectoryEndsWithSlashAndExists) {
    const std::string w = fu->getWritablePath();
    ASSERT_FALSE(w.empty());
    EXPECT_EQ('/', w.back());
    EXPECT_TRUE(fu->isDirectoryExist(w));
}

TEST_F(PlatformFileUtils, WritesReadBackBytesExactly) {
    const std::string path = fu->getWritablePath() + "savegame.pfile";
    // Includes NUL, 255, LF and CR, the values that C string handling or newline translation would
    // damage.
    engine::Data bytes = {0, 1, 2, 255, 0, 10, 13};
    ASSERT_TRUE(fu->writeDataToFile(bytes, path));
    EXPECT_EQ(bytes, fu->getDataFromFile(path));

    ASSERT_TRUE(fu->writeStringToFile("second, shorter", path));
    EXPECT_EQ("second, shorter", fu->getStringFromFile(path));
    // Writing nothing still succeeds and must cut the 15 bytes already there down to 0.
    ASSERT_TRUE(fu->writeStringToFile("", path));
    EXPECT_EQ(0, fu->getFileSize(path));

    // No temporary file is left behind.
    int entries = 0;
    for (const auto& e : fs::directory_iterator(fu->getWritablePath())) {
        (void)e;
        ++entries;
    }
    // Three writes went to the same path, so the one entry is savegame.pfile itself.
    EXPECT_EQ(1, entries);
}

TEST_F(PlatformFileUtils, FailedWriteKeepsTheOldFileAndSaysSo) {
    const std::string path = fu->getWritablePath() + "keep.txt";
    ASSERT_TRUE(fu->writeStringToFile("old", path));
    // Created after the successful write, so that write cannot account for the captured lines.
    platform_test::LogCapture log;
    // Writing does not create missing parent directories; the call fails instead.
    EXPECT_FALSE(fu->writeStringToFile("new", fu->getWritablePath() + "no/such/dir/keep.txt"));
    EXPECT_FALSE(log.lines.empty());
    EXPECT_EQ("old", fu->getStringFromFile(path));
}

TEST_F(PlatformFileUtils, RemoveRenameAndDirectories) {
    const std::string w = fu->getWritablePath();
    ASSERT_TRUE(fu->createDirectory(w + "a/b/c"));
    EXPECT_TRUE(fu->isDirectoryExist(w + "a/b/c"));

    ASSERT_TRUE(fu->writeStringToFile("t0", w + "thumbnail0.plist"));
    ASSERT_TRUE(fu->writeStringToFile("old", w + "thumbnail.plist"));
    // The target already exists, and the rename must replace its "old" content.
    ASSERT_TRUE(fu->renameFile(w, "thumbnail0.plist", "thumbnail.plist"));
    EXPECT_EQ("t0", fu->getStringFromFile(w + "thumbnail.plist"));
    EXPECT_FALSE(fu->isFileExist(w + "thumbnail0.plist"));

    // Entries are full paths, directories carry a trailing slash, and nested ones such as a/b are
    // left out. The vector comparison also fixes their order.
    EXPECT_EQ((std::vector<std::string>{w + "a/", w + "thumbnail.plist"}), fu->listFiles(w));
    EXPECT_TRUE(fu->listFiles(w + "missing").empty());

    EXPECT_TRUE(fu->removeFile(w + "thumbnail.plist"));
    EXPECT_FALSE(fu->isFileExist(w + "thumbnail.plist"));
    EXPECT_FALSE(fu->removeFile(w + "thumbnail.plist"));
    EXPECT_FALSE(fu->renameFile(w, "missing", "other"));

    // The directory still contains b/c, so removal has to be recursive.
    EXPECT_TRUE(fu->removeDirectory(w + "a"));
    EXPECT_FALSE(fu->isDirectoryExist(w + "a"));
}

TEST_F(PlatformFileUtils, MissingFilesReadAsEmpty) {
    // An empty result alone cannot tell a missing file from an empty one; isFileExist or
    // getFileSize can.
    EXPECT_EQ("", fu->getStringFromFile("nothing-here.txt"));
    EXPECT_TRUE(fu->getDataFromFile(dir.path() + "nothing-here.bin").empty());
}
