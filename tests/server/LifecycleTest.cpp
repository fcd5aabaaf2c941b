// The program as an operator runs it: no arguments, SIGTERM, the gift command; and the
// in-process guarantees behind them: stop() lets in-flight requests finish, request log lines
// carry no secrets.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <regex>

#include "ServerHarness.h"
#include "ServerLog.h"

namespace vptest {
namespace {

// Runs the server binary as a child process in a scratch directory, then checks shutdown on a
// server inside the test process. ServerProcess forks the binary and learns its port, log and exit
// code through a pipe on standard error. GatedDatabase wraps a real database and parks a request
// in storage, so that a stop can be placed exactly in the middle of it. The gate has a fixed
// order: arm, send the request, wait until it is held, stop, release.
std::string tempDir() {
    std::string pattern = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/vp-life.XXXXXX";
    // mkdtemp replaces the X characters in place, so it needs a writable buffer with its own
    // terminator.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    return mkdtemp(buf.data()) ? std::string(buf.data()) : std::string();
}

// vp-server started in its own working directory, its standard error read line by line.
class ServerProcess {
public:
    ServerProcess(const std::string& dir, std::vector<std::string> args, std::vector<std::string> env) {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            // The server's log goes into the pipe. The child then closes both original
            // descriptors, leaving descriptor 2 as its single hold on the write end.
            dup2(fds[1], 2);
            close(fds[0]);
            close(fds[1]);
            // _exit skips the exit handlers and the buffered output copied from the test process.
            // A 127 from wait() means that chdir or execv failed.
            if (chdir(dir.c_str()) != 0) _exit(127);
            // putenv keeps the pointer instead of copying the text. The loop takes references, so
            // the strings live in env until execv.
            for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
            std::vector<char*> argv;
            argv.push_back(const_cast<char*>(VP_SERVER_BINARY));
            for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            // The directory has already changed, so a relative VP_SERVER_BINARY would be looked up
            // under dir.
            execv(VP_SERVER_BINARY, argv.data());
            _exit(127);
        }
        // With this write end left open, reading would never reach the end of the output and
        // wait() would block forever.
        close(fds[1]);
        err_ = fdopen(fds[0], "r");
    }
    ~ServerProcess() {
        // Covers a test that leaves early on a failed ASSERT while the server still runs. After
        // wait() the pid is reaped and may belong to another process, so exited_ keeps it from
        // being killed.
        if (pid_ > 0 && !exited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (err_) fclose(err_);
    }
    // Reads lines until one matches; every line read is kept in output().
    bool readUntil(const std::regex& pattern, std::smatch* match) {
        char line[4096];
        while (err_ && std::fgets(line, sizeof line, err_)) {
            output_ += line;
            // The match holds iterators into the searched string, so the line is kept in a member.
            // The captures stay valid until the next readUntil call.
            lastLine_ = line;
            if (std::regex_search(lastLine_, *match, pattern)) return true;
        }
        return false;
    }
    // Reads to the end of the output and answers the exit code (-1: killed by a signal).
    int wait() {
        // Draining comes before waitpid: a child that filled the pipe with nobody reading would
        // block on its write and never exit.
        char line[4096];
        while (err_ && std::fgets(line, sizeof line, err_)) output_ += line;
        int status = 0;
        waitpid(pid_, &status, 0);
        exited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    void signal(int sig) { kill(pid_, sig); }
    const std::string& output() const { return output_; }

private:
    pid_t pid_ = -1;
    FILE* err_ = nullptr;
    std::string output_;
    std::string lastLine_;
    bool exited_ = false;
};

TEST(ServerLifecycle, RunsWithNoArgumentsAndExitsCleanlyOnSigterm) {
    std::string dir = tempDir();
    ASSERT_FALSE(dir.empty());
    // Declared outside the block because the gift command needs the id after the first server is
    // gone.
    std::string user;
    {
        // VP_SERVER_PORT only moves it off 8080, which another program may hold.
        ServerProcess p(dir, {}, {"VP_SERVER_PORT=0"});
        std::smatch m;
        // Port 0 lets the system choose, so the real number is taken from this line. Waiting for
        // it also keeps the client from connecting too early.
        ASSERT_TRUE(p.readUntil(std::regex(R"(listening on http://127\.0\.0\.1:(\d+) \(sqlite\))"), &m)) << p.output();
        int port = std::stoi(m[1]);
        httplib::Client client("127.0.0.1", port);
        auto health = client.Get("/health");
        ASSERT_TRUE(health);
        EXPECT_EQ(health->status, 200);
        auto reg =
            client.Post(Path::kRegister, formBody(Requests::registration("Op")), "application/x-www-form-urlencoded");
        ASSERT_TRUE(reg);
        user = nlohmann::json::parse(reg->body)["userId"].get<std::string>();
        auto time =
            client.Post(Path::kServerTime, formBody(Requests::serverTime(user)), "application/x-www-form-urlencoded");
        ASSERT_TRUE(time);
        EXPECT_NE(time->body.find("\"ret\":0"), std::string::npos);

        p.signal(SIGTERM);
        // A process killed by the signal would give -1, so 0 proves that SIGTERM was handled and
        // the program ended by itself.
        EXPECT_EQ(p.wait(), 0) << p.output();
        EXPECT_NE(p.output().find("vp-server: stopped"), std::string::npos);
        // Request lines name the path and the outcome, never a key.
        EXPECT_NE(p.output().find("\"path\":\"/wapi_gamedata/getServerTime/\""), std::string::npos);
        EXPECT_EQ(p.output().find(Keys().accessKey), std::string::npos);
    }
    {
        // The operator's gift lands in the gift slot of the same database.
        ServerProcess gift(dir, {"gift", user, "1500"}, {});
        EXPECT_EQ(gift.wait(), 0) << gift.output();
        ServerProcess bad(dir, {"gift", user, "lots"}, {});
        EXPECT_EQ(bad.wait(), 2);
        auto db = vpserver::Database::open("sqlite:" + dir + "/vp-server.db", 1);
        ASSERT_TRUE(db);
        vpserver::GameStore store(*db);
        // The value shows two things: the first command stored 1500, and the refused "lots" did
        // not overwrite it.
        EXPECT_EQ(store.loadSlot(std::stoll(user), 5).data, "1500");
    }
    // SQLite may leave its -wal and -shm companions beside the database, and rmdir removes only an
    // empty directory.
    for (const char* f : {"/vp-server.db", "/vp-server.db-wal", "/vp-server.db-shm"}) {
        std::remove((dir + f).c_str());
    }
    rmdir(dir.c_str());
}

TEST(ServerLifecycle, RefusesToStartWithoutKeysOrWithABadFlag) {
    std::string dir = tempDir();
    ServerProcess noKey(dir, {"--access-key", ""}, {});
    // Relies on the server quitting by itself. One that started anyway would keep the pipe open,
    // and the failure would show as a hang.
    EXPECT_EQ(noKey.wait(), 2);
    ServerProcess badFlag(dir, {"--port", "x"}, {});
    EXPECT_EQ(badFlag.wait(), 2);
    rmdir(dir.c_str());
}

// Lets the test hold a request inside the storage until it says so.
class GatedDatabase : public vpserver::Database {
public:
    explicit GatedDatabase(std::unique_ptr<vpserver::Database> inner) : inner_(std::move(inner)) {}
    // The lock ends with the inner block, so the real work runs without mutex_. While the gate is
    // not armed, calls pass straight through.
    bool withSession(const std::function<bool(vpserver::DbSession&)>& work) override {
        {
            std::unique_lock<std::mutex> lock(mutex_);
            if (armed_) {
                held_ = true;
                cv_.notify_all();
                // Waiting gives up the mutex, which lets release() take it. The condition is
                // tested again on each wakeup, so a spurious one does not open the gate.
                cv_.wait(lock, [this] { return !armed_; });
            }
        }
        return inner_->withSession(work);
    }
    std::string backend() const override { return inner_->backend(); }
    void arm() {
        std::lock_guard<std::mutex> lock(mutex_);
        armed_ = true;
    }
    void waitUntilHeld() {
        std::unique_lock<std::mutex> lock(mutex_);
        // held_ is never cleared, so a request that arrived before this call is still noticed, but
        // the gate serves for a single round.
        cv_.wait(lock, [this] { return held_; });
    }
    void release() {
        std::lock_guard<std::mutex> lock(mutex_);
        armed_ = false;
        cv_.notify_all();
    }

private:
    std::unique_ptr<vpserver::Database> inner_;
    std::mutex mutex_;
    std::condition_variable cv_;
    bool armed_ = false;
    bool held_ = false;
};

TEST(ServerLifecycle, StopFinishesTheRequestInFlight) {
    TestDatabase file("sqlite");
    GatedDatabase db(vpserver::Database::open(file.connection(), 1));
    vpserver::GameStore store(db);
    ASSERT_TRUE(store.prepare({1}));
    vpserver::AppParams params("");
    ASSERT_TRUE(params.load());
    vpserver::GameServer server(ServerHarness::testSettings(), store, params);
    ASSERT_TRUE(server.bind());
    // serve() occupies its thread until the server has stopped, so it cannot run on the test's
    // own.
    std::thread serving([&] { server.serve(); });

    // Armed only after prepare(), which uses the same database and would otherwise be held with
    // nobody to release it.
    db.arm();
    Answer answer;
    std::thread request([&] {
        httplib::Client client("127.0.0.1", server.port());
        auto res = client.Post(Path::kUpdateJackpot, formBody(Requests::contribute(1, "77")),
                               "application/x-www-form-urlencoded");
        if (res) {
            answer.status = res->status;
            // Parsing without exceptions matters here, since one escaping a thread would end the
            // whole test program. The answer needs no lock because it is read after the join.
            answer.json = nlohmann::json::parse(res->body, nullptr, false);
        }
    });
    // Without this wait, stop() could run before the request had reached the storage, and nothing
    // would be in flight.
    db.waitUntilHeld();
    server.stop();  // returns at once: the listener is closed, the held request still runs
    httplib::Client late("127.0.0.1", server.port());
    EXPECT_FALSE(late.Get("/health")) << "a stopped server accepted a new connection";
    // Must precede both joins: the request waits at the gate, and serve() waits for the request.
    db.release();
    request.join();
    serving.join();
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(jackpotValueOf(answer), 77);
    // The answer and the stored pot are checked separately, so the contribution of 77 was saved
    // and not merely reported.
    EXPECT_EQ(store.jackpot(1).value, 77);
}

TEST(ServerLifecycle, StopBeforeServeDoesNotHang) {
    TestDatabase file("sqlite");
    auto db = vpserver::Database::open(file.connection(), 1);
    vpserver::GameStore store(*db);
    ASSERT_TRUE(store.prepare({}));
    vpserver::AppParams params("");
    ASSERT_TRUE(params.load());
    vpserver::GameServer server(ServerHarness::testSettings(), store, params);
    ASSERT_TRUE(server.bind());
    // The stop has to be remembered: a serve() that ignored the earlier call would block the test
    // here.
    server.stop();
    EXPECT_TRUE(server.serve());
}

}  // namespace
}  // namespace vptest
