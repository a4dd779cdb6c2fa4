#include "primitives/date_time.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>

#include "tests/gbk_test_support.h"

namespace daxie::testing {
namespace {

DateTime at(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return dateTimeFromFields({year, month, day, hour, minute, second});
}

TEST(DateTimeToText, WritesTheWorkedExamples) {
    struct Case {
        DateTime value;
        std::string_view expected;
    };
    const Case cases[] = {
        {at(2023, 3, 15, 14, 7, 9), "2023年3月15日14时7分9秒"_tgbk},
        {at(2023, 3, 15, 14, 7, 0), "2023年3月15日14时7分"_tgbk},
        {at(2023, 3, 15, 14, 0, 9), "2023年3月15日14时0分9秒"_tgbk},
        {at(2023, 3, 15, 12, 0, 0), "2023年3月15日12时"_tgbk},
        {at(2023, 3, 15, 0, 5, 0), "2023年3月15日0时5分"_tgbk},
        {at(2023, 3, 15, 0, 0, 9), "2023年3月15日0时0分9秒"_tgbk},
        {at(2023, 3, 15), "2023年3月15日"_tgbk},
        {at(2024, 2, 29, 23, 59, 59), "2024年2月29日23时59分59秒"_tgbk},
        {0.0, "1899年12月30日"_tgbk},
        {-1.25, "1899年12月29日6时"_tgbk},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_GBK_EQ(dateTimeToText(c.value), c.expected);
    }
}

TEST(DateTimeToText, ClampsRoundsAndFollowsTheGregorianCalendar) {
    struct Case {
        DateTime value;
        std::string_view expected;
    };
    const Case cases[] = {
        {2958465.0, "9999年12月31日"_tgbk},
        {2958465.5, "9999年12月31日"_tgbk},
        {2958465.99999, "9999年12月31日"_tgbk},
        {1e300, "9999年12月31日"_tgbk},
        {std::numeric_limits<double>::infinity(), "9999年12月31日"_tgbk},
        {-657434.0, "100年1月1日"_tgbk},
        {-657434.5, "100年1月1日"_tgbk},
        {-std::numeric_limits<double>::infinity(), "100年1月1日"_tgbk},
        {std::numeric_limits<double>::quiet_NaN(), "1899年12月30日"_tgbk},
        {36526.0, "2000年1月1日"_tgbk},
        {36585.0, "2000年2月29日"_tgbk},
        {36586.0, "2000年3月1日"_tgbk},
        {at(1900, 2, 28) + 1, "1900年3月1日"_tgbk},
        {0.99999999, "1899年12月31日"_tgbk},
        // Negative values just before their midnight round into the next day
        // too, not into the day before their own.
        {-0.99999999, "1899年12月31日"_tgbk},
        {-1.99999999, "1899年12月30日"_tgbk},
        {-657433.9999999, "100年1月3日"_tgbk},
        {-1.9999, "1899年12月29日23时59分51秒"_tgbk},
        {-0.25, "1899年12月30日6时"_tgbk},
        {0.25, "1899年12月30日6时"_tgbk},
        {1.0, "1899年12月31日"_tgbk},
        {-1.0, "1899年12月29日"_tgbk},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_GBK_EQ(dateTimeToText(c.value), c.expected);
    }
}

// Every whole second that the day-count rule makes comes back from the field
// rule; checked on whole days over the range and on every second of a few.
TEST(DateTimeFields, RoundTripTheDayCountRule) {
    for (int year = 100; year <= 9999; year += 7) {
        for (int month = 1; month <= 12; ++month) {
            const CalendarFields fields{year, month, month == 2 ? 28 : 30, 0, 0, 0};
            ASSERT_EQ(fieldsFromDateTime(dateTimeFromFields(fields)), fields) << year << "-" << month;
        }
    }
    for (const int year : {100, 1899, 1900, 2000, 2024, 9999}) {
        const int day = year == 100 ? 2 : year == 9999 ? 30 : 15;
        const int month = year == 9999 ? 12 : year == 100 ? 1 : 6;
        for (int second = 0; second < 86400; ++second) {
            const CalendarFields fields{year, month, day, second / 3600, second / 60 % 60, second % 60};
            ASSERT_EQ(fieldsFromDateTime(dateTimeFromFields(fields)), fields) << year << " second " << second;
        }
    }
    EXPECT_EQ(dateTimeFromFields({100, 1, 1, 0, 0, 0}), kFirstDateTime);
    EXPECT_EQ(dateTimeFromFields({9999, 12, 31, 0, 0, 0}), kLastDateTime);
}

// The test main pins the zone to UTC+8 without daylight saving.
TEST(LocalDateTime, UsesSixtyFourBitTimeBeyond2038AndBefore1970) {
    EXPECT_EQ(localDateTime(0), at(1970, 1, 1, 8, 0, 0));
    EXPECT_EQ(localDateTime(-86400), at(1969, 12, 31, 8, 0, 0));
    EXPECT_EQ(localDateTime(-2208988800LL), at(1900, 1, 1, 8, 0, 0));
    // Past the end of the Windows C runtime's span, 3000-12-31 UTC.
    EXPECT_EQ(localDateTime(32535216000LL), at(3001, 1, 1, 8, 0, 0));
    EXPECT_EQ(localDateTime(32535215999LL), at(3001, 1, 1, 7, 59, 59));
    // The second after a signed 32-bit count runs out: 03:14:08 UTC.
    EXPECT_EQ(localDateTime(2147483648LL), at(2038, 1, 19, 11, 14, 8));
    EXPECT_EQ(localDateTime(4102444800LL), at(2100, 1, 1, 8, 0, 0));
    // The last second of 9999 in UTC is already 10000 here: the text clamps.
    EXPECT_GBK_EQ(dateTimeToText(localDateTime(253402300799LL)), "9999年12月31日"_tgbk);
}

TEST(CurrentDateTime, IsTheLocalClockToTheSecond) {
    // The clock the program reads: std::time reads a coarser one on Linux,
    // which lags it by up to a scheduler tick just after a second turns.
    const auto clockSecond = [] {
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        return std::chrono::floor<std::chrono::seconds>(now).count();
    };
    const std::int64_t before = clockSecond();
    const DateTime now = currentDateTime();
    const std::int64_t after = clockSecond();
    // Worked back without the date functions: day 25569 is 1 January 1970,
    // and the test main's zone is eight hours ahead of UTC.
    const std::int64_t read = std::llround((now - 25569.0) * 86400.0) - 8 * 3600;
    EXPECT_GE(read, before);
    EXPECT_LE(read, after);
    EXPECT_EQ(now, localDateTime(read)) << "not a whole second";
}

}  // namespace
}  // namespace daxie::testing
