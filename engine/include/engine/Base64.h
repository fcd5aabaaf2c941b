// Base64: the standard (RFC 4648) codec with "+" and "/" and "=" padding.
#pragma once

#include <string>
#include <vector>

namespace engine {

namespace Base64 {

std::string encode(const unsigned char* bytes, size_t length);
std::string encode(const std::string& bytes);

// Decodes text into out. Blanks, tabs and line breaks are ignored (wrapped text decodes);
// padding may be present or left off. Any other character outside the alphabet, or "=" before
// the end, makes the whole text invalid: answers false and leaves out empty.
bool decode(const std::string& text, std::vector<unsigned char>& out);
bool decode(const std::string& text, std::string& out);
// Convenience form: the decoded bytes, or "" for invalid text.
std::string decode(const std::string& text);

}  // namespace Base64

}  // namespace engine
