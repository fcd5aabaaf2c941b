/*
 * Cuts recipe text into statements made of tokens. readFile() loads the file and hands it to
 * lex(), which runs lexLine() on each physical line and gathers tokens in `pending` until a line
 * ends without a continuation. Lexing stops at the first error, and statements already appended
 * stay in the caller's list.
 */
#include "RecipeLexer.h"

#include <fstream>
#include <sstream>

namespace baker {

namespace {

// Carriage returns count as blanks because files are read in binary mode, so CRLF line ends leave
// no stray character.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Appends the tokens of one physical line; answers false on an unterminated string.
bool lexLine(const std::string& line, std::vector<Token>& out, std::string& problem) {
    // A quote also ends a bare word, so ab"c d" gives two tokens.
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isBlank(line[i])) ++i;
        if (i >= line.size()) break;
        if (line[i] == '#' && (i + 1 == line.size() || isBlank(line[i + 1]))) break;
        Token token;
        if (line[i] == '"') {
            token.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                // A backslash before any other character stays as it is.
                if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) c = line[i++];
                token.text.push_back(c);
            }
            if (!closed) {
                problem = "unterminated string";
                return false;
            }
        } else {
            while (i < line.size() && !isBlank(line[i]) && line[i] != '"') token.text.push_back(line[i++]);
        }
        // An empty string "" still yields a token.
        out.push_back(std::move(token));
    }
    return true;
}

}  // namespace

bool RecipeLexer::readFile(const std::string& path, std::vector<RecipeLine>& lines, BakeError& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = {path, 0, "cannot open recipe"};
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return lex(text.str(), path, lines, error);
}

bool RecipeLexer::lex(const std::string& text, const std::string& fileName, std::vector<RecipeLine>& lines,
                      BakeError& error) {
    std::istringstream in(text);
    std::string physical;
    int number = 0;
    RecipeLine pending;
    bool continuing = false;
    while (std::getline(in, physical)) {
        ++number;
        std::vector<Token> tokens;
        std::string problem;
        if (!lexLine(physical, tokens, problem)) {
            error = {fileName, number, problem};
            return false;
        }
        // Continued lines keep the number of the line where the statement began.
        if (!continuing) pending = RecipeLine{number, {}};
        // is() refuses quoted tokens, so a quoted backslash does not continue the line.
        continuing = !tokens.empty() && tokens.back().is("\\");
        if (continuing) tokens.pop_back();
        pending.tokens.insert(pending.tokens.end(), tokens.begin(), tokens.end());
        if (!continuing && !pending.tokens.empty()) {
            lines.push_back(std::move(pending));
            pending = RecipeLine{};
        }
    }
    // Text that ends on a continuation still yields its statement.
    if (continuing && !pending.tokens.empty()) lines.push_back(std::move(pending));
    return true;
}

}  // namespace baker
