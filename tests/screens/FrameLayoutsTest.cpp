// Every layout of the framework's layers loads through its owner with every member the owner
// names present and every selector the layout names answered; a layout that lacks a member is
// logged with the owner's name and its owner still works.
#include "support/FrameTestSupport.h"

#include "engine/ControlButton.h"
#include "engine/Label.h"
#include "engine/MenuItem.h"
#include "screens/ErrorScene.h"
#include "screens/LoadingScene.h"
#include "screens/MessageScene.h"
#include "screens/PopupMenuCCB.h"
#include "ui/PopupMenu.h"
#include "ui/PopupMenuItem.h"
#include "ui/SelectListItem.h"
#include "ui/Toast.h"
#include "ui/ToastMessage.h"
#include "util/LocalizedString.h"

#include <picojson.h>

#include <fstream>
#include <sstream>

namespace {

using frame_test::FrameFixture;

// (kind, selector) of every node of a layout source file that names a selector.
std::vector<std::pair<std::string, std::string>> selectorsOf(const std::string& stem) {
    // The selectors come from the layout's source text, not from the loaded nodes, so a selector
    // that fails to resolve is still in the list. The stem "PopupMessage" reads
    // layouts/PopupMessage.layout.
    std::ifstream in(std::string(VP_ASSETS_DIR) + "/layouts/" + stem + ".layout");
    std::stringstream text;
    text << in.rdbuf();
    picojson::value doc;
    const std::string error = picojson::parse(doc, text.str());
    // The parser returns an error text that is empty on success. A file that cannot be opened
    // leaves the text empty, which is not valid JSON and so fails here too.
    EXPECT_TRUE(error.empty()) << stem << ": " << error;
    std::vector<std::pair<std::string, std::string>> found;
    // The walk is a std::function captured by reference because it has to call itself for the
    // children. It lists a parent before its children.
    std::function<void(const picojson::value&)> walk = [&](const picojson::value& node) {
        if (!node.is<picojson::object>()) return;
        const auto& object = node.get<picojson::object>();
        auto selector = object.find("selector");
        auto kind = object.find("kind");
        // A node needs both keys to be listed, but its children are visited either way, so a plain
        // container does not hide the buttons inside it.
        if (selector != object.end() && kind != object.end())
            found.emplace_back(kind->second.to_str(), selector->second.to_str());
        auto children = object.find("children");
        if (children != object.end() && children->second.is<picojson::array>())
            for (const auto& child : children->second.get<picojson::array>()) walk(child);
    };
    walk(doc.get("root"));
    return found;
}

// Every selector of the layout resolves with `owner` (buttons as control events, the rest as
// menu items).
void expectSelectorsResolve(const std::string& stem, engine::LayoutSelectorResolver* resolver, engine::Ref* owner) {
    // Callers pass the same object twice, once as the resolver and once as the owner whose
    // handlers are looked up. A layout that names no selectors passes without a check.
    for (const auto& [kind, selector] : selectorsOf(stem)) {
        // Converting to bool reduces either handler to set or not set, which also gives both
        // branches of the conditional one type.
        const bool resolved = kind == "ControlButton" ? bool(resolver->onResolveControlSelector(owner, selector))
                                                      : bool(resolver->onResolveMenuSelector(owner, selector));
        EXPECT_TRUE(resolved) << stem << ": " << selector;
    }
}

class FrameLayoutsTest : public FrameFixture {
protected:
    // A missing member is logged under the "assert" tag, as MissingMemberTest shows. The check
    // reads the log and not one object, so a single call can follow several loads, and `what`
    // names the group in the failure text.
    void expectCleanLoad(const char* what) {
        EXPECT_TRUE(loggedWithTag("assert").empty()) << what;
        EXPECT_TRUE(loggedWithTag("layout").empty()) << what;
    }
};

TEST_F(FrameLayoutsTest, StandardLayersLoadWithAllTheirMembersAndSelectors) {
    LoadingScene* loading = LoadingScene::createLayer();
    // Each owner pointer is asserted because the next lines use it. The members are only expected,
    // so one run reports every missing one.
    ASSERT_NE(loading, nullptr);
    EXPECT_NE(loading->getLoadingSprite(), nullptr);
    expectCleanLoad("Loading");

    // The callback may be null here because the popup is only loaded and never answered.
    MessageScene* message = MessageScene::createLayer("t", "d", "popup_icon_error", nullptr);
    ASSERT_NE(message, nullptr);
    EXPECT_NE(message->getTitleLabel(), nullptr);
    EXPECT_NE(message->getDetailLabel(), nullptr);
    EXPECT_NE(message->getImage(), nullptr);
    EXPECT_NE(message->getCloseButton(), nullptr);
    EXPECT_NE(message->getPopupPanel(), nullptr);
    expectSelectorsResolve("PopupMessage", message, message);

    ErrorScene* error = ErrorScene::createLayer();
    ASSERT_NE(error, nullptr);
    EXPECT_NE(error->getPopupPanel(), nullptr);
    expectSelectorsResolve("PopupError", error, error);
    expectCleanLoad("popups");
}

TEST_F(FrameLayoutsTest, ToastsListsAndChoicePopupsLoadWithAllTheirMembersAndSelectors) {
    Toast* toast = Toast::createToast();
    ASSERT_NE(toast, nullptr);
    EXPECT_NE(toast->getTopView(), nullptr);
    EXPECT_NE(toast->getTextLabel(), nullptr);

    ToastMessage* notice = ToastMessage::createLayer();
    ASSERT_NE(notice, nullptr);
    EXPECT_NE(notice->getTitleLabel(), nullptr);
    EXPECT_NE(notice->getDetailLabel(), nullptr);
    EXPECT_NE(notice->getImage(), nullptr);
    EXPECT_NE(notice->getTitleImage(), nullptr);
    // This compares against the notice itself and not against null: the frame has to be a
    // different node from the layer that owns it.
    EXPECT_NE(notice->getFrame(), notice);

    // Creation is enough here, as the list's table and rows are exercised by PopupMenuTest.
    EXPECT_NE(PopupMenu::createPopup(), nullptr);
    PopupMenuItem* row = PopupMenuItem::createItem();
    ASSERT_NE(row, nullptr);
    EXPECT_NE(row->getTextLabel(), nullptr);
    EXPECT_NE(row->getCheckBox(), nullptr);
    EXPECT_NE(row->getSeparater(), nullptr);
    EXPECT_NE(row->getBack(), nullptr);

    SelectListItem* item = SelectListItem::createItem();
    ASSERT_NE(item, nullptr);
    EXPECT_NE(item->getMark(), nullptr);
    EXPECT_NE(item->getTextLabel(), nullptr);
    EXPECT_NE(item->getSeparater(), nullptr);
    EXPECT_NE(item->getBack(), nullptr);
    EXPECT_NE(item->getBackPercentage(), nullptr);
    EXPECT_NE(item->getButton(), nullptr);
    expectSelectorsResolve("SelectListItem", item, item);

    PopupMenuCCB* chips = PopupMenuCCB::createLayer("PopupChipGet.ccbi", false);
    ASSERT_NE(chips, nullptr);
    EXPECT_NE(chips->getRakutenText(), nullptr);
    EXPECT_NE(chips->getRakutenButton(), nullptr);
    EXPECT_NE(chips->getPopupPanel(), nullptr);
    // What the video reward fills in: the amount label (tag 2) and the chip beside it (tag 3).
    EXPECT_NE(dynamic_cast<engine::Label*>(MyHelpers::findByTag(chips, 2)), nullptr);
    // Tag 3 only has to exist, while tag 2 must also be a Label, since the cast above gives null
    // for any other node type.
    EXPECT_NE(MyHelpers::findByTag(chips, 3), nullptr);
    expectSelectorsResolve("PopupChipGet", chips, chips);
    expectCleanLoad("lists and toasts");
}

TEST_F(FrameLayoutsTest, PopupTextsAreLocalizedWhenTheyLoad) {
    engine::Device::setLanguageCode("en");
    // The language is set first and the strings are reset after it, both before the popup is
    // created, because the texts are filled in during loading.
    LocalizedStrings::reset();
    ErrorScene* error = ErrorScene::createLayer();
    ASSERT_NE(error, nullptr);
    engine::Label* message = nullptr;
    // The label has no getter in use here, so it is found by its node name among the panel's
    // direct children. Moving it deeper in the layout would make this lookup fail.
    for (engine::Node* child : error->getPopupPanel()->getChildren())
        if (child->getName() == "message") message = dynamic_cast<engine::Label*>(child);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->getString(), "Could not reach the server.\nPlease try again later.");
    // Language and strings are reached through static calls and not through the fixture, so what
    // this test set is replaced before it ends.
    engine::Device::setLanguageCode("");
    LocalizedStrings::reset();
}

class MissingMemberTest : public FrameFixture {
protected:
    // Only this search order differs from the fixture above. The same createLayer call that finds
    // every member there picks up the fixtures' layout here, which has no "image" node.
    std::vector<std::string> searchPaths() const override {
        return {std::string(VP_FIXTURES_DIR) + "/frame", VP_PUBLISHED_DIR};
    }
};

TEST_F(MissingMemberTest, ALayoutLackingAMemberIsLoggedWithTheScreensNameAndTheScreenStillWorks) {
    // It starts false and takes the callback's argument, so the final check proves both that the
    // callback ran and that it received true.
    bool answered = false;
    MessageScene* popup =
        MessageScene::createLayer("title", "detail", "popup_icon_info", [&](bool ok) { answered = ok; });
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(loggedContains("MessageScene: layout member \"image\" is missing"));
    // Exactly one entry means the other members were found. The icon name passed in has no node to
    // go to, yet the title is still filled in below.
    EXPECT_EQ(loggedWithTag("assert").size(), 1u);
    EXPECT_EQ(popup->getImage(), nullptr);
    EXPECT_EQ(popup->getTitleLabel()->getString(), "title");

    MyHelpers::addPopupLayer(screen, popup);
    advance(0.2);
    // The handler is called directly with no sender. The waits on either side let the popup open
    // and then close before the popup list is checked.
    popup->onClickOK(nullptr);
    advance(0.2);
    EXPECT_TRUE(answered);
    EXPECT_TRUE(MyHelpers::sPopups.empty());
}

}  // namespace
