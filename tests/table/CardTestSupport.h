// Test support for cards: a scratch directory holding a card sprite sheet written at test time
// (every face, the joker and the three built-in backs), a running scene on the manual clock, and
// a deck base whose cards carry no picture.
#pragma once

#include "table/CardGame.h"
#include "table/TCard.h"

#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace poker_test {

class ScratchDir {
public:
    ScratchDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "vp-poker-XXXXXX").string();
        if (::mkdtemp(tmpl.data())) _path = tmpl + "/";
    }
    ~ScratchDir() {
        std::error_code ec;
        if (!_path.empty()) std::filesystem::remove_all(_path, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::string& path() const { return _path; }

private:
    std::string _path;
};

constexpr int kFrameW = 10, kFrameH = 15;  // pixels of every frame of the test sheet

// Frame names of the test card sheet, in grid order.
inline std::vector<std::string> cardFrameNames() {
    std::vector<std::string> names;
    for (char suit : std::string("shcd"))
        for (int no = 1; no <= 13; ++no) names.push_back(std::string("crd_") + suit + "_" + std::to_string(no));
    names.push_back("crd_joker");
    for (int back = 0; back < 3; ++back) names.push_back("card_back_" + std::to_string(back));
    names.push_back("label_wild");
    return names;
}

// Writes "<stem>.plist" and "<stem>.png" with `names` as frames of kFrameW x kFrameH pixels.
inline void writeSheet(const std::string& dir, const std::string& stem, const std::vector<std::string>& names) {
    const int cols = 8;
    const int rows = static_cast<int>((names.size() + cols - 1) / cols);
    std::vector<uint8_t> rgba(size_t(cols * kFrameW) * size_t(rows * kFrameH) * 4, 180);
    engine::Image image;
    ASSERT_TRUE(image.initWithRawData(std::move(rgba), cols * kFrameW, rows * kFrameH));
    ASSERT_TRUE(image.saveToFile(dir + stem + ".png"));
    std::string plist =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<plist version=\"1.0\"><dict><key>frames</key><dict>\n";
    for (size_t i = 0; i < names.size(); ++i) {
        const int x = int(i % cols) * kFrameW, y = int(i / cols) * kFrameH;
        const std::string size = "{" + std::to_string(kFrameW) + "," + std::to_string(kFrameH) + "}";
        plist += "<key>" + names[i] + "</key><dict><key>frame</key><string>{{" + std::to_string(x) + "," +
                 std::to_string(y) + "}," + size + "}</string><key>offset</key><string>{0,0}</string>" +
                 "<key>rotated</key><false/><key>sourceSize</key><string>" + size + "</string></dict>\n";
    }
    plist +=
        "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
        "<key>textureFileName</key><string>" +
        stem + ".png</string></dict></dict></plist>\n";
    std::ofstream(dir + stem + ".plist") << plist;
}

// Writes "<stem>.plist" and "<stem>.png" with every card frame into `dir`.
inline void writeCardSheet(const std::string& dir, const std::string& stem) { writeSheet(dir, stem, cardFrameNames()); }

// Manual clock, a running scene, the test sheet as the built-in card design 1 ("card2").
class PokerCardFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Clock::setManual();
        director()->reset();
        engine::FileUtils::getInstance()->setSearchPaths({dir.path()});
        engine::FileUtils::getInstance()->setWritablePath(dir.path());
        clearCaches();
        writeCardSheet(dir.path(), "card2");
        TCard::setDesignProvider(nullptr);
        TCard::setStandardWidth(59);
        scene = engine::Scene::create();
        director()->runWithScene(scene);
        director()->mainLoop();
    }
    void TearDown() override {
        director()->reset();
        TCard::setDesignProvider(nullptr);
        clearCaches();
        engine::FileUtils::getInstance()->setSearchPaths({});
        engine::Clock::setSystem();
    }
    static void clearCaches() {
        TCard::releaseCardImage();
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::SpriteFrameCache::getInstance()->resetMissingFrameCount();
        engine::TextureCache::getInstance()->removeAllTextures();
    }
    static engine::Director* director() { return engine::Director::getInstance(); }
    static void step(int frames, double dt = 1.0 / 60.0) { director()->stepFrames(frames, dt); }
    // True when `card` shows the sheet frame `name`.
    static bool shows(TCard* card, const std::string& name) {
        engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->findSpriteFrame(name);
        return frame && card->isFrameDisplayed(frame);
    }

    ScratchDir dir;
    engine::Scene* scene = nullptr;
};

// A deck base whose cards are made without pictures, for list and shuffle tests.
class ValueCardGame : public CardGame {
protected:
    TCard* newCard(int no, int type) override { return TCard::createValueCard(no, type); }
};

inline std::vector<int> keysOf(const std::vector<TCard*>& cards) {
    std::vector<int> keys;
    for (const TCard* c : cards) keys.push_back(c->key);
    return keys;
}

}  // namespace poker_test
