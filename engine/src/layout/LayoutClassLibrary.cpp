// Custom-class factories for the layout loader.
#include "engine/LayoutClassLibrary.h"

#include "engine/Log.h"
#include "engine/Node.h"

namespace engine {

// NONE is refused because baseKindOf() uses it to say "not registered", and FILE because such
// nodes are built from another document and not by a factory. Registering a name again replaces
// its entry.
bool LayoutClassLibrary::registerClass(const std::string& className, LayoutKind baseKind, Factory factory) {
    if (className.empty() || !factory || baseKind == LayoutKind::NONE || baseKind == LayoutKind::FILE) {
        logTagged("layout", "cannot register layout class \"%s\"", className.c_str());
        return false;
    }
    _classes[className] = Entry{baseKind, std::move(factory)};
    return true;
}

void LayoutClassLibrary::unregisterClass(const std::string& className) { _classes.erase(className); }

LayoutKind LayoutClassLibrary::baseKindOf(const std::string& className) const {
    auto it = _classes.find(className);
    return it == _classes.end() ? LayoutKind::NONE : it->second.baseKind;
}

// Null means either that the name is unknown or that its factory returned null, so callers need a
// fallback for both.
Node* LayoutClassLibrary::create(const std::string& className) const {
    auto it = _classes.find(className);
    return it == _classes.end() ? nullptr : it->second.factory();
}

}  // namespace engine
