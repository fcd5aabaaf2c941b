// Helpers for the scene-graph core tests: a manual clock and a clean director per test, a
// running scene, and nodes that record their lifecycle calls and their destruction.
#pragma once

#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace core_test {

// Every test starts with the manual clock, a fresh director (320 x 480 frame and design) and a
// running scene; time moves only through step().
class CoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Clock::setManual();
        director()->reset();
        scene = engine::Scene::create();
        director()->runWithScene(scene);
        director()->mainLoop();  // no time passes; the scene enters
    }
    void TearDown() override {
        director()->reset();
        engine::Clock::setSystem();
    }

    static engine::Director* director() { return engine::Director::getInstance(); }
    // `frames` frames of `dt` seconds each.
    static void step(int frames, double dt = 1.0 / 60.0) { director()->stepFrames(frames, dt); }

    engine::Scene* scene = nullptr;
};

// A node that writes "<name>:<event>" into a shared journal and flags its destruction.
class JournalNode : public engine::Node {
public:
    static JournalNode* create(const std::string& name, std::vector<std::string>* journal, bool* destroyed = nullptr) {
        auto* n = new JournalNode();
        n->_label = name;
        n->_journal = journal;
        n->_destroyed = destroyed;
        n->autorelease();
        return n;
    }
    ~JournalNode() override {
        if (_destroyed) *_destroyed = true;
    }
    void onEnter() override {
        engine::Node::onEnter();
        note("enter");
    }
    void onEnterTransitionDidFinish() override {
        engine::Node::onEnterTransitionDidFinish();
        note("enterDone");
    }
    void onExitTransitionDidStart() override {
        engine::Node::onExitTransitionDidStart();
        note("exitStart");
    }
    void onExit() override {
        engine::Node::onExit();
        note("exit");
    }
    void draw(engine::Renderer&, const engine::AffineTransform&) override { note("draw"); }

private:
    void note(const char* what) {
        if (_journal) _journal->push_back(_label + ":" + what);
    }
    std::string _label;
    std::vector<std::string>* _journal = nullptr;
    bool* _destroyed = nullptr;
};

}  // namespace core_test
