// The app-parameter document the server hands to the game: the operator's JSON file (re-read
// when it changes, at most one check a second) or the compiled-in sample. A file that stops
// parsing keeps the last good document in service.
#pragma once

#include <chrono>
#include <memory>
#include <mutex>
#include <string>

namespace vpserver {

class AppParams {
public:
    // path empty: serve the compiled-in sample document. The file is looked at again at most once
    // per checkEvery.
    explicit AppParams(std::string path, std::chrono::steady_clock::duration checkEvery = std::chrono::seconds(1));

    // Loads the document once; false (with a log line) when it is missing or not a JSON object.
    bool load();
    // The text written for "{origin}" in the document's string values (set before load).
    void setOrigin(std::string origin) { origin_ = std::move(origin); }
    // The answer body: the document with the server's "ret" 0, "date" and "time" added.
    std::string answer(const std::string& date, const std::string& time);

private:
    bool loadFrom(const std::string& text);
    void reloadIfChanged();

    std::string path_;
    std::string origin_;
    std::chrono::steady_clock::duration checkEvery_;
    std::mutex mutex_;
    // The serialised document without its closing brace, so that an answer is one concatenation.
    std::shared_ptr<const std::string> prefix_;
    bool empty_ = true;
    int64_t fileStamp_ = 0;
    std::chrono::steady_clock::time_point nextCheck_{};
};

}  // namespace vpserver
