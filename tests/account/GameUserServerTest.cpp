// GameUser against a scripted loopback game server: the exact forms the account sends, how it
// reads each answer (and error answers), the daily check and its throttle, and the jackpot
// batches. Answers travel the real path: engine network thread -> scheduler -> a frame.
#include "AccountTestSupport.h"

#include "engine/LoopbackHttpServer.h"

#include "platform/MyOSService.h"
#include "screens/ErrorScene.h"
#include "screens/LoadingScene.h"
#include "screens/MessageScene.h"
#include "ui/MyBaseScene.h"
#include "util/LocalizedString.h"
#include "util/MyHelpers.h"

#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>

namespace {

using account_test::AccountFixture;
using Req = platform_test::LoopbackHttpServer::Request;
using Res = platform_test::LoopbackHttpServer::Response;

// The same text as the access key in the settings built by SetUp. TearDown searches the log for
// it, so the two must be changed together.
constexpr const char* KEY = "sEcrEtKey77";
constexpr const char* REGIST = "/rest/wapi/ranking/@regist_user/";
constexpr const char* TIME = "/wapi_gamedata/getServerTime/";
constexpr const char* STORE = "/wapi_gamedata/storeGameUserData/";
constexpr const char* LOAD = "/wapi_gamedata/getGameUserData/";
constexpr const char* GET_POT = "/wapi_gamedata/getPJackpot/";
constexpr const char* UPDATE_POT = "/wapi_gamedata/updatePJackpot/";
constexpr const char* PARAMS = "/common_contents/videopoker/app_data/videopoker.json";
constexpr const char* PAY = "/wapi_pay/payCallback/";
constexpr const char* PROFILE = "/ranking/en/555/profile_edit/";
// Without the platform the device counts as old: the small pictures are fetched.
constexpr const char* LOGO = "/base/design/logo_small.png";
constexpr const char* BACKGROUND = "/base/design/bg_small.png";

// A 1 x 1 picture: downloaded pictures count only when they load as textures.
std::string tinyPng() {
    return MyHelpers::base64Decode(
        "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNkYPhfDwAChwGA60e6kgAAAABJRU5ErkJggg==");
}

// The ranking page of user 12345678 on board 7.
std::string rankingPath(bool keyed) {
    // The language part is asked from the helper rather than fixed, so the path follows the
    // language the test runs under. A registration with a key goes to a page of its own, ending in
    // _key/.
    return "/ranking/" + MyHelpers::getLangJaEn() + "/12345678/7/5/leader_board_f" + (keyed ? "_key/" : "/");
}

// A server answer with the clock members every answer carries.
std::string ok(const std::string& extra = "", int ret = 0, const std::string& date = "2026-12-31") {
    // The extra members are pasted in as raw JSON without a leading comma. For example, the extra
    // text "list":[] gives ret, date and time followed by ,"list":[] while an empty text adds no
    // comma, which would make the answer invalid.
    return "{\"ret\":" + std::to_string(ret) + ",\"date\":\"" + date + "\",\"time\":\"10:00:00\"" +
           (extra.empty() ? "" : "," + extra) + "}";
}

// A test scripts answers by path, starts a request and runs frames until the answer has been
// handled. The mutex guards what the server handler, the dispatcher, the log sink and the test
// share: requests, answers, authorizations, the counters and the log text.
class GameUserServerTest : public AccountFixture {
protected:
    void SetUp() override {
        AccountFixture::SetUp();
        // The two halves differ only for pictures, whose target carries a changing query. Tests
        // script and check them under the plain path.
        std::vector<std::pair<std::string, std::string>> routes;  // (request target, scripted path)
        for (const std::string& path :
             {std::string(REGIST), std::string(TIME), std::string(STORE), std::string(LOAD), std::string(GET_POT),
              std::string(UPDATE_POT), std::string(PARAMS), std::string(PAY), std::string(PROFILE), rankingPath(false),
              rankingPath(true)}) {
            routes.emplace_back(path, path);
        }
        // Picture downloads carry a cache-busting query of the current second; the frames of a
        // test move the manual clock by well under three seconds.
        const long long second = static_cast<long long>(MyHelpers::getCurrentTime());
        for (const char* path : {LOGO, BACKGROUND}) {
            // Registers the current second and the two after it, so a request made shortly after
            // SetUp still meets a route.
            for (long long s = second; s < second + 3; ++s)
                routes.emplace_back(path + std::string("?dummy=") + std::to_string(s), path);
        }
        for (const auto& [target, path] : routes) {
            // The path is copied into the handler because the handler outlives the loop and the
            // local route list.
            server.on("POST", target, [this, path = path](const Req& req, Res& res) {
                std::lock_guard<std::mutex> lock(mutex);
                requests.emplace_back(path, req.body);
                authorizations.push_back(req.header("authorization"));
                std::deque<Res>& queue = answers[path];
                // A path without a script answers 500 at once, so a forgotten script shows up as a
                // failed request instead of a test that waits for its deadline.
                if (queue.empty()) {
                    res.status = 500;
                    res.body = "unscripted";
                    return;
                }
                // The answer is copied before the queue is shortened. With A and B scripted, the
                // requests get A, B, B and so on.
                res = queue.front();
                if (queue.size() > 1) queue.pop_front();  // the last answer repeats
            });
        }
        // The port is known only once the server runs, and the settings below need it for their
        // addresses, so the server starts before they are built.
        port = server.start();
        ASSERT_GT(port, 0);

        Settings settings;
        settings.parse(R"({"server": {"wapiBaseUrl": "http://127.0.0.1:)" + std::to_string(port) +
                       R"(", "appliId": "1042", "accessKey": "sEcrEtKey77",
                                      "rankingBaseUrl": "http://127.0.0.1:)" +
                       std::to_string(port) + R"(",
                                      "rankingAccessKey": "rAnkKey5"},
                           "campaign": {"downloadUrl": "http://127.0.0.1:)" +
                       std::to_string(port) + R"(/base/",
                                        "basicAuthUser": "cUser", "basicAuthPassword": "cPass9"},
                           "salts": {"coin": "tEstCoin1", "userId": "tEstUser1", "ad": "tEstAdPl1"}})");
        Settings::set(settings);

        // The client is dropped first so that the one created next starts without a dispatcher or
        // requests from an earlier test.
        engine::HttpClient::destroyInstance();
        engine::HttpClient::getInstance()->setDispatcher([this](std::function<void()> fn) {
            // The function goes to the scheduler before the counter moves. A test woken by the
            // counter can then run a frame and be sure that the answer is already waiting there.
            director()->getScheduler()->performFunctionInMainThread(std::move(fn));
            std::lock_guard<std::mutex> lock(mutex);
            ++queued;
            arrived.notify_all();
        });
        engine::setLogSink([this](const std::string& tag, const std::string& line) {
            std::lock_guard<std::mutex> lock(mutex);
            logged += tag + ": " + line + "\n";
        });
        MyUserDefault::getInstance()->synchronize();
    }

    void TearDown() override {
        // The client goes first because its dispatcher points into this fixture, then the server,
        // then the log sink, which points here too. After that nothing appends to the log text, so
        // it can be read without the lock.
        engine::HttpClient::destroyInstance();  // nothing may still be talking to the server
        server.stop();
        engine::setLogSink(nullptr);
        // The signing key never reaches the log.
        EXPECT_EQ(std::string::npos, logged.find(KEY)) << logged;
        EXPECT_EQ(std::string::npos, logged.find("rAnkKey5")) << logged;
        EXPECT_EQ(std::string::npos, logged.find("cPass9")) << logged;
        // The login travels in the request header in this encoded form, so the log is searched for
        // it as well as for the plain password.
        EXPECT_EQ(std::string::npos, logged.find(MyHelpers::base64Encode("cUser:cPass9"))) << logged;
        AccountFixture::TearDown();
    }

    // Adds to the end of the path's queue, so several calls script successive answers. To replace
    // what is there, use rescript.
    void script(const std::string& path, const std::string& body, int status = 200) {
        std::lock_guard<std::mutex> lock(mutex);
        Res res;
        res.status = status;
        res.body = body;
        answers[path].push_back(res);
    }
    void rescript(const std::string& path, const std::string& body, int status = 200) {
        {
            // The inner block gives the mutex back before script takes it again. It is not
            // recursive, so holding it across that call would lock the test up.
            std::lock_guard<std::mutex> lock(mutex);
            answers[path].clear();
        }
        script(path, body, status);
    }

    // Runs frames until done() holds, waiting (bounded) between frames for the network thread
    // to queue the next answer; then a few more frames for anything that follows at once.
    bool deliverUntil(const std::function<bool()>& done) {
        // Uses the real steady clock, not the manual one the tests move, and sets one limit of 15
        // seconds for the whole wait rather than for each round.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        int seen = 0;
        for (;;) {
            // A frame runs before the condition is first tested, so answers that are already
            // queued are handled even when no new one is coming.
            step(1);
            if (done()) break;
            std::unique_lock<std::mutex> lock(mutex);
            // Sleeps until the counter differs from the last value seen. As seen starts at 0, a
            // later call in the same test gets through once without waiting, which costs no more
            // than an extra frame. False means the deadline passed, and callers assert on it.
            if (!arrived.wait_until(lock, deadline, [&] { return queued != seen; })) return false;
            seen = queued;
        }
        step(3);
        return true;
    }
    // Runs frames until the server has seen n requests (since the last clearRequests) and all
    // their answers have been handed to the frame thread and run.
    bool deliverRequests(size_t n) {
        // Both halves are needed: the request count rises when the server is reached, the other
        // one when the answer is back and queued. An answer queued just after the frame is still
        // run by the closing frames of deliverUntil. The number n is cumulative, so a test that
        // waited for 2 asks for 4 after two more requests.
        return deliverUntil([&] {
            std::lock_guard<std::mutex> lock(mutex);
            return requests.size() >= n && size_t(queued - queuedBase) >= n;
        });
    }
    void clearRequests() {
        std::lock_guard<std::mutex> lock(mutex);
        requests.clear();
        // From here on only newly queued answers count. Call this when no request is under way,
        // because an older answer arriving later would be counted for the new round.
        queuedBase = queued;
    }

    // Returns a copy made under the lock, so the caller can go through it while further requests
    // arrive. Do not call it with the mutex already held.
    std::vector<std::pair<std::string, std::string>> sent() {
        std::lock_guard<std::mutex> lock(mutex);
        return requests;
    }
    std::vector<std::string> sentPaths() {
        std::vector<std::string> paths;
        for (const auto& request : sent()) paths.push_back(request.first);
        return paths;
    }

    // A registered account with a balance, as a launch builds it.
    GameUser* registered(long long coin = 100000, const std::string& id = "12345678") {
        store()->setStringForKey(StoreKeys::USER_ID, id);
        // The id is stored together with its digest, as a real registration leaves them, and both
        // are written before the relaunch that reads them.
        store()->setStringForKey(StoreKeys::USER_ID_DIGIT, GameUser::createUserIdMD5(id));
        storeBalance(coin);
        return relaunch();
    }

    // A 4-inch or taller screen (campaigns are off on the short one).
    static void tallScreen() {
        director()->setFrameSize(320, 568);
        director()->setDesignResolutionSize(320, 568);
    }

    // Puts a screen on the running scene, so that popups may be added to it.
    MyBaseScene* addScreen() {
        MyBaseScene* screen = MyBaseScene::create();
        scene->addChild(screen);
        step(1);
        return screen;
    }
    template <class T>
    int childrenOf() const {
        // Looks at the direct children of the scene and no deeper. Objects of classes derived from
        // T count too.
        int count = 0;
        for (engine::Node* child : scene->getChildren()) count += dynamic_cast<T*>(child) ? 1 : 0;
        return count;
    }

    platform_test::LoopbackHttpServer server;
    int port = 0;
    std::mutex mutex;
    std::condition_variable arrived;
    // Grows by one for every function handed to the scheduler and is never reset; queuedBase marks
    // where the current round began.
    int queued = 0;
    int queuedBase = 0;
    std::vector<std::pair<std::string, std::string>> requests;  // (path, body)
    // Answers still to be given, by scripted path. The last one of a queue stays in place and
    // repeats.
    std::map<std::string, std::deque<Res>> answers;
    std::vector<std::string> authorizations;  // per request
    std::string logged;
};

// ---- registration --------------------------------------------------------------------------------

TEST_F(GameUserServerTest, RegistrationStoresTheIdThenFetchesItemsAndParametersAndGrantsTheFirstChips) {
    // One call sets off a chain of three requests: the registration, the item query with the new
    // id, and the parameter document. The wait is for all three, and the caller must still be
    // answered exactly once.
    GameUser* user = relaunch();
    script(REGIST, ok("\"userId\":\"87654321\""));
    script(TIME, ok());
    script(PARAMS, ok("\"coin\":{\"initialCoin\":7000}"));
    int calls = 0;
    bool result = false;
    user->regUser("Ann & Bo", "JP", [&](bool done) {
        ++calls;
        result = done;
    });
    ASSERT_TRUE(deliverRequests(3));

    EXPECT_EQ(1, calls);
    EXPECT_TRUE(result);
    const auto requests = sent();
    ASSERT_EQ(3u, requests.size());
    EXPECT_EQ(REGIST, requests[0].first);
    // The space and the ampersand of the nickname are encoded; a bare & would end the value and
    // start another pair. The country travels under the name contry, spelled just so in the form.
    EXPECT_EQ("app_id=1042&nickname=Ann%20%26%20Bo&contry=JP", requests[0].second);
    EXPECT_EQ(TIME, requests[1].first);
    EXPECT_EQ("appli_id=1042&game_key=2&access_key=sEcrEtKey77&user_id=87654321", requests[1].second);
    EXPECT_EQ(PARAMS, requests[2].first);
    EXPECT_EQ("appli_id=1042&access_key=sEcrEtKey77&user_id=87654321", requests[2].second);

    EXPECT_EQ("87654321", user->getUserId());
    EXPECT_EQ("87654321", store()->getStringForKey(StoreKeys::USER_ID));
    EXPECT_EQ(MyHelpers::createMD5("87654321tEstUser1"), store()->getStringForKey(StoreKeys::USER_ID_DIGIT));
    EXPECT_EQ("2026-12-31", GameUser::sToday);
    EXPECT_EQ("10:00:00", GameUser::sTime);
    EXPECT_EQ(7000, user->getCoin());  // from "no balance" (-1) to exactly the grant
    // Reads the id back through a new launch, so it has to come from the store and not from the
    // object that registered.
    EXPECT_EQ("87654321", relaunch()->getUserId());
}

TEST_F(GameUserServerTest, RegistrationWithParametersStopsTheLoadingOverlayAndOpensTheLobby) {
    addScreen();
    LoadingScene* loading = LoadingScene::createLayer();
    ASSERT_NE(nullptr, loading);
    loading->startAnimation(scene);
    GameUser* user = relaunch();
    engine::Scene* lobby = nullptr;
    // The callback puts up a real new scene, so the overlay has to be stopped on a scene that is
    // being replaced.
    navigation.onLobby = [&] {
        lobby = engine::Scene::create();
        MyHelpers::replaceScene(lobby);
    };
    // Replacing the running scene may release it. This reference keeps the old one alive for the
    // last check, which searches it for the overlay.
    engine::RefPtr<engine::Scene> firstScene(scene);  // kept to look into after the replacement
    script(REGIST, ok("\"userId\":\"87654321\""));
    script(TIME, ok());
    script(PARAMS, ok());
    user->regUser("Ann", "", nullptr);
    ASSERT_TRUE(deliverRequests(3));
    EXPECT_EQ(1, navigation.lobbies);
    EXPECT_EQ(lobby, director()->getRunningScene());
    EXPECT_EQ(nullptr, LoadingScene::findInstance(scene));
}

// An empty country leaves the whole pair out instead of sending an empty value. The refusal with
// ret 10 ends the chain after the first request, so just one has to be scripted.
TEST_F(GameUserServerTest, RegistrationWithoutCountrySendsTwoPairs) {
    script(REGIST, ok("", 10));
    relaunch()->regUser("Ann", "", nullptr);
    ASSERT_TRUE(deliverRequests(1));
    EXPECT_EQ("app_id=1042&nickname=Ann", sent().at(0).second);
}

// A registration needs a good status, readable JSON, ret 0 and an id that is not empty, and each
// case breaks one or more of these. The second and third even carry an id, which must not be
// stored.
TEST_F(GameUserServerTest, FailedRegistrationStoresNothingAndAsksNothingMore) {
    struct Case {
        const char* name;
        std::string body;
        int status;
    } cases[] = {
        {"ret 0 without an id", ok("\"userId\":\"\""), 200},
        {"refused", ok("\"userId\":\"1\"", 20), 200},
        {"server error", ok("\"userId\":\"1\"", 50), 500},
        {"not JSON", "<html>", 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearRequests();
        rescript(REGIST, c.body, c.status);
        GameUser* user = relaunch();
        int calls = 0;
        // Starts as the opposite of the expected result, so the later check passes only if the
        // callback really ran and said false.
        bool result = true;
        user->regUser("Ann", "JP", [&](bool done) {
            ++calls;
            result = done;
        });
        ASSERT_TRUE(deliverUntil([&] { return calls > 0; }));
        EXPECT_FALSE(result);
        EXPECT_EQ(1, calls);
        EXPECT_EQ(std::vector<std::string>{REGIST}, sentPaths());
        EXPECT_EQ("", user->getUserId());
        EXPECT_EQ("", store()->getStringForKey(StoreKeys::USER_ID));
    }
}

TEST_F(GameUserServerTest, RegistrationWhoseParametersFailStaysRegisteredAndShowsTheErrorPopup) {
    GameUser* user = relaunch();
    script(REGIST, ok("\"userId\":\"87654321\""));
    script(TIME, ok());
    // The third step fails after the id has been stored. The caller still hears success, and the
    // balance goes from -1 (no balance) to 0 instead of staying blocked.
    script(PARAMS, "down", 503);
    bool result = false;
    user->regUser("Ann", "", [&](bool done) { result = done; });
    ASSERT_TRUE(deliverRequests(3));
    EXPECT_TRUE(result);  // the registration itself succeeded
    EXPECT_EQ("87654321", user->getUserId());
    EXPECT_EQ(1, childrenOf<ErrorScene>());
    EXPECT_EQ(0, user->getCoin());  // playable, not "no balance"
}

// ---- server time, balance --------------------------------------------------------------------------

TEST_F(GameUserServerTest, ServerTimeAnswerDecidesByRetAndRunsTheRecoveryCheckOnlyForZero) {
    // ret 0 and ret 2 both count as success, but only 0 goes on to the coin recovery. A status of
    // 500 fails the call even though its body says ret 0.
    struct Case {
        std::string body;
        int status;
        bool expected;
        bool recovers;
    } cases[] = {
        {ok(), 200, true, true},   {ok("", 2), 200, true, false},  {ok("", 30), 200, false, false},
        {ok(), 500, false, false}, {"no json", 200, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body + " / " + std::to_string(c.status));
        // One step of recovery is long overdue.
        store()->setIntegerForKey(StoreKeys::COIN_RECOVERY_SEC, 900);
        // The store is filled before the relaunch inside registered, which reads it. A start 1000
        // seconds into 1970 leaves a huge number of steps due, so the balance is topped up from
        // 3000 to the ceiling of 4000 and no further.
        store()->setDoubleForKey(StoreKeys::COIN_RECOVERY_START_TIME, 1000);
        GameUser* user = registered(3000);
        rescript(TIME, c.body, c.status);
        int calls = 0;
        bool result = !c.expected;
        user->updateServerTime([&](bool done) {
            ++calls;
            result = done;
        });
        ASSERT_TRUE(deliverUntil([&] { return calls > 0; }));
        EXPECT_EQ(1, calls);
        EXPECT_EQ(c.expected, result);
        EXPECT_EQ(c.recovers ? 4000 : 3000, user->getCoin());
    }
}

TEST_F(GameUserServerTest, RequestsThatNeedAUserIdDoNothingWithoutOne) {
    GameUser* user = relaunch();
    int calls = 0;
    user->updateServerTime([&](bool) { ++calls; });
    user->updateCoin([&](bool) { ++calls; });
    user->uploadCoin([&](bool) { ++calls; });
    bool ownItems = true;
    // This query answers inside the call, with false and an empty map, whereas the three above
    // never call back without a user id. A caller must not wait for them.
    user->getOwnItems([&](bool done, const std::map<int, GameUser::GameItem>& items) {
        ownItems = done;
        EXPECT_TRUE(items.empty());
    });
    user->tryDailyPresentItem(scene, true);
    step(10);
    EXPECT_EQ(0, calls);
    EXPECT_FALSE(ownItems);  // answered at once
    EXPECT_TRUE(sent().empty());
}

TEST_F(GameUserServerTest, UploadSendsTheBalanceAndTakesRetZeroOrTwo) {
    GameUser* user = registered(123456);
    // The answers 0 and 2 count as stored and 10 does not. The result is preset to the opposite
    // each time, so a callback that did not run cannot pass.
    for (auto [ret, expected] : {std::pair<int, bool>{0, true}, {2, true}, {10, false}}) {
        rescript(STORE, ok("", ret));
        int calls = 0;
        bool result = !expected;
        user->uploadCoin([&](bool done) {
            ++calls;
            result = done;
        });
        ASSERT_TRUE(deliverUntil([&] { return calls > 0; }));
        EXPECT_EQ(expected, result) << ret;
    }
    EXPECT_EQ("appli_id=1042&game_key=3&access_key=sEcrEtKey77&user_id=12345678&game_data=123456&app_version=",
              sent().at(0).second);
}

TEST_F(GameUserServerTest, DownloadReadsTheStoredBalanceOnlyFromACompleteAnswer) {
    GameUser* user = registered();
    // The balance arrives as text inside a list entry, and the reader has to turn it into a
    // number.
    const std::string entry =
        "\"list\":[{\"gameUserDatas\":{\"user_id\":\"555\",\"game_key\":\"3\",\"gameData\":\"987654\"}}]";
    struct Case {
        const char* name;
        std::string body;
        int status;
        bool expected;
        int64_t coin;
    } cases[] = {
        {"complete", ok(entry, 0, "2027-01-02"), 200, true, 987654},
        {"empty list", ok("\"list\":[]"), 200, false, 0},
        {"empty entry", ok("\"list\":[{}]"), 200, false, 0},
        {"empty data", ok("\"list\":[{\"gameUserDatas\":{}}]"), 200, false, 0},
        {"no list", ok(), 200, false, 0},
        {"no gameData", ok("\"list\":[{\"gameUserDatas\":{\"user_id\":\"555\"}}]"), 200, false, 0},
        {"server error", ok(entry), 500, false, 0},
        {"not an object", "[1,2]", 200, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rescript(LOAD, c.body, c.status);
        int calls = 0;
        bool result = !c.expected;
        // A value no case expects, so a 0 in the failing cases was really handed over by the
        // callback.
        int64_t coin = -5;
        user->downloadCoin("555", [&](bool done, int64_t value) {
            ++calls;
            result = done;
            coin = value;
        });
        ASSERT_TRUE(deliverUntil([&] { return calls > 0; }));
        EXPECT_EQ(c.expected, result);
        EXPECT_EQ(c.coin, coin);
    }
    // The form names the user given as argument, 555, and not the registered account 12345678.
    EXPECT_EQ("appli_id=1042&game_key=3&access_key=sEcrEtKey77&user_id=555", sent().at(0).second);
    // The complete answer alone carries 2027-01-02; several incomplete ones after it carry the
    // default 2026-12-31. The later date still standing shows that they did not move the server
    // date.
    EXPECT_EQ("2027-01-02", GameUser::sToday);  // taken from the complete answer only
}

// The gift is read, then set to 0 at the server, and only then added: 10000 + 1500 = 11500.
// Crediting first would let a failed emptying pay the same gift again at the next visit.
TEST_F(GameUserServerTest, GiftIsEmptiedAtTheServerBeforeItIsCredited) {
    GameUser* user = registered(10000);
    script(LOAD, ok("\"list\":[{\"gameUserDatas\":{\"gameData\":\"1500\"}}]"));
    script(STORE, ok());
    user->addCoinFromServer();
    ASSERT_TRUE(deliverRequests(2));
    const auto requests = sent();
    ASSERT_EQ(2u, requests.size());
    EXPECT_EQ("appli_id=1042&game_key=5&access_key=sEcrEtKey77&user_id=12345678", requests[0].second);
    EXPECT_EQ(STORE, requests[1].first);
    EXPECT_EQ("appli_id=1042&game_key=5&access_key=sEcrEtKey77&user_id=12345678&game_data=0&app_version=",
              requests[1].second);
    EXPECT_EQ(11500, user->getCoin());
}

TEST_F(GameUserServerTest, NoGiftOrAFailedEmptyingCreditsNothing) {
    struct Case {
        const char* name;
        std::string load;
        int storeStatus;
        // How many requests the case may cause: 1 when there is nothing to collect, 2 when the
        // emptying is tried and fails.
        size_t requests;
    } cases[] = {
        {"empty list", ok("\"list\":[]"), 200, 1},
        {"zero gift", ok("\"list\":[{\"gameUserDatas\":{\"gameData\":\"0\"}}]"), 200, 1},
        {"negative gift", ok("\"list\":[{\"gameUserDatas\":{\"gameData\":\"-300\"}}]"), 200, 1},
        {"emptying fails", ok("\"list\":[{\"gameUserDatas\":{\"gameData\":\"1500\"}}]"), 500, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearRequests();
        GameUser* user = registered(10000);
        rescript(LOAD, c.load);
        rescript(STORE, ok(), c.storeStatus);
        user->addCoinFromServer();
        ASSERT_TRUE(deliverRequests(c.requests));
        // More frames after the expected requests, to give a request or credit that should not
        // happen the chance to show. The negative gift must not take chips away either.
        step(5);
        EXPECT_EQ(c.requests, sent().size());
        EXPECT_EQ(10000, user->getCoin());
    }
}

// ---- app parameters --------------------------------------------------------------------------------

TEST_F(GameUserServerTest, ParameterDocumentSetsEveryValueAndIsReadBackAtTheNextLaunch) {
    // The account already has chips, so the document can be checked without the first grant
    // changing the balance. The same checks run twice, on the loaded object and after a relaunch,
    // so each value must also survive the trip through the store.
    GameUser* user = registered(100000);
    script(PARAMS, ok(R"("dailyPresentRandom":[1,2],
        "coin":{"recoverySec":600,"recoveryMaxCoin":5000,"recoveryCoin":50,"rankingMinCoin":300,
                "rankingRegistSec":120,"recoveryMovieCoin":2000,"promptMovieCoin":700,"promptMovieSec":30.5,
                "congratsCoin":9000,"congratsCoinCollect":8000},
        "progressiveJackpot":{"percentage":1.5,"updateSec":30,"uploadMinCoin":10},
        "rank":{"initial":2,"max":50,"upBetCoin":1000,"up":1,"shareUp":3,"lockGame":[6,7],
                "unlockGame":[{"rank":3,"game":6},{"rank":5,"game":7}],
                "recoveryMaxCoinPlus":[{"rank":10,"addMaxCoin":1000}]},
        "download":{"card":[{"unlock":2,"url":"c1"}],"cardBack":[{"url":"b1"},{"unlock":4,"url":"b2"}],
                    "background":[{"unlock":1,"url":"g1","trim":"center"},{"url":"g2"}]},
        "ad":{"interstitial":{"percentage":40},"banner":{"use":"YES"}},
        "notification":{"unuseMessages":[{"hour":24,"ja":"J1","en":"E1"},{"hour":72.5,"ja":"J2","en":"E2"}]},
        "roulette":{"addCoin":[500,600,700]},
        "rakuten":{"get_chip":300000},
        "pay":{"productId":["velmora.pay.500","velmora.pay.1200"],"androidCountry":"JP,US"})"));
    int calls = 0;
    bool result = false;
    user->loadAppParams([&](bool done) {
        ++calls;
        result = done;
    });
    ASSERT_TRUE(deliverUntil([&] { return calls > 0; }));
    EXPECT_TRUE(result);
    EXPECT_EQ(100000, user->getCoin());  // a player with a balance gets no first grant

    // In memory now, and from the stored copy at the next launch.
    auto check = [](GameUser* u) {
        EXPECT_EQ(600, u->getCoinRecoverySec());
        EXPECT_EQ(5000, u->getRecoveryMaxCoin());
        EXPECT_EQ(50, u->getRecoveryCoin());
        EXPECT_EQ(300, u->getRankingMinCoin());
        EXPECT_FLOAT_EQ(120, u->getRankingRegistSec());
        EXPECT_EQ(2000, u->getRecoveryMovieCoin());
        EXPECT_EQ(700, u->getPromptMovieCoin());
        EXPECT_FLOAT_EQ(30.5f, u->getPromptMovieSec());
        EXPECT_EQ(9000, u->getCongratsCoin());
        EXPECT_EQ(8000, u->getCongratsCoinCollect());
        EXPECT_FLOAT_EQ(1.5f, u->getJackpotPercentage());
        EXPECT_FLOAT_EQ(30, u->getJackpotUpdateSec());
        EXPECT_EQ(10, u->getJackpotUploadMinCoin());
        EXPECT_EQ(2, u->getRank());  // rank 0 starts at the initial rank
        EXPECT_EQ(50, u->getMaxRank());
        EXPECT_EQ(3, u->getShareUp());
        EXPECT_EQ((std::vector<int>{6, 7}), u->getLockGames());
        EXPECT_EQ((std::vector<std::pair<int, int>>{{3, 6}, {5, 7}}), u->getUnlockGames());
        EXPECT_EQ((std::vector<std::pair<int, int>>{{10, 1000}}), u->getRecoveryMaxCoinPlusList());
        EXPECT_EQ((std::vector<std::pair<int, std::string>>{{2, "c1"}}), u->getDownloadCards());
        // A design without an unlock rank gets 0, so b1 is open from the start while b2 needs rank
        // 4.
        EXPECT_EQ((std::vector<std::pair<int, std::string>>{{0, "b1"}, {4, "b2"}}), u->getDownloadCardBacks());
        ASSERT_EQ(2u, u->getDownloadBackgrounds().size());
        // A background marked with trim center is not anchored at the bottom left; one without the
        // mark is.
        EXPECT_FALSE(u->getDownloadBackgrounds()[0].bottomLeft);
        EXPECT_TRUE(u->getDownloadBackgrounds()[1].bottomLeft);
        EXPECT_FLOAT_EQ(40, u->getAdInterstitial());  // the ad tag matches: the policy stands
        EXPECT_TRUE(u->isAdBanner());
        ASSERT_EQ(2u, u->getNotifications().size());
        EXPECT_FLOAT_EQ(72.5f, u->getNotifications()[1].hour);
        EXPECT_EQ("E2", u->getNotifications()[1].en);
        // The document names three prizes, and the list is filled up with 1000 to the eleven the
        // wheel needs.
        EXPECT_EQ((std::vector<int>{500, 600, 700, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000}),
                  u->getRouletteCoins());
        EXPECT_EQ(300000, u->getRakutenGetChip());
        ASSERT_EQ(2u, u->getPayProducts().size());
        EXPECT_EQ("velmora.pay.1200", u->getPayProducts()[1].productId);
        EXPECT_EQ("JP,US", u->getAndroidCountry());
    };
    check(user);
    check(relaunch());
}

TEST_F(GameUserServerTest, ShorterListsStayShortAfterARelaunch) {
    GameUser* user = registered();
    script(PARAMS, ok(R"("download":{"card":[{"unlock":1,"url":"a"},{"unlock":2,"url":"b"},{"unlock":3,"url":"c"}]},
                         "notification":{"unuseMessages":[{"hour":1},{"hour":2},{"hour":3}]})"));
    int calls = 0;
    user->loadAppParams([&](bool) { ++calls; });
    ASSERT_TRUE(deliverUntil([&] { return calls == 1; }));
    // The second document has one card where the first had three, and no messages at all. Entries
    // left in the store from the longer lists would come back at the relaunch below.
    rescript(PARAMS, ok(R"("download":{"card":[{"unlock":9,"url":"z"}]},"notification":{"unuseMessages":[]})"));
    user->loadAppParams([&](bool) { ++calls; });
    ASSERT_TRUE(deliverUntil([&] { return calls == 2; }));

    user = relaunch();
    EXPECT_EQ((std::vector<std::pair<int, std::string>>{{9, "z"}}), user->getDownloadCards());
    EXPECT_TRUE(user->getNotifications().empty());
}

TEST_F(GameUserServerTest, FirstDocumentGrantsTheInitialChipsOrNothingWithoutACoinSection) {
    // With a coin section the grant is its initialCoin, or 5000 if that is missing. Without the
    // section the balance still leaves -1 and becomes 0, so the account is playable in each case.
    struct Case {
        const char* name;
        std::string document;
        int64_t coin;
    } cases[] = {
        {"default grant", ok("\"coin\":{}"), 5000},
        {"set grant", ok("\"coin\":{\"initialCoin\":1234}"), 1234},
        {"no coin section", ok(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store()->setLongLongForKey(StoreKeys::COIN, -1);
        // Cleared for every case because a loaded document sets it to 1; otherwise the check at
        // the end would see the value left by the case before.
        store()->setIntegerForKey(StoreKeys::MESSAGE_KEY_INITIAL_MESSAGE, 0);
        GameUser* user = registered(-1);
        rescript(PARAMS, c.document);
        bool result = false;
        int calls = 0;
        user->loadAppParams([&](bool done) {
            ++calls;
            result = done;
        });
        ASSERT_TRUE(deliverUntil([&] { return calls > 0; }));
        EXPECT_TRUE(result);
        EXPECT_EQ(c.coin, user->getCoin());
        EXPECT_EQ(1, store()->getIntegerForKey(StoreKeys::MESSAGE_KEY_INITIAL_MESSAGE, 0));
    }
}

TEST_F(GameUserServerTest, FailedDocumentChangesNothingAndAnswersFalse) {
    store()->setIntegerForKey(StoreKeys::COIN_RECOVERY_SEC, 900);
    GameUser* user = registered(-1);
    // The body is a perfectly good document, so the status alone must stop it: the interval stays
    // 900 instead of 5, and the balance stays -1 with no grant.
    script(PARAMS, ok("\"coin\":{\"recoverySec\":5}"), 500);
    int calls = 0;
    bool result = true;
    user->loadAppParams([&](bool done) {
        ++calls;
        result = done;
    });
    ASSERT_TRUE(deliverUntil([&] { return calls > 0; }));
    EXPECT_FALSE(result);
    EXPECT_EQ(900, user->getCoinRecoverySec());
    EXPECT_EQ(-1, user->getCoin());
}

TEST_F(GameUserServerTest, MessagesShowOncePerRevisionAndAnUnknownVersionIsNotPrompted) {
    addScreen();
    store()->setIntegerForKey(StoreKeys::MESSAGE_KEY_INITIAL_MESSAGE, 1);
    // Revision 2 counts as seen. The cases build on one another through this stored number: 2
    // shows nothing, 3 is newer than 2, and 4 is newer than the 3 just stored. Changing their
    // order changes the outcome.
    store()->setIntegerForKey(StoreKeys::MESSAGE_KEY("message"), 2);
    GameUser* user = registered();
    const std::string message =
        "\"message\":{\"title_en\":\"T\",\"text_en\":\"X\",\"title_ja\":\"T\",\"text_ja\":\"X\",\"revision\":";

    struct Case {
        const char* name;
        std::string document;
        bool answers;  // the callback runs at once
        int revision;  // stored afterwards
    } cases[] = {
        {"revision already shown", ok(message + "2}"), true, 2},
        {"newer revision", ok(message + "3}"), false, 3},
        // Without the platform the running version is unknown: no prompt can hold the player.
        {"unknown running version", ok("\"version\":{\"minVersionAndroid\":\"9.9\"}," + message + "4}"), false, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes down the popup of the previous case, so that the number of open popups below
        // belongs to this one.
        MyHelpers::cancelPopupLayer();
        clearRequests();
        rescript(PARAMS, c.document);
        int calls = 0;
        user->loadAppParams([&](bool) { ++calls; });
        // Waits for the request and not for the callback, since a message on screen holds the
        // callback back and waiting for it would run into the deadline.
        ASSERT_TRUE(deliverRequests(1));
        step(5);
        EXPECT_EQ(c.answers ? 1 : 0, calls);
        ASSERT_EQ(c.answers ? 0u : 1u, MyHelpers::sPopups.size());
        if (!c.answers) {
            EXPECT_NE(nullptr, dynamic_cast<MessageScene*>(MyHelpers::sPopups.front().second));
        }
        EXPECT_EQ(c.revision, store()->getIntegerForKey(StoreKeys::MESSAGE_KEY("message"), 0));
    }
}

// ---- daily check -----------------------------------------------------------------------------------

TEST_F(GameUserServerTest, DailyBonusIsOfferedOncePerServerDateAndChecksAreThrottled) {
    addScreen();
    GameUser* user = registered();
    // A reference to the fixture's counter, so each check sees the current number of offers.
    const int& offered = navigation.roulettes;
    script(TIME, ok("", 0, "2026-12-31"));
    script(PARAMS, ok("", 0, "2026-12-31"));

    user->tryDailyPresentItem(scene, false);
    ASSERT_TRUE(deliverRequests(2));
    EXPECT_EQ((std::vector<std::string>{TIME, PARAMS}), sentPaths());
    EXPECT_EQ(1, offered);
    EXPECT_EQ("2026-12-31", store()->getStringForKey(GameUser::DAILY_BONUS_KEY));
    EXPECT_FALSE(user->isRakutenStarted());  // the roulette starts it when it closes

    // Within four hours: no request at all, and the check ends.
    engine::Clock::advance(4 * 3600 - 10);
    user->tryDailyPresentItem(scene, false);
    step(10);
    EXPECT_EQ(2u, sent().size());
    EXPECT_TRUE(user->isRakutenStarted());

    // Later on the same server date: checked, not offered again.
    engine::Clock::advance(20);
    user->tryDailyPresentItem(scene, false);
    ASSERT_TRUE(deliverRequests(4));
    EXPECT_EQ(1, offered);

    // A new server date offers it again, less than a day later.
    engine::Clock::advance(4 * 3600 + 1);
    rescript(TIME, ok("", 0, "2027-01-01"));
    rescript(PARAMS, ok("", 0, "2027-01-01"));
    user->tryDailyPresentItem(scene, false);
    ASSERT_TRUE(deliverRequests(6));
    EXPECT_EQ(2, offered);
    EXPECT_EQ("2027-01-01", store()->getStringForKey(GameUser::DAILY_BONUS_KEY));
}

TEST_F(GameUserServerTest, FailedDailyCheckShowsTheErrorPopupAndTheFirstRunFlowRetriesNextTime) {
    addScreen();
    GameUser* user = registered();
    const int& offered = navigation.roulettes;
    script(TIME, ok());
    script(PARAMS, "down", 503);
    user->tryDailyPresentItem(scene, false);
    ASSERT_TRUE(deliverRequests(2));
    step(20);  // the error popup comes 0.2 s later
    EXPECT_EQ(0, offered);
    ASSERT_FALSE(MyHelpers::sPopups.empty());
    EXPECT_NE(nullptr, dynamic_cast<ErrorScene*>(MyHelpers::sPopups.front().second));
    EXPECT_TRUE(user->isRakutenStarted());

    // During the play screen's first-run flow nothing is offered and the next check runs in full.
    MyHelpers::cancelPopupLayer();
    // Bound by reference so that the flag can be switched on and off during the test as the play
    // screen would do it.
    bool& firstFlow = navigation.firstRunFlow;
    firstFlow = true;
    engine::Clock::advance(4 * 3600 + 1);
    rescript(PARAMS, ok());
    user->tryDailyPresentItem(scene, false);
    ASSERT_TRUE(deliverRequests(4));
    EXPECT_EQ(0, offered);
    // A last check of 0 means none has been made, which lifts the throttle: the next attempt sends
    // its two requests although the clock has not moved.
    EXPECT_EQ(0, user->getLastDailyCheck());
    firstFlow = false;
    user->tryDailyPresentItem(scene, false);
    ASSERT_TRUE(deliverRequests(6));
    EXPECT_EQ(1, offered);
}

// ---- progressive jackpot ---------------------------------------------------------------------------

std::string pot(const std::string& value, int ret = 0) {
    // The pot travels as text. The table number in the answer is fixed at 1 and serves the tests
    // of tables 2 and 4 as well, so the answer is not matched against the table asked about.
    return ok("\"list\":[{\"gamePJackpot\":{\"game_key\":\"1\",\"value\":\"" + value + "\"}}]", ret);
}

TEST_F(GameUserServerTest, ContributionsGoUpInBatchesAndWhatArrivesMeanwhileStaysPending) {
    store()->setFloatForKey(StoreKeys::JACKPOT_PERCENTAGE, 1);
    store()->setIntegerForKey(StoreKeys::JACKPOT_UPLOAD_MIN_COIN, 10);
    GameUser* user = registered();
    script(UPDATE_POT, pot("5000090"));
    std::vector<int> answers;
    // A bet of 500 at 1 percent puts 5 into the pending contribution. Every deal answers its
    // caller, with or without an upload.
    auto deal = [&] { user->updateProgressiveJackpot(1, 500, 1, [&](bool, int value) { answers.push_back(value); }); };

    // 17 deals make 85, and 85 / 9 is about 9.4, below the minimum of 10. The 18th makes 90, and
    // 90 / 9 reaches it.
    for (int i = 0; i < 17; ++i) deal();  // 85 pending: 85 / 9 < 10
    step(5);
    EXPECT_TRUE(sent().empty());
    deal();  // 90: the batch goes up
    deal();  // in flight: only pending grows
    EXPECT_FLOAT_EQ(95, user->getJackpotItem(1).pending);
    ASSERT_TRUE(deliverRequests(1));
    ASSERT_EQ(1u, sent().size());
    EXPECT_EQ(UPDATE_POT, sent()[0].first);
    EXPECT_EQ("appli_id=1042&game_key=1&access_key=sEcrEtKey77&add_value=90", sent()[0].second);
    // Only the 90 that were sent are taken off: 95 - 90 leaves the 5 that came in during the
    // upload. Setting pending to zero would lose them.
    EXPECT_FLOAT_EQ(5, user->getJackpotItem(1).pending);
    EXPECT_EQ(5000090, user->getJackpotItem(1).value);
    ASSERT_EQ(20u, answers.size());  // one per deal, plus the upload's answer
    EXPECT_EQ(5000090, answers.back());

    // A failed upload keeps the contribution and answers 0.
    rescript(UPDATE_POT, pot("1"), 500);
    // The 5 left over and 17 deals of 5 make 90 again, so the last deal starts the upload. It
    // fails, so the whole 90 stays pending for a later try and the known pot is not touched.
    for (int i = 0; i < 17; ++i) deal();
    ASSERT_TRUE(deliverRequests(2));
    EXPECT_FLOAT_EQ(90, user->getJackpotItem(1).pending);
    EXPECT_EQ(0, answers.back());
    EXPECT_EQ(5000090, user->getJackpotItem(1).value);
}

TEST_F(GameUserServerTest, PotIsFetchedOncePerFreshnessPeriodAndAFailedFetchKeepsTheCache) {
    store()->setFloatForKey(StoreKeys::JACKPOT_UPDATE_SEC, 60);
    // The balance is one the server has not seen, and asking for the pot uploads it too. That is
    // why each fetch counts as two requests in this test.
    GameUser* user = registered(4321);
    script(GET_POT, pot("777000"));
    script(STORE, ok());
    std::vector<std::pair<bool, int64_t>> answers;
    auto get = [&] {
        user->getProgressiveJackpot(2, [&](bool done, int64_t value) { answers.emplace_back(done, value); });
    };

    get();
    get();                            // while in flight: the cached value at once
    ASSERT_TRUE(deliverRequests(2));  // the fetch and the balance upload
    get();                            // fresh: from the cache, nothing sent
    step(5);
    std::vector<std::string> paths = sentPaths();
    // The fetch and the upload may reach the server in either order, so the paths are sorted
    // before they are compared.
    std::sort(paths.begin(), paths.end());
    EXPECT_EQ((std::vector<std::string>{GET_POT, STORE}), paths);
    for (const auto& request : sent()) {
        if (request.first == GET_POT) {
            EXPECT_EQ("appli_id=1042&game_key=2&access_key=sEcrEtKey77", request.second);
        }
    }
    // The first entry belongs to the second call: it was answered at once with the empty cache
    // while the first was still waiting for the server. The fetched value follows, then the third
    // call from the cache.
    EXPECT_EQ((std::vector<std::pair<bool, int64_t>>{{true, 0}, {true, 777000}, {true, 777000}}), answers);

    // One second beyond the 60 of the freshness period. The answer is an error carrying the value
    // 1, and the caller must get false together with the old 777000.
    engine::Clock::advance(61);
    rescript(GET_POT, pot("1", 31));
    get();
    ASSERT_TRUE(deliverRequests(4));
    EXPECT_EQ((std::pair<bool, int64_t>{false, 777000}), answers.back());
}

TEST_F(GameUserServerTest, ClaimWinsThePotAndMakesTheNextReadFetch) {
    store()->setFloatForKey(StoreKeys::JACKPOT_UPDATE_SEC, 60);
    GameUser* user = registered();
    user->getJackpotItem(4).value = 999;
    // Marks the cache as just fetched, so a plain read would send nothing for 60 seconds. The
    // fetch at the end therefore happens because of the claim.
    user->getJackpotItem(4).lastFetch = MyHelpers::getCurrentTime();
    script(UPDATE_POT, ok());  // ret 0 without a list: wins 0
    // Neither half matches the first expected answer of true and 0, so a callback that never ran
    // would be noticed.
    std::pair<bool, int64_t> won{false, -1};
    user->useProgressiveJackpot(4, [&](bool done, int64_t value) { won = {done, value}; });
    ASSERT_TRUE(deliverRequests(1));
    EXPECT_EQ("appli_id=1042&game_key=4&access_key=sEcrEtKey77&use=1", sent()[0].second);
    EXPECT_EQ((std::pair<bool, int64_t>{true, 0}), won);
    EXPECT_EQ(0, user->getJackpotItem(4).value);

    rescript(UPDATE_POT, pot("250000"));
    user->useProgressiveJackpot(4, [&](bool done, int64_t value) { won = {done, value}; });
    ASSERT_TRUE(deliverRequests(2));
    EXPECT_EQ((std::pair<bool, int64_t>{true, 250000}), won);

    // The failed answer still names 250000, which must not be paid: the caller hears false and 0.
    rescript(UPDATE_POT, pot("250000", 50), 500);
    user->useProgressiveJackpot(4, [&](bool done, int64_t value) { won = {done, value}; });
    ASSERT_TRUE(deliverRequests(3));
    EXPECT_EQ((std::pair<bool, int64_t>{false, 0}), won);

    script(GET_POT, pot("10"));
    // No callback is given, which the call accepts; the read is made for its effect on the cache
    // and the server.
    user->getProgressiveJackpot(4, nullptr);  // the claim made the cache stale
    ASSERT_TRUE(deliverRequests(5));          // the fetch and the balance upload
    const std::vector<std::string> paths = sentPaths();
    EXPECT_EQ(1, std::count(paths.begin(), paths.end(), std::string(GET_POT)));
}

TEST_F(GameUserServerTest, TablesWithoutJackpotAnswerAtOnceAndSendNothingAboutIt) {
    // At 100 percent any contribution would be seen at once, so a pending amount of 0 shows that
    // table 3 is left out altogether.
    store()->setFloatForKey(StoreKeys::JACKPOT_PERCENTAGE, 100);
    GameUser* user = relaunch();  // unregistered: not even the balance upload goes out
    int calls = 0;
    // Adds 1 only for an answer of success with 0, so the total of 3 proves each call was
    // answered, and answered that way. No frame has run by then, so the answers came inside the
    // calls.
    user->updateProgressiveJackpot(3, 500, 1, [&](bool done, int value) { calls += done && value == 0; });
    user->getProgressiveJackpot(3, [&](bool done, int64_t value) { calls += done && value == 0; });
    user->useProgressiveJackpot(3, [&](bool done, int64_t value) { calls += done && value == 0; });
    EXPECT_EQ(3, calls);
    step(10);
    EXPECT_TRUE(sent().empty());
    EXPECT_FLOAT_EQ(0, user->getJackpotItem(3).pending);
}

// ---- coin shop -------------------------------------------------------------------------------------

TEST_F(GameUserServerTest, CompletedPurchaseIsReportedWithItsReceiptAndCreditedWhateverTheAnswer) {
    GameUser* user = registered(1000);
    // The report fails on purpose. The shop has already completed the purchase, so the chips are
    // credited and the caller hears success all the same.
    script(PAY, "broken", 500);
    int calls = 0;
    int displays = 0;
    user->setCoinDisplayCallback([&] { ++displays; });
    user->successPayment("velmora.pay.500", "rcpt+1/=", [&](bool done, bool credited) { calls += done && credited; });
    ASSERT_TRUE(deliverRequests(1));
    EXPECT_EQ(1, calls);
    EXPECT_EQ(1, displays);
    // The number at the end of the product id is multiplied by 100: 500 gives 50000 chips on top
    // of the 1000 the account had.
    EXPECT_EQ(51000, user->getCoin());
    EXPECT_EQ(50000, user->getLastPurchaseCoin());
    // The receipt is encoded with lower-case hex digits: + becomes %2b, / becomes %2f and =
    // becomes %3d. The version and memo fields are empty but still present.
    EXPECT_EQ(
        "appli_id=1042&os=android0.000000&app_version=&access_key=sEcrEtKey77&user_id=12345678"
        "&product_id=velmora.pay.500&result=1&receipt=rcpt%2b1%2f%3d&memo=",
        sent().at(0).second);

    user->failedPayment("velmora.pay.500", "r2");
    ASSERT_TRUE(deliverRequests(2));
    EXPECT_NE(std::string::npos, sent().at(1).second.find("&result=0&receipt=r2&"));
    // A failed payment is reported with result 0 and leaves the balance where the completed one
    // put it.
    EXPECT_EQ(51000, user->getCoin());
}

TEST_F(GameUserServerTest, OnlyWellFormedCoinProductsCreditAndCountriesAreLookedUpInTheShopText) {
    GameUser* user = registered(1000);
    // A wrong prefix, no number, a negative number and a word. None may change the balance, and
    // the negative one in particular must not take chips away.
    for (const char* id : {"other.pay.500", "velmora.pay.", "velmora.pay.-500", "velmora.pay.x"}) {
        user->addPaymentFunction(id);
        EXPECT_EQ(1000, user->getCoin()) << id;
    }
    user->addPaymentFunction("velmora.pay.7");
    EXPECT_EQ(1700, user->getCoin());

    script(PARAMS, ok("\"pay\":{\"androidCountry\":\"JP,US\"}"));
    int calls = 0;
    user->loadAppParams([&](bool) { ++calls; });
    ASSERT_TRUE(deliverUntil([&] { return calls > 0; }));
    EXPECT_TRUE(user->isPaymentCountry("US"));
    EXPECT_TRUE(user->isPaymentCountry("JP"));
    EXPECT_FALSE(user->isPaymentCountry("GB"));
    // An empty text is contained in every text, so a plain search of the country list would find
    // it. An unknown country must be refused all the same.
    EXPECT_FALSE(user->isPaymentCountry(""));
    EXPECT_FALSE(MyOSService::sandbox);  // no sandbox version named: never the sandbox
}

// ---- world ranking ---------------------------------------------------------------------------------

TEST_F(GameUserServerTest, RankingRegistrationBuildsItsPageAndFormFromTheArguments) {
    GameUser* user = registered();
    script(rankingPath(false), ok("\"myBest\":{\"ranks\":{\"ranking\":12,\"score\":1234}}"));
    script(rankingPath(true), ok());
    int place = 0;
    int calls = 0;
    // The tree is read inside the callback and only the number is carried out, so nothing depends
    // on the tree after the callback returns.
    user->registRanking(7, 1234.0, [&](bool done, engine::Json* tree) {
        ++calls;
        ASSERT_TRUE(done);
        place = tree->get("myBest")->get("ranks")->getInt("ranking");
    });
    ASSERT_TRUE(deliverRequests(1));
    // With the extra arguments 3 and 9 the registration moves to the keyed page and its form gains
    // key=3 and value=9. The first call has neither.
    user->registRanking(
        7, 1234.5, [&](bool, engine::Json*) { ++calls; }, 3, 9, 0);
    ASSERT_TRUE(deliverRequests(2));
    EXPECT_EQ(2, calls);
    EXPECT_EQ(12, place);
    const auto requests = sent();
    EXPECT_EQ(rankingPath(false), requests[0].first);
    EXPECT_EQ("reg=1&compare=0&access_key=rAnkKey5&score=1234", requests[0].second);
    EXPECT_EQ(rankingPath(true), requests[1].first);
    // The fraction is sent with six decimals, while the whole score of the first call is sent
    // without any.
    EXPECT_EQ("reg=1&compare=0&access_key=rAnkKey5&score=1234.500000&value=9&key=3", requests[1].second);
}

// A run that posts no rankings (a seeded one) sends no registration; the caller hears a failed
// one on a later frame, as it would from a server that could not be reached.
TEST_F(GameUserServerTest, RankingRegistrationSendsNothingWhenTheRunPostsNoRankings) {
    GameUser* user = registered();
    script(rankingPath(false), ok());
    // This switch is global, so it is set back as soon as the frame has run; otherwise the last
    // registration of the test, and later tests, would stay silent too.
    Settings::setPostsRankings(false);
    int calls = 0;
    bool answer = true;
    // Both flags start as true, so the false expected of them must come from the callback. It is
    // also told that there is no tree.
    bool tree = true;
    user->registRanking(7, 1234.0, [&](bool ok, engine::Json* t) {
        ++calls;
        answer = ok;
        tree = t != nullptr;
    });
    user->registRanking(7, 99.0, nullptr);  // no one to answer
    EXPECT_EQ(0, calls) << "not answered inside the call";
    step(1);
    Settings::setPostsRankings(true);
    EXPECT_EQ(1, calls);
    EXPECT_FALSE(answer);
    EXPECT_FALSE(tree);
    // The next registration is the first the server sees.
    user->registRanking(7, 1234.0, [&](bool, engine::Json*) { ++calls; });
    // A single request is awaited although this is the third registration. Had either earlier one
    // gone out, the list of paths below would be longer.
    ASSERT_TRUE(deliverRequests(1));
    EXPECT_EQ(2, calls);
    EXPECT_EQ((std::vector<std::string>{rankingPath(false)}), sentPaths());
}

TEST_F(GameUserServerTest, ProfileIsTheUserObjectOfTheAnswer) {
    // No account is registered here: the profile is asked for the id given as argument, so it
    // works without one.
    GameUser* user = relaunch();
    for (auto [body, expected] : {std::pair<std::string, bool>{ok("\"user\":{\"User\":{\"nickname\":\"Ann\"}}"), true},
                                  {ok("\"user\":{}"), false},
                                  {"nope", false}}) {
        rescript(PROFILE, body);
        int calls = 0;
        bool result = !expected;
        std::string nickname;
        user->getUserProfile("555", [&](bool done, const std::map<std::string, picojson::value>& profile) {
            ++calls;
            result = done;
            // Read only on success, because at() throws when the member is missing, as it is in
            // the two failing answers.
            if (done) nickname = profile.at("nickname").get<std::string>();
        });
        ASSERT_TRUE(deliverUntil([&] { return calls > 0; }));
        EXPECT_EQ(expected, result) << body;
        EXPECT_EQ(expected ? "Ann" : "", nickname);
    }
    EXPECT_EQ("json=1", sent().at(0).second);
}

// ---- campaign ----------------------------------------------------------------------------------------

TEST_F(GameUserServerTest, NewCampaignDownloadsItsPicturesWithTheCredentialsThenBecomesCurrent) {
    // Comes before the account is built and the document loaded, since the short screen would
    // leave the campaign out and no picture would be asked for.
    tallScreen();
    GameUser* user = registered();
    const std::string campaign =
        "\"campaign\":{\"campaign\":\"ON\",\"campaign_key\":\"xmas\",\"top_logo\":\"logo.png\","
        "\"top_bg\":\"bg.png\",\"top_btn_cp\":\"\"}";
    script(PARAMS, ok(campaign));
    script(LOGO, tinyPng());
    script(BACKGROUND, tinyPng());
    user->loadAppParams(nullptr);
    // One document and two pictures. The button's file name is empty in the campaign, so there is
    // no third download to wait for.
    ASSERT_TRUE(deliverRequests(3));
    EXPECT_EQ((std::vector<std::string>{PARAMS, LOGO, BACKGROUND}), sentPaths());
    {
        // The list of headers is read directly here and not through sent, so the lock has to be
        // taken by hand.
        std::lock_guard<std::mutex> lock(mutex);
        EXPECT_EQ("Basic " + MyHelpers::base64Encode("cUser:cPass9"), authorizations.at(1));
        EXPECT_EQ(authorizations.at(1), authorizations.at(2));
        EXPECT_EQ("", authorizations.at(0));  // the credentials go to the picture server only
    }
    EXPECT_TRUE(user->getCampaign().campaign);
    EXPECT_TRUE(user->getCampaign().downloaded);
    EXPECT_EQ("xmas", user->getCampaign().campaignKey);
    // Compares the stored file with the served bytes, so the picture must have been written
    // complete and unchanged.
    EXPECT_EQ(tinyPng(), engine::FileUtils::getInstance()->getStringFromFile(GameUser::getTopCampaignFile(1)));
    EXPECT_EQ("xmas", store()->getStringForKey(StoreKeys::CAMPAIGN_KEY));

    // The same key again downloads nothing.
    user->loadAppParams(nullptr);
    ASSERT_TRUE(deliverRequests(4));
    step(10);
    // Three requests from before plus the new document: the stored key xmas matches, so the
    // pictures are not fetched a second time.
    EXPECT_EQ(4u, sent().size());
}

TEST_F(GameUserServerTest, FailedCampaignPictureAbandonsTheRestAndKeepsTheOldCampaign) {
    tallScreen();
    GameUser* user = registered();
    script(
        PARAMS,
        ok("\"campaign\":{\"campaign\":\"yes\",\"campaign_key\":\"k2\",\"top_logo\":\"logo.png\",\"top_bg\":\"bg.png\"}"));
    // The logo is asked for first, so its failure decides. The background is scripted with a good
    // picture to show that it is not asked for, rather than asked for and failing.
    script(LOGO, "missing", 404);
    script(BACKGROUND, tinyPng());
    user->loadAppParams(nullptr);
    ASSERT_TRUE(deliverRequests(2));
    step(10);
    EXPECT_EQ((std::vector<std::string>{PARAMS, LOGO}), sentPaths());
    EXPECT_FALSE(user->getCampaign().campaign);
    EXPECT_EQ("", user->getCampaign().campaignKey);
    // The queue of downloads is emptied as well, so the abandoned background is not left over for
    // a later attempt to trip on, and the key stays empty so the campaign does not count as taken.
    EXPECT_TRUE(user->getCampaignDownloads().empty());
}

}  // namespace
