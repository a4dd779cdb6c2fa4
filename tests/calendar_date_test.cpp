/*
 * Tests month lengths and date validity under the Gregorian leap-year rules, the turn of a Unix
 * second count into a local calendar date, and that today() agrees with that turn applied to the
 * current clock.
 */
#include "primitives/calendar_date.h"

#include <chrono>

#include "tests/gbk_test_support.h"

namespace daxie::testing {
namespace {

TEST(CalendarDate, KnowsTheLengthOfEveryMonth) {
    EXPECT_EQ(daysInMonth(2026, 1), 31);
    EXPECT_EQ(daysInMonth(2026, 2), 28);
    EXPECT_EQ(daysInMonth(2024, 2), 29);
    EXPECT_EQ(daysInMonth(2000, 2), 29);
    // 1900 divides by 100 but not by 400, so February has 28 days; 2000 divides by 400 and has 29.
    EXPECT_EQ(daysInMonth(1900, 2), 28);
    EXPECT_EQ(daysInMonth(2026, 4), 30);
    EXPECT_EQ(daysInMonth(2026, 12), 31);
    // Months outside 1 to 12 give 0 days rather than an error.
    EXPECT_EQ(daysInMonth(2026, 0), 0);
    EXPECT_EQ(daysInMonth(2026, 13), 0);
    EXPECT_TRUE(isValidDate({1, 1, 1}));
    EXPECT_TRUE(isValidDate({9999, 12, 31}));
    EXPECT_FALSE(isValidDate({0, 12, 31}));
    EXPECT_FALSE(isValidDate({10000, 1, 1}));
}

// The test main pins the zone to UTC+8: the date turns at 16:00 UTC.
TEST(LocalDate, TurnsAtLocalMidnight) {
    constexpr std::int64_t kMidnight20260115 = 1768406400;  // 2026-01-14 16:00 UTC
    // One second before the constant is still the 14th locally; the constant itself is the first
    // second of the 15th.
    EXPECT_EQ(localDate(kMidnight20260115 - 1), (CalendarDate{2026, 1, 14}));
    EXPECT_EQ(localDate(kMidnight20260115), (CalendarDate{2026, 1, 15}));
    EXPECT_EQ(localDate(0), (CalendarDate{1970, 1, 1}));
}

TEST(LocalDate, TodayIsTheLocalDateOfNow) {
    const auto seconds = [] {
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        return std::chrono::floor<std::chrono::seconds>(now).count();
    };
    const CalendarDate before = localDate(seconds());
    const CalendarDate now = today();
    const CalendarDate after = localDate(seconds());
    // today() reads the clock between the two samples, so it equals the date of one of them even
    // when midnight passes in between.
    EXPECT_TRUE(now == before || now == after);
}

}  // namespace
}  // namespace daxie::testing
