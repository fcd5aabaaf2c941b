// The owner's side of layout loading: the three small interfaces a screen implements to receive
// handlers and member nodes from a layout, and LAYOUT_ASSIGN_MEMBER for its member assigner.
// The loader calls them on the frame thread, in the order docs/layout-format.md gives.
#pragma once

#include "engine/Control.h"
#include "engine/Log.h"
#include "engine/MenuItem.h"

#include <string>

namespace engine {

class LayoutLoader;
class Node;

// Answers the handler for a selector name in a layout. A null answer (unknown name) leaves the
// menu item or button without a handler. `target` is the owner passed to the loader.
class LayoutSelectorResolver {
public:
    virtual ~LayoutSelectorResolver() = default;
    virtual MenuCallback onResolveMenuSelector(Ref* target, const std::string& selectorName) = 0;
    virtual ControlCallback onResolveControlSelector(Ref* target, const std::string& selectorName) = 0;
};

// Takes the nodes a layout names as members. Answers true when it knows the name (even when the
// node was of the wrong kind and was not kept), false for an unknown name; either way loading
// goes on.
class LayoutMemberAssigner {
public:
    virtual ~LayoutMemberAssigner() = default;
    virtual bool onAssignMember(Ref* target, const std::string& memberName, Node* node) = 0;
};

// Told once the whole tree is built, after every selector and member call.
class LayoutNodeListener {
public:
    virtual ~LayoutNodeListener() = default;
    virtual void onNodeLoaded(Node* root, LayoutLoader* loader) = 0;
};

}  // namespace engine

// For use inside onAssignMember(Ref* target, const std::string& memberName, Node* node) (the
// parameters must carry those names): when `name` matches and the target is this owner, casts
// `node` to `Type` into `member`. A node of another kind leaves `member` null and logs an
// assertion line naming the calling source file; the enclosing function returns true either way.
#define LAYOUT_ASSIGN_MEMBER(target, name, Type, member)                                                             \
    do {                                                                                                             \
        if ((target) == this && memberName == (name)) {                                                              \
            (member) = dynamic_cast<Type>(node);                                                                     \
            if (!(member) && node)                                                                                   \
                ::engine::logTagged("assert", "%s:%d: layout member \"%s\" is not a %s", __FILE__, __LINE__, (name), \
                                    #Type);                                                                          \
            return true;                                                                                             \
        }                                                                                                            \
    } while (0)
