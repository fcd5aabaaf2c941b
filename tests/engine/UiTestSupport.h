// Helpers shared by the UI and layout tests: a log capture, a director reset per test and
// touches delivered through the director's event dispatcher in design points.
#pragma once

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ui_test {

// Collects "tag: line" log lines while alive.
class LogLines {
public:
    LogLines() {
        engine::setLogSink(
            [this](const std::string& tag, const std::string& line) { lines.push_back(tag + ": " + line); });
    }
    ~LogLines() { engine::setLogSink(nullptr); }
    bool contains(const std::string& part) const {
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    std::string all() const {
        std::string s;
        for (const auto& l : lines) s += l + "\n";
        return s;
    }
    std::vector<std::string> lines;
};

// A fresh director with a running scene of 320 x 480 design points; touches go through the
// director's host entry points, given here in design points.
class SceneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        auto* d = engine::Director::getInstance();
        d->reset();
        d->setFrameSize(320, 480);
        d->setDesignResolutionSize(320, 480);
        scene = engine::Scene::create();
        d->runWithScene(scene);
        d->mainLoop();  // the scene change takes effect: the scene is running
    }
    void TearDown() override {
        engine::Director::getInstance()->reset();
        engine::AutoreleasePool::getInstance()->clear();
    }
    // Touches enter as the host delivers them: window pixels, origin top-left. The frame and the
    // design are both 320 x 480, so only y flips.
    void touchDown(float x, float y, int id = 0) { engine::Director::getInstance()->handleTouchBegan(id, x, 480 - y); }
    void touchMove(float x, float y, int id = 0) { engine::Director::getInstance()->handleTouchMoved(id, x, 480 - y); }
    void touchUp(float x, float y, int id = 0) { engine::Director::getInstance()->handleTouchEnded(id, x, 480 - y); }
    void tap(float x, float y) {
        touchDown(x, y);
        touchUp(x, y);
    }

    engine::Scene* scene = nullptr;
};

}  // namespace ui_test
