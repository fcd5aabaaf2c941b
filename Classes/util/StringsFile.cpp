// StringsFile: the strings-file parser (see the header for the format).
#include "util/StringsFile.h"

namespace StringsFile {

namespace {

// Spaces and tabs, and the carriage return of a file saved with CRLF line ends.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string trim(const std::string& text) {
    std::string::size_type begin = 0, end = text.size();
    while (begin < end && isBlank(text[begin])) ++begin;
    while (end > begin && isBlank(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

bool hasCommentMarker(const std::string& line) {
    return line.find("//") != std::string::npos || line.find("/*") != std::string::npos ||
           line.find("*/") != std::string::npos;
}

// A line meant as a comment (or a blank line) is skipped silently; others that give no entry are
// reported.
bool isCommentOrBlank(const std::string& trimmed) {
    return trimmed.empty() || trimmed.compare(0, 2, "//") == 0 || trimmed.compare(0, 2, "/*") == 0 ||
           trimmed.front() == '*';
}

std::string keyOf(const std::string& beforeEquals) {
    // The blank before "=" is part of the format; trimming takes it (and any further blanks)
    // without eating a key character when a writer left the blank out.
    std::string key = trim(beforeEquals);
    if (!key.empty() && key.front() == '"') key.erase(0, 1);
    if (!key.empty() && key.back() == '"') key.pop_back();
    return key;
}

std::string valueOf(const std::string& afterEquals) {
    std::string value = trim(afterEquals);
    if (!value.empty() && value.front() == '"') value.erase(0, 1);
    if (!value.empty() && value.back() == ';') value.pop_back();
    const std::string::size_type lastQuote = value.rfind('"');
    if (lastQuote != std::string::npos) value.erase(lastQuote);
    return value;
}

}  // namespace

std::string unescapeLineBreaks(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::string::size_type i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

Result parse(const std::string& text) {
    Result result;
    std::string::size_type start = 0;
    int lineNumber = 0;
    while (start < text.size()) {
        std::string::size_type end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (lineNumber == 1 && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);  // UTF-8 mark

        const std::string trimmed = trim(line);
        if (isCommentOrBlank(trimmed)) continue;
        const std::string::size_type equals = line.find('=');
        if (hasCommentMarker(line) || equals == std::string::npos) {
            result.brokenLines.push_back(lineNumber);
            continue;
        }
        const std::string key = unescapeLineBreaks(keyOf(line.substr(0, equals)));
        if (key.empty()) {
            result.brokenLines.push_back(lineNumber);
            continue;
        }
        const std::string value = unescapeLineBreaks(valueOf(line.substr(equals + 1)));
        if (!result.entries.emplace(key, value).second) result.duplicateKeys.push_back(key);
    }
    return result;
}

}  // namespace StringsFile
