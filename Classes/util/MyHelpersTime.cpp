// MyHelpers: dates and times in the device's local time. "Now" is always the engine clock.
#include "util/MyHelpers.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "engine/Clock.h"
#include "engine/Log.h"

namespace MyHelpers {

namespace {

// Turns second counts into calendar fields and text, and date texts back into seconds. Readings of
// the current time pass through getCurrentTime and then localTm, which applies the device's zone.
// The month, leap year and weekday functions are plain calendar arithmetic on their arguments and
// need neither clock nor zone. Months run from 1 to 12 at the interface, while std::tm counts them
// from 0 and years from 1900, hence the corrections wherever fields are read.
std::tm localTm(double seconds) {
    // Rounding down keeps times before 1970 in the right second: -0.5 becomes -1, where a bare
    // cast would give 0.
    std::time_t t = static_cast<std::time_t>(std::floor(seconds));
    std::tm out{};
    if (localtime_r(&t, &out) == nullptr) engine::logTagged("helpers", "no local time for %.0f", seconds);
    return out;
}

}  // namespace

double getCurrentTime() {
    // Millisecond resolution, as the stamps stored by the game have always been.
    return std::floor(engine::Clock::now() * 1000.0) / 1000.0;
}

std::string getCurrentTimeStr() {
    std::tm tm = localTm(getCurrentTime());
    return formatString("%04d/%02d/%02d %02d:%02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
                        tm.tm_min, tm.tm_sec);
}

// Reads the text as local time; blanks may follow it, other text may not. mktime normalizes days a
// month lacks, so "2023-02-31 00:00:00" counts as March 3. Failures give 0.
long long strDateTimeTo19700101Sec(const std::string& text) {
    std::tm tm{};
    const char* end = strptime(text.c_str(), "%Y-%m-%d %H:%M:%S", &tm);
    while (end != nullptr && std::isspace(static_cast<unsigned char>(*end))) ++end;
    if (end == nullptr || *end != '\0') {
        engine::logTagged("helpers", "not a date and time: \"%s\"", text.c_str());
        return 0;
    }
    tm.tm_isdst = -1;  // let the zone rules decide daylight saving
    std::time_t t = std::mktime(&tm);
    if (t == static_cast<std::time_t>(-1)) {
        engine::logTagged("helpers", "date out of range: \"%s\"", text.c_str());
        return 0;
    }
    return static_cast<long long>(t);
}

void getToday(int& year, int& month, int& day) {
    std::tm tm = localTm(getCurrentTime());
    year = tm.tm_year + 1900;
    month = tm.tm_mon + 1;
    day = tm.tm_mday;
}

// Changes both arguments in place: 2024, 1 becomes 2023, 12.
void getPrevMonth(int& year, int& month) {
    if (--month < 1) {
        month = 12;
        --year;
    }
}

void getNextMonth(int& year, int& month) {
    if (++month > 12) {
        month = 1;
        ++year;
    }
}

// The hour is padded to two places with a blank: 15:07 gives " 3:07 PM".
std::string getTimeClockStr(double time) {
    std::tm tm = localTm(time);
    return formatString("%2d:%02d %s", tm.tm_hour % 12, tm.tm_min, tm.tm_hour < 12 ? "AM" : "PM");
}

std::string getCurrentTimeClockStr() { return getTimeClockStr(getCurrentTime()); }

bool isLeapYear(int year) { return year % 400 == 0 || (year % 4 == 0 && year % 100 != 0); }

// A month outside 1 to 12 gives 31, so callers that need a valid month must check it themselves,
// as getDayOfWeek does.
int getLastDayFromYearMonth(int year, int month) {
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 31;
    if (month == 2 && isLeapYear(year)) return 29;
    return kDays[month - 1];
}

// Returns 0 for Sunday to 6 for Saturday, or -1 for a date that does not exist.
int getDayOfWeek(int year, int month, int day) {
    if (month < 1 || month > 12 || day < 1 || day > getLastDayFromYearMonth(year, month)) return -1;
    // Sakamoto's method on the proleptic Gregorian calendar; no time zone is involved.
    static const int kOffsets[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    // January and February count with the year before, so a leap day falls at the end of the
    // counted year. For 2024-03-01 the sum is 2024 + 506 - 20 + 5 + 2 + 1 = 2518, and 2518 % 7 =
    // 5, a Friday.
    long long y = year - (month < 3 ? 1 : 0);
    // C++ division rounds toward zero, so negative years need this form to round down: -1 gives
    // -1, not 0.
    long long floorDiv4 = y >= 0 ? y / 4 : -((-y + 3) / 4);
    long long floorDiv100 = y >= 0 ? y / 100 : -((-y + 99) / 100);
    long long floorDiv400 = y >= 0 ? y / 400 : -((-y + 399) / 400);
    long long w = (y + floorDiv4 - floorDiv100 + floorDiv400 + kOffsets[month - 1] + day) % 7;
    return static_cast<int>(w < 0 ? w + 7 : w);
}

double hhmmss99ToSec(const std::string& text) {
    // Three numbers, each of the first two followed by one separator character, whatever it is.
    const char* at = text.c_str();
    char* end = nullptr;
    const long hours = std::strtol(at, &end, 10);
    // The check for the terminator keeps end + 1 inside the text. A missing part gives 0 for the
    // whole; "01:02:03.5" gives 3600 + 120 + 3.5 = 3723.5.
    if (end == at || *end == '\0') return 0;
    at = end + 1;
    const long minutes = std::strtol(at, &end, 10);
    if (end == at || *end == '\0') return 0;
    at = end + 1;
    const double seconds = std::strtod(at, &end);
    if (end == at) return 0;
    return double(hours) * 3600.0 + double(minutes) * 60.0 + seconds;
}

}  // namespace MyHelpers
