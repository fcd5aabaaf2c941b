// RecipeLexer: splits a recipe file into numbered lines of tokens (bare words and quoted strings).
#pragma once

#include "BakeError.h"

#include <string>
#include <vector>

namespace baker {

struct Token {
    std::string text;
    bool quoted = false;  // a quoted token is never taken as a keyword or punctuation

    bool is(const char* word) const { return !quoted && text == word; }
};

struct RecipeLine {
    int number = 0;  // 1-based line in the file where the statement starts
    std::vector<Token> tokens;
};

// Lexical rules shared by every recipe kind:
// - tokens are separated by blanks; "..." is one token (\" and \\ escape inside it);
// - "#" at the start of a token, followed by a blank or the end of the line, starts a comment
//   (so colours such as #5a3000 stay tokens);
// - a bare "\" at the end of a line continues the statement on the next line;
// - blank and comment-only lines produce nothing.
class RecipeLexer {
public:
    static bool readFile(const std::string& path, std::vector<RecipeLine>& lines, BakeError& error);
    static bool lex(const std::string& text, const std::string& fileName, std::vector<RecipeLine>& lines,
                    BakeError& error);
};

}  // namespace baker
