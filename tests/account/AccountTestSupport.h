// The account tests' world: a manual clock, a fresh director with a running scene, an empty store
// file of the test's own, a writable directory of its own, fixed salts, the game's layouts and
// baked sheets on the search paths, and empty popup and toast queues.
#pragma once

#include "account/GameUser.h"
#include "support/TestNavigation.h"
#include "ui/ScreenFramework.h"
#include "util/MyUserDefault.h"
#include "util/Settings.h"
#include "util/StoreKeys.h"

#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "engine/UserDefault.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace account_test {

using test_support::TestNavigation;

class AccountFixture : public ::testing::Test {
protected:
    // The account opens no screen of its own here: a registration, say, opens no lobby, so only
    // the account's own requests are made. Tests that look at what it opens read this.
    TestNavigation navigation;

    void SetUp() override {
        engine::Clock::setManual();
        director()->reset();
        scene = engine::Scene::create();
        director()->runWithScene(scene);
        director()->mainLoop();

        auto* files = engine::FileUtils::getInstance();
        workDir = std::string(VP_TEST_WORK_DIR) + "/" + testName() + "/";
        files->createDirectory(workDir);
        files->setWritablePath(workDir);
        files->setSearchPaths({VP_ASSETS_DIR "/layouts", VP_PUBLISHED_DIR, VP_PUBLISHED_DIR "/resources"});

        storePath = workDir + "store.sqlite";
        removeStore();
        engine::UserDefault::setStorePath(storePath);
        store()->setBackupNotice([] {});

        Settings settings;
        settings.parse(R"({"salts": {"coin": "tEstCoin1", "userId": "tEstUser1", "ad": "tEstAdPl1"},
                           "campaign": {"downloadUrl": "http://campaign.test/base/"}})");
        Settings::set(settings);

        MyHelpers::cancelToastTop();
        MyHelpers::cancelPopupLayer();
        GameUser::sToday.clear();
        GameUser::sTime.clear();
    }

    void TearDown() override {
        MyHelpers::cancelToastTop();
        MyHelpers::cancelPopupLayer();
        director()->reset();
        store()->setBackupNotice(nullptr);
        removeStore();
        engine::UserDefault::setStorePath("");
        engine::Clock::setSystem();
    }

    // The account as a launch builds it from the store written so far.
    static GameUser* relaunch() {
        GameUser::restart();
        return GameUser::getInstance();
    }

    // A balance as the game stores it: the value and its tag.
    static void storeBalance(long long coin) {
        store()->setLongLongForKey(StoreKeys::COIN, coin);
        store()->setStringForKey(StoreKeys::COIN_DIGIT, GameUser::createCoinMD5(coin));
    }

    static MyUserDefault* store() { return MyUserDefault::getInstance(); }
    static engine::Director* director() { return engine::Director::getInstance(); }
    static void step(int frames, double dt = 1.0 / 60.0) { director()->stepFrames(frames, dt); }

    engine::Scene* scene = nullptr;
    std::string workDir;
    std::string storePath;

private:
    static std::string testName() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        return std::string(info->test_suite_name()) + "_" + info->name();
    }
    void removeStore() {
        engine::UserDefault::destroyInstance();
        for (const char* suffix : {"", "-wal", "-shm"}) std::remove((storePath + suffix).c_str());
    }
};

}  // namespace account_test
