// MyHelpers dates and times: local time through the engine clock (fixed zone, manual clock),
// server date parsing, the 12-hour clock text, calendar arithmetic and h:m:s parsing.
#include "util/MyHelpers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "engine/Clock.h"
#include "engine/PlatformTestSupport.h"

namespace {

// 2024-03-10 00:00:00 in UTC+9.
constexpr double kMidnightJst = 1709996400.0;

// Local time depends on the TZ variable and on the engine clock, both shared by the whole process.
// The fixture fixes them for each test and puts them back, so the expected times hold on any
// machine.
class MyHelpersTimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* old = std::getenv("TZ");
        // An unset TZ differs from an empty one, so TearDown needs to know which it was to restore
        // it.
        hadZone = old != nullptr;
        // The text is copied because the pointer from getenv may no longer be valid once setenv
        // changes the variable.
        if (hadZone) oldZone = old;
        // In this notation the offset is what must be added to local time to get UTC, so -9 means
        // nine hours ahead of UTC.
        setenv("TZ", "JST-9", 1);  // a fixed zone without daylight saving, no zone files needed
        tzset();
        engine::Clock::setManual(kMidnightJst);
    }
    void TearDown() override {
        engine::Clock::setSystem();
        if (hadZone)
            setenv("TZ", oldZone.c_str(), 1);
        else
            unsetenv("TZ");
        // The C library must read TZ again after the change, or later tests could still run in the
        // fixed zone.
        tzset();
    }
    bool hadZone = false;
    std::string oldZone;
};

TEST_F(MyHelpersTimeTest, NowComesFromTheEngineClockInLocalTime) {
    engine::Clock::setNow(kMidnightJst + 13 * 3600 + 4 * 60 + 5.6789);
    // The fraction is cut and not rounded: 5.6789 becomes 5.678, where rounding would give 5.679.
    EXPECT_DOUBLE_EQ(MyHelpers::getCurrentTime(), kMidnightJst + 13 * 3600 + 4 * 60 + 5.678);  // milliseconds
    EXPECT_EQ(MyHelpers::getCurrentTimeStr(), "2024/03/10 13:04:05");
    // The hour is padded with a blank to two places, so the text keeps its width.
    EXPECT_EQ(MyHelpers::getCurrentTimeClockStr(), " 1:04 PM");
    int y = 0, m = 0, d = 0;
    MyHelpers::getToday(y, m, d);
    // Packs the date into one number, 2024 * 10000 + 3 * 100 + 10 = 20240310, so one comparison
    // checks all three parts.
    EXPECT_EQ(y * 10000 + m * 100 + d, 20240310);

    // 13:04:05 plus eleven hours is 00:04:05 on the next day.
    engine::Clock::advance(11 * 3600);  // past midnight: the local date moves on
    MyHelpers::getToday(y, m, d);
    EXPECT_EQ(y * 10000 + m * 100 + d, 20240311);
}

TEST_F(MyHelpersTimeTest, ServerDateTimeIsReadAsLocalTime) {
    EXPECT_EQ(MyHelpers::strDateTimeTo19700101Sec("2024-03-10 00:00:00"), static_cast<long long>(kMidnightJst));
    EXPECT_EQ(MyHelpers::strDateTimeTo19700101Sec("2024-03-10 13:04:05"),
              static_cast<long long>(kMidnightJst) + 13 * 3600 + 4 * 60 + 5);
    // Nine in the morning in UTC+9 is second 0. Unreadable text gives 0 too, so the result alone
    // does not tell the two apart.
    EXPECT_EQ(MyHelpers::strDateTimeTo19700101Sec("1970-01-01 09:00:00"), 0);

    platform_test::LogCapture log;
    // The whole text must match the form: a missing time, other separators and even one extra
    // character at the end are refused.
    for (const char* bad : {"", "2024-03-10", "2024/03/10 00:00:00", "garbage", "2024-03-10 00:00:00x"}) {
        EXPECT_EQ(MyHelpers::strDateTimeTo19700101Sec(bad), 0) << bad;
    }
    EXPECT_TRUE(log.contains("not a date and time"));
}

TEST_F(MyHelpersTimeTest, TwelveHourClockShowsZeroForNoonAndMidnight) {
    // The first number is minutes after midnight. The hour is taken modulo 12 and 0 is not turned
    // into 12, so 12 * 60 + 5 reads " 0:05 PM".
    const std::pair<int, const char*> cases[] = {
        {0 * 60 + 30, " 0:30 AM"}, {11 * 60 + 59, "11:59 AM"}, {12 * 60 + 5, " 0:05 PM"},
        {13 * 60 + 0, " 1:00 PM"}, {23 * 60 + 59, "11:59 PM"}, {9 * 60 + 7, " 9:07 AM"},
    };
    for (const auto& [minutes, text] : cases)
        EXPECT_EQ(MyHelpers::getTimeClockStr(kMidnightJst + minutes * 60.0), text) << minutes;
}

TEST(MyHelpersCalendarTest, LeapYearsAndMonthLengths) {
    // Years divisible by 100 are leap years only if 400 divides them too, hence 2000 and 2400 but
    // not 1900 or 2100.
    const std::pair<int, bool> leaps[] = {{2000, true},  {1900, false}, {2024, true},
                                          {2023, false}, {2100, false}, {2400, true}};
    for (const auto& [year, leap] : leaps) EXPECT_EQ(MyHelpers::isLeapYear(year), leap) << year;

    struct Case {
        int year, month, last;
    };
    // Months outside 1 to 12 give 31 and are not reported as errors.
    const Case cases[] = {{2024, 2, 29}, {2023, 2, 28},  {1900, 2, 28}, {2000, 2, 29}, {2023, 1, 31},
                          {2023, 4, 30}, {2023, 12, 31}, {2023, 0, 31}, {2023, 13, 31}};
    for (const Case& c : cases)
        EXPECT_EQ(MyHelpers::getLastDayFromYearMonth(c.year, c.month), c.last) << c.year << "-" << c.month;
}

TEST(MyHelpersCalendarTest, DayOfWeekAndImpossibleDates) {
    struct Case {
        int year, month, day, weekday;
    };
    // Weekdays count from 0 for Sunday. An impossible date gives -1 and is not moved on to a real
    // one, so 2023-02-29 does not count as March 1.
    const Case cases[] = {
        {1970, 1, 1, 4},   {2000, 1, 1, 6},  {2000, 2, 29, 2},  {2024, 3, 10, 0},  {2024, 12, 31, 2}, {1900, 3, 1, 4},
        {2023, 2, 29, -1}, {2024, 0, 1, -1}, {2024, 13, 1, -1}, {2024, 4, 31, -1}, {2024, 1, 0, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MyHelpers::getDayOfWeek(c.year, c.month, c.day), c.weekday)
            << c.year << "-" << c.month << "-" << c.day;
}

// Both arguments are changed in place, and each call goes on from the result of the one before.
TEST(MyHelpersCalendarTest, MonthStepsWrapOverTheYear) {
    int year = 2024, month = 1;
    MyHelpers::getPrevMonth(year, month);
    EXPECT_EQ(year * 100 + month, 202312);
    MyHelpers::getNextMonth(year, month);
    EXPECT_EQ(year * 100 + month, 202401);
    // Only the month is set; the year is still 2024 from the step above.
    month = 12;
    MyHelpers::getNextMonth(year, month);
    EXPECT_EQ(year * 100 + month, 202501);
    MyHelpers::getPrevMonth(year, month);
    EXPECT_EQ(year * 100 + month, 202412);
}

TEST(MyHelpersCalendarTest, HoursMinutesSecondsWithAnySeparator) {
    // The result is hours * 3600 + minutes * 60 + seconds with the fraction kept: "10h05m07.25" is
    // 36000 + 300 + 7.25 = 36307.25. All three numbers must be present, so "12:30" and "1:2:" give
    // 0, the same as a true zero time.
    const std::pair<const char*, double> cases[] = {
        {"01:02:03.50", 3723.5},
        {"0:00:00.00", 0},
        {"1-2-3", 3723},
        {"10h05m07.25", 36307.25},
        {"00:01:59.99", 119.99},
        {"12:30", 0},
        {"", 0},
        {"a:b:c", 0},
        {"1:2:", 0},
    };
    for (const auto& [text, seconds] : cases) EXPECT_DOUBLE_EQ(MyHelpers::hhmmss99ToSec(text), seconds) << text;
}

}  // namespace
