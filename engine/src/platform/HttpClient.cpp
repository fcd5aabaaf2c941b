// HttpClient: a curl multi loop on one network thread. The network thread never touches a Ref's
// count: it works on copies of the request fields, and responses are built, delivered and released
// on the frame thread.
#include "engine/HttpClient.h"

#include <curl/curl.h>

#include <cstring>
#include <memory>
#include <string>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"

namespace engine {

namespace {

const char* kTag = "HttpClient";
HttpClient* sInstance = nullptr;

// What the network thread needs of a request, copied on the frame thread at send time.
struct Job {
    HttpRequest* request = nullptr;  // retained by send(); only passed back, never touched here
    HttpRequest::Type type = HttpRequest::Type::GET;
    std::string url;
    std::vector<char> body;
    std::vector<std::string> headers;
    long connectTimeout = 30;
    long readTimeout = 60;
};

// The outcome handed to the frame thread. If the frame thread drops it without delivering it (a
// director reset clears its queue), the request is still released, there, on that thread.
struct Outcome {
    Outcome() = default;
    Outcome(const Outcome&) = delete;
    Outcome& operator=(const Outcome&) = delete;
    ~Outcome() {
        if (request) request->release();
    }
    HttpRequest* request = nullptr;
    long code = -1;
    bool succeed = false;
    std::vector<char> data;
    std::vector<std::string> headers;
    std::string error;
};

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
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, t.job.connectTimeout);
    // The read timeout counts from the moment the connection is up.
    curl_easy_setopt(e, CURLOPT_TIMEOUT, t.job.connectTimeout + t.job.readTimeout);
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
    default:
        t.outcome.error = "unknown request type";
        return false;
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
}

HttpClient::~HttpClient() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _stopping = true;
    }
    if (_multi) curl_multi_wakeup(static_cast<CURLM*>(_multi));
    if (_thread.joinable()) _thread.join();
    // Requests never picked up, and those that were in flight, are released here on the
    // caller's (frame) thread.
    for (auto& pending : _queue) pending.request->release();
    _queue.clear();
    for (HttpRequest* r : _dropped) r->release();
    _dropped.clear();
    if (_multi) curl_multi_cleanup(static_cast<CURLM*>(_multi));
}

void HttpClient::setDispatcher(Dispatcher dispatcher) {
    std::lock_guard<std::mutex> lock(_mutex);
    _dispatcher = std::move(dispatcher);
}

void HttpClient::send(HttpRequest* request) {
    if (!request) return;
    request->retain();
    Pending pending{request,
                    request->getRequestType(),
                    request->getUrl(),
                    request->getRequestData(),
                    request->getHeaders(),
                    _connectTimeout.load(),
                    _readTimeout.load()};
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (!_multi) {
            logTagged(kTag, "not running; request %s dropped", request->getUrl().c_str());
            request->release();
            return;
        }
        _queue.push_back(std::move(pending));
    }
    curl_multi_wakeup(static_cast<CURLM*>(_multi));
}

void HttpClient::networkLoop() {
    CURLM* multi = static_cast<CURLM*>(_multi);
    std::vector<std::unique_ptr<Transfer>> active;

    auto complete = [&](std::unique_ptr<Transfer> t) {
        Dispatcher dispatcher;
        {
            std::lock_guard<std::mutex> lock(_mutex);
            dispatcher = _dispatcher;
        }
        if (!dispatcher) {
            logTagged(kTag, "no frame-thread dispatcher; answer to %s dropped", t->job.url.c_str());
            std::lock_guard<std::mutex> lock(_mutex);
            _dropped.push_back(t->job.request);
            return;
        }
        auto outcome = std::make_shared<Outcome>();
        outcome->code = t->outcome.code;
        outcome->succeed = t->outcome.succeed;
        outcome->data = std::move(t->outcome.data);
        outcome->headers = std::move(t->outcome.headers);
        outcome->error = std::move(t->outcome.error);
        outcome->request = t->job.request;
        // The only reference to the outcome moves into the function: whoever ends up holding it
        // last is the frame thread, so the request's count is only ever touched there.
        dispatcher([outcome = std::move(outcome)] {
            auto* response = new HttpResponse(outcome->request);
            response->setResponseCode(outcome->code);
            response->setSucceed(outcome->succeed);
            response->responseData() = std::move(outcome->data);
            response->responseHeaders() = std::move(outcome->headers);
            response->setErrorBuffer(outcome->error);
            outcome->request->release();  // the response holds it now
            outcome->request = nullptr;
            const HttpRequestCallback& callback = response->getHttpRequest()->getResponseCallback();
            if (callback) callback(sInstance, response);
            response->release();
        });
    };

    for (;;) {
        std::deque<Pending> incoming;
        {
            std::lock_guard<std::mutex> lock(_mutex);
            if (_stopping) break;
            incoming.swap(_queue);
        }
        for (auto& pending : incoming) {
            auto t = std::make_unique<Transfer>();
            t->job.request = pending.request;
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
    std::lock_guard<std::mutex> lock(_mutex);
    for (auto& t : active) {
        curl_multi_remove_handle(multi, t->easy);
        cleanUp(*t);
        _dropped.push_back(t->job.request);
    }
}

}  // namespace engine
