// HttpRequest and HttpResponse: plain holders; the only logic is the retained target and request.
#include "engine/HttpRequest.h"

#include "engine/HttpResponse.h"

namespace engine {

// Requests and responses hold plain data plus counted references: a request retains its target, a
// response retains its request, and each destructor releases what its object retained.
HttpRequest::~HttpRequest() {
    if (_target) _target->release();
}

// The object comes back autoreleased, so a caller that keeps it must retain it.
HttpRequest* HttpRequest::create() {
    auto* request = new HttpRequest();
    request->autorelease();
    return request;
}

void HttpRequest::setRequestData(const char* data, size_t length) {
    if (data && length > 0) {
        _data.assign(data, data + length);
    } else {
        _data.clear();
    }
}

void HttpRequest::setTarget(Ref* target) {
    if (target == _target) return;
    // The new target is retained first, because releasing the old one may destroy an object that
    // held the last reference to the new one.
    if (target) target->retain();
    if (_target) _target->release();
    _target = target;
}

HttpResponse::HttpResponse(HttpRequest* request) : _request(request) {
    if (_request) _request->retain();
}

HttpResponse::~HttpResponse() {
    if (_request) _request->release();
}

}  // namespace engine
