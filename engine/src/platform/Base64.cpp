// Base64: OpenSSL's block codec, with our own validation in front of the decoder (OpenSSL's block
// decoder neither skips line breaks nor reports the padding it decoded).
#include "engine/Base64.h"

#include <openssl/evp.h>

namespace engine {
namespace Base64 {

namespace {

bool inAlphabet(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::string encode(const unsigned char* bytes, size_t length) {
    if (!bytes || length == 0) return std::string();
    std::string out(4 * ((length + 2) / 3) + 1, '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(&out[0]), bytes, static_cast<int>(length));
    out.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return out;
}

std::string encode(const std::string& bytes) {
    return encode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

bool decode(const std::string& text, std::vector<unsigned char>& out) {
    out.clear();
    std::string compact;
    compact.reserve(text.size());
    size_t padding = 0;
    for (char c : text) {
        if (isBlank(c)) continue;
        if (c == '=') {
            ++padding;
            continue;
        }
        if (padding > 0 || !inAlphabet(c)) return false;  // "=" in the middle, or a foreign character
        compact += c;
    }
    size_t rest = compact.size() % 4;
    // A lone final character cannot carry a byte; more than two "=" is never valid.
    if (rest == 1 || padding > 2 || (padding > 0 && (compact.size() + padding) % 4 != 0)) return false;
    if (compact.empty()) return true;
    size_t missing = rest == 0 ? 0 : 4 - rest;
    compact.append(missing, '=');
    std::vector<unsigned char> buffer(compact.size() / 4 * 3);
    int n = EVP_DecodeBlock(buffer.data(), reinterpret_cast<const unsigned char*>(compact.data()),
                            static_cast<int>(compact.size()));
    if (n < 0) return false;
    buffer.resize(static_cast<size_t>(n) - missing);  // the block decoder counts padding as zero bytes
    out.swap(buffer);
    return true;
}

bool decode(const std::string& text, std::string& out) {
    std::vector<unsigned char> bytes;
    bool ok = decode(text, bytes);
    out.assign(bytes.begin(), bytes.end());
    return ok;
}

std::string decode(const std::string& text) {
    std::string out;
    decode(text, out);
    return out;
}

}  // namespace Base64
}  // namespace engine
