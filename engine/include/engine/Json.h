// Json: the engine's JSON tree reader — parse a text into a tree of nodes, then read members by
// name or walk arrays and objects in document order.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// One node of a parsed JSON document. The root returned by parse() owns the whole tree; child
// nodes live as long as their root. Members of an object keep their document order, and a name
// that appears twice is kept twice (get() answers the first).
class Json {
public:
    enum class Type { Null, Bool, Number, String, Array, Object };

    // Parses text; malformed text answers nullptr and logs a line. Release with Json::release.
    static Json* parse(const std::string& text);
    static Json* parse(const char* text, size_t length);
    static std::unique_ptr<Json> parseUnique(const std::string& text);
    static void release(Json* root);

    Json() = default;

    Type getType() const { return _type; }
    bool isNull() const { return _type == Type::Null; }
    bool isBool() const { return _type == Type::Bool; }
    bool isNumber() const { return _type == Type::Number; }
    bool isString() const { return _type == Type::String; }
    bool isArray() const { return _type == Type::Array; }
    bool isObject() const { return _type == Type::Object; }

    // Name of this node inside its parent object ("" elsewhere).
    const std::string& getName() const { return _name; }

    // The node's own value. A number read as int is truncated toward zero and saturates at the
    // int range; other kinds answer false / 0 / "".
    bool asBool() const { return _type == Type::Bool && _bool; }
    double asDouble() const { return _type == Type::Number ? _number : 0.0; }
    int asInt() const;
    int64_t asInt64() const;
    const std::string& asString() const;

    // Children of an array or object, in document order.
    size_t size() const { return _children.size(); }
    const Json* at(size_t index) const { return index < _children.size() ? &_children[index] : nullptr; }
    const std::vector<Json>& children() const { return _children; }
    std::vector<Json>::const_iterator begin() const { return _children.begin(); }
    std::vector<Json>::const_iterator end() const { return _children.end(); }

    // First member of an object with this name, or nullptr.
    const Json* get(const std::string& name) const;
    bool has(const std::string& name) const { return get(name) != nullptr; }

    // Typed member access with a default for a member that is missing or of another kind.
    std::string getString(const std::string& name, const std::string& defaultValue = std::string()) const;
    int getInt(const std::string& name, int defaultValue = 0) const;
    int64_t getInt64(const std::string& name, int64_t defaultValue = 0) const;
    double getDouble(const std::string& name, double defaultValue = 0.0) const;
    bool getBool(const std::string& name, bool defaultValue = false) const;

private:
    friend class JsonBuilder;

    Type _type = Type::Null;
    std::string _name;
    bool _bool = false;
    double _number = 0.0;
    std::string _string;
    std::vector<Json> _children;
};

}  // namespace engine
