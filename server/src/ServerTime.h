// The server's date and time as every answer carries them: "date" as %Y-%m-%d and "time" as
// %H:%M:%S, in the server's local time zone (the client reads them back as local time).
#pragma once

#include <cstdint>
#include <string>

namespace vpserver {

namespace ServerTime {

// Seconds since 1970 now.
int64_t now();
std::string dateText(int64_t seconds);
std::string timeText(int64_t seconds);

}  // namespace ServerTime

}  // namespace vpserver
