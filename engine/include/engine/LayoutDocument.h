// LayoutDocument: a layout file parsed and checked for shape (docs/layout-format.md), before any
// node is built. The loader builds nodes from it; the fuzz target and tests parse it alone.
#pragma once

#include "engine/Geometry.h"
#include "engine/Value.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

// The node kinds a layout can name.
enum class LayoutKind {
    NONE,  // only a "class" was given; the class library supplies the kind
    NODE,
    LAYER,
    LAYER_COLOR,
    SPRITE,
    SCALE9_SPRITE,
    LABEL,
    MENU,
    MENU_ITEM_IMAGE,
    MENU_ITEM_LABEL,
    MENU_ITEM_TOGGLE,
    CONTROL_BUTTON,
    SCROLL_VIEW,
    EDIT_BOX,
    PARTICLE_SYSTEM,
    FILE,
};

// "Sprite" -> LayoutKind::SPRITE; unknown names -> NONE.
LayoutKind layoutKindFromName(const std::string& name);
const char* layoutKindName(LayoutKind kind);

// One node of the file: its kind, optional custom class, every other member as a Value, and the
// child nodes (and, for toggles, the sub-items) in file order.
struct LayoutNodeDesc {
    LayoutKind kind = LayoutKind::NONE;
    std::string className;
    ValueMap properties;
    std::vector<LayoutNodeDesc> children;
    std::vector<LayoutNodeDesc> items;
    // "root", "root.children[2]", ... : where this node sits, for log lines.
    std::string path;

    // Reads of the common properties ("" / 0 when absent).
    const Value& property(const std::string& key) const;
    bool has(const std::string& key) const { return properties.count(key) != 0; }
    std::string member() const { return property("member").asString(); }
    std::string selector() const { return property("selector").asString(); }
};

class LayoutDocument {
public:
    static constexpr int kMaxDepth = 64;

    // Parses `text`; `sourceName` (the file name) goes into the error text. On a malformed
    // document answers null and, when `error` is given, puts there one line saying where and what.
    static std::unique_ptr<LayoutDocument> parse(const std::string& text, const std::string& sourceName,
                                                 std::string* error = nullptr);

    const std::string& sourceName() const { return _sourceName; }
    // Zero when the file does not say.
    const Size& designSize() const { return _designSize; }
    const std::string& resolutionNote() const { return _resolution; }
    const LayoutNodeDesc& root() const { return _root; }

private:
    std::string _sourceName;
    Size _designSize;
    std::string _resolution;
    LayoutNodeDesc _root;
};

}  // namespace engine
