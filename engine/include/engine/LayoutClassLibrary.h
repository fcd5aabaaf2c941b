// LayoutClassLibrary: factories for the custom classes a layout may name ({"class": "MyScrollView"}),
// each registered with the layout kind it extends, so the loader reads its properties as that kind.
#pragma once

#include "engine/LayoutDocument.h"

#include <functional>
#include <map>
#include <string>

namespace engine {

class Node;

class LayoutClassLibrary {
public:
    // Builds an autoreleased, initialised node of the class; null when it cannot.
    using Factory = std::function<Node*()>;

    // Registers (or replaces) `className`. `baseKind` must be a buildable kind (not NONE or FILE).
    bool registerClass(const std::string& className, LayoutKind baseKind, Factory factory);
    void unregisterClass(const std::string& className);
    bool has(const std::string& className) const { return _classes.count(className) != 0; }
    // NONE when unknown.
    LayoutKind baseKindOf(const std::string& className) const;
    // Null when unknown or when the factory fails.
    Node* create(const std::string& className) const;

private:
    struct Entry {
        LayoutKind baseKind;
        Factory factory;
    };
    std::map<std::string, Entry> _classes;
};

}  // namespace engine
