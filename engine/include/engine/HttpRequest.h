// HttpRequest: one request for the engine's HTTP client — URL, method, body, header lines, tag,
// user data, the answer callback and an optional target kept alive until the answer is delivered.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Ref.h"

namespace engine {

class HttpClient;
class HttpResponse;

// Called on the frame thread, once per request, with the client and the answer.
using HttpRequestCallback = std::function<void(HttpClient* client, HttpResponse* response)>;

class HttpRequest : public Ref {
public:
    enum class Type { GET, POST, PUT, DELETE, UNKNOWN };

    HttpRequest() = default;
    ~HttpRequest() override;
    // Autoreleased new request.
    static HttpRequest* create();

    void setRequestType(Type type) { _type = type; }
    Type getRequestType() const { return _type; }

    void setUrl(const std::string& url) { _url = url; }
    const std::string& getUrl() const { return _url; }

    // The body bytes (sent with POST and PUT).
    void setRequestData(const char* data, size_t length);
    const std::vector<char>& getRequestData() const { return _data; }
    size_t getRequestDataSize() const { return _data.size(); }

    // Complete header lines ("Name: value"). Lines containing a line break are refused when the
    // request is sent (they would smuggle further headers).
    void setHeaders(const std::vector<std::string>& headers) { _headers = headers; }
    const std::vector<std::string>& getHeaders() const { return _headers; }

    void setTag(const std::string& tag) { _tag = tag; }
    const std::string& getTag() const { return _tag; }

    // Not owned; handed back unchanged.
    void setUserData(void* userData) { _userData = userData; }
    void* getUserData() const { return _userData; }

    void setResponseCallback(HttpRequestCallback callback) { _callback = std::move(callback); }
    const HttpRequestCallback& getResponseCallback() const { return _callback; }

    // An object the answer is meant for; retained here and released with the request (after the
    // answer has been delivered). Setting another target releases the previous one.
    void setTarget(Ref* target);
    Ref* getTarget() const { return _target; }

private:
    Type _type = Type::GET;
    std::string _url;
    std::vector<char> _data;
    std::vector<std::string> _headers;
    std::string _tag;
    void* _userData = nullptr;
    HttpRequestCallback _callback;
    Ref* _target = nullptr;
};

}  // namespace engine
