// Loading layouts: what the owner is told and in which order, custom classes, embedded files,
// property reading, and the failures that must not crash or reach the owner.
#include "engine/LayoutLoader.h"

#include "UiTestSupport.h"
#include "engine/ControlButton.h"
#include "engine/EditBox.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/LayoutOwner.h"
#include "engine/MenuItemImage.h"
#include "engine/MenuItemToggle.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"

#include <gmock/gmock.h>

using namespace engine;
using ::testing::ElementsAre;

namespace {

// A custom class for {"class": "TestPanel"}; it hears when the whole layout is built.
class TestPanel : public Node, public LayoutNodeListener {
public:
    // Creates, initialises and autoreleases, so the caller gets a pointer it does not own. The
    // list is borrowed and must outlive the panel.
    static TestPanel* create(std::vector<std::string>* events) {
        auto* p = new TestPanel();
        p->init();
        p->_events = events;
        p->autorelease();
        return p;
    }
    // Writes into the same list as the screen, which puts the calls to both into one sequence that
    // a test can compare.
    void onNodeLoaded(Node*, LayoutLoader*) override { _events->push_back("panel loaded"); }

private:
    std::vector<std::string>* _events = nullptr;
};

// A screen as the game writes them: fixed lists of selector and member names.
class TestScreen : public Node, public LayoutSelectorResolver, public LayoutMemberAssigner, public LayoutNodeListener {
public:
    static TestScreen* create() {
        auto* s = new TestScreen();
        s->init();
        s->autorelease();
        return s;
    }

    // The request is recorded before it is judged, so names the screen does not know show up in
    // the list too. Returning null means that no handler is bound. A click later adds a different
    // text, which keeps asking for a handler and running it apart.
    MenuCallback onResolveMenuSelector(Ref* target, const std::string& name) override {
        events.push_back("menu " + name);
        if (target != this) return nullptr;
        // The handler holds a plain pointer to the screen, so the screen must live as long as the
        // item can be tapped.
        if (name == "onClickSound") return [this](Ref*) { events.push_back("clicked sound"); };
        if (name == "onClickBGM") return [this](Ref*) { events.push_back("clicked bgm"); };
        return nullptr;
    }
    // Works as the menu version does, but for controls, whose handlers also receive the event
    // type. Only onClickDeal is known; onClickNowhere from the test layout gets null.
    ControlCallback onResolveControlSelector(Ref* target, const std::string& name) override {
        events.push_back("control " + name);
        if (target == this && name == "onClickDeal")
            return [this](Ref*, Control::EventType) { events.push_back("clicked deal"); };
        return nullptr;
    }
    // Each line below pairs one name with a field and the type that field needs. A name that no
    // line takes ends in false, which does not stop the load: "menu" and "notAMemberOfTheScreen"
    // have no field here, yet the rest of the layout is still built.
    bool onAssignMember(Ref* target, const std::string& memberName, Node* node) override {
        events.push_back("member " + memberName);
        LAYOUT_ASSIGN_MEMBER(target, "backBlack", LayerColor*, backBlack);
        LAYOUT_ASSIGN_MEMBER(target, "header", Node*, header);
        LAYOUT_ASSIGN_MEMBER(target, "titleLabel", ControlButton*, titleLabel);  // wrong kind on purpose
        LAYOUT_ASSIGN_MEMBER(target, "soundButton", MenuItemImage*, soundButton);
        LAYOUT_ASSIGN_MEMBER(target, "bgmToggle", MenuItemToggle*, bgmToggle);
        LAYOUT_ASSIGN_MEMBER(target, "dealButton", ControlButton*, dealButton);
        LAYOUT_ASSIGN_MEMBER(target, "holdButton1", ControlButton*, holdButton1);
        LAYOUT_ASSIGN_MEMBER(target, "panel", TestPanel*, panel);
        LAYOUT_ASSIGN_MEMBER(target, "row", Node*, row);
        LAYOUT_ASSIGN_MEMBER(target, "rowLabel", Label*, rowLabel);
        LAYOUT_ASSIGN_MEMBER(target, "ghost", Sprite*, ghost);
        LAYOUT_ASSIGN_MEMBER(target, "after", Node*, after);
        return false;
    }
    // The root is kept only to be compared with the one the load call returns.
    void onNodeLoaded(Node* root, LayoutLoader*) override {
        events.push_back("loaded");
        loadedRoot = root;
    }

    std::vector<std::string> events;
    // The fields from here on are plain pointers that keep nothing alive, so they are good only
    // while the loaded tree exists. They start as null, which lets a test tell a member that was
    // not assigned from one that was.
    Node* loadedRoot = nullptr;
    LayerColor* backBlack = nullptr;
    Node* header = nullptr;
    ControlButton* titleLabel = nullptr;
    MenuItemImage* soundButton = nullptr;
    MenuItemToggle* bgmToggle = nullptr;
    ControlButton* dealButton = nullptr;
    ControlButton* holdButton1 = nullptr;
    TestPanel* panel = nullptr;
    Node* row = nullptr;
    Label* rowLabel = nullptr;
    Sprite* ghost = nullptr;
    Node* after = nullptr;
};

// Adds to the scene fixture a search path to the layout files, a screen that acts as the owner,
// and a loader that knows the class TestPanel.
class UiLayoutLoader : public ui_test::SceneFixture {
protected:
    void SetUp() override {
        // The base is set up first here and torn down last below, so everything this fixture adds
        // lies within its lifetime.
        SceneFixture::SetUp();
        FileUtils::getInstance()->setSearchPaths({VP_FIXTURES_DIR});
        screen = TestScreen::create();
        // The factory reads screen when a panel is built, not now, so each panel reports to the
        // list of the screen that is set at that moment.
        loader.classLibrary().registerClass("TestPanel", LayoutKind::NODE,
                                            [this] { return TestPanel::create(&screen->events); });
    }
    void TearDown() override {
        // Drops the instance together with the search path set above, so neither is carried into
        // the next test.
        FileUtils::destroyInstance();
        SceneFixture::TearDown();
    }
    LayoutLoader loader;
    TestScreen* screen = nullptr;
};

}  // namespace

TEST_F(UiLayoutLoader, ResolvesScreenNamesToLayoutFiles) {
    // The ending .ccbi is replaced by .layout and the file is found in the layouts folder, which
    // the name need not mention.
    EXPECT_EQ(LayoutLoader::resolveLayoutFile("Screen.ccbi"), std::string(VP_FIXTURES_DIR) + "/layouts/Screen.layout");
    // A name without an ending leads to the same file.
    EXPECT_EQ(LayoutLoader::resolveLayoutFile("Screen"), LayoutLoader::resolveLayoutFile("Screen.ccbi"));
    // A name that already has the folder does not get it a second time.
    EXPECT_EQ(LayoutLoader::resolveLayoutFile("layouts/Row.ccbi"),
              std::string(VP_FIXTURES_DIR) + "/layouts/Row.layout");
    // An empty string stands for a file that was not found.
    EXPECT_EQ(LayoutLoader::resolveLayoutFile("Nowhere.ccbi"), "");
    // Names that would leave the search paths are refused, even when the file is there.
    ui_test::LogLines log;
    // These are a step to the parent folder, a step that would end up inside the folder again, an
    // absolute path and a step written with a backslash. The second one shows that the name itself
    // is judged, not the place it leads to.
    const std::vector<std::string> refused = {"../fixtures/layouts/Screen.ccbi", "layouts/../layouts/Screen.ccbi",
                                              std::string(VP_FIXTURES_DIR) + "/layouts/Screen.ccbi", "..\\Screen.ccbi"};
    for (const std::string& name : refused) EXPECT_EQ(LayoutLoader::resolveLayoutFile(name), "") << name;
    EXPECT_TRUE(log.contains("refused")) << log.all();
    // Two dots are a step upwards only when they are a whole part of the path; here they merely
    // begin a file name.
    EXPECT_TRUE(LayoutLoader::isSafeLayoutName("..Screen.ccbi"));
}

TEST_F(UiLayoutLoader, OwnerHearsSelectorsThenMembersDepthFirstAndTheLoadedHookLast) {
    ui_test::LogLines log;
    Node* root = loader.readNodeGraphFromFile("Screen.ccbi", screen);
    ASSERT_NE(root, nullptr) << log.all();
    // For one node the selector is resolved first and the member assigned after it, as with
    // onClickSound and soundButton. Children come before the node that holds them, so soundButton
    // is reported before menu. The loaded hooks wait until the tree is complete, and the owner's
    // comes after the panel's.
    EXPECT_THAT(
        screen->events,
        ElementsAre("member backBlack", "member titleLabel", "member header", "menu onClickSound", "member soundButton",
                    "menu onClickBGM", "member bgmToggle", "member menu", "control onClickDeal", "member dealButton",
                    "control onClickNowhere", "member holdButton1", "member panel", "member notAMemberOfTheScreen",
                    "member rowLabel", "member row", "panel loaded", "loaded"));
    // The hook and the caller must get the same node.
    EXPECT_EQ(screen->loadedRoot, root);

    EXPECT_NE(screen->backBlack, nullptr);
    EXPECT_NE(screen->soundButton, nullptr);
    EXPECT_NE(screen->bgmToggle, nullptr);
    EXPECT_NE(screen->dealButton, nullptr);
    // Assigned even though its selector, onClickNowhere, got no handler.
    EXPECT_NE(screen->holdButton1, nullptr);
    EXPECT_NE(screen->panel, nullptr);
    EXPECT_NE(screen->rowLabel, nullptr);
    // The wrong kind leaves the member null and names this file; loading went on past it.
    EXPECT_EQ(screen->titleLabel, nullptr);
    EXPECT_TRUE(log.contains("LayoutLoaderTest.cpp")) << log.all();
    // The message names the type that the field wanted, not the kind of node that was found.
    EXPECT_TRUE(log.contains("\"titleLabel\" is not a ControlButton*")) << log.all();
}

TEST_F(UiLayoutLoader, SelectorsBindHandlersAndUnknownOnesStayUnbound) {
    Node* root = loader.readNodeGraphFromFile("Screen.ccbi", screen);
    ASSERT_NE(root, nullptr);
    // The taps go through the scene, so the tree has to be in it first.
    scene->addChild(root);
    // Loading has filled the list with requests for selectors and members; without this they would
    // stand before the clicks.
    screen->events.clear();

    tap(100, 200);  // dealButton, centred there
    tap(200, 200);  // holdButton1: its selector is unknown to the screen
    tap(40, 40);    // soundButton in the menu
    tap(140, 40);   // bgmToggle: advances, then calls back
    // Four taps give three entries, since holdButton1 has nothing to call.
    EXPECT_THAT(screen->events, ElementsAre("clicked deal", "clicked sound", "clicked bgm"));
    EXPECT_TRUE(screen->soundButton->hasCallback());
    // A button without a handler is still let go when the touch ends.
    EXPECT_FALSE(screen->holdButton1->isPushed());
    // The toggle has two items, so advancing from index 1 wraps round to 0.
    EXPECT_EQ(screen->bgmToggle->getSelectedIndex(), 0u);  // 1 in the file, advanced once
}

TEST_F(UiLayoutLoader, ReadsCommonPropertiesWithPercentagesAndCorners) {
    Node* root = loader.readNodeGraphFromFile("Screen.ccbi", screen);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getName(), "screenRoot");
    EXPECT_EQ(root->getContentSize(), Size(320, 480));  // a layer takes the design size
    Node* header = screen->header;
    ASSERT_NE(header, nullptr);
    // The vertical part counts from the top edge of the layer: 480 - 40 = 440.
    EXPECT_EQ(header->getPosition(), Vec2(160, 440));  // "50%" of 320; 40 down from the top
    EXPECT_EQ(header->getContentSize(), Size(320, 80));
    EXPECT_EQ(header->getTag(), 7);
    EXPECT_EQ(header->getLocalZOrder(), 2);
    // The two factors differ, so a swap of the axes would show here.
    EXPECT_EQ(header->getScaleX(), 2);
    EXPECT_EQ(header->getScaleY(), 0.5f);
    EXPECT_EQ(header->getRotation(), 90);
    EXPECT_FALSE(header->isVisible());
    // The opacity is read apart from the colour, which is checked on the next line.
    EXPECT_EQ(screen->backBlack->getOpacity(), 128);
    EXPECT_EQ(screen->backBlack->getColor(), Color3B(0, 0, 0));
    EXPECT_EQ(screen->dealButton->getContentSize(), Size(80, 40));
    EXPECT_EQ(screen->dealButton->getAnchorPoint(), Vec2::ANCHOR_MIDDLE);
    EXPECT_EQ(screen->dealButton->getTitleForState(Control::State::NORMAL), "DEAL");
    // The embedded root keeps its own properties except those the File node overrides.
    EXPECT_EQ(screen->row->getName(), "rowRoot");
    EXPECT_EQ(screen->row->getPosition(), Vec2(5, 6));
    EXPECT_EQ(screen->row->getContentSize(), Size(300, 40));
    EXPECT_EQ(screen->row->getAnchorPoint(), Vec2(0.5f, 1));
    EXPECT_EQ(screen->rowLabel->getString(), "row");
    EXPECT_EQ(screen->bgmToggle->getSubItems().size(), 2u);
}

TEST_F(UiLayoutLoader, MalformedOrMissingFilesGiveNullAndALogLineAndTellTheOwnerNothing) {
    struct Case {
        const char* file;
        const char* logged;
    } cases[] = {
        {"Broken.ccbi", "Broken.layout: root.children[1]: unknown kind \"Sprit\""},
        {"NotJson.ccbi", "NotJson.layout: not valid JSON"},
        {"Loop.ccbi", "embeds itself"},
        {"Nowhere.ccbi", "\"Nowhere.ccbi\" not found"},
    };
    // The four files fail in different ways: a bad node inside the tree, text that is not JSON, a
    // file that leads back to itself, and no file at all. One loader is used for all of them, so a
    // failed load must not spoil the next.
    for (const auto& c : cases) {
        ui_test::LogLines log;
        EXPECT_EQ(loader.readNodeGraphFromFile(c.file, screen), nullptr) << c.file;
        EXPECT_TRUE(log.contains(c.logged)) << c.file << "\n" << log.all();
    }
    // Holds even for Broken.ccbi, whose fault lies in the second child of the root: the owner is
    // not asked about anything that comes before it. Otherwise its fields could point at nodes of
    // a tree that is then thrown away.
    EXPECT_TRUE(screen->events.empty());
}

TEST_F(UiLayoutLoader, CustomClassesFallBackToTheirKindOrFailWithout) {
    ui_test::LogLines log;
    LayoutLoader plain;  // no classes registered
    // The class is unknown, but "kind" names something to build in its place, so the result is a
    // plain Layer and a log line. In the second document there is no kind to fall back on, so the
    // whole load fails.
    Node* n = plain.readNodeGraphFromString(
        R"({"format": "vp-layout", "version": 1, "root": {"class": "Unknown", "kind": "Layer"}})", "A.layout");
    ASSERT_NE(n, nullptr);
    EXPECT_NE(dynamic_cast<Layer*>(n), nullptr);
    EXPECT_TRUE(log.contains("class \"Unknown\" is not registered")) << log.all();
    EXPECT_EQ(plain.readNodeGraphFromString(R"({"format": "vp-layout", "version": 1, "root": {"class": "Unknown"}})",
                                            "B.layout"),
              nullptr);
    EXPECT_TRUE(log.contains("B.layout: root: unknown class \"Unknown\"")) << log.all();
}

TEST_F(UiLayoutLoader, MissingSpriteFrameIsReportedAndLoadingGoesOn) {
    auto* cache = SpriteFrameCache::getInstance();
    // The cache is shared by the whole process, so its count is cleared before the load and again
    // at the end.
    cache->resetMissingFrameCount();
    std::vector<std::string> missing;
    cache->setMissingFrameHandler([&](const std::string& name) { missing.push_back(name); });
    Node* root = loader.readNodeGraphFromFile("MissingFrame.ccbi", screen);
    // Taken out before the checks, because the handler refers to the local list and a failed
    // ASSERT would leave the test with it still set.
    cache->setMissingFrameHandler(nullptr);
    ASSERT_NE(root, nullptr);
    EXPECT_THAT(missing, ElementsAre("no_such_frame_anywhere"));
    // A frame that cannot be found costs the picture, not the node or the rest of the layout.
    EXPECT_NE(screen->ghost, nullptr);
    EXPECT_NE(screen->after, nullptr);
    EXPECT_EQ(screen->events.back(), "loaded");
    cache->resetMissingFrameCount();
}

TEST_F(UiLayoutLoader, BadPropertyValuesAreLoggedAndIgnored) {
    ui_test::LogLines log;
    Node* root = loader.readNodeGraphFromString(
        R"({"format": "vp-layout", "version": 1, "root": {"kind": "Node", "position": ["abc", 3],
            "contentSize": [1, 2, 3], "color": "red", "tag": 4}})",
        "Values.layout");
    ASSERT_NE(root, nullptr);
    // Only the bad half of the pair is lost: "abc" becomes 0 and the 3 is kept.
    EXPECT_EQ(root->getPosition(), Vec2(0, 3));
    // Three numbers do not make a size, so the whole value is ignored and the default stays.
    EXPECT_EQ(root->getContentSize(), Size::ZERO);
    EXPECT_EQ(root->getColor(), Color3B::WHITE);
    // The tag stands after three bad values in the text and is still read.
    EXPECT_EQ(root->getTag(), 4);
    EXPECT_TRUE(log.contains("Values.layout: root: bad length")) << log.all();
    EXPECT_TRUE(log.contains("bad colour")) << log.all();
}

TEST_F(UiLayoutLoader, ScrollViewChildrenGoIntoItsContainer) {
    Node* root = loader.readNodeGraphFromString(
        R"({"format": "vp-layout", "version": 1, "root": {"kind": "ScrollView", "contentSize": [100, 50],
            "containerSize": [100, 200], "direction": "vertical", "bounces": false,
            "children": [{"kind": "Node", "name": "item", "position": ["50%", "100%"]}]}})",
        "Scroll.layout");
    auto* view = dynamic_cast<ScrollView*>(root);
    ASSERT_NE(view, nullptr);
    // For a scroll view, contentSize in the file is the visible window, while the area that
    // scrolls has its own containerSize.
    EXPECT_EQ(view->getViewSize(), Size(100, 50));
    EXPECT_EQ(view->getContainer()->getContentSize(), Size(100, 200));
    EXPECT_EQ(view->getDirection(), ScrollView::Direction::VERTICAL);
    EXPECT_FALSE(view->isBounceable());
    // The child is looked up in the container, as that is the node it was added to.
    Node* item = view->getContainer()->getChildByName("item");
    ASSERT_NE(item, nullptr);
    // Percentages refer to the container: 50% of 100 is 50 and 100% of 200 is 200. Measured
    // against the window, the second value would be 50.
    EXPECT_EQ(item->getPosition(), Vec2(50, 200));
}

TEST_F(UiLayoutLoader, KindPropertiesReachTheirNodes) {
    // An owner that accepts every control selector and records the event type of each call, so the
    // list shows which events the button was really bound to.
    struct Owner : Node, LayoutSelectorResolver {
        MenuCallback onResolveMenuSelector(Ref*, const std::string&) override { return nullptr; }
        ControlCallback onResolveControlSelector(Ref*, const std::string&) override {
            return [this](Ref*, Control::EventType e) { events.push_back(e); };
        }
        std::vector<Control::EventType> events;
    };
    RefPtr<Owner> owner(new Owner());
    owner->release();  // RefPtr holds the only reference
    Node* root = loader.readNodeGraphFromString(
        R"({"format": "vp-layout", "version": 1, "root": {"kind": "Node", "contentSize": [320, 480], "children": [
          {"kind": "EditBox", "name": "edit", "size": [120, 30], "maxLength": 4, "text": "123456",
           "placeholder": "id", "inputMode": "numeric", "inputFlag": "password", "returnType": "done"},
          {"kind": "Label", "name": "label", "text": "a b", "fontSize": 18, "hAlign": "right", "vAlign": "bottom",
           "dimensions": [80, 40]},
          {"kind": "MenuItemImage", "name": "item", "enabled": false},
          {"kind": "ControlButton", "name": "button", "position": [160, 240], "preferredSize": [60, 60],
           "zoomOnTouchDown": false, "selector": "onAny", "events": ["touchDown", "nonsense"]}
        ]}})",
        "Kinds.layout", owner.get());
    ASSERT_NE(root, nullptr);
    auto* edit = root->getChildByName<EditBox>("edit");
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->getContentSize(), Size(120, 30));
    // The length limit applies to the text from the file as well: with maxLength 4, "123456" is
    // cut to "1234".
    EXPECT_EQ(edit->getText(), "1234");
    EXPECT_EQ(edit->getPlaceHolder(), "id");
    EXPECT_EQ(edit->getInputMode(), EditBox::InputMode::NUMERIC);
    EXPECT_EQ(edit->getInputFlag(), EditBox::InputFlag::PASSWORD);
    EXPECT_EQ(edit->getReturnType(), EditBox::KeyboardReturnType::DONE);
    auto* label = root->getChildByName<Label>("label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "a b");
    EXPECT_EQ(label->getSystemFontSize(), 18);
    EXPECT_EQ(label->getHorizontalAlignment(), TextHAlignment::RIGHT);
    EXPECT_EQ(label->getVerticalAlignment(), TextVAlignment::BOTTOM);
    EXPECT_EQ(label->getDimensions(), Size(80, 40));
    EXPECT_FALSE(root->getChildByName<MenuItem>("item")->isEnabled());

    // Everything above reads the nodes directly; only the tap needs the tree to be in the scene.
    scene->addChild(root);
    tap(160, 240);  // only touch down was asked for
    // The single entry also shows that the unknown event name "nonsense" neither adds an event nor
    // spoils the valid one beside it.
    EXPECT_EQ(owner->events, std::vector<Control::EventType>{Control::EventType::TOUCH_DOWN});
}
