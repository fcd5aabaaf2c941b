// A new player's first launch against the reference server: the application starts, the lobby
// offers a restore, the player starts fresh, types a nickname in the profile popup and
// registers; the account then holds a tagged user id the server knows, and the lobby is back.
#include "ServerHarness.h"
#include "support/FrameTestSupport.h"

#include "account/BackupRestore.h"
#include "app/AppDelegate.h"
#include "engine/EditBox.h"
#include "engine/HttpClient.h"
#include "platform/MyOSService.h"
#include "screens/AppliTopScene.h"
#include "screens/BackupFlow.h"
#include "screens/MessageScene.h"
#include "screens/NicknameScene.h"
#include "screens/PopupMenuCCB.h"
#include "screens/ScreenSession.h"
#include "screens/TutorialScene.h"
#include "util/Settings.h"

#include <unistd.h>

#include <chrono>
#include <climits>
#include <condition_variable>
#include <deque>
#include <fstream>
#include <mutex>
#include <sstream>

namespace {

// Hosts the server harness over a SQLite test database and the game in one process. The HTTP
// client's dispatcher only queues each answer; pumpUntil takes the queue and runs it between
// frames, so the answer callbacks run on the test's own thread.
class FirstLaunchTest : public frame_test::FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        database = std::make_unique<vptest::TestDatabase>("sqlite");
        // The skip returns from SetUp at once, so TearDown has to cope with a null server and an
        // empty savedCwd.
        if (!database->available()) GTEST_SKIP() << database->skipReason();
        server = std::make_unique<vptest::ServerHarness>(database->connection(), vptest::ServerHarness::testSettings());
        ASSERT_TRUE(server->started());

        // The development settings, pointed at this test's server.
        std::ifstream in(std::string(VP_CONFIG_DIR) + "/settings.json");
        std::stringstream text;
        text << in.rdbuf();
        std::string settings = text.str();
        // Must match the address text in settings.json exactly; where it does not occur, nothing
        // is replaced and the game keeps the file's address.
        const std::string origin = "127.0.0.1:8080";
        for (size_t at = settings.find(origin); at != std::string::npos; at = settings.find(origin, at))
            settings.replace(at, origin.size(), "127.0.0.1:" + std::to_string(server->port()));
        const std::string path = workDir + "settings.json";
        std::ofstream(path) << settings;
        // Settings are shared by the whole process, so the current ones are kept before the swap
        // for TearDown to put back.
        savedSettings = Settings::get();
        Settings mine;
        ASSERT_TRUE(mine.loadFile(path));
        Settings::set(mine);

        // Answers wait here until the test runs them on its (frame) thread.
        engine::HttpClient::getInstance()->setDispatcher([this](std::function<void()> fn) {
            // Pushing under the same mutex that pumpUntil waits with means an answer cannot slip
            // in unnoticed between its check of the queue and its sleep.
            std::lock_guard<std::mutex> lock(mutex);
            answers.push_back(std::move(fn));
            arrived.notify_one();
        });

        char here[PATH_MAX];
        ASSERT_NE(::getcwd(here, sizeof here), nullptr);
        savedCwd = here;
        std::string root = VP_PUBLISHED_DIR;
        // Cuts the last path component: "/a/b/Published" has its last slash at index 4, which
        // gives "/a/b", so "Published" resolves relative to the working directory.
        ASSERT_EQ(::chdir(root.substr(0, root.rfind('/')).c_str()), 0);
        director()->reset();
        director()->setFrameSize(320, 568);
        MyOSService::resetState();
    }
    void TearDown() override {
        // Goes first because the dispatcher captures this fixture and uses its mutex and queue.
        engine::HttpClient::destroyInstance();
        if (!savedCwd.empty()) {
            ASSERT_EQ(::chdir(savedCwd.c_str()), 0);
        }
        if (server) Settings::set(savedSettings);
        // The server was built on the database's connection, so it has to go before the database.
        server.reset();
        database.reset();
        MyOSService::resetState();
        FrameFixture::TearDown();
    }

    // Runs frames and the server's answers until `done` holds; false when no answer comes
    // within the wait while `done` still fails.
    bool pumpUntil(const std::function<bool()>& done) {
        // At most 50 rounds of 0.25 seconds, 12.5 seconds of game time. The condition is tested
        // after the frames and before the wait, so one that frames alone fulfil needs no answer.
        for (int round = 0; round < 50; ++round) {
            advance(0.25);
            if (done()) return true;
            std::deque<std::function<void()>> ready;
            {
                std::unique_lock<std::mutex> lock(mutex);
                if (!arrived.wait_for(lock, std::chrono::seconds(10), [this] { return !answers.empty(); }))
                    return done();
                // Taking the whole batch lets the callbacks run without the lock, so an answer
                // dispatched meanwhile is queued for the next round instead of blocking on the
                // mutex.
                ready.swap(answers);
            }
            for (auto& fn : ready) fn();
        }
        // The last round's answers ran after its check, so the condition gets one more look.
        return done();
    }
    template <class T>
    static T* queuedPopup() {
        // Searches from the front and returns the first popup of type T, even when another one
        // lies before it.
        for (const auto& entry : MyHelpers::sPopups)
            if (auto* popup = dynamic_cast<T*>(entry.second)) return popup;
        return nullptr;
    }

    std::unique_ptr<vptest::TestDatabase> database;
    std::unique_ptr<vptest::ServerHarness> server;
    Settings savedSettings;
    std::string savedCwd;
    std::mutex mutex;
    std::condition_variable arrived;
    // Guarded by mutex; filled by the dispatcher and emptied by pumpUntil.
    std::deque<std::function<void()>> answers;
};

TEST_F(FirstLaunchTest, NewPlayerRegistersAndReachesTheLobby) {
    AppDelegate app(AppDelegate::Platform::Desktop);
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    advance(0.1);
    ASSERT_TRUE(GameUser::getInstance()->getUserId().empty());

    auto* offer = queuedPopup<PopupMenuCCB>();
    ASSERT_NE(offer, nullptr) << "the restore offer comes first";
    engine::Node* fresh = MyHelpers::findByTag(offer, BackupFlow::START_FRESH);
    ASSERT_NE(fresh, nullptr);
    offer->onClickButton(fresh);
    advance(0.5);

    // The tutorial of a first run, which the player skips; the lobby then asks for a profile.
    TutorialScene* tutorial = TutorialScene::getCurrentScene();
    ASSERT_NE(tutorial, nullptr) << "then the tutorial";
    tutorial->onClickSkip(nullptr);
    advance(0.5);

    NicknameScene* profile = queuedPopup<NicknameScene>();
    ASSERT_NE(profile, nullptr) << "then the profile popup";
    ASSERT_NE(profile->getField(), nullptr);
    profile->getField()->setText("Taro");
    profile->setCountry("JPN");
    profile->onClickOK(nullptr);
    // Read before any answers are pumped: the wait below ends only once this popup has left the
    // queue, and the pointer must not be used after that.
    const std::string image = profile->getRegisteredImage();
    EXPECT_TRUE(frame_test::endsWith(image, "user.png")) << "the chosen portrait, saved for the ranking";
    EXPECT_GT(files->getFileSize(image), 0);

    // The parameters may bring a server message: the player reads it and presses OK.
    ASSERT_TRUE(pumpUntil([] {
        // The condition also acts: it presses OK only on a message at the front of the queue. With
        // no popups the message is null, so front() is not reached on an empty queue.
        if (auto* message = queuedPopup<MessageScene>(); message && MyHelpers::sPopups.front().second == message)
            message->onClickOK(nullptr);
        return !GameUser::getInstance()->getUserId().empty() &&
               AppliTopScene::isTopScene(engine::Director::getInstance()->getRunningScene()) &&
               !queuedPopup<NicknameScene>();
    })) << "registration, parameters and the lobby again; user id \""
        << GameUser::getInstance()->getUserId() << "\", log:\n"
        << [this] {
               // Built only when the assertion fails, listing the scene's children, the queued
               // popups and the log to show where the launch got stuck.
               std::string all;
               if (auto* scene = director()->getRunningScene())
                   for (auto* child : scene->getChildren()) all += std::string("child ") + typeid(*child).name() + "\n";
               for (const auto& entry : MyHelpers::sPopups)
                   all += std::string("popup ") + typeid(*entry.second).name() + "\n";
               for (const auto& line : logged) all += line + "\n";
               return all;
           }();

    const std::string userId = GameUser::getInstance()->getUserId();
    MyUserDefault* store = MyUserDefault::getInstance();
    EXPECT_EQ(store->getStringForKey(StoreKeys::USER_ID, ""), userId);
    // The stored digest must equal one computed afresh from the id, so the two entries agree.
    EXPECT_EQ(store->getStringForKey(StoreKeys::USER_ID_DIGIT, ""), GameUser::createUserIdMD5(userId));
    // Asks the server directly with the new id, independently of what the game stored. The HTTP
    // status shows only that the request was answered; ret in the body carries the result.
    const vptest::Answer time = server->post(vptest::Path::kServerTime, vptest::Requests::serverTime(userId));
    EXPECT_EQ(time.status, 200);
    EXPECT_EQ(time.ret(), 0) << "the server knows the new player";
}

}  // namespace
