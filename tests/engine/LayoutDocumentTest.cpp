// Shape checks of layout documents: what parses, and the error line for what does not.
#include "engine/LayoutDocument.h"

#include <gtest/gtest.h>

using engine::LayoutDocument;
using engine::LayoutKind;

// Parses layout documents from strings and checks the tree that comes out, or the error text when
// none does. A good document gives nodes with a kind or class name, their properties, and children
// and items in file order. A bad one gives a false result and a message that starts with the file
// name passed to parse and, for a fault in a node, can name its path, such as root.children[0].
TEST(UiLayoutDocument, ReadsOptionsKindsPropertiesAndChildrenInOrder) {
    auto doc = LayoutDocument::parse(R"({"format": "vp-layout", "version": 1, "designSize": [320, 568],
        "resolution": "hd", "root": {"kind": "Layer", "tag": 3, "children": [
          {"kind": "Sprite", "frame": "a", "position": ["50%", 10]},
          {"class": "MyScrollView", "member": "list"},
          {"kind": "MenuItemToggle", "items": [{"kind": "MenuItemImage"}, {"kind": "MenuItemLabel", "text": "x"}]}
        ]}})",
                                     "Doc.layout");
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->designSize(), engine::Size(320, 568));
    EXPECT_EQ(doc->resolutionNote(), "hd");
    const auto& root = doc->root();
    EXPECT_EQ(root.kind, LayoutKind::LAYER);
    EXPECT_EQ(root.property("tag").asInt(), 3);
    ASSERT_EQ(root.children.size(), 3u);
    EXPECT_EQ(root.children[0].kind, LayoutKind::SPRITE);
    // A percentage stays text at this stage, since it means nothing until the size it refers to is
    // known.
    EXPECT_EQ(root.children[0].property("position").asValueVector()[0].asString(), "50%");
    // With only "class" given the kind is NONE, and className says what to create.
    EXPECT_EQ(root.children[1].kind, LayoutKind::NONE);
    EXPECT_EQ(root.children[1].className, "MyScrollView");
    EXPECT_EQ(root.children[1].member(), "list");
    ASSERT_EQ(root.children[2].items.size(), 2u);
    EXPECT_EQ(root.children[2].items[1].kind, LayoutKind::MENU_ITEM_LABEL);
    EXPECT_EQ(root.children[2].items[1].path, "root.children[2].items[1]");
    // The items have become nodes of their own and no longer count as a property.
    EXPECT_FALSE(root.children[2].has("items"));
}

TEST(UiLayoutDocument, MalformedDocumentsNameTheFileAndTheFault) {
    // The outer object is left open here, so each text built on head ends with one extra closing
    // brace.
    const std::string head = R"({"format": "vp-layout", "version": 1, "root": )";
    struct Case {
        std::string text;
        std::string expected;
    } cases[] = {
        {"", "not valid JSON"},
        {"{\"format\": \"vp-layout\"", "not valid JSON"},
        {"[1, 2]", "must be a JSON object"},
        {R"({"format": "other", "version": 1, "root": {"kind": "Node"}})", "\"format\""},
        {R"({"format": "vp-layout", "version": 2, "root": {"kind": "Node"}})", "\"version\""},
        {R"({"format": "vp-layout", "version": 1})", "no \"root\""},
        {R"({"format": "vp-layout", "version": 1, "designSize": [1], "root": {"kind": "Node"}})", "designSize"},
        {head + R"({"kind": "Sprit"}})", "root: unknown kind \"Sprit\""},
        {head + R"({"tag": 1}})", "neither \"kind\" nor \"class\""},
        {head + R"({"kind": 5}})", "\"kind\" must be a string"},
        {head + R"({"kind": "Node", "children": {}}})", "\"children\" must be an array"},
        {head + R"({"kind": "Node", "children": [3]}})", "root.children[0]: a node must be an object"},
        {head + R"({"kind": "Node", "member": 12}})", "\"member\" must be a string"},
        {head + R"({"kind": "File"}})", "a File node needs \"file\""},
        {head + R"({"class": ""}})", "\"class\" must be a non-empty string"},
    };
    for (const auto& c : cases) {
        // A new string for each case, so a message left by the case before cannot satisfy the
        // checks.
        std::string error;
        EXPECT_FALSE(LayoutDocument::parse(c.text, "Bad.layout", &error)) << c.text;
        EXPECT_NE(error.find("Bad.layout: "), std::string::npos) << error;
        // Only the telling part of the message is compared, which leaves the wording around it
        // free to change.
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.text << " -> " << error;
    }
}

TEST(UiLayoutDocument, NestingIsLimitedAt64Levels) {
    // depth counts the wrappers around the innermost node: nested(0) is a root alone, and
    // nested(2) is a root, a child and a grandchild.
    auto nested = [](int depth) {
        std::string s = R"({"format": "vp-layout", "version": 1, "root": )";
        for (int i = 0; i < depth; ++i) s += R"({"kind": "Node", "children": [)";
        s += R"({"kind": "Node"})";
        for (int i = 0; i < depth; ++i) s += "]}";
        return s + "}";
    };
    // The limit itself is still accepted; the first depth to fail is one more.
    EXPECT_TRUE(LayoutDocument::parse(nested(LayoutDocument::kMaxDepth), "Deep.layout"));
    std::string error;
    EXPECT_FALSE(LayoutDocument::parse(nested(LayoutDocument::kMaxDepth + 1), "Deep.layout", &error));
    EXPECT_NE(error.find("deeper than 64"), std::string::npos) << error;
}
