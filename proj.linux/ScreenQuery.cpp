// ScreenQuery: names on the front screen, by node name, layout member or selector.
#include "ScreenQuery.h"

#include "engine/Control.h"
#include "engine/Director.h"
#include "engine/EditBox.h"
#include "engine/FileUtils.h"
#include "engine/LayoutLoader.h"
#include "engine/LayoutOwner.h"
#include "engine/Log.h"
#include "engine/MenuItem.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "screens/PlayScene.h"
#include "table/Poker.h"
#include "table/VideoPokerGameLogic.h"
#include "ui/MyBaseScene.h"

#include <functional>
#include <map>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace {

enum class Pressable { NONE, CONTROL, MENU_ITEM };

Pressable pressableKind(const engine::Node* node) {
    if (dynamic_cast<const engine::Control*>(node)) return Pressable::CONTROL;
    if (dynamic_cast<const engine::MenuItem*>(node)) return Pressable::MENU_ITEM;
    return Pressable::NONE;
}

// One step down a layout tree: the child's class, name and tag, and which of the siblings alike
// it is. Siblings the screen adds or removes later (a dropped background, a chip) leave the step
// valid, where a plain child index would shift.
struct PathStep {
    std::type_index type = typeid(void);
    std::string name;
    int tag = 0;
    size_t ordinal = 0;
};

bool alike(const engine::Node* node, const PathStep& step) {
    return std::type_index(typeid(*node)) == step.type && node->getName() == step.name && node->getTag() == step.tag;
}

// A node a layout names, by where it sits under the layout's root.
struct NamedPlace {
    std::vector<PathStep> path;
    std::string name;  // member or selector
};

std::vector<PathStep> pathFrom(const engine::Node* root, const engine::Node* node) {
    std::vector<PathStep> path;
    for (; node && node != root; node = node->getParent()) {
        const engine::Node* parent = node->getParent();
        if (!parent) return {};
        PathStep step;
        step.type = typeid(*node);
        step.name = node->getName();
        step.tag = node->getTag();
        for (const engine::Node* sibling : parent->getChildren()) {
            if (sibling == node) break;
            if (alike(sibling, step)) ++step.ordinal;
        }
        path.insert(path.begin(), step);
    }
    return node == root ? path : std::vector<PathStep>{};
}

engine::Node* follow(engine::Node* root, const std::vector<PathStep>& path) {
    engine::Node* node = root;
    for (const PathStep& step : path) {
        engine::Node* next = nullptr;
        size_t seen = 0;
        for (engine::Node* child : node->getChildren()) {
            if (!alike(child, step)) continue;
            if (seen++ == step.ordinal) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        node = next;
    }
    return node;
}

// The owner a layout is read with once more: it keeps the members it is given, and binds every
// selector to a recorder, so pressing each button of the copy tells which selector it carries.
class RecordingOwner : public engine::Ref, public engine::LayoutSelectorResolver, public engine::LayoutMemberAssigner {
public:
    engine::MenuCallback onResolveMenuSelector(engine::Ref*, const std::string& selector) override {
        return [this, selector](engine::Ref* sender) { pressed[sender] = selector; };
    }
    engine::ControlCallback onResolveControlSelector(engine::Ref*, const std::string& selector) override {
        return [this, selector](engine::Ref* sender, engine::Control::EventType) { pressed[sender] = selector; };
    }
    bool onAssignMember(engine::Ref*, const std::string& member, engine::Node* node) override {
        members.emplace_back(member, node);
        return true;
    }
    std::vector<std::pair<std::string, engine::Node*>> members;
    std::map<engine::Ref*, std::string> pressed;
};

// One layout as read again: where its named nodes (members and selectors of buttons) sit, and
// the marks its tree is recognised by (every node with a name, a member or a selector).
struct LayoutPlaces {
    std::vector<NamedPlace> places;
    std::vector<std::vector<PathStep>> marks;
};

// Share of a layout's marks a tree must hold to be taken for that layout: screens drop a node or
// two after loading (the roulette its dimming background), but another layout of the same
// outline (a panel and an "okButton") does not pass for this one.
constexpr double kMarksNeeded = 0.8;

LayoutPlaces readPlaces(const std::string& file) {
    LayoutPlaces out;
    RecordingOwner owner;
    engine::LayoutLoader loader;
    engine::RefPtr<engine::Node> root(
        loader.readNodeGraphFromFile(file, &owner, engine::Director::getInstance()->getWinSize()));
    if (!root) return out;
    auto add = [&](const engine::Node* node, const std::string& name, bool pressable) {
        std::vector<PathStep> path = pathFrom(root.get(), node);
        if (path.empty()) return;
        out.marks.push_back(path);
        if (pressable && pressableKind(node) != Pressable::NONE) out.places.push_back(NamedPlace{path, name});
    };
    for (const auto& [member, node] : owner.members)
        if (node) add(node, member, true);
    std::function<void(engine::Node*)> visit = [&](engine::Node* node) {
        if (auto* control = dynamic_cast<engine::Control*>(node))
            control->sendActionsForControlEvents(~0u);
        else if (auto* item = dynamic_cast<engine::MenuItem*>(node))
            item->activate();
        if (node != root.get() && !node->getName().empty()) add(node, node->getName(), false);
        for (engine::Node* child : node->getChildren()) visit(child);
    };
    visit(root.get());
    for (const auto& [sender, selector] : owner.pressed)
        if (auto* node = dynamic_cast<engine::Node*>(sender)) add(node, selector, true);
    return out;
}

// Every layout of the game, read once.
const std::vector<LayoutPlaces>& layoutPlaces() {
    static std::unique_ptr<std::vector<LayoutPlaces>> all;
    if (!all) {
        all = std::make_unique<std::vector<LayoutPlaces>>();
        // The copies are read quietly: their sprite sheets may not be loaded yet, and their
        // missing frames are no fault of the game. The host keeps no sink of its own.
        engine::setLogSink([](const std::string&, const std::string&) {});
        const std::string any = engine::LayoutLoader::resolveLayoutFile("AppliTop.ccbi");
        const std::string dir = any.substr(0, any.rfind('/') + 1);
        const std::string suffix = ".layout";
        for (const std::string& path : engine::FileUtils::getInstance()->listFiles(dir)) {
            if (path.size() > suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
                all->push_back(readPlaces(path));
        }
        engine::setLogSink(nullptr);
    }
    return *all;
}

bool holdsLayout(engine::Node* root, const LayoutPlaces& layout) {
    size_t held = 0;
    for (const auto& mark : layout.marks) held += follow(root, mark) != nullptr;
    return double(held) >= kMarksNeeded * double(layout.marks.size());
}

bool shownAndEnabled(const engine::Node* node) {
    if (auto* control = dynamic_cast<const engine::Control*>(node)) {
        if (!control->isEnabled()) return false;
    } else if (auto* item = dynamic_cast<const engine::MenuItem*>(node)) {
        if (!item->isEnabled()) return false;
    } else {
        return false;
    }
    for (const engine::Node* n = node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return node->isRunning();
}

void eachNode(engine::Node* root, const std::function<void(engine::Node*)>& visit) {
    visit(root);
    // A copy: nothing here changes the tree, but the visit must not see a half-sorted one.
    const std::vector<engine::Node*> children = root->getChildren();
    for (engine::Node* child : children) eachNode(child, visit);
}

}  // namespace

namespace ScreenQuery {

engine::Node* frontScreen() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    // The queue's popup on show, by the child of the scene it is drawn in.
    MyBaseScene* queued = MyHelpers::sPopups.empty() ? nullptr : MyHelpers::sPopups.front().second;
    const engine::Node* queuedAt = queued;
    while (queuedAt && queuedAt->getParent() && queuedAt->getParent() != scene) queuedAt = queuedAt->getParent();
    // Back to front: the last drawn popup wins, the queue's or one put straight on the scene (an
    // error with a retry).
    const auto& children = scene->getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (*it == queuedAt) return queued;
        if ((*it)->isVisible() && dynamic_cast<MyBasePopup*>(*it)) return *it;
    }
    return queued ? static_cast<engine::Node*>(queued) : scene;
}

engine::Node* findPressable(const std::string& name, int tag) {
    engine::Node* front = frontScreen();
    if (!front) return nullptr;
    auto fits = [&](engine::Node* node) { return shownAndEnabled(node) && (tag < 0 || node->getTag() == tag); };

    engine::Node* found = nullptr;
    eachNode(front, [&](engine::Node* node) {
        if (!found && node->getName() == name && fits(node)) found = node;
    });
    if (found) return found;

    // Members first, then selectors, as readPlaces listed them; any layout tree on the front screen.
    std::vector<std::pair<const LayoutPlaces*, const NamedPlace*>> places;
    for (const LayoutPlaces& layout : layoutPlaces())
        for (const NamedPlace& place : layout.places)
            if (place.name == name) places.emplace_back(&layout, &place);
    if (places.empty()) return nullptr;
    eachNode(front, [&](engine::Node* root) {
        for (const auto& [layout, place] : places) {
            if (found) return;
            engine::Node* node = follow(root, place->path);
            if (node && fits(node) && holdsLayout(root, *layout)) found = node;
        }
    });
    return found;
}

engine::EditBox* findTextField() {
    engine::Node* front = frontScreen();
    if (!front) return nullptr;
    if (engine::EditBox* editing = engine::EditBox::findEditing(front)) return editing;
    engine::EditBox* found = nullptr;
    eachNode(front, [&](engine::Node* node) {
        auto* box = dynamic_cast<engine::EditBox*>(node);
        if (found || !box || !box->isRunning()) return;
        for (const engine::Node* n = box; n; n = n->getParent())
            if (!n->isVisible()) return;
        found = box;
    });
    return found;
}

bool cardSlot(int slot, engine::Vec2& out) {
    PlayScene* table = PlayScene::getCurrentScene();
    if (!table || !table->isRunning() || table->isPaused() || frontScreen() != table->getScene() || slot < 1 ||
        slot > Poker::kSlots)
        return false;
    engine::Node* area = table->getMember("playArea");
    Poker* poker = table->getLogic() ? table->getLogic()->getPoker() : nullptr;
    if (!area || !poker) return false;
    out = area->convertToWorldSpace(poker->slotPosition(slot - 1));
    return true;
}

}  // namespace ScreenQuery
