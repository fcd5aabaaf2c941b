#include "RequestLog.h"

#include <nlohmann/json.hpp>

#include "ServerTime.h"

namespace vpserver {
namespace RequestLog {

std::string line(const RequestRecord& r, int64_t now) {
    nlohmann::ordered_json j;
    j["at"] = ServerTime::dateText(now) + " " + ServerTime::timeText(now);
    j["remote"] = r.remote;
    j["method"] = r.method;
    j["path"] = r.path;
    j["status"] = r.status;
    if (r.ret >= 0) j["ret"] = r.ret;
    if (r.micros >= 0) j["us"] = r.micros;
    // A path is outside input: replace broken UTF-8 rather than fail on it.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace RequestLog
}  // namespace vpserver
