// MyHelpers: reading members of JSON answers (engine tree and picojson values) and copying a
// JSON document into the key-value store.
#include "util/MyHelpers.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "engine/Json.h"
#include "engine/Log.h"
#include "util/MyUserDefault.h"

namespace MyHelpers {

namespace {

// Reads loosely typed JSON members with a default for whatever is missing or unusable, and copies
// JSON objects into the key-value store. The getters exist twice, for the engine's tree and for
// picojson objects, and share the strict text parsers here, so a number sent as a string is
// accepted only if the whole string is a number. picojson text goes through parsePicojson first,
// then picojsonGetObject can step down to a nested object for the getters or json2MyUserDefault.
bool wholeInt(const std::string& text, int& out) {
    if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-' || text[0] == '+'))
        return false;
    // strtoll sets errno on overflow but never clears it, so an old value would look like a
    // failure.
    errno = 0;
    char* end = nullptr;
    long long value = std::strtoll(text.c_str(), &end, 10);
    // The end test refuses "12a" and a lone "-"; the range test is needed because long long holds
    // more than int.
    if (errno != 0 || end != text.c_str() + text.size() || value < INT_MIN || value > INT_MAX) return false;
    out = static_cast<int>(value);
    return true;
}

bool wholeDouble(const std::string& text, double& out) {
    // strtod would skip leading blanks, so they are refused here.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return false;
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    // strtod also reads "inf" and "nan" and turns "1e999" into infinity; isfinite keeps all of
    // these out.
    if (end != text.c_str() + text.size() || !std::isfinite(value)) return false;
    out = value;
    return true;
}

// A JSON number as int: truncated toward zero, held to the int range (NaN cannot occur in JSON).
int truncatedInt(double number) {
    // Converting a double outside the int range is undefined in C++, so the limits are tested
    // before the cast: 3e9 gives INT_MAX.
    if (number >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (number <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(number);
}

// A string member as a double: times of day ("h:m:s.ff") count as seconds.
bool stringAsDouble(const std::string& text, double& out) {
    if (text.find(':') != std::string::npos) {
        // Text with a colon is never refused here; whatever the conversion yields is taken as the
        // value.
        out = hhmmss99ToSec(text);
        return true;
    }
    return wholeDouble(text, out);
}

std::string numberText(double number) {
    // Whole numbers print without fraction or exponent, so an id of 42.0 reads "42". Others use 17
    // digits, enough to restore the same double, so 0.1 becomes "0.10000000000000001".
    if (std::trunc(number) == number && std::fabs(number) < 1e15) return formatString("%.0f", number);
    return formatString("%.17g", number);
}

}  // namespace

// --- engine tree ---------------------------------------------------------------------------------

int Json_getInt(const engine::Json* object, const std::string& name, int defaultValue) {
    if (object == nullptr || !object->isObject()) return defaultValue;
    for (const engine::Json& member : *object) {
        if (member.getName() != name) continue;
        int value = 0;
        if (member.isNumber()) return member.asInt();
        // An unusable value does not end the search: with duplicate names, the first member that
        // converts wins.
        if (member.isString() && wholeInt(member.asString(), value)) return value;
    }
    return defaultValue;
}

double Json_getDouble(const engine::Json* object, const std::string& name, double defaultValue) {
    if (object == nullptr || !object->isObject()) return defaultValue;
    for (const engine::Json& member : *object) {
        if (member.getName() != name) continue;
        double value = 0;
        if (member.isNumber()) return member.asDouble();
        if (member.isString() && stringAsDouble(member.asString(), value)) return value;
    }
    return defaultValue;
}

std::string Json_getString(const engine::Json* object, const std::string& name, const std::string& defaultValue) {
    if (object == nullptr || !object->isObject()) return defaultValue;
    for (const engine::Json& member : *object) {
        if (member.getName() != name) continue;
        if (member.isString()) return member.asString();
        // Booleans, null and containers match neither test and lead to the default.
        if (member.isNumber()) return numberText(member.asDouble());
    }
    return defaultValue;
}

// --- picojson ------------------------------------------------------------------------------------

int Json_getInt(const picojson::object& object, const std::string& name, int defaultValue) {
    auto it = object.find(name);
    if (it == object.end()) return defaultValue;
    int value = 0;
    // The number 3.9 gives 3, but the string "3.9" gives the default, because wholeInt takes no
    // fraction.
    if (it->second.is<double>()) return truncatedInt(it->second.get<double>());
    if (it->second.is<std::string>() && wholeInt(it->second.get<std::string>(), value)) return value;
    return defaultValue;
}

double Json_getDouble(const picojson::object& object, const std::string& name, double defaultValue) {
    auto it = object.find(name);
    if (it == object.end()) return defaultValue;
    double value = 0;
    if (it->second.is<double>()) return it->second.get<double>();
    if (it->second.is<std::string>() && stringAsDouble(it->second.get<std::string>(), value)) return value;
    return defaultValue;
}

std::string Json_getString(const picojson::object& object, const std::string& name, const std::string& defaultValue) {
    auto it = object.find(name);
    if (it == object.end()) return defaultValue;
    if (it->second.is<std::string>()) return it->second.get<std::string>();
    if (it->second.is<double>()) return numberText(it->second.get<double>());
    return defaultValue;
}

// Returns the error text, empty on success. picojson throws when a number is not finite, and the
// catch turns that into an ordinary error and resets the partly filled value to null.
std::string parsePicojson(picojson::value& value, const std::string& text) {
    try {
        return picojson::parse(value, text);
    } catch (const std::overflow_error&) {
        value = picojson::value();
        return "a number out of range";
    }
}

// Walks a path such as "a/b" one object at a time; an empty path means the root itself. The result
// is a copy, and an empty object may mean a missing step, a non-object or a really empty one.
picojson::object picojsonGetObject(const picojson::value& root, const std::string& path) {
    const picojson::value* node = &root;
    if (!path.empty()) {
        for (const std::string& step : splitString(path, "/")) {
            if (!node->is<picojson::object>()) return picojson::object();
            const picojson::object& object = node->get<picojson::object>();
            auto it = object.find(step);
            if (it == object.end()) return picojson::object();
            node = &it->second;
        }
    }
    return node->is<picojson::object>() ? node->get<picojson::object>() : picojson::object();
}

// Null, arrays and nested objects are skipped, leaving a stored value under that key as it was.
// Numbers are stored as int, so 2.5 becomes 2. With overwrite false, existing keys win.
void json2MyUserDefault(const picojson::object& object, bool overwrite) {
    MyUserDefault* store = MyUserDefault::getInstance();
    for (const auto& [key, value] : object) {  // std::map: key order
        if (!overwrite && store->isExistKey(key)) continue;
        if (value.is<bool>())
            store->setBoolForKey(key, value.get<bool>());
        else if (value.is<double>())
            store->setIntegerForKey(key, truncatedInt(value.get<double>()));
        else if (value.is<std::string>())
            store->setStringForKey(key, value.get<std::string>());
    }
    // Called once after the loop rather than per key.
    store->synchronize();
}

// Accepts any parsed document; one whose root is not an object is logged and changes nothing in
// the store.
void json2MyUserDefault(const picojson::value& document, bool overwrite) {
    if (!document.is<picojson::object>()) {
        engine::logTagged("helpers", "json2MyUserDefault: the document is not an object");
        return;
    }
    json2MyUserDefault(document.get<picojson::object>(), overwrite);
}

}  // namespace MyHelpers
