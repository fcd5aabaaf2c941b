#include "ServerTime.h"

#include <ctime>

namespace vpserver {
namespace ServerTime {
namespace {

struct Texts {
    int64_t seconds = -1;
    std::string date;
    std::string time;
};

std::string format(const std::tm& local, const char* pattern) {
    char buf[32];
    size_t n = std::strftime(buf, sizeof buf, pattern, &local);
    return std::string(buf, n);
}

// Every answer and log line formats the current second; localtime_r takes a process-wide lock,
// so each thread formats a second once and reuses the texts.
const Texts& textsOf(int64_t seconds) {
    thread_local Texts cache;
    if (cache.seconds != seconds) {
        std::time_t t = static_cast<std::time_t>(seconds);
        std::tm local{};
        localtime_r(&t, &local);
        cache.seconds = seconds;
        cache.date = format(local, "%Y-%m-%d");
        cache.time = format(local, "%H:%M:%S");
    }
    return cache;
}

}  // namespace

int64_t now() { return static_cast<int64_t>(std::time(nullptr)); }
std::string dateText(int64_t seconds) { return textsOf(seconds).date; }
std::string timeText(int64_t seconds) { return textsOf(seconds).time; }

}  // namespace ServerTime
}  // namespace vpserver
