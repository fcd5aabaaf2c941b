// HttpClient: the engine's asynchronous HTTP client. Requests are performed on one network
// thread (several at once); every answer is delivered on the frame thread in completion order.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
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
    // (Scheduler::performFunctionInMainThread).
    using Dispatcher = std::function<void(std::function<void()>)>;

    static HttpClient* getInstance();
    // Stops the network thread (joining it); requests still in flight are dropped without an
    // answer and released. The next getInstance() starts afresh.
    static void destroyInstance();

    // Queues the request (retained until its answer has been delivered). Call from the frame
    // thread. The timeouts in force at this moment apply to it. Only http and https URLs are
    // fetched; anything else is answered as a failure.
    void send(HttpRequest* request);

    // Seconds allowed to establish the connection (default 30).
    void setTimeoutForConnect(int seconds) { _connectTimeout = seconds; }
    int getTimeoutForConnect() const { return _connectTimeout; }
    // Seconds allowed for the whole exchange once sent (default 60).
    void setTimeoutForRead(int seconds) { _readTimeout = seconds; }
    int getTimeoutForRead() const { return _readTimeout; }

    // Replaces how answers reach the frame thread (tests, hosts without a director).
    void setDispatcher(Dispatcher dispatcher);

    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

private:
    // A sent request with the fields the network thread needs, copied on the frame thread.
    struct Pending {
        HttpRequest* request;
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
    void deliver(HttpResponse* response);

    std::atomic<int> _connectTimeout{30};
    std::atomic<int> _readTimeout{60};

    std::mutex _mutex;
    std::deque<Pending> _queue;     // sent, not yet picked up by the network thread
    std::vector<HttpRequest*> _dropped;  // never answered; released on the frame thread
    bool _stopping = false;
    void* _multi = nullptr;         // the curl multi handle, owned by the network thread's loop
    Dispatcher _dispatcher;
    std::thread _thread;
};

}  // namespace engine
