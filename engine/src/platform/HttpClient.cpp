// HttpClient: a curl multi loop on one network thread. The network thread never touches a Ref's
// count: it works on copies of the request fields, and responses are built, delivered and released
// on the frame thread, which also keeps every request's deadlines on the engine clock.
#include "engine/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"

namespace engine {

// The network thread holds a ticket while it works on the request and only ever touches its
// atomic flags; everything else is the frame thread's. Dropping the last reference does nothing to the
// request, so it may happen on either thread.
struct HttpClient::Ticket {
    std::atomic<bool> abort{false};       // frame -> network: end the transfer now, answer nothing
    std::atomic<bool> connected{false};   // network -> frame: the connection is up (request going out)
    std::atomic<bool> unanswered{false};  // network -> frame: finished, but with no dispatcher to answer

    // Frame thread only.
    HttpRequest* request = nullptr;  // retained from send() until the request ends
    bool ended = false;              // answered, timed out and answered, or dropped
    bool timeoutPosted = false;      // a timeout answer is on its way through the dispatcher
    double connectDeadline = 0;      // engine-clock monotonic seconds; 0: none
    double deadline = 0;             // the whole exchange; 0: none
    int connectSeconds = 0;
    int wholeSeconds = 0;

    // Set by send() under the client's lock before the network thread can see the ticket, then
    // only read.
    bool lockstep = false;  // answered through deliverAnswers()
    uint64_t sequence = 0;  // lockstep: the order it was sent in
};

namespace {

using Ticket = HttpClient::Ticket;

const char* kTag = "HttpClient";
HttpClient* sInstance = nullptr;

// curl's own limit on a transfer, as a multiple of the engine's: only a safety net. The engine
// clock decides (checked every frame); this ends a transfer that no frame would ever end (a host
// whose frames stopped, a dispatcher that runs no director), so no socket is held forever.
constexpr long kSafetyNetFactor = 2;

// What the network thread needs of a request, copied on the frame thread at send time.
struct Job {
    std::shared_ptr<Ticket> ticket;
    HttpRequest::Type type = HttpRequest::Type::GET;
    std::string url;
    std::vector<char> body;
    std::vector<std::string> headers;
    long connectTimeout = 30;
    long readTimeout = 60;
};

// How an exchange ended, as the network thread (or a deadline) saw it.
struct Outcome {
    long code = -1;
    bool succeed = false;
    std::vector<char> data;
    std::vector<std::string> headers;
    std::string error;
};

// Frame thread: the request has ended; nothing more is delivered for it. Answers the request,
// whose retain the caller now owns.
HttpRequest* endTicket(Ticket& ticket) {
    ticket.ended = true;
    ticket.abort.store(true);  // in case the network thread still works on it
    HttpRequest* request = ticket.request;
    ticket.request = nullptr;
    return request;
}

// One answer on its way to the frame thread. The first one run for a ticket is delivered; any
// later one (a network answer behind a timeout, or the other way round) finds the ticket ended.
// If the frame thread drops it without running it (a director reset clears its queue), the
// request is still released, there, on that thread.
struct Delivery {
    Delivery(std::shared_ptr<Ticket> t, Outcome o) : ticket(std::move(t)), outcome(std::move(o)) {}
    Delivery(const Delivery&) = delete;
    Delivery& operator=(const Delivery&) = delete;
    ~Delivery() {
        if (!ticket->ended) {
            if (HttpRequest* request = endTicket(*ticket)) request->release();
        }
    }
    void run() {
        if (ticket->ended) return;
        HttpRequest* request = endTicket(*ticket);
        auto* response = new HttpResponse(request);
        request->release();  // the response holds it now
        response->setResponseCode(outcome.code);
        response->setSucceed(outcome.succeed);
        response->responseData() = std::move(outcome.data);
        response->responseHeaders() = std::move(outcome.headers);
        response->setErrorBuffer(outcome.error);
        const HttpRequestCallback& callback = request->getResponseCallback();
        if (callback) callback(sInstance, response);
        response->release();
    }
    std::shared_ptr<Ticket> ticket;
    Outcome outcome;
};

// Hands the outcome to the frame thread; false (nothing queued) without a dispatcher. The only
// reference to the delivery moves into the function, so whoever ends up holding it last is the
// frame thread, and the request's count is only ever touched there.
bool post(const HttpClient::Dispatcher& dispatcher, std::shared_ptr<Ticket> ticket, Outcome outcome) {
    if (!dispatcher) return false;
    auto delivery = std::make_shared<Delivery>(std::move(ticket), std::move(outcome));
    dispatcher([delivery = std::move(delivery)] { delivery->run(); });
    return true;
}

}  // namespace

// A lockstep request the network thread has ended: its answer, or nothing when it was aborted
// (its timeout answer has gone through the dispatcher already).
struct HttpClient::Held {
    std::shared_ptr<Ticket> ticket;
    bool answered = false;
    Outcome outcome;
};

namespace {

struct Transfer {
    Job job;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    Outcome outcome;
    char errorBuffer[CURL_ERROR_SIZE] = {0};
};

size_t onBody(char* ptr, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    transfer->outcome.data.insert(transfer->outcome.data.end(), ptr, ptr + size * count);
    return size * count;
}

// Called once the connection is up, before the request goes out: from here on only the whole
// exchange's deadline applies.
int onConnected(void* user, char*, char*, int, int) {
    static_cast<Transfer*>(user)->job.ticket->connected.store(true);
    return CURL_PREREQFUNC_OK;
}

size_t onHeader(char* ptr, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    std::string line(ptr, size * count);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    if (!line.empty()) transfer->outcome.headers.push_back(std::move(line));
    return size * count;
}

void initCurlOnce() {
    static bool done = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
    (void)done;
}

// Sets up the easy handle; false (with outcome.error) when the request cannot be sent.
bool setUp(Transfer& t) {
    t.easy = curl_easy_init();
    if (!t.easy) {
        t.outcome.error = "cannot create a transfer";
        return false;
    }
    CURL* e = t.easy;
    curl_easy_setopt(e, CURLOPT_URL, t.job.url.c_str());
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
    curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
    // Only the web protocols: URLs come from servers, and must not reach local files or others.
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // The engine's deadlines are checked on the frame thread; this is only the safety net (the
    // connection too is bounded by it).
    const long whole = std::max(0L, t.job.connectTimeout) + std::max(0L, t.job.readTimeout);
    curl_easy_setopt(e, CURLOPT_TIMEOUT, whole * kSafetyNetFactor);
    curl_easy_setopt(e, CURLOPT_PREREQFUNCTION, onConnected);
    curl_easy_setopt(e, CURLOPT_PREREQDATA, &t);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);

    for (const auto& line : t.job.headers) {
        if (line.find_first_of("\r\n") != std::string::npos) {
            t.outcome.error = "header line with a line break refused";
            return false;
        }
        t.headerList = curl_slist_append(t.headerList, line.c_str());
    }
    if (t.headerList) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headerList);

    switch (t.job.type) {
        case HttpRequest::Type::GET: curl_easy_setopt(e, CURLOPT_HTTPGET, 1L); break;
        case HttpRequest::Type::POST:
        case HttpRequest::Type::PUT:
            curl_easy_setopt(e, CURLOPT_POST, 1L);
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE, static_cast<long>(t.job.body.size()));
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, t.job.body.empty() ? "" : t.job.body.data());
            if (t.job.type == HttpRequest::Type::PUT) curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, "PUT");
            break;
        case HttpRequest::Type::DELETE: curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, "DELETE"); break;
        default: t.outcome.error = "unknown request type"; return false;
    }
    return true;
}

void finish(Transfer& t, CURLcode result) {
    Outcome& o = t.outcome;
    if (result == CURLE_OK) {
        long code = 0;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &code);
        o.code = code;
        o.succeed = code >= 200 && code < 300;
        if (!o.succeed) o.error = "HTTP status " + std::to_string(code);
    } else {
        // Refused, timed out, cut off...: never a status the caller could take for an answer.
        o.code = -1;
        o.succeed = false;
        o.data.clear();
        o.error = t.errorBuffer[0] ? std::string(t.errorBuffer) : std::string(curl_easy_strerror(result));
    }
}

void cleanUp(Transfer& t) {
    if (t.easy) curl_easy_cleanup(t.easy);
    if (t.headerList) curl_slist_free_all(t.headerList);
    t.easy = nullptr;
    t.headerList = nullptr;
}

}  // namespace

HttpClient* HttpClient::getInstance() {
    if (!sInstance) sInstance = new HttpClient();
    return sInstance;
}

void HttpClient::destroyInstance() {
    delete sInstance;
    sInstance = nullptr;
}

HttpClient::HttpClient() {
    initCurlOnce();
    _dispatcher = [](std::function<void()> fn) {
        Director::getInstance()->getScheduler()->performFunctionInMainThread(std::move(fn));
    };
    _multi = curl_multi_init();
    if (!_multi) {
        logTagged(kTag, "cannot start: no curl multi handle");
        return;
    }
    _thread = std::thread([this] { networkLoop(); });
    // System priority: a director reset keeps it. Paused with the director, as the delivery of
    // answers is; a request overdue by then is answered at the first frame after.
    Director::getInstance()->getScheduler()->scheduleUpdate([this](float) { checkDeadlines(); }, this,
                                                            Scheduler::PRIORITY_SYSTEM, false);
}

HttpClient::~HttpClient() {
    Director::getInstance()->getScheduler()->unscheduleUpdate(this);
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _stopping = true;
    }
    if (_multi) curl_multi_wakeup(static_cast<CURLM*>(_multi));
    if (_thread.joinable()) _thread.join();
    // Every request not answered yet (never picked up, in flight, or with its answer still
    // queued) ends here, released on the caller's (frame) thread; a queued answer finds its
    // ticket ended and delivers nothing.
    _queue.clear();
    for (auto& ticket : _tickets) {
        if (ticket->ended) continue;
        if (HttpRequest* request = endTicket(*ticket)) request->release();
    }
    _tickets.clear();
    _held.clear();
    if (_multi) curl_multi_cleanup(static_cast<CURLM*>(_multi));
}

void HttpClient::setDispatcher(Dispatcher dispatcher) {
    std::lock_guard<std::mutex> lock(_mutex);
    _dispatcher = std::move(dispatcher);
}

void HttpClient::setLockstep(bool on) {
    std::lock_guard<std::mutex> lock(_mutex);
    _lockstep = on;
}

size_t HttpClient::deliverAnswers(double limitSeconds) {
    std::vector<std::shared_ptr<Held>> ready;
    Dispatcher frame;
    size_t notHandedOver = 0;
    {
        std::unique_lock<std::mutex> lock(_mutex);
        // Only sequences from _nextDelivery on are held, so all are in when the counts match.
        _answered.wait_for(lock, std::chrono::duration<double>(limitSeconds > 0 ? limitSeconds : 0),
                           [this] { return _held.size() == _nextSequence - _nextDelivery; });
        for (auto it = _held.begin(); it != _held.end() && it->first == _nextDelivery; ++_nextDelivery) {
            ready.push_back(std::move(it->second));
            it = _held.erase(it);
        }
        notHandedOver = static_cast<size_t>(_nextSequence - _nextDelivery);
        frame = _dispatcher;
    }
    for (auto& held : ready) {
        if (!held->answered) continue;
        if (!post(frame, held->ticket, std::move(held->outcome))) {
            logTagged(kTag, "no frame-thread dispatcher; answer dropped");
            if (!held->ticket->ended) {
                if (HttpRequest* request = endTicket(*held->ticket)) request->release();
            }
        }
    }
    return notHandedOver;
}

HttpClient::Dispatcher HttpClient::dispatcher() {
    std::lock_guard<std::mutex> lock(_mutex);
    return _dispatcher;
}

void HttpClient::send(HttpRequest* request) {
    if (!request) return;
    if (!_multi) {
        logTagged(kTag, "not running; request %s dropped", request->getUrl().c_str());
        return;
    }
    request->retain();
    auto ticket = std::make_shared<Ticket>();
    ticket->request = request;
    const int connect = std::max(0, _connectTimeout.load());
    const int read = std::max(0, _readTimeout.load());
    const double now = Clock::monotonic();
    ticket->connectSeconds = connect;
    ticket->wholeSeconds = connect + read;
    if (connect > 0) ticket->connectDeadline = now + connect;
    if (connect + read > 0) ticket->deadline = now + connect + read;
    _tickets.erase(
        std::remove_if(_tickets.begin(), _tickets.end(), [](const std::shared_ptr<Ticket>& t) { return t->ended; }),
        _tickets.end());
    _tickets.push_back(ticket);
    Pending pending{
        ticket, request->getRequestType(), request->getUrl(), request->getRequestData(), request->getHeaders(), connect,
        read};
    {
        std::lock_guard<std::mutex> lock(_mutex);
        ticket->lockstep = _lockstep;
        if (_lockstep) ticket->sequence = _nextSequence++;
        _queue.push_back(std::move(pending));
    }
    curl_multi_wakeup(static_cast<CURLM*>(_multi));
}

size_t HttpClient::getPendingRequestCount() const {
    return static_cast<size_t>(
        std::count_if(_tickets.begin(), _tickets.end(), [](const std::shared_ptr<Ticket>& t) { return !t->ended; }));
}

void HttpClient::checkDeadlines() {
    if (_tickets.empty()) return;
    const double now = Clock::monotonic();
    Dispatcher frame;
    bool aborted = false;
    // A copy: a dispatcher that ran answers at once could send more from their callbacks.
    const std::vector<std::shared_ptr<Ticket>> tickets = _tickets;
    for (const auto& ticket : tickets) {
        if (ticket->ended || ticket->timeoutPosted) continue;
        if (ticket->unanswered.load()) {
            if (HttpRequest* request = endTicket(*ticket)) request->release();
            continue;
        }
        const bool connectOver =
            ticket->connectDeadline > 0 && now >= ticket->connectDeadline && !ticket->connected.load();
        const bool wholeOver = ticket->deadline > 0 && now >= ticket->deadline;
        if (!connectOver && !wholeOver) continue;
        ticket->abort.store(true);
        if (!aborted) frame = dispatcher();
        aborted = true;
        char error[96];
        if (connectOver) {
            std::snprintf(error, sizeof error, "Connection timed out after %d seconds", ticket->connectSeconds);
        } else {
            std::snprintf(error, sizeof error, "Operation timed out after %d seconds", ticket->wholeSeconds);
        }
        logTagged(kTag, "%s: %s", ticket->request->getUrl().c_str(), error);
        Outcome outcome;
        outcome.error = error;
        ticket->timeoutPosted = true;
        if (!post(frame, ticket, std::move(outcome))) {
            // No way to the frame thread's answers: released without one, as a network answer is.
            if (HttpRequest* request = endTicket(*ticket)) request->release();
        }
    }
    _tickets.erase(
        std::remove_if(_tickets.begin(), _tickets.end(), [](const std::shared_ptr<Ticket>& t) { return t->ended; }),
        _tickets.end());
    if (aborted) curl_multi_wakeup(static_cast<CURLM*>(_multi));
}

void HttpClient::networkLoop() {
    CURLM* multi = static_cast<CURLM*>(_multi);
    std::vector<std::unique_ptr<Transfer>> active;

    // A lockstep request ends here for deliverAnswers(), with its answer or (aborted) without.
    auto hold = [&](const std::shared_ptr<Ticket>& ticket, Outcome* outcome) {
        auto held = std::make_shared<Held>();
        held->ticket = ticket;
        if (outcome) {
            held->answered = true;
            held->outcome = std::move(*outcome);
        }
        std::lock_guard<std::mutex> lock(_mutex);
        _held.emplace(ticket->sequence, std::move(held));
        _answered.notify_all();
    };
    auto complete = [&](std::unique_ptr<Transfer> t) {
        if (t->job.ticket->lockstep) {
            hold(t->job.ticket, &t->outcome);
            return;
        }
        if (!post(dispatcher(), t->job.ticket, std::move(t->outcome))) {
            // The frame thread releases the request at its next check (or the destructor does).
            logTagged(kTag, "no frame-thread dispatcher; answer to %s dropped", t->job.url.c_str());
            t->job.ticket->unanswered.store(true);
        }
    };

    for (;;) {
        std::deque<Pending> incoming;
        {
            std::lock_guard<std::mutex> lock(_mutex);
            if (_stopping) break;
            incoming.swap(_queue);
        }
        for (auto& pending : incoming) {
            if (pending.ticket->abort.load()) {  // timed out before it was picked up
                if (pending.ticket->lockstep) hold(pending.ticket, nullptr);
                continue;
            }
            auto t = std::make_unique<Transfer>();
            t->job.ticket = std::move(pending.ticket);
            t->job.type = pending.type;
            t->job.url = std::move(pending.url);
            t->job.body = std::move(pending.body);
            t->job.headers = std::move(pending.headers);
            t->job.connectTimeout = pending.connectTimeout;
            t->job.readTimeout = pending.readTimeout;
            if (!setUp(*t)) {
                t->outcome.code = -1;
                logTagged(kTag, "%s: %s", t->job.url.c_str(), t->outcome.error.c_str());
                cleanUp(*t);
                complete(std::move(t));
                continue;
            }
            curl_multi_add_handle(multi, t->easy);
            active.push_back(std::move(t));
        }
        // Past their deadline on the frame thread: closed now, without waiting for the peer.
        for (auto it = active.begin(); it != active.end();) {
            if ((*it)->job.ticket->abort.load()) {
                curl_multi_remove_handle(multi, (*it)->easy);
                cleanUp(**it);
                if ((*it)->job.ticket->lockstep) hold((*it)->job.ticket, nullptr);
                it = active.erase(it);
            } else {
                ++it;
            }
        }

        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            Transfer* done = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&done));
            CURLcode result = msg->data.result;
            curl_multi_remove_handle(multi, msg->easy_handle);
            for (auto it = active.begin(); it != active.end(); ++it) {
                if (it->get() == done) {
                    std::unique_ptr<Transfer> t = std::move(*it);
                    active.erase(it);
                    finish(*t, result);
                    if (!t->outcome.succeed) {
                        logTagged(kTag, "%s: %s", t->job.url.c_str(), t->outcome.error.c_str());
                    }
                    cleanUp(*t);
                    complete(std::move(t));
                    break;
                }
            }
        }
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }

    // Shutting down: drop what is still in flight; the requests are released by the destructor.
    for (auto& t : active) {
        curl_multi_remove_handle(multi, t->easy);
        cleanUp(*t);
    }
}

}  // namespace engine
