// Parsing and shape checks of layout files.
#include "engine/LayoutDocument.h"

#include <cjson/cJSON.h>

#include <cmath>
#include <limits>

namespace engine {

namespace {

// One table serves both directions of lookup, so a new kind needs just one row here to be read and
// to be named in messages.
struct KindName {
    LayoutKind kind;
    const char* name;
};

// The names files use; docs/layout-format.md lists the same set.
const KindName kKindNames[] = {
    {LayoutKind::NODE, "Node"},
    {LayoutKind::LAYER, "Layer"},
    {LayoutKind::LAYER_COLOR, "LayerColor"},
    {LayoutKind::SPRITE, "Sprite"},
    {LayoutKind::SCALE9_SPRITE, "Scale9Sprite"},
    {LayoutKind::LABEL, "Label"},
    {LayoutKind::MENU, "Menu"},
    {LayoutKind::MENU_ITEM_IMAGE, "MenuItemImage"},
    {LayoutKind::MENU_ITEM_LABEL, "MenuItemLabel"},
    {LayoutKind::MENU_ITEM_TOGGLE, "MenuItemToggle"},
    {LayoutKind::CONTROL_BUTTON, "ControlButton"},
    {LayoutKind::SCROLL_VIEW, "ScrollView"},
    {LayoutKind::EDIT_BOX, "EditBox"},
    {LayoutKind::PARTICLE_SYSTEM, "ParticleSystem"},
    {LayoutKind::FILE, "File"},
};

// Copies a JSON subtree into engine values that outlive the parser's tree. Null becomes an empty
// Value.
Value toValue(const cJSON* item) {
    if (cJSON_IsBool(item)) return Value(cJSON_IsTrue(item) != 0);
    if (cJSON_IsNumber(item)) {
        double d = item->valuedouble;
        // Whole numbers that fit an int are stored as int: 3.0 becomes 3, while 2.5 and 3000000000
        // stay double. The range test has to come before the cast, which is undefined for a value
        // outside it.
        if (std::isfinite(d) && d == std::floor(d) && d >= std::numeric_limits<int>::min() &&
            d <= std::numeric_limits<int>::max())
            return Value(static_cast<int>(d));
        return Value(d);
    }
    if (cJSON_IsString(item)) return Value(std::string(item->valuestring ? item->valuestring : ""));
    if (cJSON_IsArray(item)) {
        ValueVector v;
        for (const cJSON* e = item->child; e; e = e->next) v.push_back(toValue(e));
        return Value(std::move(v));
    }
    if (cJSON_IsObject(item)) {
        ValueMap m;
        // When a key appears twice in an object, the later value wins.
        for (const cJSON* e = item->child; e; e = e->next)
            if (e->string) m[e->string] = toValue(e);
        return Value(std::move(m));
    }
    return Value();
}

// Turns JSON nodes into descriptions and stops at the first problem, whose place and cause it
// writes to the error string.
class DescReader {
public:
    explicit DescReader(std::string* error) : _error(error) {}

    // Fills out in place and calls itself for nested nodes. The path grows on the way down, as in
    // "root.children[2].items[0]", so that messages here and in the loader can point at the node.
    // After a failure out is left partly filled.
    bool read(const cJSON* obj, const std::string& path, int depth, LayoutNodeDesc& out) {
        out.path = path;
        // Checked before anything else so that a deeply nested file cannot exhaust the stack. The
        // root has depth 0.
        if (depth > LayoutDocument::kMaxDepth) return fail(path, "nested deeper than 64 levels");
        if (!cJSON_IsObject(obj)) return fail(path, "a node must be an object");
        const cJSON* kind = cJSON_GetObjectItemCaseSensitive(obj, "kind");
        const cJSON* cls = cJSON_GetObjectItemCaseSensitive(obj, "class");
        if (kind && !cJSON_IsString(kind)) return fail(path, "\"kind\" must be a string");
        if (cls && (!cJSON_IsString(cls) || !*cls->valuestring))
            return fail(path, "\"class\" must be a non-empty string");
        // A class on its own is accepted here. Whether it is registered is for the loader to find
        // out, since this reader knows nothing of the class library.
        if (!kind && !cls) return fail(path, "node has neither \"kind\" nor \"class\"");
        if (kind) {
            out.kind = layoutKindFromName(kind->valuestring);
            if (out.kind == LayoutKind::NONE)
                return fail(path, std::string("unknown kind \"") + kind->valuestring + "\"");
        }
        if (cls) out.className = cls->valuestring;

        for (const cJSON* e = obj->child; e; e = e->next) {
            if (!e->string) continue;
            std::string key = e->string;
            if (key == "kind" || key == "class") continue;
            if (key == "children" || key == "items") {
                if (!cJSON_IsArray(e)) return fail(path, "\"" + key + "\" must be an array");
                auto& list = key == "children" ? out.children : out.items;
                int i = 0;
                for (const cJSON* c = e->child; c; c = c->next, ++i) {
                    // The entry is added first and filled where it stands. The reference stays
                    // valid because the nested call grows the lists inside that entry and not this
                    // one.
                    list.emplace_back();
                    if (!read(c, path + "." + key + "[" + std::to_string(i) + "]", depth + 1, list.back()))
                        return false;
                }
                continue;
            }
            // These four are used as names later on, so a wrong type is an error here. Other
            // properties are stored whatever their type or name.
            if ((key == "member" || key == "selector" || key == "name" || key == "file") && !cJSON_IsString(e))
                return fail(path, "\"" + key + "\" must be a string");
            out.properties[key] = toValue(e);
        }
        if (out.kind == LayoutKind::FILE && out.property("file").asString().empty())
            return fail(path, "a File node needs \"file\"");
        return true;
    }

    // Returns false so that callers can report and leave in one statement. The error string is
    // optional.
    bool fail(const std::string& path, const std::string& what) {
        if (_error) *_error = path + ": " + what;
        return false;
    }

private:
    std::string* _error;
};

}  // namespace

// An unknown name gives NONE, which read() turns into an error.
LayoutKind layoutKindFromName(const std::string& name) {
    for (const auto& k : kKindNames)
        if (name == k.name) return k.kind;
    return LayoutKind::NONE;
}

const char* layoutKindName(LayoutKind kind) {
    for (const auto& k : kKindNames)
        if (kind == k.kind) return k.name;
    return "(none)";
}

// An absent key yields the shared null value and not an error, so callers can chain a conversion
// onto it. Otherwise the reference points into this description and lives as long as it does.
const Value& LayoutNodeDesc::property(const std::string& key) const {
    auto it = properties.find(key);
    return it == properties.end() ? Value::Null : it->second;
}

// Checks the header fields first and reads the node tree last. On failure it returns null and, if
// error is given, stores a message that starts with the source name.
std::unique_ptr<LayoutDocument> LayoutDocument::parse(const std::string& text, const std::string& sourceName,
                                                      std::string* error) {
    std::string why;
    auto failWith = [&](const std::string& w) -> std::unique_ptr<LayoutDocument> {
        if (error) *error = sourceName + ": " + w;
        return nullptr;
    };
    // The pointer frees the JSON tree on each way out, so whatever the document keeps has to be
    // copied from it. Parsing by length means the text needs no terminator.
    std::unique_ptr<cJSON, void (*)(cJSON*)> json(cJSON_ParseWithLength(text.data(), text.size()), cJSON_Delete);
    if (!json) {
        const char* at = cJSON_GetErrorPtr();
        // The parser's error pointer is used only when it lies within this text. Otherwise the
        // message says byte 0.
        size_t offset = at && at >= text.data() && at <= text.data() + text.size() ? size_t(at - text.data()) : 0;
        return failWith("not valid JSON (near byte " + std::to_string(offset) + ")");
    }
    if (!cJSON_IsObject(json.get())) return failWith("the document must be a JSON object");
    const cJSON* format = cJSON_GetObjectItemCaseSensitive(json.get(), "format");
    if (!cJSON_IsString(format) || std::string(format->valuestring) != "vp-layout")
        return failWith("\"format\" must be \"vp-layout\"");
    const cJSON* version = cJSON_GetObjectItemCaseSensitive(json.get(), "version");
    if (!cJSON_IsNumber(version) || version->valuedouble != 1) return failWith("\"version\" must be 1");

    auto doc = std::make_unique<LayoutDocument>();
    doc->_sourceName = sourceName;
    if (const cJSON* ds = cJSON_GetObjectItemCaseSensitive(json.get(), "designSize")) {
        // The length test comes before the look at the second element, which would be a null
        // pointer in an array of one. Zero is allowed for either side.
        if (!cJSON_IsArray(ds) || cJSON_GetArraySize(ds) != 2 || !cJSON_IsNumber(ds->child) ||
            !cJSON_IsNumber(ds->child->next) || !(ds->child->valuedouble >= 0) || !(ds->child->next->valuedouble >= 0))
            return failWith("\"designSize\" must be [width, height]");
        doc->_designSize = Size(float(ds->child->valuedouble), float(ds->child->next->valuedouble));
    }
    // A resolution of another type is skipped without an error, unlike the fields above.
    if (const cJSON* res = cJSON_GetObjectItemCaseSensitive(json.get(), "resolution"))
        if (cJSON_IsString(res)) doc->_resolution = res->valuestring;
    const cJSON* root = cJSON_GetObjectItemCaseSensitive(json.get(), "root");
    if (!root) return failWith("no \"root\" node");
    DescReader reader(&why);
    if (!reader.read(root, "root", 0, doc->_root)) return failWith(why);
    return doc;
}

}  // namespace engine
