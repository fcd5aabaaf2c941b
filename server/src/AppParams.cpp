/*
 * Keeps one JSON object serialised and ready, and answers a request by appending "ret", the date
 * and the time to it. answer() first lets reloadIfChanged() compare the file's stamp, which may
 * run load() and through it loadFrom(); only a text that parses to an object replaces prefix_ and
 * empty_. Those two, fileStamp_ and nextCheck_ are shared between threads under mutex_, while
 * reading and parsing happen outside it.
 */
#include "AppParams.h"

#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "EmbeddedDefaults.h"
#include "ServerLog.h"

namespace vpserver {
namespace {

int64_t stampOf(const std::string& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return -1;
    // The modification time in nanoseconds with the size mixed in: a file that grows by 3 bytes
    // within one timestamp still moves the stamp, by 21.
    return static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec +
           static_cast<int64_t>(st.st_size) * 7;
}

}  // namespace

AppParams::AppParams(std::string path, std::chrono::steady_clock::duration checkEvery)
    : path_(std::move(path)), checkEvery_(checkEvery) {}

namespace {

// Writes `origin` for every "{origin}" in the string values of `value`, so that the document's
// links (designs, thumbnails) lead to this server whatever port it listens on.
void writeOrigin(nlohmann::ordered_json& value, const std::string& origin) {
    static const std::string kPlaceholder = "{origin}";
    if (value.is_string()) {
        std::string text = value.get<std::string>();
        // The search resumes behind the inserted text, so an origin that itself held the
        // placeholder could not loop forever.
        for (size_t at = text.find(kPlaceholder); at != std::string::npos;
             at = text.find(kPlaceholder, at + origin.size()))
            text.replace(at, kPlaceholder.size(), origin);
        value = text;
    } else if (value.is_structured()) {
        for (auto& child : value) writeOrigin(child, origin);
    }
}

}  // namespace

bool AppParams::loadFrom(const std::string& text) {
    // ordered_json keeps the operator's member order in what the game receives.
    nlohmann::ordered_json doc = nlohmann::ordered_json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return false;
    if (!origin_.empty()) writeOrigin(doc, origin_);
    // answer() appends these three itself; left in, they would appear twice in the body.
    doc.erase("ret");
    doc.erase("date");
    doc.erase("time");
    std::string dumped = doc.dump();
    // Cuts the final brace: {"a":1} is kept as {"a":1 and an empty object as a lone {, which is
    // why answer() needs empty_ to decide about the comma.
    auto prefix = std::make_shared<const std::string>(dumped.substr(0, dumped.size() - 1));
    std::lock_guard<std::mutex> lock(mutex_);
    prefix_ = prefix;
    empty_ = doc.empty();
    return true;
}

bool AppParams::load() {
    if (path_.empty()) return loadFrom(embeddedAppParamsJson());
    std::ifstream in(path_, std::ios::binary);
    if (!in) {
        ServerLog::write("app params: cannot read " + path_);
        return false;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    int64_t stamp = stampOf(path_);
    if (!loadFrom(ss.str())) {
        ServerLog::write("app params: " + path_ + " is not a JSON object; keeping the last document");
        std::lock_guard<std::mutex> lock(mutex_);
        fileStamp_ = stamp;  // do not re-read a broken file until it changes again
        return false;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    fileStamp_ = stamp;
    return true;
}

void AppParams::reloadIfChanged() {
    if (path_.empty()) return;
    auto now = std::chrono::steady_clock::now();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (now < nextCheck_) return;
        nextCheck_ = now + checkEvery_;
        if (stampOf(path_) == fileStamp_) return;
    }
    // The lock is released by now because load() takes the same mutex, which is not recursive.
    if (load()) ServerLog::write("app params: reloaded " + path_);
}

std::string AppParams::answer(const std::string& date, const std::string& time) {
    reloadIfChanged();
    std::shared_ptr<const std::string> prefix;
    bool empty;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // This second reference keeps the text alive if another thread swaps prefix_ during the
        // concatenation.
        prefix = prefix_;
        empty = empty_;
    }
    std::string body = prefix ? *prefix : std::string("{");
    if (!empty && prefix) body += ',';
    body += "\"ret\":0,\"date\":\"" + date + "\",\"time\":\"" + time + "\"}";
    return body;
}

}  // namespace vpserver
