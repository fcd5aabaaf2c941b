// A fixture for the design contents against a loopback contents server: answers travel the
// real path (network thread -> scheduler -> frame); every request is logged; downloads run to
// their answer; the store's download records and the download folder are at hand.
#pragma once

#include "support/FrameTestSupport.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "engine/HttpClient.h"
#include "engine/LoopbackHttpServer.h"
#include "platform/ContentsManager.h"
#include "platform/MyOSService.h"
#include "util/MyHelpers.h"

namespace contents_test {

using Req = platform_test::LoopbackHttpServer::Request;
using Res = platform_test::LoopbackHttpServer::Response;

// Runs ContentsManager downloads against a local server and waits for their answers in real
// frames. SetUp gives the HTTP client a dispatcher that queues a callback on the scheduler and
// then counts it; deliverUntil runs frames and sleeps on that count until the awaited answer has
// come. A test registers its paths with serve, calls startServer, and only then builds addresses
// with url, since the port is 0 before that. The mutex guards the callback count and the request
// log, which are written by the client's and the server's callbacks.
class ContentsFixture : public frame_test::FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        MyOSService::resetState();
        engine::HttpClient::destroyInstance();
        http = engine::HttpClient::getInstance();
        // The function is queued before the count goes up. The other way round, deliverUntil could
        // wake, run a frame without the function, mark the count as seen and then sleep until its
        // deadline.
        http->setDispatcher([this](std::function<void()> fn) {
            director()->getScheduler()->performFunctionInMainThread(std::move(fn));
            std::lock_guard<std::mutex> lock(mutex);
            ++queued;
            arrived.notify_all();
        });
        picture = files->getStringFromFile(std::string(VP_PUBLISHED_DIR) + "/resources/p02_Frame.png");
        ASSERT_FALSE(picture.empty());
        contents = ContentsManager::getInstance();
        contents->checkFileContents();  // this test's empty store
    }
    void TearDown() override {
        // The dispatcher captures this fixture, so the client that holds it is destroyed while the
        // fixture is still whole.
        engine::HttpClient::destroyInstance();
        server.stop();
        MyOSService::resetState();
        FrameFixture::TearDown();
    }

    // Every request is logged; a path with a handler answers it.
    void serve(const std::string& path, const std::string& body, int status = 200) {
        // Body and status are captured by value because the handler runs long after serve has
        // returned.
        server.on("POST", path, [this, body, status](const Req& req, Res& res) {
            {
                std::lock_guard<std::mutex> lock(mutex);
                requests.push_back(req);
            }
            res.status = status;
            res.body = body;
        });
    }
    void startServer() {
        port = server.start();
        ASSERT_GT(port, 0);
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }
    static std::string query() { return ContentsManager::cacheBustingQuery(); }

    // Answers whether done came true, testing it after a frame, so at least one frame runs. The 15
    // seconds cover the whole call, not each wait. The lock ends with the loop body, leaving the
    // dispatcher free to count while a frame runs.
    bool deliverUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        int seen = 0;
        for (;;) {
            director()->mainLoop();
            if (done()) break;
            std::unique_lock<std::mutex> lock(mutex);
            if (!arrived.wait_until(lock, deadline, [&] { return queued != seen; })) return false;
            seen = queued;
        }
        return true;
    }
    // Runs one download to its answer; -1 when it never answered.
    int sheet(const std::string& kind, int fileNo, const std::string& address) {
        // The bool answer lands in an int: 0 for failure, 1 for success, so any value from 0 up
        // means the callback has run.
        int result = -1;
        contents->downloadSpriteFrame(kind, fileNo, address, [&](bool ok) { result = ok; });
        if (!deliverUntil([&] { return result >= 0; })) return -1;
        return result;
    }
    int file(const std::string& address, const std::string& localPath) {
        int result = -1;
        contents->downloadFile(address, localPath, [&](bool ok) { result = ok; });
        if (!deliverUntil([&] { return result >= 0; })) return -1;
        return result;
    }

    void store(const std::string& kind, int position, int fileNo) {
        engine::UserDefault::getInstance()->setIntegerForKey(StoreKeys::DOWNLOADED(kind, position), fileNo);
    }
    // Gives -1 where no record exists, which keeps a missing record apart from file number 0.
    int stored(const std::string& kind, int position) {
        return engine::UserDefault::getInstance()->getIntegerForKey(StoreKeys::DOWNLOADED(kind, position), -1);
    }
    // A file in the download folder: a real picture, or the given text.
    void put(const std::string& name) { files->writeStringToFile(picture, workDir + name); }
    void put(const std::string& name, const std::string& text) { files->writeStringToFile(text, workDir + name); }
    bool exists(const std::string& name) const { return files->isFileExist(workDir + name); }
    std::vector<int> list(const std::string& kind) const { return contents->getDownloadedList(kind); }

    ContentsManager* contents = nullptr;
    engine::HttpClient* http = nullptr;
    platform_test::LoopbackHttpServer server;
    int port = 0;
    std::mutex mutex;
    std::condition_variable arrived;
    int queued = 0;
    std::vector<Req> requests;
    std::string picture;
};

}  // namespace contents_test
