// Value: the engine's variant of none, int, float, double, bool, string, vector and map, nested as
// needed. Dictionary files (plists), the user-default store and the layout loader speak it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Value;

// Ordered by key (std::map) so that writing a map out and iterating it are deterministic.
using ValueMap = std::map<std::string, Value>;
using ValueVector = std::vector<Value>;
// Maps keyed by integer ids (frame indexes and the like).
using ValueMapIntKey = std::map<int, Value>;

class Value {
public:
    enum class Type { NONE, INTEGER, FLOAT, DOUBLE, BOOLEAN, STRING, VECTOR, MAP, INT_KEY_MAP };

    static const Value Null;
    static const ValueVector EmptyVector;
    static const ValueMap EmptyMap;

    Value();
    explicit Value(int v);
    // Wider integers are stored as int when they fit, else as double.
    explicit Value(unsigned int v);
    explicit Value(long v);
    explicit Value(long long v);
    explicit Value(float v);
    explicit Value(double v);
    explicit Value(bool v);
    explicit Value(const char* v);
    explicit Value(const std::string& v);
    explicit Value(std::string&& v);
    explicit Value(const ValueVector& v);
    explicit Value(ValueVector&& v);
    explicit Value(const ValueMap& v);
    explicit Value(ValueMap&& v);
    explicit Value(const ValueMapIntKey& v);

    Value(const Value& other);
    Value(Value&& other) noexcept;
    ~Value();
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;

    Value& operator=(int v) { return *this = Value(v); }
    Value& operator=(float v) { return *this = Value(v); }
    Value& operator=(double v) { return *this = Value(v); }
    Value& operator=(bool v) { return *this = Value(v); }
    Value& operator=(const char* v) { return *this = Value(v); }
    Value& operator=(const std::string& v) { return *this = Value(v); }

    bool operator==(const Value& other) const;
    bool operator!=(const Value& other) const { return !(*this == other); }

    Type getType() const { return _type; }
    bool isNull() const { return _type == Type::NONE; }

    // Conversions between kinds, never failing:
    //  - numbers and bools convert to each other (true = 1, nonzero = true);
    //  - strings are parsed: "12" -> 12, "2.5" -> 2.5 (asInt truncates: "2.9" -> 2), text that is not
    //    a number -> 0; asBool of a string is false for "", "0", "false" (any case), else true;
    //  - asString of a number prints it ("12", "2.5", floats shortest round-trip), of a bool
    //    "true"/"false", of none/vector/map "";
    //  - none, vector and map give 0 / false for every number or bool.
    int asInt() const;
    int64_t asInt64() const;
    unsigned int asUnsignedInt() const;
    float asFloat() const;
    double asDouble() const;
    bool asBool() const;
    std::string asString() const;

    // Access to the containers; a Value of another kind answers an empty container (the mutable
    // forms first turn the Value into an empty container of that kind).
    const ValueVector& asValueVector() const;
    ValueVector& asValueVector();
    const ValueMap& asValueMap() const;
    ValueMap& asValueMap();
    const ValueMapIntKey& asIntKeyMap() const;
    ValueMapIntKey& asIntKeyMap();

    // A readable dump for logs and test failures.
    std::string getDescription() const;

    void clear();

private:
    void reset(Type type);
    void copyFrom(const Value& other);

    Type _type = Type::NONE;
    union {
        int intVal;
        float floatVal;
        double doubleVal;
        bool boolVal;
    } _field{};
    // Heap-held members keep Value small and allow the recursive containers.
    std::unique_ptr<std::string> _string;
    std::unique_ptr<ValueVector> _vector;
    std::unique_ptr<ValueMap> _map;
    std::unique_ptr<ValueMapIntKey> _intKeyMap;
};

}  // namespace engine
