// HttpClient: the engine's asynchronous HTTP client. Requests are performed on one network
// thread (several at once); every answer is delivered on the frame thread in completion order,
// or, in lockstep, between frames in the order the requests were sent. Timeouts are kept on the
// engine clock, so a test with the manual clock moves them by hand.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/HttpRequest.h"
#include "engine/HttpResponse.h"

namespace engine {

class HttpClient {
public:
    // Hands a function to the frame thread. The default queues it on the director's scheduler
    // (Scheduler::performFunctionInMainThread). The function must be run or dropped on the frame
    // thread (dropping it releases its request there, without an answer).
    using Dispatcher = std::function<void(std::function<void()>)>;

    // Call from the frame thread (the first call starts the client, which checks its deadlines in
    // every frame of the director: an update of system priority on its scheduler).
    static HttpClient* getInstance();
    // Stops the network thread (joining it, without waiting for any peer); every request not yet
    // answered, in flight or with its answer still queued, is dropped without an answer and
    // released. The next getInstance() starts afresh.
    static void destroyInstance();

    // Queues the request (retained until its answer has been delivered). Call from the frame
    // thread. The timeouts in force at this moment apply to it, counted from now on the engine
    // clock. Only http and https URLs are fetched; anything else is answered as a failure.
    void send(HttpRequest* request);

    // Timeouts, in engine-clock seconds from send(); 0 (or less) sets no limit of that kind.
    // A request past one is aborted and answered as a failure (code -1) at the next frame that
    // checks it; an answer the network thread brings later is dropped, so the callback runs once.
    // Seconds allowed to establish the connection (default 30).
    void setTimeoutForConnect(int seconds) { _connectTimeout = seconds; }
    int getTimeoutForConnect() const { return _connectTimeout; }
    // Seconds allowed, beyond the connect timeout, for the whole exchange (default 60).
    void setTimeoutForRead(int seconds) { _readTimeout = seconds; }
    int getTimeoutForRead() const { return _readTimeout; }

    // Frame thread: requests sent and not answered (or dropped) yet.
    size_t getPendingRequestCount() const;

    // Replaces how answers reach the frame thread (tests, hosts without a director). Timeouts are
    // still checked in the director's frames. With no dispatcher nothing is answered: each request
    // is released at the first of those frames after its exchange ended or its deadline passed.
    void setDispatcher(Dispatcher dispatcher);

    // Lockstep, for runs that must repeat frame for frame (a seeded scripted run): answers to the
    // requests sent while it is on are not handed to the dispatcher as they come in, but by
    // deliverAnswers(), in the order the requests were sent. Changing it leaves the requests
    // already sent as they were. A request that times out is answered as always (at the frame
    // that finds it past its deadline) and skipped by deliverAnswers.
    void setLockstep(bool on);
    // Call on the frame thread between frames. Waits until every lockstep request sent so far has
    // ended on the network thread, or `limitSeconds` of real time have passed, then hands the
    // answers that are in to the dispatcher in send order (an answer waits behind an earlier
    // request still out). Answers how many lockstep answers are not handed over yet: 0 once every
    // one has been.
    size_t deliverAnswers(double limitSeconds);

    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // One sent request as both threads see it (defined with the client's code).
    struct Ticket;

private:
    // A sent request with the fields the network thread needs, copied on the frame thread.
    struct Pending {
        std::shared_ptr<Ticket> ticket;
        HttpRequest::Type type;
        std::string url;
        std::vector<char> body;
        std::vector<std::string> headers;
        int connectTimeout;
        int readTimeout;
    };

    HttpClient();
    ~HttpClient();
    void networkLoop();
    // Frame thread, once per frame: answers every request past its deadline as a failure.
    void checkDeadlines();
    // Either thread: a copy of the dispatcher in force, taken under the lock.
    Dispatcher dispatcher();

    std::atomic<int> _connectTimeout{30};
    std::atomic<int> _readTimeout{60};

    std::mutex _mutex;
    std::deque<Pending> _queue;  // sent, not yet picked up by the network thread
    // Frame thread only: every request sent and not yet answered (ended ones are pruned).
    std::vector<std::shared_ptr<Ticket>> _tickets;
    bool _stopping = false;
    // Lockstep (under the lock): the sequence numbers of the next request sent and of the next
    // answer deliverAnswers() hands over, and what the network thread has ended since.
    bool _lockstep = false;
    uint64_t _nextSequence = 0;
    uint64_t _nextDelivery = 0;
    struct Held;
    std::map<uint64_t, std::shared_ptr<Held>> _held;
    std::condition_variable _answered;  // a lockstep request ended on the network thread
    void* _multi = nullptr;             // the curl multi handle, owned by the network thread's loop
    Dispatcher _dispatcher;
    std::thread _thread;
};

}  // namespace engine
