/*
 * Tests parseChequeDate on dates written in uppercase numerals. It checks the forms it accepts,
 * the warnings it gives for forms it advises against, and the error class and offending character
 * for each refusal. It also checks the messages describeDateFailure and describeDateWarning build.
 * Round trips through toChequeDate cover every day from 1900 to 2100, with traditional variants,
 * and the ends of every year in range. Warning and failure positions are byte offsets into the GBK
 * text, while messages count characters from 1.
 */
#include "primitives/parse_cheque_date.h"

#include <random>
#include <string>
#include <vector>

#include "primitives/cheque_date.h"
#include "tests/gbk_test_support.h"

namespace daxie::testing {
namespace {

using Rules = std::vector<DateRule>;

// The names, so that a failure says which rules.
std::vector<std::string_view> namesOf(const Rules& rules) {
    // Turns each rule into its name, so that a mismatch between two lists prints readable names.
    std::vector<std::string_view> names;
    for (const DateRule rule : rules) names.push_back(dateRuleName(rule));
    return names;
}

// Keeps the warnings in the order the reading holds them, which is the order of their places in
// the text.
std::vector<std::string_view> rulesOf(const ChequeDateReading& reading) {
    Rules rules;
    for (const auto& w : reading.warnings) rules.push_back(w.rule);
    return namesOf(rules);
}

// Builds a diagnostic from the error name and the described failure, made readable. It is used
// only in assertion messages.
std::string failureOf(const ChequeDateReading& reading, std::string_view text) {
    if (!reading.failure) return "no failure";
    return str(dateErrorName(reading.failure->error)) + ": " + readable(describeDateFailure(*reading.failure, text));
}

struct ReadCase {
    std::string_view name;
    std::string_view text;
    CalendarDate date;
    Rules warnings;
};

// Expected warnings are listed in the order of the text. The 拾月 case yields leadingShi before
// monthZeroMissing. The last case shows that leadingShi appears once even though both month and
// day begin with 拾.
const ReadCase kReadings[] = {
    // The rule's forms, and what it allows beside them.
    {"the rule's first example", "贰零贰陆年零壹月壹拾伍日"_tgbk, {2026, 1, 15}, {}},
    {"the rule's second example", "贰零贰陆年零壹拾月零贰拾日"_tgbk, {2026, 10, 20}, {}},
    {"零 before 叁月", "贰零贰陆年零叁月零伍日"_tgbk, {2026, 3, 5}, {}},
    {"零 before 玖月", "贰零贰陆年零玖月零叁拾日"_tgbk, {2026, 9, 30}, {}},
    {"traditional digits", "貳零貳陸年零貮月貳拾參日"_tgbk, {2026, 2, 23}, {}},
    {"叄", "贰零贰陆年叄月叄拾壹日"_tgbk, {2026, 3, 31}, {}},
    {"a leap day", "贰零贰肆年零贰月贰拾玖日"_tgbk, {2024, 2, 29}, {}},
    {"a year of one digit", "壹年零壹月零壹日"_tgbk, {1, 1, 1}, {}},
    {"a year with leading 零", "零零贰陆年叁月零伍日"_tgbk, {26, 3, 5}, {}},
    // Accepted by the bank, with the point of the rule that the text breaks.
    {"壹月", "贰零贰陆年壹月壹拾伍日"_tgbk, {2026, 1, 15}, {DateRule::monthZeroMissing}},
    {"贰月", "贰零贰陆年贰月零壹日"_tgbk, {2026, 2, 1}, {DateRule::monthZeroMissing}},
    {"壹拾月", "贰零贰陆年壹拾月零壹日"_tgbk, {2026, 10, 1}, {DateRule::monthZeroMissing}},
    {"拾月", "贰零贰陆年拾月零壹日"_tgbk, {2026, 10, 1}, {DateRule::leadingShi, DateRule::monthZeroMissing}},
    {"零拾月", "贰零贰陆年零拾月零壹日"_tgbk, {2026, 10, 1}, {DateRule::leadingShi}},
    {"拾壹月", "贰零贰陆年拾壹月零壹日"_tgbk, {2026, 11, 1}, {DateRule::leadingShi}},
    {"零壹拾贰月", "贰零贰陆年零壹拾贰月零壹日"_tgbk, {2026, 12, 1}, {DateRule::zeroExtra}},
    {"零零叁月", "贰零贰陆年零零叁月零壹日"_tgbk, {2026, 3, 1}, {DateRule::zeroExtra}},
    {"伍日", "贰零贰陆年叁月伍日"_tgbk, {2026, 3, 5}, {DateRule::dayZeroMissing}},
    {"壹拾日", "贰零贰陆年叁月壹拾日"_tgbk, {2026, 3, 10}, {DateRule::dayZeroMissing}},
    {"贰拾日", "贰零贰陆年叁月贰拾日"_tgbk, {2026, 3, 20}, {DateRule::dayZeroMissing}},
    {"叁拾日", "贰零贰陆年叁月叁拾日"_tgbk, {2026, 3, 30}, {DateRule::dayZeroMissing}},
    {"拾伍日", "贰零贰陆年叁月拾伍日"_tgbk, {2026, 3, 15}, {DateRule::leadingShi}},
    {"拾日", "贰零贰陆年叁月拾日"_tgbk, {2026, 3, 10}, {DateRule::leadingShi, DateRule::dayZeroMissing}},
    {"零拾日", "贰零贰陆年叁月零拾日"_tgbk, {2026, 3, 10}, {DateRule::leadingShi}},
    {"零壹拾伍日", "贰零贰陆年叁月零壹拾伍日"_tgbk, {2026, 3, 15}, {DateRule::zeroExtra}},
    {"零贰拾壹日", "贰零贰陆年叁月零贰拾壹日"_tgbk, {2026, 3, 21}, {DateRule::zeroExtra}},
    {"零零伍日", "贰零贰陆年叁月零零伍日"_tgbk, {2026, 3, 5}, {DateRule::zeroExtra}},
    {"spaces", " 贰零贰陆年 零壹月壹拾伍日\t"_tgbk, {2026, 1, 15}, {DateRule::blank}},
    {"ideographic space", "贰零贰陆年　零壹月壹拾伍日"_tgbk, {2026, 1, 15}, {DateRule::blank}},
    {"month and day in the order of the text",
     "贰零贰陆年壹月伍日"_tgbk,
     {2026, 1, 5},
     {DateRule::monthZeroMissing, DateRule::dayZeroMissing}},
    {"each rule once, at its first place", "贰零贰陆年拾壹月拾伍日"_tgbk, {2026, 11, 15}, {DateRule::leadingShi}},
};

// The date must come without a failure, and the warning names must match in content and order.
TEST(ParseChequeDate, ReadsTheRulesFormsAndWarnsOnTheOnesItAdvisesAgainst) {
    for (const auto& c : kReadings) {
        SCOPED_TRACE(c.name);
        const ChequeDateReading reading = parseChequeDate(c.text);
        ASSERT_TRUE(reading.date) << failureOf(reading, c.text);
        EXPECT_FALSE(reading.failure);
        EXPECT_EQ(reading.date->year, c.date.year);
        EXPECT_EQ(reading.date->month, c.date.month);
        EXPECT_EQ(reading.date->day, c.date.day);
        EXPECT_EQ(rulesOf(reading), namesOf(c.warnings));
    }
}

TEST(ParseChequeDate, WarnsAtThePlaceThatBreaksTheRule) {
    const auto reading = parseChequeDate("贰零贰陆年壹月零壹拾伍日"_tgbk);
    ASSERT_EQ(reading.warnings.size(), 2u);
    // Every character here is two bytes: 贰零贰陆年 fills bytes 0 to 9, so 壹 is at 10, 月 at 12 and the
    // next 零 at 14.
    EXPECT_EQ(reading.warnings[0].position, 10u);  // 壹 of 壹月
    EXPECT_EQ(reading.warnings[1].position, 14u);  // 零 of 零壹拾伍日
    const auto shi = parseChequeDate("贰零贰陆年零叁月拾伍日"_tgbk);
    ASSERT_EQ(shi.warnings.size(), 1u);
    // 贰零贰陆年零叁月 fills bytes 0 to 15, so the 拾 of 拾伍日 is at byte 16.
    EXPECT_EQ(shi.warnings[0].position, 16u);
}

struct FailCase {
    std::string_view name;
    std::string_view text;
    DateError error;
    std::string_view character;  // the character or field named; empty at the end of the text
};

// The character named is the offending one for forbidden characters, wrong order and bad numerals.
// It is the whole field with its unit for range and no-such-date errors, and empty when the text
// ends early. The 日贰零贰陆年， case shows that a forbidden character is reported even when a misplaced
// 日 comes before it.
const FailCase kFailures[] = {
    {"figures", "2026年1月15日"_tgbk, DateError::forbiddenChar, "2"},
    {"full-width figures", "贰零贰陆年１月壹拾伍日"_tgbk, DateError::forbiddenChar, "１"_tgbk},
    {"lowercase numerals", "二〇二六年一月十五日"_tgbk, DateError::forbiddenChar, "二"_tgbk},
    {"〇", "贰〇贰陆年零壹月壹拾伍日"_tgbk, DateError::forbiddenChar, "〇"_tgbk},
    {"十", "贰零贰陆年零壹月十五日"_tgbk, DateError::forbiddenChar, "十"_tgbk},
    {"仟 of amounts", "贰仟零贰拾陆年零壹月壹拾伍日"_tgbk, DateError::forbiddenChar, "仟"_tgbk},
    {"a final 。", "贰零贰陆年零壹月壹拾伍日。"_tgbk, DateError::forbiddenChar, "。"_tgbk},
    {"forbidden before out of order", "日贰零贰陆年，"_tgbk, DateError::forbiddenChar, "，"_tgbk},
    {"a lead byte at the end (壹年 and half a character)", "\xD2\xBC\xC4\xEA\xD5", DateError::forbiddenChar, "\xD5"},
    {"nothing", "", DateError::empty, ""},
    {"blanks only", " 　"_tgbk, DateError::empty, " "},
    {"no year", "零壹月壹拾伍日"_tgbk, DateError::missingField, "月"_tgbk},
    {"年 without digits", "年零壹月壹拾伍日"_tgbk, DateError::missingField, "年"_tgbk},
    {"月 without a numeral", "贰零贰陆年月壹拾伍日"_tgbk, DateError::missingField, "月"_tgbk},
    {"no month", "贰零贰陆年壹拾伍日"_tgbk, DateError::missingField, "日"_tgbk},
    {"no 日", "贰零贰陆年零壹月壹拾伍"_tgbk, DateError::missingField, ""},
    {"no day", "贰零贰陆年零壹月"_tgbk, DateError::missingField, ""},
    {"the year alone", "贰零贰陆"_tgbk, DateError::missingField, ""},
    {"年 twice", "贰零贰陆年年零壹月壹拾伍日"_tgbk, DateError::badOrder, "年"_tgbk},
    {"年 after 月", "贰零贰陆年零壹月年"_tgbk, DateError::badOrder, "年"_tgbk},
    {"text after 日", "贰零贰陆年零壹月壹拾伍日壹"_tgbk, DateError::badOrder, "壹"_tgbk},
    {"日 twice", "贰零贰陆年零壹月壹拾伍日日"_tgbk, DateError::badOrder, "日"_tgbk},
    {"拾 in the year", "贰零贰拾陆年零壹月壹拾伍日"_tgbk, DateError::badNumeral, "拾"_tgbk},
    {"a month digit by digit", "贰零贰陆年壹贰月壹拾伍日"_tgbk, DateError::badNumeral, "贰"_tgbk},
    {"壹零月", "贰零贰陆年壹零月壹拾伍日"_tgbk, DateError::badNumeral, "零"_tgbk},
    {"拾 twice", "贰零贰陆年零壹月壹拾拾日"_tgbk, DateError::badNumeral, "拾"_tgbk},
    {"零 after 拾", "贰零贰陆年零壹月贰拾零日"_tgbk, DateError::badNumeral, "零"_tgbk},
    {"two digits after 拾", "贰零贰陆年零壹月贰拾壹壹日"_tgbk, DateError::badNumeral, "壹"_tgbk},
    {"year 零", "零年零壹月壹拾伍日"_tgbk, DateError::yearOutOfRange, "零年"_tgbk},
    {"year 零零零零", "零零零零年零壹月壹拾伍日"_tgbk, DateError::yearOutOfRange, "零零零零年"_tgbk},
    {"five digits", "壹贰零贰陆年零壹月壹拾伍日"_tgbk, DateError::yearOutOfRange, "壹贰零贰陆年"_tgbk},
    {"零叁拾壹月", "贰零贰陆年零叁拾壹月壹拾伍日"_tgbk, DateError::monthOutOfRange, "零叁拾壹月"_tgbk},
    {"month 13", "贰零贰陆年壹拾叁月壹拾伍日"_tgbk, DateError::monthOutOfRange, "壹拾叁月"_tgbk},
    {"month 零", "贰零贰陆年零月壹拾伍日"_tgbk, DateError::monthOutOfRange, "零月"_tgbk},
    {"day 零", "贰零贰陆年零壹月零日"_tgbk, DateError::dayOutOfRange, "零日"_tgbk},
    {"day 32", "贰零贰陆年零壹月叁拾贰日"_tgbk, DateError::dayOutOfRange, "叁拾贰日"_tgbk},
    {"day 40", "贰零贰陆年零壹月肆拾日"_tgbk, DateError::dayOutOfRange, "肆拾日"_tgbk},
    {"30 February", "贰零贰陆年零贰月叁拾日"_tgbk, DateError::noSuchDate, "叁拾日"_tgbk},
    {"29 February outside a leap year", "贰零贰陆年零贰月贰拾玖日"_tgbk, DateError::noSuchDate, "贰拾玖日"_tgbk},
    {"29 February 1900", "壹玖零零年零贰月贰拾玖日"_tgbk, DateError::noSuchDate, "贰拾玖日"_tgbk},
    {"31 April", "贰零贰陆年肆月叁拾壹日"_tgbk, DateError::noSuchDate, "叁拾壹日"_tgbk},
};

// A refused reading carries no date and no warnings at all.
TEST(ParseChequeDate, RefusesWhatIsNoDateWithClassAndCharacter) {
    for (const auto& c : kFailures) {
        SCOPED_TRACE(c.name);
        const ChequeDateReading reading = parseChequeDate(c.text);
        ASSERT_TRUE(reading.failure) << "read a date";
        EXPECT_FALSE(reading.date);
        EXPECT_TRUE(reading.warnings.empty());
        EXPECT_EQ(dateErrorName(reading.failure->error), dateErrorName(c.error)) << failureOf(reading, c.text);
        EXPECT_GBK_EQ(reading.failure->character, c.character);
        // The position must point at the named bytes in the input. For an end-of-text failure the
        // character is empty, and the position must still lie within the text for substr to accept
        // it.
        EXPECT_EQ(c.text.substr(reading.failure->position, c.character.size()), c.character);
    }
}

// Positions in messages count characters from 1. In 贰零贰陆年零贰月叁拾日, 叁 is character 9. In " 贰零贰陆年一月",
// the leading space is character 1, so 一 is character 7.
TEST(ParseChequeDate, MessagesNameTheCharacterOrFieldAndItsPlace) {
    struct Case {
        std::string_view name;
        std::string_view text;
        std::string_view message;
    };
    const Case cases[] = {
        {"a figure", "2026年"_tgbk,
         "a figure: the date of a cheque is written in uppercase numerals: 2 (character 1)"_tgbk},
        {"a lowercase numeral", " 贰零贰陆年一月"_tgbk,
         "a lowercase numeral: the date of a cheque is written in uppercase numerals: 一 (character 7)"_tgbk},
        {"another character", "贰零贰陆年零壹月壹拾伍日，"_tgbk,
         "not a character of uppercase dates: ， (character 13)"_tgbk},
        {"a day its month lacks", "贰零贰陆年零贰月叁拾日"_tgbk,
         "a day that its month does not have: 叁拾日 (character 9)"_tgbk},
        {"a leap day", "贰零贰陆年零贰月贰拾玖日"_tgbk,
         "贰月贰拾玖日 in a year that is not a leap year: 贰拾玖日 (character 9)"_tgbk},
        {"at the end", "贰零贰陆年零壹月壹拾伍"_tgbk, "the day without 日 at the end"_tgbk},
        {"empty", ""_tgbk, "no date in the text"_tgbk},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto reading = parseChequeDate(c.text);
        ASSERT_TRUE(reading.failure);
        EXPECT_GBK_EQ(describeDateFailure(*reading.failure, c.text), c.message);
    }
    const auto warned = parseChequeDate("贰零贰陆年叁月伍日"_tgbk);
    ASSERT_EQ(warned.warnings.size(), 1u);
    EXPECT_GBK_EQ(
        describeDateWarning(warned.warnings[0], "贰零贰陆年叁月伍日"_tgbk),
        "day-zero-missing (character 8): a day of 壹 to 玖, 壹拾, 贰拾 or 叁拾 takes 零 in front (零伍日), or "
        "it can be made into 壹拾伍日"_tgbk);
}

// Each date from 1900 to 2100, written, reads back to itself without a
// warning; its traditional forms and a 零 before the months 叁 to 玖 too.
GbkText traditionalForms(std::string_view text, std::mt19937& random) {
    // Walks two bytes at a time, since toChequeDate writes only two-byte characters. It randomly
    // swaps 贰, 叁 and 陆 for traditional forms. After 年 it may add 零 only where one numeral other
    // than 零 is followed by 月, so 叁月 can become 零叁月 while 零壹月 and 壹拾壹月 stay.
    GbkText out;
    for (std::size_t at = 0; at < text.size(); at += 2) {
        const std::string_view unit = text.substr(at, 2);
        const bool swap = random() % 2 == 0;
        if (swap && unit == "贰"_tgbk) {
            out += random() % 2 ? "貳"_tgbk : "貮"_tgbk;
        } else if (swap && unit == "叁"_tgbk) {
            out += random() % 2 ? "參"_tgbk : "叄"_tgbk;
        } else if (swap && unit == "陆"_tgbk) {
            out += "陸"_tgbk;
        } else {
            out += unit;
        }
        if (unit == "年"_tgbk && text.substr(at + 2, 2) != "零"_tgbk && text.substr(at + 4, 2) == "月"_tgbk &&
            random() % 2) {
            out += "零"_tgbk;
        }
    }
    return out;
}

TEST(ParseChequeDate, ReadsBackEveryDateFrom1900To2100AndItsTraditionalForms) {
    // A fixed seed makes every run try the same variants, so a failure repeats.
    std::mt19937 random(2026);
    int dates = 0;
    for (int year = 1900; year <= 2100; ++year) {
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= daysInMonth(year, month); ++day, ++dates) {
                const CalendarDate date{year, month, day};
                const std::optional<GbkText> text = toChequeDate(date);
                ASSERT_TRUE(text) << year << "-" << month << "-" << day;
                // Both the text as written and one random traditional variant must read back to
                // the date without warnings.
                for (const GbkText& form : {*text, traditionalForms(*text, random)}) {
                    const ChequeDateReading reading = parseChequeDate(form);
                    ASSERT_TRUE(reading.date) << readable(form) << " " << failureOf(reading, form);
                    ASSERT_EQ(*reading.date, date) << readable(form);
                    ASSERT_TRUE(reading.warnings.empty()) << readable(form);
                }
            }
        }
    }
    // There are 201 years of 365 days, giving 73365, plus 49 leap days from 1904 to 2096, since
    // 1900 and 2100 are not leap years: 73414 in all.
    EXPECT_EQ(dates, 73414);
}

// Covers the whole year range with 1 January, the last day of February and 31 December, so the
// leap-year rules are checked at every year.
TEST(ParseChequeDate, ReadsBackTheEndsOfEveryYear) {
    for (int year = kFirstYear; year <= kLastYear; ++year) {
        for (const CalendarDate date :
             {CalendarDate{year, 1, 1}, CalendarDate{year, 2, daysInMonth(year, 2)}, CalendarDate{year, 12, 31}}) {
            // A date that toChequeDate refuses becomes an empty text, which fails to parse, and
            // the assertion then names the year.
            const GbkText text = toChequeDate(date).value_or("");
            const ChequeDateReading reading = parseChequeDate(text);
            ASSERT_TRUE(reading.date) << year << " " << readable(text) << " " << failureOf(reading, text);
            ASSERT_EQ(*reading.date, date) << readable(text);
            ASSERT_TRUE(reading.warnings.empty()) << readable(text);
        }
    }
}

}  // namespace
}  // namespace daxie::testing
