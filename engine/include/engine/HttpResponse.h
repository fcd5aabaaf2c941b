// HttpResponse: the answer to one HttpRequest — status code, body bytes, header lines, and
// whether the exchange succeeded (with the error text when it did not).
#pragma once

#include <string>
#include <vector>

#include "engine/HttpRequest.h"
#include "engine/Ref.h"

namespace engine {

class HttpResponse : public Ref {
public:
    // Retains the request for the life of the response.
    explicit HttpResponse(HttpRequest* request);
    ~HttpResponse() override;

    HttpRequest* getHttpRequest() const { return _request; }

    // HTTP status code of a complete answer; -1 when the exchange failed (refused connection,
    // timeout, answer cut off, bad URL...).
    long getResponseCode() const { return _code; }
    // True for a complete answer with a 2xx status.
    bool isSucceed() const { return _succeed; }
    // Body bytes of a complete answer (empty when the exchange failed).
    const std::vector<char>& getResponseData() const { return _data; }
    std::string getResponseDataString() const { return std::string(_data.begin(), _data.end()); }
    // Raw header lines as received.
    const std::vector<std::string>& getResponseHeaders() const { return _headers; }
    // Why the exchange failed, or why the status is not a success; "" on success.
    const std::string& getErrorBuffer() const { return _error; }

    // Filled by the client's network thread before delivery.
    void setResponseCode(long code) { _code = code; }
    void setSucceed(bool succeed) { _succeed = succeed; }
    std::vector<char>& responseData() { return _data; }
    std::vector<std::string>& responseHeaders() { return _headers; }
    void setErrorBuffer(const std::string& error) { _error = error; }

private:
    HttpRequest* _request;
    long _code = -1;
    bool _succeed = false;
    std::vector<char> _data;
    std::vector<std::string> _headers;
    std::string _error;
};

}  // namespace engine
