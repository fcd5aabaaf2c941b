// LayoutLoader: from a checked layout document to a node tree, talking to the owner on the way.
#include "engine/LayoutLoader.h"

#include "LayoutValues.h"
#include "engine/ControlButton.h"
#include "engine/EditBox.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/LayerColor.h"
#include "engine/LayoutOwner.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/MenuItemLabel.h"
#include "engine/MenuItemToggle.h"
#include "engine/ParticleSystem.h"
#include "engine/Scale9Sprite.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"

#include <algorithm>

namespace engine {

namespace {
// Levels of File nodes within File nodes. This is separate from the limit on nesting inside a
// single document.
constexpr int kMaxFileDepth = 8;
constexpr const char* kTag = "layout";

// Decides what a toggle may hold, which nodes take a menu callback and, through centredKind(),
// part of the default anchors.
bool isMenuItemKind(LayoutKind k) {
    return k == LayoutKind::MENU_ITEM_IMAGE || k == LayoutKind::MENU_ITEM_LABEL || k == LayoutKind::MENU_ITEM_TOGGLE;
}

// Kinds whose nodes are placed by their centre unless the file says otherwise.
bool centredKind(LayoutKind k) {
    return k == LayoutKind::SPRITE || k == LayoutKind::SCALE9_SPRITE || k == LayoutKind::LABEL || isMenuItemKind(k) ||
           k == LayoutKind::CONTROL_BUTTON || k == LayoutKind::EDIT_BOX || k == LayoutKind::PARTICLE_SYSTEM;
}

// Cuts the extension off the last path component: "menus/main.layout" gives "menus/main", while
// "v1.2/main" is left alone because its dot comes before the slash. Stems identify layouts in
// _embedded and _chain, so "main" and "main.layout" count as the same one.
std::string stemOf(const std::string& name) {
    size_t slash = name.find_last_of('/');
    size_t dot = name.find_last_of('.');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) return name.substr(0, dot);
    return name;
}
}  // namespace

LayoutLoader::LayoutLoader() = default;
LayoutLoader::LayoutLoader(const LayoutClassLibrary& library) : _library(library) {}

// Layout names stay inside the search paths: no absolute paths, no ".." steps.
bool LayoutLoader::isSafeLayoutName(const std::string& name) {
    if (name.empty() || name[0] == '/' || name[0] == '\\') return false;
    size_t start = 0;
    // Walks the components between slashes of either kind. Only a component that is exactly ".."
    // is refused, so "a/../b" fails and "a..b" passes.
    while (start <= name.size()) {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0 && end - start == 2) return false;
        start = end + 1;
    }
    // A NUL inside the name would end it early wherever it is used as a C string, so the file
    // opened could differ from the name checked here.
    return name.find('\0') == std::string::npos;
}

// Tries the "layouts/" folder first and the bare name second, always with the .layout extension
// whatever the caller wrote. An empty result means refused or not found, and an empty name gives
// it without a log line.
std::string LayoutLoader::resolveLayoutFile(const std::string& name) {
    if (!isSafeLayoutName(name)) {
        if (!name.empty()) logTagged(kTag, "layout name \"%s\" refused: it leaves the search paths", name.c_str());
        return "";
    }
    std::string file = stemOf(name) + ".layout";
    auto* fu = FileUtils::getInstance();
    std::string path = fu->fullPathForFilename("layouts/" + file);
    if (path.empty()) path = fu->fullPathForFilename(file);
    return path;
}

Node* LayoutLoader::readNodeGraphFromFile(const std::string& name, Ref* owner, const Size& parentSize) {
    std::string path = resolveLayoutFile(name);
    if (path.empty()) {
        logTagged(kTag, "layout \"%s\" not found (looked for %s.layout)", name.c_str(), stemOf(name).c_str());
        return nullptr;
    }
    std::string text = FileUtils::getInstance()->getStringFromFile(path);
    // The source name is built from the same stem that File nodes are compared by, which is how a
    // file that embeds itself is recognised.
    return readNodeGraphFromString(text, stemOf(name) + ".layout", owner, parentSize);
}

// Works in two passes: prepare() checks the whole tree and loads the embedded layouts, then
// buildDocument() creates nodes. A malformed layout therefore returns null before a node exists or
// an owner callback has run. The embedded documents are held for this one call.
Node* LayoutLoader::readNodeGraphFromString(const std::string& text, const std::string& sourceName, Ref* owner,
                                            const Size& parentSize) {
    std::string error;
    auto doc = LayoutDocument::parse(text, sourceName, &error);
    if (!doc) {
        logTagged(kTag, "malformed layout %s", error.c_str());
        return nullptr;
    }
    _embedded.clear();
    // The chain starts with the document itself. If a embeds b and b embeds a, the chain is [a, b]
    // when the second a turns up, and the load fails.
    _chain.assign(1, stemOf(sourceName));
    if (!prepare(*doc, 0, error)) {
        logTagged(kTag, "malformed layout %s", error.c_str());
        _embedded.clear();
        return nullptr;
    }
    Node* root = buildDocument(*doc, owner, parentSize);
    _embedded.clear();
    return root;
}

// Everything that can make a document unusable is found here, before the owner hears anything.
bool LayoutLoader::prepare(const LayoutDocument& doc, int fileDepth, std::string& error) {
    return prepareNode(doc.root(), doc.sourceName(), fileDepth, error);
}

// Checks one node, then its children and items, and loads the document behind a File node on the
// way. Problems that buildNode() can work around are logged, and the rest stop the load with a
// message that names source and path.
bool LayoutLoader::prepareNode(const LayoutNodeDesc& desc, const std::string& source, int fileDepth,
                               std::string& error) {
    auto fail = [&](const std::string& what) {
        error = source + ": " + desc.path + ": " + what;
        return false;
    };
    // An unregistered class is fatal only when the node names no kind to fall back on.
    if (!desc.className.empty() && !_library.has(desc.className)) {
        if (desc.kind == LayoutKind::NONE) return fail("unknown class \"" + desc.className + "\"");
        logTagged(kTag, "%s: %s: class \"%s\" is not registered; building a %s", source.c_str(), desc.path.c_str(),
                  desc.className.c_str(), layoutKindName(desc.kind));
    }
    LayoutKind kind = effectiveKind(desc);
    if (kind == LayoutKind::MENU_ITEM_TOGGLE) {
        // buildNode() adds toggle items as MenuItem objects. A File node is refused as an item
        // even when the root of its layout is a menu item, because its own kind is what is tested.
        for (const auto& item : desc.items)
            if (!isMenuItemKind(effectiveKind(item))) return fail("toggle items must be menu items");
    }
    if (kind == LayoutKind::FILE) {
        std::string name = desc.property("file").asString();
        std::string stem = stemOf(name);
        // A File node in a document at depth 7 passes, since 8 is not above 8, and one in a
        // document at depth 8 is refused.
        if (fileDepth + 1 > kMaxFileDepth) return fail("layouts embedded more than 8 deep");
        if (std::find(_chain.begin(), _chain.end(), stem) != _chain.end())
            return fail("layout \"" + name + "\" embeds itself");
        // A layout used several times is parsed and checked once, and the stored document serves
        // each use.
        if (!_embedded.count(stem)) {
            std::string path = resolveLayoutFile(name);
            if (path.empty()) return fail("embedded layout \"" + name + "\" not found");
            std::string sub;
            auto doc = LayoutDocument::parse(FileUtils::getInstance()->getStringFromFile(path), stem + ".layout", &sub);
            if (!doc) {
                // The parser's message already starts with the embedded file's name, so it is
                // passed on without the prefix that fail() would add.
                error = sub;
                return false;
            }
            // The stem is on the chain only while its own document is being checked. Two siblings
            // may embed the same layout, and only an ancestor counts as a cycle.
            _chain.push_back(stem);
            bool ok = prepare(*doc, fileDepth + 1, error);
            _chain.pop_back();
            if (!ok) return false;
            _embedded[stem] = std::move(doc);
        }
    }
    for (const auto& child : desc.children)
        if (!prepareNode(child, source, fileDepth, error)) return false;
    for (const auto& item : desc.items)
        if (!prepareNode(item, source, fileDepth, error)) return false;
    return true;
}

// A registered class overrides the kind written in the file, so a node marked "Sprite" whose class
// is registered on Label is treated as a Label. Both passes go through here and so agree on each
// node.
LayoutKind LayoutLoader::effectiveKind(const LayoutNodeDesc& desc) const {
    if (!desc.className.empty() && _library.has(desc.className)) return _library.baseKindOf(desc.className);
    return desc.kind;
}

// Sets the owner and its two optional interfaces for the length of one build, builds the tree,
// then tells the listeners. A null owner is fine: both casts give null, and members and selectors
// stay unbound.
Node* LayoutLoader::buildDocument(const LayoutDocument& doc, Ref* owner, const Size& parentSize) {
    _owner = owner;
    _resolver = dynamic_cast<LayoutSelectorResolver*>(owner);
    _assigner = dynamic_cast<LayoutMemberAssigner*>(owner);
    _customNodes.clear();
    Size rootSize = parentSize;
    // The design size steps in only when both sides are zero. A parent size of 0 by 480 is used as
    // it is.
    if (rootSize.width == 0 && rootSize.height == 0) rootSize = doc.designSize();

    // Holds the root while the listeners run, since one of them might let go of it. The pointer
    // returned at the end carries no reference for the caller.
    RefPtr<Node> root(buildNode(doc.root(), rootSize, doc.sourceName()));
    // Custom nodes were collected children first, so deeper nodes hear first.
    std::vector<RefPtr<Node>> custom(_customNodes.begin(), _customNodes.end());
    _customNodes.clear();
    for (auto& n : custom)
        if (auto* listener = dynamic_cast<LayoutNodeListener*>(n.get())) listener->onNodeLoaded(n.get(), this);
    // The owner hears last, when members are assigned and the custom nodes have been told.
    if (auto* listener = dynamic_cast<LayoutNodeListener*>(owner)) listener->onNodeLoaded(root.get(), this);
    _owner = nullptr;
    _resolver = nullptr;
    _assigner = nullptr;
    return root.get();
}

// Makes a bare node for a kind, and applyKind() fills in the rest. Read here are just the
// properties that a create() call takes as arguments: the view size, the edit box size and the
// effect file.
Node* LayoutLoader::createForKind(LayoutKind kind, const LayoutNodeDesc& desc, const std::string& source) {
    switch (kind) {
        case LayoutKind::LAYER: return Layer::create();
        case LayoutKind::LAYER_COLOR: return LayerColor::create(Color4B(255, 255, 255, 255));
        case LayoutKind::SPRITE: return Sprite::create();
        case LayoutKind::SCALE9_SPRITE: return Scale9Sprite::create();
        case LayoutKind::LABEL: return Label::create();
        case LayoutKind::MENU: return Menu::create();
        case LayoutKind::MENU_ITEM_IMAGE: return MenuItemImage::create("", "");
        case LayoutKind::MENU_ITEM_LABEL: return MenuItemLabel::create(nullptr);
        case LayoutKind::MENU_ITEM_TOGGLE: return MenuItemToggle::createWithCallback(nullptr, {});
        case LayoutKind::CONTROL_BUTTON: return ControlButton::create();
        case LayoutKind::SCROLL_VIEW: {
            Size view = layout_values::readSize(desc.property("viewSize"), Size::ZERO, source, desc.path);
            return ScrollView::create(view);
        }
        case LayoutKind::EDIT_BOX: {
            Size size = layout_values::readSize(desc.property("size"), Size(100, 30), source, desc.path);
            return EditBox::create(size, nullptr);
        }
        case LayoutKind::PARTICLE_SYSTEM: {
            // An unreadable effect leaves an empty node in its place (the particle system logs why).
            std::string file = layout_values::readString(desc.property("file"));
            Node* effect = file.empty() ? nullptr : ParticleSystemQuad::create(file);
            return effect ? effect : Node::create();
        }
        // buildNode() resolves File nodes before it gets here, so this case only completes the
        // switch.
        case LayoutKind::NODE:
        case LayoutKind::NONE:
        case LayoutKind::FILE: break;
    }
    return Node::create();
}

// Creates a node, applies defaults, then kind properties, then common ones, so that values from
// the file win over the defaults. Children come after that because they are laid out against the
// finished content size of their parent. The member is assigned last, so the owner receives a node
// that already has its children.
Node* LayoutLoader::buildNode(const LayoutNodeDesc& desc, const Size& parentSize, const std::string& source) {
    LayoutKind kind = effectiveKind(desc);
    Node* node = nullptr;
    bool custom = false;
    if (kind == LayoutKind::FILE) {
        // prepare() has stored each embedded layout under this stem, and at() would throw if it
        // had not.
        const LayoutDocument& doc = *_embedded.at(stemOf(desc.property("file").asString()));
        // The embedded root is built completely from its own description. The File node's common
        // properties, selector, children and member are then applied on top of it, without
        // applyDefaults(), so whatever the File node leaves out keeps the embedded value.
        node = buildNode(doc.root(), parentSize, doc.sourceName());
        // From here on the node counts as the kind of the embedded root, so a selector on the File
        // node can bind to a menu item or button inside it.
        kind = effectiveKind(doc.root());
    } else {
        // The factory has to return a node of the type its base kind stands for, because
        // applyKind() casts to that type without a check.
        if (!desc.className.empty() && _library.has(desc.className)) {
            node = _library.create(desc.className);
            // A node built as a fallback is not counted as custom, so it is left out of the
            // onNodeLoaded round.
            custom = node != nullptr;
            if (!node)
                logTagged(kTag, "%s: %s: class \"%s\" made no node; building a %s", source.c_str(), desc.path.c_str(),
                          desc.className.c_str(), layoutKindName(kind));
        }
        if (!node) node = createForKind(kind, desc, source);
        applyDefaults(node, kind);
        applyKind(node, kind, desc, parentSize, source);
    }
    applyCommon(node, desc, kind, parentSize, source);
    bindSelector(node, kind, desc, source);

    if (kind == LayoutKind::MENU_ITEM_TOGGLE) {
        auto* toggle = static_cast<MenuItemToggle*>(node);
        // Items are measured against the toggle's parent and not against the toggle, unlike its
        // children below.
        for (const auto& item : desc.items)
            if (auto* sub = dynamic_cast<MenuItem*>(buildNode(item, parentSize, source))) toggle->addSubItem(sub);
        // Runs once the items are in, so that the index has something to select. Negative values
        // become 0 first, since -1 as unsigned would be a huge index.
        toggle->setSelectedIndex(static_cast<unsigned>(std::max(0, desc.property("selectedIndex").asInt())));
        // applyCommon() leaves the content size of toggles alone. It is set here, after the items
        // and the selection, so that the value from the file is the last one written.
        if (desc.has("contentSize"))
            toggle->setContentSize(
                layout_values::readSize(desc.property("contentSize"), Size::ZERO, source, desc.path, parentSize));
    }

    Node* parentForChildren = node;
    // Children of a scroll view go into its container, and their positions and sizes refer to the
    // container and not to the visible window.
    if (auto* scroll = dynamic_cast<ScrollView*>(node)) parentForChildren = scroll->getContainer();
    for (const auto& child : desc.children) {
        Node* c = buildNode(child, parentForChildren->getContentSize(), source);
        if (kind == LayoutKind::MENU && !dynamic_cast<MenuItem*>(c))
            logTagged(kTag, "%s: %s: a menu child that is not a menu item never gets touches", source.c_str(),
                      child.path.c_str());
        // The z-order that applyCommon() gave the child is passed along so that adding it keeps
        // the value.
        parentForChildren->addChild(c, c->getLocalZOrder());
    }

    std::string member = desc.member();
    // Nodes from embedded layouts report to this same owner, so member names share one namespace
    // across files. Children are assigned before their parents.
    if (!member.empty() && _assigner && _owner) _assigner->onAssignMember(_owner, member, node);
    if (custom) _customNodes.push_back(node);
    return node;
}

}  // namespace engine

// ---- properties --------------------------------------------------------------------------------

namespace engine {

namespace lv = layout_values;

namespace {

// A missing or unknown word means left, and in vAlignFrom() top.
TextHAlignment hAlignFrom(const std::string& s) {
    if (s == "center") return TextHAlignment::CENTER;
    if (s == "right") return TextHAlignment::RIGHT;
    return TextHAlignment::LEFT;
}

TextVAlignment vAlignFrom(const std::string& s) {
    if (s == "center") return TextVAlignment::CENTER;
    if (s == "bottom") return TextVAlignment::BOTTOM;
    return TextVAlignment::TOP;
}

// A label from the label properties of a node ("text", "font", "fontSize", alignment, dimensions).
// Font names may be installed families or font files; the font registry resolves both.
Label* labelFrom(const LayoutNodeDesc& desc, const std::string& source) {
    // A size outside the range from just above 0 to 512 becomes 12 and is not clamped: 600 gives
    // 12, not 512.
    float size = lv::readFloat(desc.property("fontSize"), 12);
    Label* label = Label::createWithSystemFont(
        lv::readString(desc.property("text")), lv::readString(desc.property("font")),
        size > 0 && size <= 512 ? size : 12, lv::readSize(desc.property("dimensions"), Size::ZERO, source, desc.path),
        hAlignFrom(lv::readString(desc.property("hAlign"))), vAlignFrom(lv::readString(desc.property("vAlign"))));
    // Falls back to an empty label, so that a menu item is given a label object even if the font
    // could not be used.
    return label ? label : Label::create();
}

// A frame name wins over a file when both are given. With neither the result is null, which leaves
// that menu item image unset.
Sprite* spriteFrom(const std::string& frame, const std::string& file) {
    if (!frame.empty()) return Sprite::createWithSpriteFrameName(frame);
    if (!file.empty()) return Sprite::create(file);
    return nullptr;
}

// Returns the flag of one event, ready to be combined with others, or 0 for an unknown name.
unsigned eventBit(const std::string& name) {
    using E = Control::EventType;
    static const std::pair<const char*, E> kNames[] = {
        {"touchDown", E::TOUCH_DOWN},
        {"dragInside", E::DRAG_INSIDE},
        {"dragOutside", E::DRAG_OUTSIDE},
        {"dragEnter", E::DRAG_ENTER},
        {"dragExit", E::DRAG_EXIT},
        {"touchUpInside", E::TOUCH_UP_INSIDE},
        {"touchUpOutside", E::TOUCH_UP_OUTSIDE},
        {"touchCancel", E::TOUCH_CANCEL},
        {"valueChanged", E::VALUE_CHANGED},
    };
    for (const auto& n : kNames)
        if (name == n.first) return static_cast<unsigned>(n.second);
    return 0;
}

// The keys that a button's "background", "title" and "titleColor" maps may use. Other keys in
// those maps are never looked up.
const std::pair<const char*, Control::State> kStates[] = {
    {"normal", Control::State::NORMAL},
    {"highlighted", Control::State::HIGH_LIGHTED},
    {"disabled", Control::State::DISABLED},
    {"selected", Control::State::SELECTED},
};

}  // namespace

// Applies the properties that belong to one kind. The casts are unchecked and rely on the node
// having been made for this kind by createForKind() or by a factory registered with it as base.
void LayoutLoader::applyKind(Node* node, LayoutKind kind, const LayoutNodeDesc& desc, const Size& parentSize,
                             const std::string& source) {
    const std::string& path = desc.path;
    switch (kind) {
        case LayoutKind::LAYER:
        // Layers fill their parent by default. applyCommon() runs later and replaces this if the
        // file has a "contentSize".
        case LayoutKind::LAYER_COLOR: node->setContentSize(parentSize); break;
        case LayoutKind::SPRITE: {
            auto* sprite = static_cast<Sprite*>(node);
            std::string frame = lv::readString(desc.property("frame"));
            std::string file = lv::readString(desc.property("file"));
            // A missing frame is reported by the frame cache; the sprite stays empty.
            if (!frame.empty())
                sprite->setSpriteFrame(frame);
            else if (!file.empty())
                sprite->setTexture(file);
            sprite->setFlippedX(lv::readBool(desc.property("flipX"), false));
            sprite->setFlippedY(lv::readBool(desc.property("flipY"), false));
            break;
        }
        case LayoutKind::SCALE9_SPRITE: {
            auto* s9 = static_cast<Scale9Sprite*>(node);
            std::string frame = lv::readString(desc.property("frame"));
            std::string file = lv::readString(desc.property("file"));
            if (!frame.empty()) {
                s9->setSpriteFrame(frame);
            } else if (!file.empty()) {
                // The temporary sprite serves only to load the picture. Its frame is handed over
                // and the sprite is not added anywhere. If loading fails, the node stays as it
                // was.
                if (Scale9Sprite* picture = Scale9Sprite::create(file)) s9->setSpriteFrame(picture->getSpriteFrame());
            }
            if (desc.has("insets")) {
                const ValueVector& in = desc.property("insets").asValueVector();
                // The order is left, top, right, bottom. A list of any other length is ignored
                // without a message.
                if (in.size() == 4) {
                    s9->setInsetLeft(lv::readFloat(in[0], 0));
                    s9->setInsetTop(lv::readFloat(in[1], 0));
                    s9->setInsetRight(lv::readFloat(in[2], 0));
                    s9->setInsetBottom(lv::readFloat(in[3], 0));
                }
            }
            // Without this key the size is left to the sprite. A value that cannot be read falls
            // back to the current content size.
            if (desc.has("preferredSize"))
                s9->setPreferredSize(
                    lv::readSize(desc.property("preferredSize"), s9->getContentSize(), source, path, parentSize));
            break;
        }
        case LayoutKind::LABEL: {
            auto* label = static_cast<Label*>(node);
            std::string font = lv::readString(desc.property("font"));
            float size = lv::readFloat(desc.property("fontSize"), 12);
            if (!font.empty()) label->setSystemFontName(font);
            // Same rule as in labelFrom(): a size that is out of range turns into 12.
            label->setSystemFontSize(size > 0 && size <= 512 ? size : 12);
            label->setDimensions(lv::readSize(desc.property("dimensions"), Size::ZERO, source, path, parentSize));
            label->setAlignment(hAlignFrom(lv::readString(desc.property("hAlign"))),
                                vAlignFrom(lv::readString(desc.property("vAlign"))));
            label->setString(lv::readString(desc.property("text")));
            break;
        }
        case LayoutKind::MENU_ITEM_IMAGE: {
            auto* item = static_cast<MenuItemImage*>(node);
            // All three images are set each time, so a state the file does not mention receives
            // null.
            item->setNormalImage(
                spriteFrom(lv::readString(desc.property("normal")), lv::readString(desc.property("normalFile"))));
            item->setSelectedImage(
                spriteFrom(lv::readString(desc.property("selected")), lv::readString(desc.property("selectedFile"))));
            item->setDisabledImage(
                spriteFrom(lv::readString(desc.property("disabled")), lv::readString(desc.property("disabledFile"))));
            item->setEnabled(lv::readBool(desc.property("enabled"), true));
            break;
        }
        case LayoutKind::MENU_ITEM_LABEL: {
            auto* item = static_cast<MenuItemLabel*>(node);
            item->setLabel(labelFrom(desc, source));
            item->setEnabled(lv::readBool(desc.property("enabled"), true));
            break;
        }
        case LayoutKind::MENU_ITEM_TOGGLE:
            static_cast<MenuItem*>(node)->setEnabled(lv::readBool(desc.property("enabled"), true));
            break;
        case LayoutKind::CONTROL_BUTTON: {
            auto* button = static_cast<ControlButton*>(node);
            std::string font = lv::readString(desc.property("font"));
            float fontSize = lv::readFloat(desc.property("fontSize"), 12);
            const ValueMap& backgrounds = desc.property("background").asValueMap();
            const ValueMap& titles = desc.property("title").asValueMap();
            const ValueMap& colors = desc.property("titleColor").asValueMap();
            // Background, title and color are set only for states that the file lists. An empty
            // background name is skipped, but an empty title is applied and gives that state no
            // text. Font and font size are single properties, so they go to all four states, and
            // only if the file gives them.
            for (const auto& st : kStates) {
                auto b = backgrounds.find(st.first);
                if (b != backgrounds.end() && !b->second.asString().empty())
                    button->setBackgroundSpriteFrameForState(b->second.asString(), st.second);
                auto t = titles.find(st.first);
                if (t != titles.end()) button->setTitleForState(t->second.asString(), st.second);
                auto c = colors.find(st.first);
                if (c != colors.end())
                    button->setTitleColorForState(lv::readColor(c->second, Color3B::WHITE, source, path), st.second);
                if (!font.empty()) button->setTitleTTFForState(font, st.second);
                if (desc.has("fontSize")) button->setTitleTTFSizeForState(fontSize, st.second);
            }
            if (desc.has("insets")) {
                const ValueVector& in = desc.property("insets").asValueVector();
                if (in.size() == 4)
                    button->setBackgroundInsets(lv::readFloat(in[0], 0), lv::readFloat(in[1], 0),
                                                lv::readFloat(in[2], 0), lv::readFloat(in[3], 0));
            }
            if (desc.has("preferredSize"))
                button->setPreferredSize(
                    lv::readSize(desc.property("preferredSize"), Size::ZERO, source, path, parentSize));
            button->setZoomOnTouchDown(lv::readBool(desc.property("zoomOnTouchDown"), true));
            button->setEnabled(lv::readBool(desc.property("enabled"), true));
            break;
        }
        case LayoutKind::SCROLL_VIEW: {
            auto* scroll = static_cast<ScrollView*>(node);
            // Without a view size the node's content size (else its parent's size) is the window.
            const char* viewKey = desc.has("viewSize") ? "viewSize" : "contentSize";
            // Has to come before the container size below, which uses the view size as its
            // default.
            scroll->setViewSize(lv::readSize(desc.property(viewKey), parentSize, source, path, parentSize));
            std::string dir = lv::readString(desc.property("direction"));
            // A missing or misspelt direction allows scrolling both ways.
            if (dir == "horizontal")
                scroll->setDirection(ScrollView::Direction::HORIZONTAL);
            else if (dir == "vertical")
                scroll->setDirection(ScrollView::Direction::VERTICAL);
            else if (dir == "none")
                scroll->setDirection(ScrollView::Direction::NONE);
            else
                scroll->setDirection(ScrollView::Direction::BOTH);
            scroll->setBounceable(lv::readBool(desc.property("bounces"), true));
            Size container =
                lv::readSize(desc.property("containerSize"), scroll->getViewSize(), source, path, parentSize);
            // For a scroll view this sets the size of the scrolled content. With a view of 300 by
            // 200 and no "containerSize" the content is also 300 by 200, the same as the window.
            scroll->setContentSize(container);
            break;
        }
        case LayoutKind::EDIT_BOX: {
            auto* box = static_cast<EditBox*>(node);
            std::string bg = lv::readString(desc.property("background"));
            if (!bg.empty()) box->setBackgroundSpriteFrame(bg);
            std::string font = lv::readString(desc.property("font"));
            float fontSize = lv::readFloat(desc.property("fontSize"), 20);
            // The font is touched when either key is present, and both are then passed together: a
            // font without a size gets 20, and a size without a font comes with an empty name. The
            // placeholder shares the same font.
            if (!font.empty() || desc.has("fontSize")) {
                box->setFont(font, fontSize);
                box->setPlaceholderFont(font, fontSize);
            }
            if (desc.has("fontColor"))
                box->setFontColor(lv::readColor(desc.property("fontColor"), Color3B::WHITE, source, path));
            if (desc.has("placeholderColor"))
                box->setPlaceholderFontColor(
                    lv::readColor(desc.property("placeholderColor"), Color3B::GRAY, source, path));
            // Negative limits become 0. The limit is set before the text, so it is already in
            // place when the text arrives.
            box->setMaxLength(std::max(0, lv::readInt(desc.property("maxLength"), 0)));
            box->setPlaceHolder(lv::readString(desc.property("placeholder")));
            box->setText(lv::readString(desc.property("text")));
            std::string mode = lv::readString(desc.property("inputMode"));
            using M = EditBox::InputMode;
            // An unknown or missing mode leaves the box as it was created. The flag and the return
            // type below follow the same rule.
            if (mode == "any")
                box->setInputMode(M::ANY);
            else if (mode == "email")
                box->setInputMode(M::EMAIL_ADDRESS);
            else if (mode == "numeric")
                box->setInputMode(M::NUMERIC);
            else if (mode == "phone")
                box->setInputMode(M::PHONE_NUMBER);
            else if (mode == "url")
                box->setInputMode(M::URL);
            else if (mode == "decimal")
                box->setInputMode(M::DECIMAL);
            std::string flag = lv::readString(desc.property("inputFlag"));
            using F = EditBox::InputFlag;
            if (flag == "password")
                box->setInputFlag(F::PASSWORD);
            else if (flag == "sensitive")
                box->setInputFlag(F::SENSITIVE);
            else if (flag == "initialCapsWord")
                box->setInputFlag(F::INITIAL_CAPS_WORD);
            else if (flag == "initialCapsSentence")
                box->setInputFlag(F::INITIAL_CAPS_SENTENCE);
            std::string ret = lv::readString(desc.property("returnType"));
            using R = EditBox::KeyboardReturnType;
            if (ret == "done")
                box->setReturnType(R::DONE);
            else if (ret == "send")
                box->setReturnType(R::SEND);
            else if (ret == "search")
                box->setReturnType(R::SEARCH);
            else if (ret == "go")
                box->setReturnType(R::GO);
            break;
        }
        // These kinds have no properties of their own to apply here. A particle effect has already
        // used its file in createForKind().
        case LayoutKind::NODE:
        case LayoutKind::MENU:
        case LayoutKind::PARTICLE_SYSTEM:
        case LayoutKind::NONE:
        case LayoutKind::FILE: break;
    }
}

// Runs before applyCommon(), which can override both values. It also runs on nodes from custom
// factories, so an anchor set inside a factory is replaced by the default for its base kind.
void LayoutLoader::applyDefaults(Node* node, LayoutKind kind) {
    // Full-area kinds are placed by their lower left corner whatever their anchor is.
    node->setIgnoreAnchorPointForPosition(kind == LayoutKind::LAYER || kind == LayoutKind::LAYER_COLOR ||
                                          kind == LayoutKind::MENU || kind == LayoutKind::SCROLL_VIEW);
    node->setAnchorPoint(centredKind(kind) ? Vec2::ANCHOR_MIDDLE : Vec2::ANCHOR_BOTTOM_LEFT);
}

// Writes only what the description contains. This matters for File nodes, where it runs on the
// embedded root a second time with the outer description and must not reset what that leaves out.
void LayoutLoader::applyCommon(Node* node, const LayoutNodeDesc& desc, LayoutKind kind, const Size& parentSize,
                               const std::string& source) {
    const std::string& path = desc.path;
    if (desc.has("name")) node->setName(lv::readString(desc.property("name")));
    if (desc.has("tag")) node->setTag(lv::readInt(desc.property("tag"), Node::INVALID_TAG));
    if (desc.has("zOrder")) node->setLocalZOrder(lv::readInt(desc.property("zOrder"), 0));
    // For a scroll view "contentSize" may name the window, as read in applyKind(), and setting it
    // here would overwrite the size of the scrolled content. Toggles get theirs in buildNode()
    // after their items.
    if (kind != LayoutKind::SCROLL_VIEW && kind != LayoutKind::MENU_ITEM_TOGGLE && desc.has("contentSize"))
        node->setContentSize(
            lv::readSize(desc.property("contentSize"), node->getContentSize(), source, path, parentSize));

    if (desc.has("ignoreAnchorForPosition"))
        node->setIgnoreAnchorPointForPosition(lv::readBool(desc.property("ignoreAnchorForPosition"), false));
    // The fallback for an unreadable anchor is the current one, so the default for the kind
    // survives a bad value.
    if (desc.has("anchor"))
        node->setAnchorPoint(lv::readVec2(desc.property("anchor"), node->getAnchorPoint(), source, path));

    if (desc.has("position")) {
        Vec2 p = lv::readVec2(desc.property("position"), Vec2::ZERO, source, path, parentSize);
        std::string ref = lv::readString(desc.property("positionRef"));
        // Offsets count inwards from the named corner. In a parent of 480 by 320, position (10,
        // 20) with "topRight" becomes (470, 300). Without a reference, or with an unknown one, the
        // lower left corner applies.
        if (ref == "topLeft" || ref == "topRight") p.y = parentSize.height - p.y;
        if (ref == "topRight" || ref == "bottomRight") p.x = parentSize.width - p.x;
        node->setPosition(p);
    }
    const Value& scale = desc.property("scale");
    // A list scales the axes separately, and any other value that is not null is read as one
    // factor for both.
    if (scale.getType() == Value::Type::VECTOR) {
        Vec2 s = lv::readVec2(scale, Vec2(1, 1), source, path);
        node->setScale(s.x, s.y);
    } else if (!scale.isNull()) {
        node->setScale(lv::readFloat(scale, 1));
    }
    if (desc.has("rotation")) node->setRotation(lv::readFloat(desc.property("rotation"), 0));
    if (desc.has("visible")) node->setVisible(lv::readBool(desc.property("visible"), true));
    // Clamped before it is narrowed to a byte: 300 gives 255, where a plain cast would wrap to 44.
    if (desc.has("opacity")) node->setOpacity(uint8_t(std::clamp(lv::readInt(desc.property("opacity"), 255), 0, 255)));
    if (desc.has("color")) node->setColor(lv::readColor(desc.property("color"), Color3B::WHITE, source, path));
}

// Asks the owner for the callback behind a selector name and attaches it to a menu item or a
// button. It runs after the node has its properties and before its children are built.
void LayoutLoader::bindSelector(Node* node, LayoutKind kind, const LayoutNodeDesc& desc, const std::string& source) {
    std::string selector = desc.selector();
    if (selector.empty()) return;
    if (isMenuItemKind(kind)) {
        // Without a resolver the item is given an empty callback, which also replaces one bound
        // earlier, for example by the embedded root under a File node.
        MenuCallback cb = _resolver && _owner ? _resolver->onResolveMenuSelector(_owner, selector) : nullptr;
        if (auto* item = dynamic_cast<MenuItem*>(node)) item->setCallback(cb);
        return;
    }
    if (kind == LayoutKind::CONTROL_BUTTON) {
        unsigned mask = 0;
        const Value& events = desc.property("events");
        for (const Value& e : events.asValueVector()) {
            unsigned bit = eventBit(e.asString());
            if (!bit)
                logTagged(kTag, "%s: %s: unknown control event \"%s\"", source.c_str(), desc.path.c_str(),
                          e.asString().c_str());
            // Flags add up, so ["touchDown", "touchUpInside"] makes one action answer to both
            // events. An unknown name is logged and adds nothing.
            mask |= bit;
        }
        // Only an absent "events" gets this default. An empty list leaves the mask at 0, and no
        // action is attached.
        if (events.isNull()) mask = static_cast<unsigned>(Control::EventType::TOUCH_UP_INSIDE);
        ControlCallback cb = _resolver && _owner ? _resolver->onResolveControlSelector(_owner, selector) : nullptr;
        if (cb && mask)
            if (auto* control = dynamic_cast<Control*>(node)) control->addTargetWithAction(cb, mask);
        return;
    }
    // On other kinds a selector does no harm to the load: it is logged and dropped.
    logTagged(kTag, "%s: %s: a %s takes no selector (\"%s\" ignored)", source.c_str(), desc.path.c_str(),
              layoutKindName(kind), selector.c_str());
}

}  // namespace engine
