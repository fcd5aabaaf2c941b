// Value: storage, copying and the conversions between kinds.
#include "engine/Value.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>
#include <strings.h>

namespace engine {

// Holds one value that may be empty, a number, a boolean, a string, a list or a map, and converts
// it to whichever kind a caller asks for. _type says which storage is live: scalars sit in _field,
// the rest in heap objects the value owns, and the accessors dereference those pointers on the
// strength of _type alone. Copies are deep, while moves take the pointers and leave the source
// empty. Integer and floating conversions share asInt64 and asDouble. Const container getters
// leave the value alone, whereas the non-const ones change its kind through reset.
const Value Value::Null;
// Returned by reference from the const getter when the value is of another kind, so it has to
// outlive those callers.
const ValueVector Value::EmptyVector;
const ValueMap Value::EmptyMap;

namespace {

// Plays the same part for the const asIntKeyMap.
const ValueMapIntKey kEmptyIntKeyMap;

// Shortest text that reads back as the same number.
template <class T>
std::string numberToString(T v) {
    // NaN never equals itself, so the read-back test below could not accept it; infinities are
    // likewise spelled out by hand.
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
    // Tries growing precision until the text parses back to the same number. 0.1f passes at once
    // as "0.1", while the double 0.1 + 0.2 fails with 15 and 16 digits and ends as
    // "0.30000000000000004".
    for (int precision = (std::is_same<T, float>::value ? 6 : 15); precision <= 17; ++precision) {
        std::ostringstream out;
        out.precision(precision);
        out << v;
        std::istringstream back(out.str());
        T parsed{};
        back >> parsed;
        if (parsed == v) return out.str();
    }
    std::ostringstream out;
    out.precision(17);
    out << v;
    return out.str();
}

// Reads the leading number and ignores the rest: "12px" gives 12, and "abc", where nothing is
// consumed, gives 0.
double parseDouble(const std::string& s) {
    const char* begin = s.c_str();
    char* end = nullptr;
    double d = std::strtod(begin, &end);
    return end == begin ? 0.0 : d;
}

int64_t parseInt64(const std::string& s) {
    const char* begin = s.c_str();
    char* end = nullptr;
    errno = 0;
    // Stops at the first character that is not a digit, and a number too large for 64 bits comes
    // back as the nearest limit.
    long long v = std::strtoll(begin, &end, 10);
    if (end == begin) return 0;
    // "2.5e3" and the like: fall back to the floating reading, truncated.
    if (*end == '.' || *end == 'e' || *end == 'E') {
        double d = parseDouble(s);
        // The bound lies just inside the 64-bit range, about 9.223e18, because casting a double
        // beyond that range is undefined. "1e19" therefore gives 0.
        if (d >= 9.2e18 || d <= -9.2e18 || std::isnan(d)) return 0;
        return static_cast<int64_t>(d);
    }
    return v;
}

int clampToInt(int64_t v) {
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

// Truncates toward zero, so -2.7 gives -2. The limits are tested before the cast, which is
// undefined for NaN and for values int cannot hold.
int doubleToInt(double d) {
    if (std::isnan(d)) return 0;
    if (d >= 2147483647.0) return std::numeric_limits<int>::max();
    if (d <= -2147483648.0) return std::numeric_limits<int>::min();
    return static_cast<int>(d);
}

}  // namespace

Value::Value() = default;
Value::Value(int v) : _type(Type::INTEGER) { _field.intVal = v; }
// Keeps the number as an int when it fits and as a double otherwise: 3000000000 becomes DOUBLE.
// Beyond 2^53 the double can lose the last digits.
Value::Value(long long v) {
    if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
        _type = Type::INTEGER;
        _field.intVal = static_cast<int>(v);
    } else {
        _type = Type::DOUBLE;
        _field.doubleVal = static_cast<double>(v);
    }
}
Value::Value(long v) : Value(static_cast<long long>(v)) {}
// Goes through long long so that 4294967295 becomes a positive DOUBLE and does not wrap to -1.
Value::Value(unsigned int v) : Value(static_cast<long long>(v)) {}
Value::Value(float v) : _type(Type::FLOAT) { _field.floatVal = v; }
Value::Value(double v) : _type(Type::DOUBLE) { _field.doubleVal = v; }
Value::Value(bool v) : _type(Type::BOOLEAN) { _field.boolVal = v; }
// A null pointer is taken as an empty string, since building a std::string from null is undefined.
Value::Value(const char* v) : _type(Type::STRING), _string(new std::string(v ? v : "")) {}
Value::Value(const std::string& v) : _type(Type::STRING), _string(new std::string(v)) {}
Value::Value(std::string&& v) : _type(Type::STRING), _string(new std::string(std::move(v))) {}
Value::Value(const ValueVector& v) : _type(Type::VECTOR), _vector(new ValueVector(v)) {}
Value::Value(ValueVector&& v) : _type(Type::VECTOR), _vector(new ValueVector(std::move(v))) {}
Value::Value(const ValueMap& v) : _type(Type::MAP), _map(new ValueMap(v)) {}
Value::Value(ValueMap&& v) : _type(Type::MAP), _map(new ValueMap(std::move(v))) {}
Value::Value(const ValueMapIntKey& v) : _type(Type::INT_KEY_MAP), _intKeyMap(new ValueMapIntKey(v)) {}

Value::Value(const Value& other) { copyFrom(other); }
// Being noexcept lets a growing std::vector of values move its elements where it would otherwise
// copy them deeply.
Value::Value(Value&& other) noexcept
    : _type(other._type),
      _field(other._field),
      _string(std::move(other._string)),
      _vector(std::move(other._vector)),
      _map(std::move(other._map)),
      _intKeyMap(std::move(other._intKeyMap)) {
    // The source has lost its pointers. Left as STRING or MAP, its next accessor call would
    // dereference null.
    other._type = Type::NONE;
}
Value::~Value() = default;

// Builds the full copy before touching this value, so a failed allocation leaves the old contents
// in place.
Value& Value::operator=(const Value& other) {
    if (this != &other) {
        Value copy(other);  // copy first: `other` may live inside this value
        *this = std::move(copy);
    }
    return *this;
}

Value& Value::operator=(Value&& other) noexcept {
    if (this != &other) {
        // Take the other's members before dropping ours: it may be one of our own elements.
        Type type = other._type;
        auto field = other._field;
        auto str = std::move(other._string);
        auto vec = std::move(other._vector);
        auto map = std::move(other._map);
        auto intMap = std::move(other._intKeyMap);
        other._type = Type::NONE;
        _type = type;
        _field = field;
        _string = std::move(str);
        // Replacing the container can destroy `other` when it was one of its elements. By this
        // point everything needed is in locals.
        _vector = std::move(vec);
        _map = std::move(map);
        _intKeyMap = std::move(intMap);
    }
    return *this;
}

// The containers hold Values, so copying them runs the copy constructor for each element and the
// whole tree is duplicated.
void Value::copyFrom(const Value& other) {
    _type = other._type;
    _field = other._field;
    _string.reset(other._string ? new std::string(*other._string) : nullptr);
    _vector.reset(other._vector ? new ValueVector(*other._vector) : nullptr);
    _map.reset(other._map ? new ValueMap(*other._map) : nullptr);
    _intKeyMap.reset(other._intKeyMap ? new ValueMapIntKey(*other._intKeyMap) : nullptr);
}

// Does nothing when the kind already matches, which keeps the contents. Otherwise the old value is
// discarded and an empty one of the new kind is created, so that the pointer matching _type is
// set.
void Value::reset(Type type) {
    if (_type == type) return;
    clear();
    _type = type;
    switch (type) {
        case Type::STRING: _string = std::make_unique<std::string>(); break;
        case Type::VECTOR: _vector = std::make_unique<ValueVector>(); break;
        case Type::MAP: _map = std::make_unique<ValueMap>(); break;
        case Type::INT_KEY_MAP: _intKeyMap = std::make_unique<ValueMapIntKey>(); break;
        default: break;
    }
}

void Value::clear() {
    _type = Type::NONE;
    _field.doubleVal = 0;
    _string.reset();
    _vector.reset();
    _map.reset();
    _intKeyMap.reset();
}

// Kinds must match first: integer 1 and double 1.0 are not equal. Floats compare exactly, so a NaN
// differs even from its own copy.
bool Value::operator==(const Value& other) const {
    if (_type != other._type) return false;
    switch (_type) {
        case Type::NONE: return true;
        case Type::INTEGER: return _field.intVal == other._field.intVal;
        case Type::FLOAT: return _field.floatVal == other._field.floatVal;
        case Type::DOUBLE: return _field.doubleVal == other._field.doubleVal;
        case Type::BOOLEAN: return _field.boolVal == other._field.boolVal;
        case Type::STRING: return *_string == *other._string;
        case Type::VECTOR: return *_vector == *other._vector;
        case Type::MAP: return *_map == *other._map;
        case Type::INT_KEY_MAP: return *_intKeyMap == *other._intKeyMap;
    }
    return false;
}

// Fractions are truncated, and a float or double outside the range gives 0, not a limit. Empty
// values and containers also give 0.
int64_t Value::asInt64() const {
    switch (_type) {
        case Type::INTEGER: return _field.intVal;
        case Type::FLOAT: {
            double d = _field.floatVal;
            return (std::isnan(d) || d >= 9.2e18 || d <= -9.2e18) ? 0 : static_cast<int64_t>(d);
        }
        case Type::DOUBLE: {
            double d = _field.doubleVal;
            return (std::isnan(d) || d >= 9.2e18 || d <= -9.2e18) ? 0 : static_cast<int64_t>(d);
        }
        case Type::BOOLEAN: return _field.boolVal ? 1 : 0;
        case Type::STRING: return parseInt64(*_string);
        default: return 0;
    }
}

int Value::asInt() const {
    switch (_type) {
        case Type::INTEGER: return _field.intVal;
        // Floating kinds bypass asInt64, which would turn 1e19 into 0; here it is held at the int
        // maximum, 2147483647.
        case Type::FLOAT: return doubleToInt(_field.floatVal);
        case Type::DOUBLE: return doubleToInt(_field.doubleVal);
        default: return clampToInt(asInt64());
    }
}

// Going through asInt64 lets 4294967295, stored as a double, come back whole. Negative numbers
// wrap modulo the unsigned range, so -1 becomes the largest unsigned int.
unsigned int Value::asUnsignedInt() const { return static_cast<unsigned int>(asInt64()); }

double Value::asDouble() const {
    switch (_type) {
        case Type::INTEGER: return _field.intVal;
        case Type::FLOAT: return _field.floatVal;
        case Type::DOUBLE: return _field.doubleVal;
        case Type::BOOLEAN: return _field.boolVal ? 1.0 : 0.0;
        case Type::STRING: return parseDouble(*_string);
        default: return 0.0;
    }
}

float Value::asFloat() const {
    // Returned directly, with no trip through double; other kinds are narrowed and may round, as
    // 16777217 does to 16777216.
    if (_type == Type::FLOAT) return _field.floatVal;
    return static_cast<float>(asDouble());
}

bool Value::asBool() const {
    switch (_type) {
        case Type::INTEGER: return _field.intVal != 0;
        case Type::FLOAT: return _field.floatVal != 0.0f;
        case Type::DOUBLE: return _field.doubleVal != 0.0;
        case Type::BOOLEAN: return _field.boolVal;
        // Only empty text, "0" and "false" in any letter case are false. "no" and "0.0" both count
        // as true.
        case Type::STRING: return !(_string->empty() || *_string == "0" || strcasecmp(_string->c_str(), "false") == 0);
        default: return false;
    }
}

// Whole floating numbers print without a fraction, so 1.0 gives "1". Containers give an empty
// string; getDescription is what prints them.
std::string Value::asString() const {
    switch (_type) {
        case Type::INTEGER: return std::to_string(_field.intVal);
        case Type::FLOAT: return numberToString(_field.floatVal);
        case Type::DOUBLE: return numberToString(_field.doubleVal);
        case Type::BOOLEAN: return _field.boolVal ? "true" : "false";
        case Type::STRING: return *_string;
        default: return std::string();
    }
}

// Other kinds yield the shared empty vector, so callers can loop over the result without checking
// the type.
const ValueVector& Value::asValueVector() const { return _type == Type::VECTOR ? *_vector : EmptyVector; }
// Changes the value when it is not a vector yet: calling this on a MAP throws the map away. Hold a
// const reference to look without converting.
ValueVector& Value::asValueVector() {
    reset(Type::VECTOR);
    return *_vector;
}
const ValueMap& Value::asValueMap() const { return _type == Type::MAP ? *_map : EmptyMap; }
ValueMap& Value::asValueMap() {
    reset(Type::MAP);
    return *_map;
}
const ValueMapIntKey& Value::asIntKeyMap() const { return _type == Type::INT_KEY_MAP ? *_intKeyMap : kEmptyIntKeyMap; }
ValueMapIntKey& Value::asIntKeyMap() {
    reset(Type::INT_KEY_MAP);
    return *_intKeyMap;
}

namespace {
// Appends v to out, calling itself for nested values. The caller has already indented the opening
// bracket, so pad is used only for the children, two spaces deeper, and for the closing bracket.
// Taking v as const selects the getters that do not convert it.
void describe(const Value& v, std::string& out, int depth) {
    const std::string pad(static_cast<size_t>(depth) * 2, ' ');
    switch (v.getType()) {
        case Value::Type::NONE: out += "null"; break;
        case Value::Type::STRING: out += "\"" + v.asString() + "\""; break;
        case Value::Type::VECTOR:
            out += "[\n";
            for (const auto& e : v.asValueVector()) {
                out += pad + "  ";
                describe(e, out, depth + 1);
                out += "\n";
            }
            out += pad + "]";
            break;
        case Value::Type::MAP:
            out += "{\n";
            for (const auto& e : v.asValueMap()) {
                out += pad + "  " + e.first + ": ";
                describe(e.second, out, depth + 1);
                out += "\n";
            }
            out += pad + "}";
            break;
        case Value::Type::INT_KEY_MAP:
            out += "{\n";
            for (const auto& e : v.asIntKeyMap()) {
                out += pad + "  " + std::to_string(e.first) + ": ";
                describe(e.second, out, depth + 1);
                out += "\n";
            }
            out += pad + "}";
            break;
        default: out += v.asString(); break;
    }
}
}  // namespace

std::string Value::getDescription() const {
    std::string out;
    describe(*this, out, 0);
    return out;
}

}  // namespace engine
