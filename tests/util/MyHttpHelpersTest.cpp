// The HTTP wrapper against a scripted loopback server: the exact form bodies and header lines it
// sends, the timeouts it sets, every answer shape, failed exchanges, and the saved-file rules.
// Answers travel the real path: engine network thread -> scheduler -> a frame of the director.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/CoreTestSupport.h"
#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/Json.h"
#include "engine/LoopbackHttpServer.h"
#include "engine/Ref.h"
#include "engine/Scheduler.h"
#include "support/LoopbackPort.h"
#include "util/MyHelpers.h"
#include "util/MyHttpHelpers.h"

using MyHttpHelpers::MyHttpClient;
using Req = platform_test::LoopbackHttpServer::Request;
using Res = platform_test::LoopbackHttpServer::Response;

namespace {

// A loopback port nobody listens on.
int closedPort() { return test_support::closedLoopbackPort(); }

std::string readFile(const std::string& path) {
    auto data = engine::FileUtils::getInstance()->getDataFromFile(path);
    return std::string(data.begin(), data.end());
}

// One delivered answer, whatever its shape.
struct Answer {
    int calls = 0;
    int status = 0;
    std::string text;
    bool tree = false;       // a tree arrived
    std::string treeUserId;  // read from the tree inside the callback
    picojson::value value;
    bool saved = false;
    std::thread::id thread;
};

class MyHttpHelpersTest : public core_test::CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        engine::HttpClient::destroyInstance();
        http = engine::HttpClient::getInstance();
        // The engine's own route to the frame thread (the scheduler), plus a wake-up for the test
        // so it runs the next frame as soon as an answer is queued.
        http->setDispatcher([this](std::function<void()> fn) {
            director()->getScheduler()->performFunctionInMainThread(std::move(fn));
            std::lock_guard<std::mutex> lock(mutex);
            ++queued;
            arrived.notify_all();
        });
        files = engine::FileUtils::getInstance();
        // One folder per test: CTest runs the tests of this program in parallel processes.
        workDir = std::string(VP_TEST_WORK_DIR) + "/http-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name() + "/";
        files->createDirectory(workDir);
    }
    void TearDown() override {
        engine::HttpClient::destroyInstance();  // before the server: nothing may still be talking
        server.stop();
        CoreFixture::TearDown();
    }

    void startServer() {
        port = server.start();
        ASSERT_GT(port, 0);
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

    // Runs frames until done() holds, waiting between frames for the network thread to queue the
    // next answer (bounded). Answers done().
    bool deliverUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        int seen = 0;
        for (;;) {
            step(1);
            if (done()) break;
            std::unique_lock<std::mutex> lock(mutex);
            if (!arrived.wait_until(lock, deadline, [&] { return queued != seen; })) return false;
            seen = queued;
        }
        step(3);  // a late duplicate delivery would show up here
        return true;
    }

    MyHttpHelpers::TextCallback textInto(Answer& a) {
        return [&a](int status, const std::string& body) {
            ++a.calls;
            a.status = status;
            a.text = body;
            a.thread = std::this_thread::get_id();
        };
    }
    MyHttpHelpers::JsonTreeCallback treeInto(Answer& a) {
        return [&a](int status, engine::Json* tree) {
            ++a.calls;
            a.status = status;
            a.tree = tree != nullptr;
            // Read while the tree is alive; under the sanitizers this also proves the tree is
            // still valid here and freed afterwards (a leak fails the run).
            if (tree) a.treeUserId = tree->getString("userId");
            a.thread = std::this_thread::get_id();
        };
    }
    MyHttpHelpers::JsonValueCallback valueInto(Answer& a) {
        return [&a](int status, picojson::value& value) {
            ++a.calls;
            a.status = status;
            a.value = value;
            a.thread = std::this_thread::get_id();
        };
    }
    MyHttpHelpers::FileCallback fileInto(Answer& a) {
        return [&a](int status, bool saved) {
            ++a.calls;
            a.status = status;
            a.saved = saved;
            a.thread = std::this_thread::get_id();
        };
    }

    engine::HttpClient* http = nullptr;
    engine::FileUtils* files = nullptr;
    std::string workDir;
    platform_test::LoopbackHttpServer server;
    int port = 0;
    std::mutex mutex;
    std::condition_variable arrived;
    int queued = 0;
};

}  // namespace

TEST(MyHttpHelpersBody, FormBodyEncodesValuesOnly) {
    struct Case {
        const char* what;
        MyHttpHelpers::Params params;
        std::string body;
    };
    const Case cases[] = {
        {"no pairs", {}, ""},
        {"one pair", {{"appli_id", "7"}}, "appli_id=7"},
        {"ampersand and blank inside a value",
         {{"appli_id", "7"}, {"nickname", "Jo & Al"}},
         "appli_id=7&nickname=Jo%20%26%20Al"},
        {"empty value, '=' and UTF-8 in values", {{"a", ""}, {"b", "x=y"}, {"c", "\xc3\xa9"}}, "a=&b=x%3dy&c=%c3%a9"},
        {"names are sent as they are", {{"user id", "1"}}, "user id=1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.body, MyHttpHelpers::createPostBody(c.params));
    }
}

TEST_F(MyHttpHelpersTest, PostSendsTheFormAndHeaderLinesWithTheTimeoutsOfTheGame) {
    Req got;
    int hits = 0;
    server.on("POST", "/wapi/regist", [&](const Req& req, Res& res) {
        got = req;
        ++hits;
        res.body = "{\"ret\":0}";
    });
    startServer();
    http->setTimeoutForConnect(3);  // whatever was set before is replaced for this request
    http->setTimeoutForRead(4);

    Answer answer;
    MyHttpHelpers::post(url("/wapi/regist"), {"X-Extra: 1", "X-Other: two words"},
                        {{"appli_id", "7"}, {"nickname", "a b&c"}}, textInto(answer));
    EXPECT_EQ(10, http->getTimeoutForConnect());
    EXPECT_EQ(20, http->getTimeoutForRead());
    EXPECT_EQ(0, answer.calls);  // never answered synchronously

    ASSERT_TRUE(deliverUntil([&] { return answer.calls > 0; }));
    EXPECT_EQ(1, answer.calls);
    EXPECT_EQ(std::this_thread::get_id(), answer.thread);
    EXPECT_EQ(200, answer.status);
    EXPECT_EQ("{\"ret\":0}", answer.text);
    EXPECT_EQ(1, hits);
    EXPECT_EQ("POST", got.method);
    EXPECT_EQ("appli_id=7&nickname=a%20b%26c", got.body);
    EXPECT_EQ("application/x-www-form-urlencoded", got.header("content-type"));
    EXPECT_EQ("1", got.header("x-extra"));
    EXPECT_EQ("two words", got.header("x-other"));
}

TEST_F(MyHttpHelpersTest, EachAnswerShapeReachesOnlyItsOwnCallback) {
    server.on("POST", "/json", [](const Req&, Res& res) { res.body = "{\"ret\":0,\"userId\":\"u1\"}"; });
    server.on("POST", "/html", [](const Req&, Res& res) { res.body = "<html>maintenance</html>"; });
    server.on("POST", "/half", [](const Req&, Res& res) { res.body = "{\"ret\":0,\"userId\":"; });
    server.on("POST", "/huge", [](const Req&, Res& res) { res.body = "{\"ret\":0,\"coin\":1e999}"; });
    server.on("POST", "/gone", [](const Req&, Res& res) {
        res.status = 404;
        res.body = "{\"ret\":9}";
    });
    startServer();

    // All in flight at once: no answer may reach another request's callback.
    Answer text404, treeOk, treeHtml, tree404, valueOk, valueHtml, valueHalf, valueHuge;
    MyHttpHelpers::post(url("/gone"), {}, {}, textInto(text404));
    MyHttpHelpers::post(url("/json"), {}, {}, treeInto(treeOk));
    MyHttpHelpers::post(url("/html"), {}, {}, treeInto(treeHtml));
    MyHttpHelpers::post(url("/gone"), {}, {}, treeInto(tree404));
    MyHttpHelpers::post(url("/json"), {}, {}, valueInto(valueOk));
    MyHttpHelpers::post(url("/html"), {}, {}, valueInto(valueHtml));
    MyHttpHelpers::post(url("/half"), {}, {}, valueInto(valueHalf));
    MyHttpHelpers::post(url("/huge"), {}, {}, valueInto(valueHuge));
    Answer* all[] = {&text404, &treeOk, &treeHtml, &tree404, &valueOk, &valueHtml, &valueHalf, &valueHuge};
    ASSERT_TRUE(deliverUntil([&] {
        for (Answer* a : all)
            if (a->calls == 0) return false;
        return true;
    }));
    for (Answer* a : all) EXPECT_EQ(1, a->calls);

    // The status is handed over, not interpreted: a 404 still brings its body or its tree.
    EXPECT_EQ(404, text404.status);
    EXPECT_EQ("{\"ret\":9}", text404.text);
    EXPECT_EQ(404, tree404.status);
    EXPECT_TRUE(tree404.tree);

    EXPECT_EQ(200, treeOk.status);
    EXPECT_TRUE(treeOk.tree);
    EXPECT_EQ("u1", treeOk.treeUserId);
    EXPECT_EQ(200, treeHtml.status);
    EXPECT_FALSE(treeHtml.tree);

    EXPECT_EQ(200, valueOk.status);
    ASSERT_TRUE(valueOk.value.is<picojson::object>());
    EXPECT_EQ("u1", valueOk.value.get("userId").to_str());
    EXPECT_EQ(200, valueHtml.status);
    EXPECT_TRUE(valueHtml.value.is<picojson::null>());
    // Cut off halfway: not a partly filled object.
    EXPECT_TRUE(valueHalf.value.is<picojson::null>());
    // A number past the double range is refused like broken JSON, not thrown out of the callback.
    EXPECT_TRUE(valueHuge.value.is<picojson::null>());
}

TEST_F(MyHttpHelpersTest, RefusedConnectionReachesEveryShapeOnceAsAFailure) {
    const std::string target = "http://127.0.0.1:" + std::to_string(closedPort()) + "/wapi";
    const std::string path = workDir + "refused.png";
    files->writeStringToFile("old picture", path);

    Answer text, tree, value, file;
    MyHttpHelpers::post(target, {}, {{"a", "1"}}, textInto(text));
    MyHttpHelpers::post(target, {}, {{"a", "1"}}, treeInto(tree));
    MyHttpHelpers::post(target, {}, {{"a", "1"}}, valueInto(value));
    MyHttpHelpers::download(target, {}, {}, path, fileInto(file));
    EXPECT_FALSE(files->isFileExist(path));  // deleted at once, before any answer

    ASSERT_TRUE(deliverUntil([&] { return text.calls && tree.calls && value.calls && file.calls; }));
    for (const Answer* a : {&text, &tree, &value, &file}) {
        EXPECT_EQ(1, a->calls);
        EXPECT_NE(200, a->status);
    }
    EXPECT_EQ("", text.text);
    EXPECT_FALSE(tree.tree);
    EXPECT_TRUE(value.value.is<picojson::null>());
    EXPECT_FALSE(file.saved);
    EXPECT_EQ("", readFile(path));  // the old picture is gone for good
}

// The game's own timeouts (10 s to connect, 20 more for the answer), on the engine clock: quiet
// until 30 s after the post, then one failure, and nothing more.
TEST_F(MyHttpHelpersTest, SilentServerTimesOutAndTheCallbackStillRunsOnce) {
    std::promise<void> arrived;
    std::promise<void> release;
    std::shared_future<void> mayAnswer = release.get_future().share();
    server.on("POST", "/slow", [&arrived, mayAnswer](const Req&, Res& res) {
        arrived.set_value();
        mayAnswer.wait_for(std::chrono::seconds(15));
        res.body = "{\"ret\":0}";
    });
    startServer();

    Answer answer;
    MyHttpClient* client = MyHttpClient::create();
    ASSERT_NE(nullptr, client);
    client->post(url("/slow"), {}, treeInto(answer));
    // A real wait for the network thread to reach the server, bounded; no engine time passes.
    const bool reached = arrived.get_future().wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    if (!reached) release.set_value();
    ASSERT_TRUE(reached);

    step(299, 0.1);  // 29.9 s
    EXPECT_EQ(0, answer.calls);
    step(3, 0.1);  // past 30 s, and the frame that delivers
    release.set_value();
    EXPECT_EQ(1, answer.calls);
    EXPECT_NE(200, answer.status);
    EXPECT_FALSE(answer.tree);
    step(60, 1.0);
    EXPECT_EQ(1, answer.calls);
}

TEST_F(MyHttpHelpersTest, DownloadReplacesTheFileAndReportsSavedOnlyForAGoodAnswer) {
    const std::string picture("\x89PNG\r\n\x1a\n\0\x01binary", 15);
    Req got;
    server.on("POST", "/design.png", [&](const Req& req, Res& res) {
        got = req;
        res.body = picture;
    });
    server.on("POST", "/missing.png", [](const Req&, Res& res) {
        res.status = 404;
        res.body = "not found";
    });
    server.on("POST", "/empty.png", [](const Req&, Res&) {});
    startServer();

    struct Case {
        const char* what;
        std::string path;
        std::string file;  // what the file holds afterwards
        int status;
        bool saved;
    };
    const Case cases[] = {
        {"200 replaces the old file byte for byte", "/design.png", picture, 200, true},
        // Written whatever the status, but an error page is never reported as the download.
        {"404 replaces it with the error answer", "/missing.png", "not found", 404, false},
        {"an empty 200 answer gives an empty file", "/empty.png", "", 200, true},
    };
    std::vector<Answer> answers(std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::string path = workDir + "download" + std::to_string(i) + ".png";
        ASSERT_TRUE(files->writeStringToFile("old file", path));
        MyHttpHelpers::download(url(cases[i].path), {"Authorization: Basic dXNlcjpwYXNz"}, {{"k", "v w"}}, path,
                                fileInto(answers[i]));
    }
    ASSERT_TRUE(deliverUntil([&] {
        for (const auto& a : answers)
            if (a.calls == 0) return false;
        return true;
    }));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_EQ(1, answers[i].calls);
        EXPECT_EQ(cases[i].status, answers[i].status);
        EXPECT_EQ(cases[i].saved, answers[i].saved);
        EXPECT_EQ(cases[i].file, readFile(workDir + "download" + std::to_string(i) + ".png"));
    }
    EXPECT_EQ("k=v%20w", got.body);
    EXPECT_EQ("Basic dXNlcjpwYXNz", got.header("authorization"));
}

TEST_F(MyHttpHelpersTest, AnAnswerThatCannotBeWrittenIsNotSaved) {
    server.on("POST", "/design.png", [](const Req&, Res& res) { res.body = "picture"; });
    startServer();
    Answer answer;
    const std::string path = workDir + "no-such-folder/design.png";
    MyHttpHelpers::download(url("/design.png"), {}, {}, path, fileInto(answer));
    ASSERT_TRUE(deliverUntil([&] { return answer.calls > 0; }));
    EXPECT_EQ(1, answer.calls);
    EXPECT_EQ(200, answer.status);
    EXPECT_FALSE(answer.saved);
    EXPECT_FALSE(files->isFileExist(path));
}

TEST_F(MyHttpHelpersTest, TheRequestKeepsItsClientUntilTheAnswerAndThenLetsGo) {
    server.on("POST", "/ping", [](const Req&, Res& res) { res.body = "pong"; });
    startServer();
    MyHttpClient* client = MyHttpClient::create();
    ASSERT_NE(nullptr, client);
    client->retain();  // our own hold, to watch the count
    Answer answer, refused;
    client->post(url("/ping"), {}, textInto(answer));
    client->post(url("/ping"), {}, textInto(refused));  // one request per client
    engine::AutoreleasePool::getInstance()->clear();    // drops create()'s reference, runs no answer
    EXPECT_EQ(2u, client->getReferenceCount());

    ASSERT_TRUE(deliverUntil([&] { return answer.calls > 0; }));
    EXPECT_EQ(1, answer.calls);
    EXPECT_EQ("pong", answer.text);
    EXPECT_EQ(0, refused.calls);
    EXPECT_EQ(1u, client->getReferenceCount());  // only ours is left
    client->release();
}

TEST_F(MyHttpHelpersTest, TheAccountsEntryPointsForwardEveryShape) {
    std::mutex bodiesMutex;
    std::vector<std::string> bodies;
    server.on("POST", "/echo", [&](const Req& req, Res& res) {
        {
            std::lock_guard<std::mutex> lock(bodiesMutex);
            bodies.push_back(req.body);
        }
        res.body = "{\"userId\":\"" + req.body + "\"}";
    });
    startServer();
    const std::string path = workDir + "forwarded.json";
    // Plain lambdas, as the account code writes them: the parameter types pick the overload.
    std::string text, treeUserId, valueUserId;
    bool saved = false;
    int calls = 0;
    MyHelpers::postRequest(url("/echo"), {}, {{"n", "1"}}, [&](int, const std::string& body) {
        ++calls;
        text = body;
    });
    MyHelpers::postRequest(url("/echo"), {}, {{"n", "2"}}, [&](int, engine::Json* tree) {
        ++calls;
        if (tree) treeUserId = tree->getString("userId");
    });
    MyHelpers::postRequest(url("/echo"), {}, {{"n", "3"}}, [&](int, picojson::value& value) {
        ++calls;
        valueUserId = value.get("userId").to_str();
    });
    MyHelpers::download(url("/echo"), {}, {{"n", "4"}}, path, [&](int, bool ok) {
        ++calls;
        saved = ok;
    });
    ASSERT_TRUE(deliverUntil([&] { return calls == 4; }));
    EXPECT_EQ(4, calls);
    EXPECT_EQ("{\"userId\":\"n=1\"}", text);
    EXPECT_EQ("n=2", treeUserId);
    EXPECT_EQ("n=3", valueUserId);
    EXPECT_TRUE(saved);
    EXPECT_EQ("{\"userId\":\"n=4\"}", readFile(path));
    std::lock_guard<std::mutex> lock(bodiesMutex);
    EXPECT_EQ(4u, bodies.size());
}
