// The shipped strings files: both parse cleanly, hold the same keys, carry the same format
// conversions as their keys, and hold every key the game's code looks up.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "util/StringsFile.h"

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

StringsFile::Result parseShipped(const char* name) {
    return StringsFile::parse(readFile(fs::path(VP_ASSETS_DIR) / "strings" / name));
}

// The printf conversions of a text, in order ("%%" is none).
std::vector<std::string> conversions(const std::string& text) {
    static const std::regex conversion("%(%|[-+ #0]*[0-9]*(?:\\.[0-9]+)?(?:ll|l|h)?[diouxXeEfgGcs@])");
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), conversion); it != std::sregex_iterator(); ++it) {
        if ((*it)[1] != "%") found.push_back(it->str());
    }
    return found;
}

// Whether text holds Japanese script: UTF-8 lead bytes E3 (kana, CJK punctuation), E4 to E9
// (ideographs) or EF (full-width forms).
bool hasJapanese(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const unsigned char byte = static_cast<unsigned char>(c);
        return (byte >= 0xE3 && byte <= 0xE9) || byte == 0xEF;
    });
}

// Source files under folder (recursively) whose name ends with one of the extensions.
std::vector<fs::path> filesUnder(const fs::path& folder, const std::vector<std::string>& extensions) {
    std::vector<fs::path> found;
    if (!fs::is_directory(folder)) return found;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string ext = entry.path().extension().string();
        if (entry.is_regular_file() && std::find(extensions.begin(), extensions.end(), ext) != extensions.end()) {
            found.push_back(entry.path());
        }
    }
    return found;
}

// The game's texts in its sources: every literal passed to LocalizedString, and every other
// literal in Japanese (texts handed on to a lookup through a variable), outside comment lines.
// C++ escapes for line breaks become line breaks, as the strings files have them.
std::set<std::string> keysUsedInCode() {
    static const std::regex call("LocalizedString\\(\\s*\"((?:[^\"\\\\]|\\\\.)*)\"");
    static const std::regex literal("\"((?:[^\"\\\\]|\\\\.)*)\"");
    static const std::regex commentLine("^\\s*(//|\\*|/\\*)");
    std::set<std::string> keys;
    const fs::path classes = fs::path(VP_ASSETS_DIR).parent_path() / "Classes";
    for (const fs::path& path : filesUnder(classes, {".cpp", ".h"})) {
        if (path.filename() == "LocalizedString.cpp" || path.filename() == "StringsFile.cpp") continue;
        std::istringstream source(readFile(path));
        for (std::string line; std::getline(source, line);) {
            if (std::regex_search(line, commentLine)) continue;
            for (auto it = std::sregex_iterator(line.begin(), line.end(), call); it != std::sregex_iterator(); ++it) {
                keys.insert(StringsFile::unescapeLineBreaks((*it)[1].str()));
            }
            for (auto it = std::sregex_iterator(line.begin(), line.end(), literal); it != std::sregex_iterator();
                 ++it) {
                if (hasJapanese((*it)[1].str())) keys.insert(StringsFile::unescapeLineBreaks((*it)[1].str()));
            }
        }
    }
    return keys;
}

// The Japanese label texts of the layouts (their "text" members), localized when loaded.
std::set<std::string> japaneseLayoutTexts() {
    static const std::regex text("\"text\"\\s*:\\s*\"((?:[^\"\\\\]|\\\\.)*)\"");
    std::set<std::string> keys;
    for (const fs::path& path : filesUnder(fs::path(VP_ASSETS_DIR) / "layouts", {".layout"})) {
        const std::string layout = readFile(path);
        for (auto it = std::sregex_iterator(layout.begin(), layout.end(), text); it != std::sregex_iterator(); ++it) {
            if (hasJapanese((*it)[1].str())) keys.insert(StringsFile::unescapeLineBreaks((*it)[1].str()));
        }
    }
    return keys;
}

std::set<std::string> keysOf(const std::map<std::string, std::string>& entries) {
    std::set<std::string> keys;
    for (const auto& entry : entries) keys.insert(entry.first);
    return keys;
}

TEST(LocalizedStringFilesTest, BothFilesParseCleanlyWithTheSameKeys) {
    const StringsFile::Result ja = parseShipped("Localized_ja");
    const StringsFile::Result en = parseShipped("Localized_en");
    EXPECT_TRUE(ja.brokenLines.empty()) << "Localized_ja line " << ja.brokenLines.front();
    EXPECT_TRUE(en.brokenLines.empty()) << "Localized_en line " << en.brokenLines.front();
    EXPECT_TRUE(ja.duplicateKeys.empty()) << ja.duplicateKeys.front();
    EXPECT_TRUE(en.duplicateKeys.empty()) << en.duplicateKeys.front();
    EXPECT_GE(ja.entries.size(), 72u);
    EXPECT_EQ(keysOf(ja.entries), keysOf(en.entries));
    for (const auto& entry : en.entries) EXPECT_FALSE(entry.second.empty()) << entry.first;
}

TEST(LocalizedStringFilesTest, TranslationsKeepTheFormatConversionsOfTheirKeys) {
    const StringsFile::Result ja = parseShipped("Localized_ja");
    const StringsFile::Result en = parseShipped("Localized_en");
    for (const auto& [key, enValue] : en.entries) {
        const auto jaValue = ja.entries.find(key);
        if (jaValue == ja.entries.end()) continue;  // reported by the key-set test
        // The game formats these texts with the values of the key's conversions.
        EXPECT_EQ(conversions(jaValue->second), conversions(enValue)) << key;
        if (!conversions(key).empty()) {
            EXPECT_EQ(conversions(enValue), conversions(key)) << key;
        }
    }
}

TEST(LocalizedStringFilesTest, EveryTextOfTheCodeAndTheLayoutsIsInBothFiles) {
    const std::set<std::string> ja = keysOf(parseShipped("Localized_ja").entries);
    const std::set<std::string> en = keysOf(parseShipped("Localized_en").entries);
    std::set<std::string> used = keysUsedInCode();
    EXPECT_FALSE(used.empty()) << "no texts found in the sources: is the scan broken?";
    const std::set<std::string> layoutTexts = japaneseLayoutTexts();
    used.insert(layoutTexts.begin(), layoutTexts.end());
    for (const std::string& key : used) {
        EXPECT_EQ(ja.count(key), 1u) << "Localized_ja lacks \"" << key << '"';
        EXPECT_EQ(en.count(key), 1u) << "Localized_en lacks \"" << key << '"';
    }
}

}  // namespace
