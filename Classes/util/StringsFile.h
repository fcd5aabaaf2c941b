// StringsFile: the parser of the localization strings files. One entry per line:
//     "key" = "value";
// A blank on each side of "="; "\n" (backslash, n) in key or value is a line break. A line that
// holds "//", "/*" or "*/" anywhere is skipped whole (so a value cannot carry a link), as is a
// line without "=". The first definition of a key wins. Pure: no files, no engine.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace StringsFile {

struct Result {
    std::map<std::string, std::string> entries;
    // 1-based numbers of the lines that looked like entries but gave none (a comment marker
    // inside an entry, no "=", an empty key), so the loader can log them.
    std::vector<int> brokenLines;
    // Keys defined again after their first definition (the later value is ignored).
    std::vector<std::string> duplicateKeys;
};

Result parse(const std::string& text);

// Every two-character sequence backslash-n of text turned into a line break.
std::string unescapeLineBreaks(const std::string& text);

}  // namespace StringsFile
