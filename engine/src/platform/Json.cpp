// Json: cJSON parses the text; the result is copied into our own node tree so that callers never
// see cJSON types and the tree owns plain standard containers.
#include "engine/Json.h"

#include <cJSON.h>

#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/Log.h"

namespace engine {

// Converts a cJSON tree into Json nodes.
class JsonBuilder {
public:
    // Recurses through the children and copies names and strings, so the result does not depend on
    // the cJSON tree, which parse() deletes afterwards.
    static void build(const cJSON* from, Json& to) {
        // Only object members carry a name; for array elements and the root this pointer is null.
        if (from->string) to._name = from->string;
        if (cJSON_IsBool(from)) {
            to._type = Json::Type::Bool;
            to._bool = cJSON_IsTrue(from);
        } else if (cJSON_IsNumber(from)) {
            to._type = Json::Type::Number;
            to._number = from->valuedouble;
        } else if (cJSON_IsString(from)) {
            to._type = Json::Type::String;
            to._string = from->valuestring ? from->valuestring : "";
        } else if (cJSON_IsArray(from) || cJSON_IsObject(from)) {
            to._type = cJSON_IsArray(from) ? Json::Type::Array : Json::Type::Object;
            size_t count = 0;
            // Counting first lets the vector be sized once, so the child references passed down
            // the recursion are not invalidated by a reallocation.
            for (const cJSON* c = from->child; c; c = c->next) ++count;
            to._children.resize(count);
            size_t i = 0;
            for (const cJSON* c = from->child; c; c = c->next) build(c, to._children[i++]);
        } else {
            to._type = Json::Type::Null;
        }
    }
};

namespace {
const std::string kEmpty;
}

// Returns a tree the caller owns and frees with release(), or null when the text is empty,
// malformed or followed by more text.
Json* Json::parse(const char* text, size_t length) {
    if (!text || length == 0) {
        logTagged("Json", "parse: empty text");
        return nullptr;
    }
    const char* end = nullptr;
    // Length-bounded parse: the text need not be NUL-terminated; trailing garbage is refused.
    cJSON* root = cJSON_ParseWithLengthOpts(text, length, &end, 0);
    if (!root) {
        // On failure cJSON sets end to where parsing stopped; offset 0 is logged if there is no
        // usable position.
        size_t at = end && end >= text ? static_cast<size_t>(end - text) : 0;
        logTagged("Json", "parse: malformed JSON near byte %zu", at);
        return nullptr;
    }
    // Only blanks may follow the value.
    for (const char* p = end; p && p < text + length; ++p) {
        // NUL counts as a blank, so a length that includes the terminator is accepted. The text
        // "{} x" is refused at byte 3.
        if (*p != ' ' && *p != '\t' && *p != '\r' && *p != '\n' && *p != '\0') {
            logTagged("Json", "parse: text after the JSON value at byte %zu", static_cast<size_t>(p - text));
            cJSON_Delete(root);
            return nullptr;
        }
    }
    Json* out = new Json();
    JsonBuilder::build(root, *out);
    out->_name.clear();
    cJSON_Delete(root);
    return out;
}

Json* Json::parse(const std::string& text) { return parse(text.data(), text.size()); }

std::unique_ptr<Json> Json::parseUnique(const std::string& text) { return std::unique_ptr<Json>(parse(text)); }

void Json::release(Json* root) { delete root; }

int Json::asInt() const {
    // NaN compares false with both limits below and would reach the cast, where the result is
    // undefined.
    if (_type != Type::Number || std::isnan(_number)) return 0;
    // Clamps before casting, since an out-of-range cast is undefined: 3e9 gives 2147483647, while
    // 2.9 is simply cut to 2.
    if (_number >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (_number <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(_number);
}

int64_t Json::asInt64() const {
    if (_type != Type::Number || std::isnan(_number)) return 0;
    // The bound lies just under 2^63, about 9.223e18, so a value that passes both tests fits the
    // cast.
    if (_number >= 9.2e18) return std::numeric_limits<int64_t>::max();
    if (_number <= -9.2e18) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(_number);
}

// The shared empty string lets a node of another type still return a reference.
const std::string& Json::asString() const { return _type == Type::String ? _string : kEmpty; }

// Searches in document order, so with duplicate names the first one wins. The pointer refers into
// this tree and dies with it.
const Json* Json::get(const std::string& name) const {
    if (_type != Type::Object) return nullptr;
    for (const auto& child : _children) {
        if (child._name == name) return &child;
    }
    return nullptr;
}

std::string Json::getString(const std::string& name, const std::string& defaultValue) const {
    const Json* j = get(name);
    return j && j->isString() ? j->_string : defaultValue;
}

// A missing member and one of another type both give the default. Nothing is converted: the string
// "5" yields defaultValue, and a number too large for int is clamped by asInt().
int Json::getInt(const std::string& name, int defaultValue) const {
    const Json* j = get(name);
    return j && j->isNumber() ? j->asInt() : defaultValue;
}

int64_t Json::getInt64(const std::string& name, int64_t defaultValue) const {
    const Json* j = get(name);
    return j && j->isNumber() ? j->asInt64() : defaultValue;
}

double Json::getDouble(const std::string& name, double defaultValue) const {
    const Json* j = get(name);
    return j && j->isNumber() ? j->_number : defaultValue;
}

bool Json::getBool(const std::string& name, bool defaultValue) const {
    const Json* j = get(name);
    return j && j->isBool() ? j->_bool : defaultValue;
}

}  // namespace engine
