// The design contents' remaining rules: the file number of every kind and design, lists rebuilt
// from the store for every kind (a missing file skips its position, a negative record ends the
// kind), every way a download can fail leaving no record behind, and the authorization header
// spent by the next download whatever becomes of it.
#include "FrameTestSupport.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "engine/HttpClient.h"
#include "engine/LoopbackHttpServer.h"
#include "frame/MyHelpers.h"
#include "platform/ContentsManager.h"
#include "platform/MyOSService.h"

using Req = platform_test::LoopbackHttpServer::Request;
using Res = platform_test::LoopbackHttpServer::Response;

namespace {

// Finds a port that refuses connections. The address is zero-initialised, so bind gets port 0 and
// the system picks a free one; getsockname then reads which. The socket never listens and is
// closed before the number is returned.
int closedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    // getsockname reads this as the size of the buffer and writes the actual size back, so it
    // needs a variable.
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

// Downloads run against a local server, and their answers reach the main thread only when the test
// pumps the director. The server's handlers and the HTTP client's dispatcher both touch the
// fixture's members, so these are guarded by a mutex and both parties are shut down in TearDown.
class ContentsAuditTest : public frame_test::FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        MyOSService::resetState();
        // The old client goes first, so that the one created next starts with the dispatcher of
        // this fixture.
        engine::HttpClient::destroyInstance();
        engine::HttpClient::getInstance()->setDispatcher([this](std::function<void()> fn) {
            // The function is handed to the scheduler before the count goes up. A waiter woken by
            // the new count therefore finds the function already waiting for its next main loop.
            director()->getScheduler()->performFunctionInMainThread(std::move(fn));
            std::lock_guard<std::mutex> lock(mutex);
            ++queued;
            arrived.notify_all();
        });
        // A real picture, for the downloads that must succeed.
        picture = files->getStringFromFile(std::string(VP_PUBLISHED_DIR) + "/resources/p02_Frame.png");
        ASSERT_FALSE(picture.empty());
        contents = ContentsManager::getInstance();
        contents->checkFileContents();
    }
    void TearDown() override {
        // The dispatcher and the server's handlers hold a pointer to this fixture. The client is
        // destroyed and the server stopped here, while the mutex and the request list still exist.
        engine::HttpClient::destroyInstance();
        server.stop();
        MyOSService::resetState();
        FrameFixture::TearDown();
    }

    // Registers a fixed answer for one POST path and notes each request that reaches it. The path
    // must include the query string when the download adds one.
    void serve(const std::string& path, const std::string& body, int status = 200) {
        server.on("POST", path, [this, body, status](const Req& req, Res& res) {
            {
                // The handler runs while the test is waiting on its own thread, so the list is
                // filled under the lock.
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
    // In these tests the query goes on a sheet's .plist and on a picture addressed directly, while
    // the picture that belongs to a sheet is asked for without it.
    static std::string query() { return ContentsManager::cacheBustingQuery(); }

    // Runs one download to its answer: 1 or 0, -1 when it never answered.
    int sheet(const std::string& kind, int fileNo, const std::string& address) {
        int result = -1;
        // The bool turns into 1 or 0, so -1 is left to mean that no answer came before the
        // deadline.
        contents->downloadSpriteFrame(kind, fileNo, address, [&](bool ok) { result = ok; });
        deliverUntil([&] { return result >= 0; });
        return result;
    }
    int file(const std::string& address, const std::string& name) {
        int result = -1;
        contents->downloadFile(address, name, [&](bool ok) { result = ok; });
        deliverUntil([&] { return result >= 0; });
        return result;
    }
    // Runs main loops until the condition holds, sleeping between them until the dispatcher has
    // queued something new. If the deadline passes it simply returns, and the caller's result
    // stays at -1, which fails the check in the test.
    void deliverUntil(const std::function<bool()>& done) {
        // The 15 seconds cover the whole call, not each wait.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        // Starting at 0 costs at most one extra pass: with 3 functions counted by earlier
        // downloads, the first wait returns at once and sets this to 3, and the next one really
        // waits.
        int seen = 0;
        while (true) {
            director()->mainLoop();
            if (done()) return;
            // The lock lasts only to the end of this pass. The main loop must run without it,
            // because the dispatcher takes the same mutex, which is not recursive.
            std::unique_lock<std::mutex> lock(mutex);
            // Comparing counts under the lock means a function queued between the main loop and
            // this wait is noticed and not slept through.
            if (!arrived.wait_until(lock, deadline, [&] { return queued != seen; })) return;
            seen = queued;
        }
    }

    static engine::Director* director() { return engine::Director::getInstance(); }
    static void record(const std::string& kind, int position, int fileNo) {
        engine::UserDefault::getInstance()->setIntegerForKey(StoreKeys::DOWNLOADED(kind, position), fileNo);
    }
    // Answers -1 when the position has no record, which the tests use to show that nothing was
    // stored.
    static int stored(const std::string& kind, int position) {
        return engine::UserDefault::getInstance()->getIntegerForKey(StoreKeys::DOWNLOADED(kind, position), -1);
    }
    void put(const std::string& name, const std::string& text) { files->writeStringToFile(text, workDir + name); }
    std::vector<int> list(const std::string& kind) const { return contents->getDownloadedList(kind); }

    ContentsManager* contents = nullptr;
    platform_test::LoopbackHttpServer server;
    int port = 0;
    // Guards the queued count and the request list.
    std::mutex mutex;
    std::condition_variable arrived;
    int queued = 0;
    std::vector<Req> requests;
    std::string picture;
};

TEST_F(ContentsAuditTest, FileNumbersOfEveryKindAndTheCampaignDesign) {
    struct Case {
        const char* kind;
        int design;
        std::string name;
        // True when the name must carry the writable folder's path, false when the bare name of a
        // bundled file is expected.
        bool writable;
    } cases[] = {
        {"card", 0, "card1.plist", false},
        {"card_back_", 2, "card_back_3.plist", false},
        {"card_back_", 3, "card_back_4.plist", true},
        {"card", 98, "card99.plist", true},  // the campaign design
        {"background", 98, "background99.plist", true},
        {"background", 2, "background3.plist", true},
    };
    // The file number is the design plus one. Numbers up to the kind's internal count are bundled:
    // with a count of 3, card back design 2 is file 3 and bundled, while design 3 is file 4 and
    // writable. Backgrounds have a count of 0, so even design 2 lies in the writable folder.
    for (const Case& c : cases) {
        EXPECT_EQ((c.writable ? workDir : "") + c.name, contents->getSpriteFrameName(c.kind, c.design)) << c.kind << c.design;
    }
    EXPECT_EQ(3, contents->getInternalContentsCount("card"));
    EXPECT_EQ(3, contents->getInternalContentsCount("card_back_"));
    EXPECT_EQ(0, contents->getInternalContentsCount("background"));
    EXPECT_EQ(0, contents->getInternalContentsCount("thumbnail"));
    EXPECT_TRUE(list("no such kind").empty());
}

TEST_F(ContentsAuditTest, EveryKindIsRebuiltFromItsRecordsSkippingMissingFilesUntilANegativeRecord) {
    record("background", 0, 2);  // background2.plist is missing: skipped, not the end
    record("background", 1, 5);
    put("background5.plist", "<plist/>");
    record("background", 2, 7);
    put("background7.plist", "<plist/>");
    record("background", 3, -5);  // ends the kind
    record("card", 0, 99);  // a recorded campaign card: its sheet counts like any other
    put("card99.plist", "<plist/>");
    record("card_back_", 0, 4);
    put("card4.plist", "<plist/>");  // a card front's file does not make a card back
    record("thumbnail", 0, 0);       // the thumbnail needs no file to be listed
    // The records and files above were written behind the manager's back, so the lists change only
    // with this call. For the backgrounds it walks 2 (no file), 5, 7 and stops at -5, leaving 5
    // and 7.
    contents->checkFileContents();
    EXPECT_EQ((std::vector<int>{5, 7}), list("background"));
    EXPECT_EQ(std::vector<int>{99}, list("card"));
    EXPECT_TRUE(list("card_back_").empty());
    EXPECT_EQ(std::vector<int>{0}, list("thumbnail"));
    EXPECT_EQ(2, stored("background", 0));  // the store keeps the vanished design's record

    // A background downloaded later is recorded at the first free position.
    serve("/g/bg.plist" + query(), "<plist/>");
    serve("/g/bg.png", picture);
    startServer();
    // The address has no extension: the manager asks for the .plist and the .png under it.
    EXPECT_EQ(1, sheet("background", 3, url("/g/bg")));
    // Position 3 held -5, and a negative record counts as free, so it is overwritten. Position 0
    // is not reused although its file is missing, because its record is still 2.
    EXPECT_EQ(3, stored("background", 3));
    EXPECT_EQ((std::vector<int>{5, 7, 3}), list("background"));
}

TEST_F(ContentsAuditTest, AFailedOrBrokenDownloadRecordsNothing) {
    serve("/f/sheet.plist" + query(), "<plist/>");
    serve("/f/sheet.png", "missing", 404);
    serve("/f/empty.png" + query(), "");
    serve("/f/thumb.plist" + query(), "<plist>new</plist>");
    // This answer comes with status 200, so the failure can only be found by looking at the bytes.
    serve("/f/thumb.png", "not a picture");
    startServer();
    put("thumbnail.plist", "<plist>old</plist>");
    const std::string refused = "http://127.0.0.1:" + std::to_string(closedPort());
    struct Case {
        const char* name;
        const char* kind;
        int fileNo;
        std::string address;
    } cases[] = {
        {"the sheet's picture is missing", "card", 4, url("/f/sheet")},
        {"an empty picture", "card_back_", 5, url("/f/empty.png")},
        {"a refused sheet", "background", 1, refused + "/g/bg"},
        {"a refused picture", "card_back_", 6, refused + "/b.png"},
        {"a broken thumbnail", "thumbnail", 0, url("/f/thumb")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The answer must be 0, meaning the callback ran and reported failure; a download that
        // never answered would give -1.
        EXPECT_EQ(0, sheet(c.kind, c.fileNo, c.address));
        EXPECT_TRUE(list(c.kind).empty());
        // Two of the cases are card backs, so this also shows that the first failure left no
        // record for the second to find.
        EXPECT_EQ(-1, stored(c.kind, 0));
    }
    // The sheet on the device is not replaced by a broken one.
    EXPECT_EQ("<plist>old</plist>", files->getStringFromFile(workDir + "thumbnail.plist"));
    // A complete new sheet had arrived for the thumbnail and only its picture was bad. The two
    // count as one download, so neither the file nor the downloaded state may change.
    EXPECT_FALSE(contents->isDownloadedThumbnail());
    EXPECT_FALSE(contents->isDownloadedCard(4));

    // A picture file that failed leaves nothing in its place: not the error page, not an empty file.
    EXPECT_EQ(0, file(refused + "/top_logo.png", "top_logo.png"));
    EXPECT_FALSE(files->isFileExist(workDir + "top_logo.png"));
    EXPECT_EQ(0, file(url("/f/sheet.png"), "top_bg.png"));
    EXPECT_FALSE(files->isFileExist(workDir + "top_bg.png"));
}

TEST_F(ContentsAuditTest, TheHeaderIsSpentByTheNextDownloadEvenWhenItFailsOrIsRefused) {
    serve("/h/gone.png" + query(), "gone", 404);
    serve("/h/a.png" + query(), picture);
    startServer();
    const std::string expected = "Basic " + MyHelpers::base64Encode("cpUser:cpPass9");

    contents->setNextAuthorizationBasic("cpUser", "cpPass9");
    EXPECT_TRUE(contents->hasPendingAuthorization());
    // The header goes out with this request, which ends in a 404. The picture fetched next must
    // travel without it.
    EXPECT_EQ(0, sheet("card_back_", 5, url("/h/gone.png")));
    EXPECT_EQ(1, file(url("/h/a.png"), "a.png"));

    contents->setNextAuthorizationBasic("cpUser", "cpPass9");
    // The kind contains a path step, so it is turned down before anything is sent, yet the
    // callback still runs with false.
    EXPECT_EQ(0, sheet("../card", 4, url("/h/a.png")));  // refused at once, header spent
    EXPECT_FALSE(contents->hasPendingAuthorization());
    EXPECT_EQ(1, file(url("/h/a.png"), "b.png"));

    // Four downloads were started but three requests arrived: the missing picture and the good one
    // twice. The refused kind never reached the server.
    ASSERT_EQ(3u, requests.size());
    EXPECT_EQ(expected, requests[0].header("authorization"));
    // An empty text means that the request carried no such header.
    EXPECT_EQ("", requests[1].header("authorization"));
    EXPECT_EQ("", requests[2].header("authorization"));
}

}  // namespace
