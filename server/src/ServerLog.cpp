/*
 * Collects log lines in one string under a mutex and lets a background thread write them to
 * standard error in batches. The thread starts with the first line that needs it. With a sink
 * installed, lines go straight to the sink on the caller's thread instead.
 */
#include "ServerLog.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace vpserver {
namespace ServerLog {
namespace {

// write() may accept only part of the text or be interrupted by a signal, so it loops until
// everything is out.
void writeAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;  // standard error is gone: nothing better to do with the lines
        done += static_cast<size_t>(n);
    }
}

class Destination {
public:
    ~Destination() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        // run() leaves its loop only once pending_ is empty, so joining here gets the remaining
        // lines written.
        if (writer_.joinable()) writer_.join();
    }

    void write(const std::string& line) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (sink_) {
            // Called with mutex_ held, which keeps lines in order but means a sink must not log
            // itself: it would deadlock.
            sink_(line);
            return;
        }
        if (!writer_.joinable()) start();
        pending_ += line;
        pending_ += '\n';
        wake_.notify_one();
    }

    void flush() {
        std::unique_lock<std::mutex> lock(mutex_);
        // An empty pending_ is not enough, since the writer may have taken the batch and still be
        // writing it.
        drained_.wait(lock, [this] { return pending_.empty() && !writing_; });
    }

    void setSink(Sink sink) {
        // Lines logged before the switch go to standard error first.
        flush();
        std::lock_guard<std::mutex> lock(mutex_);
        sink_ = std::move(sink);
    }

private:
    // The writer takes no signal: the server waits for SIGTERM in a thread of its own, and a
    // signal delivered here would end the process on its default action.
    void start() {
        sigset_t all, previous;
        sigfillset(&all);
        // A new thread inherits its creator's mask, so signals are blocked before it exists,
        // leaving no moment in which it could receive one. The caller's mask is restored
        // afterwards.
        pthread_sigmask(SIG_BLOCK, &all, &previous);
        writer_ = std::thread([this] { run(); });
        pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    }

    void run() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return !pending_.empty() || stopping_; });
            if (pending_.empty()) break;
            std::string batch;
            // Takes all waiting lines at once, so the lock is free during the slow write and
            // callers can keep adding.
            batch.swap(pending_);
            writing_ = true;
            lock.unlock();
            writeAll(STDERR_FILENO, batch);
            lock.lock();
            writing_ = false;
            drained_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable drained_;
    Sink sink_;
    std::string pending_;
    bool writing_ = false;
    bool stopping_ = false;
    std::thread writer_;
};

Destination& destination() {
    // Created on first use and destroyed at normal process exit, which triggers the final drain.
    static Destination d;
    return d;
}

}  // namespace

void write(const std::string& line) { destination().write(line); }
void flush() { destination().flush(); }
void setSink(Sink sink) { destination().setSink(std::move(sink)); }

}  // namespace ServerLog
}  // namespace vpserver
