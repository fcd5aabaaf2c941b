// MyHttpHelpers: form POSTs on the engine's HTTP client, answers handed over in four shapes.
#include "util/MyHttpHelpers.h"

#include <memory>

#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/HttpRequest.h"
#include "engine/HttpResponse.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "util/MyHelpers.h"

namespace MyHttpHelpers {

namespace {

const char* kTag = "http";

}  // namespace

std::string createPostBody(const Params& params) {
    std::string body;
    bool first = true;
    for (const auto& pair : params) {
        if (!first) body += '&';
        first = false;
        body += pair.first;
        body += '=';
        body += MyHelpers::urlEncode(pair.second);
    }
    return body;
}

void post(const std::string& url, const Headers& headers, const Params& params, TextCallback callback) {
    if (MyHttpClient* client = MyHttpClient::create()) {
        client->setHeaders(headers);
        client->post(url, params, std::move(callback));
    }
}

void post(const std::string& url, const Headers& headers, const Params& params, JsonTreeCallback callback) {
    if (MyHttpClient* client = MyHttpClient::create()) {
        client->setHeaders(headers);
        client->post(url, params, std::move(callback));
    }
}

void post(const std::string& url, const Headers& headers, const Params& params, JsonValueCallback callback) {
    if (MyHttpClient* client = MyHttpClient::create()) {
        client->setHeaders(headers);
        client->post(url, params, std::move(callback));
    }
}

void download(const std::string& url, const Headers& headers, const Params& params, const std::string& path,
              FileCallback callback) {
    // An old file must not pass for the new one if this download fails.
    engine::FileUtils::getInstance()->removeFile(path);
    if (MyHttpClient* client = MyHttpClient::create()) {
        client->setHeaders(headers);
        client->setSavePath(path);
        client->post(url, params, std::move(callback));
    }
}

// ------------------------------------------------------------------------------------------------

MyHttpClient* MyHttpClient::create() {
    auto* client = new MyHttpClient();
    if (!client->init()) {
        client->release();
        return nullptr;
    }
    client->autorelease();
    return client;
}

MyHttpClient::~MyHttpClient() = default;

bool MyHttpClient::init() { return true; }

void MyHttpClient::setTimeouts(int connectSeconds, int readSeconds) {
    _connectTimeout = connectSeconds;
    _readTimeout = readSeconds;
}

bool MyHttpClient::claim(const std::string& url) {
    if (_sent) {
        engine::logTagged(kTag, "a client serves one request; second post to %s refused", url.c_str());
        return false;
    }
    _sent = true;
    return true;
}

void MyHttpClient::post(const std::string& url, const Params& params, TextCallback callback) {
    if (!claim(url)) return;
    _textCallback = std::move(callback);
    send(url, params, false);
}

void MyHttpClient::post(const std::string& url, const Params& params, JsonTreeCallback callback) {
    if (!claim(url)) return;
    _jsonTreeCallback = std::move(callback);
    send(url, params, false);
}

void MyHttpClient::post(const std::string& url, const Params& params, JsonValueCallback callback) {
    if (!claim(url)) return;
    _jsonValueCallback = std::move(callback);
    send(url, params, false);
}

void MyHttpClient::post(const std::string& url, const Params& params, FileCallback callback) {
    if (!claim(url)) return;
    _fileCallback = std::move(callback);
    send(url, params, true);
}

void MyHttpClient::send(const std::string& url, const Params& params, bool saveToFile) {
    engine::HttpClient* http = engine::HttpClient::getInstance();
    // The engine's timeouts are process-wide; the ones in force at send() apply to this request.
    http->setTimeoutForConnect(_connectTimeout);
    http->setTimeoutForRead(_readTimeout);

    const std::string body = createPostBody(params);
    engine::HttpRequest* request = engine::HttpRequest::create();
    request->setUrl(url);
    request->setRequestType(engine::HttpRequest::Type::POST);
    request->setRequestData(body.data(), body.size());
    request->setHeaders(_headers);
    // The request holds the client until the answer has been delivered; `this` stays valid.
    request->setTarget(this);
    if (saveToFile) {
        request->setResponseCallback(
            [this](engine::HttpClient* c, engine::HttpResponse* r) { responseCallbackSave(c, r); });
    } else {
        request->setResponseCallback(
            [this](engine::HttpClient* c, engine::HttpResponse* r) { responseCallback(c, r); });
    }
    http->send(request);
}

void MyHttpClient::responseCallback(engine::HttpClient*, engine::HttpResponse* response) {
    const int status = static_cast<int>(response->getResponseCode());
    const std::string body = response->getResponseDataString();
    if (_textCallback) {
        _textCallback(status, body);
    } else if (_jsonTreeCallback) {
        // A failed exchange has no body: no tree, and no parse error in the log.
        std::unique_ptr<engine::Json> tree = body.empty() ? nullptr : engine::Json::parseUnique(body);
        _jsonTreeCallback(status, tree.get());
    } else if (_jsonValueCallback) {
        picojson::value value;
        if (!body.empty()) {
            picojson::value parsed;
            const std::string error = MyHelpers::parsePicojson(parsed, body);
            // picojson fills its output as it goes; a body broken halfway must not pass as a
            // partial document.
            if (error.empty()) {
                value = std::move(parsed);
            } else {
                engine::logTagged(kTag, "answer from %s is not JSON: %s", response->getHttpRequest()->getUrl().c_str(),
                                  error.c_str());
            }
        }
        _jsonValueCallback(status, value);
    }
}

void MyHttpClient::responseCallbackSave(engine::HttpClient*, engine::HttpResponse* response) {
    const int status = static_cast<int>(response->getResponseCode());
    const std::vector<char>& data = response->getResponseData();
    // Written whatever the status (the callers look at the file themselves), but only a complete
    // 200 answer counts as saved: an error page must not be taken for the download.
    const bool written = engine::FileUtils::getInstance()->writeDataToFile(
        reinterpret_cast<const unsigned char*>(data.data()), data.size(), _savePath);
    if (!written) engine::logTagged(kTag, "cannot write the answer to %s", _savePath.c_str());
    if (_fileCallback) _fileCallback(status, written && status == kStatusOk);
}

}  // namespace MyHttpHelpers
