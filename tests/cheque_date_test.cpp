/*
 * Checks toChequeDate, which writes a calendar date in capital digits. The tests cover every month
 * and every day against tables of the rule's forms, years written digit by digit, and the refusal
 * of dates that do not exist. Each case compares the whole written date, with the year, month or
 * day around the field under test held fixed.
 */
#include "primitives/cheque_date.h"

#include <string>

#include "tests/gbk_test_support.h"

namespace daxie::testing {
namespace {

struct FieldCase {
    int number;
    std::string_view written;
};

// The forms the rule gives: 零 before the months 壹, 贰 and 壹拾 and before
// the days 壹 to 玖 and the whole tens, 壹 before the days 拾壹 to 拾玖.
const FieldCase kMonths[] = {
    {1, "零壹"_tgbk}, {2, "零贰"_tgbk}, {3, "叁"_tgbk}, {4, "肆"_tgbk},      {5, "伍"_tgbk},      {6, "陆"_tgbk},
    {7, "柒"_tgbk},   {8, "捌"_tgbk},   {9, "玖"_tgbk}, {10, "零壹拾"_tgbk}, {11, "壹拾壹"_tgbk}, {12, "壹拾贰"_tgbk},
};

const FieldCase kDays[] = {
    {1, "零壹"_tgbk},    {2, "零贰"_tgbk},    {3, "零叁"_tgbk},    {4, "零肆"_tgbk},    {5, "零伍"_tgbk},
    {6, "零陆"_tgbk},    {7, "零柒"_tgbk},    {8, "零捌"_tgbk},    {9, "零玖"_tgbk},    {10, "零壹拾"_tgbk},
    {11, "壹拾壹"_tgbk}, {12, "壹拾贰"_tgbk}, {13, "壹拾叁"_tgbk}, {14, "壹拾肆"_tgbk}, {15, "壹拾伍"_tgbk},
    {16, "壹拾陆"_tgbk}, {17, "壹拾柒"_tgbk}, {18, "壹拾捌"_tgbk}, {19, "壹拾玖"_tgbk}, {20, "零贰拾"_tgbk},
    {21, "贰拾壹"_tgbk}, {22, "贰拾贰"_tgbk}, {23, "贰拾叁"_tgbk}, {24, "贰拾肆"_tgbk}, {25, "贰拾伍"_tgbk},
    {26, "贰拾陆"_tgbk}, {27, "贰拾柒"_tgbk}, {28, "贰拾捌"_tgbk}, {29, "贰拾玖"_tgbk}, {30, "零叁拾"_tgbk},
    {31, "叁拾壹"_tgbk},
};

// A refusal becomes a fixed marker string, so a failed conversion shows up as a readable mismatch
// in the comparison.
std::string written(const CalendarDate& date) { return toChequeDate(date).value_or("(nothing)"); }

TEST(ToChequeDate, WritesEveryMonthInTheRulesForm) {
    for (const auto& c : kMonths) {
        SCOPED_TRACE(c.number);
        // Day 28 exists in every month, so the month loop never produces an invalid date.
        EXPECT_GBK_EQ(written({2026, c.number, 28}), str("贰零贰陆年"_tgbk) + str(c.written) + str("月贰拾捌日"_tgbk));
    }
}

TEST(ToChequeDate, WritesEveryDayInTheRulesForm) {
    for (const auto& c : kDays) {
        SCOPED_TRACE(c.number);
        // March has 31 days, so every entry in kDays is a valid day.
        EXPECT_GBK_EQ(written({2026, 3, c.number}), str("贰零贰陆年叁月"_tgbk) + str(c.written) + str("日"_tgbk));
    }
}

TEST(ToChequeDate, WritesTheYearDigitByDigit) {
    struct Case {
        std::string_view name;
        CalendarDate date;
        std::string_view expected;
    };
    // The year gets no units and no padding: 26 gives two digits and 1 gives one, and each zero in
    // the year, inside or at the end, is written as its own digit.
    const Case cases[] = {
        {"the rule's first example", {2026, 1, 15}, "贰零贰陆年零壹月壹拾伍日"_tgbk},
        {"the rule's second example", {2026, 10, 20}, "贰零贰陆年零壹拾月零贰拾日"_tgbk},
        {"zeros in the year", {2000, 2, 29}, "贰零零零年零贰月贰拾玖日"_tgbk},
        {"a zero inside the year", {1905, 12, 31}, "壹玖零伍年壹拾贰月叁拾壹日"_tgbk},
        {"the last year", {9999, 12, 31}, "玖玖玖玖年壹拾贰月叁拾壹日"_tgbk},
        {"a year of two digits", {26, 3, 5}, "贰陆年叁月零伍日"_tgbk},
        {"the first year", {1, 1, 1}, "壹年零壹月零壹日"_tgbk},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_GBK_EQ(written(c.date), c.expected);
    }
}

TEST(ToChequeDate, RefusesADateThatDoesNotExist) {
    struct Case {
        std::string_view name;
        CalendarDate date;
    };
    // Each case fails a different check: the leap rule, the month's length, the day range, the
    // month range, or the year range of 1 to 9999.
    const Case cases[] = {
        {"29 February outside a leap year", {2026, 2, 29}},
        {"29 February of a century not divisible by 400", {1900, 2, 29}},
        {"30 February", {2024, 2, 30}},
        {"31 April", {2026, 4, 31}},
        {"day 0", {2026, 1, 0}},
        {"day 32", {2026, 1, 32}},
        {"month 0", {2026, 0, 10}},
        {"month 13", {2026, 13, 1}},
        {"year 0", {0, 1, 1}},
        {"year 10000", {10000, 1, 1}},
        {"a negative year", {-2026, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(toChequeDate(c.date));
    }
    // The leap days of 2024 and 2000 are accepted, so the refusals above come from the leap rule
    // and not from day 29 of February as such.
    EXPECT_TRUE(toChequeDate({2024, 2, 29}));
    EXPECT_TRUE(toChequeDate({2000, 2, 29}));
}

}  // namespace
}  // namespace daxie::testing
