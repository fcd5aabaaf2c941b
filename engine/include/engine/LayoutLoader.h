// LayoutLoader: builds a node tree from a layout file (docs/layout-format.md) and hands its
// handlers and member nodes to the owner through the owner's LayoutOwner interfaces.
#pragma once

#include "engine/Geometry.h"
#include "engine/LayoutClassLibrary.h"
#include "engine/LayoutDocument.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Node;
class Ref;
class LayoutSelectorResolver;
class LayoutMemberAssigner;

class LayoutLoader {
public:
    LayoutLoader();
    // A loader with the custom classes of `library` (copied).
    explicit LayoutLoader(const LayoutClassLibrary& library);

    LayoutClassLibrary& classLibrary() { return _library; }

    // The layout file for a screen's layout name: "PlayPoker.ccbi" -> "layouts/PlayPoker.layout",
    // else "PlayPoker.layout", through the file search paths. "" when neither exists, and for
    // names that would leave the search paths (absolute, or with a ".." step; logged).
    static std::string resolveLayoutFile(const std::string& name);
    static bool isSafeLayoutName(const std::string& name);

    // Reads `name` (see resolveLayoutFile) and builds its tree. `owner` may be null or any Ref;
    // the interfaces it implements are called as the format document says. Percent sizes of the
    // root resolve against `parentSize`, or the file's design size when `parentSize` is zero.
    // Answers the autoreleased root, or null (with a log line naming the file) when the file is
    // missing or malformed; nothing reaches the owner from a malformed file.
    Node* readNodeGraphFromFile(const std::string& name, Ref* owner = nullptr, const Size& parentSize = Size::ZERO);
    // The same from text already read; `sourceName` names it in log lines.
    Node* readNodeGraphFromString(const std::string& text, const std::string& sourceName, Ref* owner = nullptr,
                                  const Size& parentSize = Size::ZERO);

    // The owner of the load in progress (null outside a load).
    Ref* getOwner() const { return _owner; }

private:
    Node* buildDocument(const LayoutDocument& doc, Ref* owner, const Size& parentSize);
    bool prepare(const LayoutDocument& doc, int fileDepth, std::string& error);
    bool prepareNode(const LayoutNodeDesc& desc, const std::string& source, int fileDepth, std::string& error);
    LayoutKind effectiveKind(const LayoutNodeDesc& desc) const;
    // `source` names the file being built, for log lines.
    Node* buildNode(const LayoutNodeDesc& desc, const Size& parentSize, const std::string& source);
    Node* createForKind(LayoutKind kind, const LayoutNodeDesc& desc, const std::string& source);
    // The kind's anchor and ignore-anchor defaults; the file's own values come after.
    void applyDefaults(Node* node, LayoutKind kind);
    // Only the properties the node gives (so a "File" node overrides just what it names).
    void applyCommon(Node* node, const LayoutNodeDesc& desc, LayoutKind kind, const Size& parentSize,
                     const std::string& source);
    void applyKind(Node* node, LayoutKind kind, const LayoutNodeDesc& desc, const Size& parentSize,
                   const std::string& source);
    void bindSelector(Node* node, LayoutKind kind, const LayoutNodeDesc& desc, const std::string& source);

    LayoutClassLibrary _library;
    // Documents embedded through "File" nodes, by the name they were asked for.
    std::map<std::string, std::unique_ptr<LayoutDocument>> _embedded;
    Ref* _owner = nullptr;
    LayoutSelectorResolver* _resolver = nullptr;
    LayoutMemberAssigner* _assigner = nullptr;
    // Stems of the files being prepared, outermost first (to refuse layouts that embed themselves).
    std::vector<std::string> _chain;
    std::vector<Node*> _customNodes;  // custom-class nodes, told when the whole tree is built
};

}  // namespace engine
