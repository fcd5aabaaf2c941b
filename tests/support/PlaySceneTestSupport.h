// Test support for the table screen and its popups: what a layout source file names (members,
// selectors, sprite frames), and a fixture that opens a real table ("PlayPoker.ccbi" with the
// real controller) on the frame fixture, with taps through the director like a finger.
#pragma once

#include "support/FrameTestSupport.h"

#include "engine/ControlButton.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "screens/PlayScene.h"
#include "screens/ScreenSession.h"
#include "table/VideoPokerGameLogic.h"
#include "ui/MyHelpersSprite.h"
#include "util/MyHelpers.h"

#include <picojson.h>

#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>

namespace play_test {

// Member names, selector names and sprite-frame names a layout source file names.
struct LayoutNames {
    std::set<std::string> members;
    std::set<std::string> selectors;
    std::set<std::string> frames;
};

inline LayoutNames namesOf(const std::string& stem) {
    std::ifstream in(std::string(VP_ASSETS_DIR) + "/layouts/" + stem + ".layout");
    std::stringstream text;
    text << in.rdbuf();
    picojson::value doc;
    const std::string error = picojson::parse(doc, text.str());
    EXPECT_TRUE(error.empty()) << stem << ": " << error;
    LayoutNames names;
    std::function<void(const picojson::value&)> walk = [&](const picojson::value& node) {
        if (!node.is<picojson::object>()) return;
        const auto& object = node.get<picojson::object>();
        auto text = [&](const char* key) {
            auto it = object.find(key);
            return it != object.end() && it->second.is<std::string>() ? it->second.get<std::string>() : "";
        };
        if (!text("member").empty()) names.members.insert(text("member"));
        if (!text("selector").empty()) names.selectors.insert(text("selector"));
        for (const char* key : {"frame", "normal", "selected", "disabled"})
            if (!text(key).empty()) names.frames.insert(text(key));
        auto background = object.find("background");
        if (background != object.end() && background->second.is<picojson::object>()) {
            for (const auto& [state, frame] : background->second.get<picojson::object>())
                if (frame.is<std::string>()) names.frames.insert(frame.get<std::string>());
        } else if (background != object.end() && background->second.is<std::string>()) {
            names.frames.insert(background->second.get<std::string>());
        }
        for (const char* list : {"children", "items"}) {
            auto it = object.find(list);
            if (it != object.end() && it->second.is<picojson::array>())
                for (const auto& child : it->second.get<picojson::array>()) walk(child);
        }
    };
    walk(doc.get("root"));
    return names;
}

// Every frame the layout names is in the sprite-frame cache now.
inline void expectFramesLoaded(const std::string& stem) {
    auto* frames = engine::SpriteFrameCache::getInstance();
    for (const std::string& frame : namesOf(stem).frames)
        EXPECT_NE(frames->findSpriteFrame(frame), nullptr) << stem << " names missing frame " << frame;
}

// The digits a row of digit sprites shows (visible ones, left to right), read back from the
// frames of `format` ("effect_text%d") they display; '?' for a frame that is not a digit.
inline std::string shownDigits(const std::vector<engine::Sprite*>& sprites, const std::string& format) {
    auto* frames = engine::SpriteFrameCache::getInstance();
    std::string out;
    for (engine::Sprite* sprite : sprites) {
        if (!sprite->isVisible()) continue;
        char shown = '?';
        for (char d = '0'; d <= '9'; ++d) {
            const std::string name = MyHelpers::getNumberFrameName(d, format);
            if (sprite->isFrameDisplayed(frames->findSpriteFrame(name))) shown = d;
        }
        if (sprite->isFrameDisplayed(frames->findSpriteFrame(MyHelpers::getNumberFrameName(',', format)))) shown = ',';
        out += shown;
    }
    return out;
}

// A real table on the frame fixture.
class PlaySceneFixture : public frame_test::FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        savedLinks = PlayLinks::get();
    }
    void TearDown() override {
        PlayLinks::get() = savedLinks;
        FrameFixture::TearDown();
    }

    static void setBalance(int64_t cents) {
        GameUser* user = GameUser::getInstance();
        user->addCoin(nullptr, cents - user->getCoin());
    }
    static int64_t balance() { return GameUser::getInstance()->getCoin(); }

    // Opens table `gameId` with `cents` in the balance and lets it start.
    PlayScene* open(int gameId, int64_t cents) {
        setBalance(cents);
        TableChoice choice;
        choice.gameId = gameId;
        engine::Scene* created = PlayScene::createScene(choice);
        EXPECT_NE(created, nullptr);
        if (!created) return nullptr;
        director()->replaceScene(created);
        advance(2.5);  // enters, starts after 0.05 s, the start sound and the engine's start
        table = PlayScene::getCurrentScene();
        EXPECT_NE(table, nullptr);
        return table;
    }
    VideoPoker::GameLogic& logic() { return *table->getLogic(); }

    // A finger tap on the middle of a node, through the director (window pixels, y down).
    void tap(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        ASSERT_TRUE(node->getParent());
        const engine::Vec2 at = node->getParent()->convertToWorldSpace(node->getPosition());
        director()->handleTouchBegan(0, at.x, HEIGHT - at.y);
        director()->handleTouchEnded(0, at.x, HEIGHT - at.y);
    }
    // Taps the table's member `name`, then waits past the click guard and the animations.
    void press(const std::string& name, double wait = 1.0) {
        tap(table->getMember(name));
        advance(wait);
    }
    bool visible(const std::string& name) {
        engine::Node* node = table->getMember(name);
        return node && node->isVisible();
    }

    PlayScene* table = nullptr;
    PlayLinks savedLinks;  // the screens' own links, put back after the test
};

}  // namespace play_test
