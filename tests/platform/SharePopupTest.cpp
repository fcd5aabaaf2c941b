// The share popup and the layouts of the backup, campaign and share screens: every layout loads
// through its owner with its members and the tags its flow reads, every selector it names is
// answered, and each share button reaches the Java component once the popup has closed.
#include "BackupTestSupport.h"

#include "screens/CampaignScene.h"
#include "screens/PopupRestoreId.h"
#include "screens/PopupShare.h"
#include "ui/Sound.h"
#include "util/Constant.h"
#include "util/LocalizedString.h"

#include <picojson.h>

namespace {

using namespace backup_test;

// (kind, selector) of every node of a baked layout that names a selector.
std::vector<std::pair<std::string, std::string>> selectorsOf(const std::string& stem) {
    picojson::value doc;
    const std::string error =
        picojson::parse(doc, readFile(std::string(VP_PUBLISHED_DIR) + "/layouts/" + stem + ".layout"));
    // This check does not stop the test, because gtest's fatal checks need a function that returns
    // void. picojson reports success as an empty error string.
    EXPECT_TRUE(error.empty()) << stem << ": " << error;
    std::vector<std::pair<std::string, std::string>> found;
    // A std::function, so that the lambda can call itself by name for the children. A node is
    // recorded before its children, which gives the pairs in document order.
    std::function<void(const picojson::value&)> walk = [&](const picojson::value& node) {
        if (!node.is<picojson::object>()) return;
        const auto& object = node.get<picojson::object>();
        auto selector = object.find("selector");
        auto kind = object.find("kind");
        // Both keys are needed: without a kind the caller could not tell which resolver to ask.
        if (selector != object.end() && kind != object.end())
            found.emplace_back(kind->second.to_str(), selector->second.to_str());
        auto children = object.find("children");
        if (children != object.end() && children->second.is<picojson::array>())
            for (const auto& child : children->second.get<picojson::array>()) walk(child);
    };
    walk(doc.get("root"));
    // A layout in which nothing was found fails here; otherwise the caller's loop would run zero
    // times and pass without checking a thing.
    EXPECT_FALSE(found.empty()) << stem;
    return found;
}

void expectSelectorsResolve(const std::string& stem, MyBaseScene* owner) {
    for (const auto& [kind, selector] : selectorsOf(stem)) {
        // Only the kind "ControlButton" is looked up among the control selectors, every other kind
        // among the menu selectors. The conversion to bool asks whether a handler came back and
        // does not call it.
        const bool resolved = kind == "ControlButton" ? bool(owner->onResolveControlSelector(owner, selector))
                                                      : bool(owner->onResolveMenuSelector(owner, selector));
        EXPECT_TRUE(resolved) << stem << ": " << selector;
    }
}

class SharePopupTest : public BackupFixture {
protected:
    // Returns null when the popup cannot be created, so callers check it first. The played sounds
    // are cleared last, which keeps those made while opening out of the later count.
    PopupShare* open() {
        PopupShare* popup = PopupShare::createLayer("PopupShare.ccbi");
        if (popup) MyHelpers::addPopupLayer(nullptr, popup);
        audio->played.clear();
        return popup;
    }
    std::string shareText() const { return LocalizedString(PopupShare::SHARE_TEXT_KEY); }
};

TEST_F(SharePopupTest, EveryLayoutLoadsWithItsMembersTagsAndSelectors) {
    // The choice popups of the backup flows, with the tags the flows read.
    const std::pair<const char*, std::vector<int>> choices[] = {
        {"PopupBackup", {10, 0, 1}}, {"PopupBackupComplete", {10, 11, 12, 0}}, {"PopupRestoreFail", {10, 11, 12}},
        {"PopupStart", {10, 1, 2}},  {"PopupRestoreConfirm", {10, 0, 1}},      {"PopupRestoreComplete", {10, 0}},
    };
    for (const auto& [stem, tags] : choices) {
        PopupMenuCCB* popup = PopupMenuCCB::createLayer(std::string(stem) + ".ccbi");
        ASSERT_NE(popup, nullptr) << stem;
        // A missing tag is reported without ending the test, so one run names all of them; only a
        // popup that fails to load stops it.
        for (int tag : tags) EXPECT_NE(nullptr, MyHelpers::findByTag(popup, tag)) << stem << " tag " << tag;
        expectSelectorsResolve(stem, popup);
    }

    PopupRestoreId* id = PopupRestoreId::createLayer();
    ASSERT_NE(id, nullptr);
    EXPECT_NE(nullptr, id->getEditParent());
    EXPECT_NE(nullptr, id->getPopup());
    expectSelectorsResolve("PopupRestoreId", id);

    PopupShare* share = PopupShare::createLayer("PopupShare.ccbi");
    ASSERT_NE(share, nullptr);
    expectSelectorsResolve("PopupShare", share);

    engine::Scene* campaign = CampaignScene::createScene();
    ASSERT_NE(campaign, nullptr);
    // createScene returns the plain engine scene, while the selectors are answered by the
    // CampaignScene itself. It is fetched through getCurrentScene, so the scene has to be created
    // first.
    expectSelectorsResolve("Campaign", CampaignScene::getCurrentScene());
    // The log is read last, so that it covers all the layouts loaded above.
    EXPECT_FALSE(loggedContains("assert: ")) << logged;
    EXPECT_FALSE(loggedContains("layout: ")) << logged;
}

TEST_F(SharePopupTest, ButtonsCloseThePopupThenPostOrOpenTheStorePage) {
    // The handlers are held as member pointers and called directly, so no touch has to be aimed at
    // a button.
    struct Case {
        void (PopupShare::*press)(engine::Ref*);
        std::string call;
        const char* sound;  // null: none
    } cases[] = {
        {&PopupShare::onClickTwitter, "postSNS(1, \"" + shareText() + "\", null, null)", Constant::SE::OK_L},
        {&PopupShare::onClickFacebook, "postSNS(2, \"" + shareText() + "\", null, null)", Constant::SE::OK_L},
        {&PopupShare::onClickLine, "postSNS(3, \"" + shareText() + "\", null, null)", nullptr},
        {&PopupShare::onClickReview, std::string("showSupportReviewAlert(\"") + Constant::APPSTORE_URL + "\")",
         Constant::SE::OK_L},
        {&PopupShare::onClickClose, "", Constant::SE::OK_S},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        // Each case starts with an empty journal, or the calls of the case before would be counted
        // again.
        jvm_test::clearJournal();
        PopupShare* popup = open();
        ASSERT_NE(popup, nullptr);
        (popup->*c.press)(popup);
        (popup->*c.press)(popup);  // a second tap is refused
        // The closing runs over several frames, so the popup and the journal are checked only
        // after these steps.
        step(12);
        EXPECT_EQ(nullptr, shownPopup());
        if (!c.call.empty()) {
            EXPECT_TRUE(jvm_test::journalHas(c.call)) << jvm_test::journalText();
        }
        // Counts both kinds of call together and takes off the one expected. Two taps on Twitter
        // give 1 + 0 - 1 = 0; had the second tap gone through, the result would be 1.
        EXPECT_EQ(
            0, jvm_test::callsOf("postSNS") + jvm_test::callsOf("showSupportReviewAlert") - (c.call.empty() ? 0 : 1));
        const std::vector<std::string> played = playedEffects();
        if (c.sound) {
            // One sound for two taps also shows that the refused tap is silent. The check is fatal
            // because played[0] is read next.
            ASSERT_EQ(1u, played.size());
            const std::string expected = Sound::pathForName(c.sound);
            // Compares only the end of the played path, so a folder in front of it does not
            // matter. The min keeps the subtraction from going below zero when the played path is
            // the shorter one; the whole path is then compared and differs.
            EXPECT_EQ(expected, played[0].substr(played[0].size() - std::min(played[0].size(), expected.size())));
        } else {
            EXPECT_TRUE(played.empty());
        }
    }
}

}  // namespace
