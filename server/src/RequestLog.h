// One structured (JSON) log line per request: who asked for which path, the HTTP status, the
// "ret" code and how long it took. Parameters and bodies are never logged, so keys stay out.
#pragma once

#include <cstdint>
#include <string>

namespace vpserver {

struct RequestRecord {
    std::string remote;
    std::string method;
    std::string path;
    int status = 0;
    int ret = -1;  // -1: the answer carried no "ret"
    int64_t micros = -1;
};

namespace RequestLog {

std::string line(const RequestRecord& record, int64_t now);

}  // namespace RequestLog

}  // namespace vpserver
