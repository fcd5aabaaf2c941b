// Fixture of the frame tests: the headless engine with the manual clock, the baked assets on the
// search paths (layouts, the frame and common sheets), a fresh store in a work folder, a
// recording audio backend, empty popup and toast queues, and a running scene whose last child is
// a screen. Missing sprite frames fail the test.
#pragma once

#include "account/GameOptions.h"
#include "account/GameUser.h"
#include "engine/AudioEngine.h"
#include "engine/Clock.h"
#include "engine/Device.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/RecordingAudioBackend.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "engine/UserDefault.h"
#include "screens/ScreenSession.h"
#include "ui/MyBaseScene.h"
#include "ui/ScreenFramework.h"
#include "util/MyUserDefault.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

namespace frame_test {

class FrameFixture : public ::testing::Test {
protected:
    static constexpr float WIDTH = 320, HEIGHT = 568;

    // What the screens carry from one to the next starts afresh with every test.
    ScopedScreenSession screenSession;

    void SetUp() override {
        engine::Clock::setManual();
        auto* director = engine::Director::getInstance();
        director->reset();
        director->setFrameSize(WIDTH, HEIGHT);
        director->setDesignResolutionSize(WIDTH, HEIGHT);
        engine::Device::setDPI(160);

        files = engine::FileUtils::getInstance();
        savedPaths = files->getSearchPaths();
        files->setSearchPaths(searchPaths());
        files->setSearchResolutionsOrder({"resources"});
        // One folder per process: ctest runs tests side by side.
        workDir = std::string(VP_TEST_WORK_DIR) + "/framework-" + std::to_string(::getpid()) + "/";
        files->createDirectory(workDir);
        files->setWritablePath(workDir);
        engine::UserDefault::destroyInstance();
        files->removeFile(workDir + "store.sqlite");
        engine::UserDefault::setStorePath(workDir + "store.sqlite");
        MyUserDefault::getInstance()->setBackupNotice([] {});
        GameUser::restart();
        GameOptions::restart();

        auto recorder = std::make_unique<engine::RecordingAudioBackend>();
        audio = recorder.get();
        engine::AudioEngine::getInstance()->setBackend(std::move(recorder));

        auto* frames = engine::SpriteFrameCache::getInstance();
        frames->resetMissingFrameCount();
        frames->setMissingFrameHandler([](const std::string& name) { ADD_FAILURE() << "missing frame " << name; });

        engine::setLogSink(
            [this](const std::string& tag, const std::string& line) { logged.push_back(tag + ": " + line); });

        clearQueues();
        scene = engine::Scene::create();
        screen = MyBaseScene::create();
        scene->addChild(screen);
        director->runWithScene(scene);
        director->mainLoop();  // the scene enters
    }

    void TearDown() override {
        clearQueues();
        engine::Director::getInstance()->reset();
        // The caches outlive the test: leave them empty, as a new process finds them.
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::SpriteFrameCache::getInstance()->setMissingFrameHandler(nullptr);
        engine::setLogSink(nullptr);
        engine::AudioEngine::getInstance()->setBackend(nullptr);
        MyUserDefault::getInstance()->setBackupNotice(nullptr);
        engine::UserDefault::destroyInstance();
        engine::UserDefault::setStorePath("");
        files->removeDirectory(workDir);
        files->setSearchPaths(savedPaths);
        engine::Device::setDPI(0);
        engine::Clock::setSystem();
    }

    // Search paths of the test; fixtures put their own folder first.
    virtual std::vector<std::string> searchPaths() const { return {VP_PUBLISHED_DIR}; }

    static void clearQueues() {
        for (auto& entry : MyHelpers::sPopups) entry.second->release();
        MyHelpers::sPopups.clear();
        MyHelpers::sToasts.clear();
        MyHelpers::closePopupCallback = nullptr;
    }

    static engine::Director* director() { return engine::Director::getInstance(); }
    // `seconds` of frames at 60 per second (rounded up to whole frames).
    static void advance(double seconds) {
        const int frames = static_cast<int>(seconds * 60 + 0.999);
        director()->stepFrames(frames, 1.0 / 60.0);
    }
    static void pressBack() {
        director()->handleKeyPressed(engine::EventKeyboard::KeyCode::KEY_BACK);
        director()->handleKeyReleased(engine::EventKeyboard::KeyCode::KEY_BACK);
    }

    bool loggedContains(const std::string& part) const {
        for (const auto& line : logged)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> loggedWithTag(const std::string& tag) const {
        std::vector<std::string> out;
        for (const auto& line : logged)
            if (line.rfind(tag + ": ", 0) == 0) out.push_back(line);
        return out;
    }
    // The effect paths played since the last clear.
    std::vector<std::string> playedEffects() const {
        std::vector<std::string> out;
        for (const auto& call : audio->calls())
            if (call.op == "playEffect") out.push_back(call.path);
        return out;
    }

    engine::FileUtils* files = nullptr;
    std::vector<std::string> savedPaths;
    std::string workDir;
    engine::RecordingAudioBackend* audio = nullptr;
    std::vector<std::string> logged;
    engine::Scene* scene = nullptr;
    MyBaseScene* screen = nullptr;
};

// True when `path` ends with `tail`.
inline bool endsWith(const std::string& path, const std::string& tail) {
    return path.size() >= tail.size() && path.compare(path.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace frame_test
