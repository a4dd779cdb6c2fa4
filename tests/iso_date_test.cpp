/*
 * Checks readIsoDate and isoDateText. Accepted texts have figures of either width and blanks
 * around them. Refused texts have other shapes or name days that do not exist. Every day from 1900
 * to 2100 is written and read back.
 */
#include "primitives/iso_date.h"

#include "tests/gbk_test_support.h"

namespace daxie::testing {
namespace {

TEST(ReadIsoDate, ReadsYearMonthDayInFiguresOfEitherWidth) {
    struct Case {
        std::string_view name;
        std::string_view text;
        CalendarDate date;
    };
    // Full-width figures and the full-width hyphen may be mixed freely with ASCII ones, down to
    // single characters within one field.
    const Case cases[] = {
        {"plain", "2026-01-15", {2026, 1, 15}},
        {"full-width", "２０２６－０１－１５"_tgbk, {2026, 1, 15}},
        {"widths mixed", "２０26-０1－15"_tgbk, {2026, 1, 15}},
        {"blanks around", " \t2026-12-31\r\n", {2026, 12, 31}},
        {"ideographic spaces around", "　2026-12-31　"_tgbk, {2026, 12, 31}},
        {"a leap day", "2000-02-29", {2000, 2, 29}},
        {"the first day", "0001-01-01", {1, 1, 1}},
        {"the last day", "9999-12-31", {9999, 12, 31}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto date = readIsoDate(c.text);
        ASSERT_TRUE(date);
        EXPECT_EQ(date->year, c.date.year);
        EXPECT_EQ(date->month, c.date.month);
        EXPECT_EQ(date->day, c.date.day);
    }
}

TEST(ReadIsoDate, RefusesOtherShapesAndDatesThatDoNotExist) {
    struct Case {
        std::string_view name;
        std::string_view text;
    };
    // Each case must give an empty optional. Wrong shapes, impossible days and a truncated
    // double-byte character are all refused in the same way.
    const Case cases[] = {
        {"nothing", ""},
        {"blanks", "  "},
        {"one-digit month and day", "2026-1-5"},
        {"two-digit year", "26-01-15"},
        {"five-digit year", "12026-01-15"},
        {"slashes", "2026/01/15"},
        {"dots", "2026.01.15"},
        {"no separators", "20260115"},
        {"a time after it", "2026-01-15T00:00"},
        {"a word after it", "2026-01-15 x"},
        {"a sign", "+2026-01-15"},
        {"Chinese units", "2026年01月15日"_tgbk},
        {"a dash that is no hyphen", "2026—01—15"_tgbk},
        {"year 0", "0000-01-01"},
        {"month 13", "2026-13-01"},
        {"month 0", "2026-00-10"},
        {"day 0", "2026-01-00"},
        {"30 February", "2024-02-30"},
        {"29 February outside a leap year", "1900-02-29"},
        {"31 April", "2026-04-31"},
        {"a lead byte at the end", "2026-01-1\xA3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(readIsoDate(c.text));
    }
}

TEST(IsoDateText, WritesFourTwoAndTwoDigitsAndReadsBack) {
    EXPECT_EQ(isoDateText({2026, 1, 15}), "2026-01-15");
    // A year below 1000 is padded to four digits, so 26 is written 0026.
    EXPECT_EQ(isoDateText({26, 3, 5}), "0026-03-05");
    EXPECT_EQ(isoDateText({9999, 12, 31}), "9999-12-31");
    // daysInMonth bounds the day loop, so 29 February is tried only in leap years: 1900 gets 28
    // days and 2000 gets 29.
    for (int year = 1900; year <= 2100; ++year) {
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= daysInMonth(year, month); ++day) {
                const CalendarDate date{year, month, day};
                ASSERT_EQ(readIsoDate(isoDateText(date)), date) << isoDateText(date);
            }
        }
    }
}

}  // namespace
}  // namespace daxie::testing
