// MyHelpers: list and string conversions, URL parameters, encodings and digests.
#include "util/MyHelpers.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include <openssl/evp.h>

#include "engine/Base64.h"
#include "engine/Log.h"

namespace MyHelpers {

namespace {

// A whole decimal integer in the int range ("12", "-3"); no blanks, no trailing text.
bool parseInt(const std::string& text, int& out) {
    if (text.empty()) return false;
    // strtol reports overflow through errno and leaves it alone on success, so a value left by an
    // earlier call has to be cleared first.
    errno = 0;
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, 10);
    // Comparing end with the full size turns away trailing text, a lone sign and an embedded NUL,
    // all of which stop strtol early. The int bounds matter where long has 64 bits: 2147483648
    // fits a long but is refused here.
    if (errno != 0 || end != text.c_str() + text.size() || value < INT_MIN || value > INT_MAX) return false;
    // strtol skips leading blanks, so " 12" gets past the check above; the first character gives
    // it away.
    if (!(std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-' || text[0] == '+')) return false;
    out = static_cast<int>(value);
    return true;
}

// Splits at the first separator, and parseInt must accept both halves: with '_', "3_4" gives (3,
// 4), while "3_4_5" fails because "4_5" is no integer. On failure out.first may already be
// overwritten, so use the pair only after true.
bool parsePair(const std::string& text, char separator, std::pair<int, int>& out) {
    size_t at = text.find(separator);
    if (at == std::string::npos) return false;
    return parseInt(text.substr(0, at), out.first) && parseInt(text.substr(at + 1), out.second);
}

}  // namespace

// Empty fields are kept: "a,,b" gives "a", "" and "b", and an empty text gives one empty field.
// Callers that do not want them must skip them.
std::vector<std::string> splitString(const std::string& text, const std::string& delimiter) {
    std::vector<std::string> parts;
    // An empty delimiter would be found at start again and again without moving it on, and the
    // loop would not end.
    if (delimiter.empty()) return {text};
    size_t start = 0;
    for (size_t found; (found = text.find(delimiter, start)) != std::string::npos;) {
        parts.push_back(text.substr(start, found - start));
        start = found + delimiter.size();
    }
    parts.push_back(text.substr(start));
    return parts;
}

std::string vectorInt2string(const std::vector<int>& values) {
    std::string text;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0) text += ",";
        text += std::to_string(values[i]);
    }
    return text;
}

// Reading stops at the first field that is no integer and keeps what came before: "1,,2,x,3" gives
// {1, 2} and a log line. Empty fields are skipped silently, so an empty text gives an empty list.
std::vector<int> string2vectorInt(const std::string& text) {
    std::vector<int> values;
    for (const std::string& field : splitString(text, ",")) {
        if (field.empty()) continue;
        int value = 0;
        if (!parseInt(field, value)) {
            engine::logTagged("helpers", "not an integer list: \"%s\"", text.c_str());
            break;
        }
        values.push_back(value);
    }
    return values;
}

// (1, 2) and (3, 4) become "1_2,3_4", the form string2vectorIntInt reads back.
std::string vectorIntInt2string(const std::vector<std::pair<int, int>>& values) {
    std::string text;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0) text += ",";
        text += std::to_string(values[i].first) + "_" + std::to_string(values[i].second);
    }
    return text;
}

// Unlike in string2vectorInt, an empty field ends the list too, and nothing is logged: "1_2,,3_4"
// gives just (1, 2).
std::vector<std::pair<int, int>> string2vectorIntInt(const std::string& text) {
    std::vector<std::pair<int, int>> values;
    if (text.empty()) return values;
    for (const std::string& field : splitString(text, ",")) {
        std::pair<int, int> pair;
        if (!parsePair(field, '_', pair)) break;  // the list ends at the first element that is no pair
        values.push_back(pair);
    }
    return values;
}

engine::ValueVector toValueVector(const std::vector<int>& values) {
    engine::ValueVector out;
    out.reserve(values.size());
    for (int v : values) out.emplace_back(v);
    return out;
}

// Each inner list becomes one nested vector value through the int overload, so an empty list still
// keeps its place.
engine::ValueVector toValueVector(const std::vector<std::vector<int>>& values) {
    engine::ValueVector out;
    out.reserve(values.size());
    for (const std::vector<int>& list : values) out.emplace_back(toValueVector(list));
    return out;
}

// A pair is stored as the string "3,4", with a comma and not the '_' of the text form. The pair
// overload of restoreVector splits at that comma, so the two must change together.
engine::ValueVector toValueVector(const std::vector<std::pair<int, int>>& values) {
    engine::ValueVector out;
    out.reserve(values.size());
    for (const auto& pair : values) out.emplace_back(std::to_string(pair.first) + "," + std::to_string(pair.second));
    return out;
}

// Values of other types, and strings that parseInt refuses, are dropped and not replaced by 0. The
// result can therefore be shorter than the input, and positions need not match.
void restoreVector(const engine::ValueVector& values, std::vector<int>& out) {
    out.clear();
    for (const engine::Value& v : values) {
        switch (v.getType()) {
            case engine::Value::Type::INTEGER:
            case engine::Value::Type::FLOAT:
            case engine::Value::Type::DOUBLE:
            case engine::Value::Type::BOOLEAN: out.push_back(v.asInt()); break;
            case engine::Value::Type::STRING: {
                int parsed = 0;
                if (parseInt(v.asString(), parsed)) out.push_back(parsed);
                break;
            }
            default: break;
        }
    }
}

// Entries that are not vectors are dropped; a vector whose entries are all unusable still adds an
// empty list.
void restoreVector(const engine::ValueVector& values, std::vector<std::vector<int>>& out) {
    out.clear();
    for (const engine::Value& v : values) {
        if (v.getType() != engine::Value::Type::VECTOR) continue;
        std::vector<int> list;
        restoreVector(v.asValueVector(), list);
        out.push_back(std::move(list));
    }
}

void restoreVector(const engine::ValueVector& values, std::vector<std::pair<int, int>>& out) {
    out.clear();
    for (const engine::Value& v : values) {
        std::pair<int, int> pair;
        if (v.getType() == engine::Value::Type::STRING && parsePair(v.asString(), ',', pair)) out.push_back(pair);
    }
}

// The first '=' separates name from value, so a value may contain more of them. A repeated name
// keeps its last value: "a=1&b&a=2=3" gives a as "2=3" and b as "". Percent escapes stay as they
// are.
std::map<std::string, std::string> parseUrlParams(const std::string& text) {
    std::map<std::string, std::string> params;
    for (const std::string& param : splitString(text, "&")) {
        if (param.empty()) continue;
        size_t eq = param.find('=');
        if (eq == std::string::npos)
            params[param] = std::string();
        else
            params[param.substr(0, eq)] = param.substr(eq + 1);
    }
    return params;
}

// The result refers to the map's own entry or to the shared Null, so the map must outlive it and
// the entry must not be erased meanwhile.
const engine::Value& getValue(const engine::ValueMap& map, const std::string& key) {
    auto it = map.find(key);
    return it != map.end() ? it->second : engine::Value::Null;
}

std::string urlEncode(const std::string& text) {
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size() * 3);
    // The unsigned type keeps bytes from 0x80 up positive; as negative chars they would index
    // outside kHex after the shift. Encoding goes byte by byte: a space becomes "%20", and the
    // UTF-8 bytes C3 A9 become "%c3%a9".
    for (unsigned char c : text) {
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                          c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0f];
        }
    }
    return out;
}

std::string base64Encode(const std::string& bytes) { return engine::Base64::encode(bytes); }

std::string base64Decode(const std::string& text) { return engine::Base64::decode(text); }

// Gives two lowercase digits per byte, high half first, so 0x0a becomes "0a" with its leading
// zero.
std::string bin2String(const unsigned char* bytes, size_t length) {
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    if (bytes == nullptr) return out;
    out.reserve(length * 2);
    for (size_t i = 0; i < length; ++i) {
        out += kHex[bytes[i] >> 4];
        out += kHex[bytes[i] & 0x0f];
    }
    return out;
}

std::string createMD5(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // EVP_Digest sets length to the bytes it wrote, 16 for MD5, so the result has 32 hex digits.
    // An empty result means the digest failed, since even an empty text has one.
    if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr) != 1) {
        engine::logTagged("helpers", "MD5 digest failed");
        return std::string();
    }
    return bin2String(digest, length);
}

}  // namespace MyHelpers
