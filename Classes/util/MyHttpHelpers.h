// MyHttpHelpers: the game's form-encoded POSTs over the engine's asynchronous HTTP client. Every
// answer reaches its callback exactly once, on the frame-loop thread, together with the HTTP
// status (-1 when the exchange itself failed: refused, timed out, cut off). The answer comes as
// text, as an engine JSON tree, as a picojson value, or saved to a file. Nothing is retried or
// cached, and the status is not interpreted: callers treat anything but 200 as a failure.
//
// Frame-loop thread only. Several requests may be in flight; answers arrive in completion order.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <picojson.h>

#include "engine/Ref.h"

namespace engine {
class HttpClient;
class HttpResponse;
class Json;
}  // namespace engine

namespace MyHttpHelpers {

// Complete header lines ("Name: value"), sent as they are. A line with a line break is refused by
// the engine's client (the request then fails with status -1).
using Headers = std::vector<std::string>;
// Form fields in their order.
using Params = std::vector<std::pair<std::string, std::string>>;

// The answer's body as received (empty when the exchange failed).
using TextCallback = std::function<void(int status, const std::string& body)>;
// The parsed body, or null when it is not JSON. The tree is released as soon as the callback
// returns: copy out what is needed, never keep the pointer.
using JsonTreeCallback = std::function<void(int status, engine::Json* tree)>;
// The parsed body, or a null value when it does not parse.
using JsonValueCallback = std::function<void(int status, picojson::value& value)>;
// saved: the status is 200 and the whole body was written to the path. The body is written
// whatever the status, so a false flag may still leave the error answer in the file.
using FileCallback = std::function<void(int status, bool saved)>;

// Set on the engine's client (its settings are process-wide) before every request.
constexpr int kConnectTimeoutSeconds = 10;
constexpr int kReadTimeoutSeconds = 20;
// The only status a file download counts as saved with.
constexpr int kStatusOk = 200;

// "name=value" pairs joined by "&": names as they are, values through MyHelpers::urlEncode, so an
// "&" or "=" inside a value cannot split the pair. No pairs give "".
std::string createPostBody(const Params& params);

// POSTs the form to url with the header lines; the callback's type picks the answer's shape.
void post(const std::string& url, const Headers& headers, const Params& params, TextCallback callback);
void post(const std::string& url, const Headers& headers, const Params& params, JsonTreeCallback callback);
void post(const std::string& url, const Headers& headers, const Params& params, JsonValueCallback callback);

// Deletes the file at path (a full path) now, then POSTs the form and writes the answer's body to
// path when it arrives (replacing the file atomically).
void download(const std::string& url, const Headers& headers, const Params& params, const std::string& path,
              FileCallback callback);

// One request and its answer. The request keeps the client alive until the answer has been
// delivered, so the caller need not hold it. A client serves one request: a second post on the
// same client is refused (log line) and its callback is never called.
class MyHttpClient : public engine::Ref {
public:
    // Autoreleased new client, or null when init fails (it does not).
    static MyHttpClient* create();
    ~MyHttpClient() override;
    virtual bool init();

    void setHeaders(const Headers& headers) { _headers = headers; }
    const Headers& getHeaders() const { return _headers; }
    // Where the file overload of post writes the answer (a full path).
    void setSavePath(const std::string& path) { _savePath = path; }
    const std::string& getSavePath() const { return _savePath; }
    // Timeouts applied to this client's request (default kConnectTimeoutSeconds and
    // kReadTimeoutSeconds).
    void setTimeouts(int connectSeconds, int readSeconds);

    // Build the request from url, the form and the header lines, and hand it to the engine's
    // client. The file overload writes to the save path; it does not delete the file first.
    void post(const std::string& url, const Params& params, TextCallback callback);
    void post(const std::string& url, const Params& params, JsonTreeCallback callback);
    void post(const std::string& url, const Params& params, JsonValueCallback callback);
    void post(const std::string& url, const Params& params, FileCallback callback);

private:
    MyHttpClient() = default;

    // False (with a log line) when this client has already sent its request.
    bool claim(const std::string& url);
    void send(const std::string& url, const Params& params, bool saveToFile);
    // Answer of the text, tree and value overloads, on the frame-loop thread.
    void responseCallback(engine::HttpClient* client, engine::HttpResponse* response);
    // Answer of the file overload, on the frame-loop thread.
    void responseCallbackSave(engine::HttpClient* client, engine::HttpResponse* response);

    Headers _headers;
    // At most one slot is filled.
    TextCallback _textCallback;
    JsonTreeCallback _jsonTreeCallback;
    JsonValueCallback _jsonValueCallback;
    FileCallback _fileCallback;
    std::string _savePath;
    int _connectTimeout = kConnectTimeoutSeconds;
    int _readTimeout = kReadTimeoutSeconds;
    bool _sent = false;
};

}  // namespace MyHttpHelpers
