// The HTTP client against loopback servers: what is sent, what comes back, on which thread and in
// which order (also in lockstep), and how refused, silent and cut-off peers are reported. Timeouts
// run on the engine clock: the tests move the manual clock past them, frame by frame.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <thread>

#include "LoopbackHttpServer.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/HttpClient.h"

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;
using Req = platform_test::LoopbackHttpServer::Request;
using Res = platform_test::LoopbackHttpServer::Response;

namespace {

// Stands in for the frame thread: answers are queued by the network thread and run by pump().
class FrameQueue {
public:
    void post(std::function<void()> fn) {
        std::lock_guard<std::mutex> lock(_mutex);
        _queue.push_back(std::move(fn));
        _cv.notify_all();
    }
    // Runs queued functions on the calling thread until done() holds; waits for network arrival
    // in short steps, a bounded number of times. Answers done().
    bool pump(const std::function<bool()>& done, int maxWaits = 200) {
        for (int i = 0; i <= maxWaits; ++i) {
            std::deque<std::function<void()>> ready;
            {
                std::unique_lock<std::mutex> lock(_mutex);
                if (_queue.empty() && !done()) _cv.wait_for(lock, std::chrono::milliseconds(50));
                ready.swap(_queue);
            }
            for (auto& fn : ready) fn();
            if (done()) return true;
        }
        return done();
    }
    // Waits (bounded) until `n` functions are queued, running none.
    bool waitUntilQueued(size_t n) {
        std::unique_lock<std::mutex> lock(_mutex);
        return _cv.wait_for(lock, std::chrono::seconds(10), [&] { return _queue.size() >= n; });
    }

private:
    std::mutex _mutex;
    std::condition_variable _cv;
    std::deque<std::function<void()>> _queue;
};

class Counted : public engine::Ref {
public:
    Counted() = default;
};

// What one delivered answer looked like.
struct Answer {
    bool delivered = false;
    std::thread::id thread;
    long code = 0;
    bool succeed = false;
    std::string body;
    std::string error;
    std::string tag;
    void* userData = nullptr;
    std::vector<std::string> headers;
};

// A loopback socket server that answers every connection with fixed bytes (or nothing) and
// closes: for peers that misbehave in ways a real server library will not.
class RawServer {
public:
    // reply == nullptr: accept nothing at all (the kernel still completes the handshake).
    explicit RawServer(const char* reply) : _reply(reply ? reply : "") {
        _fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        if (::bind(_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(_fd, 8) != 0)
            ADD_FAILURE() << "no loopback server";
        socklen_t len = sizeof addr;
        ::getsockname(_fd, reinterpret_cast<sockaddr*>(&addr), &len);
        _port = ntohs(addr.sin_port);
        if (reply) {
            _thread = std::thread([this] {
                int client = ::accept(_fd, nullptr, nullptr);
                if (client < 0) return;
                char buffer[4096];
                ::recv(client, buffer, sizeof buffer, 0);  // the request; its content does not matter
                ::send(client, _reply.data(), _reply.size(), MSG_NOSIGNAL);
                ::close(client);
            });
        }
    }
    ~RawServer() {
        ::shutdown(_fd, SHUT_RDWR);
        ::close(_fd);
        if (_thread.joinable()) _thread.join();
    }
    int port() const { return _port; }

private:
    std::string _reply;
    int _fd = -1;
    int _port = 0;
    std::thread _thread;
};

// A peer that never answers. CONNECTED: accepts, takes the request, then only notices when the
// client closes. STUCK: its accept queue is full, so a connection to it is never established.
class SilentPeer {
public:
    enum class Kind { CONNECTED, STUCK };
    explicit SilentPeer(Kind kind) {
        _fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::bind(_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) ADD_FAILURE() << "no loopback port";
        socklen_t len = sizeof addr;
        ::getsockname(_fd, reinterpret_cast<sockaddr*>(&addr), &len);
        _port = ntohs(addr.sin_port);
        if (kind == Kind::STUCK) {
            // A queue of one, taken by a connection of our own: the kernel drops later handshakes.
            _filler = ::socket(AF_INET, SOCK_STREAM, 0);
            if (::listen(_fd, 0) != 0 || ::connect(_filler, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0)
                ADD_FAILURE() << "the stuck peer's queue is not full";
            return;
        }
        if (::listen(_fd, 8) != 0) ADD_FAILURE() << "the silent peer does not listen";
        _thread = std::thread([this] {
            const int client = ::accept(_fd, nullptr, nullptr);
            if (client < 0) return;
            char buffer[4096];
            if (::recv(client, buffer, sizeof buffer, 0) > 0) _requested.set_value();
            while (::recv(client, buffer, sizeof buffer, 0) > 0) {
            }
            _closed.set_value();
            ::close(client);
        });
    }
    ~SilentPeer() {
        ::shutdown(_fd, SHUT_RDWR);
        ::close(_fd);
        if (_filler >= 0) ::close(_filler);
        if (_thread.joinable()) _thread.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(_port) + "/"; }
    // CONNECTED only; real waits for the network, bounded.
    bool requested() { return _requestedFuture.wait_for(std::chrono::seconds(10)) == std::future_status::ready; }
    bool closed() { return _closedFuture.wait_for(std::chrono::seconds(10)) == std::future_status::ready; }

private:
    int _fd = -1;
    int _filler = -1;
    int _port = 0;
    std::promise<void> _requested, _closed;
    std::future<void> _requestedFuture = _requested.get_future(), _closedFuture = _closed.get_future();
    std::thread _thread;
};

class PlatformHttpClient : public ::testing::Test {
protected:
    void SetUp() override {
        HttpClient::destroyInstance();
        client = HttpClient::getInstance();
        client->setDispatcher([this](std::function<void()> fn) { frame.post(std::move(fn)); });
        client->setTimeoutForConnect(5);
        client->setTimeoutForRead(10);
    }
    void TearDown() override {
        HttpClient::destroyInstance();
        server.stop();
    }

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

    // Sends a request whose answer is recorded into `answer`.
    HttpRequest* send(const std::string& target, Answer& answer, HttpRequest::Type type = HttpRequest::Type::POST,
                      const std::string& body = "") {
        auto* request = new HttpRequest();
        request->setUrl(target);
        request->setRequestType(type);
        request->setRequestData(body.data(), body.size());
        request->setResponseCallback([&answer](HttpClient*, HttpResponse* response) {
            answer.delivered = true;
            answer.thread = std::this_thread::get_id();
            answer.code = response->getResponseCode();
            answer.succeed = response->isSucceed();
            answer.body = response->getResponseDataString();
            answer.error = response->getErrorBuffer();
            answer.tag = response->getHttpRequest()->getTag();
            answer.userData = response->getHttpRequest()->getUserData();
            answer.headers = response->getResponseHeaders();
        });
        return request;
    }
    void sendAndRelease(HttpRequest* request) {
        client->send(request);
        request->release();
    }

    FrameQueue frame;
    HttpClient* client = nullptr;
    platform_test::LoopbackHttpServer server;
    int port = 0;

    // Handlers are registered first, then the server starts.
    void startServer() {
        port = server.start();
        ASSERT_GT(port, 0);
    }
};

}  // namespace

TEST_F(PlatformHttpClient, PostSendsBodyAndHeadersAndDeliversOnTheFrameThread) {
    std::string gotBody, gotHeader, gotMethod, gotType;
    server.on("POST", "/user/regist", [&](const Req& req, Res& res) {
        gotBody = req.body;
        gotHeader = req.header("x-extra");
        gotMethod = req.method;
        res.headers.push_back("X-Answer: yes");
        res.body = "{\"ret\":0}";
    });
    startServer();
    Answer answer;
    int marker = 0;
    auto* target = new Counted();
    HttpRequest* request =
        send(url("/user/regist"), answer, HttpRequest::Type::POST, std::string("appli_id=7&nick=a%20b\0z", 23));
    request->setHeaders({"X-Extra: 1"});
    request->setTag("regist");
    request->setUserData(&marker);
    request->setTarget(target);
    EXPECT_EQ(2u, target->getReferenceCount());
    sendAndRelease(request);

    ASSERT_TRUE(frame.pump([&] { return answer.delivered; }));
    EXPECT_EQ(std::this_thread::get_id(), answer.thread);
    EXPECT_EQ(200, answer.code);
    EXPECT_TRUE(answer.succeed);
    EXPECT_EQ("{\"ret\":0}", answer.body);
    EXPECT_EQ("", answer.error);
    EXPECT_EQ("regist", answer.tag);
    EXPECT_EQ(&marker, answer.userData);
    EXPECT_EQ("POST", gotMethod);
    EXPECT_EQ(std::string("appli_id=7&nick=a%20b\0z", 23), gotBody);  // every byte, NULs included
    EXPECT_EQ("1", gotHeader);
    bool sawHeader = false;
    for (const auto& h : answer.headers) sawHeader |= h == "X-Answer: yes";
    EXPECT_TRUE(sawHeader);
    // The request, and with it the target, has been released after delivery.
    EXPECT_EQ(1u, target->getReferenceCount());
    target->release();
}

TEST_F(PlatformHttpClient, StatusOtherThan2xxIsDeliveredWithItsBody) {
    server.on("POST", "/missing", [](const Req&, Res& res) {
        res.status = 404;
        res.body = "not here";
    });
    server.on("GET", "/plain", [](const Req&, Res& res) { res.body = "got"; });
    startServer();
    Answer notFound, plain;
    sendAndRelease(send(url("/missing"), notFound));
    sendAndRelease(send(url("/plain"), plain, HttpRequest::Type::GET));
    ASSERT_TRUE(frame.pump([&] { return notFound.delivered && plain.delivered; }));
    EXPECT_EQ(404, notFound.code);
    EXPECT_FALSE(notFound.succeed);
    EXPECT_EQ("not here", notFound.body);
    EXPECT_NE("", notFound.error);
    EXPECT_EQ(200, plain.code);
    EXPECT_EQ("got", plain.body);
}

TEST_F(PlatformHttpClient, FailedExchangesAreNeverReportedAsAnswers) {
    // A port nobody listens on: bind one, note it, close it.
    int closedPort;
    {
        RawServer probe(nullptr);
        closedPort = probe.port();
    }
    startServer();
    RawServer cutOff("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nonly part of it");
    RawServer garbage("this is not HTTP\r\n\r\n");
    struct Case {
        std::string what;
        std::string target;
        std::vector<std::string> headers;
    };
    const Case cases[] = {
        {"refused", "http://127.0.0.1:" + std::to_string(closedPort) + "/", {}},
        {"cut off", "http://127.0.0.1:" + std::to_string(cutOff.port()) + "/", {}},
        {"not http", "http://127.0.0.1:" + std::to_string(garbage.port()) + "/", {}},
        {"local file", "file:///etc/hostname", {}},
        {"bad url", "http://", {}},
        {"header injection", url("/plain"), {"X-A: 1\r\nX-Injected: 2"}},
    };
    std::vector<Answer> answers(std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        HttpRequest* r = send(cases[i].target, answers[i]);
        r->setHeaders(cases[i].headers);
        sendAndRelease(r);
    }
    ASSERT_TRUE(frame.pump([&] {
        for (const auto& a : answers) {
            if (!a.delivered) return false;
        }
        return true;
    }));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_EQ(-1, answers[i].code);
        EXPECT_FALSE(answers[i].succeed);
        EXPECT_NE("", answers[i].error);
        EXPECT_EQ("", answers[i].body);
    }
}

// The deadlines are the engine clock's: nothing happens before them however long the test takes,
// and one frame past them the request is answered as a failure, once, and released. The connect
// deadline no longer applies once the connection is up, and a connection past its deadline is
// closed at once (curl's own limit, a safety net, is twice the engine's).
TEST_F(PlatformHttpClient, SilentPeerTimesOutOnTheEngineClock) {
    struct Case {
        const char* what;
        SilentPeer::Kind peer;
        int connect, read;
        double quietUntil;  // engine seconds after send with no answer yet
        const char* says;
    };
    const Case cases[] = {
        {"never connects", SilentPeer::Kind::STUCK, 5, 100, 4.9, "Connection timed out"},
        {"connected, never answers", SilentPeer::Kind::CONNECTED, 5, 10, 14.9, "Operation timed out"},
    };
    engine::Director* director = engine::Director::getInstance();
    engine::Clock::setManual();
    HttpClient::destroyInstance();
    client = HttpClient::getInstance();  // the director's frames deliver, and check the deadlines
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SilentPeer peer(c.peer);
        client->setTimeoutForConnect(c.connect);
        client->setTimeoutForRead(c.read);
        Answer answer;
        int calls = 0;
        auto* target = new Counted();
        HttpRequest* request = send(peer.url(), answer);
        request->setResponseCallback([&, inner = request->getResponseCallback()](HttpClient* cl, HttpResponse* r) {
            ++calls;
            inner(cl, r);
        });
        request->setTarget(target);
        sendAndRelease(request);
        if (c.peer == SilentPeer::Kind::CONNECTED) {
            ASSERT_TRUE(peer.requested());
        }

        director->stepFrames(static_cast<int>(c.quietUntil * 10), 0.1);
        EXPECT_EQ(0, calls);
        director->stepFrames(4, 0.1);  // past the deadline, and the frame that delivers
        EXPECT_EQ(1, calls);
        EXPECT_EQ(-1, answer.code);
        EXPECT_FALSE(answer.succeed);
        EXPECT_EQ("", answer.body);
        EXPECT_NE(std::string::npos, answer.error.find(c.says)) << answer.error;
        if (c.peer == SilentPeer::Kind::CONNECTED) {
            EXPECT_TRUE(peer.closed()) << "the connection stays open";
        }
        director->stepFrames(600, 0.1);
        EXPECT_EQ(1, calls);
        EXPECT_EQ(1u, target->getReferenceCount());
        target->release();
    }
    director->reset();
    engine::Clock::setSystem();
}

// An answer and a timeout both on their way to the frame thread (the answer came back just as the
// deadline passed): whichever runs first is the one delivered; the other is dropped.
TEST_F(PlatformHttpClient, AnAnswerAndATimeoutQueuedTogetherDeliverOnlyTheFirst) {
    server.on("POST", "/quick", [](const Req&, Res& res) { res.body = "quick"; });
    startServer();
    engine::Clock::setManual();
    std::mutex mutex;
    std::vector<std::function<void()>> held;
    client->setDispatcher([&](std::function<void()> fn) {
        std::lock_guard<std::mutex> lock(mutex);
        held.push_back(std::move(fn));
    });
    client->setTimeoutForConnect(1);
    client->setTimeoutForRead(1);
    for (const bool timeoutFirst : {false, true}) {
        SCOPED_TRACE(timeoutFirst ? "the timeout runs first" : "the answer runs first");
        Answer answer;
        int calls = 0;
        auto* target = new Counted();
        HttpRequest* request = send(url("/quick"), answer);
        request->setResponseCallback([&, inner = request->getResponseCallback()](HttpClient* cl, HttpResponse* r) {
            ++calls;
            inner(cl, r);
        });
        request->setTarget(target);
        sendAndRelease(request);
        ASSERT_TRUE(frame.pump([&] {
            std::lock_guard<std::mutex> lock(mutex);
            return !held.empty();
        }));
        engine::Director::getInstance()->stepFrames(1, 2.5);  // the deadline check queues the timeout
        std::vector<std::function<void()>> queued;
        {
            std::lock_guard<std::mutex> lock(mutex);
            queued.swap(held);
        }
        ASSERT_EQ(2u, queued.size());
        if (timeoutFirst) std::swap(queued[0], queued[1]);
        for (auto& fn : queued) fn();
        queued.clear();
        EXPECT_EQ(1, calls);
        EXPECT_EQ(timeoutFirst ? -1 : 200, answer.code);
        EXPECT_EQ(1u, target->getReferenceCount());
        target->release();
    }
    engine::Director::getInstance()->reset();
    engine::Clock::setSystem();
}

TEST_F(PlatformHttpClient, RequestsRunConcurrentlyAndAnswerInCompletionOrder) {
    std::promise<void> releaseSlow;
    std::shared_future<void> slowMayAnswer = releaseSlow.get_future().share();
    server.on("POST", "/slow", [slowMayAnswer](const Req&, Res& res) {
        slowMayAnswer.wait_for(std::chrono::seconds(10));
        res.body = "slow";
    });
    server.on("POST", "/fast", [](const Req&, Res& res) { res.body = "fast"; });

    startServer();
    std::vector<std::string> order;
    Answer slow, fast;
    HttpRequest* first = send(url("/slow"), slow);
    first->setResponseCallback([&](HttpClient*, HttpResponse* r) {
        slow.delivered = true;
        order.push_back(r->getResponseDataString());
    });
    HttpRequest* second = send(url("/fast"), fast);
    second->setResponseCallback([&](HttpClient*, HttpResponse* r) {
        fast.delivered = true;
        order.push_back(r->getResponseDataString());
    });
    sendAndRelease(first);
    sendAndRelease(second);

    // The fast answer arrives while the slow request is still held by the server.
    ASSERT_TRUE(frame.pump([&] { return fast.delivered; }));
    EXPECT_FALSE(slow.delivered);
    releaseSlow.set_value();
    ASSERT_TRUE(frame.pump([&] { return slow.delivered; }));
    EXPECT_EQ((std::vector<std::string>{"fast", "slow"}), order);
}

// Lockstep: nothing reaches the frame thread until deliverAnswers(), which hands the answers over
// in the order the requests were sent, an early answer waiting behind a slow request.
TEST_F(PlatformHttpClient, InLockstepAnswersAreHandedOverBetweenFramesInSendOrder) {
    std::promise<void> releaseSlow;
    std::shared_future<void> slowMayAnswer = releaseSlow.get_future().share();
    std::promise<void> fastServed;
    server.on("POST", "/slow", [slowMayAnswer](const Req&, Res& res) {
        slowMayAnswer.wait_for(std::chrono::seconds(10));
        res.body = "slow";
    });
    server.on("POST", "/fast", [&fastServed](const Req&, Res& res) {
        res.body = "fast";
        fastServed.set_value();
    });
    startServer();
    client->setLockstep(true);
    std::vector<std::string> order;
    Answer slow, fast;
    using Target = std::pair<const char*, Answer*>;
    for (const Target& target : {Target{"/slow", &slow}, Target{"/fast", &fast}}) {
        Answer* answer = target.second;
        HttpRequest* request = send(url(target.first), *answer);
        request->setResponseCallback([&order, answer](HttpClient*, HttpResponse* r) {
            answer->delivered = true;
            order.push_back(r->getResponseDataString());
        });
        sendAndRelease(request);
    }
    ASSERT_EQ(std::future_status::ready, fastServed.get_future().wait_for(std::chrono::seconds(10)));
    // The fast answer is in (or about to be); it waits behind the slow one, still out.
    EXPECT_EQ(2u, client->deliverAnswers(0.3));
    frame.pump([] { return false; }, 2);
    EXPECT_FALSE(fast.delivered);
    releaseSlow.set_value();
    EXPECT_EQ(0u, client->deliverAnswers(10));
    ASSERT_TRUE(frame.pump([&] { return slow.delivered && fast.delivered; }));
    EXPECT_EQ((std::vector<std::string>{"slow", "fast"}), order);
    EXPECT_EQ(0u, client->deliverAnswers(0)) << "nothing left to wait for";
}

TEST_F(PlatformHttpClient, ShutdownWithARequestInFlightJoinsAndReleasesIt) {
    std::promise<void> arrived;
    std::promise<void> releaseHandler;
    std::shared_future<void> mayAnswer = releaseHandler.get_future().share();
    server.on("POST", "/hang", [&arrived, mayAnswer](const Req&, Res& res) {
        arrived.set_value();
        mayAnswer.wait_for(std::chrono::seconds(10));
        res.body = "late";
    });
    server.on("POST", "/quick", [](const Req&, Res& res) { res.body = "quick"; });
    startServer();
    Answer answer, quick;
    auto* target = new Counted();
    HttpRequest* request = send(url("/hang"), answer);
    request->setTarget(target);
    sendAndRelease(request);
    HttpRequest* answered = send(url("/quick"), quick);
    answered->setTarget(target);
    sendAndRelease(answered);
    ASSERT_EQ(std::future_status::ready, arrived.get_future().wait_for(std::chrono::seconds(10)));
    ASSERT_TRUE(frame.waitUntilQueued(1));  // the quick answer, not yet run

    HttpClient::destroyInstance();  // must not wait for the server's answer
    releaseHandler.set_value();
    // Nothing is delivered after the client is gone, not even an answer that was already queued.
    frame.pump([] { return false; }, 2);
    EXPECT_FALSE(answer.delivered);
    EXPECT_FALSE(quick.delivered);
    EXPECT_EQ(1u, target->getReferenceCount());
    target->release();
}

TEST_F(PlatformHttpClient, AnAnswerDroppedByTheFrameThreadStillReleasesItsRequest) {
    server.on("POST", "/drop", [](const Req&, Res& res) { res.body = "x"; });
    startServer();
    std::mutex mutex;
    std::vector<std::function<void()>> held;
    client->setDispatcher([&](std::function<void()> fn) {
        std::lock_guard<std::mutex> lock(mutex);
        held.push_back(std::move(fn));
    });
    Answer answer;
    auto* target = new Counted();
    HttpRequest* request = send(url("/drop"), answer);
    request->setTarget(target);
    sendAndRelease(request);
    ASSERT_TRUE(frame.pump([&] {
        std::lock_guard<std::mutex> lock(mutex);
        return !held.empty();
    }));
    {
        std::lock_guard<std::mutex> lock(mutex);
        held.clear();  // as a director reset does with its queue
    }
    EXPECT_FALSE(answer.delivered);
    EXPECT_EQ(1u, target->getReferenceCount());

    // With no dispatcher at all, the answer has nowhere to go: the request is released at the
    // director's next frame.
    engine::Clock::setManual();
    client->setDispatcher(nullptr);
    request = send(url("/drop"), answer);
    request->setTarget(target);
    sendAndRelease(request);
    EXPECT_EQ(2u, target->getReferenceCount());
    for (int i = 0; i < 200 && target->getReferenceCount() > 1; ++i) {
        engine::Director::getInstance()->stepFrames(1);
        if (target->getReferenceCount() > 1) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_FALSE(answer.delivered);
    EXPECT_EQ(1u, target->getReferenceCount());
    target->release();
    engine::Director::getInstance()->reset();
    engine::Clock::setSystem();
}

TEST_F(PlatformHttpClient, AnswersReachTheDirectorsFrameLoopByDefault) {
    server.on("POST", "/time", [](const Req&, Res& res) { res.body = "t"; });
    startServer();
    HttpClient::destroyInstance();
    client = HttpClient::getInstance();  // no dispatcher set: the director's scheduler
    engine::Clock::setManual();
    Answer answer;
    sendAndRelease(send(url("/time"), answer));
    // Frames run on this thread; between frames, a short real wait for the network.
    for (int i = 0; i < 200 && !answer.delivered; ++i) {
        engine::Director::getInstance()->mainLoop();
        if (!answer.delivered) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_TRUE(answer.delivered);
    EXPECT_EQ(std::this_thread::get_id(), answer.thread);
    EXPECT_EQ("t", answer.body);
    engine::Director::getInstance()->reset();
    engine::Clock::setSystem();
}
